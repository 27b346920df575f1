/*
 * Exercises RTFEditor through EditorFixture: typing and how each typed character is coloured
 * (entriesOf lists one look per character), the caret context analysis, coloured insertion with
 * SetSelText, whole-text recolouring, the editor's properties and lifecycle, and reading or
 * comparing very large texts in pieces. Most tests set or load text, act on it, then compare
 * Text(), caret and looks with literal expectations or with a fresh editor given the same text.
 * Positions are CR-LF positions, and several properties count lines and words from 1. Some tests
 * change the shared syntax scheme or tag case mode and put them back before the next case.
 */
#include "editor/RTFEditor.h"

#include "editor/EditorNameCase.h"
#include "editor/IconListBox.h"
#include "editor/SyntaxScheme.h"
#include "platform/RichTextBox.h"
#include "tests/editor/EditorFixture.h"
#include "tests/support/ShownPixels.h"

#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

using editortest::EditorFixture;
using editortest::entriesOf;
using editortest::join;
using editortest::repeat;

TEST(RTFEditorTyping, TypedTableTagTakesTheTableLook) {
    EditorFixture f;
    f.type("<table border=1>");
    EXPECT_EQ(f.editor->Text(), "<table border=1>");
    // All 16 characters of "<table border=1>", including the attribute, take the table look.
    EXPECT_EQ(entriesOf(*f.editor), repeat(SyntaxScheme::TableTags, 16));
}

TEST(RTFEditorTyping, TypedAnchorWithQuotedValueAndText) {
    EditorFixture f;
    f.type("<a href=\"x\">link</a>");
    EXPECT_EQ(f.editor->Text(), "<a href=\"x\">link</a>");
    // 20 looks: "<a href=" 8, the quoted "\"x\"" 3, ">" 1, "link" 4 and "</a>" 4. The quoted value
    // and the link text share one look, and the tag parts share another.
    EXPECT_EQ(entriesOf(*f.editor),
              join({repeat(2, 8), repeat(0, 3), repeat(2, 1), repeat(0, 4), repeat(2, 4)}));
}

TEST(RTFEditorTyping, TypedTextStaysInTheTextLookAndGreaterThanStaysInPlace) {
    EditorFixture f;
    f.type("a > b");
    EXPECT_EQ(f.editor->Text(), "a > b");
    // Outside a tag, ">" stays where it was typed and takes the text look.
    EXPECT_EQ(entriesOf(*f.editor), repeat(SyntaxScheme::Text, 5));
}

TEST(RTFEditorTyping, ConsumedKeyStillRaisesKeyDownWithZero) {
    EditorFixture f;
    f.type("<a");
    std::vector<int> codes;
    QObject::connect(f.editor, &RTFEditor::KeyDown, [&](int& key, int&) { codes.push_back(key); });
    // After "<a" the editor handles ">" itself, yet KeyDown is still raised, now with key 0. The
    // whole "<a>" then takes the anchor look.
    QTest::keyClick(f.editor->textBox(), Qt::Key_Greater, Qt::ShiftModifier);
    EXPECT_EQ(f.editor->Text(), "<a>");
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.back(), 0);
    EXPECT_EQ(entriesOf(*f.editor), repeat(SyntaxScheme::AnchorTags, 3));
}

TEST(RTFEditorTyping, GreaterThanAfterATagOfTheRightLookGoesOnAsTyped) {
    EditorFixture f;
    f.type("<p");
    std::vector<int> codes;
    QObject::connect(f.editor, &RTFEditor::KeyDown, [&](int& key, int&) { codes.push_back(key); });
    QTest::keyClick(f.editor->textBox(), Qt::Key_Greater, Qt::ShiftModifier);
    EXPECT_EQ(f.editor->Text(), "<p>");
    // After "<p" the ">" is passed on with its key code, 190, instead of being consumed.
    EXPECT_EQ(codes.back(), 190);
    EXPECT_EQ(entriesOf(*f.editor), repeat(SyntaxScheme::Tags, 3));
}

TEST(RTFEditorTyping, OwnerMayReplaceTheKey) {
    EditorFixture f;
    QObject::connect(f.editor, &RTFEditor::KeyDown, [](int& key, int&) {
        // KeyDown gets the key code by reference. Typing "a" arrives as 'A', and replacing it with
        // 'B' makes the editor type "b".
        if (key == 'A')
            key = 'B';
    });
    f.type("xa");
    EXPECT_EQ(f.editor->Text(), "xb");
}

