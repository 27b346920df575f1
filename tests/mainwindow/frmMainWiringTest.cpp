// The real main window's wiring of commands and services, offscreen: what the
// window gives the commands, and what its ports do while their subsystems are
// still to come.
#include "controls/PropertySheet.h"
#include "controls/PropertySheetDocuments.h"
#include "controls/WindowContainer.h"
#include "core/ProgramPath.h"
#include "core/Settings.h"
#include "documents/DesignSurface.h"
#include "documents/DocumentWorkspace.h"
#include "documents/clsDocument.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "mainwindow/MainMenu.h"
#include "mainwindow/MainWindowCommands.h"
#include "mainwindow/MainWindowControls.h"
#include "mainwindow/frmMain.h"
#include "panes/frmMainSidePanes.h"
#include "platform/RichTextBox.h"
#include "platform/UiSeam.h"
#include "projects/PluginHostContext.h"
#include "projects/PublishingTags.h"
#include "projects/clsPlugin.h"
#include "tests/support/FileSystemFixtures.h"
#include "tests/support/LoadedMainWindow.h"
#include "tests/support/TestEnvironment.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// A loaded, shown main window with one empty untitled document.
class LoadedWindow : public testenv::LoadedMainWindow {
public:
    // Hands back the source editor of the window held by the base fixture, so each test can set
    // text and selection on it directly.
    RTFEditor& editor() { return *window.rtbText(); }
};

} // namespace

TEST(frmMainWiring, SelectedLinesBecomeAListInPlaceOfTheSelection) {
    LoadedWindow window;
    RTFEditor& editor = window.editor();
    editor.SetText("before\r\none\r\ntwo\r\nafter");
    // "before\r\n" is 6 + 2 = 8 characters, so start 8 and length 8 select exactly "one\r\ntwo" (3
    // + 2 + 3).
    editor.SetSelStart(8);
    editor.SetSelLength(8);
    ASSERT_EQ(editor.SelText(), "one\r\ntwo");
    window->FunctionDispatch("Selected Text to Unordered List");
    // Each selected line gets its own <LI>, the list is wrapped in <UL> on lines of its own, and a
    // blank line is left between the list and the text that followed.
    EXPECT_EQ(editor.Text(), "before\r\n<UL>\r\n<LI>one\r\n<LI>two\r\n</UL>\r\n\r\nafter");
    // Selecting only "before" (start 0, length 6) shows the ordered list built the same way,
    // ending where the earlier unordered list begins.
    editor.SetSelStart(0);
    editor.SetSelLength(6);
    window->FunctionDispatch("Selected Text to Ordered List");
    EXPECT_TRUE(editor.Text().startsWith("<OL>\r\n<LI>before\r\n</OL>\r\n\r\n<UL>"));
}

