/*
 * Checks how Qt key events become US-layout virtual key codes, how modifier flags combine into a
 * shift mask, the reverse lookup from a code to a Qt key, and which typed text counts as
 * printable.
 */
#include "platform/VirtualKey.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

// One expected mapping: the Qt key and modifiers of a press, and the code it must yield.
struct KeyRow {
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    int code;
};

TEST(VirtualKey, UsKeyboardCodes) {
    // A shifted symbol reports the key it sits on: Percent with Shift gives 53, the same as 5. The
    // keypad modifier picks separate codes, so keypad 1 is 97 and keypad period is 110, against
    // 190 for the main period.
    const KeyRow rows[] = {
        {Qt::Key_A, Qt::NoModifier, 65},
        {Qt::Key_Z, Qt::ShiftModifier, 90},
        {Qt::Key_5, Qt::NoModifier, 53},
        {Qt::Key_Percent, Qt::ShiftModifier, 53},
        {Qt::Key_Less, Qt::ShiftModifier, 188},
        {Qt::Key_Greater, Qt::ShiftModifier, 190},
        {Qt::Key_QuoteDbl, Qt::ShiftModifier, 222},
        {Qt::Key_Return, Qt::NoModifier, 13},
        {Qt::Key_Escape, Qt::NoModifier, 27},
        {Qt::Key_Tab, Qt::NoModifier, 9},
        {Qt::Key_Delete, Qt::NoModifier, 46},
        {Qt::Key_Period, Qt::NoModifier, 190},
        {Qt::Key_1, Qt::KeypadModifier, 97},
        {Qt::Key_Period, Qt::KeypadModifier, 110},
        {Qt::Key_F12, Qt::NoModifier, 123},
        {Qt::Key_BraceLeft, Qt::ShiftModifier, 219},
    };
    for (const KeyRow& row : rows) {
        // A real press event is built from the row, as the widgets would receive it.
        QKeyEvent event(QEvent::KeyPress, row.qtKey, row.modifiers);
        EXPECT_EQ(platform::VirtualKeyCode(event), row.code) << row.qtKey;
    }
}

TEST(VirtualKey, ShiftMaskAndReverseLookup) {
    // Modifier flags add up, so Shift with Alt gives 5 and Control alone gives 2.
    EXPECT_EQ(platform::ShiftMask(Qt::ShiftModifier | Qt::AltModifier), 5);
    EXPECT_EQ(platform::ShiftMask(Qt::ControlModifier), 2);
    EXPECT_EQ(platform::QtKeyFromVirtualKey(9), Qt::Key_Tab);
    EXPECT_EQ(platform::QtKeyFromVirtualKey(65), Qt::Key_A);
    EXPECT_EQ(platform::QtKeyFromVirtualKey(188), Qt::Key_Comma);
    // A code with no known key maps to Key_unknown rather than failing.
    EXPECT_EQ(platform::QtKeyFromVirtualKey(7), Qt::Key_unknown);
}

// A key's text counts as typed by its first whole character.
TEST(VirtualKey, TypedTextIsPrintableByItsFirstCharacter) {
    // A surrogate pair, an emoji or a flag counts by its first whole character. Control
    // characters, DEL, empty text and a lone high surrogate do not count as printable.
    const std::pair<QString, bool> rows[] = {
        {"a", true},          {"\u0E01", true},
        {"\U0001F600", true}, {"\U0001F1EB\U0001F1F7", true},
        {"\U00020000", true}, {"", false},
        {"\t", false},        {"\r", false},
        {"\x7F", false},      {QString(QChar(0xD83D)), false},
    };
    for (const auto& [text, printable] : rows)
        EXPECT_EQ(platform::TypesPrintable(text), printable) << text.toStdString();
}

} // namespace
