/*
 * Tests the sample grid's geometry: the box each cell is drawn in for a given widget size, and
 * which cell a press at a point picks. SampleGeometry is built from the grid and the size and
 * holds the box width W and height H. Box and Hit take the grid again to place and find cells.
 */
#include "Dev/Plugins/TableWizard/SampleGrid.h"

#include "Dev/Plugins/TableWizard/CellGrid.h"

#include <gtest/gtest.h>

TEST(SampleGridTest, BoxesSitOnTheirStepsAndSpanningBoxesCoverAllTheirSteps) {
    CellGrid grid(3, 2);
    grid.SetColspan(2, 1, 2);
    // Inner 100 x 50: W = floor((100 - 8) / 3) = 30, H = floor((50 - 6) / 2) = 22.
    const SampleGeometry geometry(grid, QSize(100, 50));
    EXPECT_EQ(geometry.W, 30);
    EXPECT_EQ(geometry.H, 22);
    EXPECT_EQ(geometry.Box(grid, 1, 1), QRect(QPoint(1, 1), QPoint(31, 23)));
    // Steps are W + 2 = 32 wide and H + 2 = 24 tall, starting at 1. The spanning box at column 2
    // runs from 33 to 33 + 32 + 30 = 95, the right edge of its last step's box.
    EXPECT_EQ(geometry.Box(grid, 2, 1), QRect(QPoint(33, 1), QPoint(95, 23)));
    EXPECT_EQ(geometry.Box(grid, 3, 2), QRect(QPoint(65, 25), QPoint(95, 47)));
}

TEST(SampleGridTest, HitsFollowTheStepsAndPressesBeyondPickTheLastBox) {
    const CellGrid grid(3, 2);
    const SampleGeometry geometry(grid, QSize(100, 50));
    // Gaps count toward the next step: x 32 and y 24 already hit column 2 and row 2, and 63 is the
    // last x of step 2 while 64 is the first of step 3. Points outside the grid are held at the
    // first or last cell.
    const std::vector<std::pair<QPoint, QPoint>> cases = {
        {{0, 0}, {1, 1}},  {{31, 23}, {1, 1}}, {{32, 24}, {2, 2}},   {{63, 0}, {2, 1}},
        {{64, 0}, {3, 1}}, {{99, 49}, {3, 2}}, {{500, 500}, {3, 2}}, {{-5, -5}, {1, 1}},
    };
    for (const auto& [at, cell] : cases)
        EXPECT_EQ(geometry.Hit(grid, at), cell) << at.x() << "," << at.y();
}

TEST(SampleGridTest, CrowdedGridsKeepOnePixelBoxesAndHitTheBoxDrawn) {
    const CellGrid grid(999, 999);
    // 999 columns need 2 * 1000 = 2,000 pixels of gaps alone, more than 287, so W and H are held
    // at 1 rather than dropping to 0 or below.
    const SampleGeometry geometry(grid, QSize(287, 148));
    EXPECT_EQ(geometry.W, 1);
    EXPECT_EQ(geometry.H, 1);
    for (int c : {1, 2, 50, 95}) {
        const QRect box = geometry.Box(grid, c, c);
        EXPECT_GE(box.width(), 1);
        EXPECT_EQ(geometry.Hit(grid, box.center()), QPoint(c, c));
    }
}
