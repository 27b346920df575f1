/*
 * Tests the window's event handlers through the FtpWindow test fixture: menu, toolbar and drag
 * commands, the side labels and tabs, double clicks and the automatic file view, right-click
 * menus, the connection's signals and the message log. RecordingWindow swaps CommandDispatcher for
 * a recorder, so commands appear as the names handed over rather than as work done. Handlers are
 * either called directly through Events() with a button value and a global point, or reached by
 * QTest clicks and QMouseEvents sent to the lists' viewports. Popup menus run their own event
 * loop, so zero-delay timers set before a right click inspect and close them from inside it.
 */
#include "Dev/TQFtp/PaneEvents.h"

#include "Dev/TQFtp/FileViewer.h"
#include "Dev/TQFtp/MessageLog.h"
#include "FtpWindow.h"
#include "controls/Coolbar.h"
#include "controls/IconMenu.h"
#include "projects/shared/clsInternetConnection.h"
#include "tests/core/QtPrinters.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using ftp::FileList;

namespace {

// A window whose commands are recorded instead of run.
struct RecordingWindow : FtpWindow {
    QStringList commands;
    RecordingWindow() {
        // Set in the constructor, so each command from a menu, toolbar button or drop lands in
        // commands in the order it was raised.
        w->CommandDispatcher = [this](const QString& command) { commands << command; };
    }
};

// Gives global coordinates, the form FileListMouseUp and FolderListMouseUp take for the release
// point.
QPoint centreOf(const QWidget* widget) {
    return widget->mapToGlobal(widget->rect().center());
}

} // namespace

TEST(PaneEvents, MenusAndToolbarHandOverTheirCommandNames) {
    RecordingWindow t;
    // Items are found by their command names, and triggering each is expected to hand over that
    // same name.
    for (const char* item : {"Make Directory", "View Externally", "Rename", "Exit", "Put File(s)",
                             "About Tamvex FTP Client", "Connect"})
        t.w->MenuItem(item)->trigger();
    // The toolbar's button press goes through the same dispatcher as the menus.
    emit t.w->coolbar->ButtonPress("View", 0, 0);
    EXPECT_EQ(t.commands, QStringList({"Make Directory", "View Externally", "Rename", "Exit", "Put File(s)",
                                       "About Tamvex FTP Client", "Connect", "View"}));
    // The command was "View Externally" while the caption is "&View E&xternally": the name handed
    // over drops the accelerator marks.
    EXPECT_EQ(t.w->MenuItem("View Externally")->text(), "&View E&xternally") << "the caption keeps its look";
}

TEST(PaneEvents, TheSideLabelsAndTheTabs) {
    FtpWindow t;
    // A new window starts with the local side active and the first tab current.
    EXPECT_TRUE(t.w->LocalSideActive);
    EXPECT_EQ(t.w->tsTabs->currentIndex(), 0);
    // A click on the remote label activates the remote side, brings tab 1, shows picFrame instead
    // of the viewer and highlights that label.
    QTest::mouseClick(t.w->lblRemote, Qt::LeftButton);
    EXPECT_FALSE(t.w->LocalSideActive);
    EXPECT_EQ(t.w->tsTabs->currentIndex(), 1) << "the remote side brings its tab";
    EXPECT_TRUE(t.w->picFrame->isVisible());
    EXPECT_FALSE(t.w->picFileViewer->isVisible());
    EXPECT_EQ(t.w->lblRemote->palette().color(QPalette::Window), t.w->palette().color(QPalette::Highlight));

    // Switching to tab 0 only swaps the shown pane; the active side stays remote.
    t.w->tsTabs->setCurrentIndex(0);
    EXPECT_FALSE(t.w->LocalSideActive) << "the viewer's tab leaves the remote side active";
    EXPECT_TRUE(t.w->picFileViewer->isVisible());
    EXPECT_FALSE(t.w->picFrame->isVisible());
    // A click on the local label activates the local side and moves the highlight back from the
    // remote label.
    QTest::mouseClick(t.w->lblLocal, Qt::LeftButton);
    EXPECT_TRUE(t.w->LocalSideActive);
    EXPECT_EQ(t.w->tsTabs->currentIndex(), 0) << "the local label never switches tabs";
    EXPECT_EQ(t.w->lblLocal->palette().color(QPalette::Window), t.w->palette().color(QPalette::Highlight));
    EXPECT_EQ(t.w->lblRemote->palette().color(QPalette::Window), t.w->palette().color(QPalette::Button));

    // Unlike tab 0, tab 1 does change the active side.
    t.w->tsTabs->setCurrentIndex(1);
    EXPECT_FALSE(t.w->LocalSideActive) << "the remote tab makes the remote side active";
}

