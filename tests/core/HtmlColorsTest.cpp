/*
 * Tests conversion between colour numbers, which keep red in the low byte, and HTML text. It
 * covers hash forms, the sixteen names, and the stored option that turns names on.
 */
#include "core/HtmlColors.h"

#include "core/Settings.h"
#include "platform/VbError.h"

#include <gtest/gtest.h>

using namespace modGDI;

namespace {

struct ColorFlagGuard {
    // Resets the shared names flag when a test ends, since other tests expect it off.
    ~ColorFlagGuard() { SetUseColorNames(false); }
};

} // namespace

TEST(HtmlColors, TextToColourReadsHashFormsAndNames) {
    // Text is read from the first # onward, so "#ff0000" gives 0x0000FF. Short forms are padded
    // with zeros, so "#FFF" gives 0x00F0FF. A pair that isn't hex counts up to its first bad
    // digit, so "1g" gives 01. Names match in any case, but not with a leading blank.
    const struct {
        const char* text;
        int color;
    } cases[] = {
        {"#ff0000", 0x0000FF},
        {"red", 0x0000FF},
        {"RED", 0x0000FF},
        {"Red", 0x0000FF},
        {" red", -1},
        {"#F", 0x0000F0},
        {"#", 0},
        {"#FFF", 0x00F0FF},
        {"color: #00FF00;", 0x00FF00},
        {"#12 456", 0x560412},
        {"#zz8000", 0x008000},
        {"#1g2233", 0x332201},
        {"Fuchsia", 0xFF00FF},
        {"aqua", 0xFFFF00},
        {"purplish", -1},
        {"", -1},
        {"#  FF00", 0x0000FF},
        {"x#808080", 0x808080},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HTMLToColor(QString::fromLatin1(c.text)), c.color) << c.text;
}

TEST(HtmlColors, ColourToTextIsRedGreenBlueUpperCase) {
    EXPECT_EQ(ColorToHTML(0), "#000000");
    EXPECT_EQ(ColorToHTML(0x123456), "#563412");
    EXPECT_EQ(ColorToHTML(255 + 128 * 256), "#FF8000");
    EXPECT_EQ(ColorToHTML(0xFFFFFF), "#FFFFFF");
    // Values above 0xFFFFFF or below 0 raise VbError.
    EXPECT_THROW(ColorToHTML(0x1000000), platform::VbError);
    EXPECT_THROW(ColorToHTML(-15), platform::VbError);
}

TEST(HtmlColors, NamesOnlyWithTheFlagAndOnlyForTheSixteen) {
    ColorFlagGuard guard;
    EXPECT_EQ(ColorToHTMLName(0x0000FF), "#FF0000");
    SetUseColorNames(true);
    EXPECT_EQ(ColorToHTMLName(0x0000FF), "Red");
    EXPECT_EQ(ColorToHTMLName(0x000080), "Maroon");
    // A colour one step away from a named one falls back to the hash form.
    EXPECT_EQ(ColorToHTMLName(0x0000FE), "#FE0000");
    for (const NamedColor& named : HtmlColorNames()) {
        EXPECT_EQ(ColorToHTMLName(named.color), QString::fromLatin1(named.name));
        EXPECT_EQ(HTMLToColor(ColorToHTML(named.color)), named.color);
        EXPECT_EQ(HTMLToColor(QString::fromLatin1(named.name).toLower()), named.color);
    }
    EXPECT_EQ(HtmlColorNames().size(), 16u);
}

TEST(HtmlColors, FlagFollowsTheStoredOption) {
    ColorFlagGuard guard;
    LoadColorNamesSetting();
    EXPECT_FALSE(UseColorNames());
    modMain::SaveRegEntry(2000, "UseColorNames", "1");
    LoadColorNamesSetting();
    EXPECT_TRUE(UseColorNames());
    modMain::SaveRegEntry(2000, "UseColorNames", "0");
    LoadColorNamesSetting();
    EXPECT_FALSE(UseColorNames());
}
