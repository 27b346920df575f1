// The side pane of the real main window, offscreen: its tabs show their
// views, the Local Files list follows the folder box, the Context Information
// page is painted, and the attribute grid follows the caret and rewrites the
// tag it shows.
#include "../support/TestEnvironment.h"
#include "../support/TypeAhead.h"
#include "Dev/Controls/folderbox/FolderBox.h"
#include "LoadedWindow.h"
#include "controls/PropertySheet.h"
#include "controls/WindowContainer.h"
#include "core/ProgramPath.h"
#include "core/RecoveryCopies.h"
#include "core/Settings.h"
#include "core/StyleExchange.h"
#include "core/modGDI.h"
#include "documents/DocumentWorkspace.h"
#include "documents/KeptDocuments.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "mainwindow/MainWindowControls.h"
#include "mainwindow/TabStripFrame.h"
#include "mainwindow/frmMain.h"
#include "panes/SidePanePicture.h"
#include "panes/frmMainSidePanes.h"
#include "platform/UiSeam.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

using panetest::LoadedWindow;

namespace {

// Opens the file for writing, creating it or emptying it, and writes the bytes; with the default
// empty bytes it makes an empty file. A failed open is only an EXPECT, so the test goes on, and
// the full path is returned either way.
QString writeFile(const QString& folder, const QString& name, const QByteArray& bytes = {}) {
    QFile file(folder + "/" + name);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
}

// Collects the first column of each top-level row and sorts the names, so a comparison does not
// depend on the order the list was filled in.
QStringList names(const QTreeWidget& list) {
    QStringList out;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        out << list.topLevelItem(i)->text(0);
    out.sort();
    return out;
}

// A page of one paragraph opened from a file of its own, the attribute grid
// shown; its path.
QString openParagraph(LoadedWindow& w) {
    // The page is written into a fresh temporary folder and opened from there, so a later Save has
    // a real file to write; the Attributes tab is clicked last so the grid is the view shown.
    const QString path = testenv::makeTempDir("pending") + "/page.html";
    EXPECT_TRUE(testenv::writeFile(path, "<P ALIGN=left>text</P>"));
    EXPECT_TRUE(w.window.documents().OpenDocument(path, false, false, false));
    w.clickTab("Attributes");
    return path;
}

// Types a value into the paragraph's row of the grid, not confirmed.
void typeIntoGrid(LoadedWindow& w, const char* caption, const char* value) {
    // Order matters: the caret goes inside the P tag first so the grid describes that tag, then
    // the row is chosen and the grid focused. Keys go to the "txtFocus" child, and the assertion
    // checks they reached the "txtVisible" line edit; no Enter is sent, so the value stays typed
    // but not confirmed.
    PropertySheet& grid = *w.controls().psEditor;
    w.caretAfter("<P AL");
    grid.SelectRow(grid.model().find(caption));
    w.focusGrid();
    QWidget* holder = grid.findChild<QWidget*>("txtFocus");
    holder->setFocus();
    QTest::keyClicks(holder, value);
    ASSERT_EQ(grid.findChild<QLineEdit*>("txtVisible")->text(), value);
}

} // namespace