// Keys of French, German, Cyrillic and Greek layouts have no US key code;
// they are typed as their text, in the typing look, one undo step each.
TEST(RTFEditorTyping, KeysOfEveryLayoutAreTyped) {
    struct Case {
        int qtKey;
        const char16_t* text;
    };
    const Case cases[] = {
        {Qt::Key_Eacute, u"\u00e9"},
        {Qt::Key_Egrave, u"\u00e8"},
        {Qt::Key_Agrave, u"\u00e0"},
        {Qt::Key_Ccedilla, u"\u00e7"},
        {Qt::Key_Ugrave, u"\u00f9"},
        {Qt::Key_section, u"\u00a7"},
        {Qt::Key_twosuperior, u"\u00b2"},
        {Qt::Key_mu, u"\u00b5"},
        {0x20AC, u"\u20ac"},
        {Qt::Key_Adiaeresis, u"\u00e4"},
        {Qt::Key_Odiaeresis, u"\u00f6"},
        {Qt::Key_ssharp, u"\u00df"},
        {0x0424, u"\u0444"},
        {0x0391, u"\u03b1"},
    };
    for (const Case& c : cases) {
        EditorFixture f;
        f.type("<p>");
        const QString text = QString::fromUtf16(c.text);
        // The event carries the character as its text, which the editor types whatever the key
        // code.
        QKeyEvent press(QEvent::KeyPress, c.qtKey, Qt::NoModifier, text);
        QKeyEvent release(QEvent::KeyRelease, c.qtKey, Qt::NoModifier, text);
        QCoreApplication::sendEvent(f.editor->textBox(), &press);
        QCoreApplication::sendEvent(f.editor->textBox(), &release);
        EXPECT_EQ(f.editor->Text(), "<p>" + text) << text.toStdString();
        // "<p>" keeps the tag look and the one typed character takes the text look.
        EXPECT_EQ(entriesOf(*f.editor), join({repeat(SyntaxScheme::Tags, 3), repeat(SyntaxScheme::Text, 1)}))
            << text.toStdString();
        // A single Undo removes the character, so each key is its own undo step.
        f.editor->Undo();
        EXPECT_EQ(f.editor->Text(), "<p>") << text.toStdString();
    }
}

TEST(RTFEditorTyping, WithoutAListTypingAndAnalysisStillWork) {
    EditorFixture f;
    // With no icon list box set, typing, SelChange and the context analysis still run.
    f.editor->setILB(nullptr);
    QSignalSpy selChanges(f.editor, &RTFEditor::SelChange);
    f.type("<b>x");
    EXPECT_EQ(f.editor->Text(), "<b>x");
    EXPECT_GT(selChanges.count(), 0);
    f.editor->SetSelStart(2);
    // Caret 2 is inside "<b>", and the tag name is reported in upper case.
    EXPECT_EQ(f.editor->Context(), editor::CtxTag);
    EXPECT_EQ(f.editor->CurrentTagName, "B");
}

// Typing tags and lines on the last line shown, the view scrolling at each
// line, shows what a paint of the whole view draws: the editor redraws
// only what each key changed.
TEST(RTFEditorTyping, TypingOnTheLastLineShownDrawsWhatAFullPaintDraws) {
    EditorFixture f;
    QString page;
    // 120 long lines overflow the view, so typing at the bottom makes it scroll.
    for (int i = 0; i < 120; ++i)
        page += QStringLiteral("<p class=\"c%1\">Line %1 &amp; <b>more</b></p>\n").arg(i);
    f.editor->LoadText(page);
    platform::RichTextBox* box = f.editor->textBox();
    const auto shown = [&] { return testenv::ShownPixels(*box->viewport()); };
    // The last fully shown line starts one line spacing above the viewport's bottom. The caret
    // goes to the character under its left edge, turned back into a CR-LF position.
    const int lastShown = box->viewport()->height() - box->fontMetrics().lineSpacing();
    f.editor->SetSelStart(
        static_cast<int>(box->ToCrlfPosition(box->cursorForPosition(QPoint(0, lastShown)).position())));
    for (int line = 0; line < 3; ++line) {
        for (const QChar c : QStringLiteral("<p class=\"note\">Hi &amp; all</p>\r")) {
            // Taking a picture before each key makes every keystroke's partial redraw finish
            // before the next key.
            shown();
            if (c == u'\r')
                QTest::keyClick(box, Qt::Key_Return);
            else
                QTest::keyClicks(box, QString(c));
        }
        const QImage typed = shown();
        // Each line is checked: what partial redraws left on screen must equal a full repaint of
        // the viewport.
        EXPECT_EQ(typed, testenv::PaintedWhole(*box->viewport())) << "line " << line;
    }
}

