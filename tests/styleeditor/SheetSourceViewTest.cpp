/*
 * Tests the line store behind the sheet editor and then the editor widget. The SheetText tests
 * check that every line break becomes CRLF and that the line index (line starts, the line of a
 * position, clamping) matches one recounted from the text after each replace. The fixture gives
 * every test a fresh, shown, focused and active SheetSourceView. The tests drive it with real key,
 * mouse, wheel and input-method events and check text, selection, undo and redo, the clipboard,
 * the bold range and scrolling. Positions are UTF-16 offsets into the CRLF text throughout.
 */
#include "Dev/TQStyleEditor/SheetSourceView.h"

#include "Dev/TQStyleEditor/SheetText.h"
#include "tests/support/GraphemeRows.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

using namespace styleeditor;

namespace {

// Where the lines start, counted afresh from the text.
std::vector<qsizetype> LineStarts(const QString& text) {
    std::vector<qsizetype> starts{0};
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n')
            starts.push_back(i + 1);
    }
    return starts;
}

// Checks the index both ways, start to line and line to start, and also the line count, so a stale
// entry left by an edit shows up.
void ExpectIndexed(const SheetText& text, const std::string& label) {
    const std::vector<qsizetype> starts = LineStarts(text.text());
    ASSERT_EQ(size_t(text.lineCount()), starts.size()) << label;
    for (size_t line = 0; line < starts.size(); ++line) {
        EXPECT_EQ(text.lineStart(qsizetype(line)), starts[line]) << label << " line " << line;
        EXPECT_EQ(text.lineOf(starts[line]), qsizetype(line)) << label;
    }
}

// A lone CR, a lone LF and a CRLF each become one CRLF. "a\r\r\nb\n" reads as a lone CR and then a
// CRLF, giving two breaks, and the final LF gives a final CRLF.
TEST(SheetText, EveryLineBreakBecomesCrLf) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},
        {"a", "a"},
        {"a\nb", "a\r\nb"},
        {"a\r\nb", "a\r\nb"},
        {"a\rb", "a\r\nb"},
        {"\n\n", "\r\n\r\n"},
        {"a\r\r\nb\n", "a\r\n\r\nb\r\n"},
        {"\r", "\r\n"},
    };
    for (const auto& c : cases) {
        SheetText text;
        text.setText(QString::fromLatin1(c.in));
        EXPECT_EQ(text.text(), QString::fromLatin1(c.out)) << c.in;
        ExpectIndexed(text, c.in);
    }
}

TEST(SheetText, LinesAndPositions) {
    SheetText text;
    text.setText(QStringLiteral("P {\r\n\tcolor : red ;\r\n}\r\n"));
    ASSERT_EQ(text.lineCount(), 4);
    EXPECT_EQ(text.lineText(1), QStringLiteral("\tcolor : red ;"));
    EXPECT_EQ(text.lineEnd(0), 3);
    EXPECT_EQ(text.lineText(3), QString());
    EXPECT_EQ(text.lineOf(4), 0) << "the LF of a break belongs to its line";
    EXPECT_EQ(text.clamp(4), 3) << "no position between CR and LF";
    EXPECT_EQ(text.clamp(-5), 0);
    EXPECT_EQ(text.clamp(1000), text.size());
}

// Edits anywhere, with and without breaks, keep the line index true.
TEST(SheetText, EditsKeepTheLineIndex) {
    SheetText text;
    // Breaks are already CRLF here, so the edits below land on known offsets; 4 and 5 are the CR
    // and LF after "H1 {".
    text.setText(QStringLiteral("H1 {\r\n}\r\nP {\r\n\tmargin : 0 ;\r\n}"));
    const struct {
        qsizetype at, length;
        const char* with;
    } edits[] = {
        {0, 0, "X"},           {0, 1, ""},
        {4, 2, "\r\n\r\n"},    {6, 4, ""},
        {3, 0, "a\r\nb\r\nc"}, {0, 1000, "one line"},
        {8, 0, "\r\nend\r\n"}, {0, 0, "\r\n"},
        {2, 3, "zz"},
    };
    for (const auto& e : edits) {
        QString expected = text.text();
        // The expected text comes from QString::replace with start and length cut to the text's
        // size. Out-of-range edits such as {0, 1000} are therefore expected to be clipped to the
        // end, not refused.
        const qsizetype at = std::min(e.at, expected.size());
        expected.replace(at, std::min(e.length, expected.size() - at), QString::fromLatin1(e.with));
        text.replace(e.at, e.length, QString::fromLatin1(e.with));
        EXPECT_EQ(text.text(), expected) << e.with;
        ExpectIndexed(text, e.with);
    }
}