// Each entry pairs a tab's key with the view number SidePaneView must take and the widget that
// must show. Context Information has no widget (nullptr), so only its view number and caption are
// checked.
TEST(SidePanesInMainWindow, EachTabShowsItsView) {
    LoadedWindow w;
    MainWindowControls& c = w.controls();
    const struct {
        const char* key;
        int view;
        QWidget* shown;
    } tabs[] = {
        {"Attributes", 1, c.psEditor},
        {"Local Files", 2, c.fbFolders},
        {"Projects", 3, c.tvwProjectFolders},
        {"Context Information", 4, nullptr},
        {"Tasks", 5, c.lvwTasks},
        {"Script Outline", 6, c.tvwScript},
        {"Code Snippets", 7, c.tvwSnippets},
    };
    for (const auto& tab : tabs) {
        w.clickTab(tab.key);
        EXPECT_EQ(w.window.seams().state.SidePaneView, tab.view) << tab.key;
        // The Attributes view (1) takes its caption from the editor-properties container; every
        // other view shows its tab key as the caption.
        EXPECT_EQ(c.wcSidePane->Caption(), tab.view == 1 ? c.wcEditorProps->Caption() : QString(tab.key));
        if (tab.shown) {
            EXPECT_TRUE(tab.shown->isVisible()) << tab.key;
            // A widget parented to picSidePane has its geometry in picSidePane's coordinates, so
            // it is moved by picSidePane's position into the shared parent's coordinates before
            // the containment test; any other widget's geometry is used as it is.
            EXPECT_TRUE(c.picSidePane->geometry().contains(tab.shown->geometry().translated(
                tab.shown->parentWidget() == c.picSidePane ? c.picSidePane->pos() : QPoint())))
                << tab.key << " lies inside the pane";
        }
        // The file list shows only under Local Files (2), Projects (3) and Code Snippets (7); the
        // folder box shows only under Local Files.
        EXPECT_EQ(c.lvwFiles->isVisible(), tab.view == 2 || tab.view == 3 || tab.view == 7) << tab.key;
        EXPECT_EQ(c.fbFolders->isVisible(), tab.view == 2) << tab.key;
    }
    // The loop ends on Code Snippets, so the stored field must hold 7, the last view shown.
    EXPECT_EQ(w.window.fields().DocSourceSidePaneView, 7);
}

// An empty start makes neither the Script Outline's nor the Code Snippets' tree; each is made when its view
// first shows, the snippet folder read into it then.
TEST(SidePanesInMainWindow, TheOutlineAndSnippetTreesAreMadeWhenTheirViewsFirstShow) {
    LoadedWindow w;
    MainWindowControls& c = w.controls();
    // Made() gives nullptr while a tree has not been built yet.
    EXPECT_EQ(c.tvwScript.Made(), nullptr);
    EXPECT_EQ(c.tvwSnippets.Made(), nullptr);

    w.clickTab("Code Snippets");
    const QTreeWidget* snippets = c.tvwSnippets.Made();
    ASSERT_NE(snippets, nullptr);
    EXPECT_TRUE(snippets->isVisible());
    // The snippet tree starts with a single top row, "Code Snippets", which is also the current
    // item.
    ASSERT_EQ(snippets->topLevelItemCount(), 1);
    EXPECT_EQ(snippets->topLevelItem(0)->text(0), "Code Snippets");
    EXPECT_EQ(snippets->currentItem(), snippets->topLevelItem(0));
    // Showing the snippets builds only that tree; the outline stays unmade.
    EXPECT_EQ(c.tvwScript.Made(), nullptr);

    w.clickTab("Script Outline");
    ASSERT_NE(c.tvwScript.Made(), nullptr);
    EXPECT_TRUE(c.tvwScript.Made()->isVisible());
    EXPECT_GT(c.tvwScript.Made()->topLevelItemCount(), 0);
    // Once the outline shows, the snippet tree made earlier is hidden.
    EXPECT_FALSE(snippets->isVisible());
}

TEST(SidePanesInMainWindow, TheLocalFilesListFollowsTheFolderBoxWhileItShows) {
    LoadedWindow w;
    MainWindowControls& c = w.controls();
    // Two folders with different files, so the test can tell which folder the list was last filled
    // from.
    const QString site = testenv::makeTempDir("site");
    writeFile(site, "index.html");
    writeFile(site, "logo.gif");
    const QString other = testenv::makeTempDir("other");
    writeFile(other, "notes.txt");

    w.clickTab("Local Files");
    // Changing the path while Local Files shows refills the list at once.
    w.window.seams().folderBox->SetPath(site);
    EXPECT_EQ(names(*c.lvwFiles), QStringList({"index.html", "logo.gif"}));
    w.clickTab("Tasks");
    // Under Tasks the path change must not reach the list, which still holds the first folder's
    // files.
    w.window.seams().folderBox->SetPath(other);
    EXPECT_EQ(names(*c.lvwFiles), QStringList({"index.html", "logo.gif"}))
        << "another view leaves the list alone";
    w.clickTab("Local Files");
    // Showing Local Files again refills the list from the folder box's current path.
    EXPECT_EQ(names(*c.lvwFiles), QStringList{"notes.txt"}) << "filled again when shown";

    // A place that is no folder (a Desktop without a folder of its own) lists nothing, not the files of the
    // program's working folder.
    ASSERT_TRUE(QDir::setCurrent(site));
    // A reference dynamic_cast throws std::bad_cast if the panes object is not a frmMainSidePanes,
    // which fails the test.
    auto& panes = dynamic_cast<frmMainSidePanes&>(*w.window.seams().panes);
    // The working folder was set to the site folder just before, so an empty path read as a
    // relative one would list index.html and logo.gif; zero rows shows it lists nothing.
    panes.FillFileList(QString(), SidePaneViews::LocalFilesPatterns());
    EXPECT_EQ(c.lvwFiles->topLevelItemCount(), 0);
}

