#pragma once

#include "Dev/TQMapper/MapArea.h"
#include "core/TagText.h"

#include <QString>
#include <QStringList>

// Reading client-side image-map source: any text, in which the first MAP tag
// gives the map's attributes and every AREA tag, wherever it stands, gives
// one area when its SHAPE and COORDS can be used. Names are found in any
// case; a value in double or single quotes is read whole, a ">" inside it
// ends neither the value nor the tag, and "&quot;" and "&lt;" in a value read
// as the characters the writer wrote them for.
namespace MapSourceReader {

// The value of one attribute of a tag's text. AttrName is upper case. Names
// are those written after a blank or after another value, never inside a
// value; "=" may have blanks around it. With AttrKind "FLAG" the answer is
// "TRUE" when the attribute is there, else empty; otherwise the first such
// attribute's value: up to the closing quote of a value in either quote, or
// up to the first blank, ">" or NUL of an unquoted one. Empty when absent.
QString ReadTagAttribute(const QString& AttrName, const QString& TagText, const QString& AttrKind = {});

// The number that starts at 1-based position Start of a comma-separated
// list: the leading number of the text up to the next comma (blanks, tabs
// and line breaks skipped; 0 when there is none), rounded to a whole number,
// halves to the even neighbour. Start moves past that comma, or becomes 0
// when there was none. A number beyond a 32-bit whole number throws
// platform::VbError 6 (Overflow).
qint32 NextCoordinate(const QString& Text, qint32& Start);

// One AREA tag as read: the messages it gives (in order) and, when it makes
// an area, the drawing buffer as a finished drawing leaves it (shape, corner
// or vertex points, and for a polygon the vertex count plus one) with the
// area's attributes. A coordinate that is no number, or beyond what a
// coordinate holds (16,777,216 either way), leaves the area out and is named
// in `coordinateProblems` ("Coordinate out of range in RECT shape: 1e9").
struct AreaRead {
    QString tagText;
    QStringList warnings;
    QStringList coordinateProblems;
    bool added = false;
    qint32 DrawShape = ShapeNone;
    MapPointSlots DrawPoints{};
    int PolyPointCount = 0;
    // Only the attribute fields are filled, the attributes the area has no
    // field for among them.
    MapArea attributes;
};

class Reader {
public:
    explicit Reader(const QString& text);

    // NAME, CLASS, ID, STYLE and the other attributes of the first MAP tag;
    // empty without one.
    MapAttributes MapTag() const;

    // Reads the next AREA tag; false when there is none. Tags of other kinds
    // are stepped over whole, values and all.
    bool Next(AreaRead& area);
    // How far into the text the reading is.
    qsizetype Position() const { return m_pos; }

private:
    QString m_text;
    QString m_upper;
    qsizetype m_pos = 0;
    // The walk's tags are read in order over the same text.
    modMain::TagCloseMemo m_tagEnds;
};

// Whether the text holds an AREA tag that makes an area, so that a caller
// can leave its map alone when there is nothing to read.
bool HoldsArea(const QString& text);

} // namespace MapSourceReader
