/*
 * Tests the property grid's painting pixel by pixel. Each test fills the sheet through the
 * fixture, then samples the sheet's image at points worked out from row Top and Bottom and from
 * the row height R, divider and description top D reported by geometryOfLastRepaint. It compares
 * those pixels with system colours. It also checks where the edit box is placed and whether it is
 * shown, the limits and dragging of the splitter bar, and the scroll bar. Every coordinate assumes
 * the fixture's 400 by 420 sheet.
 */
#include "PropertySheetTestFixture.h"
#include "core/modGDI.h"

namespace {

// The tests take the colour ToQColor returns for a negated system colour index as that system
// colour.
QColor sys(int index) {
    return modGDI::ToQColor(-index);
}

} // namespace

// The pixel at x 16, two below the row's Top, is inside the name cell. It shows the highlight
// colour only while the sheet has the focus, and button face once the focus has left. An
// unselected row keeps the window colour.
TEST_F(PropertySheetFixture, SelectionIsHighlightedWithFocusAndButtonFaceWithout) {
    fillImg();
    select("ALT");
    const auto& r = item("ALT");
    EXPECT_EQ(sheet->image().pixelColor(16, r.Top + 2), sys(modGDI::COLOR_HIGHLIGHT));
    // A second widget in the same window takes the focus. The ASSERT stops the test if it did not,
    // since the button-face check would then mean nothing.
    QLineEdit other(&window);
    other.show();
    other.setFocus();
    ASSERT_FALSE(sheet->controlHasFocus());
    EXPECT_EQ(sheet->image().pixelColor(16, r.Top + 2), sys(modGDI::COLOR_BTNFACE));
    EXPECT_EQ(sheet->image().pixelColor(16, item("SRC").Top + 2), sys(modGDI::COLOR_WINDOW));
}

// ALT is added only so the edit box placement of a colour row can be compared with that of a text
// row.
TEST_F(PropertySheetFixture, ColourRowsShowASwatchOnlyWithAValue) {
    sheet->Add(ptColor, "BORDERCOLOR", "", "Appearance", "", "Red");
    sheet->Add(ptColor, "EMPTYCOLOR", "", "Appearance");
    sheet->Add(ptText, "ALT", "", "Appearance");
    sheet->Refresh();
    const int d = sheet->geometryOfLastRepaint().divider;
    const auto& red = item("BORDERCOLOR");
    // A colour row with a value draws a swatch just right of the divider: pure red at d + 5, with
    // a button-text edge at d + 3. An empty colour row has only window colour there.
    EXPECT_EQ(sheet->image().pixelColor(d + 5, red.Top + 5), QColor(255, 0, 0));
    EXPECT_EQ(sheet->image().pixelColor(d + 3, red.Top + 5), sys(modGDI::COLOR_BTNTEXT));
    const auto& empty = item("EMPTYCOLOR");
    EXPECT_EQ(sheet->image().pixelColor(d + 5, empty.Top + 5), sys(modGDI::COLOR_WINDOW));
    select("EMPTYCOLOR");
    const int R = sheet->geometryOfLastRepaint().R;
    // For a colour row the edit box starts after the swatch, at d + R - 1, whether or not the row
    // has a value.
    EXPECT_EQ(editBox()->x(), d + R - 1);
    // The width takes from the 400-pixel sheet the divider, button1's width, the swatch offset and
    // one pixel. For example, d 150, R 18 and a 17-wide button give 400 - 150 - 17 - 17 - 1 = 215.
    EXPECT_EQ(editBox()->width(), 400 - d - sheet->paintState().button1.width() - (R - 1) - 1);
    select("ALT");
    // A text row has no swatch and no button. Its box is inset 2 from the divider and 3 from Top,
    // R - 4 high, and 400 - d - 3 wide.
    EXPECT_EQ(editBox()->x(), d + 2);
    EXPECT_EQ(editBox()->y(), item("ALT").Top + 3);
    EXPECT_EQ(editBox()->height(), R - 4);
    EXPECT_EQ(editBox()->width(), 400 - d - 3);
}

