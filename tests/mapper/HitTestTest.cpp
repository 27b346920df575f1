/*
 * Checks the HitTest functions that map a view point to an area or a handle. They cover rectangle,
 * circle and polygon bodies, the eight resize handles and the pointer shapes those handles choose,
 * polygon vertices, and the topmost-area searches over a MapModel. Each function takes the point
 * and a scroll offset that is added to the point before testing. On a hit it returns the given
 * area number or a handle number, and on a miss it returns 0. box and poly build MapArea values
 * directly, and expectAll runs a table of points through one function.
 */
#include "Dev/TQMapper/HitTest.h"

#include "Dev/TQMapper/MapModel.h"

#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <limits>

namespace {

// Builds a rectangle or circle area straight from the given corners, without ordering them.
MapArea box(qint32 shape, qint32 x1, qint32 y1, qint32 x2, qint32 y2) {
    MapArea a;
    a.ShapeType = shape;
    a.X1 = x1;
    a.Y1 = y1;
    a.X2 = x2;
    a.Y2 = y2;
    return a;
}

// Fills Points from index 1, the 1-based layout the model uses, counting them in PointCount.
MapArea poly(std::initializer_list<MapPoint> points) {
    MapArea a;
    a.ShapeType = ShapePoly;
    for (const MapPoint& p : points)
        a.Points[size_t(++a.PointCount)] = p;
    return a;
}

struct Case {
    qint64 x, y;
    int expected;
};

// One table holds many points, so each failure names the table and the point.
void expectAll(const char* what, const std::function<int(qint64, qint64)>& test,
               std::initializer_list<Case> cases) {
    for (const Case& c : cases)
        EXPECT_EQ(test(c.x, c.y), c.expected) << what << " at (" << c.x << ", " << c.y << ")";
}

} // namespace

TEST(HitTest, RectangleHoldsItsEdgesAndFollowsTheScrollBars) {
    const MapArea rect = box(ShapeRect, 10, 10, 20, 20);
    // Edges count as inside: both corners and the bottom edge hit, while one pixel past either
    // side misses.
    expectAll("rect", [&](qint64 x, qint64 y) { return HitTest::RectArea(rect, 7, x, y, {}); },
              {{10, 10, 7}, {20, 20, 7}, {15, 20, 7}, {21, 15, 0}, {9, 15, 0}});
    // A horizontal scroll of 5 moves view x 5 onto picture x 10, the left edge; view x 4 lands on
    // 9 and misses.
    expectAll("scrolled",
              [&](qint64 x, qint64 y) {
                  return HitTest::RectArea(rect, 7, x, y, {5, 0});
              },
              {{5, 15, 7}, {4, 15, 0}});
    // Corners stored reversed still give the same rectangle for both the body test and the handle
    // test.
    const MapArea exchanged = box(ShapeRect, 20, 20, 10, 10);
    EXPECT_EQ(HitTest::RectArea(exchanged, 3, 10, 10, {}), 3);
    EXPECT_EQ(HitTest::RectHandle(exchanged, 7, 7, false, {}), 1);
}

TEST(HitTest, RectangleHandlesLieInTheBandAroundIt) {
    const MapArea rect = box(ShapeRect, 10, 10, 20, 20);
    // Handles are numbered counter-clockwise from the top-left: 1 top-left, 2 left middle, 3
    // bottom-left, 4 bottom middle, 5 bottom-right, 6 right middle, 7 top-right and 8 top middle.
    // They lie in a band just outside the edges. The middle ones are short: (7,12) misses the left
    // middle handle, though (7,13) hits it.
    expectAll("handle", [&](qint64 x, qint64 y) { return HitTest::RectHandle(rect, x, y, false, {}); },
              {{7, 7, 1},
               {7, 17, 2},
               {7, 13, 2},
               {7, 12, 0},
               {7, 23, 3},
               {15, 24, 4},
               {23, 23, 5},
               {21, 16, 6},
               {22, 8, 7},
               {13, 5, 8},
               {12, 5, 0},
               {4, 4, 0},
               {15, 15, 0},
               {26, 15, 0}});
    // With the pointer flag, the same spots return a pointer shape that opposite handles share: 8
    // for top-left and bottom-right, 9 for left and right middle, 6 for bottom-left and top-right,
    // and 7 for the top and bottom middles.
    expectAll("pointer", [&](qint64 x, qint64 y) { return HitTest::RectHandle(rect, x, y, true, {}); },
              {{7, 7, 8},
               {7, 17, 9},
               {7, 23, 6},
               {15, 24, 7},
               {23, 23, 8},
               {21, 16, 9},
               {22, 8, 6},
               {15, 5, 7},
               {15, 15, 0}});
}

