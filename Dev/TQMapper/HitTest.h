#pragma once

#include "Dev/TQMapper/MapArea.h"

class MapModel;

// Which area, and which of its handles, lies under a point. Points are view
// positions (the canvas position divided by the zoom factor); (h, v) is the
// scroll offset that turns them into picture positions. Every test answers
// 0 for a miss; the inside tests answer the area's number, the handle tests
// the handle number or, asked for the pointer, its pointer code.
namespace HitTest {

// Pointer codes shown on the canvas.
enum Pointer : int {
    PointerDefault = 0,
    PointerCross = 2,
    PointerMove = 5,
    PointerSizeNESW = 6,
    PointerSizeNS = 7,
    PointerSizeNWSE = 8,
    PointerSizeWE = 9,
    PointerSizeAll = 15,
};

struct Scroll {
    qint64 h = 0;
    qint64 v = 0;
};

int RectArea(const MapArea& area, int index, qint64 x, qint64 y, Scroll scroll);
int CircleArea(const MapArea& area, int index, qint64 x, qint64 y, Scroll scroll);
int PolyArea(const MapArea& area, int index, qint64 x, qint64 y, Scroll scroll);
int RectHandle(const MapArea& area, qint64 x, qint64 y, bool returnCursor, Scroll scroll);
int CircleHandle(const MapArea& area, qint64 x, qint64 y, bool returnCursor, Scroll scroll);
int PolyVertex(const MapArea& area, qint64 x, qint64 y, bool returnCursor, Scroll scroll);

// The tests chosen by the area's shape; an unknown shape is never hit.
int Area(const MapArea& area, int index, qint64 x, qint64 y, Scroll scroll);
int Handle(const MapArea& area, qint64 x, qint64 y, bool returnCursor, Scroll scroll);

struct Found {
    int area = 0;
    int value = 0;
};
// The topmost area whose handle lies under the point, with the handle's
// number or pointer code; {0, 0} when none.
Found TopHandle(const MapModel& model, qint64 x, qint64 y, bool returnCursor, Scroll scroll);
// The topmost area whose body holds the point, 0 when none.
int TopArea(const MapModel& model, qint64 x, qint64 y, Scroll scroll);

// The pointer code of a rectangle or circle handle 1 to 8.
int HandlePointer(int handle);

} // namespace HitTest
