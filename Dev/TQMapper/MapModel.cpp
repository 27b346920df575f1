/*
 * Carries out the model's editing steps and its link to map source: a finished drawing becomes an
 * area, a read runs beside the window and is then merged in, and source is written through
 * MapSourceWriter. Every view call is skipped while no view is set. A read takes two calls in
 * order: ReadMapSource gathers areas without touching the model, then TakeRead puts them in, and
 * ParseMapSource chains the two.
 */
#include "Dev/TQMapper/MapModel.h"

#include "Dev/TQMapper/MapModelView.h"
#include "core/ErrorReporter.h"
#include "core/LiveRun.h"
#include "core/Settings.h"
#include "platform/UiSeam.h"

#include <QScopeGuard>
#include <atomic>
#include <utility>

bool MapModel::CommitArea() {
    // The Pointer tool comes back before the limit check, so a refused drawing also ends with it
    // selected.
    if (m_view)
        m_view->SelectPointerTool(true);
    // The limit is checked before anything is appended, so m_areas never grows past kMaxAreas
    // here; a refused drawing is dropped.
    if (AreaCount() >= kMaxAreas) {
        warnFull();
        DrawShape = ShapeNone;
        repaint();
        return false;
    }
    m_areas.push_back(AreaOfDrawing(DrawShape, DrawPoints, PolyPointCount));
    // The new area's own number is passed as `from`, so the view adds just one row.
    if (m_view)
        m_view->AreasAdded(AreaCount());
    DrawShape = ShapeNone;
    repaint();
    return true;
}

void MapModel::warnFull() {
    platform::MsgBox(QStringLiteral("This map holds %1 areas, as many as a map can hold: "
                                    "no more areas can be added.")
                         .arg(kMaxAreas),
                     platform::vbOKOnly | platform::vbExclamation);
}

void MapModel::NormalizeArea(int index) {
    MapArea& area = Area(index);
    if (area.X2 < area.X1)
        std::swap(area.X1, area.X2);
    if (area.Y2 < area.Y1)
        std::swap(area.Y1, area.Y2);
}

void MapModel::CancelDrawing() {
    if (!IsDrawing)
        return;
    IsDrawing = false;
    DrawShape = ShapeNone;
    if (m_view) {
        m_view->SetBusyPointer(false);
        m_view->SelectPointerTool(false);
    }
    repaint();
}

MapSourceWriter::OutputCase MapModel::OutputCase() {
    // The setting is read on every call, so a change shows in the next source written.
    return MapSourceWriter::CaseOf(
        modMain::GetRegEntry(2000, QStringLiteral("OutputCase"), QStringLiteral("Upper")));
}

QString MapModel::GetMapSource() const {
    return MapSourceWriter::MapSource(Map, m_areas, OutputCase());
}

std::function<QString()> MapModel::sourceWriter() const {
    // The case is fixed when the writer is made; the map and areas are read through `this` only
    // when the writer runs.
    return [this, outputCase = OutputCase()] { return MapSourceWriter::MapSource(Map, m_areas, outputCase); };
}

QString MapModel::GetAreaTag(int index) const {
    return MapSourceWriter::AreaTag(Area(index), OutputCase());
}

QString MapModel::GetCoordText(int index, bool forList) const {
    return MapSourceWriter::CoordText(Area(index), forList);
}

bool MapModel::ParseMapSource(const QString& text) {
    std::optional<AreasRead> read = ReadMapSource(text);
    if (read)
        TakeRead(std::move(*read));
    return read.has_value();
}

std::optional<AreasRead> MapModel::ReadMapSource(const QString& text) {
    if (m_view)
        m_view->SetBusyPointer(true);
    const auto idle = qScopeGuard([this] {
        if (m_view)
            m_view->SetBusyPointer(false);
    });
    AreasReader reader(text, kMaxAreas);
    AreasRead read;
    modMain::LiveRun live(QStringLiteral("Reading the map's areas..."));
    // Each pass runs the same reader and read with a fresh stop flag, so after an error the read
    // goes on with what it already holds.
    for (;;) {
        std::atomic<bool> stop = false;
        modMain::RunAside(
            [&] {
                reader.ReadOn(read, stop);
                return true;
            },
            [&] {
                if (!live.Waiting(reader.Position(), reader.Size()))
                    stop = true;
                return true;
            });
        if (live.Stopped())
            return std::nullopt;
        if (!read.error)
            return read;
        // The error is moved out of the read so the next pass starts with none; any answer but
        // ErrLeave loops to keep reading.
        modMain::Err().Set(*std::exchange(read.error, std::nullopt));
        const short answer = modMain::ReportError();
        modMain::Err().Clear();
        if (answer == modMain::ErrLeave)
            return read;
    }
}

void MapModel::TakeRead(AreasRead read) {
    Map = std::move(read.map);
    IsDrawing = false;
    DrawShape = ShapeNone;
    // Number of the first appended area, taken before the append: with 3 areas, from is 4, and
    // AreaCount() >= from below means at least one area came in.
    const int from = AreaCount() + 1;
    // With kMaxAreas - 2 areas already and 5 read, room is 2, three areas are cut off and full
    // makes warnFull run.
    if (const size_t room = size_t(kMaxAreas - AreaCount()); read.areas.size() > room) {
        read.areas.resize(room);
        read.full = true;
    }
    if (m_areas.empty())
        m_areas = std::move(read.areas);
    else
        m_areas.insert(m_areas.end(), std::make_move_iterator(read.areas.begin()),
                       std::make_move_iterator(read.areas.end()));
    if (m_view && (AreaCount() >= from || read.full))
        m_view->SelectPointerTool(true);
    // The canvas first: the rows of a large map are made beside the window,
    // which has its turn between the paint and the rows going in.
    repaint();
    if (m_view && AreaCount() >= from)
        m_view->AreasAdded(from);
    if (read.full)
        warnFull();
    // A single warning gets a box of its own; otherwise showProblems lists up to 40 and shows
    // nothing when there are none.
    if (read.warnings.size() == 1)
        platform::MsgBox(read.warnings.front(), platform::vbOKOnly | platform::vbExclamation);
    else
        showProblems(QStringLiteral("These AREA tags could not be read as written:"), read.warnings, 40);
    showProblems(QStringLiteral("These areas were left out, as a coordinate could not be used:"),
                 read.coordinateProblems, 20);
}

// One box for the whole text, however many areas it names: a hostile file
// must not ask for one click per area.
void MapModel::showProblems(const QString& heading, const QStringList& problems, int listed) {
    if (problems.isEmpty())
        return;
    QString text = heading;
    for (const QString& problem : problems.mid(0, listed))
        text += QStringLiteral("\r\n") + problem;
    // With 45 problems and listed 40, the box shows the heading, 40 lines and "... and 5 more."
    if (problems.size() > listed)
        text += QStringLiteral("\r\n... and %1 more.").arg(problems.size() - listed);
    platform::MsgBox(text, platform::vbOKOnly | platform::vbExclamation);
}

void MapModel::repaint() {
    if (m_view)
        m_view->RepaintCanvas();
}