TEST(HitTest, CircleUsesTheRoundedDistanceFromItsCentre) {
    const MapArea circle = box(ShapeCircle, 0, 0, 20, 20);
    // Box 0 to 20 gives centre (10,10) and radius 10. A point hits when its rounded distance is
    // below the radius: (19,13) is about 9.49 away, rounds to 9 and hits. (19,14) is about 9.85,
    // rounds to 10 and misses, and (20,10) is exactly 10 and misses.
    expectAll("circle", [&](qint64 x, qint64 y) { return HitTest::CircleArea(circle, 2, x, y, {}); },
              {{10, 10, 2}, {19, 13, 2}, {19, 14, 0}, {20, 10, 0}, {1, 10, 2}, {0, 10, 0}});
    // The width alone sets the radius, and a box narrower than 2 holds nothing.
    EXPECT_EQ(HitTest::CircleArea(box(ShapeCircle, 0, 0, 20, 2), 1, 10, 15, {}), 1);
    // The 20 by 2 box above still holds (10,15), 14 below its vertical middle, so the centre is
    // not the box's middle. A 1-wide box has radius 0 and holds nothing.
    EXPECT_EQ(HitTest::CircleArea(box(ShapeCircle, 5, 5, 6, 6), 1, 5, 5, {}), 0);
}

TEST(HitTest, CircleHandlesSitAtItsDiametersAndDiagonals) {
    const MapArea circle = box(ShapeCircle, 0, 0, 100, 100);
    // Diagonal handles sit inside the box on the circle's diagonals, around (12,12) and (88,88).
    // Middle handles sit just outside it on the axes, around (-3,50) and (50,104). (10,10) still
    // hits handle 1, but (9,10), (15,15) and (-3,-3) do not. Numbers follow the rectangle's order.
    expectAll("handle", [&](qint64 x, qint64 y) { return HitTest::CircleHandle(circle, x, y, false, {}); },
              {{12, 12, 1},
               {12, 88, 3},
               {88, 88, 5},
               {88, 12, 7},
               {-3, 51, 2},
               {103, 50, 6},
               {50, -3, 8},
               {50, 104, 4},
               {-3, -3, 0},
               {15, 15, 0},
               {10, 10, 1},
               {9, 10, 0},
               {50, 50, 0}});
    // In pointer mode the bottom-left diagonal and the left middle handle give the named pointer
    // constants.
    EXPECT_EQ(HitTest::CircleHandle(circle, 12, 88, true, {}), HitTest::PointerSizeNESW);
    EXPECT_EQ(HitTest::CircleHandle(circle, -3, 50, true, {}), HitTest::PointerSizeWE);
}

TEST(HitTest, PolygonCountsCrossingsAboveThePoint) {
    const MapArea square = poly({{10, 10}, {20, 10}, {20, 20}, {10, 20}});
    // Points on the top or right edge miss, while points on the bottom or left edge hit, so the
    // boundary belongs to the square on two sides only.
    expectAll("square", [&](qint64 x, qint64 y) { return HitTest::PolyArea(square, 4, x, y, {}); },
              {{15, 15, 4}, {15, 10, 0}, {15, 20, 4}, {10, 15, 4}, {20, 15, 0}, {15, 25, 0}, {5, 15, 0}});
    // The point moves into picture positions.
    EXPECT_EQ(HitTest::PolyArea(square, 4, 5, 5, {10, 10}), 4);
    // The slanted edge runs along x + y = 40: (19,19) sums to 38 and is inside, while (30,30) sums
    // to 60 and is outside.
    const MapArea triangle = poly({{0, 0}, {40, 0}, {0, 40}});
    expectAll("triangle", [&](qint64 x, qint64 y) { return HitTest::PolyArea(triangle, 1, x, y, {}); },
              {{5, 5, 1}, {30, 30, 0}, {19, 19, 1}});
}