class SheetSourceViewTest : public ::testing::Test {
protected:
    // Showing, focusing and activating the view before processing events lets the QTest key events
    // below reach it.
    void SetUp() override {
        view.resize(300, 200);
        view.show();
        view.setFocus();
        QApplication::setActiveWindow(&view);
        QApplication::processEvents();
    }
    void type(const QString& text) { QTest::keyClicks(&view, text); }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(&view, key, modifiers);
    }
    SheetSourceView view;
};

TEST_F(SheetSourceViewTest, TypingDeletingAndUndoing) {
    // SetText turns the LF into CRLF and does not count as a modification.
    view.SetText(QStringLiteral("P {\n}"));
    EXPECT_FALSE(view.IsModified());
    // The caret goes after "P {", at 3, so Return inserts a CRLF there.
    view.SetSelection(3, 0);
    key(Qt::Key_Return);
    type(QStringLiteral("\tcolor : red ;"));
    EXPECT_EQ(view.Text(), QStringLiteral("P {\r\n\tcolor : red ;\r\n}"));
    EXPECT_TRUE(view.IsModified());

    key(Qt::Key_Backspace);
    key(Qt::Key_Backspace);
    EXPECT_EQ(view.Text(), QStringLiteral("P {\r\n\tcolor : red\r\n}"));
    // Delete at a line's end takes the whole break.
    key(Qt::Key_Delete);
    EXPECT_EQ(view.Text(), QStringLiteral("P {\r\n\tcolor : red}"));
    view.SetSelection(5, 0);
    key(Qt::Key_Backspace);
    EXPECT_EQ(view.Text(), QStringLiteral("P {\tcolor : red}"));

    // Each run of one kind is one step back.
    const QString steps[] = {
        QStringLiteral("P {\r\n\tcolor : red}"),
        QStringLiteral("P {\r\n\tcolor : red\r\n}"),
        QStringLiteral("P {\r\n\tcolor : red ;\r\n}"),
        QStringLiteral("P {\r\n\r\n}"),
        QStringLiteral("P {\r\n}"),
    };
    // The five presses undo, in order: the lone Backspace, the Delete, the two Backspaces as one
    // run, the typing, and the Return. Two Redo calls from the start then reapply the Return and
    // the typing, giving steps[2].
    for (const QString& step : steps) {
        key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(view.Text(), step);
    }
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(view.Text(), steps[4]) << "nothing more to undo";
    view.Redo();
    view.Redo();
    EXPECT_EQ(view.Text(), steps[2]);
}

TEST_F(SheetSourceViewTest, SelectionIsReplacedAndPastedBreaksBecomeCrLf) {
    view.SetText(QStringLiteral("H1 { }\r\nP { }"));
    view.SetSelection(0, 0);
    // Two Shift+Right presses from 0 select "H1", and typing replaces the selection.
    key(Qt::Key_Right, Qt::ShiftModifier);
    key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(view.SelText(), QStringLiteral("H1"));
    type(QStringLiteral("H2"));
    EXPECT_EQ(view.Text(), QStringLiteral("H2 { }\r\nP { }"));

    key(Qt::Key_End, Qt::ControlModifier);
    key(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(view.SelStart(), 5);
    QGuiApplication::clipboard()->setText(QStringLiteral("\nEM { }\rA { }\n"));
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(view.Text(), QStringLiteral("H2 { \r\nEM { }\r\nA { }\r\n"));

    view.SelectAll();
    key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(view.Text(), QString());
    // Other programs take lines ended by LF from the clipboard.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("H2 { \nEM { }\nA { }\n"));
    view.SetText(QStringLiteral("A { }\r\nB { }"));
    // Start 4, length 6 in "A { }\r\nB { }" covers "}\r\nB {", and the copy turns its CRLF into
    // one LF.
    view.SetSelection(4, 6);
    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("}\nB {"));
}