TEST(PaneEvents, LocalFolderDoubleClicksAndTheAutomaticView) {
    FtpWindow t;
    const QString dir = testenv::makeTempDir("web") + "/";
    QDir().mkpath(dir + "Site");
    testenv::writeFile(dir + "Site/a.txt", "first\nsecond\n");
    testenv::writeFile(dir + "Site/b.txt", "other");
    // Lists dir in the local folder and file lists.
    t.openLocal(dir);
    FtpWindow::select(t.w->lvwLocalFolders, {"Site"});
    // A double click on the selected "Site" row enters that folder and refills the file list.
    t.w->Events().lvwLocalFolders_DblClick();
    EXPECT_EQ(t.w->LocalFolder(), dir + "Site/");
    EXPECT_EQ(FtpWindow::names(t.w->lvwLocalFiles), QStringList({"a.txt", "b.txt"}));

    // Two rows selected: the click on the lower one shows the upper one.
    FtpWindow::select(t.w->lvwLocalFiles, {"a.txt", "b.txt"});
    // Turned on so that a click on a file views it.
    t.w->FileAutoView = true;
    t.w->Events().lvwLocalFiles_ItemClick();
    EXPECT_EQ(t.w->picFileViewer->lblFilename->text(), dir + "Site/a.txt");
    EXPECT_EQ(t.w->picFileViewer->rtbText->toPlainText(), "first\nsecond\n");
    // With the remote tab current, the next click views nothing, yet it still makes the local side
    // active without switching the tab.
    t.w->tsTabs->setCurrentIndex(1);
    FtpWindow::select(t.w->lvwLocalFiles, {"b.txt"});
    t.w->Events().lvwLocalFiles_ItemClick();
    EXPECT_EQ(t.w->picFileViewer->lblFilename->text(), dir + "Site/a.txt")
        << "nothing is viewed behind the remote tab";
    EXPECT_TRUE(t.w->LocalSideActive);

    // The ".." row leads back up to dir.
    FtpWindow::select(t.w->lvwLocalFolders, {".."});
    t.w->Events().lvwLocalFolders_DblClick();
    EXPECT_EQ(t.w->LocalFolder(), dir);
    // While Busy is set, a double click changes no folder.
    t.w->Busy = true;
    FtpWindow::select(t.w->lvwLocalFolders, {"Site"});
    t.w->Events().lvwLocalFolders_DblClick();
    EXPECT_EQ(t.w->LocalFolder(), dir) << "nothing while a command runs";
}

