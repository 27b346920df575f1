#pragma once

#include "Dev/TQMapper/MapArea.h"

#include <QString>
#include <QStringList>

// Reading client-side image-map source: any text, in which the first MAP tag
// gives the map's attributes and every AREA tag, wherever it stands, gives
// one area when its SHAPE and COORDS can be used. Names are found in any
// case; a ">" inside a double-quoted value ends neither the value nor the
// tag, and "&quot;" in a value reads as a double quote.
namespace MapSourceReader {

// The value of one attribute of a tag's text. AttrName is upper case. Names
// are looked for outside the tag's double-quoted values only. With AttrKind
// "FLAG" the answer is "TRUE" when a blank and the name occur, else empty;
// otherwise the value after the first blank, name and "=": up to the
// closing double quote of a quoted value, or up to the first blank, ">" or
// NUL of an unquoted one. Empty when absent.
QString ReadTagAttribute(const QString& AttrName, const QString& TagText, const QString& AttrKind = {});

// The number that starts at 1-based position Start of a comma-separated
// list: the leading number of the text up to the next comma (blanks, tabs
// and line breaks skipped; 0 when there is none), rounded to a whole number,
// halves to the even neighbour. Start moves past that comma, or becomes 0
// when there was none. A number beyond a 32-bit whole number throws
// platform::VbError 6 (Overflow).
qint32 NextCoordinate(const QString& Text, qint32& Start);

// The index of the ">" that ends the tag whose "<" is at `from`, or -1 when
// the text ends first. A ">" inside a value opened by "=" and a double quote
// does not count, unless that quote is never closed: then the first ">"
// after `from` ends the tag.
qsizetype TagEnd(QStringView text, qsizetype from);

// One AREA tag as read: the messages it gives (in order) and, when it makes
// an area, the drawing buffer as a finished drawing leaves it (shape, corner
// or vertex points, and for a polygon the vertex count plus one) with the
// area's attributes.
struct AreaRead {
    QString tagText;
    QStringList warnings;
    bool added = false;
    qint32 DrawShape = ShapeNone;
    MapPointSlots DrawPoints{};
    int PolyPointCount = 0;
    // Only the attribute fields are filled.
    MapArea attributes;
};

class Reader {
public:
    explicit Reader(const QString& text);

    // NAME, CLASS, ID and STYLE of the first MAP tag; empty without one.
    MapAttributes MapTag() const;

    // Reads the next AREA tag; false when there is none. A coordinate beyond
    // a 32-bit whole number throws platform::VbError 6 once the reader has
    // moved past that tag, so the next call reads the tag after it.
    bool Next(AreaRead& area);

private:
    QString m_text;
    QString m_upper;
    qsizetype m_pos = 0;
};

} // namespace MapSourceReader
