/*
 * Writes map source from the model: MapSource gives a MAP tag, then one tab-indented AREA tag per
 * area, each on its own CRLF line, and the closing tag. AreaTag writes the shape and coordinates,
 * then the known attributes in AreaAttributes() order with NOHREF at kNoHrefPosition, then the
 * attributes the editor has no field for. A value unchanged since it was read is written as it was
 * written, through valueText. WritesAlike compares two maps by what they would write.
 */
#include "Dev/TQMapper/MapSourceWriter.h"

#include "core/CharacterReferences.h"
#include "core/TagText.h"
#include "platform/VbConvert.h"

#include <algorithm>
#include <charconv>

namespace MapSourceWriter {

namespace {

// Half the box's width, rounded towards minus infinity; in 64 bits so that
// no stored box can overflow it.
qint64 halfDown(qint64 low, qint64 high) {
    const qint64 d = high - low;
    // Rounds down, not towards zero: 10 to 15 gives 2, while 15 to 10 gives -((5 + 1) / 2) = -3,
    // the floor of -2.5.
    return d >= 0 ? d / 2 : -((-d + 1) / 2);
}

// A value as read, when nobody changed it and it can stand between double
// quotes as it was written; else as AttributeValue writes it.
QString valueText(const QString& value, const ReadValues& asRead, const QString& upperName) {
    const auto read = asRead.constFind(upperName);
    // The written form is reused only when the value still matches and holds no '"' or '<', so it
    // can stand between double quotes as it was read.
    if (read != asRead.cend() && read->value == value && !read->written.contains(u'"') &&
        !read->written.contains(u'<'))
        return platform::VbTrim(read->written);
    return AttributeValue(value);
}

void appendAttribute(QString& out, QLatin1StringView name, const QString& value, const ReadValues& asRead) {
    const QString written = valueText(value, asRead, modMain::AsciiUpper(QString(name)));
    // A known attribute whose value is empty after trimming is left out entirely, unlike the other
    // attributes below.
    if (written.isEmpty())
        return;
    out += u' ';
    out += name;
    out += u"=\"";
    out += written;
    out += u'"';
}

QLatin1StringView cased(OutputCase outputCase, const char* upper, const char* lower) {
    return QLatin1StringView(outputCase == OutputCase::Upper ? upper : lower);
}

// The attributes the editor has no field for, after its own, in the output
// case; a value is written even when empty, as it was there.
void appendOthers(QString& out, const OtherAttributes& others, const ReadValues& asRead,
                  OutputCase outputCase) {
    for (const OtherAttribute& other : others) {
        const QString upper = modMain::AsciiUpper(other.name);
        out += u' ';
        out += outputCase == OutputCase::Upper ? upper : modMain::AsciiLower(other.name);
        if (!other.hasValue)
            continue;
        out += u"=\"";
        out += valueText(other.value, asRead, upper);
        out += u'"';
    }
}

// The vertices written into one character buffer and turned into text once:
// a polygon's list of 64 pairs is built for every row the area list adds.
QString polygonText(const MapArea& area, bool forList) {
    // The clamp bounds the loop to the buffer: a pair takes at most 28 characters (", ", two
    // parentheses, a comma and two 11-character 32-bit numbers), within the 30 reserved for each.
    const int count = std::clamp<int>(area.PointCount, 0, kMaxPolyPoints);
    char buffer[kMaxPolyPoints * 30];
    char* out = buffer;
    const auto put = [&out](const char* text) {
        while (*text)
            *out++ = *text++;
    };
    for (int i = 1; i <= count; ++i) {
        const MapPoint& p = area.Points[size_t(i)];
        if (i > 1)
            put(", ");
        if (forList)
            put("(");
        // A 32-bit number has at most 11 characters, so the 12-character bound always leaves
        // to_chars room.
        out = std::to_chars(out, out + 12, p.X).ptr;
        put(forList ? "," : ", ");
        out = std::to_chars(out, out + 12, p.Y).ptr;
        if (forList)
            put(")");
    }
    return QString::fromLatin1(buffer, out - buffer);
}

} // namespace

OutputCase CaseOf(const QString& setting) {
    // Any setting other than exactly "Upper", an empty one included, gives lower case.
    return setting == u"Upper" ? OutputCase::Upper : OutputCase::Lower;
}

QString AttributeValue(const QString& value) {
    return modMain::EscapeAttributeValue(platform::VbTrim(value));
}

QString CoordText(const MapArea& area, bool forList) {
    switch (area.ShapeType) {
    case ShapeRect:
        return (forList ? QStringLiteral("(%1,%2)-(%3,%4)") : QStringLiteral("%1, %2, %3, %4"))
            .arg(area.X1)
            .arg(area.Y1)
            .arg(area.X2)
            .arg(area.Y2);
    case ShapeCircle: {
        // The radius comes from the box's width alone: X1 10, X2 30, Y1 20, Y2 40 give centre (20,
        // 30) and radius 10.
        const qint64 r = halfDown(area.X1, area.X2);
        const qint64 cx = area.X1 + r;
        const qint64 cy = area.Y1 + halfDown(area.Y1, area.Y2);
        return (forList ? QStringLiteral("(%1,%2), Rad=%3") : QStringLiteral("%1, %2, %3"))
            .arg(cx)
            .arg(cy)
            .arg(r);
    }
    case ShapePoly:
        return polygonText(area, forList);
    default:
        return {};
    }
}

QString AreaTag(const MapArea& area, OutputCase outputCase) {
    static const char* const shapeWords[] = {"", "Rect", "Circle", "Poly"};
    QString out = QStringLiteral("<");
    if (area.ShapeType == ShapeDefault) {
        out += cased(outputCase, "AREA SHAPE=\"default\"", "area shape=\"default\"");
    } else if (area.ShapeType >= ShapeRect && area.ShapeType <= ShapePoly) {
        out += cased(outputCase, "AREA SHAPE=\"", "area shape=\"");
        out += QLatin1StringView(shapeWords[area.ShapeType]);
        out += u'"';
        out += cased(outputCase, " COORDS=\"", " coords=\"");
        out += CoordText(area, false);
        out += u'"';
    }
    const auto& attributes = AreaAttributes();
    for (size_t i = 0; i < attributes.size(); ++i) {
        if (i == kNoHrefPosition && area.NoHref)
            out += cased(outputCase, " NOHREF", " nohref");
        const AreaAttribute& a = attributes[i];
        appendAttribute(out, cased(outputCase, a.upperName, a.lowerName), area.*a.field, area.AsRead);
    }
    appendOthers(out, area.Others, area.AsRead, outputCase);
    out += u'>';
    return out;
}

QString MapSource(const MapAttributes& map, std::span<const MapArea> areas, OutputCase outputCase) {
    const bool upper = outputCase == OutputCase::Upper;
    QString out = upper ? QStringLiteral("<MAP") : QStringLiteral("<map");
    appendAttribute(out, cased(outputCase, "NAME", "name"), map.Name, map.AsRead);
    appendAttribute(out, cased(outputCase, "CLASS", "class"), map.Class, map.AsRead);
    appendAttribute(out, cased(outputCase, "ID", "id"), map.Id, map.AsRead);
    appendAttribute(out, cased(outputCase, "STYLE", "style"), map.Style, map.AsRead);
    appendOthers(out, map.Others, map.AsRead, outputCase);
    out += u">\r\n";
    for (const MapArea& area : areas) {
        out += u'\t';
        out += AreaTag(area, outputCase);
        out += u"\r\n";
    }
    out += upper ? u"</MAP>" : u"</map>";
    return out;
}

bool WritesAlike(const MapAttributes& map, std::span<const MapArea> areas, const MapAttributes& otherMap,
                 std::span<const MapArea> otherAreas) {
    constexpr OutputCase kCase = OutputCase::Upper;
    // The map is compared by writing it with no areas, in a fixed case so that the setting cannot
    // affect the answer.
    if (areas.size() != otherAreas.size() || MapSource(map, {}, kCase) != MapSource(otherMap, {}, kCase))
        return false;
    for (size_t i = 0; i < areas.size(); ++i)
        if (!(areas[i] == otherAreas[i]) && AreaTag(areas[i], kCase) != AreaTag(otherAreas[i], kCase))
            return false;
    return true;
}

} // namespace MapSourceWriter