TEST(SidePanesInMainWindow, TheContextPageIsPaintedForTheTagAtTheCaret) {
    LoadedWindow w;
    MainWindowControls& c = w.controls();
    // One tag, a run of text and a comment, so the caret can be put into each kind of place in
    // turn.
    w.editor().SetText("<HTML>\r\n<BODY>hello<!-- note --></BODY>\r\n</HTML>");
    w.clickTab("Context Information");
    w.caretAfter("<BO");
    // The page painted for the BODY tag must fill picSidePane exactly.
    const QImage tagPage = c.picSidePane->Image();
    ASSERT_FALSE(tagPage.isNull());
    EXPECT_EQ(tagPage.size(), c.picSidePane->size());
    EXPECT_EQ(QColor(tagPage.pixel(1, 1)), modGDI::ToQColor(-modGDI::COLOR_3DDKSHADOW));
    w.caretAfter("hel");
    const QImage textPage = c.picSidePane->Image();
    // Moving the caret into "hello" must repaint, giving an image unlike the tag page.
    EXPECT_NE(textPage, tagPage) << "the block page replaces the tag page";
    w.caretAfter("<!-- no");
    EXPECT_NE(c.picSidePane->Image(), textPage) << "a comment has a page of its own";
    w.clickTab("Tasks");
    const QImage tasks = c.picSidePane->Image();
    // The Tasks page must not carry the tag page's colour at (1,1); the pixel one row above the
    // task list is checked for the frame colour.
    EXPECT_NE(QColor(tasks.pixel(1, 1)), modGDI::ToQColor(-modGDI::COLOR_3DDKSHADOW));
    EXPECT_EQ(QColor(tasks.pixel(2, c.lvwTasks->y() - 1)), modGDI::ToQColor(-modGDI::COLOR_BTNSHADOW))
        << "the task list has its frame";
}

TEST(SidePanesInMainWindow, TheGridFollowsTheCaretAndAnEditRewritesTheTagKeepingItsOtherAttributes) {
    LoadedWindow w;
    MainWindowControls& c = w.controls();
    PropertySheet& grid = *c.psEditor;
    RTFEditor& editor = w.editor();
    // The BODY tag holds a quoted value, a hyphenated name and a name with no value, so the
    // rewrite can be checked to keep each exactly as typed.
    editor.SetText("<HTML>\r\n<BODY bgcolor=\"#FFFFFF\" data-role=\"page\" custom>\r\n<A "
                   "HREF=\"x.html\">x</A>\r\n</HTML>");
    w.clickTab("Attributes");
    EXPECT_TRUE(grid.isVisible());
    w.caretAfter("<BO");
    // The caption names the tag under the caret followed by " Attributes".
    EXPECT_EQ(c.wcSidePane->Caption(), "BODY Attributes");
    EXPECT_EQ(grid.Value("BGCOLOR"), "#FFFFFF");
    w.caretAfter("<A HR");
    EXPECT_EQ(c.wcSidePane->Caption(), "A Attributes");
    EXPECT_EQ(grid.Value("HREF"), "x.html");

    w.caretAfter("<BO");
    // TEXT is not in the typed tag, yet the grid has a row for it; the row must lie past row 0.
    const int row = grid.model().find("TEXT");
    ASSERT_GT(row, 0);
    grid.SelectRow(row);
    // setValue only changes the grid; RaiseChange is what rewrites the tag in the editor.
    grid.setValue("TEXT", "red");
    grid.RaiseChange();
    // The new attribute is appended at the end of the tag, with its value quoted, and the
    // lowercase names already there are left as they were.
    EXPECT_EQ(editor.Text(),
              "<HTML>\r\n<BODY bgcolor=\"#FFFFFF\" data-role=\"page\" custom TEXT=\"red\">\r\n<A "
              "HREF=\"x.html\">x</A>\r\n"
              "</HTML>")
        << "the attributes the edit did not touch stay as typed";
    EXPECT_EQ(editor.SelText(), "TEXT=\"red\"") << "the edited attribute is selected";
    EXPECT_EQ(grid.Value("TEXT"), "red");

    // Changed in the text, the tag's rows are read again before the next edit.
    editor.SetSelStart(int(editor.Text().indexOf("#FFFFFF")));
    editor.SetSelLength(7);
    editor.SetSelText("#000000");
    w.caretAfter("TEXT=\"r");
    grid.setValue("TEXT", "blue");
    grid.RaiseChange();
    EXPECT_TRUE(editor.Text().contains("<BODY bgcolor=\"#000000\" data-role=\"page\" custom TEXT=\"blue\">"))
        << editor.Text().toStdString();
}

