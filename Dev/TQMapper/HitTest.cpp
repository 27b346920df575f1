/*
 * Decides which area, and which of its handles, lies under a view point. Rectangle and circle
 * tests subtract the scroll from the area's box, while polygon tests add it to the point, so both
 * compare in one space. Handle and Area dispatch on the shape, and TopHandle and TopArea walk the
 * areas from the highest number down, taking the first non-zero answer.
 */
#include "Dev/TQMapper/HitTest.h"

#include "Dev/TQMapper/MapModel.h"

#include <utility>

namespace HitTest {

namespace {

// Tolerances in view pixels: the band around a box that holds its handles,
// and half the side of a handle beside the middle of an edge or a vertex.
constexpr qint64 kBand = 5;
constexpr qint64 kHalf = 2;

// An area's box moved into view positions and ordered. All arithmetic is in
// 64 bits so coordinates near the 32-bit limits cannot overflow.
struct Box {
    qint64 L, T, R, B;
    qint64 midX() const { return L + (R - L) / 2; }
    qint64 midY() const { return T + (B - T) / 2; }
    // A point further than kBand past the box can be no handle, so the handle tests stop here.
    bool outsideBand(qint64 x, qint64 y) const {
        return x < L - kBand || x > R + kBand || y < T - kBand || y > B + kBand;
    }
};

Box viewBox(const MapArea& area, Scroll scroll) {
    Box b{area.X1 - scroll.h, area.Y1 - scroll.v, area.X2 - scroll.h, area.Y2 - scroll.v};
    if (b.L > b.R)
        std::swap(b.L, b.R);
    if (b.T > b.B)
        std::swap(b.T, b.B);
    return b;
}

bool near(qint64 value, qint64 centre) {
    return centre - kHalf <= value && value <= centre + kHalf;
}

int answer(int handle, bool returnCursor) {
    return returnCursor && handle ? HandlePointer(handle) : handle;
}

} // namespace

int HandlePointer(int handle) {
    static const int pointers[] = {PointerDefault,  PointerSizeNWSE, PointerSizeWE,
                                   PointerSizeNESW, PointerSizeNS,   PointerSizeNWSE,
                                   PointerSizeWE,   PointerSizeNESW, PointerSizeNS};
    // Slot 0 lets a handle number index the table directly; handle 1 gives a NW-SE pointer, 2 a
    // W-E one, and anything outside 1 to 8 the default.
    return handle >= 1 && handle <= 8 ? pointers[handle] : PointerDefault;
}

int RectArea(const MapArea& area, int index, qint64 x, qint64 y, Scroll scroll) {
    const Box b = viewBox(area, scroll);
    return b.L <= x && x <= b.R && b.T <= y && y <= b.B ? index : 0;
}

int CircleArea(const MapArea& area, int index, qint64 x, qint64 y, Scroll scroll) {
    const Box b = viewBox(area, scroll);
    // The width alone sets the radius. The distance rounded to a whole
    // number is below r exactly when its square is at most r*r - r.
    const qint64 r = (b.R - b.L) / 2;
    // The centre sits r from the top-left corner on both axes, so a box taller than wide is tested
    // as its top square. Example: L=0, R=10 gives r=5 and centre (5,5); (9,5) has 16 <= 20 and
    // hits, (10,5) has 25 > 20 and misses.
    const qint64 dx = x - (b.L + r);
    const qint64 dy = y - (b.T + r);
    if (r <= 0 || dx > r || dx < -r || dy > r || dy < -r)
        return 0;
    return dx * dx + dy * dy <= r * r - r ? index : 0;
}

int PolyArea(const MapArea& area, int index, qint64 x, qint64 y, Scroll scroll) {
    // Counts the edges crossing the vertical ray from the point upwards.
    x += scroll.h;
    y += scroll.v;
    const int n = qBound(0, int(area.PointCount), kMaxPolyPoints);
    if (n < 1)
        return 0;
    int crossings = 0;
    const auto visit = [&](const MapPoint& a, const MapPoint& b) {
        // An edge counts only when x lies in the half-open span between its ends, so a vertical
        // edge is skipped (no division by zero) and a vertex the boundary passes through counts
        // once.
        if ((x < a.X) == (x < b.X))
            return;
        const qint64 product = (qint64(a.X) - x) * (qint64(b.Y) - a.Y);
        // yEdge is the edge's y at x; a crossing with a smaller y lies above the point.
        const double yEdge = double(a.Y) - double(product) / double(qint64(b.X) - a.X);
        if (yEdge < double(y))
            ++crossings;
    };
    // The closing edge, from the last vertex to the first, comes first; a lone vertex is an edge
    // to itself and never crosses.
    visit(area.Points[1], area.Points[size_t(n)]);
    for (int j = 2; j <= n; ++j)
        visit(area.Points[size_t(j - 1)], area.Points[size_t(j)]);
    return crossings % 2 ? index : 0;
}

int RectHandle(const MapArea& area, qint64 x, qint64 y, bool returnCursor, Scroll scroll) {
    const Box b = viewBox(area, scroll);
    if (b.outsideBand(x, y))
        return 0;
    int handle = 0;
    // Handles sit outside the box: left column 1, 2, 3 from the top, right column 7, 6, 5, middle
    // column 8 above and 4 below. Example: a box with T=10 and B=30 has midY 20, so just left of
    // it y=18 to 22 gives handle 2.
    if (x < b.L)
        handle = y < b.T ? 1 : y > b.B ? 3 : near(y, b.midY()) ? 2 : 0;
    else if (x > b.R)
        handle = y < b.T ? 7 : y > b.B ? 5 : near(y, b.midY()) ? 6 : 0;
    else if (near(x, b.midX()))
        handle = y < b.T ? 8 : y > b.B ? 4 : 0;
    return answer(handle, returnCursor);
}

int CircleHandle(const MapArea& area, qint64 x, qint64 y, bool returnCursor, Scroll scroll) {
    const Box b = viewBox(area, scroll);
    if (b.outsideBand(x, y))
        return 0;
    // The inset of the 45-degree points from the bounding box.
    const qint64 g = qint64(double(b.R - b.L) * 5.5 / 36.0);
    const bool upper = b.T + g - kBand <= y && y <= b.T + g - 1;
    const bool lower = b.B - g + 1 <= y && y <= b.B - g + kBand;
    int handle = 0;
    // The branches are tried in order, so a point left or right of the box or near its middle
    // column is never taken as a diagonal handle.
    if (x < b.L)
        handle = near(y, b.midY()) ? 2 : 0;
    else if (x > b.R)
        handle = near(y, b.midY()) ? 6 : 0;
    else if (near(x, b.midX()))
        handle = y < b.T ? 8 : y > b.B ? 4 : 0;
    else if (b.L + g - kBand <= x && x <= b.L + g - 1)
        handle = upper ? 1 : lower ? 3 : 0;
    else if (b.R - g + 1 <= x && x <= b.R - g + kBand)
        handle = upper ? 7 : lower ? 5 : 0;
    return answer(handle, returnCursor);
}

int PolyVertex(const MapArea& area, qint64 x, qint64 y, bool returnCursor, Scroll scroll) {
    x += scroll.h;
    y += scroll.v;
    const int n = qBound(0, int(area.PointCount), kMaxPolyPoints);
    // The first vertex within two pixels wins; its slot number is the handle, and every vertex
    // shares the move-all pointer.
    for (int j = 1; j <= n; ++j) {
        const MapPoint& p = area.Points[size_t(j)];
        if (near(x, p.X) && near(y, p.Y))
            return returnCursor ? int(PointerSizeAll) : j;
    }
    return 0;
}

int Area(const MapArea& area, int index, qint64 x, qint64 y, Scroll scroll) {
    switch (area.ShapeType) {
    case ShapeRect:
        return RectArea(area, index, x, y, scroll);
    case ShapeCircle:
        return CircleArea(area, index, x, y, scroll);
    case ShapePoly:
        return PolyArea(area, index, x, y, scroll);
    default:
        return 0;
    }
}

int Handle(const MapArea& area, qint64 x, qint64 y, bool returnCursor, Scroll scroll) {
    switch (area.ShapeType) {
    case ShapeRect:
        return RectHandle(area, x, y, returnCursor, scroll);
    case ShapeCircle:
        return CircleHandle(area, x, y, returnCursor, scroll);
    case ShapePoly:
        return PolyVertex(area, x, y, returnCursor, scroll);
    default:
        return 0;
    }
}

Found TopHandle(const MapModel& model, qint64 x, qint64 y, bool returnCursor, Scroll scroll) {
    // Counting down makes the highest-numbered area win where areas overlap.
    for (int i = model.AreaCount(); i >= 1; --i)
        if (const int value = Handle(model.Area(i), x, y, returnCursor, scroll))
            return {i, value};
    return {};
}

int TopArea(const MapModel& model, qint64 x, qint64 y, Scroll scroll) {
    for (int i = model.AreaCount(); i >= 1; --i)
        if (const int hit = Area(model.Area(i), i, x, y, scroll))
            return hit;
    return 0;
}

} // namespace HitTest
