// The results window in the real main window, offscreen: Check Syntax rows
// come from the program's own tag database and a row selects its tag in the
// editor; the thumbnail page shows the Local Files folder.
#include "controls/EdgedTab.h"
#include "controls/IconMenu.h"
#include "core/ProgramPath.h"
#include "core/Settings.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "mainwindow/FolderBoxPort.h"
#include "mainwindow/frmMain.h"
#include "platform/UiSeam.h"
#include "tests/core/QtPrinters.h"
#include "tests/tools/ToolsWindow.h"
#include "tools/ThumbnailViewer.h"
#include "tools/frmResults.h"

#include <QFontMetrics>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

struct Window : toolstest::ToolsWindow {
    QTreeWidget& list() { return *window.resultsWindow()->lvwSyntax(); }
    QStringList row(int i) {
        const QTreeWidgetItem* item = list().topLevelItem(i);
        return {item->text(0), item->text(1), item->data(0, Qt::UserRole).toString()};
    }
};

} // namespace

TEST(frmMainResultsWindow, ListsTheProblemsAndViewSelectsTheTag) {
    Window w;
    w.editor().SetText(
        QStringLiteral("<HTML><B><I>x</B></I>\r\n<TABLE\r\nBORDER=1><TR><TD>a</TD></TR>\r\n</HTML>"));
    w.window.FunctionDispatch("Syntax Checker");
    frmResults* results = w.window.resultsWindow();
    ASSERT_NE(results, nullptr);
    EXPECT_TRUE(results->isVisible());
    EXPECT_EQ(results->windowTitle(), "Syntax Checker Results");
    EXPECT_EQ(results->parentWidget(), &w.window);
    EXPECT_EQ(results->tsTabStrip()->Tabs().count(), 2);
    QStringList rows;
    for (int i = 0; i < w.list().topLevelItemCount(); ++i)
        rows << w.row(i).join(" | ");
    // The TABLE written with its attribute on the next line keeps its name.
    EXPECT_EQ(
        rows,
        (QStringList{
            "B | Nesting error... check for mismatched tags. | 6,3",
            "I | This tag requires an end tag, but none was found. | 9,3",
            "/B | Nesting error... check for mismatched tags. | 13,4",
            "/I | No starting tag was found for this closing tag, or it was closed too many times. | 17,4",
            "TABLE | This tag requires an end tag, but none was found. | 23,17",
        }));
    EXPECT_FALSE(w.list().topLevelItem(0)->icon(0).isNull());

    // Double click on a row selects its tag.
    w.list().setCurrentItem(w.list().topLevelItem(2));
    emit w.list().itemDoubleClicked(w.list().topLevelItem(2), 0);
    EXPECT_EQ(w.editor().SelStart(), 13);
    EXPECT_EQ(w.editor().SelLength(), 4);
    EXPECT_EQ(w.editor().SelText(), "</B>");

    // After an edit above the rows' tags their places name other text: a
    // double click says so and selects nothing (which a Delete would remove).
    const std::pair<int, const char*> edits[] = {{0, "<P>"}, {w.editor().TextLen(), "x"}};
    for (const auto& [at, typed] : edits) {
        w.editor().SetSelection(at, 0);
        w.editor().InsertTextBlock(typed);
        w.editor().SetSelection(1, 0);
        const size_t told = w.ui.messages().size();
        emit w.list().itemDoubleClicked(w.list().topLevelItem(2), 0);
        EXPECT_EQ(w.editor().SelStart(), 1) << typed;
        EXPECT_EQ(w.editor().SelLength(), 0) << typed;
        ASSERT_EQ(w.ui.messages().size(), told + 1) << typed;
        EXPECT_TRUE(w.ui.messages().back().prompt.contains("has changed since its syntax was checked"));
    }

    // The context menu, with a document open in its source view.
    results->BuildSyntaxMenu();
    const auto menu = results->iconMenu().Menus().Menu(1);
    EXPECT_EQ(menu->Item(QStringLiteral("View"))->Caption, "&View Tag in Document Source");
    EXPECT_TRUE(menu->Item(QStringLiteral("View"))->Enabled);
    EXPECT_EQ(menu->Item(QStringLiteral("Syntax Checker"))->Caption, "Refresh S&yntax Checker");

    // "Refresh" goes through the dispatcher and checks the text anew.
    w.editor().SetText(QStringLiteral("<B>"));
    results->Command(QStringLiteral("Syntax Checker"));
    ASSERT_EQ(w.list().topLevelItemCount(), 1);
    EXPECT_EQ(w.row(0), (QStringList{"B", "This tag requires an end tag, but none was found.", "0,3"}));
}