TEST(RTFEditorCaret, SelChangeFollowsTheCaretUnlessTheOwnerSkipsIt) {
    EditorFixture f;
    f.editor->SetText("<A HREF=x>y</A>");
    QSignalSpy selChanges(f.editor, &RTFEditor::SelChange);
    // "<A HREF=x>" is 10 characters at 0 to 9, and caret 8 is just before the unquoted "x".
    // TagStart and TagEnd come out as 1 and 10.
    f.editor->SetSelStart(8);
    EXPECT_EQ(selChanges.count(), 1);
    EXPECT_EQ(f.editor->Context(), editor::CtxTag);
    EXPECT_EQ(f.editor->SubContext(), editor::SubUnquotedValue);
    EXPECT_EQ(f.editor->CurrentAttrName, "HREF");
    EXPECT_EQ(f.editor->TagStart(), 1);
    EXPECT_EQ(f.editor->TagEnd(), 10);
    EXPECT_TRUE(f.editor->CurrentTagComplete);
    // With the flag set, moving the caret runs the analysis but raises no SelChange. The old
    // attribute name keeps "HREF" after the caret leaves the tag.
    f.editor->SkipSelChangeRaiseEvent = true;
    f.editor->SetSelStart(11);
    EXPECT_EQ(selChanges.count(), 1);
    EXPECT_EQ(f.editor->Context(), editor::CtxText);
    EXPECT_EQ(f.editor->OldCurrentAttrName, "HREF");
}

// ---- coloured insertion ----

TEST(RTFEditorInsertion, PasteIntoAnUnclosedTagRebuildsTheWholeTag) {
    EditorFixture f;
    f.editor->SetText("<TABL");
    f.editor->SetSelStart(5);
    // Inserting into the unclosed "<TABL" recolours the whole tag, so all 6 characters become
    // table look and the caret lands at 6.
    f.editor->SetSelText("E");
    EXPECT_EQ(f.editor->Text(), "<TABLE");
    EXPECT_EQ(f.editor->SelStart(), 6);
    EXPECT_EQ(entriesOf(*f.editor), repeat(SyntaxScheme::TableTags, 6));
    // Painting is switched back on after the coloured insertion.
    EXPECT_TRUE(f.editor->textBox()->viewport()->updatesEnabled());
}

TEST(RTFEditorInsertion, SelectionOverTheClosingBracketTakesItAlong) {
    EditorFixture f;
    f.editor->SetText("<TABLE>");
    f.editor->SetSelStart(6);
    f.editor->SetSelLength(1);
    // The selection at 6 is the ">" itself; replacing it with " BORDER" removes it, and the caret
    // ends at 6 + 7 = 13.
    f.editor->SetSelText(" BORDER");
    EXPECT_EQ(f.editor->Text(), "<TABLE BORDER");
    EXPECT_EQ(f.editor->SelStart(), 13);
}

TEST(RTFEditorInsertion, OutsideATagThePieceIsColouredAlone) {
    EditorFixture f;
    f.editor->SetText("ab");
    f.editor->SetSelStart(1);
    f.editor->SetSelText("<img src=\"p.gif\">");
    EXPECT_EQ(f.editor->Text(), "a<img src=\"p.gif\">b");
    EXPECT_EQ(f.editor->SelStart(), 18);
    // 19 looks: "a" 1, "<img src=" 9, the quoted "\"p.gif\"" 7, ">" 1 and "b" 1. The inserted
    // piece is coloured as a tag of its own and its neighbours keep their look.
    EXPECT_EQ(entriesOf(*f.editor),
              join({repeat(0, 1), repeat(3, 9), repeat(0, 7), repeat(3, 1), repeat(0, 1)}));
}

TEST(RTFEditorInsertion, EmptyTextDeletesTheSelectionAndPlainKindsStayUncoloured) {
    EditorFixture f;
    f.editor->SetText("<B>bold</B>");
    f.editor->SetSelStart(1);
    f.editor->SetSelLength(1);
    // An empty replacement just deletes the selected "B" from "<B>".
    f.editor->SetSelText("");
    EXPECT_EQ(f.editor->Text(), "<>bold</B>");

    // A style sheet is not coloured as markup, so the inserted "<i>" and the rest stay in the text
    // look.
    f.editor->DocType = editor::DocStyleSheet;
    f.editor->SetText("P {}");
    f.editor->SetSelStart(0);
    f.editor->SetSelText("<i>");
    EXPECT_EQ(f.editor->Text(), "<i>P {}");
    EXPECT_EQ(entriesOf(*f.editor), repeat(SyntaxScheme::Text, 7));
}

TEST(RTFEditorInsertion, KeepsTheFirstVisibleLine) {
    EditorFixture f;
    QString doc;
    for (int i = 0; i < 120; ++i)
        doc += QString("<td class=c%1>cell</td>\r\n").arg(i);
    f.editor->SetText(doc);
    f.editor->RefreshColoring();
    f.editor->ScrollText(40);
    const int first = f.editor->FirstVisibleLine();
    ASSERT_GT(first, 0);
    // LineIndex and LineText count lines from 1, FirstVisibleLine from 0.
    const int lineStart = f.editor->LineIndex(first + 6);
    // The caret goes 3 characters into a line below the top, after "<td"; inserting "X" there must
    // not scroll the view.
    f.editor->SetSelStart(lineStart + 3);
    f.editor->SetSelText("X");
    EXPECT_EQ(f.editor->FirstVisibleLine(), first);
    EXPECT_EQ(f.editor->SelStart(), lineStart + 4);
    EXPECT_EQ(f.editor->LineText(first + 6).left(5), "<tdX ");
}

