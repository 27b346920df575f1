// The shared file list's events: renames refused and restored, column sorts,
// the double click and the drag routed by the view shown.
#include "panes/FileListEvents.h"

#include "../support/TestEnvironment.h"
#include "PaneFixtures.h"
#include "controls/IconMenu.h"
#include "core/ListViewHelpers.h"
#include "mainwindow/MainWindowState.h"
#include "platform/UiSeam.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

using namespace panetest;

namespace {

class FileListEventsTest : public ::testing::Test {
protected:
    FileListEventsTest() {
        // The trailing slash lets file names be appended straight onto folder, and localFolder and
        // snippetFolder hand it out as it is.
        folder = testenv::makeTempDir("files") + "/";
        writeFile(folder + "small.txt", QByteArray(2000, 'a'));
        writeFile(folder + "large.txt", QByteArray(10000, 'b'));
        // These three sizes order differently as numbers than as text, so the size-sort test can
        // tell a numeric sort from a textual one.
        writeFile(folder + "huge.txt", QByteArray(1234000, 'c'));
        writeFile(folder + "index.html", "x");
        FileListEventsContext c;
        c.state = &state;
        c.list = &list;
        c.iconMenu = &menu;
        // Each command callback appends the command name to calls, with "+text" when textOnly is
        // set, and returns fixed markup that DragText passes back.
        c.filesCommand = [this](const QString& command, bool textOnly) {
            calls << command + (textOnly ? "+text" : "");
            return QString("files markup");
        };
        // The project callback also appends ":" and the name, and accepts only "accepted.html": it
        // returns that name, and an empty string for any other, which AfterLabelEdit reports as a
        // refusal.
        c.projectCommand = [this](const QString& command, bool textOnly, const QString& name) {
            calls << command + (textOnly ? "+text" : "") + ":" + name;
            return name == "accepted.html" ? name : QString();
        };
        c.snippetCommand = [this](const QString& command, bool textOnly) {
            calls << command + (textOnly ? "+text" : "");
            return QString("snippet markup");
        };
        c.localFolder = [this] { return folder; };
        c.snippetFolder = [this] { return folder; };
        c.popupMenu = [this](const QPoint&) { ++popups; };
        // Every error reported here yields 5, and nothing else is recorded.
        c.report = [](const platform::VbError&) { return 5; };
        events = std::make_unique<FileListEvents>(std::move(c));
        list.setColumnCount(4);
        list.resize(500, 300);
        modMain::FillFileList(&list, images, folder, "*.*;");
        // View 2 routes to the Files commands, as the double-click test shows, so each test starts
        // on the files view.
        state.SidePaneView = 2;
        list.show();
        // The list must be exposed before visualItemRect and the simulated clicks can land on real
        // row geometry.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&list, testenv::kWaitMs));
    }
    QStringList order() const {
        QStringList names;
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            names << list.topLevelItem(i)->text(0);
        return names;
    }
    // Gives nullptr when no row has exactly this name, since value(0) on an empty list returns a
    // default pointer.
    QTreeWidgetItem* row(const QString& name) { return list.findItems(name, Qt::MatchExactly).value(0); }
    // Edits the row's name in place as a user would: F2's edit, typed text, Enter.
    void renameRow(const QString& from, const QString& to) {
        selectRows(list, {from});
        // StartRename edits the current item, so the row must be made current as well as selected.
        list.setCurrentItem(row(from));
        FileListEvents::StartRename(list);
        // The in-place editor is the list's only QLineEdit child while an edit is open.
        auto* editor = list.findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->setText(to);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents(); // the delegate commits the edit queued
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the closed editor goes
    }

    platform::ScriptedUi ui;
    MainWindowState state;
    QTreeWidget list;
    IconMenu menu;
    modMain::ImageList images;
    QString folder;
    QStringList calls;
    int popups = 0;
    std::unique_ptr<FileListEvents> events;
};

} // namespace

TEST_F(FileListEventsTest, SizesSortByNumberAndASecondClickReverses) {
    // Clearing the shared sort state and the list's stored sort column makes the first click on
    // column 1 sort ascending.
    modMain::SortState() = {};
    list.setProperty("tqSortColumn", QVariant());
    events->ColumnClick(1);
    const QStringList bySize = order();
    EXPECT_LT(bySize.indexOf("small.txt"), bySize.indexOf("large.txt"));
    EXPECT_LT(bySize.indexOf("large.txt"), bySize.indexOf("huge.txt"));
    EXPECT_EQ(row("huge.txt")->text(1), "1,235KB");
    events->ColumnClick(1);
    QStringList reversed = order();
    std::reverse(reversed.begin(), reversed.end());
    // Reversing the second order and finding small.txt before huge.txt shows that the second click
    // put huge.txt ahead of small.txt.
    EXPECT_EQ(reversed.indexOf("small.txt") < reversed.indexOf("huge.txt"), true);
    EXPECT_EQ(order().first(), "huge.txt");
}