TEST(PaneEvents, OnlyTheOtherFileListTakesADraggedSelection) {
    RecordingWindow t;
    const QString dir = testenv::makeTempDir("drag") + "/";
    testenv::writeFile(dir + "a.txt", "a");
    t.openLocal(dir);
    new QTreeWidgetItem(t.w->lvwRemoteFiles, {"r.txt"});
    t.w->tsTabs->setCurrentIndex(1);
    t.w->tsTabs->setCurrentIndex(0); // the local side stays where it was
    t.w->tsTabs->setCurrentIndex(1);
    // Lets pending layout run, so the viewport centres used below are final.
    QApplication::processEvents();
    QWidget* local = t.w->lvwLocalFiles->viewport();
    QWidget* remote = t.w->lvwRemoteFiles->viewport();

    struct Case {
        QWidget* from;
        FileList list;
        QWidget* onto;
        QStringList commands;
    };
    // Only a drop on the other file list raises a command: Put from local onto remote, Get from
    // remote onto local; a drop on its own list, on a folder list or on the log raises none.
    const Case cases[] = {
        {local, FileList::Local, remote, {"Put File(s)"}},
        {remote, FileList::Remote, local, {"Get File(s)"}},
        {local, FileList::Local, local, {}},
        {local, FileList::Local, t.w->lvwRemoteFolders->viewport(), {}},
        {remote, FileList::Remote, t.w->rtbMessage->viewport(), {}},
    };
    for (const Case& c : cases) {
        t.commands.clear();
        // Down arms the drag for that list, and the first move turns it into a drag.
        t.w->Events().FileListMouseDown(c.list, 1);
        ASSERT_TRUE(t.w->Events().Drag().Armed(c.list));
        t.w->Events().FileListMouseMove(c.list, 1);
        ASSERT_TRUE(t.w->Events().Drag().Dragging());
        // The release point alone decides which command, if any, follows.
        t.w->Events().FileListMouseUp(c.list, 1, centreOf(c.onto));
        EXPECT_EQ(t.commands, c.commands) << c.onto->parent()->objectName().toStdString();
        // Both states are cleared after every release, whether or not a command was raised.
        EXPECT_FALSE(t.w->Events().Drag().Dragging());
        EXPECT_FALSE(t.w->Events().Drag().Armed(c.list));
    }

    // The real mouse: press, one move, release over the other list.
    t.commands.clear();
    QTest::mousePress(local, Qt::LeftButton, {}, QPoint(5, 5));
    // No button changes, but the left button is held, which is what a drag move looks like.
    QMouseEvent move(QEvent::MouseMove, QPointF(8, 8), local->mapToGlobal(QPointF(8, 8)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(local, &move);
    EXPECT_TRUE(t.w->Events().Drag().Dragging()) << "the first move starts the drag";
    // The release lies over the remote list but is sent to the local viewport, the widget that
    // took the press.
    QMouseEvent release(QEvent::MouseButtonRelease, local->mapFromGlobal(QPointF(centreOf(remote))),
                        QPointF(centreOf(remote)), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(local, &release);
    EXPECT_EQ(t.commands, QStringList({"Put File(s)"}));
}

TEST(PaneEvents, RightClicksOpenTheListsMenuUnlessACommandRuns) {
    FtpWindow t;
    const QString dir = testenv::makeTempDir("menu") + "/";
    testenv::writeFile(dir + "photo.Jpeg", "x");
    t.openLocal(dir);
    FtpWindow::select(t.w->lvwLocalFiles, {"photo.Jpeg"});
    QStringList shown;
    // Runs inside the menu's loop started by the right click: it collects the captions, skipping
    // separators, triggers Copy and closes the menu so FileListMouseUp returns.
    QTimer::singleShot(0, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* action : menu->actions())
                if (!action->isSeparator())
                    shown << action->text();
            // Choosing "Copy" runs the command.
            for (QAction* action : menu->actions())
                if (action->text().startsWith("&Copy"))
                    action->trigger();
            menu->close();
        }
    });
    // Button value 2 released over the local file list opens its menu.
    t.w->Events().FileListMouseUp(FileList::Local, 2, centreOf(t.w->lvwLocalFiles));
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown.join('|').contains("View in File &Viewer")) << shown.join('|').toStdString();
    // After Copy the list's Tag is expected to hold "2", the file's full path and a trailing
    // QChar(0).
    EXPECT_EQ(t.w->lvwLocalFiles->property("Tag").toString(), "2" + dir + "photo.Jpeg" + QChar(0));

    t.w->Busy = true;
    clsCoolbarItem* paste = t.w->coolbar->Item(QString("Paste"));
    // Forced off so the check below can see whether the states were recomputed.
    paste->Enabled = false;
    bool opened = false;
    // With no menu opened, this timer runs only at the processEvents call below and finds no
    // popup.
    QTimer::singleShot(0, [&] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            opened = true;
            popup->close();
        }
    });
    t.w->Events().FileListMouseUp(FileList::Local, 2, centreOf(t.w->lvwLocalFiles));
    // Button value 4 on the remote folder list is tried as well; neither call may open a menu.
    t.w->Events().FolderListMouseUp(t.w->lvwRemoteFolders, 4, centreOf(t.w->lvwRemoteFolders));
    QApplication::processEvents();
    EXPECT_FALSE(opened) << "no menu while a command runs";
    EXPECT_TRUE(paste->Enabled) << "the states were recomputed instead";
}