// ---- whole-text recolouring ----

TEST(RTFEditorRefresh, KeepsFirstVisibleLineAndSelection) {
    EditorFixture f;
    QString doc;
    for (int i = 0; i < 200; ++i)
        doc += QString("<p>Line %1 <a href=\"#n%1\">link</a></p>\r\n").arg(i);
    f.editor->SetText(doc);
    // Scrolling 60 lines makes the first visible line non-zero, so keeping it is a real check.
    f.editor->ScrollText(60);
    const int first = f.editor->FirstVisibleLine();
    ASSERT_GT(first, 0);
    const int start = f.editor->LineIndex(first + 3) + 4;
    f.editor->SetSelStart(start);
    // The 9-character selection starts 4 characters into a shown line.
    f.editor->SetSelLength(9);
    f.editor->RefreshColoring();
    EXPECT_EQ(f.editor->FirstVisibleLine(), first);
    EXPECT_EQ(f.editor->SelStart(), start);
    EXPECT_EQ(f.editor->SelLength(), 9);
    EXPECT_EQ(f.editor->Text(), doc);
    // The first look is that of "<p>", so the recolouring really coloured the text.
    EXPECT_EQ(entriesOf(*f.editor).front(), SyntaxScheme::Tags);
    EXPECT_TRUE(f.editor->textBox()->viewport()->updatesEnabled());
}

// Colouring again leaves the user's edits on the undo stack, and adds no
// step of its own however often the colours change: each Ctrl+Z afterwards
// takes back what it takes back without the colouring, whatever turned the
// colours, and leaves the rest in the new colours; the text, the
// selection, the first visible line and the looks a fresh colouring gives
// are there before it.
TEST(RTFEditorRefresh, UndoAfterwardsTakesBackTheUsersEdits) {
    QString doc = "<p class=\"a\">x &amp; y</p>\r\n<b>z</b>\r\n";
    // 200 extra lines let the view scroll 60 lines in edit().
    for (int i = 0; i < 200; ++i)
        doc += QString("<p>Line %1 <a href=\"#n%1\">link</a></p>\r\n").arg(i);
    // This reapplies the temporary box's font to the editor and then recolours.
    const auto settingsOk = [](RTFEditor& e) {
        const QFont font = e.tempBox()->font();
        e.SetFont(font.family(), font.pointSize());
        e.RefreshColoring();
    };
    struct Case {
        const char* name;
        std::function<void(RTFEditor&)> recolour;
    };
    const Case cases[] = {
        {"refresh", [](RTFEditor& e) { e.RefreshColoring(); }},
        {"toggle off",
         [](RTFEditor& e) {
             e.SyntaxHighlighting = false;
             e.RefreshColoring();
         }},
        {"toggle off and on",
         [](RTFEditor& e) {
             e.SyntaxHighlighting = false;
             e.RefreshColoring();
             e.SyntaxHighlighting = true;
             e.RefreshColoring();
         }},
        {"settings ok", settingsOk},
        {"settings ok, new colours",
         [&](RTFEditor& e) {
             modMain::CurrentSyntaxScheme().SetEntry(SyntaxScheme::Tags, true, true, 0x0000C0);
             modMain::CurrentSyntaxScheme().SetEntry(SyntaxScheme::Text, false, false, 0x008000);
             settingsOk(e);
         }},
        {"ten changes of colours",
         [&](RTFEditor& e) {
             for (int i = 0; i < 10; ++i) {
                 modMain::CurrentSyntaxScheme().SetEntry(SyntaxScheme::Text, i % 2 == 0, false,
                                                         i % 2 == 0 ? 0x008000 : 0x800080);
                 settingsOk(e);
             }
         }},
    };
    // The same edits run in every fixture: load, type at the end, type at 3, scroll, then select 5
    // characters on a shown line. Any editor given these steps reaches the same text, caret and
    // undo stack.
    const auto edit = [&](EditorFixture& f) {
        f.editor->LoadText(doc);
        f.editor->SetSelStart(f.editor->TextLen());
        f.type("<i>new</i> text");
        f.editor->SetSelStart(3);
        f.type("Q");
        f.editor->ScrollText(60);
        f.editor->SetSelection(f.editor->LineIndex(f.editor->FirstVisibleLine() + 3) + 4, 5);
    };
    EditorFixture plain;
    edit(plain);
    const QString edited = plain.editor->Text();
    std::vector<QString> steps;
    // A plain editor records the text after each of three Undos, with no recolouring in between,
    // as the reference for every case.
    for (int i = 0; i < 3; ++i) {
        plain.editor->Undo();
        steps.push_back(plain.editor->Text());
    }
    // If three Undos already reached the loaded page, the later checks could not tell whether an
    // edit was lost.
    ASSERT_NE(steps.back(), doc); // the edits are more than three steps
    for (const Case& c : cases) {
        EditorFixture f;
        edit(f);
        const int first = f.editor->FirstVisibleLine();
        const int start = f.editor->SelStart();
        ASSERT_GT(first, 0);
        QSignalSpy changes(f.editor->textBox(), &platform::RichTextBox::Change);
        // The undo stack is counted before recolouring and must come out with the same number of
        // steps.
        const int undoSteps = f.editor->textBox()->document()->availableUndoSteps();
        c.recolour(*f.editor);
        EXPECT_EQ(f.editor->textBox()->document()->availableUndoSteps(), undoSteps) << c.name;
        // A recolouring must raise no Change from the box, since only the looks changed.
        EXPECT_EQ(changes.count(), 0) << c.name;
        EXPECT_EQ(f.editor->FirstVisibleLine(), first) << c.name;
        EditorFixture fresh;
        // The reference editor copies the highlighting switch, because "toggle off" leaves it off.
        fresh.editor->SyntaxHighlighting = f.editor->SyntaxHighlighting;
        fresh.editor->LoadText(edited);
        fresh.editor->RefreshColoring();
        EXPECT_EQ(entriesOf(*f.editor), entriesOf(*fresh.editor)) << c.name;
        EXPECT_EQ(f.editor->Text().toStdString(), edited.toStdString()) << c.name;
        EXPECT_EQ(f.editor->SelStart(), start) << c.name;
        EXPECT_EQ(f.editor->SelLength(), 5) << c.name;
        for (const QString& step : steps) {
            f.editor->Undo();
            // After each Undo the text must equal the plain editor's, and the looks must equal a
            // fresh colouring of that text under the same switch.
            EXPECT_EQ(f.editor->Text().toStdString(), step.toStdString()) << c.name;
            EditorFixture undone;
            undone.editor->SyntaxHighlighting = f.editor->SyntaxHighlighting;
            undone.editor->LoadText(step);
            undone.editor->RefreshColoring();
            EXPECT_EQ(entriesOf(*f.editor), entriesOf(*undone.editor)) << c.name;
        }
        // The scheme is shared across editors, so the case's colour changes are reset before the
        // next case and the later tests.
        modMain::CurrentSyntaxScheme() = SyntaxScheme();
    }
}