// Backspace takes a surrogate pair whole, a lone low surrogate alone: never
// half a line break with it.
TEST_F(SheetSourceViewTest, BackspaceTakesWholeCharactersAndWholeBreaks) {
    // Case one, caret at 4 after a lone low surrogate, removes only that unit. Case two, caret at
    // 5 after the pair at 3 and 4, removes both. Case three, caret at 3 just after the CRLF,
    // removes both CR and LF.
    const struct {
        QString text;
        long caret;
        QString left;
    } cases[] = {
        {QStringLiteral("A\r\n") + QChar(0xDC00) + u'B', 4, QStringLiteral("A\r\nB")},
        {QStringLiteral("A\r\n") + QChar(0xD83D) + QChar(0xDE00) + u'B', 5, QStringLiteral("A\r\nB")},
        {QStringLiteral("A\r\nB"), 3, QStringLiteral("AB")},
    };
    for (const auto& c : cases) {
        view.SetText(c.text);
        view.SetSelection(c.caret, 0);
        key(Qt::Key_Backspace);
        EXPECT_EQ(view.Text(), c.left) << c.caret;
    }
}

// While an input method composes at the caret, Delete and Ctrl+Delete take
// what they take without it: the composed text is no part of the sheet.
// Right, Left and Delete go over whole characters, an emoji after Thai,
// Devanagari, Khmer or Myanmar letters too.
TEST_F(SheetSourceViewTest, CaretStepsAndDeleteTakeWholeCharacters) {
    for (const testenv::GraphemeRow& row : testenv::GraphemeRows()) {
        // starts gets each character's start offset plus the text's end, summed from the UTF-16
        // sizes of the row's characters. Right must stop at every entry after 0, and Left at every
        // entry before the end.
        QList<long> starts{0}, right;
        for (const QString& character : row.characters)
            starts << starts.last() + long(character.size());
        view.SetText(row.text());
        for (qsizetype i = 0; i < row.characters.size(); ++i) {
            key(Qt::Key_Right);
            right << view.SelStart();
        }
        EXPECT_EQ(right, starts.mid(1)) << row.script;
        for (qsizetype k = row.characters.size(); k > 0; --k) {
            key(Qt::Key_Left);
            EXPECT_EQ(view.SelStart(), starts[k - 1]) << row.script;
        }
        // Delete at each character's start must remove exactly that character, checked against the
        // rest of the characters joined back together.
        for (qsizetype k = 0; k < row.characters.size(); ++k) {
            view.SetText(row.text());
            view.SetSelection(starts[k], 0);
            key(Qt::Key_Delete);
            QStringList rest = row.characters;
            rest.removeAt(k);
            EXPECT_EQ(view.Text(), rest.join(QString())) << row.script << " " << k;
        }
    }
}

// A key that types a character beyond the first plane (an emoji, a rare
// CJK ideograph) types it, as any other.
TEST_F(SheetSourceViewTest, CharactersBeyondTheFirstPlaneAreTyped) {
    view.SetText(QStringLiteral("a"));
    view.SetSelection(1, 0);
    // Key_unknown has no key meaning, so only the event's text, a surrogate pair in each case, can
    // insert the character.
    for (const QString typed : {QStringLiteral("\U0001F600"), QStringLiteral("\U00020000")})
        QTest::sendKeyEvent(QTest::Click, &view, Qt::Key_unknown, typed, Qt::NoModifier);
    EXPECT_EQ(view.Text(), QStringLiteral("a\U0001F600\U00020000"));
}

TEST_F(SheetSourceViewTest, DeletingWhileComposingCountsTheSheetsTextOnly) {
    const struct {
        const char* name;
        QString composing;
        Qt::KeyboardModifiers modifiers;
    } cases[] = {
        {"Delete", QStringLiteral("\U0001F600x"), Qt::NoModifier},
        {"Ctrl+Delete", QStringLiteral("xyz"), Qt::ControlModifier},
    };
    // Each case first records what the key does with no composition, then repeats it with preedit
    // text shown at the caret and expects the same text. The empty event afterwards ends
    // composition, so the next case starts clean.
    for (const auto& c : cases) {
        view.SetText(QStringLiteral("P { margin: 0 }"));
        view.SetSelection(4, 0);
        key(Qt::Key_Delete, c.modifiers);
        const QString plain = view.Text();
        view.SetText(QStringLiteral("P { margin: 0 }"));
        view.SetSelection(4, 0);
        // A QInputMethodEvent with preedit text and no commit string only shows that text; its
        // length must not widen what Delete removes.
        QInputMethodEvent composing(c.composing, {});
        QApplication::sendEvent(&view, &composing);
        key(Qt::Key_Delete, c.modifiers);
        EXPECT_EQ(view.Text(), plain) << c.name;
        QInputMethodEvent done;
        QApplication::sendEvent(&view, &done);
    }
}

