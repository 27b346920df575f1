#pragma once

#include "Dev/TQMapper/MapArea.h"

#include <QString>
#include <array>

class PropertySheet;

// The Area Properties sheet's rows and the two ways values travel through
// it, always as AREA tag text: into the sheet from the tag the map source
// holds for the area, and back into the area from the attribute text the
// sheet generates after an edit.
namespace AreaProperties {

struct Row {
    int type;
    const char* caption;
    int categoryId; // string resource naming the category
    const char* description;
    const char* defaultItems;
    // The field the row edits; nullptr for the flag row NoHREF and for the
    // read-only Coords and Shape, which only the mouse changes.
    QString MapArea::*field;
};

// The 22 rows in the order the sheet shows them: Attributes, then Events.
const std::array<Row, 22>& Rows();

// What a row shows for an area whose AREA tag is `areaTag`: the attribute
// of the row's name, or for NoHREF "[Specify]" when the flag is there.
QString ValueShown(const Row& row, const QString& areaTag);

// Fills the sheet from an area's tag. A sheet that already holds rows only
// takes the new values, so its selected row, scroll position and folded
// categories stay as the user left them; an empty sheet gets all rows.
void Fill(PropertySheet& sheet, const QString& areaTag);

// Rewrites every field the sheet edits from the sheet's generated attribute
// text: a row left empty empties its field. Shape and coordinates are kept.
void Apply(MapArea& area, const QString& output);

} // namespace AreaProperties
