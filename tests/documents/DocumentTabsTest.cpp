/*
 * These tests drive the Workspace fixture. They open files into tabs, switch between them with
 * SelectDocumentTab or a mouse click, and check what the editor, the host and the tab bar show
 * afterwards. Each tab keeps its own text, selection, undo history and modified mark, and a switch
 * restores them into the single editor. The document's kind decides whether the attributes item is
 * enabled and which message is shown. A switch is refused while another switch is running or the
 * Design view is busy.
 */
#include "tests/documents/WorkspaceFixture.h"

#include <QScrollBar>
#include <gtest/gtest.h>

using testdocs::Workspace;

// Typing "2nd " on tab 2 leaves the caret at 4, just after the typed text, and marks that tab
// modified. The selection of "document" on tab 1 (start 6, length 8) must survive two switches
// away and back.
TEST(DocumentTabs, EachDocumentKeepsItsTextSelectionAndUndo) {
    Workspace w;
    const QString a = w.file("a.html", "first document");
    const QString b = w.file("b.txt", "second");
    ASSERT_TRUE(w.documents->OpenDocument(a, false, false, false));
    ASSERT_TRUE(w.documents->OpenDocument(b, false, false, false));
    w.type("2nd ");
    w.documents->SelectDocumentTab(1);
    EXPECT_EQ(w.editor->Text(), "first document");
    w.editor->SetSelStart(6);
    w.editor->SetSelLength(8);
    w.documents->SelectDocumentTab(2);
    EXPECT_EQ(w.editor->Text(), "2nd second");
    EXPECT_EQ(w.editor->SelStart(), 4);
    EXPECT_EQ(w.host.caption, "Tamvex 4.0 - [" + b + "] *");
    w.documents->SelectDocumentTab(1);
    EXPECT_EQ(w.editor->SelStart(), 6);
    EXPECT_EQ(w.editor->SelLength(), 8);
    EXPECT_EQ(w.item(1).Line, 0);
    EXPECT_FALSE(w.item(1).Modified) << "restoring is not an edit";
    EXPECT_EQ(w.host.caption, "Tamvex 4.0 - [" + a + "]");
    w.documents->SelectDocumentTab(2);
    w.editor->textBox()->Undo();
    EXPECT_EQ(w.editor->Text(), "second") << "each document has its own undo";
}

// Every newly opened document's own default font must match the text box font, so a switch never
// shows text in another family.
TEST(DocumentTabs, EveryDocumentShowsInTheEditorsFont) {
    Workspace w;
    w.editor->SetFontName("Courier New");
    for (const char* name : {"a.html", "b.html"}) {
        ASSERT_TRUE(w.documents->OpenDocument(w.file(name, "<p>x</p>"), false, false, false));
        EXPECT_EQ(w.editor->textBox()->document()->defaultFont().family(),
                  w.editor->textBox()->font().family())
            << name;
    }
}

// The .txt tab is current when checked first: the attributes item is disabled and the message is
// set. Back on the .html tab (DocType 0), the item is enabled and the message is cleared.
TEST(DocumentTabs, TheKindDecidesTheAttributesItemAndMessage) {
    Workspace w;
    ASSERT_TRUE(w.documents->OpenDocument(w.file("a.html", "a"), false, false, false));
    ASSERT_TRUE(w.documents->OpenDocument(w.file("b.txt", "b"), false, false, false));
    EXPECT_FALSE(w.host.attributesEnabled);
    EXPECT_EQ(w.host.noItemsMessage, "The current document is not an HTML document.");
    w.documents->SelectDocumentTab(1);
    EXPECT_TRUE(w.host.attributesEnabled);
    EXPECT_EQ(w.host.noItemsMessage, "");
    EXPECT_EQ(w.editor->DocType, 0);
}

// After the only document closes, the next one opened must still update the attributes state and
// load its text.
TEST(DocumentTabs, TheFirstDocumentAfterTheLastClosedIsRestoredAfresh) {
    Workspace w;
    ASSERT_TRUE(w.documents->OpenDocument(w.file("b.txt", "b"), false, false, false));
    EXPECT_FALSE(w.host.attributesEnabled);
    ASSERT_TRUE(w.documents->CloseDocument(false, false));
    ASSERT_TRUE(w.documents->OpenDocument(w.file("a.html", "a"), false, false, false));
    EXPECT_TRUE(w.host.attributesEnabled);
    EXPECT_EQ(w.editor->Text(), "a");
}

// Each blocker is lifted in turn. The switch succeeds only once both are clear, and it leaves
// TabSwitching false and the bar enabled.
TEST(DocumentTabs, AChangeIsRefusedWhileTheDesignEditorIsBusyOrAChangeRuns) {
    Workspace w;
    ASSERT_TRUE(w.documents->OpenDocument(w.file("a.html", "a"), false, false, false));
    ASSERT_TRUE(w.documents->OpenDocument(w.file("b.html", "b"), false, false, false));
    w.state.TabSwitching = true;
    w.documents->SelectDocumentTab(1);
    EXPECT_EQ(w.tabs->SelectedItem(), 2);
    EXPECT_EQ(w.editor->Text(), "b");
    w.state.TabSwitching = false;
    w.host.designBusy = true;
    w.documents->SelectDocumentTab(1);
    EXPECT_EQ(w.editor->Text(), "b");
    w.host.designBusy = false;
    w.documents->SelectDocumentTab(1);
    EXPECT_EQ(w.editor->Text(), "a");
    EXPECT_FALSE(w.state.TabSwitching);
    EXPECT_TRUE(w.tabs->isEnabled());
}

TEST(DocumentTabs, AClickOnATabSwitchesDocuments) {
    Workspace w;
    ASSERT_TRUE(w.documents->OpenDocument(w.file("a.html", "a"), false, false, false));
    ASSERT_TRUE(w.documents->OpenDocument(w.file("b.html", "b"), false, false, false));
    // The bar counts tabs from 0 while SelectedItem counts from 1, so clicking tab 0 selects item
    // 1.
    QTest::mouseClick(&w.tabs->bar(), Qt::LeftButton, {}, w.tabs->bar().tabRect(0).center());
    EXPECT_EQ(w.tabs->SelectedItem(), 1);
    EXPECT_EQ(w.editor->Text(), "a");
}

// A file name is shown as it is spelt: the bar takes a lone "&" for the
// mark of a shortcut key (dropped, the next letter underlined), so every
// "&" of a name reaches it doubled, and the caption reads back as the name.
TEST(DocumentTabs, AnAmpersandInAFileNameShowsInItsTab) {
    Workspace w;
    // The names cover a lone "&", a doubled one, a name that is only "&", and one with none.
    const char* const names[] = {"R&D.html", "a&&b.html", "&.html", "plain.html"};
    for (const char* name : names)
        ASSERT_TRUE(w.documents->OpenDocument(w.file(name, "x"), false, false, false)) << name;
    for (int i = 0; i < 4; ++i) {
        const QString name = QString::fromLatin1(names[i]);
        EXPECT_EQ(w.tabs->Caption(i + 1), name);
        // What the bar draws: "&&" as one "&", a lone "&" as nothing.
        QString drawn = w.tabs->bar().tabText(i);
        // A placeholder stands in for each doubled mark while the lone ones are dropped. For
        // example, "R&D.html" reaches the bar as "R&&D.html", which becomes "R\1D.html" and then
        // reads back as "R&D.html".
        drawn.replace("&&", QChar(1)).remove('&').replace(QChar(1), '&');
        EXPECT_EQ(drawn, name);
    }
}