// A ">" inside a quoted value belongs to the value: the grid shows the tag
// whole, and an edit rewrites that tag alone.
TEST(SidePanesInMainWindow, AQuotedGreaterThanSignDoesNotEndTheTag) {
    LoadedWindow w;
    PropertySheet& grid = *w.controls().psEditor;
    RTFEditor& editor = w.editor();
    // TITLE's quoted value holds a ">", which must not be taken as the end of the tag.
    editor.SetText("<P TITLE=\"Price > 10\" STYLE=\"color: red\">x</P>");
    w.clickTab("Attributes");
    w.caretAfter("<P TI");
    EXPECT_EQ(grid.Value("TITLE"), "Price > 10");
    EXPECT_EQ(grid.Value("STYLE"), "color: red");
    grid.SelectRow(grid.model().find("STYLE"));
    grid.setValue("STYLE", "color: blue");
    grid.RaiseChange();
    const QString text = editor.Text();
    EXPECT_TRUE(text.contains("TITLE=\"Price > 10\"")) << text.toStdString();
    EXPECT_TRUE(text.contains("STYLE=\"color: blue\"")) << text.toStdString();
    // A single STYLE= shows the edit replaced the attribute rather than adding a second one.
    EXPECT_EQ(text.count("STYLE="), 1) << text.toStdString();
    // The text after the tag must be untouched.
    EXPECT_TRUE(text.endsWith("\">x</P>")) << text.toStdString();
}

TEST(SidePanesInMainWindow, AStoredViewOutsideTheRangeOpensLocalFiles) {
    // The setting is stored before the window is made, so the window reads 12 as it loads and
    // falls back to Local Files (2).
    modMain::SaveRegEntry("Windows\\Main", "DocSourceSidePaneView", "12");
    LoadedWindow w;
    EXPECT_EQ(w.window.seams().state.SidePaneView, 2);
    EXPECT_TRUE(w.controls().wcSidePane->isVisible());
}

TEST(SidePanesInMainWindow, ThePaneBelongsToTheDocumentSourceViewAndComesBackAsItWas) {
    LoadedWindow w;
    MainWindowControls& c = w.controls();
    w.clickTab("Tasks");
    // In the Design view the side pane is gone (view 0) and the task list hidden; returning to
    // Document Source brings back view 5, the one shown before.
    w.window.FunctionDispatch("Design");
    EXPECT_EQ(w.window.seams().state.SidePaneView, 0);
    EXPECT_FALSE(c.wcSidePane->isVisible());
    EXPECT_FALSE(c.lvwTasks->isVisible());
    w.window.FunctionDispatch("Document Source");
    EXPECT_EQ(w.window.seams().state.SidePaneView, 5);
    EXPECT_TRUE(c.lvwTasks->isVisible());
}

