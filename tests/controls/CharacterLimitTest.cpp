// A text box with a length limit counts whole characters and cuts only
// between them, whether the text is set, pasted or typed.
#include "controls/CharacterLimit.h"

#include "tests/support/GraphemeRows.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString kGrin = "\U0001F600";
const QString kEAcute = "e\u0301";

} // namespace

TEST(CharacterLimit, ALineBoxKeepsWholeCharactersUpToItsLimit) {
    QLineEdit box;
    CharacterLimit::Apply(&box, 5);
    EXPECT_EQ(CharacterLimit::Of(&box), 5);
    box.setText("abcd" + kGrin + "x");
    EXPECT_EQ(box.text(), "abcd" + kGrin);
    box.setText("abcde" + kGrin);
    EXPECT_EQ(box.text(), "abcde");
    box.setText("abcd" + kEAcute + "x");
    EXPECT_EQ(box.text(), "abcd" + kEAcute);

    // A paste keeps what fits of itself, at the caret, and nothing of the
    // box's own text is lost.
    box.setText("ab");
    box.setCursorPosition(1);
    QApplication::clipboard()->setText(kGrin + kGrin + kGrin + kGrin + "z");
    box.paste();
    EXPECT_EQ(box.text(), "a" + kGrin + kGrin + kGrin + "b");
    EXPECT_EQ(box.cursorPosition(), 7);

    // Typing past the limit adds nothing, and undo never brings back a text
    // over the limit.
    box.setFocus();
    QTest::keyClicks(&box, "xy");
    EXPECT_EQ(box.text(), "a" + kGrin + kGrin + kGrin + "b");
    box.undo();
    EXPECT_LE(platform::TextLimit::Count(box.text()), 5);
}

TEST(CharacterLimit, AManyLineBoxKeepsWholeCharactersUpToItsLimit) {
    QPlainTextEdit box;
    CharacterLimit::Apply(&box, 6, CharacterLimit::Unit::CodeUnits);
    box.setPlainText("abcde" + kEAcute);
    EXPECT_EQ(box.toPlainText(), "abcde");
    box.setPlainText("ab");
    QTextCursor at = box.textCursor();
    at.setPosition(1);
    box.setTextCursor(at);
    box.insertPlainText(kGrin + kGrin + kGrin);
    EXPECT_EQ(box.toPlainText(), "a" + kGrin + kGrin + "b");
    EXPECT_EQ(box.textCursor().position(), 5);
    box.undo();
    EXPECT_LE(box.toPlainText().size(), 6);
    // Typing within the limit is undone as usual.
    box.setPlainText("ab");
    box.moveCursor(QTextCursor::End);
    box.insertPlainText("c");
    box.undo();
    EXPECT_EQ(box.toPlainText(), "ab");
}

// A limit one character (or one unit) short of a text of any script drops
// that last character whole, in either kind of box.
TEST(CharacterLimit, BoxesKeepTheCharactersOfEveryScriptWhole) {
    for (const testenv::GraphemeRow& row : testenv::GraphemeRows()) {
        const qsizetype count = row.characters.size();
        QLineEdit line;
        CharacterLimit::Apply(&line, int(count - 1));
        line.setText(row.text());
        EXPECT_EQ(line.text(), row.left(count - 1)) << row.script;
        line.setText(row.left(1));
        line.insert(row.text());
        EXPECT_EQ(line.text(), row.left(1) + row.left(count - 2)) << row.script << ": typed at the end";

        QPlainTextEdit many;
        CharacterLimit::Apply(&many, int(row.text().size() - 1), CharacterLimit::Unit::CodeUnits);
        many.insertPlainText(row.text());
        EXPECT_EQ(many.toPlainText(), row.left(count - 1)) << row.script;
    }
}
