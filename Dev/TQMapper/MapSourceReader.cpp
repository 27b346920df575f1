#include "Dev/TQMapper/MapSourceReader.h"

#include "core/TagAttributes.h"
#include "core/TagText.h"
#include "platform/TextLimit.h"
#include "platform/VbConvert.h"
#include "platform/VbError.h"

#include <QRegularExpression>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <vector>

namespace MapSourceReader {

namespace {

// The attributes of one tag, looked up by upper-case name: the first one
// written counts. It points into the tag's text, which must outlive it.
class TagIndex {
public:
    explicit TagIndex(QStringView tag) : m_found(tag) {}

    const modMain::TagAttributeSpan* find(QStringView upperName) const { return m_found.find(upperName); }

    QString value(QStringView upperName) const { return m_found.value(upperName); }
    QString value(const char* upperName) const { return value(QString::fromLatin1(upperName)); }

    // Every value as read and as written, by upper-case name.
    ReadValues asRead() const {
        ReadValues out;
        for (const modMain::TagAttributeSpan& a : m_found.spans()) {
            const QString upper = modMain::AsciiUpper(m_found.name(a));
            if (a.hasValue() && !out.contains(upper))
                out.insert(upper, {m_found.value(a), m_found.written(a).toString()});
        }
        return out;
    }

    bool has(const char* upperName) const { return find(QString::fromLatin1(upperName)) != nullptr; }

    // The attributes not named in `known` (upper case), each name once.
    OtherAttributes others(const QStringList& known) const {
        OtherAttributes out;
        QStringList seen = known;
        for (const modMain::TagAttributeSpan& a : m_found.spans()) {
            const QString upper = modMain::AsciiUpper(m_found.name(a));
            if (seen.contains(upper))
                continue;
            seen << upper;
            out.append({m_found.name(a).toString(), m_found.value(a), a.hasValue()});
        }
        return out;
    }

private:
    modMain::TagAttributes m_found;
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

// Coordinates are held in single precision, which keeps whole numbers
// exactly up to this magnitude; a coordinate beyond it could not be stored
// as written.
constexpr double kLargestCoordinate = 16777216.0;

// The leading number of a piece as Val reads it (blanks anywhere skipped),
// which may be infinite; nothing when the piece starts with no number.
std::optional<double> leadingNumber(QStringView piece) {
    QString compact;
    for (QChar c : piece)
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
            compact += c;
    if (compact.size() >= 2 && compact[0] == u'&' &&
        (compact[1].toUpper() == u'H' || compact[1].toUpper() == u'O')) {
        const bool hex = compact[1].toUpper() == u'H';
        const QChar first = compact.size() > 2 ? compact[2] : QChar();
        const bool digit = hex ? std::isxdigit(first.toLatin1()) : (first >= u'0' && first <= u'7');
        return digit ? std::optional<double>(platform::Val(compact)) : std::nullopt;
    }
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eEdD][+-]?\\d+)?"));
    const QRegularExpressionMatch match = number.match(compact);
    if (!match.hasMatch())
        return std::nullopt;
    QByteArray plain = match.captured(0).toLatin1();
    plain.replace('d', 'e').replace('D', 'e');
    return std::strtod(plain.constData(), nullptr);
}

// The piece of a comma-separated list at 1-based position Start; Start
// moves past the comma after it, or becomes 0 when there is none.
QStringView nextPiece(const QString& Text, qint32& Start) {
    const qsizetype from = std::clamp<qsizetype>(qsizetype(Start) - 1, 0, Text.size());
    const qsizetype comma = Text.indexOf(u',', from);
    if (comma < 0) {
        Start = 0;
        return QStringView(Text).mid(from);
    }
    // A text too long for a 32-bit position cannot come from a map the
    // editor can hold; the next read starts over at its end.
    Start = comma + 2 > std::numeric_limits<qint32>::max() ? 0 : qint32(comma + 2);
    return QStringView(Text).mid(from, comma - from);
}

// The piece as a message shows it: trimmed, and cut when very long.
QString shownPiece(QStringView piece) {
    const QString text = piece.trimmed().toString();
    const QString shown = platform::TextLimit::Left(text, 40);
    return shown.size() < text.size() ? shown + QStringLiteral("...") : text;
}

// Reads coordinates of one shape. A piece that is no number, or a number
// beyond what a coordinate can hold, makes the area unusable: the reader
// notes it and the area is left out.
class CoordinateList {
public:
    CoordinateList(AreaRead& area, const QString& coords, const char* shapeWord)
        : m_area(area), m_coords(coords), m_shapeWord(shapeWord) {}

