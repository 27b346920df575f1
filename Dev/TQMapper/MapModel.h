#pragma once

#include "Dev/TQMapper/AreasReader.h"
#include "Dev/TQMapper/MapArea.h"
#include "Dev/TQMapper/MapSourceReader.h"
#include "Dev/TQMapper/MapSourceWriter.h"
#include "core/LiveRun.h"

#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class MapModelView;

// The areas of the map being edited, numbered 1 to AreaCount(), with the
// editing state the canvas, the mouse handling, the property sheet and the
// commands share. It commits a drawn or read shape as a new area, orders an
// area's corners, abandons a drawing, and reads and writes map source; the
// window that shows it is told through MapModelView.
class MapModel {
public:
    explicit MapModel(MapModelView* view = nullptr) : m_view(view) {}
    void setView(MapModelView* view) { m_view = view; }

    int AreaCount() const { return int(m_areas.size()); }
    // Area `index`, 1 to AreaCount().
    MapArea& Area(int index) { return m_areas[size_t(index - 1)]; }
    const MapArea& Area(int index) const { return m_areas[size_t(index - 1)]; }
    const std::vector<MapArea>& Areas() const { return m_areas; }
    // Empties the map of areas (the list's rows are the caller's).
    void ClearAreas() { m_areas.clear(); }
    // Removes area `index`; the areas after it move down one number.
    void DeleteArea(int index) { m_areas.erase(m_areas.begin() + (index - 1)); }

    // Turns the shape in the drawing buffer into area AreaCount() + 1 and
    // its list row: a rectangle or circle from DrawPoints[1] and [2] (ordered
    // here), a polygon from DrawPoints[1] to [PolyPointCount - 1]. The
    // Pointer tool becomes current, DrawShape 0, and the canvas repaints.
    // With kMaxAreas areas already, nothing is added: the user is warned,
    // the drawing ends, and the answer is false.
    bool CommitArea();
    // Orders the corners of area `index` so that X1 <= X2 and Y1 <= Y2.
    void NormalizeArea(int index);
    // Abandons a shape being drawn: the Pointer tool again and a repaint.
    // Does nothing while nothing is drawn.
    void CancelDrawing();

    // Map source of the map and all areas, in the case the settings ask for.
    QString GetMapSource() const;
    // The same written on a thread of its own, the window live meanwhile (a
    // map of thousands of areas has a source of megabytes), and handed to
    // `use` there: what `use` gives; nothing when Cancel or an ending came
    // first. Nothing changes the map while the window waits for the run, so
    // the areas are read where they stand, not copied first.
    template <typename Use> auto MapSourceUnlessStopped(Use use) const {
        return modMain::LiveRun::AsideUnlessStopped(
            QStringLiteral("Writing the map's source..."),
            [write = sourceWriter(), use = std::move(use)] { return use(write()); });
    }
    // The same for a source whose use goes on whatever comes (a save): no
    // Cancel, and an ending waits for it.
    template <typename Use> auto MapSourceAside(Use use) const {
        return modMain::LiveRun::Aside(
            QStringLiteral("Writing the map's source..."),
            [write = sourceWriter(), use = std::move(use)] { return use(write()); });
    }
    QString GetAreaTag(int index) const;
    QString GetCoordText(int index, bool forList) const;
    // Reads map source: the map's attributes are replaced, one area is
    // appended per usable AREA tag, each tag that cannot be used is reported
    // in a warning box. Coordinates that are no number or out of range leave
    // their areas out and are listed together in one warning box at the end.
    // An unexpected error goes to the error reporter, whose answer goes on
    // with the next tag or stops; the areas read stay. The canvas repaints
    // once, at the end. False when Cancel or an ending stopped the read.
    bool ParseMapSource(const QString& text);
    // The read alone, beside the window, which stays live and shows its
    // progress with Cancel: the map is not touched, so Cancel or an ending
    // leaves it as it was, and the answer is nothing.
    std::optional<AreasRead> ReadMapSource(const QString& text);
    // Puts a read into the map in one step: its MAP attributes, its areas
    // after the map's own up to the map's limit, then the warnings.
    void TakeRead(AreasRead read);
    // The map's areas, taken out of it (the list's rows are the caller's).
    std::vector<MapArea> TakeAreas() { return std::exchange(m_areas, {}); }
    // The output case of the "OutputCase" setting, read afresh.
    static MapSourceWriter::OutputCase OutputCase();

    MapAttributes Map;
    int SelectedArea = 0;
    int HighlightedArea = 0;
    bool IsMoving = false;
    int DragHandle = 0;
    int HandleArea = 0;
    bool IsDrawing = false;
    qint32 DrawShape = ShapeNone;
    MapPointSlots DrawPoints{};
    int PolyPointCount = 0;
    qint32 ZoomFactor = 1;
    bool MouseCaptured = false;
    qint32 ColorHighlighted = 0xFF0000;
    qint32 ColorUnselected = 0;
    qint32 ColorDrawn = 0x00FFFF;
    qint32 ColorSelected = 0x0000FF;

private:
    // What writes the map's source from the areas where they stand.
    std::function<QString()> sourceWriter() const;
    void repaint();
    // One message: the heading and the first `listed` problems, with how
    // many more there were; none when there are no problems.
    static void showProblems(const QString& heading, const QStringList& problems, int listed);
    // Tells the user the map holds as many areas as it can.
    static void warnFull();

    MapModelView* m_view;
    std::vector<MapArea> m_areas;
};
