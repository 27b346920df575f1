/*
 * Drives the editor with simulated keystrokes and checks the resulting text, caret, colouring,
 * beeps and the pop-up list that offers tags, attribute names and values. Each test builds a fresh
 * KeysFixture, which switches both lists on, loads the shipped tag database, counts beeps instead
 * of sounding them and records the key code seen by each KeyDown signal. A recorded 0 is what the
 * tests read as the editor having consumed the key. The last tests call the completion helpers
 * directly: popup key classification, the US character of a key, and the rows built from the tag
 * database.
 */
#include "editor/EditorKeys.h"

#include "controls/IconResources.h"
#include "editor/Completion.h"
#include "mainwindow/TagDatabase.h"
#include "tests/editor/EditorFixture.h"
#include "tests/support/ShippedTags.h"
#include "tests/support/TestEnvironment.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>

namespace {

using editortest::entriesOf;
using editortest::join;
using editortest::repeat;

using testenv::shippedTags;

// The editor as the main window sets it up: both lists switched on, the
// shipped tag database, and beeps counted instead of sounded.
struct KeysFixture : editortest::EditorFixture {
    int beeps = 0;
    // The key code as this handler receives it through KeyDown; tests read back() to see what
    // became of the last key pressed.
    std::vector<int> keyDowns;

    KeysFixture() {
        editor->PopupTagList = true;
        editor->PopupAttrList = true;
        editor->setTagDatabase(&shippedTags());
        // The beep hook captures this, so the destructor clears it; otherwise a later fixture's
        // beep would call into a destroyed one.
        EditorKeys::SetBeep([this] { ++beeps; });
        QObject::connect(editor, &RTFEditor::KeyDown, [this](int& key, int&) { keyDowns.push_back(key); });
    }
    ~KeysFixture() { EditorKeys::SetBeep(nullptr); }

