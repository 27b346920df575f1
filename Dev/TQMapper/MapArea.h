#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <array>

// One hot-spot of an image map and the pieces it is made of. Coordinates are
// picture positions: whole pixels of the background picture at its displayed
// size, neither zoomed nor scrolled.

struct MapPoint {
    qint32 X = 0;
    qint32 Y = 0;
    bool operator==(const MapPoint&) const = default;
};

// Shapes by number, as areas and the drawing buffer hold them. A default
// area (the whole picture outside the other areas) has no coordinates: it
// is listed and written back, never drawn or hit.
enum MapShape : qint32 { ShapeNone = 0, ShapeRect = 1, ShapeCircle = 2, ShapePoly = 3, ShapeDefault = 4 };

// A polygon holds at most this many vertices; slots are numbered from 1.
constexpr int kMaxPolyPoints = 64;
// The most areas one map holds: area numbers are 16-bit.
constexpr int kMaxAreas = 32767;

using MapPointSlots = std::array<MapPoint, kMaxPolyPoints + 1>;

// A value as it stood between its quotes in the text it was read from, beside
// what it reads as, so that a value nobody changed is written back as it was.
struct ReadValue {
    QString value;
    QString written;
    bool operator==(const ReadValue&) const = default;
};
// By the attribute's name in upper case.
using ReadValues = QHash<QString, ReadValue>;

// An attribute the editor has no field for (TITLE, CLASS, LANG, ...), kept
// as it was read so that writing the tag back loses nothing. A name written
// without "=" has no value.
struct OtherAttribute {
    QString name;
    QString value;
    bool hasValue = true;
    bool operator==(const OtherAttribute&) const = default;
};
using OtherAttributes = QList<OtherAttribute>;

struct MapArea {
    qint32 ShapeType = ShapeNone;
    // Rectangle: the corners (both edges belong to the area). Circle: the
    // bounding square. Polygon: unused, 0.
    qint32 X1 = 0;
    qint32 Y1 = 0;
    qint32 X2 = 0;
    qint32 Y2 = 0;
    // Polygon: vertices in Points[1] to Points[PointCount]; slot 0 unused.
    qint16 PointCount = 0;
    MapPointSlots Points{};
    QString Id;
    QString Alt;
    QString Href;
    QString Name;
    bool NoHref = false;
    QString Style;
    QString Target;
    QString OnBlur;
    QString OnClick;
    QString OnDblClick;
    QString OnFocus;
    QString OnHelp;
    QString OnKeyDown;
    QString OnKeyPress;
    QString OnKeyUp;
    QString OnMouseDown;
    QString OnMouseMove;
    QString OnMouseOut;
    QString OnMouseOver;
    QString OnMouseUp;
    // Written after the attributes above, in the order read.
    OtherAttributes Others;
    // The values of the tag it was read from.
    ReadValues AsRead;
    bool operator==(const MapArea&) const = default;
};

// A valued attribute of the AREA tag: its name as the reader looks for it,
// its name as written in each output case, and the field holding it.
struct AreaAttribute {
    const char* readName;
    const char* upperName;
    const char* lowerName;
    QString MapArea::*field;
};

// The valued attributes in the order they are written; the flag NOHREF goes
// between NAME and the event handlers (kNoHrefPosition of them come first).
inline constexpr int kNoHrefPosition = 4;
inline const std::array<AreaAttribute, 19>& AreaAttributes() {
    static const std::array<AreaAttribute, 19> table{{
        {"HREF", "HREF", "href", &MapArea::Href},
        {"ID", "ID", "id", &MapArea::Id},
        {"ALT", "ALT", "alt", &MapArea::Alt},
        {"NAME", "NAME", "name", &MapArea::Name},
        {"ONBLUR", "onBlur", "onblur", &MapArea::OnBlur},
        {"ONCLICK", "onClick", "onclick", &MapArea::OnClick},
        {"ONDBLCLICK", "onDblClick", "ondblclick", &MapArea::OnDblClick},
        {"ONFOCUS", "onFocus", "onfocus", &MapArea::OnFocus},
        {"ONHELP", "onHelp", "onhelp", &MapArea::OnHelp},
        {"ONKEYDOWN", "onKeyDown", "onkeydown", &MapArea::OnKeyDown},
        {"ONKEYPRESS", "onKeyPress", "onkeypress", &MapArea::OnKeyPress},
        {"ONKEYUP", "onKeyUp", "onkeyup", &MapArea::OnKeyUp},
        {"ONMOUSEDOWN", "onMouseDown", "onmousedown", &MapArea::OnMouseDown},
        {"ONMOUSEMOVE", "onMouseMove", "onmousemove", &MapArea::OnMouseMove},
        {"ONMOUSEOUT", "onMouseOut", "onmouseout", &MapArea::OnMouseOut},
        {"ONMOUSEOVER", "onMouseOver", "onmouseover", &MapArea::OnMouseOver},
        {"ONMOUSEUP", "onMouseUp", "onmouseup", &MapArea::OnMouseUp},
        {"STYLE", "STYLE", "style", &MapArea::Style},
        {"TARGET", "TARGET", "target", &MapArea::Target},
    }};
    return table;
}

// The MAP tag's own attributes.
struct MapAttributes {
    QString Name;
    QString Class;
    QString Id;
    QString Style;
    OtherAttributes Others;
    ReadValues AsRead;
    // The same values, however each map was written.
    bool operator==(const MapAttributes& other) const {
        return Name == other.Name && Class == other.Class && Id == other.Id && Style == other.Style &&
               Others == other.Others;
    }
};