// A page of thousands of problems lists every one in text order, and rows
// of one kind share one icon rather than each holding a copy of it.
TEST(frmMainResultsWindow, ManyProblemsAreAllListedAndShareTheirIcons) {
    Window w;
    const int count = 3000;
    w.editor().SetText(QStringLiteral("<div>\r\n").repeated(count) +
                       QStringLiteral("</x-y>\r\n").repeated(count));
    w.window.FunctionDispatch("Syntax Checker");
    ASSERT_EQ(w.list().topLevelItemCount(), 2 * count);
    EXPECT_EQ(w.row(0), (QStringList{"DIV", "This tag requires an end tag, but none was found.", "0,5"}));
    EXPECT_EQ(w.row(count - 1), (QStringList{"DIV", "This tag requires an end tag, but none was found.",
                                             QString::number(7 * (count - 1)) + ",5"}));
    EXPECT_EQ(w.row(2 * count - 1),
              (QStringList{"/X-Y",
                           "No starting tag was found for this closing tag, or it was closed too many times.",
                           QString::number(7 * count + 8 * (count - 1)) + ",6"}));
    const qint64 icon = w.list().topLevelItem(0)->icon(0).cacheKey();
    EXPECT_FALSE(w.list().topLevelItem(0)->icon(0).isNull());
    for (int i = 1; i < 2 * count; ++i) {
        ASSERT_EQ(w.list().topLevelItem(i)->icon(0).cacheKey(), icon) << "row " << i;
    }
}

TEST(frmMainResultsWindow, ViewWithAnEmptyListPutsTheCaretAtTheStart) {
    Window w;
    w.editor().SetText(QStringLiteral("no tags here"));
    w.window.FunctionDispatch("Syntax Checker");
    EXPECT_TRUE(w.window.resultsWindow()->isVisible());
    EXPECT_EQ(w.list().topLevelItemCount(), 0);
    w.editor().SetSelection(5, 2);
    w.window.resultsWindow()->Command(QStringLiteral("View"));
    EXPECT_EQ(w.editor().SelStart(), 0);
    EXPECT_EQ(w.editor().SelLength(), 0);
}

TEST(frmMainResultsWindow, AnEmptyDocumentOpensNoWindow) {
    Window w;
    w.editor().SetText(QString());
    w.window.FunctionDispatch("Syntax Checker");
    EXPECT_EQ(w.window.resultsWindow(), nullptr);
}

TEST(frmMainResultsWindow, TheCloseBoxHidesAndKeepsRowsAndPlaceCarriesOver) {
    QRect placed;
    {
        Window w;
        w.editor().SetText(QStringLiteral("<B>"));
        w.window.FunctionDispatch("Syntax Checker");
        frmResults* results = w.window.resultsWindow();
        results->setGeometry(120, 130, 400, 150);
        EXPECT_FALSE(results->close());
        EXPECT_FALSE(results->isVisible());
        w.window.FunctionDispatch("Syntax Checker");
        EXPECT_EQ(w.window.resultsWindow(), results);
        EXPECT_EQ(w.list().topLevelItemCount(), 1);
        results->SavePlacement();
        placed = results->geometry();
    }
    const QString width = modMain::GetRegEntry(QStringLiteral("Windows\\Results"), QStringLiteral("Width"));
    EXPECT_FALSE(width.isEmpty());
    Window w;
    w.editor().SetText(QStringLiteral("<B>"));
    w.window.FunctionDispatch("Syntax Checker");
    EXPECT_EQ(w.window.resultsWindow()->size(), placed.size());
}