// An input method's composing shows at the caret and becomes text only when committed.
TEST_F(SheetSourceViewTest, ComposedTextGoesInWhenCommitted) {
    view.SetText(QStringLiteral("P { content: \"\" }"));
    // Position 14 lies between the two quotes.
    view.SetSelection(14, 0);
    QInputMethodEvent composing(QStringLiteral("\u00b4"), {});
    QApplication::sendEvent(&view, &composing);
    // The repaint draws the preedit, and drawing it still leaves the sheet's text unchanged.
    view.viewport()->repaint();
    EXPECT_EQ(view.Text(), QStringLiteral("P { content: \"\" }"));
    QInputMethodEvent committed;
    committed.setCommitString(QStringLiteral("\u00e9"));
    QApplication::sendEvent(&view, &committed);
    EXPECT_EQ(view.Text(), QStringLiteral("P { content: \"\u00e9\" }"));
    // Committing é at 14 puts the caret one past it, at 15, and counts as the user's change.
    EXPECT_EQ(view.SelStart(), 15);
    EXPECT_TRUE(view.IsModified());
}

// The marked rule stays marked as the text around and inside it changes.
TEST_F(SheetSourceViewTest, TheBoldStretchFollowsTheEdits) {
    view.SetText(QStringLiteral("H1 { }\r\nP { }\r\nEM { }"));
    // The range {8, 5} is "P { }", which starts right after "H1 { }\r\n". Typing "XX" at 0 moves
    // it to 10, and "Q" at 12, inside it, stretches it to 6.
    view.SetBoldRange(TextRange{8, 5});
    view.SetSelection(0, 0);
    type(QStringLiteral("XX"));
    ASSERT_TRUE(view.BoldRange());
    EXPECT_EQ(view.BoldRange()->start, 10);
    view.SetSelection(12, 0);
    type(QStringLiteral("Q"));
    EXPECT_EQ(view.BoldRange()->length, 6);
    // Selecting exactly 10 to 16 is bold, while 9 to 11 straddles the range's start and is not.
    view.SetSelection(10, 6);
    EXPECT_TRUE(view.SelBold());
    view.SetSelection(9, 2);
    EXPECT_FALSE(view.SelBold());

    // The editor's own rewrite of the text before it moves it, too.
    view.ReplaceRange(0, 2, QString());
    EXPECT_EQ(view.BoldRange()->start, 8);
    EXPECT_FALSE(view.IsModified()) << "the editor's rewrite is not the user's change";
    // Deleting 7 to 16 takes the whole range plus text around it, so no bold range is left.
    view.SetSelection(7, 9);
    key(Qt::Key_Delete);
    EXPECT_FALSE(view.BoldRange());
}

// A sheet of many lines: the caret's line comes on screen however far it is.
TEST_F(SheetSourceViewTest, FarPositionsComeIntoView) {
    QString text;
    for (int i = 0; i < 20000; ++i)
        text += QStringLiteral("R%1 { }\r\n").arg(i);
    view.SetText(text);
    QScrollBar* bar = view.verticalScrollBar();
    EXPECT_LT(bar->maximum(), 20000) << "the last screen is full";
    EXPECT_GT(bar->maximum(), 19980);
    const qsizetype line = 15000;
    view.SetSelection(long(text.indexOf(QStringLiteral("R15000 "))), 0);
    EXPECT_EQ(bar->value(), line) << "off screen: to the top";

    // Down past the bottom scrolls the least.
    const int first = bar->value();
    // Forty Down presses from the top row take the caret past the bottom of a 200-pixel view, and
    // the view must scroll only as far as it needs.
    for (int i = 0; i < 40; ++i)
        key(Qt::Key_Down);
    EXPECT_GT(bar->value(), first);
    EXPECT_LT(bar->value(), first + 40);
    key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(view.SelStart(), 0);

    // A click lands in the line drawn there.
    bar->setValue(100);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    EXPECT_EQ(view.SelStart(), text.indexOf(QStringLiteral("R100 ")));
}

