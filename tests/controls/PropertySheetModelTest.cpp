/*
 * Tests the property-sheet model and its layout without a widget: rows are added under categories,
 * found by name regardless of case, folded and navigated. LayOutPropertySheet turns a model plus
 * sizes into a geometry and also writes row Top, Bottom and Index and the first shown row and rows
 * shown back into the model, so later navigation depends on the last layout. The helpers fill
 * three categories and lay them out with 20-pixel rows, a 16-pixel scroll bar and a fixed caption
 * width, so every expected pixel can be worked out by hand.
 */
#include "controls/PropertySheetModel.h"

#include "controls/PropertySheetLayout.h"
#include "core/modGDI.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

// A grid of `categories` known categories with `perCategory` text rows each.
void fill(PropertySheetModel& m, int perCategory) {
    // Names are the category's first three letters plus a counter (App0, Att0, ...), so each
    // category adds perCategory + 1 rows: perCategory 2 gives nine.
    for (const char* category : {"Appearance", "Attributes", "Miscellaneous"})
        for (int i = 0; i < perCategory; ++i)
            m.Add(ptText, QString("%1%2").arg(QLatin1String(category).left(3)).arg(i), "d", category);
}

PropertySheetGeometry layOut(PropertySheetModel& m, int width, int height, int splitter = 60,
                             int captionW = 40) {
    PropertySheetLayoutInput in;
    in.clientWidth = width;
    in.clientHeight = height;
    in.rowHeight = 20;
    // The splitter is clamped as the widget would clamp it, so tests may pass values outside the
    // allowed range.
    in.splitter = LimitSplitter(splitter, height);
    in.scrollBarWidth = 16;
    in.captionWidth = [captionW](const QString&) { return captionW; };
    return LayOutPropertySheet(m, in);
}

} // namespace

// A category row is created on first use, so Attributes is row 1. The second alt matches ALT
// regardless of case and is dropped, giving four rows with BGCOLOR at row 4, and ALT keeps x.
TEST(PropertySheetModel, AddMakesCategoryRowsAndKeysIgnoreCase) {
    PropertySheetModel m;
    m.Add(ptText, "ALT", "Alternate text", "Attributes", "", "x");
    m.Add(ptNumber, "alt", "again", "Attributes");
    m.Add(ptColor, "BGCOLOR", "", "Appearance", "", "Red");
    ASSERT_EQ(m.Count(), 4);
    EXPECT_TRUE(m.item(1).isCategory());
    EXPECT_EQ(m.item(1).Desc, "Attributes in this category are standard HTML tag properties.");
    EXPECT_TRUE(m.item(1).Expanded);
    EXPECT_EQ(m.find("attributes"), 1);
    EXPECT_EQ(m.find("Alt"), 2);
    EXPECT_EQ(m.Value("alt"), "x");
    // Rows are numbered from 1; an out-of-range row gives an empty value.
    EXPECT_EQ(m.Value(99), "");
    // Red has red in the low byte, hence 0x0000FF.
    EXPECT_EQ(m.item(4).Color, 0x0000FF);
}

// Known categories bring a description and their starting folding; Events starts folded, and an
// unknown category starts folded with no description, hiding its rows.
TEST(PropertySheetModel, CategoriesStartFoldedAsTheirTableSays) {
    PropertySheetModel m;
    m.Add(ptText, "A", "", "Attributes");
    m.Add(ptText, "ONCLICK", "", "Events");
    m.Add(ptText, "X", "", "Homemade");
    EXPECT_TRUE(m.item(m.find("A")).Visible);
    EXPECT_FALSE(m.item(m.find("Events")).Expanded);
    EXPECT_EQ(m.item(m.find("Events")).Desc, "Events in this category are used for scripting.");
    EXPECT_FALSE(m.item(m.find("ONCLICK")).Visible);
    EXPECT_FALSE(m.item(m.find("Homemade")).Expanded);
    EXPECT_TRUE(m.item(m.find("Homemade")).Desc.isEmpty());
    EXPECT_FALSE(m.item(m.find("X")).Visible);
}