TEST_F(PropertySheetFixture, FoldGlyphIsAPlusWhenFoldedAndAMinusWhenOpen) {
    fillImg();
    const int R = sheet->geometryOfLastRepaint().R;
    // The fold glyph is a 9-pixel box centred in the row. For R = 17 its top is (17 - 9) / 2 + Top
    // + 1 = Top + 5.
    const auto glyphTop = [R](const clsPropertyItem& row) { return (R - 9) / 2 + row.Top + 1; };
    const auto& open = item("Attributes");
    const auto& folded = item("Events");
    // Both glyphs have a dark middle row at +4. At +2 in column 7 the open group shows window
    // colour and the folded group shows dark, so only the folded glyph has the vertical stroke.
    // Corners (3, top) and (11, top + 8) are the box edge.
    EXPECT_EQ(sheet->image().pixelColor(7, glyphTop(open) + 4), sys(modGDI::COLOR_BTNTEXT));
    EXPECT_EQ(sheet->image().pixelColor(7, glyphTop(open) + 2), sys(modGDI::COLOR_WINDOW));
    EXPECT_EQ(sheet->image().pixelColor(7, glyphTop(folded) + 2), sys(modGDI::COLOR_BTNTEXT));
    EXPECT_EQ(sheet->image().pixelColor(3, glyphTop(folded)), sys(modGDI::COLOR_BTNTEXT));
    EXPECT_EQ(sheet->image().pixelColor(11, glyphTop(folded) + 8), sys(modGDI::COLOR_BTNTEXT));
}