TEST(SidePanesInMainWindow, AGridOfItsOwnFollowsTheCaretToo) {
    // Both settings are stored before the window loads: the grid lives in a container of its own
    // and is shown.
    modMain::SaveRegEntry("Windows\\Main", "EditorPropsIsStandalone", "1");
    modMain::SaveRegEntry("Windows\\Main", "ShowEditorProps", "1");
    LoadedWindow w;
    MainWindowControls& c = w.controls();
    w.editor().SetText("<P ALIGN=center>text</P>");
    w.caretAfter("<P AL");
    EXPECT_TRUE(c.psEditor->isVisible());
    EXPECT_EQ(c.wcEditorProps->Caption(), "P Attributes");
    EXPECT_EQ(c.psEditor->Value("ALIGN"), "center");
    w.clickTab("Tasks");
    // Clicking a side-pane tab leaves the standalone grid visible.
    EXPECT_TRUE(c.psEditor->isVisible()) << "the side pane's views leave a grid of its own alone";
}

// Keys typed faster than the window answers: the key that opens a row's
// edit comes before those queued behind it, and Enter after them commits the
// value into the tag. Every other box of the window (the source view among
// them) takes keys typed ahead as it takes them typed slowly.
TEST(SidePanesInMainWindow, KeysTypedAheadIntoTheGridArriveInOrder) {
    LoadedWindow w;
    openParagraph(w);
    PropertySheet& grid = *w.controls().psEditor;
    w.caretAfter("<P AL");
    grid.SelectRow(grid.model().find("ALIGN"));
    w.focusGrid();
    grid.findChild<QWidget*>("txtFocus")->setFocus();
    // The "\r" acts as Enter: it commits "center" into the tag, which is written back with the
    // value quoted.
    TypeAhead(grid, "center\r");
    EXPECT_EQ(w.editor().Text(), "<P ALIGN=\"center\">text</P>");
    // Types the same text into every box of the window; only the source editor may report taking
    // it, with nothing out of order and no emoji lost.
    const TypeAheadReport typed = TypeIntoEveryBox(w.window, "gr33n");
    EXPECT_EQ(typed.typedInto.join(u' ').toStdString(), "RTFEditor rtbText");
    EXPECT_TRUE(typed.outOfOrder.isEmpty()) << typed.outOfOrder.join(u'\n').toStdString();
    EXPECT_EQ(typed.emojiLost, QStringList());
}

// A value typed into a cell and not yet confirmed with Enter goes into the
// page before a save (written, no " *" left) and before a close (which then
// asks about the change).
TEST(SidePanesInMainWindow, AValueTypedIntoTheGridIsCommittedBeforeASaveOrAClose) {
    LoadedWindow w;
    const QString path = openParagraph(w);
    // Wraps typeIntoGrid so both edits below read like the steps they stand for.
    const auto typeInto = [&](const char* caption, const char* value) { typeIntoGrid(w, caption, value); };
    typeInto("ALIGN", "center");
    // Save must commit the unconfirmed grid value first: the file holds the quoted value and the
    // title loses its modified mark.
    w.window.FunctionDispatch("Save");
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), "<P ALIGN=\"center\">text</P>");
    EXPECT_FALSE(w.window.windowTitle().endsWith("*")) << w.window.windowTitle().toStdString();

    typeInto("ALIGN", "right");
    // The No answer is queued before Close; the single message asks about the change, and the page
    // closes without saving.
    w.ui.answer(platform::vbNo);
    w.window.FunctionDispatch("Close");
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_TRUE(w.ui.messages()[0].prompt.contains("has been modified"));
    EXPECT_EQ(w.window.documents().DocumentCount(), 0);
}

// Told to end (a logout), the window keeps a value typed into a cell without
// Enter as part of the page's copy, and closes without a question.
TEST(SidePanesInMainWindow, AValueTypedIntoTheGridIsKeptWhenTheProgramIsEnded) {
    LoadedWindow w;
    openParagraph(w);
    typeIntoGrid(w, "ALIGN", "center");

    // Keeps the open pages as recovery copies before the window closes, so closing asks nothing.
    ASSERT_TRUE(KeptDocuments::Keep(w.window.documents()));
    EXPECT_TRUE(w.window.close());
    EXPECT_TRUE(w.ui.messages().empty()) << "an ending asks nothing";
    const QDir kept(modMain::RecoveryFolder(platform::Program::Tamvex));
    const QStringList copies = kept.entryList(QDir::Files);
    ASSERT_EQ(copies.size(), 1);
    QFile copy(kept.filePath(copies[0]));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    // The single kept copy ends with the value committed from the grid.
    EXPECT_TRUE(copy.readAll().endsWith("<P ALIGN=\"center\">text</P>"));
}

