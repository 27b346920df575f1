#include "Dev/TQMapper/MapSourceReader.h"

#include "platform/VbConvert.h"
#include "platform/VbError.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace MapSourceReader {

namespace {

// Upper case for ASCII letters only, so that every position of the upper
// text is the same position of the text itself.
QString asciiUpper(QStringView text) {
    QString out(text.size(), Qt::Uninitialized);
    QChar* d = out.data();
    for (QChar c : text)
        *d++ = (c >= u'a' && c <= u'z') ? QChar(c.unicode() - 32) : c;
    return out;
}

QString decodeQuotes(QString value) {
    if (value.contains(u'&'))
        value.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    return value;
}

// The value that starts at `from` (just after "=").
QString valueAt(QStringView tag, qsizetype from) {
    if (from < tag.size() && tag[from] == u'"') {
        const qsizetype close = tag.indexOf(u'"', from + 1);
        qsizetype end = close;
        if (close < 0) {
            end = tag.indexOf(u'>', from + 1);
            if (end < 0)
                end = tag.size();
        }
        return decodeQuotes(tag.mid(from + 1, end - from - 1).toString());
    }
    qsizetype end = from;
    while (end < tag.size() && tag[end] != u' ' && tag[end] != u'>' && tag[end] != QChar(0))
        ++end;
    return decodeQuotes(tag.mid(from, end - from).toString());
}

// Where the scan of a tag goes on after the double quote at `quote` that
// opens a value: past its closing quote, or at the ">" that ends a value
// whose quote is never closed (the end of the tag when there is none).
qsizetype afterQuotedValue(QStringView upperTag, qsizetype quote) {
    const qsizetype close = upperTag.indexOf(u'"', quote + 1);
    if (close >= 0)
        return close + 1;
    const qsizetype end = upperTag.indexOf(u'>', quote + 1);
    return end >= 0 ? end : upperTag.size();
}

bool opensQuotedValue(QStringView upperTag, qsizetype i) {
    return upperTag[i] == u'=' && i + 1 < upperTag.size() && upperTag[i + 1] == u'"';
}

// The first occurrence of `pattern` (a blank and a name) that stands
// outside the tag's double-quoted values, or -1: a name written inside
// another attribute's value ("var id=3" in an event handler) is no
// attribute of the tag.
qsizetype findOutsideValues(QStringView upperTag, QStringView pattern) {
    qsizetype i = 0;
    while (i < upperTag.size()) {
        if (opensQuotedValue(upperTag, i)) {
            i = afterQuotedValue(upperTag, i + 1);
            continue;
        }
        if (upperTag.mid(i).startsWith(pattern))
            return i;
        ++i;
    }
    return -1;
}

QString readAttribute(QStringView tag, QStringView upperTag, QStringView name, bool flag) {
    QString pattern = QStringLiteral(" ") + name.toString();
    if (flag)
        return findOutsideValues(upperTag, pattern) >= 0 ? QStringLiteral("TRUE") : QString();
    pattern += u'=';
    const qsizetype at = findOutsideValues(upperTag, pattern);
    if (at < 0)
        return {};
    return valueAt(tag, at + pattern.size());
}

// Where each valued attribute's first " NAME=" outside the quoted values
// occurs in a tag, found in one pass: after every blank, the letters up to
// an "=" name an attribute. The same answers as searching for each pattern
// in turn, since a name is letters only.
class TagIndex {
public:
    TagIndex(QStringView tag, QStringView upperTag) : m_tag(tag) {
        qsizetype i = 0;
        while (i < upperTag.size()) {
            if (opensQuotedValue(upperTag, i)) {
                i = afterQuotedValue(upperTag, i + 1);
                continue;
            }
            if (upperTag[i] != u' ') {
                ++i;
                continue;
            }
            qsizetype end = i + 1;
            while (end < upperTag.size() && upperTag[end] >= u'A' && upperTag[end] <= u'Z')
                ++end;
            if (end == i + 1 || end >= upperTag.size() || upperTag[end] != u'=') {
                i = end;
                continue;
            }
            const QStringView name = upperTag.mid(i + 1, end - i - 1);
            if (std::none_of(m_found.begin(), m_found.end(), [&](const Found& f) { return f.name == name; }))
                m_found.push_back({name, end + 1});
            // On at the "=", so that a quoted value is stepped over.
            i = end;
        }
    }