TEST(PaneEvents, TheConnectionsEvents) {
    FtpWindow t;
    // Cleared so that t.log() holds only the line added next.
    t.w->rtbMessage->clear();
    // A server reply is logged in kErrorColor.
    emit t.w->IC->TransferResponse("226 Transfer complete.");
    EXPECT_EQ(t.log(), (std::vector<std::pair<QString, QRgb>>{{"226 Transfer complete.", ftp::kErrorColor}}));
    // Without a TransferWindow set, the signal is dropped without failing.
    emit t.w->IC->BytesTransferred(1024, 2048, 4096); // no transfer window: nothing
    std::vector<qint64> seen;
    // Once set, it receives the three values in the order they were emitted.
    t.w->TransferWindow = [&](qint64 a, qint64 b, qint64 c) { seen = {a, b, c}; };
    emit t.w->IC->BytesTransferred(1024, 2048, 4096);
    EXPECT_EQ(seen, (std::vector<qint64>{1024, 2048, 4096}));
}

TEST(PaneEvents, TheLogEndsEveryMessageWithOneLineBreak) {
    FtpWindow t;
    t.w->rtbMessage->clear();
    // A trailing "\r\n" gets no second break, a message without one gets a break, and a "\r\n"
    // inside splits one message into two log lines of the same colour.
    t.w->AddMessage("220 first\r\n", ftp::kErrorColor);
    t.w->AddMessage("STATUS - second", ftp::kStatusColor);
    t.w->AddMessage("230-welcome\r\n230 in", ftp::kErrorColor);
    EXPECT_EQ(t.w->rtbMessage->toPlainText(), "220 first\nSTATUS - second\n230-welcome\n230 in\n");
    // log() returns one text and colour pair per line, four here.
    const auto lines = t.log();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1].second, ftp::kStatusColor);
    EXPECT_EQ(lines[3].second, ftp::kErrorColor);
}

TEST(PaneEvents, TheLogShowsItsLastLineOnceWindowMessagesRun) {
    QPlainTextEdit log;
    // 120 pixels high and shown, so 200 lines overflow and the view has to scroll.
    log.resize(300, 120);
    log.show();
    // True when the cursor rectangle at the document's end lies inside the viewport.
    const auto endShown = [&log] {
        QTextCursor end(log.document());
        end.movePosition(QTextCursor::End);
        return log.viewport()->rect().contains(log.cursorRect(end));
    };
    for (int i = 0; i < 200; ++i)
        ftp::AppendMessage(log, QString("STATUS - line %1").arg(i), ftp::kStatusColor);
    EXPECT_TRUE(log.toPlainText().endsWith("STATUS - line 199\n")) << "every line is in at once";
    // Scrolling to the end waits for event processing, so it is checked only afterwards.
    QApplication::processEvents();
    EXPECT_GT(log.verticalScrollBar()->maximum(), 0);
    EXPECT_TRUE(endShown());
    // Appended after the first scroll, to check that later batches scroll as well.
    ftp::AppendMessage(log, "STATUS - one more", ftp::kStatusColor);
    ftp::AppendMessage(log, "STATUS - and one more", ftp::kStatusColor);
    QApplication::processEvents();
    EXPECT_TRUE(endShown()) << "a second run scrolls too";
}