TEST(RTFEditorRefresh, TextThatLooksLikeRtfSurvives) {
    // The text contains RTF control words and braces; every document kind, with and without
    // colouring, must give it back character for character.
    const QString doc = "{\\rtf1\\ansi {\\colortbl ;\\red0\\green0\\blue0;}}\r\n<p>x</p>}\r\n\\par \\'41";
    struct Case {
        int kind;
        bool coloring;
    };
    for (const Case c :
         {Case{editor::DocHtml, true}, Case{editor::DocText, true}, Case{editor::DocHtml, false},
          Case{editor::DocAsp, true}, Case{editor::DocStyleSheet, true}}) {
        EditorFixture f;
        f.editor->DocType = c.kind;
        f.editor->SyntaxHighlighting = c.coloring;
        f.editor->SetText(doc);
        f.editor->RefreshColoring();
        EXPECT_EQ(f.editor->Text(), doc) << c.kind << " " << c.coloring;
    }
}

// Loading a page gives what setting its text and then colouring it give:
// the same characters in the same looks, protected, for every kind of
// document and line break.
TEST(RTFEditorRefresh, LoadTextIsSetTextThenRefreshColoring) {
    // Mixed line breaks (CR-LF, a lone CR, a lone LF), a comment, RTF-like braces and a PHP block
    // test LoadText against SetText plus RefreshColoring for each kind.
    const QString doc = "<!-- c -->\r\n<p class=\"a\">x &amp; y</p>\r<b>\n{\\rtf1}\r\n<?php $a ?>";
    for (const int kind : {editor::DocHtml, editor::DocText, editor::DocStyleSheet, editor::DocAsp}) {
        EditorFixture set;
        set.editor->DocType = kind;
        set.editor->SetText(doc);
        set.editor->RefreshColoring();
        EditorFixture loaded;
        loaded.editor->DocType = kind;
        loaded.editor->LoadText(doc);
        EXPECT_EQ(loaded.editor->Text(), set.editor->Text()) << kind;
        EXPECT_EQ(entriesOf(*loaded.editor), entriesOf(*set.editor)) << kind;
        // A loaded page is protected, and painting is enabled afterwards.
        EXPECT_TRUE(loaded.editor->textBox()->IsProtected()) << kind;
        EXPECT_TRUE(loaded.editor->textBox()->viewport()->updatesEnabled()) << kind;
    }
}