    QString value(const char* name) const {
        const QLatin1StringView wanted(name);
        for (const Found& f : m_found)
            if (f.name == wanted)
                return valueAt(m_tag, f.valueStart);
        return {};
    }

private:
    struct Found {
        QStringView name;
        qsizetype valueStart;
    };
    QStringView m_tag;
    std::vector<Found> m_found;
};

// The common piece, blanks around an optional "-" and up to nine digits, read
// directly; anything else (decimals, exponents, "&H", text) goes to Val.
std::optional<qint32> plainWholeNumber(QStringView piece) {
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < piece.size() && (piece[i] == u' ' || piece[i] == u'\t'))
            ++i;
    };
    skipBlanks();
    const bool negative = i < piece.size() && piece[i] == u'-';
    if (negative)
        ++i;
    const qsizetype first = i;
    qint32 value = 0;
    while (i < piece.size() && piece[i] >= u'0' && piece[i] <= u'9' && i - first < 9)
        value = value * 10 + (piece[i++].unicode() - u'0');
    if (i == first)
        return std::nullopt;
    skipBlanks();
    if (i != piece.size())
        return std::nullopt;
    return negative ? -value : value;
}

// A read number held as the reader holds coordinates: single precision.
float coordinate(const QString& coords, qint32& start) {
    return float(NextCoordinate(coords, start));
}

qint32 stored(float value) {
    return platform::CLng(double(value));
}

MapPoint point(float x, float y) {
    return {stored(x), stored(y)};
}

// Reads the first `count` numbers of COORDS; false, with the shape's warning,
// when the list ends before the last of them.
bool readFirst(AreaRead& area, const QString& coords, qint32& start, float* values, int count,
               const char* shapeWord) {
    for (int i = 0; i < count; ++i) {
        values[i] = coordinate(coords, start);
        if (start == 0 && i < count - 1) {
            area.warnings
                << QStringLiteral("Too few coordinates in %1 shape.").arg(QLatin1StringView(shapeWord));
            return false;
        }
    }
    area.added = true;
    return true;
}

void readRect(AreaRead& area, const QString& coords) {
    qint32 start = 1;
    float v[4];
    if (!readFirst(area, coords, start, v, 4, "RECT"))
        return;
    area.DrawShape = ShapeRect;
    area.DrawPoints[1] = point(v[0], v[1]);
    area.DrawPoints[2] = point(v[2], v[3]);
}

void readCircle(AreaRead& area, const QString& coords) {
    qint32 start = 1;
    float v[3];
    if (!readFirst(area, coords, start, v, 3, "CIRCLE"))
        return;
    const float r = v[2];
    const float x1 = v[0] - r;
    const float y1 = v[1] - r;
    area.DrawShape = ShapeCircle;
    area.DrawPoints[1] = point(x1, y1);
    area.DrawPoints[2] = point(x1 + 2 * r, y1 + 2 * r);
}

void readPolygon(AreaRead& area, const QString& coords) {
    qint32 start = 1;
    float v[6];
    if (!readFirst(area, coords, start, v, 6, "POLY"))
        return;
    area.DrawShape = ShapePoly;
    for (int i = 0; i < 3; ++i)
        area.DrawPoints[size_t(i + 1)] = point(v[2 * i], v[2 * i + 1]);
    int n = 4;
    while (start != 0) {
        const float x = coordinate(coords, start);
        if (start == 0) {
            area.warnings << QStringLiteral("Need another Y-coordinate in POLY shape.");
            break;
        }
        if (n > kMaxPolyPoints) {
            // The record has room for 64 vertices: the rest of the list is
            // not read, and the user is told.
            area.warnings << QStringLiteral("Too many points in POLY shape: only the first 64 are kept.");
            break;
        }
        const float y = coordinate(coords, start);
        area.DrawPoints[size_t(n)] = point(x, y);
        ++n;
    }
    area.PolyPointCount = n;
}

