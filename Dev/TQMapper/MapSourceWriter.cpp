#include "Dev/TQMapper/MapSourceWriter.h"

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
    return d >= 0 ? d / 2 : -((-d + 1) / 2);
}

void appendAttribute(QString& out, QLatin1StringView name, const QString& value) {
    const QString written = AttributeValue(value);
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
void appendOthers(QString& out, const OtherAttributes& others, OutputCase outputCase) {
    for (const OtherAttribute& other : others) {
        out += u' ';
        out += outputCase == OutputCase::Upper ? modMain::AsciiUpper(other.name)
                                               : modMain::AsciiLower(other.name);
        if (!other.hasValue)
            continue;
        out += u"=\"";
        out += AttributeValue(other.value);
        out += u'"';
    }
}

// The vertices written into one character buffer and turned into text once:
// a polygon's list of 64 pairs is built for every row the area list adds.
QString polygonText(const MapArea& area, bool forList) {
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
    return setting == u"Upper" ? OutputCase::Upper : OutputCase::Lower;
}

QString AttributeValue(const QString& value) {
    QString written = platform::VbTrim(value);
    written.replace(u'"', QStringLiteral("&quot;"));
    written.replace(u'<', QStringLiteral("&lt;"));
    return written;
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
        appendAttribute(out, cased(outputCase, a.upperName, a.lowerName), area.*a.field);
    }
    appendOthers(out, area.Others, outputCase);
    out += u'>';
    return out;
}

QString MapSource(const MapAttributes& map, std::span<const MapArea> areas, OutputCase outputCase) {
    const bool upper = outputCase == OutputCase::Upper;
    QString out = upper ? QStringLiteral("<MAP") : QStringLiteral("<map");
    appendAttribute(out, cased(outputCase, "NAME", "name"), map.Name);
    appendAttribute(out, cased(outputCase, "CLASS", "class"), map.Class);
    appendAttribute(out, cased(outputCase, "ID", "id"), map.Id);
    appendAttribute(out, cased(outputCase, "STYLE", "style"), map.Style);
    appendOthers(out, map.Others, outputCase);
    out += u">\r\n";
    for (const MapArea& area : areas) {
        out += u'\t';
        out += AreaTag(area, outputCase);
        out += u"\r\n";
    }
    out += upper ? u"</MAP>" : u"</map>";
    return out;
}

} // namespace MapSourceWriter
