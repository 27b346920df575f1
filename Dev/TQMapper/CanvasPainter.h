#pragma once

#include "Dev/TQMapper/MapModel.h"

#include <QImage>
#include <QRect>
#include <QSize>

class QPainter;

// The full drawing of the image-map canvas: background, the picture scaled
// by the zoom, every area outlined in the colour of its state with its
// handles, and the shape being drawn as a dotted outline. Picture position
// p is drawn at canvas position (p - scroll) * ZoomFactor; handles keep
// their size at any zoom. Positions far off the canvas are clipped before
// they are drawn, so a map with huge coordinates paints as fast as any.
namespace CanvasPainter {

struct Scene {
    // The scroll bars' values, in picture pixels.
    int h = 0;
    int v = 0;
    // The background picture at its displayed size times the zoom (null for
    // none); its top-left corner goes to (-h, -v) times the zoom.
    QImage picture;
    // The colour a clear leaves (a colour value; negative for a system colour).
    int backColor = -15;
};

// Paints everything into `dc`, whose device is `canvas` pixels big.
void Paint(QPainter& dc, QSize canvas, const MapModel& model, const Scene& scene);
// Paints the part `part` of the canvas alone, each of its pixels as Paint
// sets it; the rest stays as it was. Areas whose bounds miss the part are
// passed over, so a change to a few areas of a large map redraws their
// place, not the whole map.
void PaintPart(QPainter& dc, QSize canvas, const MapModel& model, const Scene& scene, QRect part);
// The canvas pixels area `index`'s drawing can set (its outline and its
// handles), within the canvas and a margin; empty for a shape not drawn.
QRect AreaBounds(QSize canvas, const MapModel& model, int index, const Scene& scene);

// The outline colour of area `index`: highlighted before selected before
// neither.
int OutlineColor(const MapModel& model, int index);

// The outline of the ellipse whose bounding box has the corners (x1, y1)
// and (x2, y2), both included.
void DrawEllipse(QPainter& dc, qint64 x1, qint64 y1, qint64 x2, qint64 y2, int color, int penStyle);

} // namespace CanvasPainter
