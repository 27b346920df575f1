/*
 * Moves areas and drags their handles in 64-bit arithmetic, narrowing back to 32-bit coordinates
 * only through the saturating shift and clamps. Drag first applies the raw handle move, with
 * dragWithin choosing by shape. It then checks the new extent against an allowedRange taken
 * beforehand: a rectangle or polygon is clamped back and its returned point pulled back by the
 * same amount, while a circle is restored from a copy. Move clamps the travel itself before
 * shifting, so its result needs no correction. forEachPoint is the shared walk: polygon vertices 1
 * to PointCount, otherwise the two corners.
 */
#include "Dev/TQMapper/AreaReshape.h"

#include <algorithm>
#include <limits>

namespace AreaReshape {

namespace {

// Saturates instead of wrapping: for example, value 2147483600 plus delta 100 gives 2147483647.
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
    // Indexed by handle number, with slot 0 unused. Taking X1, Y1 as the smaller corner: 1 is
    // top-left, 2 the left side, 3 bottom-left, 4 the bottom, 5 bottom-right, 6 the right side, 7
    // top-right and 8 the top.
    static const Edges edges[] = {
        {nullptr, nullptr},           {&MapArea::X1, &MapArea::Y1}, {&MapArea::X1, nullptr},
        {&MapArea::X1, &MapArea::Y2}, {nullptr, &MapArea::Y2},      {&MapArea::X2, &MapArea::Y2},
        {&MapArea::X2, nullptr},      {&MapArea::X2, &MapArea::Y1}, {nullptr, &MapArea::Y1}};
    // Any other handle number leaves the rectangle unchanged.
    if (handle < 1 || handle > 8)
        return;
    if (edges[handle].x)
        shift(a.*edges[handle].x, dX);
    if (edges[handle].y)
        shift(a.*edges[handle].y, dY);
}

// A circle's side handle moves by an even amount, so half of it is whole.
qint64 evened(qint32& to, qint32 from) {
    // Example: from 10 to 13 gives delta 3, which is odd, so `to` becomes 14 and delta 4. `to` is
    // a reference, so the caller's target point moves with it.
    qint64 delta = qint64(to) - from;
    if (delta % 2) {
        shift(to, 1);
        delta = qint64(to) - from;
    }
    return delta;
}

MapPoint dragCircle(MapArea& a, int handle, MapPoint from, MapPoint to) {
    // Corner handles use only the vertical travel, applied to both coordinates of their corner so
    // the box stays square. Handles 3 and 7 sit on the other diagonal, so their X moves by -dY.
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
    // The side moves by the evened travel d, and the two sides across it move d/2 each. Example:
    // handle 2 dragged left by 4 (d = -4) moves X1 by -4, Y1 by -2 and Y2 by +2.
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
    // The target as evened may have adjusted it, used as the start of the next drag step.
    return to;
}

int pointCount(const MapArea& area) {
    // The stored count is clamped into 0..kMaxPolyPoints before it serves as a loop bound or index
    // limit.
    return qBound(0, int(area.PointCount), kMaxPolyPoints);
}

// Calls `each` with every coordinate pair of the area.
template <typename Area, typename Each> void forEachPoint(Area& area, Each each) {
    if (area.ShapeType == ShapePoly) {
        for (int j = 1; j <= pointCount(area); ++j)
            each(area.Points[size_t(j)].X, area.Points[size_t(j)].Y);
        return;
    }
    each(area.X1, area.Y1);
    each(area.X2, area.Y2);
}

// Where the area's coordinates may lie: on the picture, or as far out as
// they already reach.
struct Range {
    qint64 left, top, right, bottom;
};

Range extent(const MapArea& area) {
    // Starts inverted so the first point sets every side. With no points (a polygon with
    // PointCount 0), left stays greater than right, which Move tests for.
    Range r{std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::max(),
            std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::min()};
    forEachPoint(area, [&r](qint32 x, qint32 y) {
        r.left = std::min<qint64>(r.left, x);
        r.right = std::max<qint64>(r.right, x);
        r.top = std::min<qint64>(r.top, y);
        r.bottom = std::max<qint64>(r.bottom, y);
    });
    return r;
}

Range allowedRange(const MapArea& area, Bounds bounds) {
    const Range e = extent(area);
    // Widens the picture box to take in the area's current extent. Example: an area with X1 = -20
    // on a 100-wide picture may use -20 to 100 across.
    return {std::min<qint64>(0, e.left), std::min<qint64>(0, e.top), std::max<qint64>(bounds.Width, e.right),
            std::max<qint64>(bounds.Height, e.bottom)};
}

bool within(const Range& inner, const Range& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// Brings every coordinate into the range; answers how far the last one
// moved back across and down (only the dragged handle's can be out).
MapPoint clampInto(MapArea& area, const Range& r) {
    // Per axis, only the last clamped point's offset is kept. Example: x 130 against a right limit
    // of 100 gives back.X 30.
    MapPoint back{0, 0};
    forEachPoint(area, [&](qint32& x, qint32& y) {
        const qint64 cx = std::clamp<qint64>(x, r.left, r.right);
        const qint64 cy = std::clamp<qint64>(y, r.top, r.bottom);
        if (cx != x)
            back.X = qint32(x - cx);
        if (cy != y)
            back.Y = qint32(y - cy);
        x = qint32(cx);
        y = qint32(cy);
    });
    return back;
}

MapPoint dragWithin(MapArea& area, int handle, MapPoint from, MapPoint to) {
    const qint64 dX = qint64(to.X) - from.X;
    const qint64 dY = qint64(to.Y) - from.Y;
    switch (area.ShapeType) {
    case ShapeRect:
        dragRect(area, handle, dX, dY);
        return to;
    case ShapeCircle:
        return dragCircle(area, handle, from, to);
    case ShapePoly:
        // Polygon handles are vertex numbers; a number outside 1 to the point count does nothing.
        if (handle >= 1 && handle <= pointCount(area)) {
            shift(area.Points[size_t(handle)].X, dX);
            shift(area.Points[size_t(handle)].Y, dY);
        }
        return to;
    default:
        return to;
    }
}

} // namespace

MapPoint Move(MapArea& area, qint64 dX, qint64 dY, Bounds bounds) {
    const Range allowed = allowedRange(area, bounds);
    const Range now = extent(area);
    if (now.left > now.right)
        return {0, 0}; // no points
    // allowed always contains the current extent, so each lower bound is at most 0 and each upper
    // bound at least 0, and the clamp range stays ordered. Example: left 5 against allowed.left 0
    // limits dX to no less than -5.
    dX = std::clamp(dX, allowed.left - now.left, allowed.right - now.right);
    dY = std::clamp(dY, allowed.top - now.top, allowed.bottom - now.bottom);
    forEachPoint(area, [dX, dY](qint32& x, qint32& y) {
        shift(x, dX);
        shift(y, dY);
    });
    return {qint32(dX), qint32(dY)};
}

MapPoint Drag(MapArea& area, int handle, MapPoint from, MapPoint to, Bounds bounds) {
    // Taken before the drag, so the limit reflects the area's extent as it was before the handle
    // moved.
    const Range allowed = allowedRange(area, bounds);
    // Copy kept for the circle, which is undone whole rather than clamped.
    const MapArea before = area;
    const MapPoint next = dragWithin(area, handle, from, to);
    if (within(extent(area), allowed))
        return next;
    if (area.ShapeType == ShapeCircle) {
        area = before;
        return from;
    }
    const MapPoint back = clampInto(area, allowed);
    // Example: next.X 130 clamped back by 30 gives 100, so the handle moves again only once the
    // pointer returns to 100.
    return {qint32(qint64(next.X) - back.X), qint32(qint64(next.Y) - back.Y)};
}

MapPoint OnPicture(MapPoint at, Bounds bounds) {
    // The max with 0 keeps the clamp range ordered when a width or height is negative.
    return {std::clamp<qint32>(at.X, 0, std::max<qint32>(bounds.Width, 0)),
            std::clamp<qint32>(at.Y, 0, std::max<qint32>(bounds.Height, 0))};
}

MapPoint DrawnCorner(MapPoint anchor, MapPoint at, bool square, Bounds bounds) {
    if (!square)
        return OnPicture(at, bounds);
    const qint64 dX = qint64(at.X) - anchor.X;
    const qint64 dY = qint64(at.Y) - anchor.Y;
    // A travel of zero on an axis takes the minus direction.
    const int signX = dX > 0 ? 1 : -1;
    const int signY = dY > 0 ? 1 : -1;
    // Room to the edge in the chosen direction on each axis; the square stops at the smaller.
    // Example: anchor (90,50) on a 100 by 100 picture dragged to (130,60) has room 10 across and
    // 50 down, so travel 40 is cut to 10, giving (100,60).
    const qint64 roomX = signX > 0 ? qint64(bounds.Width) - anchor.X : anchor.X;
    const qint64 roomY = signY > 0 ? qint64(bounds.Height) - anchor.Y : anchor.Y;
    const qint64 travel =
        std::clamp<qint64>(std::max(qAbs(dX), qAbs(dY)), 0, std::max<qint64>(0, std::min(roomX, roomY)));
    return {qint32(anchor.X + signX * travel), qint32(anchor.Y + signY * travel)};
}

} // namespace AreaReshape
