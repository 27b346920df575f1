/*
 * Tests BuildPropertySheetOutput, which turns the grid's rows into the text the host writes back:
 * a tag name followed by one entry per row with a value, or, in the style-sheet style, one "name :
 * value ;" line per value. Besides the text it returns Offset and OffsetLength, the span of the
 * selected row's entry, both 0 when that row wrote nothing. The third argument picks the style,
 * gives the tag name and a line prefix, and says whether hex colours are quoted.
 */
#include "controls/PropertySheetOutput.h"

#include <gtest/gtest.h>

namespace {

clsPropertyItem row(int type, const QString& caption, const QString& value) {
    clsPropertyItem r;
    r.PropertyType = type;
    r.Caption = caption;
    r.Value = value;
    return r;
}

// BORDER is empty, so it writes no entry; the category row writes none either.
std::vector<clsPropertyItem> imgRows() {
    return {row(ptCategory, "Attributes", ""), row(ptFile, "SRC", "a.gif"), row(ptNumber, "WIDTH", "10"),
            row(ptNumberSuggest, "BORDER", ""), row(ptText, "ALT", "x y")};
}

struct AttributeCase {
    const char* name;
    int type;
    QString value;
    bool quotedColors;
    QString expected; // the whole output of "TAG" and this one row
};

class AttributeEntry : public ::testing::TestWithParam<AttributeCase> {};

} // namespace

TEST(PropertySheetOutput, ImgExampleGivesOffsetOfTheSelectedEntry) {
    const auto out = BuildPropertySheetOutput(imgRows(), 3, {0, "IMG", "", false});
    EXPECT_EQ(out.Output, "IMG SRC=\"a.gif\" WIDTH=10 ALT=\"x y\"");
    EXPECT_EQ(out.Output.size(), 34);
    // "IMG " takes 4 characters, SRC="a.gif" 11 and a blank 1, so WIDTH=10 starts at 16 and is 8
    // long; with ALT="x y" the whole text is 34.
    EXPECT_EQ(out.Offset, 16);
    EXPECT_EQ(out.Output.mid(out.Offset, out.OffsetLength), "WIDTH=10");
    EXPECT_EQ(out.OffsetLength, 8);
}

TEST(PropertySheetOutput, OffsetsOfEachRowLocateItsEntry) {
    // Row 4 is the empty BORDER and row 1 the category; neither writes an entry, so both give 0
    // and 0.
    const std::pair<int, QString> cases[] = {{2, "SRC=\"a.gif\""}, {5, "ALT=\"x y\""}, {4, ""}, {1, ""}};
    for (const auto& [selected, entry] : cases) {
        const auto out = BuildPropertySheetOutput(imgRows(), selected, {0, "IMG", "", false});
        EXPECT_EQ(out.Output.mid(out.Offset, out.OffsetLength), entry) << selected;
        if (entry.isEmpty()) {
            EXPECT_EQ(out.Offset, 0) << selected;
            EXPECT_EQ(out.OffsetLength, 0) << selected;
        }
    }
}

TEST_P(AttributeEntry, IsWrittenSoTheTagStaysWhole) {
    const AttributeCase& c = GetParam();
    const auto out = BuildPropertySheetOutput({row(ptCategory, "Attributes", ""), row(c.type, "N", c.value)},
                                              2, {0, "TAG", "", c.quotedColors});
    EXPECT_EQ(out.Output, c.expected);
    // Every entry starts after "TAG ", at 4, and runs to the end of the text.
    EXPECT_EQ(out.Offset, 4);
    EXPECT_EQ(out.OffsetLength, c.expected.size() - 4);
}