void readAttributes(AreaRead& area, const TagIndex& index, QStringView upperTag) {
    for (const AreaAttribute& a : AreaAttributes())
        area.attributes.*a.field = index.value(a.readName);
    area.attributes.NoHref = findOutsideValues(upperTag, u" NOHREF") >= 0;
}

void readShape(AreaRead& area, const TagIndex& index) {
    const QString shape = index.value("SHAPE");
    const QString word = asciiUpper(shape);
    const QString coords = index.value("COORDS");
    if (word == u"RECT" || word == u"RECTANGLE")
        readRect(area, coords);
    else if (word == u"CIRC" || word == u"CIRCLE")
        readCircle(area, coords);
    else if (word == u"POLY" || word == u"POLYGON")
        readPolygon(area, coords);
    else if (!platform::VbTrim(shape).isEmpty())
        area.warnings << QStringLiteral("Unrecognized shape: ") + shape;
    else
        area.warnings << QStringLiteral("No SHAPE attribute specified:\r\n") + area.tagText;
}

} // namespace

QString ReadTagAttribute(const QString& AttrName, const QString& TagText, const QString& AttrKind) {
    return readAttribute(TagText, asciiUpper(TagText), AttrName, AttrKind == u"FLAG");
}

qint32 NextCoordinate(const QString& Text, qint32& Start) {
    const qsizetype from = std::clamp<qsizetype>(qsizetype(Start) - 1, 0, Text.size());
    const qsizetype comma = Text.indexOf(u',', from);
    QStringView piece;
    if (comma >= 0) {
        piece = QStringView(Text).mid(from, comma - from);
        // A text too long for a 32-bit position cannot come from a map the
        // editor can hold; the next read starts over at its end.
        Start = comma + 2 > std::numeric_limits<qint32>::max() ? 0 : qint32(comma + 2);
    } else {
        piece = QStringView(Text).mid(from);
        Start = 0;
    }
    if (const std::optional<qint32> plain = plainWholeNumber(piece))
        return *plain;
    return platform::CLng(platform::Val(piece));
}

qsizetype TagEnd(QStringView text, qsizetype from) {
    qsizetype i = from + 1;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c == u'>')
            return i;
        if (c == u'=' && i + 1 < text.size() && text[i + 1] == u'"') {
            const qsizetype close = text.indexOf(u'"', i + 2);
            if (close < 0)
                return text.indexOf(u'>', from + 1);
            i = close + 1;
            continue;
        }
        ++i;
    }
    return -1;
}

Reader::Reader(const QString& text) : m_text(text), m_upper(asciiUpper(text)) {}

MapAttributes Reader::MapTag() const {
    const qsizetype start = m_upper.indexOf(u"<MAP");
    if (start < 0)
        return {};
    const qsizetype end = TagEnd(m_text, start);
    if (end < 0)
        return {};
    const QStringView tag = QStringView(m_text).mid(start, end - start + 1);
    const QStringView upperTag = QStringView(m_upper).mid(start, end - start + 1);
    const TagIndex index(tag, upperTag);
    return {index.value("NAME"), index.value("CLASS"), index.value("ID"), index.value("STYLE")};
}

bool Reader::Next(AreaRead& area) {
    area = AreaRead();
    const qsizetype start = m_upper.indexOf(u"<AREA", m_pos);
    if (start < 0)
        return false;
    const qsizetype end = TagEnd(m_text, start);
    if (end < 0) {
        m_pos = m_text.size();
        return false;
    }
    m_pos = end + 1;
    area.tagText = m_text.mid(start, end - start + 1);
    const QStringView upperTag = QStringView(m_upper).mid(start, end - start + 1);
    const TagIndex index(area.tagText, upperTag);
    readShape(area, index);
    if (area.added)
        readAttributes(area, index, upperTag);
    return true;
}

} // namespace MapSourceReader