TEST_F(FileListEventsTest, RenamesThatWouldLeaveTheFolderOrClobberAFileAreRefused) {
    // Refused names: empty, the two dot names, a forward-slash path, a backslash path climbing up,
    // and the name of a file that already exists.
    const QStringList refused = {"", ".", "..", "sub/x.txt", "..\\x.txt", "large.txt"};
    for (const QString& name : refused) {
        renameRow("small.txt", name);
        EXPECT_EQ(row("small.txt") != nullptr, true) << name.toStdString();
        EXPECT_TRUE(QFile::exists(folder + "small.txt")) << name.toStdString();
    }
    EXPECT_EQ(QFile(folder + "large.txt").size(), 10000);
    // Each of the six refusals shows exactly one message.
    EXPECT_EQ(ui.messages().size(), std::size_t(refused.size()));
    // A plain new name still renames the file on disk and in the list, so the refusals left the
    // row editable.
    renameRow("small.txt", "renamed.txt");
    EXPECT_TRUE(QFile::exists(folder + "renamed.txt"));
    EXPECT_NE(row("renamed.txt"), nullptr);
}

TEST_F(FileListEventsTest, ProjectsRenameThroughTheProjectCommandAndOtherViewsRefuse) {
    // In view 3, AfterLabelEdit forwards the rename to the project command as ProjectRenameFinish.
    // In view 5, no command runs at all, as calls then holds only the two project entries.
    state.SidePaneView = 3;
    EXPECT_FALSE(events->AfterLabelEdit("index.html", "refused.html"));
    EXPECT_TRUE(events->AfterLabelEdit("index.html", "accepted.html"));
    state.SidePaneView = 5;
    EXPECT_FALSE(events->AfterLabelEdit("index.html", "other.html"));
    EXPECT_EQ(calls, QStringList({"ProjectRenameFinish:refused.html", "ProjectRenameFinish:accepted.html"}));
}

TEST_F(FileListEventsTest, DoubleClickAndDragGoToTheViewsCommands) {
    for (int view : {2, 3, 7}) {
        state.SidePaneView = view;
        // For each view, DblClick sends the view's default command. DragText sends its drag
        // command with textOnly, and its returned markup is appended after.
        events->DblClick();
        calls << events->DragText();
    }
    // The project entries carry an empty name after the colon, and its drag returns an empty
    // string because the project callback accepts only "accepted.html".
    EXPECT_EQ(calls, QStringList({"FilesDefaultCommand", "FilesDragDrop+text", "files markup",
                                  "ProjectDefaultCommand:", "ProjectDragDrop+text:", "",
                                  "SnippetDefaultCommand", "SnippetDragDrop+text", "snippet markup"}));
}

TEST_F(FileListEventsTest, TheMenuShowsInTheListViewsOnlyAndTheLastReleaseIsKept) {
    const QPoint at = list.visualItemRect(row("index.html")).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
    // A left click records its release point.
    EXPECT_EQ(events->LastRelease(), at);
    QTest::mouseClick(list.viewport(), Qt::RightButton, {}, at);
    // The right click pops the menu once and builds menu 1, whose item 1 must be an enabled
    // FilesOpen.
    EXPECT_EQ(popups, 1);
    const auto model = menu.Menus().Menu(1);
    ASSERT_TRUE(model);
    EXPECT_EQ(model->Item(1)->Key, "FilesOpen");
    EXPECT_TRUE(model->Item(1)->Enabled);
    EXPECT_EQ(events->LastRelease(), at); // a right click is no left release
    state.SidePaneView = 6;
    // In view 6, ShowContextMenu shows no popup, so the count stays at 1.
    events->ShowContextMenu(at);
    EXPECT_EQ(popups, 1);
}

// A row dragged and let go over the list itself: the drag takes the release,
// so the list never learns the press ended. The next click still selects
// what it clicks, and F2 then renames that row.
TEST_F(FileListEventsTest, AClickAfterADragOntoTheListSelectsWhatItClicks) {
    const QPoint from = list.visualItemRect(row("index.html")).center();
    const QPoint to = list.visualItemRect(row("small.txt")).center();
    QTest::mousePress(list.viewport(), Qt::LeftButton, {}, from);
    // A pixel at first, then past the drag distance: the drag starts.
    for (const QPoint& at : {from + QPoint(1, 0), from + QPoint(0, 3 * QApplication::startDragDistance())}) {
        // The move is sent directly, with LeftButton in the held-buttons argument, because the
        // press is still down and no release follows.
        QMouseEvent move(QEvent::MouseMove, at, list.viewport()->mapToGlobal(at), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &move);
    }
    // Starting the drag asks the files command for its drag text exactly once.
    EXPECT_EQ(calls, QStringList{"FilesDragDrop+text"});

    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, to);
    const QList<QTreeWidgetItem*> selected = list.selectedItems();
    // Only the clicked row is selected, not the row the drag started from.
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.first()->text(0), "small.txt");
    EXPECT_EQ(list.currentItem(), row("small.txt"));
    FileListEvents::StartRename(list);
    auto* editor = list.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    // The editor opens on the clicked row, so F2 follows the click and not the earlier press.
    EXPECT_EQ(editor->text(), "small.txt");
}