// Numbers and hex colours go unquoted unless they hold a blank, a quote, an apostrophe, <, > or =
// or &. Other values go in double quotes, or single quotes when they contain a double quote and no
// apostrophe; with both, the double quote becomes &quot;. & and < are always escaped, even inside
// existing references, while > is left alone. Flag rows write only the name.
INSTANTIATE_TEST_SUITE_P(
    Kinds, AttributeEntry,
    ::testing::Values(
        AttributeCase{"text", ptText, "abc", false, "TAG N=\"abc\""},
        AttributeCase{"number", ptNumber, "10", false, "TAG N=10"},
        AttributeCase{"numberSuggest", ptNumberSuggest, "50%", false, "TAG N=50%"},
        AttributeCase{"colorHex", ptColor, "#FF0000", false, "TAG N=#FF0000"},
        AttributeCase{"colorHexQuoted", ptColor, "#FF0000", true, "TAG N=\"#FF0000\""},
        AttributeCase{"colorName", ptColor, "Red", false, "TAG N=\"Red\""},
        AttributeCase{"flagSpecify", ptFlag, "[Specify]", false, "TAG N"},
        AttributeCase{"flagAnything", ptFlag, "x", false, "TAG N"},
        AttributeCase{"readOnly", ptReadOnly, "r", false, "TAG N=\"r\""},
        AttributeCase{"unknownType", 42, "v", false, "TAG N=\"v\""},
        AttributeCase{"quoteInText", ptText, "a \"b\" c", false, "TAG N='a \"b\" c'"},
        AttributeCase{"bothQuotesInText", ptText, "a \"b\" c's", false, "TAG N=\"a &quot;b&quot; c's\""},
        AttributeCase{"numberWithBlank", ptNumber, "10 20", false, "TAG N=\"10 20\""},
        AttributeCase{"numberWithGt", ptNumber, "5>", false, "TAG N=\"5>\""},
        AttributeCase{"numberWithLt", ptNumberSuggest, "<5", false, "TAG N=\"&lt;5\""},
        AttributeCase{"numberWithAmpersand", ptNumber, "1&2", false, "TAG N=\"1&amp;2\""},
        AttributeCase{"referencesInText", ptText, "a < b & &amp;", false,
                      "TAG N=\"a &lt; b &amp; &amp;amp;\""},
        AttributeCase{"referencesInSingleQuotes", ptText, "\"x\" & <y>", false, "TAG N='\"x\" &amp; &lt;y>'"},
        AttributeCase{"numberWithEquals", ptNumber, "a=b", false, "TAG N=\"a=b\""},
        AttributeCase{"numberWithApostrophe", ptNumber, "5'", false, "TAG N=\"5'\""},
        AttributeCase{"numberWithQuote", ptNumber, "5\"", false, "TAG N='5\"'"},
        AttributeCase{"colorWithBlank", ptColor, "#FF0000 x", false, "TAG N=\"#FF0000 x\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PropertySheetOutput, StyleSheetStyleWritesOneLinePerValueUnescaped) {
    const std::vector<clsPropertyItem> rows = {row(ptCategory, "Font and Text (Basic)", ""),
                                               row(ptFont, "font-family", "Arial"), row(ptText, "color", ""),
                                               row(ptText, "content", "\"x\"")};
    // In this style the tag name is ignored, each line starts with the prefix and ends in CR LF,
    // and empty values are skipped.
    const auto out = BuildPropertySheetOutput(rows, 4, {1, "IGNORED", "\t", false});
    EXPECT_EQ(out.Output, "\tfont-family : Arial ;\r\n\tcontent : \"x\" ;\r\n");
    // The first line is 24 characters, so content starts after the next tab, at 25; the span
    // leaves out the prefix and the trailing " ;".
    EXPECT_EQ(out.Offset, 25);
    EXPECT_EQ(out.Output.mid(out.Offset, out.OffsetLength), "content : \"x\"");
}

TEST(PropertySheetOutput, FoldedRowsAreWrittenAndEmptyGridGivesTagName) {
    auto rows = imgRows();
    // Only the category rows stay visible, yet the folded rows are still written.
    for (auto& r : rows)
        r.Visible = r.isCategory();
    EXPECT_EQ(BuildPropertySheetOutput(rows, 0, {0, "IMG", "", false}).Output,
              "IMG SRC=\"a.gif\" WIDTH=10 ALT=\"x y\"");
    EXPECT_EQ(BuildPropertySheetOutput({}, 0, {0, "BR", "", false}).Output, "BR");
}
