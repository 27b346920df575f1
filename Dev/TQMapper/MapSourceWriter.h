#pragma once

#include "Dev/TQMapper/MapArea.h"

#include <QString>
#include <span>

// Client-side image-map source as the editor writes it: the MAP start tag on
// a line of its own, one TAB-indented AREA tag a line, lines ended by CR LF,
// and the end tag with nothing after it. Values are written trimmed of
// blanks, with each "&", "<" and double quote written as a character
// reference, so that the value reads back as it is, cannot end early and
// cannot start a tag; a value unchanged since it was read is written as it
// was read. The attributes an area or the map has no field for follow its
// own ones.
namespace MapSourceWriter {

enum class OutputCase { Upper, Lower };

// The case a stored "OutputCase" setting asks for: upper only for exactly
// "Upper".
OutputCase CaseOf(const QString& setting);

// The coordinates of an area: the COORDS value ("x1, y1, x2, y2",
// "cx, cy, r" or the polygon's "x, y" pairs), or the area list's form
// ("(x1,y1)-(x2,y2)", "(cx,cy), Rad=r", "(x,y), (x,y), ...").
QString CoordText(const MapArea& area, bool forList);

// The AREA tag of an area, without a line end.
QString AreaTag(const MapArea& area, OutputCase outputCase);

// The whole map source.
QString MapSource(const MapAttributes& map, std::span<const MapArea> areas, OutputCase outputCase);

// Whether two maps write the same source in one case. Only the tags of the
// areas that differ are written to compare: the whole source of a large map
// takes a tenth of a second. Maps of as many areas whose tags write alike
// write alike; any other pair is taken to differ.
bool WritesAlike(const MapAttributes& map, std::span<const MapArea> areas, const MapAttributes& otherMap,
                 std::span<const MapArea> otherAreas);

// A value as it goes between double quotes: trimmed of blanks, "&", "<" and
// quotes written as "&amp;", "&lt;" and "&quot;". Empty when only blanks.
QString AttributeValue(const QString& value);

} // namespace MapSourceWriter
