#pragma once

#include "Dev/TQMapper/MapArea.h"

// Moving an area and dragging one of its handles by the pointer's travel.
// An area is kept on the picture: no coordinate goes below 0 or past the
// picture's width or height, and an area that already reaches past an edge
// (read so from a file) goes no further out. Coordinates stop at the limits
// of a 32-bit whole number instead of wrapping round.
namespace AreaReshape {

// The picture areas are kept on: 0 to Width across, 0 to Height down.
struct Bounds {
    qint32 Width = 0;
    qint32 Height = 0;
};

// Shifts the whole area by (dX, dY), or by less where an edge of the
// picture stops it. Answers the travel taken.
MapPoint Move(MapArea& area, qint64 dX, qint64 dY, Bounds bounds);

// Drags handle `handle` (1 to 8 of a rectangle or circle, a vertex number
// of a polygon) of `area` from the pointer position `from` to `to`. A
// circle stays square: its corner handles follow the vertical travel, its
// side handles move by an even amount, an odd travel taken one greater.
// A handle stops at the picture's edge; a circle that would leave the
// picture stays as it was. Answers the position the next step of the drag
// starts from: where the handle stopped, so that it follows the pointer
// again only once the pointer is back there.
MapPoint Drag(MapArea& area, int handle, MapPoint from, MapPoint to, Bounds bounds);

// The nearest point on the picture to `at`.
MapPoint OnPicture(MapPoint at, Bounds bounds);

// The far corner of a shape being drawn from `anchor` (on the picture)
// towards the pointer at `at`, held on the picture. A square (the box of a
// circle) follows the longer of the two travels and stops, whole, at the
// first edge it meets.
MapPoint DrawnCorner(MapPoint anchor, MapPoint at, bool square, Bounds bounds);

} // namespace AreaReshape