// Real mouse events, as a hand gives them: a press on a row, moves over the
// list's other rows on the way out, and the release over the other list.
// The dragged rows are the selection the drag started with.
TEST(PaneEvents, ADragCarriesExactlyTheRowsSelectedWhenItStarted) {
    RecordingWindow t;
    const QString dir = testenv::makeTempDir("drag-rows") + "/";
    for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"})
        testenv::writeFile(dir + name, "x");
    t.openLocal(dir);
    for (const char* name : {"r1.txt", "r2.txt", "r3.txt", "r4.txt", "r5.txt"})
        new QTreeWidgetItem(t.w->lvwRemoteFiles, {name});
    t.w->tsTabs->setCurrentIndex(1);
    QApplication::processEvents();
    // Names the selected rows in display order.
    const auto selected = [](const QTreeWidget* list) {
        QStringList names;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->isSelected())
                names << list->topLevelItem(i)->text(0);
        return names;
    };
    QStringList carried;
    // Reads the selection at the moment the command is raised, from the local list for Put and the
    // remote list for Get.
    t.w->CommandDispatcher = [&](const QString& command) {
        t.commands << command;
        carried = selected(command == "Put File(s)" ? t.w->lvwLocalFiles : t.w->lvwRemoteFiles);
    };

    struct Case {
        QTreeWidget* from;
        QTreeWidget* onto;
        QStringList selected;
        QString pressed;
        QString command;
        QStringList carried;
    };
    // A press inside a three-row selection keeps all three, and a press on the first row of a
    // non-adjacent pair keeps both.
    const Case cases[] = {
        {t.w->lvwLocalFiles,
         t.w->lvwRemoteFiles,
         {"b.txt", "c.txt", "d.txt"},
         "c.txt",
         "Put File(s)",
         {"b.txt", "c.txt", "d.txt"}},
        {t.w->lvwLocalFiles,
         t.w->lvwRemoteFiles,
         {"a.txt", "e.txt"},
         "a.txt",
         "Put File(s)",
         {"a.txt", "e.txt"}},
        {t.w->lvwRemoteFiles,
         t.w->lvwLocalFiles,
         {"r2.txt", "r3.txt", "r4.txt"},
         "r4.txt",
         "Get File(s)",
         {"r2.txt", "r3.txt", "r4.txt"}},
        // A press on a row outside the selection selects that row alone.
        {t.w->lvwLocalFiles, t.w->lvwRemoteFiles, {"b.txt", "c.txt"}, "e.txt", "Put File(s)", {"e.txt"}},
    };
    for (const Case& c : cases) {
        t.commands.clear();
        carried.clear();
        // The selection is set before the press, as a user would have made it.
        FtpWindow::select(c.from, c.selected);
        QWidget* from = c.from->viewport();
        QTreeWidgetItem* row = c.from->findItems(c.pressed, Qt::MatchExactly).value(0);
        ASSERT_TRUE(row);
        // The press lands on the row's centre in viewport coordinates.
        const QPoint start = c.from->visualItemRect(row).center();
        QTest::mousePress(from, Qt::LeftButton, {}, start);
        // Across every row of the list, up and down, then out over the other list.
        QList<QPoint> way;
        for (int i = 0; i < c.from->topLevelItemCount(); ++i)
            way << c.from->visualItemRect(c.from->topLevelItem(i)).center();
        for (int i = c.from->topLevelItemCount() - 1; i >= 0; --i)
            way << c.from->visualItemRect(c.from->topLevelItem(i)).center();
        // The other list's centre mapped into the dragged list's viewport coordinates, since every
        // event goes to that viewport.
        const QPoint over = from->mapFromGlobal(centreOf(c.onto->viewport()));
        way << over;
        for (const QPoint& at : way) {
            // Each move holds the left button, passing over every row before leaving the list.
            QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(from->mapToGlobal(at)), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(from, &move);
        }
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(over), QPointF(from->mapToGlobal(over)),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(from, &release);
        EXPECT_EQ(t.commands, QStringList({c.command})) << c.pressed.toStdString();
        EXPECT_EQ(carried, c.carried) << c.pressed.toStdString();
        // The drag must leave the source list's selection as it was when the drag started.
        EXPECT_EQ(selected(c.from), c.carried) << "the selection stays as it was dragged";
    }
}
