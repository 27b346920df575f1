/*
 * Checks the conversions that mimic BASIC text and number rules. Val reads whatever number leads a
 * string, and RoundHalfEven and the integer conversions round half-way values to the even
 * neighbour. CLng and CInt throw a VbError when a value is out of range or the text is not a
 * number, IsNumeric says whether text would convert, and VbTrim strips spaces only.
 */
#include "platform/VbConvert.h"

#include "platform/VbError.h"

#include <gtest/gtest.h>

using namespace platform;

// Val skips blanks even between digits, so "1 2 3" gives 123. It stops at the first character that
// cannot continue the number ("1,000" gives 1) and yields 0 when nothing numeric leads. Four hex
// digits wrap to a signed 16-bit value, so "&HFFFF" gives -1 and "&H8000" gives -32768, while
// "&H10000" stays 65536. Too many hex digits, or an exponent that overflows ("1e999"), also give
// 0.
TEST(VbConvert, ValReadsTheLeadingNumber) {
    const std::pair<const char*, double> cases[] = {
        {"42", 42},     {"  12abc", 12},    {"1 2 3", 123},     {"-3.5", -3.5},
        {"- 5", -5},    {".5", 0.5},        {"1.2.3", 1.2},     {"1e3", 1000},
        {"2.5D2", 250}, {"1e", 1},          {"1e+x", 1},        {"abc", 0},
        {"", 0},        {"+", 0},           {"&H10", 16},       {"&hff", 255},
        {"&HFFFF", -1}, {"&H8000", -32768}, {"&H10000", 65536}, {"&HFFFFFFFF", -1},
        {"&O17", 15},   {"&H", 0},          {"&HG", 0},         {"&H123456789", 0},
        {"\t7\n", 7},   {"1,000", 1},       {"4.00.2900", 4},   {"1e999", 0},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(text)), expected) << text;
}

TEST(VbConvert, RoundingGoesToTheEvenNeighbour) {
    // Only exact halves go to the even side, so 2.5 and -2.5 both give magnitude 2. Values a hair
    // off the half, such as 2.4999 and 2.5001, round to the nearer integer.
    const std::pair<double, double> cases[] = {{0.5, 0},   {1.5, 2},    {2.5, 2},    {-0.5, 0},
                                               {-1.5, -2}, {2.4999, 2}, {2.5001, 3}, {-2.5, -2}};
    for (const auto& [value, expected] : cases)
        EXPECT_DOUBLE_EQ(RoundHalfEven(value), expected) << value;
    // CLng rounds the same way: 2.5 gives 2 but 3.5 gives 4.
    EXPECT_EQ(CLng(2.5), 2);
    EXPECT_EQ(CLng(3.5), 4);
    // -32768.4 rounds to the lowest 16-bit value and so raises no error.
    EXPECT_EQ(CInt(-32768.4), -32768);
    // VbInt floors while VbFix drops the fraction: -1.5 gives -2 and -1 respectively.
    EXPECT_DOUBLE_EQ(VbInt(-1.5), -2);
    EXPECT_DOUBLE_EQ(VbFix(-1.5), -1);
}

TEST(VbConvert, ConversionsCheckTheirRangeAndTheirText) {
    // Runs one conversion and returns the number of the VbError it throws, or 0 when it returns
    // normally. Across these cases, 6 marks a value out of range and 13 marks text that does not
    // convert.
    const auto errorOf = [](auto&& convert) {
        try {
            convert();
        } catch (const VbError& e) {
            return e.number();
        }
        return 0;
    };
    EXPECT_EQ(errorOf([] { CLng(2147483647.4); }), 0);
    // 2147483647.5 rounds to the even 2147483648, one past the largest 32-bit value.
    EXPECT_EQ(errorOf([] { CLng(2147483647.5); }), 6);
    EXPECT_EQ(errorOf([] { CLng(-2147483648.5); }), 0); // rounds to the even -2147483648
    // 32767.5 rounds to 32768, one past the 16-bit maximum.
    EXPECT_EQ(errorOf([] { CInt(32767.5); }), 6);
    EXPECT_EQ(errorOf([] { CLng(std::nan("")); }), 6);
    // Unlike Val, CLng rejects text that is empty, not numeric, or has trailing characters
    // ("12x"), rather than reading a prefix.
    EXPECT_EQ(errorOf([] { CLng(u"abc"); }), 13);
    EXPECT_EQ(errorOf([] { CLng(u""); }), 13);
    EXPECT_EQ(errorOf([] { CLng(u"12x"); }), 13);
    // "40000" is a valid number but too large for CInt, so it reports range rather than text.
    EXPECT_EQ(errorOf([] { CInt(u"40000"); }), 6);

    // CLng on text trims blanks and applies half-even rounding (12.5 gives 12, 13.5 gives 14). It
    // accepts a thousands comma ("1,000" gives 1000, where Val stops at 1), an exponent, and hex
    // with the same 16-bit wrap as Val.
    const std::pair<const char*, qint32> texts[] = {
        {" 12 ", 12},    {"12.5", 12},  {"13.5", 14},  {"-7", -7},
        {"1,000", 1000}, {"1e3", 1000}, {"&HFF", 255}, {"&HFFFF", -1},
    };
    for (const auto& [text, expected] : texts)
        EXPECT_EQ(CLng(QString::fromUtf8(text)), expected) << text;
    // Surrounding blanks are allowed, but blanks inside the number or a lone separator are not.
    EXPECT_TRUE(IsNumeric(u" 3.25 "));
    EXPECT_FALSE(IsNumeric(u"3 25"));
    EXPECT_FALSE(IsNumeric(u","));
    EXPECT_DOUBLE_EQ(CDbl(u"1.5e2"), 150);
}

TEST(VbConvert, TrimRemovesBlanksOnly) {
    // Only spaces are removed: tabs stay in place, and text made only of spaces becomes empty.
    EXPECT_EQ(VbTrim(u"  a b  ").toStdString(), "a b");
    EXPECT_EQ(VbTrim(u"\ta\t").toStdString(), "\ta\t");
    EXPECT_EQ(VbTrim(u"   ").toStdString(), "");
}