TEST(SidePanesInMainWindow, AGridEditClosesAnOpenTagAndKeepsTheViewWhereItWas) {
    LoadedWindow w;
    PropertySheet& grid = *w.controls().psEditor;
    RTFEditor& editor = w.editor();
    QString text;
    // Eighty lines put the tag far enough down that the view can be scrolled; the tag is left
    // without its closing ">".
    for (int i = 0; i < 80; ++i)
        text += QString("line %1\r\n").arg(i);
    editor.SetText(text + "<P ALIGN=left");
    w.clickTab("Attributes");
    w.caretAfter("<P AL");
    editor.ScrollText(40 - editor.FirstVisibleLine());
    const int firstLine = editor.FirstVisibleLine();
    ASSERT_GT(firstLine, 0);
    ASSERT_GT(grid.model().find("ALIGN"), 0);
    grid.SelectRow(grid.model().find("ALIGN"));
    grid.setValue("ALIGN", "center");
    grid.RaiseChange();
    // The rewrite closes the open tag with ">" and quotes the new value.
    EXPECT_TRUE(editor.Text().endsWith("\r\n<P ALIGN=\"center\">")) << editor.Text().right(30).toStdString();
    EXPECT_EQ(editor.SelText(), "ALIGN=\"center\"");
    // The first visible line must not move after the rewrite.
    EXPECT_EQ(editor.FirstVisibleLine(), firstLine);
    EXPECT_TRUE(w.window.windowTitle().endsWith("] *")) << "the rewrite marks the document modified";

    // A value emptied leaves no attribute to show: the whole tag text is selected.
    w.caretAfter("<P AL");
    grid.SelectRow(grid.model().find("ALIGN"));
    grid.setValue("ALIGN", "");
    grid.RaiseChange();
    // An emptied value removes the attribute, so the selection falls back to the tag's name.
    EXPECT_EQ(editor.SelText(), "P");
}

TEST(SidePanesInMainWindow, GivingTheGridTheFocusSelectsTheTagItDescribes) {
    LoadedWindow w;
    RTFEditor& editor = w.editor();
    editor.SetText("text <A HREF=\"x.html\">x</A>");
    w.clickTab("Attributes");
    w.caretAfter("<A HR");
    w.focusGrid();
    // Focusing the grid selects the tag's inner text, without the angle brackets.
    EXPECT_EQ(editor.SelText(), "A HREF=\"x.html\"");
    w.caretAfter("te");
    w.focusGrid();
    // With the caret after "te", outside any tag, focusing the grid keeps SelStart at 2 with
    // nothing selected.
    EXPECT_EQ(editor.SelStart(), 2) << "outside a tag the selection is left alone";
    EXPECT_EQ(editor.SelLength(), 0);
}

