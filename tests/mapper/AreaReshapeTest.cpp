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

} // namespace

TEST(AreaReshape, RectangleHandlesMoveTheirEdgesOnly) {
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
        const MapPoint next = AreaReshape::Drag(rect, handle, {100, 100}, {103, 104});
        EXPECT_EQ(boxOf(rect), expected[handle]) << handle;
        EXPECT_EQ(next, (MapPoint{103, 104}));
    }
}

TEST(AreaReshape, CircleSideHandlesEvenTheTravelAndReportTheTakenPosition) {
    MapArea circle = shape(ShapeCircle, 0, 0, 40, 40);
    EXPECT_EQ(AreaReshape::Drag(circle, 6, {40, 20}, {43, 20}), (MapPoint{44, 20}));
    EXPECT_EQ(boxOf(circle), (std::vector<qint32>{0, -2, 44, 42}));
    EXPECT_EQ(AreaReshape::Drag(circle, 8, {22, 0}, {22, -3}), (MapPoint{22, -2}));
    EXPECT_EQ(boxOf(circle), (std::vector<qint32>{-1, -4, 45, 42}));
}

TEST(AreaReshape, CoordinatesStopAtTheLimitsInsteadOfWrapping) {
    constexpr qint32 top = std::numeric_limits<qint32>::max();
    MapArea rect = shape(ShapeRect, 0, 0, top - 1, 10);
    AreaReshape::Move(rect, 5, 0);
    EXPECT_EQ(boxOf(rect), (std::vector<qint32>{5, 0, top, 10}));
    MapArea polygon;
    polygon.ShapeType = ShapePoly;
    polygon.PointCount = 2;
    polygon.Points[1] = {std::numeric_limits<qint32>::min() + 1, 0};
    polygon.Points[2] = {7, 7};
    AreaReshape::Move(polygon, -10, 1);
    EXPECT_EQ(polygon.Points[1], (MapPoint{std::numeric_limits<qint32>::min(), 1}));
    EXPECT_EQ(polygon.Points[2], (MapPoint{-3, 8}));
    // A vertex number the polygon does not have changes nothing.
    AreaReshape::Drag(polygon, 3, {0, 0}, {5, 5});
    EXPECT_EQ(polygon.Points[3], (MapPoint{0, 0}));
}
