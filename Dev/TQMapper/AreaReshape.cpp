#include "Dev/TQMapper/AreaReshape.h"

#include <algorithm>
#include <limits>

namespace AreaReshape {

namespace {

void shift(qint32& value, qint64 delta) {
    value = qint32(std::clamp<qint64>(value + delta, std::numeric_limits<qint32>::min(),
                                      std::numeric_limits<qint32>::max()));
}

void dragRect(MapArea& a, int handle, qint64 dX, qint64 dY) {
    // Per handle: which of X1, X2 take dX and which of Y1, Y2 take dY.
    struct Edges {
        qint32 MapArea::*x;
        qint32 MapArea::*y;
    };
    static const Edges edges[] = {
        {nullptr, nullptr},           {&MapArea::X1, &MapArea::Y1}, {&MapArea::X1, nullptr},
        {&MapArea::X1, &MapArea::Y2}, {nullptr, &MapArea::Y2},      {&MapArea::X2, &MapArea::Y2},
        {&MapArea::X2, nullptr},      {&MapArea::X2, &MapArea::Y1}, {nullptr, &MapArea::Y1}};
    if (handle < 1 || handle > 8)
        return;
    if (edges[handle].x)
        shift(a.*edges[handle].x, dX);
    if (edges[handle].y)
        shift(a.*edges[handle].y, dY);
}

// A circle's side handle moves by an even amount, so half of it is whole.
qint64 evened(qint32& to, qint32 from) {
    qint64 delta = qint64(to) - from;
    if (delta % 2) {
        shift(to, 1);
        delta = qint64(to) - from;
    }
    return delta;
}

MapPoint dragCircle(MapArea& a, int handle, MapPoint from, MapPoint to) {
    const qint64 dY = qint64(to.Y) - from.Y;
    switch (handle) {
    case 1:
        shift(a.X1, dY), shift(a.Y1, dY);
        break;
    case 3:
        shift(a.X1, -dY), shift(a.Y2, dY);
        break;
    case 5:
        shift(a.X2, dY), shift(a.Y2, dY);
        break;
    case 7:
        shift(a.X2, -dY), shift(a.Y1, dY);
        break;
    case 2:
    case 6: {
        const qint64 d = evened(to.X, from.X);
        const qint64 sign = handle == 2 ? 1 : -1;
        shift(handle == 2 ? a.X1 : a.X2, d);
        shift(a.Y1, sign * d / 2);
        shift(a.Y2, -sign * d / 2);
        break;
    }
    case 4:
    case 8: {
        const qint64 d = evened(to.Y, from.Y);
        const qint64 sign = handle == 8 ? 1 : -1;
        shift(a.X1, sign * d / 2);
        shift(a.X2, -sign * d / 2);
        shift(handle == 8 ? a.Y1 : a.Y2, d);
        break;
    }
    default:
        break;
    }
    return to;
}

} // namespace

void Move(MapArea& area, qint64 dX, qint64 dY) {
    if (area.ShapeType == ShapePoly) {
        const int n = qBound(0, int(area.PointCount), kMaxPolyPoints);
        for (int j = 1; j <= n; ++j) {
            shift(area.Points[size_t(j)].X, dX);
            shift(area.Points[size_t(j)].Y, dY);
        }
        return;
    }
    shift(area.X1, dX);
    shift(area.Y1, dY);
    shift(area.X2, dX);
    shift(area.Y2, dY);
}

MapPoint Drag(MapArea& area, int handle, MapPoint from, MapPoint to) {
    const qint64 dX = qint64(to.X) - from.X;
    const qint64 dY = qint64(to.Y) - from.Y;
    switch (area.ShapeType) {
    case ShapeRect:
        dragRect(area, handle, dX, dY);
        return to;
    case ShapeCircle:
        return dragCircle(area, handle, from, to);
    case ShapePoly:
        if (handle >= 1 && handle <= qBound(0, int(area.PointCount), kMaxPolyPoints)) {
            shift(area.Points[size_t(handle)].X, dX);
            shift(area.Points[size_t(handle)].Y, dY);
        }
        return to;
    default:
        return to;
    }
}

} // namespace AreaReshape
