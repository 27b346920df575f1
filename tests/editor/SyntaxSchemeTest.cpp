/*
 * Tests the syntax-colouring table: its default entries and their RTF prefixes, the index limits,
 * the round trip through stored text, how damaged stored text is read, and saving to and loading
 * from settings through modMain. The last test works on the global current scheme shared by the
 * whole program. It therefore sets that scheme back to the defaults before it ends.
 */
#include "editor/SyntaxScheme.h"

#include "core/Settings.h"
#include "platform/VbError.h"

#include <gtest/gtest.h>

namespace {

TEST(SyntaxSchemeTable, DefaultsAndPrefixes) {
    const SyntaxScheme scheme;
    // Each prefix turns bold on or off with \b or \b0 and italic with \i or \i0, then picks the
    // colour-table entry numbered like the index; entry 2, for example, is bold, not italic,
    // colour 2.
    EXPECT_EQ(scheme[0].RTFPrefix, "\\b0\\i0\\cf0 ");
    EXPECT_EQ(scheme[2].RTFPrefix, "\\b\\i0\\cf2 ");
    EXPECT_EQ(scheme[8].RTFPrefix, "\\b0\\i\\cf8 ");
    EXPECT_EQ(scheme[12].RTFPrefix, "\\b\\i0\\cf12 ");
    EXPECT_EQ(scheme[1].Color, 8388608);
    EXPECT_EQ(scheme[8].Color, 12632256);
    EXPECT_TRUE(scheme[9].Bold);
    // Only indices 0 to 12 are valid: both one past the end and -1 throw VbError.
    EXPECT_THROW(scheme[13], platform::VbError);
    EXPECT_THROW(scheme[-1], platform::VbError);
}

TEST(SyntaxSchemeTable, StoredTextRoundTrip) {
    SyntaxScheme scheme;
    scheme.SetEntry(3, true, true, 123456);
    scheme.SetEntry(4, false, false, -15);
    const SyntaxScheme back = SyntaxScheme::FromStoredText(scheme.ToStoredText());
    EXPECT_TRUE(back == scheme);
    EXPECT_EQ(back[3].RTFPrefix, "\\b\\i\\cf3 ");
    EXPECT_EQ(back[4].Color, -15);
    EXPECT_TRUE(SyntaxScheme::FromStoredText(SyntaxScheme().ToStoredText()) == SyntaxScheme());
}

TEST(SyntaxSchemeTable, ReadingRuleForDamagedText) {
    // Missing and non-numeric items read as 0; numbers are rounded to the nearest integer.
    const SyntaxScheme scheme = SyntaxScheme::FromStoredText("1;x; 255.5;0;1;  -2.5 ;  ; 1 ; 7abc");
    // Items are read three to an entry as bold, italic, colour: entry 0 is "1","x","255.5", so it
    // is bold, not italic ("x" reads as 0), with colour 256.
    EXPECT_TRUE(scheme[0].Bold);
    EXPECT_FALSE(scheme[0].Italic);
    EXPECT_EQ(scheme[0].Color, 256);
    EXPECT_TRUE(scheme[1].Italic);
    // Entry 1 reads "0","1","-2.5": halves round upward, so 255.5 gives 256 and -2.5 gives -2.
    EXPECT_EQ(scheme[1].Color, -2);
    EXPECT_FALSE(scheme[2].Bold);
    EXPECT_TRUE(scheme[2].Italic);
    // Entry 2 reads "  ","1","7abc": the blank bold reads as 0, and only the leading digits of
    // "7abc" count, giving 7.
    EXPECT_EQ(scheme[2].Color, 7);
    for (int i = 3; i < SyntaxScheme::EntryCount; ++i) {
        EXPECT_FALSE(scheme[i].Bold);
        EXPECT_EQ(scheme[i].Color, 0);
        EXPECT_EQ(scheme[i].RTFPrefix, SyntaxScheme::BuildPrefix(i, false, false));
    }
    // A number beyond the int range is clamped to 2147483647, not wrapped.
    EXPECT_EQ(SyntaxScheme::FromStoredText("0;0;99999999999").operator[](0).Color, 2147483647);
}

TEST(SyntaxSchemeTable, SettingRoundTripAndDefault) {
    // The global scheme is changed first, so the load below is shown to reset it to the defaults
    // rather than leave it alone.
    modMain::CurrentSyntaxScheme().SetEntry(5, true, false, 42);
    modMain::LoadSyntaxScheme(); // nothing stored yet: the defaults
    EXPECT_TRUE(modMain::CurrentSyntaxScheme() == SyntaxScheme());
    modMain::CurrentSyntaxScheme().SetEntry(5, true, false, 42);
    ASSERT_TRUE(modMain::SaveSyntaxScheme());
    // The saved setting holds exactly the scheme's stored text.
    EXPECT_EQ(modMain::GetRegEntry(2000, "SyntaxSchemes"), modMain::CurrentSyntaxScheme().ToStoredText());
    modMain::CurrentSyntaxScheme() = SyntaxScheme();
    modMain::LoadSyntaxScheme();
    EXPECT_EQ(modMain::CurrentSyntaxScheme()[5].Color, 42);
    EXPECT_EQ(modMain::CurrentSyntaxScheme()[5].RTFPrefix, "\\b\\i0\\cf5 ");
    // Putting the defaults back keeps this change out of later tests that share the global scheme.
    modMain::CurrentSyntaxScheme() = SyntaxScheme();
}

} // namespace
