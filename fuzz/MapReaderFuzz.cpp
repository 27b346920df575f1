// libFuzzer target for the image-map source reader: any bytes, read as
// Latin-1 and as UTF-8, are read tag by tag to the end; every area it makes
// has a shape and at most 64 vertices, a coordinate it cannot use leaves the
// area out, and every value it reads, those it has no field for among them,
// comes back unchanged (but trimmed) once written into a tag. Built by CMake when
// clang++ is present (build/bin/fuzz_map_reader); run e.g.
// `build/bin/fuzz_map_reader -max_total_time=60 fuzz/map-corpus`.

#include "Dev/TQMapper/MapSourceReader.h"
#include "Dev/TQMapper/MapSourceWriter.h"
#include "platform/VbConvert.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void CheckValue(const QString& value) {
    const QString tag =
        QStringLiteral("<AREA ALT=\"") + MapSourceWriter::AttributeValue(value) + QStringLiteral("\">");
    if (MapSourceReader::ReadTagAttribute(QStringLiteral("ALT"), tag) != platform::VbTrim(value))
        std::abort();
}

void Check(const QString& input) {
    MapSourceReader::Reader reader(input);
    const MapAttributes map = reader.MapTag();
    CheckValue(map.Name);
    MapSourceReader::AreaRead area;
    for (int tags = 0;; ++tags) {
        if (tags > input.size())
            std::abort();
        if (!reader.Next(area))
            break;
        if (area.added && !area.coordinateProblems.isEmpty())
            std::abort();
        if (!area.added)
            continue;
        if (area.DrawShape < ShapeRect || area.DrawShape > ShapeDefault)
            std::abort();
        if (area.DrawShape == ShapePoly &&
            (area.PolyPointCount < 4 || area.PolyPointCount > kMaxPolyPoints + 1))
            std::abort();
        CheckValue(area.attributes.Href);
        CheckValue(area.attributes.OnClick);
        for (const OtherAttribute& other : area.attributes.Others)
            CheckValue(other.value);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto* chars = reinterpret_cast<const char*>(data);
    const auto length = static_cast<qsizetype>(size);
    Check(QString::fromLatin1(chars, length));
    Check(QString::fromUtf8(chars, length));
    return 0;
}
