// Right, Left, their Shift forms and Delete step over whole characters in
// every kind of text box, the source editor's included, whatever script the
// characters before an emoji are in.
#include "controls/WholeCharacterCaret.h"

#include "platform/RichTextBox.h"
#include "tests/support/GraphemeRows.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A text box as the test drives it: its text, its caret and selection.
struct Box {
    // A label for failure messages, followed by functions that make one kind of text box and set
    // and read its text, caret and selection.
    const char* kind;
    std::function<QWidget*()> make;
    std::function<void(QWidget*, const QString&, int)> set; // text and caret
    std::function<QString(QWidget*)> text;
    std::function<int(QWidget*)> caret;
    std::function<QString(QWidget*)> selected;
};

// Serves both QTextEdit-style classes. textCursor returns a copy, so the moved cursor has to be
// set back.
template <class Edit> Box textBox(const char* kind) {
    return {kind,
            [] { return new Edit; },
            [](QWidget* w, const QString& text, int caret) {
                auto* edit = static_cast<Edit*>(w);
                edit->setPlainText(text);
                QTextCursor c = edit->textCursor();
                c.setPosition(caret);
                edit->setTextCursor(c);
            },
            [](QWidget* w) { return static_cast<Edit*>(w)->toPlainText(); },
            [](QWidget* w) { return static_cast<Edit*>(w)->textCursor().position(); },
            [](QWidget* w) { return static_cast<Edit*>(w)->textCursor().selectedText(); }};
}

std::vector<Box> boxes() {
    // QLineEdit has its own text and cursor calls, so it gets its own lambdas rather than the
    // template.
    return {
        {"line box", [] { return new QLineEdit; },
         [](QWidget* w, const QString& text, int caret) {
             static_cast<QLineEdit*>(w)->setText(text);
             static_cast<QLineEdit*>(w)->setCursorPosition(caret);
         },
         [](QWidget* w) { return static_cast<QLineEdit*>(w)->text(); },
         [](QWidget* w) { return static_cast<QLineEdit*>(w)->cursorPosition(); },
         [](QWidget* w) { return static_cast<QLineEdit*>(w)->selectedText(); }},
        textBox<QPlainTextEdit>("many-line box"),
        textBox<QTextEdit>("rich box"),
        textBox<platform::RichTextBox>("source editor"),
    };
}

} // namespace

TEST(WholeCharacterCaret, StepsAndDeletesWholeCharactersInEveryBox) {
    // Installed once before any box is made, and relied on for all four kinds.
    WholeCharacterCaret::Install();
    for (const Box& box : boxes()) {
        std::unique_ptr<QWidget> widget(box.make());
        widget->show();
        for (const testenv::GraphemeRow& row : testenv::GraphemeRows()) {
            const QString text = row.text();
            const auto where = [&](const char* what) {
                return std::string(box.kind) + ", " + row.script + ": " + what;
            };
            // starts holds each character boundary in UTF-16 units. For a, a 2-unit emoji and b,
            // that is 0, 1, 3, 4.
            QList<int> starts{0}, right, left;
            for (const QString& character : row.characters)
                starts << starts.last() + int(character.size());
            box.set(widget.get(), text, 0);
            // From 0, each Right must land on the next boundary and never between the units of one
            // character.
            for (qsizetype i = 0; i < row.characters.size(); ++i) {
                QTest::keyClick(widget.get(), Qt::Key_Right);
                right << box.caret(widget.get());
            }
            EXPECT_EQ(right, starts.mid(1)) << where("Right");
            for (qsizetype i = 0; i < row.characters.size(); ++i) {
                // The caret is recorded before each Left and prepended, so the list reads upward
                // and must equal the same boundaries, ending at 0.
                left.prepend(box.caret(widget.get()));
                QTest::keyClick(widget.get(), Qt::Key_Left);
            }
            EXPECT_EQ(left, starts.mid(1)) << where("Left");
            EXPECT_EQ(box.caret(widget.get()), 0) << where("Left");
            for (qsizetype k = 0; k < row.characters.size(); ++k) {
                // Delete changes the text, so each check resets text and caret first. Shift+Right
                // from a character's start, and Shift+Left from its end, must each select exactly
                // that character.
                box.set(widget.get(), text, starts[k]);
                QTest::keyClick(widget.get(), Qt::Key_Right, Qt::ShiftModifier);
                EXPECT_EQ(box.selected(widget.get()), row.characters[k]) << where("Shift+Right");
                box.set(widget.get(), text, starts[k]);
                QTest::keyClick(widget.get(), Qt::Key_Delete);
                QStringList rest = row.characters;
                rest.removeAt(k);
                EXPECT_EQ(box.text(widget.get()), rest.join(QString())) << where("Delete");
                // After Delete the caret stays where the removed character began.
                EXPECT_EQ(box.caret(widget.get()), starts[k]) << where("Delete");
                box.set(widget.get(), text, starts[k + 1]);
                QTest::keyClick(widget.get(), Qt::Key_Left, Qt::ShiftModifier);
                EXPECT_EQ(box.selected(widget.get()), row.characters[k]) << where("Shift+Left");
            }
        }
    }
}
