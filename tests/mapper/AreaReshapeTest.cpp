/*
 * Checks AreaReshape's Drag and Move on rectangle, circle and polygon areas. The checks cover
 * which edges each handle moves, how circle side handles even out their travel, that coordinates
 * stop at the qint32 limits, and that areas stop at a picture's bounds. Each case builds a MapArea
 * with shape(), reshapes or moves it, then compares the X1, Y1, X2, Y2 box and the MapPoint
 * returned.
 */
#include "Dev/TQMapper/AreaReshape.h"

#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

std::vector<qint32> boxOf(const MapArea& a) {
    return {a.X1, a.Y1, a.X2, a.Y2};
}

MapArea shape(qint32 type, qint32 x1, qint32 y1, qint32 x2, qint32 y2) {
    MapArea a;
    a.ShapeType = type;
    a.X1 = x1;
    a.Y1 = y1;
    a.X2 = x2;
    a.Y2 = y2;
    return a;
}

// A picture larger than any coordinate in the tests of the shapes alone.
constexpr AreaReshape::Bounds kLarge{100000, 100000};

} // namespace

TEST(AreaReshape, RectangleHandlesMoveTheirEdgesOnly) {
    // Indexed by handle number, so entry 0 is unused; with a travel of (+3, +4) the boxes show the
    // handles running from 1 at the upper left, down the left side to 3 at the lower left, along
    // the bottom to 5, and up the right to 7 at the upper right, with 8 on the top edge.
    const std::vector<qint32> expected[] = {
        {},
        {13, 14, 50, 50},
        {13, 10, 50, 50},
        {13, 10, 50, 54},
        {10, 10, 50, 54},
        {10, 10, 53, 54},
        {10, 10, 53, 50},
        {10, 14, 53, 50},
        {10, 14, 50, 50},
    };
    for (int handle = 1; handle <= 8; ++handle) {
        MapArea rect = shape(ShapeRect, 10, 10, 50, 50);
        const MapPoint next = AreaReshape::Drag(rect, handle, {100, 100}, {103, 104}, kLarge);
        EXPECT_EQ(boxOf(rect), expected[handle]) << handle;
        EXPECT_EQ(next, (MapPoint{103, 104}));
    }
}

TEST(AreaReshape, CircleSideHandlesEvenTheTravelAndReportTheTakenPosition) {
    MapArea circle = shape(ShapeCircle, 100, 100, 140, 140);
    // The right side travels +3, taken as +4 so that the top and bottom can each grow by 2 and the
    // box stays square at 44 x 44; the point returned is the grab point plus the travel taken.
    EXPECT_EQ(AreaReshape::Drag(circle, 6, {140, 120}, {143, 120}, kLarge), (MapPoint{144, 120}));
    EXPECT_EQ(boxOf(circle), (std::vector<qint32>{100, 98, 144, 142}));
    // The top side travels -3, taken as -2 and split as 1 on each side: 46 x 46, and the drag goes
    // on from y 98.
    EXPECT_EQ(AreaReshape::Drag(circle, 8, {122, 100}, {122, 97}, kLarge), (MapPoint{122, 98}));
    EXPECT_EQ(boxOf(circle), (std::vector<qint32>{99, 96, 145, 142}));
}

TEST(AreaReshape, CoordinatesStopAtTheLimitsInsteadOfWrapping) {
    constexpr qint32 top = std::numeric_limits<qint32>::max();
    MapArea rect = shape(ShapeRect, 0, 0, top - 1, 10);
    // X2 at top - 1 plus 5 would wrap negative in 32 bits; it stops at top instead.
    AreaReshape::Drag(rect, 6, {0, 0}, {5, 0}, {top, top});
    EXPECT_EQ(boxOf(rect), (std::vector<qint32>{0, 0, top, 10}));
    // Polygon vertices are numbered from 1 up to PointCount.
    MapArea polygon;
    polygon.ShapeType = ShapePoly;
    polygon.PointCount = 2;
    polygon.Points[1] = {3, 0};
    polygon.Points[2] = {7, 7};
    // A vertex number the polygon does not have changes nothing.
    AreaReshape::Drag(polygon, 3, {0, 0}, {5, 5}, kLarge);
    EXPECT_EQ(polygon.Points[3], (MapPoint{0, 0}));
}