// The STYLE value out in the style-sheet editor, the window live meanwhile:
// the edited value goes into the tag it was edited for wherever that tag now
// stands, or, should the tag or its page have changed, nowhere, the user
// told with the value.
TEST(SidePanesInMainWindow, AnEditedStyleGoesIntoItsTagWhateverWasDoneMeanwhile) {
    // A null page means the editor text is not checked; an empty refusal means the value must be
    // written and no message shown.
    struct Case {
        const char* what;
        std::function<void(LoadedWindow&)> meanwhile;
        const char* page;    // the page afterwards
        const char* refusal; // why nothing was written
    };
    const char* const kPage = "<p style=\"color:red\">x</p>\r\n<p>y</p>";
    // Puts the caret after the given text and inserts there, as SetSelText replaces an empty
    // selection.
    const auto typeAt = [](LoadedWindow& w, const QString& before, const QString& text) {
        w.caretAfter(before);
        w.editor().SetSelText(text);
    };
    const std::vector<Case> cases = {
        {"nothing", [](LoadedWindow&) {}, "<p style=\"color: green\">x</p>\r\n<p>y</p>", ""},
        {"the caret in another tag", [](LoadedWindow& w) { w.caretAfter("\r\n<p"); },
         "<p style=\"color: green\">x</p>\r\n<p>y</p>", ""},
        {"a line typed above the tag", [&](LoadedWindow& w) { typeAt(w, "", "<h1>T</h1>\r\n"); },
         "<h1>T</h1>\r\n<p style=\"color: green\">x</p>\r\n<p>y</p>", ""},
        {"the tag changed", [&](LoadedWindow& w) { typeAt(w, "<p", " id=\"a\""); },
         "<p id=\"a\" style=\"color:red\">x</p>\r\n<p>y</p>", "its tag was changed or taken out meanwhile"},
        {"the page closed", [](LoadedWindow& w) { w.window.documents().CloseDocument(false, false); },
         nullptr, "the page it was edited for has been closed"},
        {"another page shown",
         [](LoadedWindow& w) { w.window.documents().NewDocument(QString(), false, false); }, nullptr,
         "another page is shown now"},
    };
    // Each case gets its own window and its own copy of the page, so no case sees another's edits.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadedWindow w;
        const QString path = testenv::makeTempDir("styled") + "/page.html";
        ASSERT_TRUE(testenv::writeFile(path, kPage));
        ASSERT_TRUE(w.window.documents().OpenDocument(path, false, false, false));
        w.clickTab("Attributes");
        const QString exchange = StyleExchange::OfRunningProgram({}).ExchangeFile();
        const QString editor = testenv::makeTempDir("style editor") + "/";
        // Writes a shell script that stands in for the style editor: it polls every 0.05 s, at
        // most 2400 times (about two minutes), for "<exchange>.close", then renames it onto the
        // exchange file.
        ASSERT_TRUE(testenv::writeFile(editor + "tqstyleeditor",
                                       "#!/bin/sh\ni=0\nwhile [ ! -e '" + exchange.toUtf8() +
                                           ".close' ] && [ $i -lt 2400 ]; do sleep 0.05; i=$((i+1)); done\n"
                                           "mv '" +
                                           exchange.toUtf8() + ".close' '" + exchange.toUtf8() + "'\n"));
        // Owner read and execute are set so the script can run.
        QFile::setPermissions(editor + "tqstyleeditor", QFile::ReadOwner | QFile::ExeOwner);
        w.window.sidePanes()->SetStyleEditorFolder(editor);

        PropertySheet& grid = *w.controls().psEditor;
        w.caretAfter("<p st");
        w.focusGrid();
        grid.SelectRow(grid.model().find("STYLE"));
        ASSERT_EQ(grid.Value("STYLE"), "color:red");
        // Clicking the centre of the grid's first button starts the editor; from then until the
        // exchange file appears, StyleExchange::Editing() stays true.
        const PropertySheetButton& button = grid.paintState().button1;
        QTest::mouseClick(&grid, Qt::LeftButton, {},
                          QPoint((button.left + button.right) / 2, (button.top + button.bottom) / 2));
        ASSERT_TRUE(StyleExchange::Editing());
        // The change made while the editor is still running.
        c.meanwhile(w);
        // Queued for the message that explains a refusal; success cases show none.
        w.ui.answer(platform::vbOK);
        // Writing the ".close" file lets the script move it into place, which ends the edit; the
        // test waits until Editing() turns false.
        ASSERT_TRUE(testenv::writeFile(exchange + ".close", "color: green"));
        EXPECT_TRUE(QTest::qWaitFor([] { return !StyleExchange::Editing(); }, testenv::kWaitMs));
        if (c.page) {
            EXPECT_EQ(w.editor().Text(), c.page);
        }
        // A non-empty refusal expects exactly one message naming the reason and quoting the edited
        // style; otherwise no message appears and the grid shows the new value.
        if (*c.refusal) {
            ASSERT_EQ(w.ui.messages().size(), 1u);
            EXPECT_EQ(w.ui.messages()[0].prompt, QString("The style was not written into the page, as ") +
                                                     c.refusal + ". The style edited was:\n\ncolor: green");
        } else {
            EXPECT_TRUE(w.ui.messages().empty());
            EXPECT_EQ(grid.Value("STYLE"), "color: green");
        }
    }
}