    void key(Qt::Key k, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(editor->textBox(), k, mods); }
    // Both the list's own IsVisible flag and Qt's widget visibility must be true for the list to
    // count as open.
    bool listOpen() const { return list->IsVisible() && list->isVisible(); }
    QString selectedCaption() const {
        // Item may return null for the selected index, in which case the caption is empty rather
        // than a crash.
        const clsIconListBoxItem* item = list->Item(list->SelectedItem());
        return item ? item->Caption : QString();
    }
    void startWith(const QString& text, int caret) {
        // The text is recoloured before the caret is placed, so each test starts from a document
        // already carrying its looks.
        editor->SetText(text);
        editor->RefreshColoring();
        editor->SetSelStart(caret);
    }
};

// ---- accepting a tag ----

TEST(EditorKeysTagList, AcceptWritesTheTagAndItsRequiredEndTag) {
    struct Case {
        const char* typed;
        Qt::Key accept;
        const char* text;
        int caret;
    };
    // Tags with an end tag leave the caret between the two, e.g. "<A></A>" puts it at 3, right
    // after "<A>"; HR gets no end tag and its caret stands at the end, 4.
    const Case cases[] = {
        {"<a", Qt::Key_Tab, "<A></A>", 3},
        {"<a", Qt::Key_Return, "<A></A>", 3},
        {"<hr", Qt::Key_Tab, "<HR>", 4},
        {"<H1", Qt::Key_Return, "<H1></H1>", 4}, // the digit is part of the replaced word
        {"<tab", Qt::Key_Tab, "<TABLE></TABLE>", 7},
    };
    for (const Case& c : cases) {
        KeysFixture f;
        f.type(c.typed);
        ASSERT_TRUE(f.listOpen()) << c.typed;
        EXPECT_EQ(f.list->ListType, "TAG");
        // Both Tab and Return must accept; the key itself must not reach the text as a Tab or line
        // break.
        f.key(c.accept);
        EXPECT_EQ(f.editor->Text(), c.text) << c.typed;
        EXPECT_EQ(f.editor->SelStart(), c.caret) << c.typed;
        EXPECT_FALSE(f.listOpen()) << c.typed;
        EXPECT_EQ(f.keyDowns.back(), 0) << "the accepting key is consumed";
    }
}

TEST(EditorKeysTagList, AcceptedTagIsColouredAsAWhole) {
    KeysFixture f;
    f.startWith("x\r\n", 3);
    f.type("<a");
    f.key(Qt::Key_Tab);
    EXPECT_EQ(f.editor->Text(), "x\r\n<A></A>");
    // The rich document holds "x\r\n" as two characters, the x and one paragraph break, which
    // gives 2 text entries; all 7 characters of "<A></A>" then share the anchor look.
    EXPECT_EQ(entriesOf(*f.editor),
              join({repeat(SyntaxScheme::Text, 2), repeat(SyntaxScheme::AnchorTags, 7)}));
}

TEST(EditorKeysTagList, SpaceLeavesTheCaretAfterTheNameAndOpensTheAttributeList) {
    KeysFixture f;
    f.type("<a ");
    // Space writes the end tag too but keeps the blank inside the start tag; caret 3 is after that
    // blank and before ">".
    EXPECT_EQ(f.editor->Text(), "<A ></A>");
    EXPECT_EQ(f.editor->SelStart(), 3);
    ASSERT_TRUE(f.listOpen());
    EXPECT_EQ(f.list->ListType, "ATTRA");
    const clsTag* a = shippedTags().TagDefinitions.Item("A");
    ASSERT_NE(a, nullptr);
    // The list holds exactly one row per attribute that the database gives tag A.
    EXPECT_EQ(f.list->Count(), a->Attributes.Count());
    // Rows are sorted, so that the binary search follows the typed word.
    for (int i = 2; i <= f.list->Count(); ++i)
        EXPECT_LE(f.list->Item(i - 1)->Caption.toUpper(), f.list->Item(i)->Caption.toUpper());
    // The typed word "hre" selects the HREF row while the list stays open.
    f.type("hre");
    EXPECT_EQ(f.selectedCaption(), "HREF");
}

TEST(EditorKeysTagList, ListFollowsTheTypedWordAndArrowKeysMoveItsSelection) {
    KeysFixture f;
    f.type("<ta");
    EXPECT_EQ(f.selectedCaption(), "TABLE");
    // Down moves the selection from TABLE to the next row without touching the text; Tab then
    // writes the picked row, and TBODY gets no end tag.
    f.key(Qt::Key_Down);
    EXPECT_EQ(f.keyDowns.back(), 0);
    EXPECT_EQ(f.selectedCaption(), "TBODY");
    EXPECT_EQ(f.editor->Text(), "<ta");
    f.key(Qt::Key_Tab);
    EXPECT_EQ(f.editor->Text(), "<TBODY>");
}

TEST(EditorKeysTagList, ScriptAndStyleContentOpenNoList) {
    for (const char* block : {"<SCRIPT>\r\n\r\n</SCRIPT>", "<STYLE>\r\n\r\n</STYLE>"}) {
        KeysFixture f;
        const QString text = QString::fromUtf8(block);
        // The caret goes onto the empty line between start and end tag: just past the first line
        // break.
        f.startWith(text, text.indexOf("\r\n") + 2);
        // The typed code contains "<" before a blank and a letter, which outside such a block
        // would open the tag list.
        f.type("if (i < n) { i++; }");
        EXPECT_FALSE(f.listOpen()) << block;
        EXPECT_TRUE(f.editor->Text().contains("if (i < n) { i++; }")) << f.editor->Text().toStdString();
    }
}

// Typed code keeps the text's look: its "<" begins no tag there; the block's
// end tag, typed whole, is a tag again.
TEST(EditorKeysTagList, ALessThanSignInScriptOrStyleContentIsText) {
    for (const char* start : {"<script>", "<style>"}) {
        KeysFixture f;
        const QString open = QString::fromUtf8(start);
        f.startWith(open, open.size());
        f.type("a<b;c<d");
        EXPECT_FALSE(f.listOpen()) << start;
        EXPECT_EQ(f.beeps, 0);
        // A style block's start tag has the style tag look, a script block's the plain tag look;
        // the 7 typed characters all keep the text look.
        const int tagLook = open == "<style>" ? SyntaxScheme::StyleTags : SyntaxScheme::Tags;
        EXPECT_EQ(entriesOf(*f.editor), join({repeat(tagLook, open.size()), repeat(SyntaxScheme::Text, 7)}))
            << start;
        // "</x" is not "</script>" or "</style>", so the caret is still in text, not in a tag.
        f.type("</x");
        EXPECT_EQ(f.editor->Context(), editor::CtxText) << "not the block's end tag";
    }
    // The end tag typed in front of other markup (which, script content when
    // it was coloured, keeps the text's look until the next recolouring).
    KeysFixture f;
    // Caret 8 is right after "<script>", in front of the markup "<b>x</b>".
    f.startWith("<script><b>x</b>", 8);
    f.type("i<n>0</script>");
    EXPECT_EQ(f.editor->Text(), "<script>i<n>0</script><b>x</b>");
    // The first 8 are "<script>", 5 text for "i<n>0", 9 tag for the typed "</script>", then the 8
    // characters of "<b>x</b>" that keep the text look.
    EXPECT_EQ(entriesOf(*f.editor), join({repeat(SyntaxScheme::Tags, 8), repeat(SyntaxScheme::Text, 5),
                                          repeat(SyntaxScheme::Tags, 9), repeat(SyntaxScheme::Text, 8)}));
    EXPECT_EQ(f.beeps, 0) << "a \">\" in code is no misplaced one";
}

// A ">" or closing quote that a completion wrote ahead of the caret is typed
// over, not doubled; any other place or character types as usual.
TEST(EditorKeysTagList, TypingTheClosingCharacterAWordCompletionWroteStepsOverIt) {
    // Each case names a key sequence, the text it must produce and where the caret must end.
    struct Case {
        const char* name;
        std::function<void(KeysFixture&)> keys;
        const char* text;
        int caret;
    };
    const auto typed = [](const char* keys) { return [keys](KeysFixture& f) { f.type(keys); }; };
    // Types the tag, opens the attribute list with Space, types part of an attribute name and
    // accepts it with Tab, then types the rest.
    const auto acceptAttribute = [](const char* tag, const char* word, const char* after) {
        return [=](KeysFixture& f) {
            f.type(tag);
            f.key(Qt::Key_Space);
            f.type(word);
            f.key(Qt::Key_Tab);
            f.type(after);
        };
    };
    // In "quote only once" the first typed quote steps over the written one (caret 10 to 11), and
    // the second is inserted, giving caret 12. In "greater-than only once" the first ">" steps
    // over, the second is typed.
    const Case cases[] = {
        {"tag, attribute typed", typed("<a href=\"y.html\">go"), "<A href=\"y.html\">go</A>", 19},
        {"tag, attribute completed", acceptAttribute("<a", "hr", "y.html\">go"), "<A HREF=\"y.html\">go</A>",
         19},
        {"quote only once", acceptAttribute("<a", "hr", "y\"\""), "<A HREF=\"y\"\"></A>", 12},
        {"greater-than only once", typed("<a >>"), "<A >></A>", 5},
        {"value left open", acceptAttribute("<a", "hr", "y"), "<A HREF=\"y\"></A>", 10},
        {"after moving away and back",
         [&](KeysFixture& f) {
             // Moving the caret away and back in front of the written quote must not make it
             // forget that the quote and ">" can be stepped over.
             acceptAttribute("<a", "hr", "y")(f);
             f.key(Qt::Key_Left);
             f.key(Qt::Key_Right);
             f.type("\">");
         },
         "<A HREF=\"y\"></A>", 12},
        {"tag without end tag", typed("<hr size=2>x"), "<HR size=2>x", 12},
        // The end tag typed where the completion wrote it is that end tag.
        {"end tag typed too", typed("<b >go</b>"), "<B >go</B>", 10},
        {"end tag typed after Tab",
         [](KeysFixture& f) {
             f.type("<p");
             f.key(Qt::Key_Tab);
             // "</P>" typed right where Tab wrote the end tag replaces it, so "y" follows a single
             // "</P>" and the caret ends at 9.
             f.type("x</P>y");
         },
         "<P>x</P>y", 9},
        {"another end tag is typed", typed("<b >go</i>"), "<B >go</i></B>", 10},
    };
    for (const Case& c : cases) {
        KeysFixture f;
        c.keys(f);
        EXPECT_EQ(f.editor->Text(), c.text) << c.name;
        EXPECT_EQ(f.editor->SelStart(), c.caret) << c.name;
    }
    // A closing character deleted and typed again is typed, not stepped over.
    KeysFixture f;
    // Escape closes the attribute list and Delete removes the written ">"; the ">" typed again is
    // a plain character, so a second ">" typed before it is inserted, not stepped over.
    f.type("<a ");
    f.key(Qt::Key_Escape);
    f.key(Qt::Key_Delete);
    f.type(">");
    EXPECT_EQ(f.editor->Text(), "<A ></A>");
    f.key(Qt::Key_Left);
    f.type(">");
    EXPECT_EQ(f.editor->Text(), "<A >></A>");
}

TEST(EditorKeysTagList, ABlankRightAfterTheLessThanSignClosesTheListAndIsTyped) {
    KeysFixture f;
    f.type("a <");
    ASSERT_TRUE(f.listOpen());
    // The blank right after "<" both closes the list and is typed, so the text keeps its spacing.
    f.type(" b");
    EXPECT_FALSE(f.listOpen());
    EXPECT_EQ(f.editor->Text(), "a < b");
}

// Space, Tab and Enter write a row only when the typed word names it (its
// whole name for Space, its beginning for Tab and Enter) or the user picked
// it; otherwise the list closes and the key does its usual work, so names the
// lists lack (inline drawings, custom elements, new attributes) and a "<" in
// text stay as typed. "\t" is Tab, "\r" Enter.
TEST(EditorKeysTagList, WhatWasTypedStaysAsTypedUnlessARowIsNamed) {
    struct Case {
        const char* typed;
        const char* text;
    };
    // Space needs a whole row name: "<hr nosh " keeps "nosh" as typed, while Enter after the same
    // beginning writes NOSHADE. Where no row is accepted, Enter still writes a line break, e.g.
    // "<p foo\r" gives "<P foo\r\n>".
    const Case cases[] = {
        // Names the lists lack.
        {"<path d=\"M0 0\">", "<path d=\"M0 0\">"},
        {"<text x=\"1\">", "<text x=\"1\">"}, // a name that begins TEXTAREA
        {"<x-card id=\"c\">", "<x-card id=\"c\">"},
        {"<x-card\t", "<x-card\t"},
        {"<p foo bar>", "<P foo bar>"},
        {"<hr nosh ", "<HR nosh >"},
        {"<p foo\r", "<P foo\r\n>"},
        // A "<" in text, before a digit or a blank, or with nothing after it.
        {"Price <5 EUR", "Price <5 EUR"},
        {"score <9\r", "score <9\r\n"},
        {"a < b", "a < b"},
        {"<\t", "<\t"},
        {"<\r", "<\r\n"},
        {"<p \r", "<P \r\n>"},
        // The known names are still written as the list has them.
        {"<tex\t", "<TEXTAREA></TEXTAREA>"},
        {"<svg viewBox=\"0 0 9 9\">", "<SVG viewBox=\"0 0 9 9\"></SVG>"},
        {"<textarea ", "<TEXTAREA ></TEXTAREA>"},
        {"<hr nosh\r", "<HR NOSHADE>"},
        {"<hr noshade ", "<HR NOSHADE>"},
        {"<Font colo\t", "<FONT COLOR=></FONT>"},
    };
    for (const Case& c : cases) {
        KeysFixture f;
        f.type(c.typed);
        EXPECT_EQ(f.editor->Text(), c.text) << c.typed;
    }
}

TEST(EditorKeysTagList, AnUnknownTagGetsNoEndTagAndNoAttributeList) {
    // Each of these tags is a name that the database does not know.
    for (const char* typed : {"<path ", "<x-card ", "<5 "}) {
        KeysFixture f;
        f.type(typed);
        EXPECT_EQ(f.editor->Text(), typed);
        EXPECT_FALSE(f.listOpen()) << typed;
        // A nonzero key code means the blank reached the text box instead of being consumed.
        EXPECT_NE(f.keyDowns.back(), 0) << "the blank is typed";
    }
}

// A row picked with the arrows or the mouse is written whatever was typed.
TEST(EditorKeysTagList, APickedRowIsWrittenOverAnyTypedWord) {
    KeysFixture f;
    // No row name begins with "b-x", so only a row picked with Down gets written.
    f.type("<b-x");
    f.key(Qt::Key_Down);
    const QString picked = f.selectedCaption();
    f.key(Qt::Key_Space);
    EXPECT_EQ(f.editor->Text(),
              editor::TagCompletionText(picked, &shippedTags()).insert(picked.size() + 1, u' '));

    KeysFixture g;
    g.type("<");
    // The click at height 8 falls in the first row; items are numbered from 1, as the sorted-rows
    // loop above also assumes.
    QTest::mouseClick(g.list, Qt::LeftButton, {}, QPoint(30, 8));
    g.key(Qt::Key_Tab);
    EXPECT_EQ(g.editor->Text(), editor::TagCompletionText(g.list->Item(1)->Caption, &shippedTags()));
}

// ---- accepting an attribute ----

TEST(EditorKeysAttributeList, EachStyleIsWrittenItsWay) {
    struct Case {
        const char* tag;
        const char* typed;
        const char* text;
        int caret;
        bool valuesOffered;
    };
    // Carets: NOSHADE at 11 before ">", SIZE= and COLOR= right after "=", and the quoted styles
    // between their two quotes.
    const Case cases[] = {
        {"<hr", "nosh", "<HR NOSHADE>", 11, false},           // Flag: the name alone
        {"<hr", "si", "<HR SIZE=>", 9, false},                // Number: name and "="
        {"<font", "col", "<FONT COLOR=></FONT>", 12, false},  // Color: name and "="
        {"<font", "si", "<FONT SIZE=\"\"></FONT>", 12, true}, // Text: quotes, caret between, its values
        {"<a", "hr", "<A HREF=\"\"></A>", 9, false},          // RelativeFile: quotes too
    };
    for (const Case& c : cases) {
        KeysFixture f;
        f.type(c.tag);
        f.key(Qt::Key_Space);
        ASSERT_TRUE(f.listOpen()) << c.tag;
        f.type(c.typed);
        f.key(Qt::Key_Tab);
        EXPECT_EQ(f.editor->Text(), c.text) << c.typed;
        EXPECT_EQ(f.editor->SelStart(), c.caret) << c.typed;
        // Only the style with proposed values keeps a list open after the attribute is written.
        EXPECT_EQ(f.listOpen(), c.valuesOffered) << c.typed;
    }
}

// An attribute with proposed values offers them once its quotes are
// written; the value typed so far picks the row, and accepting writes it
// between the quotes.
TEST(EditorKeysValueList, AcceptedAttributeOffersItsValues) {
    struct Case {
        const char* tag;
        const char* attribute;
        const char* typedValue;
        Qt::Key accept;
        const char* text;
    };
    const Case cases[] = {
        {"<input", "ty", "em", Qt::Key_Tab, "<INPUT TYPE=\"email\">"},
        {"<input", "ty", "datet", Qt::Key_Return, "<INPUT TYPE=\"datetime-local\">"},
        {"<button", "ty", "submit", Qt::Key_Space, "<BUTTON TYPE=\"submit\"></BUTTON>"},
        {"<video", "prel", "a", Qt::Key_Tab, "<VIDEO PRELOAD=\"auto\"></VIDEO>"},
    };
    for (const Case& c : cases) {
        KeysFixture f;
        f.type(c.tag);
        f.key(Qt::Key_Space);
        f.type(c.attribute);
        f.key(Qt::Key_Tab);
        // Once the quotes are written, the list is open again, now listing the attribute's values.
        ASSERT_TRUE(f.listOpen()) << c.tag << " " << c.attribute;
        EXPECT_EQ(f.list->ListType, "VALUE");
        f.type(c.typedValue);
        f.key(c.accept);
        EXPECT_EQ(f.editor->Text(), c.text);
        EXPECT_FALSE(f.listOpen());
        // The caret stands before the closing quote, which a typed quote steps over.
        const int quote =
            int(QString::fromUtf8(c.text).indexOf(u'"', QString::fromUtf8(c.text).indexOf(u'"') + 1));
        EXPECT_EQ(f.editor->SelStart(), quote) << c.text;
    }
}

TEST(EditorKeysAttributeList, OpensAfterABlankThatRecolouredTheTag) {
    KeysFixture f;
    // Only the attribute list is switched on here, so "<a" is never completed to "<A".
    f.editor->PopupTagList = false;
    // "<" typed outside a tag has the plain tag look, so the blank after the
    // name rewrites "<a " in the anchor look and is itself already written.
    f.type("<a ");
    EXPECT_EQ(f.editor->Text(), "<a ");
    EXPECT_EQ(f.keyDowns.back(), 0);
    EXPECT_EQ(entriesOf(*f.editor), repeat(SyntaxScheme::AnchorTags, 3));
    ASSERT_TRUE(f.listOpen());
    f.type("hr");
    f.key(Qt::Key_Tab);
    // The tag was not completed, so no end tag is written; caret 9 stands between the quotes.
    EXPECT_EQ(f.editor->Text(), "<a HREF=\"\"");
    EXPECT_EQ(f.editor->SelStart(), 9);
}

TEST(EditorKeysAttributeList, SpaceAcceptsAndIsConsumed) {
    KeysFixture f;
    f.type("<hr ");
    // Typing a full attribute name keeps the list's selection on it, so the Space that follows
    // accepts it.
    f.type("noshade");
    f.key(Qt::Key_Space);
    EXPECT_EQ(f.editor->Text(), "<HR NOSHADE>");
    EXPECT_EQ(f.keyDowns.back(), 0);
}

TEST(EditorKeysAttributeList, OpensOnlyWhereAnAttributeCanStart) {
    KeysFixture f;
    f.editor->PopupTagList = false;
    // Each startWith reuses the same fixture with new text. Caret 9 here lies just inside the
    // quotes, before x.
    f.startWith("<a href=\"x\">", 9); // in the quoted value
    f.key(Qt::Key_Space);
    EXPECT_FALSE(f.listOpen());
    // Caret 4 falls between h and r of "href".
    f.startWith("<a href=x>", 4); // inside an attribute's name
    f.key(Qt::Key_Space);
    EXPECT_FALSE(f.listOpen());
    f.startWith("<blink>", 6); // not in the database
    f.key(Qt::Key_Space);
    EXPECT_FALSE(f.listOpen());
    // Caret 9 is right after the unquoted value x, just before ">", where a new attribute can
    // start.
    f.startWith("<a href=x>", 9); // before the ">"
    f.key(Qt::Key_Space);
    EXPECT_TRUE(f.listOpen());
}

// ---- closing ----

TEST(EditorKeysClosing, KeysThatEndTheWordCloseTheListAndGoOn) {
    struct Case {
        Qt::Key key;
        const char* expected;
    };
    // "/", "=" and ">" close the list and are typed; Escape and Home only close it and leave the
    // "<".
    const Case cases[] = {
        {Qt::Key_Slash, "</"}, {Qt::Key_Equal, "<="}, {Qt::Key_Greater, "<>"},
        {Qt::Key_Escape, "<"}, {Qt::Key_Home, "<"},
    };
    for (const Case& c : cases) {
        KeysFixture f;
        f.type("<");
        ASSERT_TRUE(f.listOpen());
        f.key(c.key);
        EXPECT_EQ(f.editor->Text(), c.expected);
        EXPECT_FALSE(f.listOpen()) << c.expected;
        // Every one of these keys passes on to the editor instead of being consumed.
        EXPECT_NE(f.keyDowns.back(), 0) << c.expected;
    }
}

TEST(EditorKeysClosing, LeftArrowBeforeTheWordClosesIt) {
    KeysFixture f;
    f.type("<ab");
    // From caret 3, after "<ab", two Lefts reach caret 1, just after "<"; the third moves before
    // the "<" and closes the list.
    f.key(Qt::Key_Left);
    f.key(Qt::Key_Left); // at the start of the word, just after the "<"
    EXPECT_TRUE(f.listOpen());
    f.key(Qt::Key_Left);
    EXPECT_FALSE(f.listOpen());
}

TEST(EditorKeysClosing, BackspaceOverTheOpeningCharacterClosesIt) {
    KeysFixture f;
    f.type("<ab");
    f.key(Qt::Key_Backspace);
    f.key(Qt::Key_Backspace);
    EXPECT_TRUE(f.listOpen());
    f.type("t");
    EXPECT_EQ(f.selectedCaption(), "TABLE");
    f.key(Qt::Key_Tab);
    // "<ab" shrank to "<" after two Backspaces, so the word matched against the rows is "t" alone.
    EXPECT_EQ(f.editor->Text(), "<TABLE></TABLE>") << "the word shrank with each Backspace";

    KeysFixture g;
    g.type("<a");
    g.key(Qt::Key_Backspace);
    EXPECT_TRUE(g.listOpen());
    // The second Backspace deletes the "<" itself, which empties the text and closes the list.
    g.key(Qt::Key_Backspace);
    EXPECT_FALSE(g.listOpen());
    EXPECT_EQ(g.editor->Text(), "");
}

TEST(EditorKeysClosing, DeleteAfterTheWordClosesItAndAnalysesAgain) {
    KeysFixture f;
    // Typing at caret 0 of " x" gives "<b x"; Delete removes the blank, so the tag name runs on
    // into x.
    f.startWith(" x", 0);
    f.type("<b");
    ASSERT_TRUE(f.listOpen());
    QSignalSpy analyses(f.editor, &RTFEditor::SelChange);
    f.key(Qt::Key_Delete);
    EXPECT_EQ(f.editor->Text(), "<bx");
    EXPECT_FALSE(f.listOpen());
    EXPECT_EQ(analyses.count(), 1) << "the caret did not move, so key up runs the analysis";
    // The analysis after Delete reads the tag name as "BX", the typed b joined with the x that
    // followed it.
    EXPECT_EQ(f.editor->CurrentTagName, "BX");
}

TEST(EditorKeysClosing, CtrlVClosesTheListAndPastes) {
    KeysFixture f;
    QGuiApplication::clipboard()->setText("pasted");
    f.type("<a");
    f.key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_FALSE(f.listOpen());
    EXPECT_EQ(f.editor->Text(), "<apasted");
    EXPECT_EQ(f.keyDowns.back(), 0);
}

TEST(EditorKeysClosing, InACommentTheListOnlyClosesAndTheKeyGoesOn) {
    // "<" typed in front of "!--" opens the list in what is then a comment.
    struct Case {
        Qt::Key key;
        const char* text;
    };
    // "<" typed in front of "!--" starts a comment, so none of these keys accepts a row; each
    // types its own character.
    const Case cases[] = {
        {Qt::Key_Tab, "<\t!-- c -->"}, {Qt::Key_Return, "<\r\n!-- c -->"}, {Qt::Key_Space, "< !-- c -->"}};
    for (const Case& c : cases) {
        KeysFixture f;
        f.startWith("!-- c -->", 0);
        f.type("<");
        ASSERT_TRUE(f.listOpen());
        f.key(c.key);
        EXPECT_EQ(f.editor->Text(), c.text);
        EXPECT_FALSE(f.listOpen());
    }
}

TEST(EditorKeysClosing, FocusToAnotherWidgetClosesButNotToTheList) {
    KeysFixture f;
    auto* other = new QLineEdit(&f.window);
    other->show();
    // The window must really be active, or setFocus would not move focus and the focus-out would
    // not be seen.
    f.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.window, testenv::kWaitMs));
    f.editor->textBox()->setFocus();
    f.type("<");
    ASSERT_TRUE(f.listOpen());
    // Focus moving into the list itself keeps it open, so that the list can be used with the
    // mouse.
    f.list->setFocus();
    EXPECT_TRUE(f.listOpen());
    f.editor->textBox()->setFocus();
    // Focus goes back to the text box first, so the move to the other widget is a focus change
    // away from the editor.
    other->setFocus();
    EXPECT_FALSE(f.listOpen());
}

