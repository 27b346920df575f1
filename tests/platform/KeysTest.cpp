/*
 * Checks the names given to key codes, and how KeyText puts the modifiers of a bit mask before the
 * name: 3 gives Ctrl+Shift, 7 adds Alt, in the order Ctrl, Alt, Shift.
 */
#include "platform/Keys.h"

#include <QSet>
#include <gtest/gtest.h>

TEST(Keys, NamesOfTheKeysAndKeyTexts) {
    const std::pair<int, const char*> cases[] = {
        {65, "A"},  {48, "0"},     {32, "Space"},  {13, "Enter"}, {9, "Tab"},  {116, "F5"}, {123, "F12"},
        {187, "="}, {188, ","},    {189, "-"},     {190, "."},    {46, "Del"}, {45, "Ins"}, {34, "PgDn"},
        {38, "Up"}, {97, "Num 1"}, {110, "Num ."}, {300, ""},     {-1, ""},
    };
    for (const auto& [code, name] : cases)
        EXPECT_EQ(platform::KeyCodeName(code), QString::fromLatin1(name)) << code;
    EXPECT_EQ(platform::KeyText(116, 3), "Ctrl+Shift+F5");
    EXPECT_EQ(platform::KeyText(65, 7), "Ctrl+Alt+Shift+A");
    EXPECT_EQ(platform::KeyText(9, 0), "Tab");
}

// Names are compared case-folded, so two codes whose names differ only in case count as a
// duplicate; quotes and ampersands are kept out, since a name goes into a quoted value and a menu
// text.
TEST(Keys, EveryKeyHasADistinctNameFitForAQuotedValueAndAMenu) {
    QSet<QString> seen;
    for (int code = 0; code <= 255; ++code) {
        const QString name = platform::KeyCodeName(code);
        ASSERT_FALSE(name.isEmpty()) << code;
        EXPECT_FALSE(name.contains(QLatin1Char('"')) || name.contains(QLatin1Char('&'))) << code;
        EXPECT_FALSE(seen.contains(name.toCaseFolded())) << "duplicate name " << name.toStdString();
        seen.insert(name.toCaseFolded());
    }
}