// A move or a handle stops at the picture's edges (200 x 100 here); an area
// already past an edge goes no further out.
TEST(AreaReshape, AreasStayOnThePicture) {
    // The bounds are the picture's width and height; coordinates may lie from 0 up to and
    // including them.
    constexpr AreaReshape::Bounds picture{200, 100};
    const struct {
        const char* what;
        MapArea area;
        int handle; // 0: a move
        MapPoint from, to;
        std::vector<qint32> box;
        MapPoint answer; // the travel taken, or where the drag goes on from
    } cases[] = {
        {"move past top left",
         shape(ShapeRect, 10, 10, 50, 50),
         0,
         {30, 30},
         {0, 25},
         {0, 5, 40, 45},
         {-10, -5}},
        {"move past bottom right",
         shape(ShapeRect, 10, 10, 50, 50),
         0,
         {0, 0},
         {500, 500},
         {160, 60, 200, 100},
         {150, 50}},
        {"circle moved left",
         shape(ShapeCircle, 10, 10, 50, 50),
         0,
         {0, 0},
         {-20, 0},
         {0, 10, 40, 50},
         {-10, 0}},
        {"already past the left",
         shape(ShapeRect, -5, 10, 30, 40),
         0,
         {0, 0},
         {-10, 0},
         {-5, 10, 30, 40},
         {0, 0}},
        {"back from the left",
         shape(ShapeRect, -5, 10, 30, 40),
         0,
         {0, 0},
         {10, 0},
         {5, 10, 40, 40},
         {10, 0}},
        {"corner past top left",
         shape(ShapeRect, 10, 10, 50, 50),
         1,
         {10, 10},
         {-30, -20},
         {0, 0, 50, 50},
         {0, 0}},
        {"corner past right",
         shape(ShapeRect, 10, 10, 50, 50),
         5,
         {50, 50},
         {300, 80},
         {10, 10, 200, 80},
         {200, 80}},
        {"circle corner off the top",
         shape(ShapeCircle, 10, 10, 50, 50),
         1,
         {10, 10},
         {10, -20},
         {10, 10, 50, 50},
         {10, 10}},
    };
    for (const auto& c : cases) {
        MapArea area = c.area;
        // The travel is taken in 64 bits so that a subtraction of two qint32 values cannot
        // overflow.
        const MapPoint answer = c.handle == 0 ? AreaReshape::Move(area, qint64(c.to.X) - c.from.X,
                                                                  qint64(c.to.Y) - c.from.Y, picture)
                                              : AreaReshape::Drag(area, c.handle, c.from, c.to, picture);
        EXPECT_EQ(boxOf(area), c.box) << c.what;
        EXPECT_EQ(answer, c.answer) << c.what;
    }
    MapArea polygon;
    polygon.ShapeType = ShapePoly;
    polygon.PointCount = 2;
    polygon.Points[1] = {5, 5};
    polygon.Points[2] = {20, 30};
    // Points[1] at (5, 5) can only go 5 further up or left, so the whole polygon moves by (-5,
    // -5).
    EXPECT_EQ(AreaReshape::Move(polygon, -10, -10, picture), (MapPoint{-5, -5}));
    EXPECT_EQ(polygon.Points[1], (MapPoint{0, 0}));
    EXPECT_EQ(polygon.Points[2], (MapPoint{15, 25}));
    // The vertex's x stops at 0 while its y follows freely, and the drag goes on from the clamped
    // point.
    EXPECT_EQ(AreaReshape::Drag(polygon, 2, {15, 25}, {-7, 40}, picture), (MapPoint{0, 40}));
    EXPECT_EQ(polygon.Points[2], (MapPoint{0, 40}));
}