TEST(EditorKeysClosing, DoubleClickOnARowAcceptsIt) {
    KeysFixture f;
    f.type("<tab");
    // RowHeight + 8 falls in the second visible row, whose caption is taken from FirstVisible() +
    // 1.
    const QString second = f.list->Item(f.list->FirstVisible() + 1)->Caption;
    const QPoint row(30, IconListBox::RowHeight + 8);
    QTest::mouseClick(f.list, Qt::LeftButton, {}, row);
    // A single click only selects; the double click on the same row accepts it and writes its
    // completion.
    EXPECT_TRUE(f.listOpen());
    QTest::mouseDClick(f.list, Qt::LeftButton, {}, row);
    EXPECT_FALSE(f.listOpen());
    EXPECT_EQ(f.editor->Text(), editor::TagCompletionText(second, &shippedTags()));
    EXPECT_EQ(f.keyDowns.back(), 0);
}

TEST(EditorKeysClosing, ClickOnTheTextsScrollBarClosesIt) {
    KeysFixture f;
    f.type("<");
    ASSERT_TRUE(f.listOpen());
    QTest::mousePress(f.editor->textBox()->verticalScrollBar(), Qt::LeftButton);
    EXPECT_FALSE(f.listOpen());
}

TEST(EditorKeysClosing, WithoutListOrDatabaseTypingGoesOn) {
    KeysFixture f;
    // Without a database no list opens, and without a list box typing still writes every key,
    // which gives "<a <b ".
    f.editor->setTagDatabase(nullptr);
    f.type("<a ");
    EXPECT_FALSE(f.listOpen());
    f.editor->setTagDatabase(&shippedTags());
    f.editor->setILB(nullptr);
    f.type("<b ");
    EXPECT_EQ(f.editor->Text(), "<a <b ");
    EXPECT_FALSE(f.listOpen());
}