// After Clear, Attributes stays folded and Events stays open as the user left them, but Homemade
// goes back to folded; the first shown row returns to 1 and the selection to 0.
TEST(PropertySheetModel, ClearRemembersFoldingOfKnownCategoriesOnly) {
    PropertySheetModel m;
    m.Add(ptText, "A", "", "Attributes");
    m.Add(ptText, "ONCLICK", "", "Events");
    m.Add(ptText, "X", "", "Homemade");
    m.setExpanded(m.find("Attributes"), false);
    m.setExpanded(m.find("Events"), true);
    m.setExpanded(m.find("Homemade"), true);
    m.Clear();
    EXPECT_EQ(m.Count(), 0);
    EXPECT_EQ(m.firstShownRow(), 1);
    EXPECT_EQ(m.selectedRow(), 0);
    m.Add(ptText, "A", "", "Attributes");
    m.Add(ptText, "ONCLICK", "", "Events");
    m.Add(ptText, "X", "", "Homemade");
    EXPECT_FALSE(m.item(m.find("A")).Visible);
    EXPECT_TRUE(m.item(m.find("ONCLICK")).Visible);
    EXPECT_FALSE(m.item(m.find("X")).Visible);
}

// In this variant folding is not remembered across Clear.
TEST(PropertySheetModel, StyleEditorStartsEveryCategoryFolded) {
    PropertySheetModel m(PropertySheetVariant::StyleEditor);
    m.Add(ptColor, "color", "", "Color and Background");
    EXPECT_EQ(m.item(1).Desc,
              "Properties in this category set the color and background style of the element.");
    m.setExpanded(1, true);
    m.Clear();
    m.Add(ptColor, "color", "", "Color and Background");
    EXPECT_FALSE(m.item(1).Expanded);
    EXPECT_FALSE(m.item(2).Visible);
}

TEST(PropertySheetModel, ColourRowsTakeTheColourOfTheirText) {
    PropertySheetModel m;
    m.Add(ptColor, "C", "", "Appearance", "", "#102030");
    // The hex bytes are reversed so red is the low byte: #102030 becomes 0x302010.
    EXPECT_EQ(m.item(2).Color, 0x302010);
    const int window = modGDI::GetSystemColor(modGDI::COLOR_WINDOW);
    const std::pair<QString, int> cases[] = {{"", -5}, {"notacolour", window}, {"Navy", 0x800000}};
    for (const auto& [text, color] : cases) {
        m.setValue("c", text);
        EXPECT_EQ(m.Value(2), text);
        EXPECT_EQ(m.item(2).Color, color) << text.toStdString();
    }
    m.Add(ptText, "T", "", "Appearance", "", "x");
    // ClearValues empties every value and gives the colour row the same Color as empty text.
    m.ClearValues();
    EXPECT_EQ(m.Value("T"), "");
    EXPECT_EQ(m.item(2).Color, -5);
}

TEST(PropertySheetLayout, SplitterLimits) {
    // 0 and negatives give 60; anything under 40 becomes 40; in a 400-pixel area the top is 300
    // (height - 100), so 301 and 400 become 300 while 250 stays.
    const std::tuple<int, int, int> cases[] = {{0, 400, 60},    {-3, 400, 60},  {10, 400, 40},
                                               {39, 400, 40},   {40, 400, 40},  {400, 400, 300},
                                               {250, 400, 250}, {301, 400, 300}};
    for (auto [set, height, expected] : cases)
        EXPECT_EQ(LimitSplitter(set, height), expected) << set << " in " << height;
}

TEST(PropertySheetLayout, RowsFitWithoutScrollBar) {
    PropertySheetModel m;
    fill(m, 2); // 9 rows, 180 pixels
    m.setFirstShownRow(4);
    // Nine rows need 180 pixels of the 200 above the splitter, so no scroll bar is needed, S is 0
    // and the first shown row falls back from 4 to 1.
    const auto g = layOut(m, 300, 260);
    EXPECT_FALSE(g.scrollNeeded);
    EXPECT_EQ(g.S, 0);
    EXPECT_EQ(m.firstShownRow(), 1);
    EXPECT_EQ(m.rowsShown(), 9);
    EXPECT_EQ(g.D, 200);
    EXPECT_EQ(m.item(9).Top, 160);
    EXPECT_EQ(m.item(9).Bottom, 180);
    EXPECT_EQ(m.item(9).Index, 9);
    // The divider is the 15-pixel margin, the 40-pixel caption and 4 pixels of gap: 59.
    EXPECT_EQ(g.divider, 15 + 40 + 4);
}

