#pragma once

#include "Dev/TQMapper/MapArea.h"
#include "Dev/TQMapper/MapSourceReader.h"
#include "Dev/TQMapper/MapSourceWriter.h"

#include <QString>
#include <optional>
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
    // map of thousands of areas has a source of megabytes); nothing when
    // Cancel or an ending came first.
    std::optional<QString> MapSourceUnlessStopped() const;
    QString GetAreaTag(int index) const;
    QString GetCoordText(int index, bool forList) const;
    // Reads map source: the map's attributes are replaced, one area is
    // appended per usable AREA tag, each tag that cannot be used is reported
    // in a warning box. Coordinates that are no number or out of range leave
    // their areas out and are listed together in one warning box at the end.
    // An unexpected error goes to the error reporter, whose answer goes on
    // with the next tag or stops; the areas read stay. The canvas repaints
    // once, at the end. A long read keeps the window live and shows its
    // progress; an ending stops it, the areas read so far staying. False
    // when it was stopped before the text's end.
    bool ParseMapSource(const QString& text);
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
    void repaint();
    // One message: the heading and the first `listed` problems, with how
    // many more there were; none when there are no problems.
    static void showProblems(const QString& heading, const QStringList& problems, int listed);
    // Commits a read tag's area; false when the map is full.
    bool commitRead(const MapSourceReader::AreaRead& read);

    MapModelView* m_view;
    std::vector<MapArea> m_areas;
    // While map source is read, repaints wait for its end.
    bool m_repaintHeld = false;
    bool m_repaintWanted = false;
};