// ---- auto-indent, typing looks, beeps, shortcuts ----

TEST(EditorKeysIndent, EnterKeepsTheTabsBeforeTheCaret) {
    struct Case {
        const char* text;
        int caret;
        const char* expected;
        int caretAfter;
    };
    // Only Tabs before the caret on its own line are copied, e.g. caret 1 in "\t\tabc" copies one
    // Tab: 1 + 2 for the line break + 1 gives caret 4.
    const Case cases[] = {
        {"\t\tabc", 5, "\t\tabc\r\n\t\t", 9},
        {"\t\tabc", 1, "\t\r\n\t\tabc", 4}, // only the Tabs before the caret count
        {"x\r\n\tb", 5, "x\r\n\tb\r\n\t", 8},
        {"ab", 2, "ab\r\n", 4},
    };
    for (const Case& c : cases) {
        KeysFixture f;
        f.startWith(c.text, c.caret);
        f.key(Qt::Key_Return);
        EXPECT_EQ(f.editor->Text(), c.expected) << c.text;
        EXPECT_EQ(f.editor->SelStart(), c.caretAfter) << c.text;
        EXPECT_EQ(f.keyDowns.back(), 0);
    }
}

TEST(EditorKeysBeeps, MisplacedAngleBracketsBeepInHtmlOnly) {
    struct Case {
        int docType;
        const char* text;
        int caret;
        Qt::Key key;
        int beeps;
    };
    // Beeps happen only for DocHtml: ">" outside a tag, or "<" inside an open tag, but not in a
    // comment, after a closed tag or in script content.
    const Case cases[] = {
        {editor::DocHtml, "text ", 5, Qt::Key_Greater, 1},
        {editor::DocAsp, "text ", 5, Qt::Key_Greater, 0},
        {editor::DocHtml, "<a ", 3, Qt::Key_Less, 1},
        {editor::DocAsp, "<a ", 3, Qt::Key_Less, 0},
        {editor::DocHtml, "<!-- x ", 7, Qt::Key_Less, 0},
        {editor::DocHtml, "<script><!-- if (a ", 19, Qt::Key_Less, 0}, // script is not a tag
        {editor::DocHtml, "<a>", 3, Qt::Key_Less, 0},
    };
    for (const Case& c : cases) {
        KeysFixture f;
        f.editor->PopupTagList = false;
        f.editor->DocType = c.docType;
        f.startWith(c.text, c.caret);
        f.key(c.key);
        EXPECT_EQ(f.beeps, c.beeps) << c.text;
    }
}