// The description area shows the selected row's caption and description.
TEST_F(PropertySheetFixture, DescriptionAreaShowsTheSelectedRow) {
    fillImg();
    select("ALT");
    const auto& g = sheet->geometryOfLastRepaint();
    // The expected D is 360, a 60-pixel description area at the bottom of the 420-high sheet.
    EXPECT_EQ(g.D, 420 - 60);
    EXPECT_EQ(sheet->paintState().shownCaption, "ALT");
    EXPECT_EQ(sheet->paintState().shownDescription, "Text shown in place of the picture.");
    // The area's top edge is highlight colour and four pixels lower is shadow colour. The far
    // corner (W, H) is button face.
    EXPECT_EQ(sheet->image().pixelColor(0, g.D), sys(modGDI::COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(sheet->image().pixelColor(0, g.D + 4), sys(modGDI::COLOR_BTNSHADOW));
    EXPECT_EQ(sheet->image().pixelColor(g.W, g.H), sys(modGDI::COLOR_BTNFACE));
    // Any pixel in this 100 by 20 patch that is not button face counts as drawn caption text. Both
    // loops stop at the first one.
    const QImage area = sheet->image().copy(3, g.D + 8, 100, 20);
    bool captionDrawn = false;
    for (int y = 0; y < area.height() && !captionDrawn; ++y)
        for (int x = 0; x < area.width() && !captionDrawn; ++x)
            captionDrawn = area.pixelColor(x, y) != sys(modGDI::COLOR_BTNFACE);
    EXPECT_TRUE(captionDrawn);
    sheet->Clear();
    // Clear leaves a single space as the shown caption, not an empty string.
    EXPECT_EQ(sheet->paintState().shownCaption, " ");
}

// A grid with no rows paints only its message and keeps the scroll bar hidden. Any non-window
// pixel near the top left counts as the message.
TEST_F(PropertySheetFixture, EmptyGridDrawsItsMessageOnly) {
    sheet->setNoItemsMessage("No tag at the caret.");
    EXPECT_EQ(sheet->Count(), 0);
    EXPECT_EQ(sheet->SelectedItem(), "");
    EXPECT_FALSE(sheet->findChild<QScrollBar*>("VScroll")->isVisible());
    const QImage top = sheet->image().copy(7, 7, 200, 20);
    bool drawn = false;
    for (int y = 0; y < top.height() && !drawn; ++y)
        for (int x = 0; x < top.width() && !drawn; ++x)
            drawn = top.pixelColor(x, y) != sys(modGDI::COLOR_WINDOW);
    EXPECT_TRUE(drawn);
    // Row 1 does not exist here. Value gives an empty string, and setValue adds no row.
    EXPECT_EQ(sheet->Value(1), "");
    sheet->setValue(1, "x"); // no such row: nothing happens
    EXPECT_EQ(sheet->Count(), 0);
}

// A splitter of S puts D at 420 - S. So the first call gives D = Bottom - 1 and the second gives D
// = Bottom - 2.
TEST_F(PropertySheetFixture, EditBoxShowsOnlyWhileItFitsAboveTheDescriptionArea) {
    fillImg();
    select("ID");
    const auto& id = item("ID");
    // The splitter can go no higher than 320, so 420 - (Bottom - 2) ≤ 320 needs Bottom ≥ 102.
    // Smaller rows would be clamped and test nothing.
    ASSERT_GE(id.Bottom, 102);
    sheet->setSplitter(420 - (id.Bottom - 1)); // Bottom = D + 1
    EXPECT_TRUE(editBox()->isVisible());
    // Selecting another row and then ID again must keep the box shown while Bottom is D + 1.
    sheet->setSelectedItem("WIDTH");
    sheet->setSelectedItem("ID");
    EXPECT_TRUE(editBox()->isVisible());
    sheet->setSplitter(420 - (id.Bottom - 2)); // Bottom = D + 2
    EXPECT_FALSE(editBox()->isVisible());
    // Selecting the row again scrolls it up to be the last whole row.
    sheet->setSelectedItem("WIDTH");
    // SelectRow scrolls the row up until it fits above D, so the first shown row moves past row 1.
    sheet->SelectRow(row("ID"));
    EXPECT_GT(sheet->model().firstShownRow(), 1);
    EXPECT_LE(item("ID").Bottom, sheet->geometryOfLastRepaint().D);
    EXPECT_TRUE(editBox()->isVisible());
}

TEST_F(PropertySheetFixture, SplitterIsLimitedAndCanBeDragged) {
    // 0 yields 60 while 10 yields 40, so zero is not handled as an ordinary small value. 420 is
    // cut to 320, which keeps 100 pixels of grid, and 150 is kept as it is.
    const std::pair<int, int> cases[] = {{0, 60}, {10, 40}, {420, 320}, {150, 150}};
    for (auto [set, expected] : cases) {
        sheet->setSplitter(set);
        EXPECT_EQ(sheet->Splitter(), expected) << set;
    }
    auto* bar = sheet->findChild<QWidget*>("picSplitter");
    // The 4-pixel bar sits at y = 420 - Splitter, here 270.
    EXPECT_EQ(bar->y(), 420 - 150);
    EXPECT_EQ(bar->height(), 4);
    // Pressing at y 1 in the bar and moving to y -49 drags it 50 pixels up. The splitter goes from
    // 150 to 200, and D becomes 420 - 200 = 220.
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(10, 1));
    QMouseEvent move(QEvent::MouseMove, QPointF(10, -49), bar->mapToGlobal(QPointF(10, -49)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &move);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(10, -49));
    EXPECT_EQ(sheet->Splitter(), 200);
    EXPECT_EQ(sheet->geometryOfLastRepaint().D, 220);

    // Dragging 501 pixels up would pass the limit, so the splitter stops at 320.
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(10, 1));
    QMouseEvent tooHigh(QEvent::MouseMove, QPointF(10, -500), bar->mapToGlobal(QPointF(10, -500)),
                        Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &tooHigh);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(10, -500));
    EXPECT_EQ(sheet->Splitter(), 420 - 100);
}

// With the full IMG list the grid needs no scroll bar at the default splitter. A 320 splitter
// leaves 100 pixels of rows, and the bar appears at that height.
TEST_F(PropertySheetFixture, ScrollBarAppearsWhenRowsOutgrowTheGrid) {
    fillImg();
    auto* scroll = sheet->findChild<QScrollBar*>("VScroll");
    EXPECT_FALSE(scroll->isVisible());
    sheet->setSplitter(420 - 100);
    ASSERT_TRUE(scroll->isVisible());
    EXPECT_EQ(scroll->height(), 100);
    // The maximum is the number of rows that cannot be shown at once.
    EXPECT_EQ(scroll->maximum(), sheet->model().visibleCount() - sheet->model().rowsShown());
    // One step makes row 2 the first shown row, so SRC moves to Top 0.
    scroll->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(sheet->model().firstShownRow(), 2);
    EXPECT_EQ(item("SRC").Top, 0);
    sheet->setSelectedItem("ID");
    // Selecting a row below the view scrolls it to be the last whole row, its Bottom at rowsShown
    // × R.
    EXPECT_EQ(item("ID").Bottom, sheet->model().rowsShown() * sheet->geometryOfLastRepaint().R);
}
