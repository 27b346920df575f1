/*
 * Turns map source text into a fresh AreasRead in resumable steps. The first ReadOn makes the
 * MapSourceReader::Reader and takes the MAP tag's attributes. Each call then pulls tags until stop
 * is set, the text ends, a tag fails or the area limit is met. m_position is updated after every
 * tag so another thread can show progress.
 */
#include "Dev/TQMapper/AreasReader.h"

#include <algorithm>
#include <utility>

AreasReader::AreasReader(QString text, int room) : m_text(std::move(text)), m_room(room) {}

void AreasReader::ReadOn(AreasRead& read, const std::atomic<bool>& stop) {
    if (m_ended)
        return;
    if (!m_reader) {
        m_reader.emplace(m_text);
        read.map = m_reader->MapTag();
    }
    MapSourceReader::AreaRead tag;
    // stop is checked only between tags, so a stop request waits for the tag in progress to
    // finish.
    while (!stop.load(std::memory_order_relaxed)) {
        try {
            const bool found = m_reader->Next(tag);
            m_position = m_reader->Position();
            if (!found) {
                // Its upper-case copy of a large text is freed here, beside
                // the window: that alone takes a tenth of a second.
                m_reader.reset();
                m_ended = true;
                return;
            }
        } catch (const platform::VbError& error) {
            // The reader is kept, so a later call resumes from it.
            m_position = m_reader->Position();
            read.error = error;
            return;
        }
        read.warnings << tag.warnings;
        read.coordinateProblems << tag.coordinateProblems;
        if (!tag.added)
            continue;
        // Checked only once a tag yields an area, so a map that ends exactly full reads to the end
        // without setting full.
        if (int(read.areas.size()) >= m_room) {
            read.full = true;
            return;
        }
        MapArea& area =
            read.areas.emplace_back(AreaOfDrawing(tag.DrawShape, tag.DrawPoints, tag.PolyPointCount));
        for (const AreaAttribute& a : AreaAttributes())
            area.*a.field = std::move(tag.attributes.*a.field);
        area.NoHref = tag.attributes.NoHref;
        area.Others = std::move(tag.attributes.Others);
        area.AsRead = std::move(tag.attributes.AsRead);
    }
}

MapArea AreaOfDrawing(qint32 shape, const MapPointSlots& points, int polyPointCount) {
    MapArea area;
    area.ShapeType = shape;
    if (shape == ShapeRect || shape == ShapeCircle) {
        area.X1 = std::min(points[1].X, points[2].X);
        area.X2 = std::max(points[1].X, points[2].X);
        area.Y1 = std::min(points[1].Y, points[2].Y);
        area.Y2 = std::max(points[1].Y, points[2].Y);
    } else if (shape == ShapePoly) {
        // Clamped so that a negative or oversized count copies 0 or kMaxPolyPoints points.
        // Example: polyPointCount 5 copies points 1 to 4.
        area.PointCount = qint16(std::clamp(polyPointCount - 1, 0, kMaxPolyPoints));
        std::copy_n(points.begin() + 1, area.PointCount, area.Points.begin() + 1);
    }
    return area;
}