TEST(EditorKeysBeeps, LessThanInTheTypedWordClosesTheListThenBeeps) {
    KeysFixture f;
    // The second "<" closes the list, is typed and beeps, since it stands inside the still open
    // "<a".
    f.type("<a<");
    EXPECT_FALSE(f.listOpen());
    EXPECT_EQ(f.beeps, 1);
    EXPECT_EQ(f.editor->Text(), "<a<");
}

TEST(EditorKeysPlacement, ListGoesUnderTheCaretLineInsideTheWindow) {
    KeysFixture f;
    f.type("<");
    const QRect caret = f.editor->textBox()->cursorRect();
    // The caret rectangle is in viewport coordinates, so it is mapped into the window's
    // coordinates before comparing with the list's position.
    const QPoint caretBottom = f.editor->textBox()->viewport()->mapTo(&f.window, caret.bottomLeft());
    EXPECT_GT(f.list->y(), caretBottom.y());
    // The list shows 5 rows and is sized to fit exactly 5.
    EXPECT_EQ(f.list->height(), f.list->CalcHeight(5));
    EXPECT_EQ(f.list->VisibleCount(), 5);

    // At the bottom right of the window it opens above the line and to the left.
    KeysFixture g;
    // 40 line breaks push the caret low, and with wrapping off, 300 x's push it far right; the
    // list must still fit inside the window.
    g.startWith(QString("\r\n").repeated(40) + QString(300, u'x'), 0);
    g.editor->SetWordWrap(false);
    g.editor->SetSelStart(g.editor->TextLen());
    g.editor->textBox()->ensureCursorVisible();
    g.type("<");
    ASSERT_TRUE(g.listOpen());
    EXPECT_TRUE(g.window.rect().contains(g.list->geometry()));
}