TEST(PropertySheetLayout, ScrolledGridRecordsIndexesAndScrollRange) {
    PropertySheetModel m;
    fill(m, 5); // 18 rows
    m.setFirstShownRow(3);
    // Eighteen rows in 110 pixels: five whole rows plus a sixth only partly visible, which is
    // still laid out.
    const auto g = layOut(m, 300, 170); // D = 110: 5 whole rows, a sixth under the area
    ASSERT_TRUE(g.scrollNeeded);
    EXPECT_EQ(g.S, 16);
    EXPECT_EQ(m.rowsShown(), 5);
    EXPECT_EQ(g.laidOut, (std::vector<int>{3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(m.item(8).Top, 100);
    EXPECT_EQ(m.item(8).Index, 8);
    // Rows outside the view still get their own number as Index.
    EXPECT_EQ(m.item(9).Index, 9);
    EXPECT_EQ(m.item(18).Index, 18);
    // scrollValue is the first shown row minus 1, and scrollMax the row count minus whole rows
    // shown: 18 - 5 = 13.
    EXPECT_EQ(g.scrollValue, 2);
    EXPECT_EQ(g.scrollMax, 18 - 5);
}

TEST(PropertySheetLayout, HiddenRowsAreSkippedAndTooLowAGridShowsNoWholeRow) {
    PropertySheetModel m;
    fill(m, 3);
    // Folding Appearance, the first category, moves Attributes up to Top 20 and gives hidden row 2
    // Index 0.
    m.setExpanded(m.find("Appearance"), false);
    layOut(m, 300, 400);
    EXPECT_EQ(m.item(m.find("Attributes")).Top, 20);
    EXPECT_EQ(m.item(2).Index, 0);
    // Splitter 10 is clamped to 40, leaving 10 pixels, less than a row: no whole row, one partial
    // row laid out.
    const auto g = layOut(m, 300, 50, 10); // splitter 40, D = 10
    EXPECT_EQ(m.rowsShown(), 0);
    EXPECT_EQ(g.laidOut.size(), 1u);
}

// Names wider than the values' room share the width evenly with them; at a
// narrow pane (the side pane's default) no name is cut to a few letters.
TEST(PropertySheetLayout, WideCaptionsShareTheWidthEvenly) {
    struct Case {
        int width, captionWidth, divider;
    };
    // When the names are too wide the divider halves the width minus 1 after the margin: 201 gives
    // 15 + 92 = 107.
    const Case cases[] = {
        {201, 150, 15 + (200 - 15) / 2}, // divider would be 169
        {156, 100, 15 + (155 - 15) / 2}, // divider would be 119: the values' room is 36
        {301, 100, 15 + 100 + 4},        // room enough: the names' own width
    };
    for (const Case& c : cases) {
        PropertySheetModel m;
        fill(m, 1);
        EXPECT_EQ(layOut(m, c.width, 300, 60, c.captionWidth).divider, c.divider) << c.width;
    }
}

TEST(PropertySheetModel, NavigationTargets) {
    PropertySheetModel m;
    fill(m, 5); // rows 1..18; category rows 1, 7, 13
    // pageDown and pageUp move rowsShown - 1 rows from the selection, clamped to the grid: from 2
    // with ten shown to 11, from 15 down to 18 and up to 6.
    m.setRowsShown(10);
    m.setSelectedRow(0);
    EXPECT_EQ(m.nextRow(), 1);
    m.setSelectedRow(2);
    EXPECT_EQ(m.pageDown(), 11);
    EXPECT_EQ(m.previousRow(), 1);
    m.setSelectedRow(15);
    EXPECT_EQ(m.pageDown(), 18);
    EXPECT_EQ(m.pageUp(), 6);
    m.setSelectedRow(18);
    // From the last row neither pageDown nor nextRow has a target, and both give 0.
    EXPECT_EQ(m.pageDown(), 0);
    EXPECT_EQ(m.nextRow(), 0);
    // Folding the last category makes it the last row, since its children are hidden.
    m.setExpanded(13, false);
    EXPECT_EQ(m.lastRow(), 13);
    m.setSelectedRow(13);
    EXPECT_EQ(m.previousRow(), 12);
    m.setRowsShown(1);
    EXPECT_EQ(m.pageUp(), 0);
    // With no rows shown, pageDown from row 1 goes to the last row, 13.
    m.setRowsShown(0);
    m.setSelectedRow(1);
    EXPECT_EQ(m.pageDown(), 13);
}

TEST(PropertySheetModel, ScrollIntoViewMakesTheRowTheLastWholeOne) {
    PropertySheetModel m;
    fill(m, 5);
    layOut(m, 300, 170); // 5 rows shown from row 1
    // Row 12 becomes the last of five whole rows, so the first shown row is 12 - 5 + 1 = 8 and,
    // once laid out, row 12 is at Top 80.
    m.scrollIntoView(12);
    EXPECT_EQ(m.firstShownRow(), 8);
    layOut(m, 300, 170);
    EXPECT_EQ(m.item(12).Top, 80);
    // A row above the view becomes the first one; a row already in view leaves the scroll where it
    // is.
    m.scrollIntoView(3);
    EXPECT_EQ(m.firstShownRow(), 3);
    layOut(m, 300, 170);
    m.scrollIntoView(5);
    EXPECT_EQ(m.firstShownRow(), 3);
}
