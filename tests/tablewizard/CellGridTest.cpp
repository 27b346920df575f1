/*
 * Tests the span bookkeeping of a one-based grid of table cells: how far a cell's column and row
 * spans may reach, what covering and uncovering do to the covered cells' data, and how resizing
 * cuts spans. IsSound checks every position's ownership against OwnerOf after a change. A seeded
 * random walk of span and size changes runs that check after every step.
 */
#include "Dev/Plugins/TableWizard/CellGrid.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

// Every position is either an owner or covered by exactly the owner whose
// rectangle holds it; no rectangle leaves the grid; (1, 1) is an owner.
::testing::AssertionResult IsSound(const CellGrid& grid) {
    // One slot per position, row-major at (r - 1) * Columns + c - 1. QPoint(0, 0) marks a slot
    // nobody has claimed yet, which no one-based owner position can equal.
    QList<QPoint> claimedBy(grid.Columns() * grid.Rows(), QPoint(0, 0));
    for (int r = 1; r <= grid.Rows(); ++r)
        for (int c = 1; c <= grid.Columns(); ++c) {
            const TableCell& cell = grid.Cell(c, r);
            // Covered positions are checked only through the rectangle that claims them and
            // through OwnerOf below.
            if (cell.Covered)
                continue;
            // A span below 1, or one that runs past the last column or row, is refused before its
            // rectangle is walked, so the slot index below stays inside the list.
            if (cell.Colspan < 1 || cell.Rowspan < 1 || c + cell.Colspan - 1 > grid.Columns() ||
                r + cell.Rowspan - 1 > grid.Rows())
                return ::testing::AssertionFailure() << "span of (" << c << "," << r << ") leaves the grid";
            for (int rr = r; rr < r + cell.Rowspan; ++rr)
                for (int cc = c; cc < c + cell.Colspan; ++cc) {
                    QPoint& claim = claimedBy[(rr - 1) * grid.Columns() + cc - 1];
                    // A second claim means two rectangles overlap, or an uncovered cell sits
                    // inside another owner's rectangle. A rectangle reaches only right and down
                    // from its owner, so the outer owner has already claimed the slot.
                    if (!claim.isNull())
                        return ::testing::AssertionFailure() << "(" << cc << "," << rr << ") claimed twice";
                    claim = QPoint(c, r);
                }
        }
    for (int r = 1; r <= grid.Rows(); ++r)
        for (int c = 1; c <= grid.Columns(); ++c) {
            const QPoint claim = claimedBy[(r - 1) * grid.Columns() + c - 1];
            // An unclaimed slot is a covered position no rectangle holds. For a claimed slot,
            // OwnerOf must name the owner that claimed it, which is the cell itself for an
            // uncovered one.
            if (claim.isNull() || grid.OwnerOf(c, r) != claim)
                return ::testing::AssertionFailure() << "(" << c << "," << r << ") has the wrong owner";
        }
    if (grid.Cell(1, 1).Covered)
        return ::testing::AssertionFailure() << "(1,1) covered";
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(CellGridTest, SpanRangesCountFreeSingleCellsOverEveryRowAndColumnOfTheSpan) {
    struct Case {
        const char* name;
        int columns, rows;
        std::function<void(CellGrid&)> setup;
        QPoint cell;
        int maxColspan, maxRowspan;
    };
    // In the second case (3,1) spans two rows, so the walk from (1,1) stops before column 3
    // (colspan 2), while column 1 is free in both rows (rowspan 2).
    const std::vector<Case> cases = {
        {"one row of three", 3, 1, [](CellGrid&) {}, {1, 1}, 3, 1},
        {"row span in column 3 stops the walk",
         3,
         2,
         [](CellGrid& g) { g.SetRowspan(3, 1, 2); },
         {1, 1},
         2,
         2},
        {"two-row cell takes the smaller of its rows",
         4,
         3,
         [](CellGrid& g) {
             // (1,1) spans rows 1 and 2. Row 1 is free through column 4, but row 2 meets the span
             // at (3,2), so 2 is the smaller reach. Column 1 is free in all three rows, giving
             // rowspan 3.
             g.SetRowspan(1, 1, 2);
             g.SetColspan(3, 2, 2);
         },
         {1, 1},
         2,
         3},
        {"a span above 1 is no free cell", 3, 1, [](CellGrid& g) { g.SetColspan(2, 1, 2); }, {1, 1}, 1, 1},
        {"own span counts", 3, 3, [](CellGrid& g) { g.SetColspan(1, 1, 2); }, {1, 1}, 3, 3},
        {"last column", 3, 3, [](CellGrid&) {}, {3, 3}, 1, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        CellGrid grid(test.columns, test.rows);
        // setup runs on the fresh grid before both maxima are asked for the case's cell, given as
        // (column, row).
        test.setup(grid);
        EXPECT_EQ(grid.MaxColspan(test.cell.x(), test.cell.y()), test.maxColspan);
        EXPECT_EQ(grid.MaxRowspan(test.cell.x(), test.cell.y()), test.maxRowspan);
    }
}

TEST(CellGridTest, LoweringASpanGivesBackTheCoveredCellsAsTheyWere) {
    CellGrid grid(3, 2);
    grid.Cell(2, 1).Content = QStringLiteral("kept");
    grid.Cell(2, 1).Header = 1;
    // Rowspan first, then colspan: with (1,1) already two rows tall, colspan 3 covers all six
    // positions, (2,1) with its content included.
    grid.SetRowspan(1, 1, 2);
    grid.SetColspan(1, 1, 3);
    EXPECT_TRUE(grid.Cell(2, 2).Covered);
    EXPECT_TRUE(grid.Cell(3, 1).Covered);
    EXPECT_EQ(grid.OwnerOf(3, 2), QPoint(1, 1));
    // A covered position names its owner, and a span change there changes the owner's.
    grid.SetColspan(3, 2, 1);
    EXPECT_EQ(grid.Cell(1, 1).Colspan, 1);
    // Only the colspan dropped. (1,1) keeps its rowspan of 2, so (1,2) stays covered while (2,1)
    // and (3,2) come back.
    EXPECT_FALSE(grid.Cell(2, 1).Covered);
    EXPECT_FALSE(grid.Cell(3, 2).Covered);
    // Covering kept (2,1)'s Content and Header, so it returns with them rather than as a new cell.
    EXPECT_EQ(grid.Cell(2, 1).Content, QStringLiteral("kept"));
    EXPECT_EQ(grid.Cell(2, 1).Header, 1);
    EXPECT_TRUE(IsSound(grid));
}

TEST(CellGridTest, SpansBeyondWhatTheNeighboursAllowAreHeldAtTheLargest) {
    CellGrid grid(3, 1);
    grid.SetColspan(3, 1, 1);
    // 50 is more than the 3 columns allow, so the span is held at 3. Below, -4 is held at the
    // smallest span, 1.
    grid.SetColspan(1, 1, 50);
    EXPECT_EQ(grid.Cell(1, 1).Colspan, 3);
    grid.SetColspan(1, 1, -4);
    EXPECT_EQ(grid.Cell(1, 1).Colspan, 1);
    EXPECT_TRUE(IsSound(grid));
}

TEST(CellGridTest, ShrinkingCutsSpansAtTheNewEdgeAndGrowingAddsNewCells) {
    CellGrid grid(4, 4);
    grid.SetColspan(2, 2, 3);
    grid.SetRowspan(2, 2, 3);
    grid.Cell(4, 1).Content = QStringLiteral("dropped");
    // The 3-column span from column 2 would need column 4, so dropping to 3 columns cuts it to 2.
    // The content at (4,1) goes with its column.
    grid.SetColumns(3);
    EXPECT_EQ(grid.Cell(2, 2).Colspan, 2);
    EXPECT_TRUE(IsSound(grid));
    // Of the rowspan of 3 starting at row 2, only row 2 is left.
    grid.SetRows(2);
    EXPECT_EQ(grid.Cell(2, 2).Rowspan, 1);
    EXPECT_TRUE(IsSound(grid));
    // Growing back restores neither the cut spans nor the dropped content: column 4 returns as
    // empty, uncovered cells.
    grid.SetColumns(5);
    grid.SetRows(3);
    EXPECT_EQ(grid.Cell(2, 2).Colspan, 2);
    EXPECT_TRUE(grid.Cell(4, 1).Content.isEmpty());
    EXPECT_FALSE(grid.Cell(4, 2).Covered);
    EXPECT_TRUE(IsSound(grid));
}

TEST(CellGridTest, RandomSpansAndResizesKeepTheGridSound) {
    // A fixed seed draws the same sequence on every run, so a failure's round and step can be
    // replayed.
    QRandomGenerator random(51);
    for (int round = 0; round < 40; ++round) {
        // bounded(6) gives 0 to 5, so each round starts with 1 to 6 columns and rows.
        CellGrid grid(1 + random.bounded(6), 1 + random.bounded(6));
        for (int step = 0; step < 200; ++step) {
            const int c = 1 + random.bounded(grid.Columns());
            const int r = 1 + random.bounded(grid.Rows());
            // bounded(-1, 8) and bounded(0, 8) exclude 8, so spans from -1 to 7 and sizes from 0
            // to 7 are tried, out-of-range values included.
            switch (random.bounded(4)) {
            case 0:
                grid.SetColspan(c, r, random.bounded(-1, 8));
                break;
            case 1:
                grid.SetRowspan(c, r, random.bounded(-1, 8));
                break;
            case 2:
                grid.SetColumns(random.bounded(0, 8));
                break;
            default:
                grid.SetRows(random.bounded(0, 8));
                break;
            }
            // ASSERT stops at the first unsound grid, since every later step would build on it.
            ASSERT_TRUE(IsSound(grid)) << "round " << round << " step " << step;
        }
    }
}