    bool atEnd() const { return m_start == 0; }
    bool failed() const { return m_failed; }

    // The next number held as the reader holds it: rounded to a whole
    // number, then in single precision; an empty piece is 0.
    float next() {
        qint32 from = m_start;
        const QStringView piece = nextPiece(m_coords, m_start);
        if (m_failed || !usable(piece))
            return 0;
        return float(NextCoordinate(m_coords, from));
    }

    // Reads the first `count` numbers; false, with the shape's warning,
    // when the list ends before the last of them or one cannot be used.
    bool first(float* values, int count) {
        for (int i = 0; i < count; ++i) {
            values[i] = next();
            if (m_failed)
                return false;
            if (atEnd() && i < count - 1) {
                m_area.warnings
                    << QStringLiteral("Too few coordinates in %1 shape.").arg(QLatin1StringView(m_shapeWord));
                return false;
            }
        }
        return true;
    }

    // A value worked out from the numbers read (a circle's box): beyond the
    // range, the whole list is named.
    bool checkDerived(double value) { return inRange(value, m_coords); }

private:
    bool usable(QStringView piece) {
        if (const std::optional<qint32> plain = plainWholeNumber(piece))
            return inRange(*plain, piece);
        if (piece.trimmed().isEmpty())
            return true;
        const std::optional<double> value = leadingNumber(piece);
        if (!value) {
            fail(QStringLiteral("Coordinate that is not a number in %1 shape: %2"), shownPiece(piece));
            return false;
        }
        return inRange(*value, piece);
    }

    bool inRange(double value, QStringView shown) {
        if (std::isfinite(value) && std::abs(platform::RoundHalfEven(value)) <= kLargestCoordinate)
            return true;
        fail(QStringLiteral("Coordinate out of range in %1 shape: %2"), shownPiece(shown));
        return false;
    }

    void fail(const QString& message, const QString& piece) {
        m_failed = true;
        m_area.coordinateProblems << message.arg(QLatin1StringView(m_shapeWord), piece);
    }

    AreaRead& m_area;
    const QString& m_coords;
    const char* m_shapeWord;
    qint32 m_start = 1;
    bool m_failed = false;
};

qint32 stored(double value) {
    return platform::CLng(value);
}

MapPoint point(float x, float y) {
    return {stored(x), stored(y)};
}

void readRect(AreaRead& area, const QString& coords) {
    CoordinateList list(area, coords, "RECT");
    float v[4];
    if (!list.first(v, 4))
        return;
    area.added = true;
    area.DrawShape = ShapeRect;
    area.DrawPoints[1] = point(v[0], v[1]);
    area.DrawPoints[2] = point(v[2], v[3]);
}

void readCircle(AreaRead& area, const QString& coords) {
    CoordinateList list(area, coords, "CIRCLE");
    float v[3];
    if (!list.first(v, 3))
        return;
    const double r = v[2];
    const double x1 = double(v[0]) - r;
    const double y1 = double(v[1]) - r;
    const double x2 = x1 + 2 * r;
    const double y2 = y1 + 2 * r;
    for (double corner : {x1, y1, x2, y2})
        if (!list.checkDerived(corner))
            return;
    area.added = true;
    area.DrawShape = ShapeCircle;
    area.DrawPoints[1] = {stored(x1), stored(y1)};
    area.DrawPoints[2] = {stored(x2), stored(y2)};
}

void readPolygon(AreaRead& area, const QString& coords) {
    CoordinateList list(area, coords, "POLY");
    float v[6];
    if (!list.first(v, 6))
        return;
    MapPointSlots points{};
    for (int i = 0; i < 3; ++i)
        points[size_t(i + 1)] = point(v[2 * i], v[2 * i + 1]);
    int n = 4;
    QStringList warnings;
    while (!list.atEnd()) {
        const float x = list.next();
        if (list.atEnd() && !list.failed()) {
            warnings << QStringLiteral("Need another Y-coordinate in POLY shape.");
            break;
        }
        if (n > kMaxPolyPoints && !list.failed()) {
            // The record has room for 64 vertices: the rest of the list is
            // not read, and the user is told.
            warnings << QStringLiteral("Too many points in POLY shape: only the first 64 are kept.");
            break;
        }
        const float y = list.next();
        if (list.failed())
            return;
        points[size_t(n)] = point(x, y);
        ++n;
    }
    area.warnings << warnings;
    area.added = true;
    area.DrawShape = ShapePoly;
    area.DrawPoints = points;
    area.PolyPointCount = n;
}

const QStringList& knownAreaNames() {
    static const QStringList names = [] {
        QStringList out{QStringLiteral("SHAPE"), QStringLiteral("COORDS"), QStringLiteral("NOHREF")};
        for (const AreaAttribute& a : AreaAttributes())
            out << QLatin1StringView(a.readName);
        return out;
    }();
    return names;
}

void readAttributes(AreaRead& area, const TagIndex& index) {
    for (const AreaAttribute& a : AreaAttributes())
        area.attributes.*a.field = index.value(a.readName);
    area.attributes.NoHref = index.has("NOHREF");
    QStringList known = knownAreaNames();
    // A default area has no coordinates of its own: COORDS written on one is
    // kept as written.
    if (area.DrawShape == ShapeDefault)
        known.removeAll(QStringLiteral("COORDS"));
    area.attributes.Others = index.others(known);
    area.attributes.AsRead = index.asRead();
}

void readShape(AreaRead& area, const TagIndex& index) {
    const QString shape = index.value("SHAPE");
    const QString word = modMain::AsciiUpper(shape);
    const QString coords = index.value("COORDS");
    if (word == u"RECT" || word == u"RECTANGLE") {
        readRect(area, coords);
    } else if (word == u"CIRC" || word == u"CIRCLE") {
        readCircle(area, coords);
    } else if (word == u"POLY" || word == u"POLYGON") {
        readPolygon(area, coords);
    } else if (word == u"DEFAULT") {
        area.added = true;
        area.DrawShape = ShapeDefault;
    } else if (!platform::VbTrim(shape).isEmpty()) {
        area.warnings << QStringLiteral("Unrecognized shape: ") + shape;
    } else {
        area.warnings << QStringLiteral("No SHAPE attribute specified:\r\n") + area.tagText;
    }
}

// Whether a tag of another kind starts at `at`: "<" and a letter, as HTML
// has it.
bool otherTagAt(QStringView text, qsizetype at) {
    return at + 1 < text.size() && text[at + 1].isLetter();
}

} // namespace