TEST(EditorKeysLooks, StyleSheetAndPerlCharactersTakeTheirLook) {
    KeysFixture f;
    f.editor->DocType = editor::DocStyleSheet;
    f.startWith("", 0);
    f.type("p {a:b;}");
    // In "p {a:b;}", index 2 is "{", 4 is ":" and 7 is "}".
    EXPECT_EQ(entriesOf(*f.editor)[2], SyntaxScheme::StyleSheetDelimiters);
    EXPECT_EQ(entriesOf(*f.editor)[4], SyntaxScheme::Text);
    EXPECT_EQ(entriesOf(*f.editor)[7], SyntaxScheme::StyleSheetDelimiters);

    f.editor->DocType = editor::DocPerl;
    f.startWith("", 0);
    // In this line, index 6 is the "#" inside the quotes, while index 10 is the "#" that starts
    // the comment running to the end.
    f.type("$a = \"#\"; # note");
    const std::vector<int> looks = entriesOf(*f.editor);
    EXPECT_EQ(looks[6], SyntaxScheme::Text) << "a hash inside a string";
    EXPECT_EQ(looks[10], SyntaxScheme::Comments);
    EXPECT_EQ(looks.back(), SyntaxScheme::Comments);
}

TEST(EditorKeysLooks, LessThanOutsideATagTakesTheTagLook) {
    KeysFixture f;
    f.editor->PopupTagList = false;
    f.type("x<");
    EXPECT_EQ(entriesOf(*f.editor), join({repeat(SyntaxScheme::Text, 1), repeat(SyntaxScheme::Tags, 1)}));
}