TEST(frmMainWiring, StyleSheetLinksAndFileInsertsAreRelativeToTheDocumentsFolder) {
    LoadedWindow window;
    const QString site = testenv::makeTempDir("site");
    QDir(site).mkpath("pages");
    QDir(site).mkpath("css");
    // Opening each file for writing creates it empty, so the page opens and the file dialog can
    // pick the others.
    for (const char* name : {"pages/page.html", "css/site.css", "css/footer.html"}) {
        QFile file(site + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(window->documents().OpenDocument(site + "/pages/page.html", false, true, false));
    ASSERT_NE(propertySheetDocuments(), nullptr);
    EXPECT_EQ(propertySheetDocuments()->CurrentFileName(), site + "/pages/page.html");

    // Queues an answer for the next dialog: it is treated as a file dialog, pointed at the file's
    // folder, given the file's name, and accepted.
    const auto choose = [&](const QString& file) {
        window.ui.onDialog([=](QDialog& d) {
            auto& dialog = static_cast<QFileDialog&>(d);
            dialog.setDirectory(QFileInfo(file).path());
            dialog.selectFile(QFileInfo(file).fileName());
            return int(QDialog::Accepted);
        });
    };
    RTFEditor& editor = window.editor();
    editor.SetText("");
    choose(site + "/css/site.css");
    window->FunctionDispatch("Link to a Style Sheet");
    // The page lives in pages/ and the sheet in css/, so the written link climbs one folder:
    // ../css/site.css.
    EXPECT_EQ(editor.Text(), "<LINK REL=\"Stylesheet\" HREF=\"../css/site.css\">");
    editor.SetText("");
    choose(site + "/css/footer.html");
    window->FunctionDispatch("Publish File Insert");
    EXPECT_EQ(editor.Text(), "<TQ CONTENT=\"InsertFile\" FILE=\"../css/footer.html\">");
    // A quote or an ampersand in the name: what is written expands to the file.
    ASSERT_TRUE(testenv::writeFile(site + "/css/q\"uote & co.html", "inserted"));
    editor.SetText("");
    choose(site + "/css/q\"uote & co.html");
    window->FunctionDispatch("Publish File Insert");
    // The quote and ampersand in the file name are written as &quot; and &amp; inside the
    // attribute.
    EXPECT_EQ(editor.Text(), "<TQ CONTENT=\"InsertFile\" FILE=\"../css/q&quot;uote &amp; co.html\">");
    // Expanding against the page's folder undoes that escaping, finds the real file and puts its
    // content "inserted" in place of the tag.
    EXPECT_EQ(modMain::ExpandTQTags(editor.Text(), site + "/pages/", 0), "inserted");
}

TEST(frmMainWiring, FilesWhoseNamesDifferOnlyInCaseAreTwoDocuments) {
    LoadedWindow window;
    const QString site = testenv::makeTempDir("site");
    for (const char* name : {"A.html", "a.html"}) {
        QFile file(site + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Each file holds its own name, so the editor text shows which of the two was opened last.
        file.write(name);
    }
    DocumentWorkspace& documents = window->documents();
    ASSERT_TRUE(documents.OpenDocument(site + "/A.html", false, true, false));
    ASSERT_TRUE(documents.OpenDocument(site + "/a.html", false, false, false));
    EXPECT_TRUE(window.ui.messages().empty()) << "no \"already open\" refusal";
    EXPECT_EQ(documents.DocumentCount(), 2);
    // The last one opened, a.html, is the current document.
    EXPECT_EQ(window.editor().Text(), "a.html");
    EXPECT_FALSE(documents.OpenDocument(site + "/a.html", false, false, false)) << "the same file is refused";
    EXPECT_EQ(documents.DocumentCount(), 2);
}

TEST(frmMainWiring, AFileOpenUnderOneNameIsOpenUnderEveryNameOfIt) {
    LoadedWindow window;
    const QString site = testenv::makeTempDir("site");
    ASSERT_TRUE(QDir(site).mkpath("out/sub"));
    const QString page = site + "/out/album page.html";
    ASSERT_TRUE(testenv::writeFile(page, "album"));
    // One link names the page file and another names its folder, giving two more paths to the same
    // page.
    ASSERT_TRUE(QFile::link(page, site + "/link.html"));
    ASSERT_TRUE(QFile::link(site + "/out", site + "/outlink"));
    DocumentWorkspace& documents = window->documents();
    ASSERT_TRUE(documents.OpenDocument(page, false, true, false));
    PluginHostContext context;
    context.documents = &documents;
    clsPlugin host(context);
    // The dot, dot-dot, file link, folder link and doubled slash spellings all resolve to the one
    // page already open.
    for (const QString& spelling :
         {site + "/out/./album page.html", site + "/out/sub/../album page.html", site + "/link.html",
          site + "/outlink/album page.html", site + "//out/album page.html"}) {
        SCOPED_TRACE(spelling.toStdString());
        EXPECT_EQ(host.Plugin_IsDocumentOpen(spelling), tq::TruthTrue) << "the wizards' question";
        const size_t messages = window.ui.messages().size();
        EXPECT_FALSE(documents.OpenDocument(spelling, false, false, false));
        // Each refusal adds exactly one message box to those recorded by the fixture.
        ASSERT_EQ(window.ui.messages().size(), messages + 1);
        EXPECT_TRUE(window.ui.messages().back().prompt.contains("is already open in the workspace"));
        EXPECT_EQ(documents.DocumentCount(), 1) << "no second tab on the file";
    }
    // A name differing only in the case of one letter is another file, here one that does not
    // exist, so it is not open.
    EXPECT_EQ(host.Plugin_IsDocumentOpen(site + "/out/Album page.html"), tq::TruthFalse);
}

// The Local Files pane: a folder whose entries cannot be listed is said to
// be unreadable, not shown as an empty folder without a word.
TEST(frmMainWiring, TheLocalFilesPaneSaysAFolderCannotBeRead) {
    LoadedWindow window;
    const QString site = testenv::makeTempDir("site");
    ASSERT_TRUE(QDir(site).mkpath("locked"));
    ASSERT_TRUE(testenv::writeFile(site + "/locked/page.html", "page"));
    testenv::openToEveryone(site);
    ::chmod(QFile::encodeName(site + "/locked").constData(), 0111);
    {
        testenv::OrdinaryUser user;
        // The fill runs only while the OrdinaryUser object is alive, which ends with the closing
        // brace.
        window->sidePanes()->FillFileList(site + "/locked/", "*.*;");
    }
    EXPECT_EQ(window->StatusPanel("Message")->text(),
              "The folder " + site + "/locked/ cannot be read: Permission denied.");
    EXPECT_EQ(window->controls()->lvwFiles->topLevelItemCount(), 0);
}

TEST(frmMainWiring, FilesHandedOverByALaterStartOpenAsTheLoadsOwnDo) {
    LoadedWindow window;
    const QString site = testenv::makeTempDir("site");
    for (const char* name : {"one.html", "two.htm", "notes.txt"}) {
        QFile file(site + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(name);
    }
    // The .txt file sits between the two pages, showing that it is skipped while the later page is
    // still opened.
    window->OpenArguments({site + "/one.html", site + "/notes.txt", site + "/two.htm"});
    DocumentWorkspace& documents = window->documents();
    // The three documents are the empty untitled one the fixture starts with and the two pages.
    EXPECT_EQ(documents.DocumentCount(), 3) << "the empty first document stays; the text file is passed over";
    // The title names the last file opened.
    EXPECT_EQ(window->windowTitle(), "Tamvex 4.0 - [" + site + "/two.htm]");
    EXPECT_TRUE(documents.IsDocumentOpen(site + "/one.html"));
    // A file handed over again that is open already: its tab comes up, no box.
    const size_t messages = window.ui.messages().size();
    // Handing over a file that is already open brings its tab forward, changing the title, without
    // adding a message box.
    window->OpenArguments({site + "/one.html"});
    EXPECT_EQ(window.ui.messages().size(), messages);
    EXPECT_EQ(documents.DocumentCount(), 3);
    EXPECT_EQ(window->windowTitle(), "Tamvex 4.0 - [" + site + "/one.html]");
}

TEST(frmMainWiring, TheGridsMessageAndTheAttributesItemFollowTheDocumentKind) {
    LoadedWindow window;
    const QString site = testenv::makeTempDir("site");
    for (const char* name : {"page.html", "notes.txt"}) {
        QFile file(site + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const PropertySheet& grid = *window->controls()->psEditor;
    // Entry 5 of the View menu's table is Attributes; the next assert checks this before the test
    // relies on it.
    const MainMenuEntry& attributes = window->commands().Menus[MainMenu::View][5];
    ASSERT_EQ(attributes.Caption.left(11), "&Attributes");
    const auto menuItemEnabled = [&] {
        // The fourth menu bar entry is taken to be View. Emitting aboutToShow lets the menu bring
        // its items' enabled state up to date before they are read.
        QMenu* view = window->menuBar()->actions()[3]->menu();
        emit view->aboutToShow(); // as when the user opens it
        for (QAction* action : view->actions())
            if (action->text().startsWith("&Attributes"))
                return action->isEnabled();
        ADD_FAILURE() << "no Attributes item";
        return false;
    };
    const QString notHtml = "The current document is not an HTML document.";
    DocumentWorkspace& documents = window->documents();
    ASSERT_TRUE(documents.OpenDocument(site + "/notes.txt", false, true, false));
    EXPECT_EQ(grid.NoItemsMessage(), notHtml);
    EXPECT_FALSE(menuItemEnabled());
    ASSERT_TRUE(documents.OpenDocument(site + "/page.html", false, false, false));
    EXPECT_EQ(grid.NoItemsMessage(), "");
    EXPECT_TRUE(menuItemEnabled());
    // Going by the messages expected, tab 1 is the text file.
    documents.SelectDocumentTab(1);
    EXPECT_EQ(grid.NoItemsMessage(), notHtml);
    EXPECT_FALSE(menuItemEnabled());
    // Going to Design and back to Document Source on the text file must not switch the Attributes
    // item on.
    window->FunctionDispatch("Design");
    window->FunctionDispatch("Document Source");
    EXPECT_FALSE(menuItemEnabled()) << "a change of view keeps it off";
    // The document commands wait for the design editor's load to end.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->controls()->heDesign->Busy(); }, testenv::kWaitMs));

    // Save As to a style sheet's name changes the kind of the document.
    documents.SelectDocumentTab(2);
    // Tab 2 is the HTML page, so Attributes is enabled again before the Save As.
    EXPECT_TRUE(menuItemEnabled());
    window.ui.onDialog([&](QDialog& d) {
        auto& dialog = static_cast<QFileDialog&>(d);
        dialog.setDirectory(site);
        dialog.selectFile("style.css");
        return int(QDialog::Accepted);
    });
    // Saving the page as style.css makes it a style sheet, so the grid reports it as not HTML and
    // the menu item goes off.
    ASSERT_TRUE(documents.SaveDocumentAs());
    EXPECT_EQ(grid.NoItemsMessage(), notHtml);
    EXPECT_FALSE(menuItemEnabled());
}

TEST(frmMainWiring, TheAttributeGridTakesItsSettingsAndGivesBackItsSplitter) {
    // These entries are stored before the window is built, so it reads them while loading.
    modMain::SaveRegEntry("General", "Version", "4.0");
    modMain::SaveRegEntry("General", "QuotedColors", "1");
    modMain::SaveRegEntry("Windows\\Main", "EditorPropsIsStandalone", "1");
    modMain::SaveRegEntry("Windows\\Main", "ShowEditorProps", "1");
    modMain::SaveRegEntry("Windows\\Main", "PropertySheetInternalSplitter", "150");
    {
        LoadedWindow window;
        const PropertySheet& grid = *window->controls()->psEditor;
        EXPECT_TRUE(grid.QuotedColors());
        // A standalone grid aligns colours to the right; the second window below, with
        // EditorPropsIsStandalone set to 0, aligns them left.
        EXPECT_FALSE(grid.ColorAlignLeft()) << "a grid of its own opens its colours to the right";
        EXPECT_TRUE(window->commands().Menus[MainMenu::View][6].Visible) << "the separator under Attributes";
        // Activation is the step that applies the stored splitter position of 150.
        window->Form_Activate();
        EXPECT_EQ(grid.Splitter(), 150);
        window->controls()->psEditor->setSplitter(120); // as a drag of the grid's bar leaves it
        // Closing the window stores the grid's current splitter position, here 120.
        EXPECT_TRUE(window->close());
    }
    // The fallback "x" would show if closing had stored nothing.
    EXPECT_EQ(modMain::GetRegEntry("Windows\\Main", "PropertySheetInternalSplitter", "x"), "120");

    modMain::SaveRegEntry("Windows\\Main", "EditorPropsIsStandalone", "0");
    LoadedWindow window;
    EXPECT_TRUE(window->controls()->psEditor->ColorAlignLeft());
    // Without a grid of its own, the separator under Attributes is hidden.
    EXPECT_FALSE(window->commands().Menus[MainMenu::View][6].Visible);
}

TEST(frmMainWiring, ASidePaneClosedByItsBoxComesBackAndStaysAfterARestart) {
    {
        LoadedWindow window;
        MainWindowControls& controls = *window->controls();
        ASSERT_TRUE(controls.wcSidePane->isVisible());
        // Emitting XPress stands for a click on the pane's close box.
        emit controls.wcSidePane->XPress();
        EXPECT_FALSE(controls.wcSidePane->isVisible());
        window->FunctionDispatch("Local Files");
        EXPECT_TRUE(controls.wcSidePane->isVisible());
        // Choosing Local Files reopens the pane and sets the pane view to 2.
        EXPECT_EQ(window->seams().state.SidePaneView, 2);
        emit controls.wcSidePane->XPress();
        // Alt+2 is the stored hot key of "Local Files".
        QTest::keyClick(window.editor().textBox(), Qt::Key_2, Qt::AltModifier);
        EXPECT_TRUE(controls.wcSidePane->isVisible());
        window->FunctionDispatch("Tasks");
        // Tasks sets the pane view to 5, the value the restarted window below must read back.
        EXPECT_EQ(window->seams().state.SidePaneView, 5);
        EXPECT_TRUE(window->close());
    }
    LoadedWindow again;
    // The second window is built after the first has closed, so it shows the pane and view the
    // first one stored.
    EXPECT_TRUE(again->controls()->wcSidePane->isVisible());
    EXPECT_EQ(again->seams().state.SidePaneView, 5);
}

// Commands whose services are still to come run into the window's port
// defaults: none may change the text or the selection, mark the document
// changed, or tell the user that something was done (a warning that it
// could not be done is right).
TEST(frmMainWiring, CommandsOfServicesStillToComeLeaveTheDocumentAlone) {
    LoadedWindow window;
    RTFEditor& editor = window.editor();
    const QString text = "<P>one</P>\r\n<P>two</P>\r\n<SCRIPT>var a;</SCRIPT>";
    editor.SetText(text);
    // The flag is cleared after SetText, so only the commands below could set it again.
    window->documents().Current()->Modified = false;
    const QStringList commands = {"Syntax Checker",
                                  "Selected Text to Table",
                                  "Find",
                                  "Replace",
                                  "Find Next",
                                  "Open from the Web",
                                  "Convert Text File",
                                  "Thumbnail Viewer",
                                  "Settings",
                                  "Customize",
                                  "Quick Table",
                                  "Insert Script Outline Element",
                                  "New Project",
                                  "Open Project",
                                  "Synchronize Project",
                                  "Publish Project",
                                  "Bold",
                                  "FilesOpen",
                                  "FilesDelete",
                                  "ProjectAddFile",
                                  "TasksAdd",
                                  "SnippetInsert",
                                  "ExtApp1",
                                  "View in Netscape",
                                  "Local Files",
                                  "Projects",
                                  "Context Information",
                                  "Tasks",
                                  "Script Outline",
                                  "Code Snippets",
                                  "Attributes"};
    for (const QString& command : commands) {
        // Each command starts from the source view, whatever view the previous command left.
        window->FunctionDispatch("Document Source");
        editor.SetSelStart(3);
        // Start 3 and length 7 select "one</P>" in the first line, the selection each command must
        // leave as it is.
        editor.SetSelLength(7);
        window->FunctionDispatch(command);
        EXPECT_EQ(editor.Text(), text) << command.toStdString();
        EXPECT_EQ(editor.SelStart(), 3) << command.toStdString();
        EXPECT_EQ(editor.SelLength(), 7) << command.toStdString();
        EXPECT_FALSE(window->documents().Current()->Modified) << command.toStdString();
    }
    // Saying that something could not be done is fine; nothing may sound done.
    for (const platform::MessageRequest& message : window.ui.messages()) {
        // Masking with 0x70 keeps only the icon bits of the message box style; every message shown
        // must carry a warning or critical icon.
        const int icon = message.style & 0x70;
        EXPECT_TRUE(icon == platform::vbExclamation || icon == platform::vbCritical)
            << "told the user: " << message.prompt.toStdString();
    }
}

TEST(frmMainWiring, TheSourceEditorShowsItsCaretAndItsContextMenu) {
    LoadedWindow window;
    RTFEditor& editor = window.editor();
    editor.SetText("<P>\r\nsay wrold");
    editor.SetSelStart(10);
    ASSERT_NE(window->StatusPanel("Coords"), nullptr);
    EXPECT_EQ(window->StatusPanel("Coords")->text(), "2, 6");
    editor.SetSelStart(1);
    // The caret inside "<P>" puts the tag's name at the start of the status message.
    EXPECT_TRUE(window->StatusPanel("Message")->text().startsWith("P (")) << "the tag at the caret";

    // The pop-up runs its own loop: read it, then close it.
    editor.SetSelStart(10);
    QStringList shown, spelling;
    // A zero timer fires inside the pop-up's own event loop, so the menu can be read while it is
    // open and then closed to let MouseUp return.
    QTimer::singleShot(0, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* action : menu->actions()) {
                // Only the text before a tab is kept, dropping any shortcut shown beside an item.
                shown << action->text().section('\t', 0, 0);
                if (action->menu() && action->text() == "Spelling Suggestions")
                    for (QAction* suggestion : action->menu()->actions())
                        spelling << suggestion->text() + (suggestion->isEnabled() ? "" : " (off)");
            }
            menu->close();
        }
    });
    int button = 2, shift = 0;
    float x = 5, y = 5;
    // Button 2 is the right button; the caret inside the misspelled "wrold" is what the spelling
    // suggestions work from.
    emit editor.MouseUp(button, shift, x, y);
    EXPECT_TRUE(shown.contains("Spelling Suggestions"));
    EXPECT_TRUE(shown.contains("Insert Date/Time"));
    EXPECT_EQ(shown.last(), "&Refresh Syntax Highlighting");
    ASSERT_FALSE(spelling.isEmpty());
    EXPECT_EQ(spelling.first(), "world") << "the spelling engine's first suggestion";
}

TEST(frmMainWiring, EnterWithABoundHotKeyRunsItsCommandOnceInPlaceOfTheLineBreak) {
    LoadedWindow window;
    RTFEditor& editor = window.editor();
    editor.SetText("ab");
    editor.SetSelStart(1);
    window->activateWindow();
    // The window is activated and the text box focused so the key clicks below reach the editor's
    // key handling.
    editor.textBox()->setFocus();
    QTest::keyClick(editor.textBox(), Qt::Key_Return, Qt::ShiftModifier); // bound to "Line Break"
    // Shift+Enter must insert exactly one <BR>, with no second run of its command.
    EXPECT_EQ(editor.Text().count("<BR>", Qt::CaseInsensitive), 1) << editor.Text().toStdString();
    EXPECT_FALSE(editor.Text().contains("\r")) << "no line break as well";
    QTest::keyClick(editor.textBox(), Qt::Key_Return);
    // With no binding on a plain Enter, the editor breaks the line itself.
    EXPECT_TRUE(editor.Text().contains("\r")) << "an unbound Enter breaks the line";
}