// A double click takes a CSS word whole; a drag selects from where it began.
TEST_F(SheetSourceViewTest, TheMouseSelects) {
    view.SetText(QStringLiteral("P {\r\n\tfont-size : 1em ;\r\n}"));
    QWidget* area = view.viewport();
    const int rowHeight = view.fontMetrics().lineSpacing();
    const QPoint inWord(4 + view.fontMetrics().horizontalAdvance(QStringLiteral("\tfon")),
                        4 + rowHeight * 3 / 2);
    QTest::mouseDClick(area, Qt::LeftButton, Qt::NoModifier, inWord);
    EXPECT_EQ(view.SelText(), QStringLiteral("font-size"));

    // The press near the top-left is position 0, and the move is sent with the left button held,
    // so release gives a selection from 0 up to the word point.
    QTest::mousePress(area, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    QMouseEvent move(QEvent::MouseMove, inWord, area->mapToGlobal(inWord), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(area, &move);
    QTest::mouseRelease(area, Qt::LeftButton, Qt::NoModifier, inWord);
    EXPECT_EQ(view.SelStart(), 0);
    EXPECT_TRUE(view.SelText().startsWith(QStringLiteral("P {\r\n\tfon"))) << view.SelText().toStdString();
}

// A line taller than the view (a data: URI of 80 KB): the caret stays on
// screen wherever it goes in the line, and the wheel goes through it by rows.
TEST_F(SheetSourceViewTest, ALineTallerThanTheViewIsGoneThroughByRows) {
    const QString uri = QStringLiteral("P { background: url(data:image/png;base64,") + QString(80000, u'A') +
                        QStringLiteral(") }");
    const long lineStart = 8;
    view.SetText(QStringLiteral("H1 { }\r\n") + uri + QStringLiteral("\r\nEM { }"));
    const auto caretOnScreen = [&] {
        // The caret rectangle from the input-method query is compared with the viewport's
        // geometry. The +1 lets a caret end exactly on the viewport's lower edge, since
        // QRect::bottom is one less than top plus height.
        const QRect caret = static_cast<QWidget&>(view).inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const QRect shown = view.viewport()->geometry();
        return caret.top() >= shown.top() && caret.bottom() <= shown.bottom() + 1;
    };
    // Three positions in the long line: its middle, just before the closing " }", and near its
    // start. Each one is checked after typing, Down and PageDown.
    for (const long at : {lineStart + 40000, lineStart + long(uri.size()) - 2, lineStart + 500}) {
        view.SetSelection(at, 0);
        EXPECT_TRUE(caretOnScreen()) << at;
        type(QStringLiteral("x"));
        EXPECT_TRUE(caretOnScreen()) << at;
        key(Qt::Key_Down);
        EXPECT_TRUE(caretOnScreen()) << at;
        key(Qt::Key_PageDown);
        EXPECT_TRUE(caretOnScreen()) << at;
    }
    key(Qt::Key_Home, Qt::ControlModifier);
    const QPoint inView(10, 10);
    long previous = 0;
    for (int notch = 0; notch < 3; ++notch) {
        QWheelEvent wheel(inView, view.viewport()->mapToGlobal(inView), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.viewport(), &wheel);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        EXPECT_GT(view.SelStart(), std::max(previous, lineStart)) << "notch " << notch;
        EXPECT_LT(view.SelStart(), lineStart + 2000) << "notch " << notch << ": a few rows on";
        previous = view.SelStart();
    }
}

// Lines longer than the view wrap; Home and End keep to the row on screen.
TEST_F(SheetSourceViewTest, LongLinesWrapAtTheViewsWidth) {
    QString selectors;
    // Forty selectors of about nine characters each make one line far wider than 300 pixels, so it
    // wraps.
    for (int i = 0; i < 40; ++i)
        selectors += QStringLiteral(".item%1, ").arg(i);
    view.SetText(selectors + QStringLiteral("\r\nP { }"));
    view.SetSelection(0, 0);
    // End from 0 must stop at the end of the first row, after 0 and before the line's trailing ",
    // ".
    key(Qt::Key_End);
    EXPECT_GT(view.SelStart(), 0);
    EXPECT_LT(view.SelStart(), selectors.size() - 2);
    key(Qt::Key_Down);
    EXPECT_LT(view.SelStart(), selectors.size()) << "Down goes to the next row of the same line";
    key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(view.SelStart(), view.TextLen());
}

} // namespace
