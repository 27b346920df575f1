// The side pane's lists in the real main window, offscreen: Local Files opens
// and inserts by double click and drags markup, snippets insert around the
// selection, the script outline inserts its element.
#include "../support/TestEnvironment.h"
#include "Dev/Controls/folderbox/FolderBox.h"
#include "LoadedWindow.h"
#include "PaneFixtures.h"
#include "controls/Coolbar.h"
#include "controls/CoolbarItem.h"
#include "core/ProgramPath.h"
#include "core/Settings.h"
#include "documents/DocumentTabStrip.h"
#include "documents/DocumentWorkspace.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "mainwindow/DocumentsViewsPort.h"
#include "mainwindow/FolderBoxPort.h"
#include "mainwindow/MainWindowControls.h"
#include "mainwindow/TabStripFrame.h"
#include "mainwindow/frmMain.h"
#include "panes/FileListEvents.h"
#include "panes/SnippetFile.h"
#include "panes/frmMainSidePanes.h"
#include "platform/UiSeam.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace panetest;

namespace {

// The window with a snippet folder HTML holding bold.tqs.
class Window : public LoadedWindow {
public:
    // The setup callback given to LoadedWindow makes the HTML snippet folder with bold.tqs, which
    // wraps a selection in <B> and </B>. The snippet tests below find HTML as the first child of
    // the snippet tree's top node.
    Window()
        : LoadedWindow([] {
              QDir().mkpath(modMain::ProgramPath() + "snippets/HTML");
              panes::WriteSnippet(modMain::ProgramPath() + "snippets/HTML/bold.tqs", "<B>", "</B>");
          }) {}
    // Clicks the row once, then double-clicks at the same point, so the row is selected when the
    // double click arrives. When the row is missing, the ASSERT returns only from this helper and
    // the calling test goes on.
    void doubleClickRow(const QString& name) {
        QTreeWidget& list = *controls().lvwFiles;
        const QTreeWidgetItem* row = list.findItems(name, Qt::MatchExactly).value(0);
        ASSERT_NE(row, nullptr) << name.toStdString();
        const QPoint at = list.visualItemRect(row).center();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
    }
};

} // namespace

TEST(SidePaneListsInMainWindow, LocalFilesOpensAPageInsertsAPictureAndDragsMarkup) {
    Window w;
    MainWindowControls& c = w.controls();
    const QString site = testenv::makeTempDir("site");
    writeFile(site + "/index.html", "<HTML>\r\n<BODY>\r\n</BODY>\r\n</HTML>\r\n");
    writeGif(site + "/img/logo.gif", 64, 32);
    writeFile(site + "/about.html", "<P>about</P>");

    w.clickTab("Local Files");
    w.window.seams().folderBox->SetPath(site);
    // Only the two pages are listed: neither logo.gif, which lies in img, nor the img folder
    // appears among the rows.
    EXPECT_EQ(rowNames(*c.lvwFiles), QStringList({"about.html", "index.html"}));
    // A page opens as the only document, named by its full path.
    w.doubleClickRow("index.html");
    ASSERT_EQ(w.window.seams().documents->DocumentCount(), 1);
    EXPECT_EQ(static_cast<InsertCommandsTarget&>(w.window).CurrentDocumentFileName(), site + "/index.html");
    EXPECT_TRUE(w.editor().Text().startsWith("<HTML>"));

    w.window.seams().folderBox->SetPath(site + "/img");
    // Puts the caret just before </BODY>, so the inserted tag lands in front of it.
    w.editor().SetSelStart(int(w.editor().Text().indexOf("</BODY>")));
    // A picture inserts an IMG tag at the caret. Its SRC is relative to the open page's folder,
    // and WIDTH and HEIGHT come from the GIF, 64 x 32.
    w.doubleClickRow("logo.gif");
    EXPECT_TRUE(w.editor().Text().contains("<IMG SRC=\"img/logo.gif\" ALT=\"\" WIDTH=64 HEIGHT=32></BODY>"))
        << w.editor().Text().toStdString();

    selectRows(*c.lvwFiles, {"logo.gif"});
    // Dragging the selected picture carries the same tag text.
    EXPECT_EQ(w.window.sidePanes()->fileList().DragText(),
              "<IMG SRC=\"img/logo.gif\" ALT=\"\" WIDTH=64 HEIGHT=32>");
    // No message box was raised along the way.
    EXPECT_TRUE(w.ui.messages().empty());
}

// Renaming, in Local Files, the file of an open document: its tab and the
// window's caption take the new name, and the next save writes the new file,
// never the old name again. Renaming another file leaves the document alone.
TEST(SidePaneListsInMainWindow, AnOpenDocumentFollowsTheRenameOfItsFile) {
    Window w;
    const QString site = testenv::makeTempDir("renamed");
    writeFile(site + "/about.html", "<P>about</P>");
    writeFile(site + "/other.html", "<P>other</P>");
    w.clickTab("Local Files");
    w.window.seams().folderBox->SetPath(site);
    w.doubleClickRow("about.html");
    DocumentWorkspace& documents = w.window.documents();
    ASSERT_EQ(documents.DocumentCount(), 1);

    FileListEvents& list = w.window.sidePanes()->fileList();
    // AfterLabelEdit(old, new) renames a file in the shown folder. Renaming a file that no
    // document holds leaves the current document's name unchanged.
    ASSERT_TRUE(list.AfterLabelEdit("other.html", "second.html"));
    EXPECT_EQ(documents.Current()->fileName, site + "/about.html");
    ASSERT_TRUE(list.AfterLabelEdit("about.html", "story.html"));
    EXPECT_EQ(documents.Current()->fileName, site + "/story.html");
    // Tab captions are addressed from 1.
    EXPECT_EQ(documents.tabs().Caption(1), "story.html");
    EXPECT_TRUE(w.window.windowTitle().contains(site + "/story.html"))
        << w.window.windowTitle().toStdString();

    // Makes an edit so the save has new content to write; the old name must not come back on disk.
    w.editor().SetSelStart(0);
    w.editor().SetSelText("<H1>Story</H1>");
    documents.SaveDocument();
    EXPECT_FALSE(QFileInfo::exists(site + "/about.html"));
    QFile saved(site + "/story.html");
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().startsWith("<H1>Story</H1>"));
    EXPECT_TRUE(w.ui.messages().empty());
}

