#pragma once

#include "Dev/TQMapper/MapArea.h"

// Moving an area and dragging one of its handles by the pointer's travel.
// Coordinates may leave the picture, also to negative values; they stop at
// the limits of a 32-bit whole number instead of wrapping round.
namespace AreaReshape {

// Shifts the whole area by (dX, dY).
void Move(MapArea& area, qint64 dX, qint64 dY);

// Drags handle `handle` (1 to 8 of a rectangle or circle, a vertex number
// of a polygon) of `area` from the pointer position `from` to `to`. A
// circle stays square: its corner handles follow the vertical travel, its
// side handles move by an even amount, an odd travel taken one greater.
// Answers the position the next step of the drag starts from.
MapPoint Drag(MapArea& area, int handle, MapPoint from, MapPoint to);

} // namespace AreaReshape