// Without a stored place the window first opens below the main window's
// menus and toolbars, not over them, and wide enough for its two columns:
// the longest tag names and descriptions show whole.
TEST(frmMainResultsWindow, TheFirstOpeningIsBelowTheMenusAndWideEnoughForItsColumns) {
    modMain::DeleteSettings();
    Window w;
    w.editor().SetText(QStringLiteral("<FIGCAPTION><BLOCKQUOTE></B>"));
    w.window.FunctionDispatch("Syntax Checker");
    frmResults* results = w.window.resultsWindow();
    ASSERT_NE(results, nullptr);
    const QWidget* menus = w.window.menuWidget();
    ASSERT_NE(menus, nullptr);
    EXPECT_GT(results->geometry().top(), menus->mapToGlobal(QPoint(0, menus->height())).y());
    EXPECT_GE(results->geometry().top(), w.window.centralWidget()->mapToGlobal(QPoint(0, 0)).y());
    const QTreeWidget& list = w.list();
    const QFontMetrics metrics = list.fontMetrics();
    EXPECT_GE(list.columnWidth(0), metrics.horizontalAdvance("/BLOCKQUOTE") + list.iconSize().width());
    const int description = metrics.horizontalAdvance(
        "No starting tag was found for this closing tag, or it was closed too many times.");
    EXPECT_GE(results->width(), list.columnWidth(0) + description);
}

TEST(frmMainResultsWindow, ThumbnailViewerShowsTheLocalFilesFolderAndInsertsTheImage) {
    QTemporaryDir folder;
    QImage picture(88, 31, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(folder.filePath("logo.jpg"), "JPEG"));
    Window w;
    w.window.seams().folderBox->SetPath(folder.path());
    const QString shown = w.window.seams().folderBox->Path();
    ASSERT_FALSE(shown.isEmpty());
    w.window.FunctionDispatch("Thumbnail Viewer");
    frmResults* results = w.window.resultsWindow();
    ASSERT_NE(results, nullptr);
    EXPECT_TRUE(results->isVisible());
    EXPECT_TRUE(results->TV()->isVisible());
    EXPECT_FALSE(results->lvwSyntax()->isVisible());
    EXPECT_EQ(results->windowTitle(), "Thumbnail Viewer Results - " + results->TV()->Path());
    ASSERT_EQ(results->TV()->Records().size(), 1);

    results->TV()->SelectedImageFile = results->TV()->Path() + "logo.jpg";
    results->TV()->SelectedImageWidth = "88";
    results->TV()->SelectedImageHeight = "31";
    w.editor().SetText("ab");
    w.editor().SetSelection(1, 0);
    results->BuildThumbnailMenu(true);
    EXPECT_TRUE(results->iconMenu().Menus().Menu(1)->Item(QStringLiteral("InsertImage"))->Enabled);
    results->Command("InsertImage");
    // A never-saved document: the picture's whole path as a file URL.
    EXPECT_EQ(w.editor().Text(),
              "a<IMG SRC=\"file://" + results->TV()->Path() + "logo.jpg\" ALT=\"\" WIDTH=88 HEIGHT=31>b");

    // The syntax page again, and back: the folder box's folder reloads.
    results->ShowPage(1);
    EXPECT_EQ(results->windowTitle(), "Syntax Checker Results");
    EXPECT_TRUE(results->lvwSyntax()->isVisible());
    results->BuildThumbnailMenu(false);
    EXPECT_FALSE(results->iconMenu().Menus().Menu(1)->Item(QStringLiteral("InsertImage"))->Enabled);
}
