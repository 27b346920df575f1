#include "Dev/TQMapper/MapModel.h"

#include "Dev/TQMapper/MapModelView.h"
#include "core/ErrorReporter.h"
#include "core/LiveRun.h"
#include "core/Settings.h"
#include "platform/UiSeam.h"

#include <utility>

bool MapModel::CommitArea() {
    if (m_view)
        m_view->SelectPointerTool(true);
    if (AreaCount() >= kMaxAreas) {
        platform::MsgBox(QStringLiteral("This map holds %1 areas, as many as a map can hold: "
                                        "no more areas can be added.")
                             .arg(kMaxAreas),
                         platform::vbOKOnly | platform::vbExclamation);
        DrawShape = ShapeNone;
        repaint();
        return false;
    }
    m_areas.emplace_back();
    MapArea& area = m_areas.back();
    area.ShapeType = DrawShape;
    if (DrawShape == ShapeRect || DrawShape == ShapeCircle) {
        area.X1 = DrawPoints[1].X;
        area.Y1 = DrawPoints[1].Y;
        area.X2 = DrawPoints[2].X;
        area.Y2 = DrawPoints[2].Y;
        NormalizeArea(AreaCount());
    } else if (DrawShape == ShapePoly) {
        area.PointCount = qint16(std::clamp(PolyPointCount - 1, 0, kMaxPolyPoints));
        std::copy_n(DrawPoints.begin() + 1, area.PointCount, area.Points.begin() + 1);
    }
    if (m_view)
        m_view->AreaAdded(AreaCount());
    DrawShape = ShapeNone;
    repaint();
    return true;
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
    return MapSourceWriter::CaseOf(
        modMain::GetRegEntry(2000, QStringLiteral("OutputCase"), QStringLiteral("Upper")));
}

QString MapModel::GetMapSource() const {
    return MapSourceWriter::MapSource(Map, m_areas, OutputCase());
}

std::optional<QString> MapModel::MapSourceUnlessStopped() const {
    return modMain::LiveRun::AsideUnlessStopped(
        QStringLiteral("Writing the map's source..."),
        // Read where they stand, not copied first (a copy of thousands of
        // areas takes a tenth of a second): nothing changes the map while
        // the window waits for the run.
        [this, outputCase = OutputCase()] { return MapSourceWriter::MapSource(Map, m_areas, outputCase); });
}

QString MapModel::GetAreaTag(int index) const {
    return MapSourceWriter::AreaTag(Area(index), OutputCase());
}

QString MapModel::GetCoordText(int index, bool forList) const {
    return MapSourceWriter::CoordText(Area(index), forList);
}

bool MapModel::ParseMapSource(const QString& text) {
    if (m_view)
        m_view->SetBusyPointer(true);
    m_repaintHeld = true;
    MapSourceReader::Reader reader(text);
    Map = reader.MapTag();
    MapSourceReader::AreaRead read;
    QStringList warnings;
    QStringList coordinateProblems;
    // The areas read so far are the map: a read stopped half-way cannot be
    // taken back, so it offers no Cancel.
    modMain::LiveRun live(QStringLiteral("Reading the map's areas..."), {}, false);
    while (live.Live(reader.Position(), text.size())) {
        try {
            if (!reader.Next(read))
                break;
            warnings << read.warnings;
            coordinateProblems << read.coordinateProblems;
            if (!commitRead(read))
                break;
        } catch (const platform::VbError& error) {
            IsDrawing = false;
            if (m_view)
                m_view->SetBusyPointer(false);
            modMain::Err().Set(error);
            const short answer = modMain::ReportError();
            modMain::Err().Clear();
            if (answer == modMain::ErrLeave)
                break;
            if (m_view)
                m_view->SetBusyPointer(true);
        }
    }
    m_repaintHeld = false;
    if (m_view)
        m_view->SetBusyPointer(false);
    if (std::exchange(m_repaintWanted, false))
        repaint();
    if (warnings.size() == 1)
        platform::MsgBox(warnings.front(), platform::vbOKOnly | platform::vbExclamation);
    else
        showProblems(QStringLiteral("These AREA tags could not be read as written:"), warnings, 40);
    showProblems(QStringLiteral("These areas were left out, as a coordinate could not be used:"),
                 coordinateProblems, 20);
    return !live.Stopped();
}

// One box for the whole text, however many areas it names: a hostile file
// must not ask for one click per area.
void MapModel::showProblems(const QString& heading, const QStringList& problems, int listed) {
    if (problems.isEmpty())
        return;
    QString text = heading;
    for (const QString& problem : problems.mid(0, listed))
        text += QStringLiteral("\r\n") + problem;
    if (problems.size() > listed)
        text += QStringLiteral("\r\n... and %1 more.").arg(problems.size() - listed);
    platform::MsgBox(text, platform::vbOKOnly | platform::vbExclamation);
}

bool MapModel::commitRead(const MapSourceReader::AreaRead& read) {
    if (!read.added)
        return true;
    IsDrawing = true;
    DrawShape = read.DrawShape;
    DrawPoints = read.DrawPoints;
    if (read.DrawShape == ShapePoly)
        PolyPointCount = read.PolyPointCount;
    const bool added = CommitArea();
    IsDrawing = false;
    if (!added)
        return false;
    MapArea& area = m_areas.back();
    for (const AreaAttribute& a : AreaAttributes())
        area.*a.field = read.attributes.*a.field;
    area.NoHref = read.attributes.NoHref;
    area.Others = read.attributes.Others;
    area.AsRead = read.attributes.AsRead;
    if (m_view)
        m_view->AreaHrefChanged(AreaCount());
    return true;
}

void MapModel::repaint() {
    if (m_repaintHeld) {
        m_repaintWanted = true;
        return;
    }
    if (m_view)
        m_view->RepaintCanvas();
}
