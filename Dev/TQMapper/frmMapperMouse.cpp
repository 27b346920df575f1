// The canvas's mouse handling of frmMapper: pointing, selecting, moving and
// reshaping areas with the Pointer tool, drawing new ones with the others.

#include "Dev/TQMapper/AreaReshape.h"
#include "Dev/TQMapper/HitTest.h"
#include "Dev/TQMapper/MapCanvas.h"
#include "Dev/TQMapper/frmMapper.h"
#include "controls/Coolbar.h"
#include "controls/IconMenu.h"
#include "core/StepRunner.h"
#include "platform/UiSeam.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTreeWidget>
#include <utility>

namespace {

const QString kPointer = QStringLiteral("Pointer");
const QString kPolygon = QStringLiteral("Polygon");

// Rounds down, also for positions left of or above the canvas.
int floorDiv(int value, int by) {
    // Truncating division would put view x = -3 at zoom 2 in column -1; this returns -((3 + 2 - 1)
    // / 2) = -2, the column that pixel actually falls in.
    return value >= 0 ? value / by : -((-value + by - 1) / by);
}

// Maps Qt buttons to the 1/2/4 codes the handlers test. Any other button gives 0, so a press does
// nothing past the handle hit test, and a release goes to otherRelease.
int buttonOf(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

// Move and SizeAll share the four-way cursor; any code not listed here, including one HitTest adds
// later, shows the arrow.
Qt::CursorShape shapeOf(int code) {
    switch (code) {
    case HitTest::PointerCross:
        return Qt::CrossCursor;
    case HitTest::PointerMove:
    case HitTest::PointerSizeAll:
        return Qt::SizeAllCursor;
    case HitTest::PointerSizeNESW:
        return Qt::SizeBDiagCursor;
    case HitTest::PointerSizeNS:
        return Qt::SizeVerCursor;
    case HitTest::PointerSizeNWSE:
        return Qt::SizeFDiagCursor;
    case HitTest::PointerSizeWE:
        return Qt::SizeHorCursor;
    default:
        return Qt::ArrowCursor;
    }
}

} // namespace

// The zoom factor is raised to at least 1 so a zero or negative factor cannot divide by zero; at
// zoom 3, widget x = 7 gives view x = 2.
QPoint frmMapper::viewPosition(int x, int y) const {
    const int zoom = qMax(1, int(m_model.ZoomFactor));
    return {floorDiv(x, zoom), floorDiv(y, zoom)};
}

// Scroll bar values are in view units, so at a horizontal scroll of 100, view x = 10 is picture x
// = 110.
MapPoint frmMapper::picturePosition(QPoint view) const {
    return {view.x() + m_hScroll->value(), view.y() + m_vScroll->value()};
}

AreaReshape::Bounds frmMapper::pictureBounds() const {
    // Without a picture, as far as a map file's coordinate may go.
    constexpr qint32 kNoPicture = 16777216;
    // A size set while no picture is loaded does not limit areas; only a loaded, non-empty picture
    // does.
    if (imgImage.Picture.isNull() || imgImage.Size.isEmpty())
        return {kNoPicture, kNoPicture};
    return {imgImage.Size.width(), imgImage.Size.height()};
}

// The first toggled tool in this fixed order wins. With none toggled, or an item missing, the
// result is empty and matches no tool test, so presses neither move nor draw.
QString frmMapper::currentTool() const {
    for (const QString& key : {kPointer, QStringLiteral("Rectangle"), QStringLiteral("Circle"), kPolygon})
        if (const clsCoolbarItem* item = m_coolbar->Item(key); item && item->IsToggled)
            return key;
    return {};
}

// The code is kept as well as the cursor, so the current pointer state can be read back without
// mapping the cursor shape.
void frmMapper::setCanvasPointer(int code) {
    m_canvasPointer = code;
    m_canvas->setCursor(shapeOf(code));
}

// Area indices start at 1 and rows at 0. An index of 0 or past the last row gets a null item and
// changes nothing.
void frmMapper::refreshRow(int index) {
    if (QTreeWidgetItem* row = m_areas->topLevelItem(index - 1))
        row->setText(1, m_model.GetCoordText(index, true));
}

// Clearing first leaves at most one row selected, and none when the index has no row.
void frmMapper::selectRow(int index) {
    m_areas->clearSelection();
    if (QTreeWidgetItem* row = m_areas->topLevelItem(index - 1)) {
        row->setSelected(true);
        m_areas->setCurrentItem(row);
    }
}

// The handle hit test runs before the button check, so a press with any button records HandleArea.
void frmMapper::picImage_MouseDown(int button, int x, int y) {
    modMain::StepRunner steps;
    const QPoint view = viewPosition(x, y);
    const HitTest::Scroll scroll{m_hScroll->value(), m_vScroll->value()};
    const HitTest::Found handle = HitTest::TopHandle(m_model, view.x(), view.y(), false, scroll);
    if (handle.area)
        m_model.HandleArea = handle.area;
    const int hit = HitTest::TopArea(m_model, view.x(), view.y(), scroll);
    // Polygon corners are added on release, so a press while a polygon is open stops here, after
    // recording the handle only.
    if (button != 1 || m_model.DrawShape == ShapePoly)
        return;
    const QString tool = currentTool();
    // A shape is drawn on the picture only; the pointer tool takes hold of
    // an area where the press was.
    m_model.DrawPoints[1] = m_model.DrawPoints[2] =
        tool == kPointer ? picturePosition(view)
                         : AreaReshape::OnPicture(picturePosition(view), pictureBounds());
    if (tool == kPointer) {
        // A handle under the press takes precedence over moving. Moving needs HighlightedArea,
        // which pointAt set while the pointer hovered over an area.
        if (handle.value) {
            m_model.DragHandle = handle.value;
        } else if (m_model.HighlightedArea > 0) {
            m_model.IsMoving = true;
            // The selection, list row and properties change only when the press lands on a
            // different area than the selected one.
            if (hit && hit != m_model.SelectedArea) {
                m_model.SelectedArea = hit;
                selectRow(hit);
                picImage_Refresh();
                steps([this] { FillAreaProperties(); });
            }
        }
    } else if (tool == u"Rectangle" || tool == u"Circle") {
        // IsDrawing makes each move stretch DrawPoints[2] to the pointer and the left release
        // commit the shape.
        m_model.IsDrawing = true;
        m_model.DrawShape = tool == u"Rectangle" ? ShapeRect : ShapeCircle;
        m_messagePanel->setText(
            QStringLiteral("Drag to size the %1 and release the mouse button to finish it.")
                .arg(tool.toLower()));
    }
}

void frmMapper::updateCoords(int x, int y, QPoint view) {
    // Leave events call this with (-1, -1), which always takes this branch and clears the panel.
    if (x < 0 || y < 0 || x >= m_canvas->width() || y >= m_canvas->height()) {
        m_model.MouseCaptured = false;
        m_coordsPanel->clear();
        return;
    }
    // Qt keeps the pointer with the canvas while a button is held, so the
    // flag only records where the pointer is.
    m_model.MouseCaptured = true;
    const MapPoint at = picturePosition(view);
    m_coordsPanel->setText(QStringLiteral("%1, %2").arg(at.X).arg(at.Y));
}

// The cases are checked in order: handle drag, area move, hover, shape drawing. A non-pointer tool
// that is not drawing ends in clearPointing, which shows the cross.
void frmMapper::picImage_MouseMove(int x, int y) {
    const QPoint view = viewPosition(x, y);
    updateCoords(x, y, view);
    MapModel& m = m_model;
    const bool pointer = currentTool() == kPointer;
    // The range check keeps a stale HandleArea, such as one left after an area was deleted, from
    // indexing past the areas. Drag returns the new anchor.
    if (pointer && m.DragHandle && m.HandleArea >= 1 && m.HandleArea <= m.AreaCount()) {
        m.DrawPoints[1] = AreaReshape::Drag(m.Area(m.HandleArea), m.DragHandle, m.DrawPoints[1],
                                            picturePosition(view), pictureBounds());
        picImage_Refresh();
        return;
    }
    if (pointer && m.IsMoving && m.HighlightedArea >= 1 && m.HighlightedArea <= m.AreaCount()) {
        const MapPoint at = picturePosition(view);
        // The offsets are taken in 64 bits so the subtraction cannot overflow an int.
        const MapPoint taken = AreaReshape::Move(m.Area(m.HighlightedArea), qint64(at.X) - m.DrawPoints[1].X,
                                                 qint64(at.Y) - m.DrawPoints[1].Y, pictureBounds());
        // Where an edge stopped the area, the point it was taken by stays
        // where it is on the area.
        m.DrawPoints[1] = {m.DrawPoints[1].X + taken.X, m.DrawPoints[1].Y + taken.Y};
        picImage_Refresh();
        return;
    }
    if (pointer)
        return pointAt(view);
    if (m.IsDrawing) {
        const MapPoint at = AreaReshape::DrawnCorner(m.DrawPoints[1], picturePosition(view),
                                                     m.DrawShape == ShapeCircle, pictureBounds());
        // A polygon's stored corners fill slots 1 to PolyPointCount - 1, and slot PolyPointCount
        // follows the pointer. Rectangles and circles move slot 2 against the fixed slot 1.
        m.DrawPoints[size_t(m.DrawShape == ShapePoly ? qBound(1, m.PolyPointCount, kMaxPolyPoints) : 2)] = at;
        picImage_Refresh();
        return;
    }
    clearPointing();
}

void frmMapper::pointAt(QPoint view) {
    MapModel& m = m_model;
    const HitTest::Scroll scroll{m_hScroll->value(), m_vScroll->value()};
    // Hovering a handle sets its cursor but leaves HighlightedArea as it was.
    if (const HitTest::Found handle = HitTest::TopHandle(m, view.x(), view.y(), true, scroll); handle.area)
        return setCanvasPointer(handle.value);
    if (const int hit = HitTest::TopArea(m, view.x(), view.y(), scroll)) {
        m_canvas->setToolTip(m.Area(hit).Href);
        setCanvasPointer(HitTest::PointerMove);
        // The repaint happens only when the highlight changes, not on every move over the same
        // area.
        const int old = std::exchange(m.HighlightedArea, hit);
        if (hit != old)
            picImage_Refresh();
        return;
    }
    clearPointing();
}

void frmMapper::clearPointing() {
    MapModel& m = m_model;
    const int old = m.HighlightedArea;
    m_canvas->setToolTip(QString());
    setCanvasPointer(currentTool() == kPointer ? HitTest::PointerDefault : HitTest::PointerCross);
    m.HighlightedArea = 0;
    // A repaint is issued only when a highlight is removed, so plain moves over empty canvas cost
    // nothing.
    if (old != 0)
        picImage_Refresh();
}

void frmMapper::picImage_MouseUp(int button, int x, int y) {
    const QPoint view = viewPosition(x, y);
    modMain::StepRunner steps;
    steps([&] {
        if (button == 1)
            leftRelease(view);
        else
            otherRelease(x, y);
    });
    // The flags are reset after the release handlers run, because leftRelease reads them to choose
    // its branch.
    m_model.IsMoving = false;
    m_model.DragHandle = 0;
}

void frmMapper::leftRelease(QPoint view) {
    MapModel& m = m_model;
    if (m.DrawShape == ShapePoly) {
        // A polygon that is not being drawn only makes the tool ignore left releases.
        if (!m.IsDrawing)
            return;
        if (m.PolyPointCount >= kMaxPolyPoints) {
            platform::MsgBox(
                QStringLiteral("You have reached the maximum number of points that the Image Mapper "
                               "can handle per polygon.  Please close the polygon by right-clicking."),
                platform::vbOKOnly | platform::vbExclamation);
            return;
        }
        const MapPoint at = AreaReshape::OnPicture(picturePosition(view), pictureBounds());
        // A click on the point just set (the two clicks of a double-click)
        // makes no corner: the point is stored once.
        if (at == m.DrawPoints[size_t(m.PolyPointCount - 1)])
            return;
        m.DrawPoints[size_t(m.PolyPointCount)] = at;
        ++m.PolyPointCount;
        m_messagePanel->setText(
            m.PolyPointCount == 3
                ? QStringLiteral("Click in the editing region to add the third point of the polygon.")
                : QStringLiteral("Add more points in the same manner and right-click to finish "
                                 "the polygon."));
    } else if (currentTool() == kPolygon) {
        // The press already put the first corner in slot 1, so the count of 2 makes slot 2 the
        // pointer-following corner.
        m.IsDrawing = true;
        m.DrawShape = ShapePoly;
        m.PolyPointCount = 2;
        m_messagePanel->setText(
            QStringLiteral("Click in the editing region to add the second point of the polygon."));
    } else if (m.IsDrawing) {
        m.IsDrawing = false;
        // A press released without dragging leaves both points equal, and that zero-size shape is
        // dropped rather than committed.
        if (m.DrawPoints[1] != m.DrawPoints[2])
            m.CommitArea();
        else
            m.DrawShape = ShapeNone;
        m_messagePanel->setText(m.SelectedArea == 0
                                    ? QStringLiteral("Click on the new shape to change its attributes.")
                                    : QString());
    } else if (m.DragHandle && m.HandleArea >= 1 && m.HandleArea <= m.AreaCount()) {
        // After a handle drag the area is normalized before its coordinate text is shown in its
        // list row.
        m.NormalizeArea(m.HandleArea);
        refreshRow(m.HandleArea);
        FillAreaProperties();
    } else if (m.IsMoving && m.HighlightedArea >= 1 && m.HighlightedArea <= m.AreaCount()) {
        refreshRow(m.HighlightedArea);
        FillAreaProperties();
    }
}

// Every non-left release, including the middle button, arrives here. It closes an open polygon, or
// otherwise offers the menu for the highlighted area.
void frmMapper::otherRelease(int x, int y) {
    if (m_model.IsDrawing && m_model.DrawShape == ShapePoly)
        closePolygon();
    else if (m_model.HighlightedArea > 0)
        showAreaMenu(x, y);
}

void frmMapper::closePolygon() {
    MapModel& m = m_model;
    // PolyPointCount - 1 corners are stored, so a count of 3 means only two corners exist.
    if (m.PolyPointCount < 4) {
        // Any answer other than No keeps the polygon open for more clicks.
        if (platform::MsgBox(
                QStringLiteral("Polygons must have at least three points.  Would you like to continue "
                               "adding points to this polygon?"),
                platform::vbYesNo | platform::vbQuestion) != platform::vbNo)
            return;
        // Declining drops the unfinished polygon and returns to the pointer tool.
        m.IsDrawing = false;
        m.DrawShape = ShapeNone;
        SelectPointerTool(true);
        m_messagePanel->clear();
        picImage_Refresh();
        return;
    }
    m.IsDrawing = false;
    m.CommitArea();
    FillAreaProperties();
    m_messagePanel->clear();
}

void frmMapper::showAreaMenu(int x, int y) {
    clsMenus& menus = m_contextMenu->Menus();
    menus.Clear();
    menus.Add(QString())->Add(QStringLiteral("Delete"), QStringLiteral("Delete Area"), QString(),
                              QStringLiteral("delete"));
    // The click is in canvas coordinates, but the menu pops up relative to the form.
    const QPoint client = m_canvas->mapTo(this, QPoint(x, y));
    m_contextMenu->PopupMenu(this, client.x(), client.y());
}

void frmMapper::lvwAreas_ItemClick() {
    // A list click always cancels any drawing in progress, even when the clicked row is already
    // selected.
    m_model.CancelDrawing();
    QTreeWidgetItem* row = m_areas->currentItem();
    // Rows start at 0 and area indices at 1; no current row gives 0, which returns early.
    const int index = row ? m_areas->indexOfTopLevelItem(row) + 1 : 0;
    if (index < 1 || index == m_model.SelectedArea)
        return;
    m_model.SelectedArea = index;
    picImage_Refresh();
    FillAreaProperties();
}

// Press, move and release are handled here and return true. Any other event returns false so
// normal processing continues.
bool frmMapper::handleCanvasMouse(QEvent& e) {
    // A leave event carries no position: the pointer has left the canvas
    // (while a button is held the canvas keeps receiving moves instead).
    if (e.type() == QEvent::Leave) {
        // While a button is held, a leave is ignored, and the coordinates keep updating from the
        // moves that follow.
        if (QApplication::mouseButtons() == Qt::NoButton)
            updateCoords(-1, -1, {});
        return false;
    }
    auto& mouse = static_cast<QMouseEvent&>(e);
    const QPoint at = mouse.position().toPoint();
    switch (e.type()) {
    case QEvent::MouseButtonPress:
        picImage_MouseDown(buttonOf(mouse.button()), at.x(), at.y());
        return true;
    case QEvent::MouseMove:
        picImage_MouseMove(at.x(), at.y());
        return true;
    case QEvent::MouseButtonRelease:
        picImage_MouseUp(buttonOf(mouse.button()), at.x(), at.y());
        return true;
    default:
        return false;
    }
}