TEST(HitTest, FarCoordinatesNeitherOverflowNorWrap) {
    constexpr qint32 big = std::numeric_limits<qint32>::max();
    constexpr qint32 low = std::numeric_limits<qint32>::min();
    // A product of two near-limit differences is beyond 32 bits.
    const MapArea wide = poly({{low, low}, {big, low}, {big, big}, {low, big}});
    // Edge differences here reach nearly 2^32, which a 32-bit subtraction would wrap; the origin
    // must still be inside.
    EXPECT_EQ(HitTest::PolyArea(wide, 1, 0, 0, {}), 1);
    // At x 1000 the two slanted edges bound y to roughly plus or minus 1.07e9, so y 100 is inside
    // and y 2000000000 is not.
    const MapArea slanted = poly({{low, 0}, {big, big}, {big, low}});
    EXPECT_EQ(HitTest::PolyArea(slanted, 1, 1000, 100, {}), 1);
    EXPECT_EQ(HitTest::PolyArea(slanted, 1, 1000, 2000000000, {}), 0);
    const MapArea circle = box(ShapeCircle, low, low, big, big);
    EXPECT_EQ(HitTest::CircleArea(circle, 1, 0, 0, {}), 1);
    // The scroll of (big,big) added to (0,0) must not wrap into negatives; the point lands on the
    // inclusive far corner and hits.
    EXPECT_EQ(HitTest::RectArea(box(ShapeRect, low, low, big, big), 1, 0, 0, {big, big}), 1);
}

TEST(HitTest, PolygonVertexLowestNumberWins) {
    const MapArea near = poly({{10, 10}, {12, 11}, {30, 30}});
    // (11,11) is near both vertex 1 and vertex 2, and the lower number is returned; (14,13)
    // reaches only vertex 2.
    EXPECT_EQ(HitTest::PolyVertex(near, 11, 11, false, {}), 1);
    EXPECT_EQ(HitTest::PolyVertex(near, 14, 13, false, {}), 2);
    EXPECT_EQ(HitTest::PolyVertex(near, 14, 13, true, {}), HitTest::PointerSizeAll);
    EXPECT_EQ(HitTest::PolyVertex(near, 20, 20, false, {}), 0);
    // A scroll of (5,5) moves (25,25) onto vertex 3 at (30,30).
    EXPECT_EQ(HitTest::PolyVertex(near, 25, 25, false, {5, 5}), 3);
}

TEST(HitTest, TopmostAreaWinsAndHandlesComeBeforeBodies) {
    MapModel model;
    for (const MapArea& a : {box(ShapeRect, 0, 0, 100, 100), box(ShapeRect, 50, 50, 150, 150),
                             box(ShapeRect, 200, 0, 300, 100)}) {
        model.DrawShape = a.ShapeType;
        model.DrawPoints[1] = {a.X1, a.Y1};
        model.DrawPoints[2] = {a.X2, a.Y2};
        model.CommitArea();
    }
    // Areas 1 and 2 overlap at (75,75), and area 2, committed later, is returned. (175,175) lies
    // in no area.
    EXPECT_EQ(HitTest::TopArea(model, 75, 75, {}), 2);
    EXPECT_EQ(HitTest::TopArea(model, 25, 25, {}), 1);
    EXPECT_EQ(HitTest::TopArea(model, 175, 175, {}), 0);
    // Area 1's bottom handle lies inside area 2's body.
    const HitTest::Found found = HitTest::TopHandle(model, 50, 103, false, {});
    // (50,103) lies just below area 1's bottom middle and inside area 2's body. Handles are
    // searched before bodies, so the result names area 1 and handle 4.
    EXPECT_EQ(found.area, 1);
    EXPECT_EQ(found.value, 4);
    // Inside an area but away from every handle, TopHandle reports area 0.
    EXPECT_EQ(HitTest::TopHandle(model, 75, 75, false, {}).area, 0);
}
