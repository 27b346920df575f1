#pragma once

#include "Dev/TQMapper/MapSourceReader.h"
#include "platform/VbError.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <optional>
#include <vector>

// What a read of map source gives before any of it goes into the map.
struct AreasRead {
    MapAttributes map;
    std::vector<MapArea> areas;
    QStringList warnings;
    QStringList coordinateProblems;
    // A usable area came with the map already holding as many as it can.
    bool full = false;
    // The error a tag gave, which stopped the read at that tag.
    std::optional<platform::VbError> error;
};

// Reads every AREA tag of a map text into areas of their own, touching
// nothing of the map being edited: the read of a large map goes on beside
// the window, and Cancel or an ending meanwhile leaves the map as it was.
class AreasReader {
public:
    // `room`: how many more areas the map can take.
    AreasReader(QString text, int room);

    // Reads on from where the last call stopped (each call on any one
    // thread, never two at once) into `read`, up to the text's end, the
    // map's limit, an error (which reading on steps past) or `stop`.
    void ReadOn(AreasRead& read, const std::atomic<bool>& stop);
    // How far into the text the reading is; asked from any thread.
    qsizetype Position() const { return m_position; }
    qsizetype Size() const { return m_text.size(); }

private:
    QString m_text;
    // Made by the first ReadOn: its upper-case copy of a large text is work
    // to do beside the window too.
    std::optional<MapSourceReader::Reader> m_reader;
    bool m_ended = false;
    int m_room;
    std::atomic<qsizetype> m_position{0};
};

// The area a finished drawing makes: a rectangle or circle from points[1]
// and [2] with its corners ordered, a polygon from points[1] to
// [polyPointCount - 1].
MapArea AreaOfDrawing(qint32 shape, const MapPointSlots& points, int polyPointCount);