// A character beyond the first plane comes as one key of two units: it takes
// the look of where it is typed like any letter, not the tag's before it.
TEST(EditorKeysLooks, AnEmojiTypedAfterATagTakesTheTextLook) {
    KeysFixture f;
    f.editor->PopupTagList = false;
    f.type("<b>");
    // A single key event carries one character as two UTF-16 units, hence the two text entries
    // expected after the 3 of "<b>".
    QKeyEvent emoji(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("\xF0\x9F\x98\x80"));
    QCoreApplication::sendEvent(f.editor->textBox(), &emoji);
    EXPECT_EQ(entriesOf(*f.editor), join({repeat(SyntaxScheme::Tags, 3), repeat(SyntaxScheme::Text, 2)}));
}

TEST(EditorKeysShortcuts, CtrlKeysRunTheEditorsCommands) {
    KeysFixture f;
    f.startWith("<a>x<b>y", 1);
    // From caret 1 in "<a>x<b>y", the next tag's "<" is at 4, so the caret lands at 5. A second
    // press finds no further tag and stays.
    f.key(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(f.editor->SelStart(), 5);
    f.key(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(f.editor->SelStart(), 5);
    f.key(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(f.editor->SelStart(), 1);
    EXPECT_EQ(f.keyDowns.back(), 0);

    f.editor->SetSelStart(3);
    f.editor->SetSelLength(1);
    // Ctrl+X cuts the selected "x" at 3 to the clipboard, and Ctrl+Z brings it back.
    f.key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(f.editor->Text(), "<a><b>y");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "x");
    f.key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(f.editor->Text(), "<a>x<b>y");
}

// ---- the key table and completions as data ----

TEST(CompletionKeys, ClassifiesKeysWhileAListIsOpen) {
    using editor::PopupKey;
    struct Case {
        int key;
        int shift;
        QChar typed;
        bool typesText;
        PopupKey expected;
    };
    // Each row pairs a key code and shift state with the character it types, if any. In this
    // table, a key that types nothing yields Ignore unless it is one of the listed close, accept
    // or move keys.
    const Case cases[] = {
        {188, 1, u'<', true, PopupKey::Close},
        {188, 0, u',', true, PopupKey::Grow},
        {49, 1, u'!', true, PopupKey::Close},
        {49, 0, u'1', true, PopupKey::Grow},
        {191, 0, u'/', true, PopupKey::Close},
        {187, 0, u'=', true, PopupKey::Close},
        {27, 0, QChar(), false, PopupKey::Close},
        {32, 0, u' ', true, PopupKey::Accept},
        {9, 0, QChar(), false, PopupKey::Accept},
        {13, 0, QChar(), false, PopupKey::Accept},
        {8, 0, QChar(), false, PopupKey::Ignore},
        {37, 0, QChar(), false, PopupKey::Ignore},
        {16, 1, QChar(), false, PopupKey::Ignore},
        {38, 0, QChar(), false, PopupKey::Up},
        {34, 0, QChar(), false, PopupKey::PageDown},
        {86, 2, QChar(), false, PopupKey::Close},
        {86, 0, u'v', true, PopupKey::Grow},
        {65, 0, u'a', true, PopupKey::Grow},
        // A key that types nothing does not lengthen the word.
        {116, 0, QChar(), false, PopupKey::Ignore},
        {65, 2, QChar(), false, PopupKey::Ignore},
    };
    for (const Case& c : cases)
        EXPECT_EQ(editor::ClassifyPopupKey(c.key, c.shift, c.typed, c.typesText), c.expected) << c.key;
}

TEST(CompletionKeys, KeysFromTheListGetTheirUsCharacter) {
    // In these rows, the character is null for a letter key, for a key with no mapping, and for
    // shift state 2.
    EXPECT_EQ(editor::UsCharacter(188, 1), QChar(u'<'));
    EXPECT_EQ(editor::UsCharacter(188, 0), QChar(u','));
    EXPECT_EQ(editor::UsCharacter(222, 1), QChar(u'"'));
    EXPECT_TRUE(editor::UsCharacter(32, 1).isNull());
    EXPECT_TRUE(editor::UsCharacter(188, 2).isNull());
    EXPECT_TRUE(editor::UsCharacter(65, 0).isNull());
}

// Today's elements are offered when "<" is typed, with their attributes,
// boolean ones included, and the listed values of those attributes.
TEST(CompletionEntries, TodaysElementsAttributesAndValuesAreOffered) {
    QStringList tagNames;
    // One caption per tag row, collected to check that the newer elements are present.
    for (const editor::CompletionEntry& row : editor::TagListEntries(shippedTags()))
        tagNames << row.caption;
    for (const char* name :
         {"SECTION", "NAV",      "MAIN",   "ARTICLE", "HEADER",  "FOOTER", "ASIDE",   "FIGURE",
          "VIDEO",   "AUDIO",    "SOURCE", "TRACK",   "PICTURE", "CANVAS", "DETAILS", "SUMMARY",
          "DIALOG",  "TEMPLATE", "TIME",   "MARK",    "FONT",    "CENTER"})
        EXPECT_TRUE(tagNames.contains(name)) << name;
    struct Case {
        const char* tag;
        std::vector<const char*> attributes;
    };
    const Case cases[] = {
        {"VIDEO", {"CONTROLS", "AUTOPLAY", "MUTED", "POSTER", "SRC", "WIDTH", "CLASS", "HIDDEN"}},
        {"INPUT", {"REQUIRED", "PLACEHOLDER", "AUTOFOCUS", "PATTERN", "MIN", "MAX", "TYPE", "NAME"}},
        {"A", {"HREF", "DOWNLOAD", "TARGET", "DRAGGABLE"}},
        {"IMG", {"SRCSET", "LOADING", "ALT"}},
        {"DETAILS", {"OPEN", "NAME"}},
    };
    for (const Case& c : cases) {
        const clsTag* tag = shippedTags().TagDefinitions.Item(c.tag);
        ASSERT_NE(tag, nullptr) << c.tag;
        QStringList names;
        // The captions of the attribute rows for each tag; a case passes when each listed name is
        // among them, in any order.
        for (const editor::CompletionEntry& row : editor::AttributeListEntries(shippedTags(), *tag))
            names << row.caption;
        for (const char* attribute : c.attributes)
            EXPECT_TRUE(names.contains(attribute)) << c.tag << " " << attribute;
    }
    // Collects an attribute definition's value rows in list order, so the PRELOAD check also fixes
    // the order of its rows.
    const auto valuesOf = [](const char* id) {
        QStringList values;
        for (const editor::CompletionEntry& row :
             editor::ValueListEntries(*shippedTags().AttributeDefinitions.Item(id)))
            values << row.caption;
        return values;
    };
    EXPECT_TRUE(valuesOf("TYPE_INPUT").contains("email"));
    EXPECT_TRUE(valuesOf("TYPE_INPUT").contains("date"));
    EXPECT_EQ(valuesOf("PRELOAD"), QStringList({"auto", "metadata", "none"}));
    EXPECT_EQ(shippedTags().AttributeDefinitions.Item("CONTROLS")->Style, "Flag");
    EXPECT_EQ(shippedTags().AttributeDefinitions.Item("REQUIRED")->Style, "Flag");
}

TEST(CompletionEntries, RowsHaveIconsThatResolve) {
    const std::vector<editor::CompletionEntry> tags = editor::TagListEntries(shippedTags());
    // The tag list has exactly one row per tag definition in the database.
    ASSERT_EQ(int(tags.size()), shippedTags().TagDefinitions.Count());
    EXPECT_EQ(tags.front().icon, "tag");
    EXPECT_FALSE(controls::LoadIconResource(tags.front().icon).isNull());
    const clsTag* font = shippedTags().TagDefinitions.Item("FONT");
    ASSERT_NE(font, nullptr);
    // Every attribute row of FONT must name an icon that loads and must carry a non-empty key.
    for (const editor::CompletionEntry& row : editor::AttributeListEntries(shippedTags(), *font)) {
        EXPECT_FALSE(controls::LoadIconResource(row.icon).isNull()) << row.icon.toStdString();
        EXPECT_FALSE(row.key.isEmpty());
    }
    // Attribute styles map to icon names; both URL and RelativeFile share the link icon.
    EXPECT_EQ(editor::AttributeIconName("Color"), "palette");
    EXPECT_EQ(editor::AttributeIconName("URL"), "link");
    EXPECT_EQ(editor::AttributeIconName("RelativeFile"), "link");
    EXPECT_EQ(editor::AttributeIconName("Number"), "text");
}

} // namespace