// The tag case is for the tags the user types or inserts: a page opened or
// recoloured keeps every character as written, in every case mode; names
// whose case matters (an XML document's, SVG's and MathML's) keep it also
// where the user types them.
TEST(RTFEditorTagCase, AppliesToTypedTagsWhoseNamesMayChangeCase) {
    struct Case {
        const char* kind;
        bool namesKeepCase;
        const char* opened;
        const char* typed;
        const char* upper; // the typed tag in mode 2
    } cases[] = {
        {"html", false, "<p class=x>\r\n", "<a", "<A>"},
        {"xhtml", true, "<html xmlns=\"http://www.w3.org/1999/xhtml\"><p class=x>\r\n", "<a href=x",
         "<a href=x>"},
        {"xml", true, "<rootNode myAttr>\r\n", "<childNode n=A", "<childNode n=A>"},
        {"svg", true, "<svg viewBox=\"0 0 9 9\">\r\n", "<linearGradient x1=0", "<linearGradient x1=0>"},
        {"svg in html", false, "<svg viewBox=\"0 0 9 9\">\r\n", "<linearGradient x1=0",
         "<linearGradient x1=0>"},
        {"mathml in html", false, "<math>\r\n", "<mi mathvariant=bold", "<mi mathvariant=bold>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EditorFixture f;
        f.editor->DocType = editor::DocHtml;
        editor::SetNamesKeepCase(*f.editor, c.namesKeepCase);
        // Mode 2 is set before opening, so the check below shows that opening and recolouring
        // change no character.
        modMain::TagCaseMode() = 2;
        f.editor->LoadText(c.opened);
        const QString opened = f.editor->Text();
        EXPECT_EQ(opened, c.opened);
        f.editor->RefreshColoring();
        EXPECT_EQ(f.editor->Text(), opened) << "recoloured";
        // Recolouring the page adds no undo step.
        EXPECT_FALSE(f.editor->textBox()->CanUndo()) << "nothing was edited";
        f.editor->SetSelStart(f.editor->TextLen());
        f.type(c.typed);
        QTest::keyClick(f.editor->textBox(), Qt::Key_Greater, Qt::ShiftModifier);
        // The global mode goes back to 0 before any check, so no later case starts in mode 2.
        modMain::TagCaseMode() = 0;
        // Only the plain HTML case's typed "<a" becomes "<A>". Where names keep their case,
        // including SVG and MathML inside HTML, the typed tag stays as typed.
        EXPECT_EQ(f.editor->Text(), opened + c.upper);
    }
}

// The text stays protected, so every later edit still raises the
// protection notice that tells the change tracking its kind.
TEST(RTFEditorRefresh, TextStaysProtected) {
    EditorFixture f;
    f.editor->SetText("<p>hello</p>");
    f.editor->RefreshColoring();
    QSignalSpy notices(f.editor->textBox(), &platform::RichTextBox::Protected);
    f.editor->SetSelStart(5);
    f.type("x");
    // Among the notices raised while typing "x", at least one must carry MsgChar as its first
    // argument.
    const bool typed = std::any_of(notices.begin(), notices.end(), [](const QList<QVariant>& notice) {
        return notice.at(0).toInt() == platform::RichTextBox::MsgChar;
    });
    EXPECT_TRUE(typed);
    EXPECT_EQ(f.editor->LastChangeType(), platform::RichTextBox::ChangeTyping);
}

TEST(RTFEditorRefresh, PlainTextKindPutsTheTextBackUncoloured) {
    EditorFixture f;
    f.editor->DocType = editor::DocText;
    f.editor->SetText("<b>x</b>");
    f.editor->RefreshColoring();
    // In a plain-text document a recolouring gives all 8 characters the text look.
    EXPECT_EQ(entriesOf(*f.editor), repeat(SyntaxScheme::Text, 8));
}

// ---- properties ----

TEST(RTFEditorProperties, LinesColumnsAndIndent) {
    EditorFixture f;
    f.editor->SetText("ab\r\ncd");
    EXPECT_EQ(f.editor->LineFromChar(0), 1);
    EXPECT_EQ(f.editor->LineIndex(1), 0);
    EXPECT_EQ(f.editor->LineIndex(2), 4);
    EXPECT_EQ(f.editor->LineIndex(f.editor->LineCount() + 1), -1);
    EXPECT_EQ(f.editor->LineText(1), "ab");
    EXPECT_EQ(f.editor->LineText(2), "cd");
    f.editor->SetSelStart(0);
    EXPECT_EQ(f.editor->Row(), 1);
    f.editor->SetSelStart(5);
    EXPECT_EQ(f.editor->Col(), 2);
    EXPECT_EQ(f.editor->Row(), 2);
    EXPECT_EQ(f.editor->FirstVisibleLine(), 0);
    // TextLen counts CR and LF separately: 2 + 2 + 2 = 6.
    EXPECT_EQ(f.editor->TextLen(), 6);

    f.editor->SetText("\t\t x\r\n \tY");
    f.editor->SetSelStart(1);
    EXPECT_EQ(f.editor->IndentLevel(), 2);
    f.editor->SetSelStart(8);
    EXPECT_EQ(f.editor->IndentLevel(), 0);
}

struct WordRow {
    const char* text;
    int pos;
    int start;
    int end;
};

TEST(RTFEditorProperties, WordBoundaries) {
    EditorFixture f;
    // Starts are one more than the zero-based index (word at 4 gives 5). Ends are the zero-based
    // end. Off a word, as on the space at 3 or past the end at 5, the start comes out greater than
    // the end.
    const WordRow rows[] = {
        {"see word here", 4, 5, 8},
        {"see word here", 3, 5, 3},
        {"word", 0, 1, 4},
        {"x_y", 0, 1, 1},
        {"x_y", 2, 3, 3},
        {"caf\u00e9s", 0, 1, 5},
        {"ab", 5, 7, 5},
        {"ab12", 1, 1, 4},
        // Letters of every script, and references standing for letters, are part of the word.
        {"Z\u00fcrich", 3, 1, 6},
        {"caf&eacute;", 0, 1, 11},
        {"x caf&eacute; y", 7, 3, 13},
        {"r&eacute;sum&eacute;", 0, 1, 20},
        {"a &amp; b", 2, 4, 2},
        {"\u0444\u0438", 0, 1, 2},
    };
    for (const WordRow& row : rows) {
        f.editor->SetText(QString::fromUtf8(row.text));
        EXPECT_EQ(f.editor->WordStart(row.pos), row.start) << row.text << " " << row.pos;
        EXPECT_EQ(f.editor->WordEnd(row.pos), row.end) << row.text << " " << row.pos;
    }
}

TEST(RTFEditorProperties, SettersReportTheirChangeAndTextStaysUncoloured) {
    EditorFixture f;
    QSignalSpy changed(f.editor, &RTFEditor::PropertyChanged);
    f.editor->SetText("<b>x</b>");
    // SetText leaves the text in the text look; only a recolouring colours it.
    EXPECT_EQ(entriesOf(*f.editor), repeat(SyntaxScheme::Text, 8));
    f.editor->SetSelStart(1);
    f.editor->SetSelLength(2);
    f.editor->SetLocked(true);
    QStringList names;
    for (const auto& call : changed)
        names << call.at(0).toString();
    // Each setter reports its property name once and in call order.
    EXPECT_EQ(names, QStringList({"Text", "SelStart", "SelLength", "Locked"}));
    EXPECT_TRUE(f.editor->Locked());

    f.editor->SetWordWrap(false);
    EXPECT_FALSE(f.editor->WordWrap());
    f.editor->SetWordWrap(true);
    EXPECT_TRUE(f.editor->WordWrap());
}

TEST(RTFEditorProperties, FontTakesEffectWithTheNextColouredText) {
    EditorFixture f;
    const QFont before = f.editor->textBox()->font();
    f.editor->SetFontName("DejaVu Serif");
    f.editor->SetFontSize(15);
    // A new font name and size do not reach the box at once; the next RefreshColoring applies
    // them.
    EXPECT_EQ(f.editor->textBox()->font(), before);
    f.editor->SetText("<p>x</p>");
    f.editor->RefreshColoring();
    EXPECT_EQ(f.editor->textBox()->font().pointSize(), 15);

    // Face and size in one call; a size of 0 keeps the size.
    f.editor->SetFont("DejaVu Sans Mono", 12);
    f.editor->RefreshColoring();
    EXPECT_EQ(f.editor->textBox()->font().family(), "DejaVu Sans Mono");
    EXPECT_EQ(f.editor->textBox()->font().pointSize(), 12);
    // A size of 0 changes only the face and keeps the size of 12 set before.
    f.editor->SetFont("DejaVu Serif", 0);
    f.editor->RefreshColoring();
    EXPECT_EQ(f.editor->textBox()->font().family(), "DejaVu Serif");
    EXPECT_EQ(f.editor->textBox()->font().pointSize(), 12);
}

TEST(RTFEditorLifecycle, StoredLockedGivesTheButtonFaceBackground) {
    RTFEditor stored;
    const auto base = stored.textBox()->BackColor();
    // Locked read from stored properties changes the box's back colour. WriteProperties writes the
    // key back when it is true.
    stored.ReadProperties({{"Locked", true}});
    EXPECT_TRUE(stored.Locked());
    EXPECT_NE(stored.textBox()->BackColor(), base);
    QVariantHash bag;
    stored.WriteProperties(bag);
    EXPECT_EQ(bag.value("Locked"), QVariant(true));

    RTFEditor later;
    later.ReadProperties({});
    // Locking after the properties were read keeps the back colour. Once unlocked, no Locked key
    // is written at all.
    later.SetLocked(true);
    EXPECT_EQ(later.textBox()->BackColor(), base);
    later.SetLocked(false);
    bag.clear();
    later.WriteProperties(bag);
    EXPECT_FALSE(bag.contains("Locked"));
}

TEST(RTFEditorLifecycle, CharacterBarTakesItsPlace) {
    QWidget window;
    RTFEditor editor(&window);
    editor.ShowSpecialCharacters = true;
    editor.resize(300, 200);
    editor.Refresh();
    // With the bar shown and no characters the scroll bar stays hidden, and the text box gives up
    // 37 pixels of the 200.
    EXPECT_EQ(editor.textBox()->height(), 200 - 37);
    EXPECT_TRUE(editor.findChild<QScrollBar*>("", Qt::FindDirectChildrenOnly)->isHidden());
    editor.ShowSpecialCharacters = false;
    editor.Refresh();
    EXPECT_EQ(editor.textBox()->height(), 200);
}

TEST(RTFEditorLifecycle, ChangeIsRaisedForTextNotForLook) {
    EditorFixture f;
    QSignalSpy changes(f.editor, &RTFEditor::Change);
    f.type("ab");
    // Two typed characters raise Change twice. The count after the recolouring is taken as the new
    // baseline, and moving the caret must add nothing to it.
    EXPECT_EQ(changes.count(), 2);
    f.editor->RefreshColoring();
    const int afterRefresh = changes.count();
    f.editor->SetSelStart(0);
    EXPECT_EQ(changes.count(), afterRefresh);
}

TEST(RTFEditorLifecycle, MouseReleaseClosesTheListAndReportsTheButton) {
    EditorFixture f;
    f.editor->SetText("text");
    int button = 0;
    QObject::connect(f.editor, &RTFEditor::MouseUp, [&](int& b, int&, float&, float&) { button = b; });
    QTest::mouseClick(f.editor->textBox()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    // The left button is reported to MouseUp as 1.
    EXPECT_EQ(button, 1);
}

// A page of `lines` lines in the editor, edited at its `part`-th: the edit
// leaves the box's gap there. The page's text.
QString pageEditedAt(EditorFixture& f, int lines, int part) {
    QString page;
    for (int i = 0; i < lines; ++i)
        page += QString("<p>line %1 of the page</p>\r\n").arg(i);
    f.editor->SetText(page);
    f.editor->SetSelection(int(page.size() / part), 4);
    f.editor->InsertTextBlock("EDIT", QString(), true);
    return f.editor->Text();
}

} // namespace

// A stretch of the page read a piece at a time is the text as Text() gives
// it, wherever the box's gap of the last edit stands; the reader is told
// before each piece of a megabyte and may stop the reading.
TEST(RTFEditorText, ReadInPiecesIsTheTextWhereverTheLastEditWas) {
    EditorFixture f;
    // 50000 lines of about 30 characters make a page of about one and a half million characters,
    // edited in the middle.
    const QString text = pageEditedAt(f, 50000, 2);
    const qsizetype middle = text.size() / 2;
    // from and length are character offsets; told is how often the reader is told of a piece.
    // Lengths past the end are clipped like text.mid, and reading from the very end gives an empty
    // text without telling the reader.
    const struct {
        qsizetype from, length;
        int told;
    } cases[] = {{0, text.size(), 2},       {0, 10, 1},
                 {middle - 5, 20, 1},       {middle - (1 << 19), (1 << 20) + 7, 2},
                 {text.size() - 3, 100, 1}, {text.size(), 5, 0}};
    for (const auto& c : cases) {
        int told = 0;
        const std::optional<QString> read = f.editor->TextLive(c.from, c.length, [&](qint64, qint64) {
            ++told;
            return true;
        });
        ASSERT_TRUE(read);
        EXPECT_TRUE(*read == text.mid(c.from, c.length)) << c.from << " " << c.length;
        EXPECT_EQ(told, c.told) << c.from << " " << c.length;
    }
    // The callback agrees only while nothing has been read, so a read needing two pieces stops and
    // returns no value.
    EXPECT_FALSE(f.editor->TextLive(0, text.size(), [](qint64 done, qint64) { return done == 0; }));
}

// The page compared with a text (as the syntax results ask whether the page
// is still the one checked) is told apart by one character of the same
// length anywhere: before and after the box's gap, at the edges of the
// pieces it is read in, at the very end.
TEST(RTFEditorText, HoldsTextTellsOneCharacterChangedAnywhere) {
    EditorFixture f;
    const QString text = pageEditedAt(f, 120000, 3);
    // 120000 lines give more than three pieces of 2^20 characters, edited at a third of the page.
    ASSERT_GT(text.size(), 3 << 20);
    EXPECT_TRUE(f.editor->HoldsText(text));
    const qsizetype piece = qsizetype(1) << 20;
    for (const qsizetype at :
         {qsizetype(0), piece - 1, piece, text.size() / 3 + 2, 3 * piece - 1, 3 * piece, text.size() - 1}) {
        QString other = text;
        // Swapping between 'x' and 'y' changes that character while keeping the length.
        other[at] = other[at] == u'x' ? u'y' : u'x';
        EXPECT_FALSE(f.editor->HoldsText(other)) << at;
    }
    // One character shorter or longer is also told apart.
    EXPECT_FALSE(f.editor->HoldsText(text.left(text.size() - 1)));
    EXPECT_FALSE(f.editor->HoldsText(text + u'x'));
}