QString ReadTagAttribute(const QString& AttrName, const QString& TagText, const QString& AttrKind) {
    const TagIndex index(TagText);
    if (AttrKind == u"FLAG")
        return index.find(AttrName) ? QStringLiteral("TRUE") : QString();
    return index.value(AttrName);
}

qint32 NextCoordinate(const QString& Text, qint32& Start) {
    const QStringView piece = nextPiece(Text, Start);
    if (const std::optional<qint32> plain = plainWholeNumber(piece))
        return *plain;
    return platform::CLng(platform::Val(piece));
}

Reader::Reader(const QString& text) : m_text(text), m_upper(modMain::AsciiUpper(text)) {}

MapAttributes Reader::MapTag() const {
    const qsizetype start = m_upper.indexOf(u"<MAP");
    if (start < 0)
        return {};
    const qsizetype end = modMain::TagCloseAt(QStringView(m_text), start);
    if (end < 0)
        return {};
    const QStringView tag = QStringView(m_text).mid(start, end - start + 1);
    const TagIndex index(tag);
    return {index.value("NAME"),
            index.value("CLASS"),
            index.value("ID"),
            index.value("STYLE"),
            index.others({QStringLiteral("NAME"), QStringLiteral("CLASS"), QStringLiteral("ID"),
                          QStringLiteral("STYLE")}),
            index.asRead()};
}

bool Reader::Next(AreaRead& area) {
    area = AreaRead();
    // Tag by tag, so that an "<AREA" written inside another tag's quoted
    // value is not taken for an area.
    for (;;) {
        const qsizetype start = m_text.indexOf(u'<', m_pos);
        if (start < 0) {
            m_pos = m_text.size();
            return false;
        }
        const bool isArea = QStringView(m_upper).mid(start).startsWith(u"<AREA");
        if (!isArea && !otherTagAt(m_text, start)) {
            m_pos = start + 1;
            continue;
        }
        const qsizetype end = modMain::TagCloseAt(QStringView(m_text), start, &m_tagEnds);
        if (end < 0) {
            if (isArea) {
                m_pos = m_text.size();
                return false;
            }
            m_pos = start + 1;
            continue;
        }
        m_pos = end + 1;
        if (!isArea)
            continue;
        area.tagText = m_text.mid(start, end - start + 1);
        const TagIndex index(area.tagText);
        readShape(area, index);
        if (area.added)
            readAttributes(area, index);
        return true;
    }
}

bool HoldsArea(const QString& text) {
    Reader reader(text);
    AreaRead area;
    try {
        while (reader.Next(area))
            if (area.added)
                return true;
    } catch (const platform::VbError&) {
        // A tag that cannot be read is the full read's to report.
        return true;
    }
    return false;
}

} // namespace MapSourceReader