TEST(SidePaneListsInMainWindow, SnippetsInsertAroundTheSelectionAndTheOutlineItsElement) {
    Window w;
    MainWindowControls& c = w.controls();
    // An untitled new document that receives both the snippet and the outline element.
    w.window.seams().documents->NewDocument(QString(), false, false);
    w.editor().SetText("<P>word</P>");
    // Selects "word": "<P>" is three characters, so the start is 3 and the length 4.
    w.editor().SetSelStart(3);
    w.editor().SetSelLength(4);

    w.clickTab("Code Snippets");
    QTreeWidget& tree = *c.tvwSnippets;
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    QTreeWidgetItem* html = tree.topLevelItem(0)->child(0);
    ASSERT_NE(html, nullptr);
    EXPECT_EQ(html->text(0), "HTML");
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(html).center());
    // Clicking HTML lists that folder's snippets.
    EXPECT_EQ(rowNames(*c.lvwFiles), QStringList({"bold.tqs"}));
    selectRows(*c.lvwFiles, {"bold.tqs"});
    // The snippet wraps the selection, and the caret ends at 6, just after "<P><B>".
    w.window.FunctionDispatch("SnippetInsert");
    EXPECT_EQ(w.editor().Text(), "<P><B>word</B></P>");
    EXPECT_EQ(w.editor().SelStart(), 6);

    w.clickTab("Script Outline");
    QTreeWidget& outline = *c.tvwScript;
    const auto found = outline.findItems("Write()", Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_FALSE(found.isEmpty());
    // Scrolls first, since an item out of view has no usable rect. Returns whether the side-pane
    // toolbar's insert button is enabled after the click.
    const auto clickNode = [&](QTreeWidgetItem* node) {
        outline.scrollToItem(node);
        QTest::mouseClick(outline.viewport(), Qt::LeftButton, {}, outline.visualItemRect(node).center());
        return c.cbrSidepane->Item(QString("Insert Script Outline Element"))->Enabled;
    };
    EXPECT_FALSE(clickNode(outline.topLevelItem(0))) << "a heading inserts nothing";
    EXPECT_TRUE(clickNode(found.first()));
    w.window.FunctionDispatch("Insert Script Outline Element");
    // The element's tag, Response.Write(), goes in at the caret, 6, in front of word.
    EXPECT_EQ(w.editor().Text(), "<P><B>Response.Write()word</B></P>");
}

// The snippet list shows the folder the tree has selected, however it was
// selected (a click, a right click for the tree's menu, the keys): a command
// on a row acts on that folder's snippet, never on its namesake elsewhere.
TEST(SidePaneListsInMainWindow, TheSnippetListFollowsTheFolderTheTreeSelects) {
    Window w;
    MainWindowControls& c = w.controls();
    // same.tqs is written both at the snippet root and in HTML, so a command acting on the wrong
    // folder would remove the wrong file.
    const QString root = modMain::ProgramPath() + "snippets/";
    panes::WriteSnippet(root + "same.tqs", "<ROOT>", "");
    panes::WriteSnippet(root + "HTML/same.tqs", "<HTML>", "");
    w.clickTab("Code Snippets");
    QTreeWidget& tree = *c.tvwSnippets;
    QTreeWidgetItem* top = tree.topLevelItem(0);
    QTreeWidgetItem* html = top->child(0);
    ASSERT_NE(html, nullptr);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(html).center());
    EXPECT_EQ(rowNames(*c.lvwFiles), QStringList({"bold.tqs", "same.tqs"}));

    // If the right click opens a popup menu with its own event loop, this zero-delay timer fires
    // inside that loop and closes the popup, so the click returns.
    QTimer::singleShot(0, [] {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    });
    QTest::mouseClick(tree.viewport(), Qt::RightButton, {}, tree.visualItemRect(top).center());
    // Lets the queued selection handlers run before anything is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(tree.currentItem(), top);
    EXPECT_EQ(rowNames(*c.lvwFiles), QStringList({"same.tqs"})) << "the list shows the right-clicked folder";
    selectRows(*c.lvwFiles, {"same.tqs"});
    // Answers yes in advance to the confirmation that the removal asks for.
    w.ui.answer(platform::vbYes);
    w.window.FunctionDispatch("SnippetRemove");
    EXPECT_FALSE(QFile::exists(root + "same.tqs"));
    EXPECT_TRUE(QFile::exists(root + "HTML/same.tqs")) << "the namesake in another folder stays";

    tree.setFocus();
    // Down from the top node moves to its first child, HTML, and the list must follow it as it did
    // after the click.
    QTest::keyClick(&tree, Qt::Key_Down);
    QCoreApplication::processEvents();
    EXPECT_EQ(tree.currentItem(), html);
    EXPECT_EQ(rowNames(*c.lvwFiles), QStringList({"bold.tqs", "same.tqs"}))
        << "the keys list as a click does";
}
