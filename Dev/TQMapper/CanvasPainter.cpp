#include "Dev/TQMapper/CanvasPainter.h"

#include "core/modGDI.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace CanvasPainter {

namespace {

// The pixels of the outline of the ellipse that fills the inclusive box
// (x0, y0)-(x1, y1), each handed to `plot` (a pixel may come twice): the
// integer midpoint method, stepping the four quadrants together from the
// widest row to the tips.
template <class Plot> void ellipsePixels(qint64 x0, qint64 y0, qint64 x1, qint64 y1, const Plot& plot) {
    qint64 a = x1 - x0;
    qint64 b = y1 - y0;
    qint64 b1 = b & 1;
    qint64 dx = 4 * (1 - a) * b * b;
    qint64 dy = 4 * (b1 + 1) * a * a;
    qint64 err = dx + dy + b1 * a * a;
    y0 += (b + 1) / 2;
    y1 = y0 - b1;
    a = 8 * a * a;
    b1 = 8 * b * b;
    do {
        plot(x1, y0);
        plot(x0, y0);
        plot(x0, y1);
        plot(x1, y1);
        const qint64 e2 = 2 * err;
        if (e2 <= dy) {
            ++y0;
            --y1;
            err += dy += a;
        }
        if (e2 >= dx || 2 * err > dy) {
            ++x0;
            --x1;
            err += dx += b1;
        }
    } while (x0 <= x1);
    // A flat ellipse stops early: its tips are finished here.
    while (y0 - y1 <= b) {
        plot(x0 - 1, y0);
        plot(x1 + 1, y0++);
        plot(x0 - 1, y1);
        plot(x1 + 1, y1--);
    }
}

// Boxes up to this size are traced pixel by pixel; larger ones, which only
// a zoomed or hostile map has, are left to the painter, which clips them.
constexpr qint64 kTracedEllipse = 8192;

// Where picture positions land on the canvas.
class Place {
public:
    Place(const MapModel& model, const Scene& scene) : m_h(scene.h), m_v(scene.v), m_zoom(model.ZoomFactor) {}
    qint64 x(qint64 px) const { return (px - m_h) * m_zoom; }
    qint64 y(qint64 py) const { return (py - m_v) * m_zoom; }

private:
    qint64 m_h;
    qint64 m_v;
    qint64 m_zoom;
};

// What one paint needs at hand: the canvas bounds with a margin (anything
// drawn beyond them is invisible), the mapping from picture positions, and
// the part of the image whose pixels it sets.
class Frame : public Place {
public:
    Frame(QPainter& dc, QSize canvas, const MapModel& model, const Scene& scene, QRect part)
        : Place(model, scene), dc(dc), model(model), m_width(canvas.width()), m_height(canvas.height()) {
        // Fills go straight into a plain 32-bit image that nothing else
        // shares: the many small handles cost a painter call each otherwise.
        if (dc.device() && dc.device()->devType() == QInternal::Image && dc.transform().isIdentity() &&
            !dc.hasClipping()) {
            auto* image = static_cast<QImage*>(dc.device());
            if (image->isDetached() && (image->format() == QImage::Format_RGB32 ||
                                        image->format() == QImage::Format_ARGB32_Premultiplied)) {
                m_image = image;
                m_bits = image->bits();
                m_bytesPerLine = image->bytesPerLine();
                part &= image->rect();
                m_left = part.left();
                m_top = part.top();
                m_right = part.right();
                m_bottom = part.bottom();
            }
        }
    }
    qint64 clampX(qint64 cx) const { return std::clamp<qint64>(cx, -kMargin, m_width + kMargin); }
    qint64 clampY(qint64 cy) const { return std::clamp<qint64>(cy, -kMargin, m_height + kMargin); }

    // An inclusive rectangle filled, clipped to the canvas first.
    void fill(qint64 x1, qint64 y1, qint64 x2, qint64 y2, int color) const {
        if (x2 < -kMargin || y2 < -kMargin || x1 > m_width + kMargin || y1 > m_height + kMargin)
            return;
        if (!m_image) {
            modGDI::FillRectColor(dc, int(clampX(x1)), int(clampY(y1)), int(clampX(x2)), int(clampY(y2)),
                                  color);
            return;
        }
        fillRgb(x1, y1, x2, y2, color == m_lastColor ? m_lastRgb : rgbOf(color));
    }

    QRgb rgbOf(int color) const {
        m_lastColor = color;
        m_lastRgb = modGDI::ToQColor(color).rgb();
        return m_lastRgb;
    }

    // A solid outline of the inclusive rectangle, each edge a fill.
    void outline(qint64 l, qint64 t, qint64 r, qint64 b, int color) const {
        fill(l, t, r, t, color);
        fill(l, b, r, b, color);
        fill(l, t, l, b, color);
        fill(r, t, r, b, color);
    }

    // The part of a line inside the canvas and its margin, or nothing.
    std::optional<QLine> clip(qint64 x1, qint64 y1, qint64 x2, qint64 y2) const;

    // Whether lines are set pixel by pixel into the image (else drawn by the painter).
    bool direct() const { return m_image != nullptr; }

    // A solid line set straight into the image, its end point left out, as
    // the drawing toolkit's lines are: point i of n is the start plus
    // (d * i / n) rounded halves up, kept as a running quotient and rest.
    void line(const QLine& l, QRgb rgb) const {
        const qint64 dx = l.dx();
        const qint64 dy = l.dy();
        const qint64 steps = std::max(std::abs(dx), std::abs(dy));
        const qint64 den = 2 * steps;
        qint64 qx = 0, rx = steps, qy = 0, ry = steps;
        const auto advance = [den](qint64& q, qint64& r, qint64 d) {
            r += 2 * d;
            if (r >= den) {
                r -= den;
                ++q;
            } else if (r < 0) {
                r += den;
                --q;
            }
        };
        for (qint64 i = 0; i < steps; ++i) {
            const qint64 x = l.x1() + qx;
            const qint64 y = l.y1() + qy;
            if (inPart(x, y))
                pixelRow(y)[x] = rgb;
            advance(qx, rx, dx);
            advance(qy, ry, dy);
        }
    }

    // The solid outline of the ellipse in an ordered inclusive box.
    void ellipse(qint64 l, qint64 t, qint64 r, qint64 b, int color) const {
        if (r < -kMargin || b < -kMargin || l > m_width + kMargin || t > m_height + kMargin)
            return;
        if (!m_image || r - l > kTracedEllipse || b - t > kTracedEllipse) {
            DrawEllipse(dc, l, t, r, b, color, modGDI::PS_SOLID);
            return;
        }
        const QRgb rgb = rgbOf(color);
        ellipsePixels(l, t, r, b, [&](qint64 x, qint64 y) {
            if (inPart(x, y))
                pixelRow(y)[x] = rgb;
        });
    }

    // An inclusive rectangle filled with a ready colour.
    void fillRgb(qint64 x1, qint64 y1, qint64 x2, qint64 y2, QRgb rgb) const {
        const qint64 left = std::max<qint64>(x1, m_left);
        const qint64 right = std::min<qint64>(x2, m_right);
        const qint64 top = std::max<qint64>(y1, m_top);
        const qint64 bottom = std::min<qint64>(y2, m_bottom);
        for (qint64 y = top; y <= bottom && left <= right; ++y)
            std::fill_n(pixelRow(y) + left, right - left + 1, rgb);
    }

    bool fits(qint64 a) const { return a > -kSafe && a < kSafe; }

    QPainter& dc;
    const MapModel& model;
    static constexpr qint64 kMargin = 16;

private:
    static constexpr qint64 kSafe = 1 << 24;
    qint64 m_width;
    qint64 m_height;
    QRgb* pixelRow(qint64 y) const { return reinterpret_cast<QRgb*>(m_bits + y * m_bytesPerLine); }
    bool inPart(qint64 x, qint64 y) const {
        return x >= m_left && y >= m_top && x <= m_right && y <= m_bottom;
    }

    QImage* m_image = nullptr;
    uchar* m_bits = nullptr;
    qint64 m_bytesPerLine = 0;
    // The pixels set straight into the image, inclusive.
    qint64 m_left = 0;
    qint64 m_top = 0;
    qint64 m_right = -1;
    qint64 m_bottom = -1;
    // The colour last turned into pixels, which is mostly the next one too.
    mutable int m_lastColor = -1;
    mutable QRgb m_lastRgb = 0;
};

std::optional<QLine> Frame::clip(qint64 x1, qint64 y1, qint64 x2, qint64 y2) const {
    const qint64 right = m_width + kMargin;
    const qint64 bottom = m_height + kMargin;
    if ((x1 < -kMargin && x2 < -kMargin) || (x1 > right && x2 > right) || (y1 < -kMargin && y2 < -kMargin) ||
        (y1 > bottom && y2 > bottom))
        return std::nullopt;
    const auto inside = [&](qint64 x, qint64 y) {
        return x >= -kMargin && x <= right && y >= -kMargin && y <= bottom;
    };
    if (inside(x1, y1) && inside(x2, y2))
        return QLine(int(x1), int(y1), int(x2), int(y2));
    // Liang-Barsky against the canvas and its margin.
    const double dx = double(x2 - x1);
    const double dy = double(y2 - y1);
    double t0 = 0;
    double t1 = 1;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {double(x1 + kMargin), double(m_width + kMargin - x1), double(y1 + kMargin),
                        double(m_height + kMargin - y1)};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return std::nullopt;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    if (t0 > t1)
        return std::nullopt;
    return QLine(int(std::lround(double(x1) + t0 * dx)), int(std::lround(double(y1) + t0 * dy)),
                 int(std::lround(double(x1) + t1 * dx)), int(std::lround(double(y1) + t1 * dy)));
}

// The canvas box of a rectangle or circle, ordered.
struct Box {
    qint64 l, t, r, b;
};

Box boxOf(const Place& f, const MapArea& a) {
    Box box{f.x(a.X1), f.y(a.Y1), f.x(a.X2), f.y(a.Y2)};
    if (box.r < box.l)
        std::swap(box.l, box.r);
    if (box.b < box.t)
        std::swap(box.t, box.b);
    return box;
}

// The canvas box every pixel of an area's drawing lies in: its outline and
// its handles, which stand up to 6 pixels outside its points. Nothing for a
// shape that is not drawn.
std::optional<Box> reachOf(const Place& f, const MapArea& a) {
    Box box{};
    if (a.ShapeType == ShapeRect || a.ShapeType == ShapeCircle) {
        box = boxOf(f, a);
    } else if (a.ShapeType == ShapePoly && a.PointCount > 0) {
        const int n = std::min<int>(a.PointCount, kMaxPolyPoints);
        box = {f.x(a.Points[1].X), f.y(a.Points[1].Y), f.x(a.Points[1].X), f.y(a.Points[1].Y)};
        for (int j = 2; j <= n; ++j) {
            box.l = std::min(box.l, f.x(a.Points[size_t(j)].X));
            box.r = std::max(box.r, f.x(a.Points[size_t(j)].X));
            box.t = std::min(box.t, f.y(a.Points[size_t(j)].Y));
            box.b = std::max(box.b, f.y(a.Points[size_t(j)].Y));
        }
    } else {
        return std::nullopt;
    }
    constexpr qint64 kHandles = 8;
    return Box{box.l - kHandles, box.t - kHandles, box.r + kHandles, box.b + kHandles};
}

// Rounds towards minus infinity, as the handles' midpoints do.
qint64 halfDown(qint64 d) {
    return d >= 0 ? d / 2 : -((-d + 1) / 2);
}

// The eight handles of a box, each a 6 by 6 fill; `g` moves the corner
// handles in to the 45-degree points of a circle (0 for a rectangle).
void drawHandles(const Frame& f, const Box& box, qint64 g) {
    const int c = f.model.ColorUnselected;
    const qint64 midX = box.l + halfDown(box.r - box.l);
    const qint64 midY = box.t + halfDown(box.b - box.t);
    const auto& [l, t, r, b] = box;
    f.fill(l + g - 5, t + g - 5, l + g, t + g, c);
    f.fill(l - 5, midY - 2, l, midY + 3, c);
    f.fill(l + g - 5, b - g + 1, l + g, b - g + 6, c);
    f.fill(midX - 2, b + 1, midX + 3, b + 6, c);
    f.fill(r - g + 1, b - g + 1, r - g + 6, b - g + 6, c);
    f.fill(r + 1, midY - 2, r + 6, midY + 3, c);
    f.fill(r - g + 1, t + g - 5, r - g + 6, t + g, c);
    f.fill(midX - 2, t - 5, midX + 3, t, c);
}

void drawRectArea(const Frame& f, int index) {
    const Box box = boxOf(f, f.model.Area(index));
    f.outline(box.l, box.t, box.r + 1, box.b + 1, OutlineColor(f.model, index));
    drawHandles(f, box, 0);
}

void drawCircleArea(const Frame& f, int index) {
    const Box box = boxOf(f, f.model.Area(index));
    f.ellipse(box.l, box.t, box.r + 1, box.b + 1, OutlineColor(f.model, index));
    // The inset of the 45-degree points from the box, a 16-bit whole number.
    const auto g = qint16(std::floor(double(box.r - box.l) * 5.5 / 36));
    drawHandles(f, box, g);
}

void drawPolyArea(const Frame& f, int index) {
    const MapArea& a = f.model.Area(index);
    const int color = OutlineColor(f.model, index);
    const int n = std::clamp<int>(a.PointCount, 0, kMaxPolyPoints);
    if (n == 0)
        return;
    QVarLengthArray<QLine, kMaxPolyPoints> lines;
    for (int j = 1; j <= n; ++j) {
        const MapPoint& from = a.Points[size_t(j == 1 ? n : j - 1)];
        const MapPoint& to = a.Points[size_t(j)];
        if (n > 1)
            if (auto line = f.clip(f.x(from.X), f.y(from.Y), f.x(to.X), f.y(to.Y)))
                lines.append(*line);
    }
    if (f.direct()) {
        const QRgb rgb = modGDI::ToQColor(color).rgb();
        for (const QLine& line : lines)
            f.line(line, rgb);
    } else {
        for (const QLine& line : lines)
            modGDI::DrawLine(f.dc, line.x1(), line.y1(), line.x2(), line.y2(), color, modGDI::PS_SOLID);
    }
    for (int j = 1; j <= n; ++j) {
        const qint64 x = f.x(a.Points[size_t(j)].X);
        const qint64 y = f.y(a.Points[size_t(j)].Y);
        f.fill(x - 2, y - 2, x + 3, y + 3, f.model.ColorUnselected);
    }
}

void drawDottedLine(const Frame& f, MapPoint from, MapPoint to) {
    if (auto line = f.clip(f.x(from.X), f.y(from.Y), f.x(to.X), f.y(to.Y)))
        modGDI::DrawLine(f.dc, line->x1(), line->y1(), line->x2(), line->y2(), f.model.ColorDrawn,
                         modGDI::PS_DOT);
}

void drawShapeBeingDrawn(const Frame& f) {
    const MapModel& m = f.model;
    const MapPoint a = m.DrawPoints[1];
    const MapPoint b = m.DrawPoints[2];
    switch (m.DrawShape) {
    case ShapeRect:
        if (f.fits(f.x(a.X)) && f.fits(f.y(a.Y)) && f.fits(f.x(b.X)) && f.fits(f.y(b.Y)))
            modGDI::DrawRectangle(f.dc, int(f.x(a.X)), int(f.y(a.Y)), int(f.x(b.X)), int(f.y(b.Y)),
                                  m.ColorDrawn, modGDI::PS_DOT);
        break;
    case ShapeCircle:
        DrawEllipse(f.dc, f.x(a.X), f.y(a.Y), f.x(b.X), f.y(b.Y), m.ColorDrawn, modGDI::PS_DOT);
        break;
    case ShapePoly:
        for (int j = 2; j <= std::min(m.PolyPointCount, kMaxPolyPoints); ++j)
            drawDottedLine(f, m.DrawPoints[size_t(j - 1)], m.DrawPoints[size_t(j)]);
        break;
    default:
        break;
    }
}

} // namespace

int OutlineColor(const MapModel& model, int index) {
    if (index == model.HighlightedArea)
        return model.ColorHighlighted;
    if (index == model.SelectedArea)
        return model.ColorSelected;
    return model.ColorUnselected;
}

void DrawEllipse(QPainter& dc, qint64 x1, qint64 y1, qint64 x2, qint64 y2, int color, int penStyle) {
    const QRectF box(QPointF(double(std::min(x1, x2)), double(std::min(y1, y2))),
                     QPointF(double(std::max(x1, x2)), double(std::max(y1, y2))));
    const QRectF device(-16, -16, dc.device()->width() + 32, dc.device()->height() + 32);
    if (!box.intersects(device))
        return;
    if (penStyle == modGDI::PS_SOLID && box.width() <= kTracedEllipse && box.height() <= kTracedEllipse) {
        std::vector<QPoint> points;
        ellipsePixels(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2),
                      [&](qint64 x, qint64 y) { points.emplace_back(int(x), int(y)); });
        dc.save();
        dc.setRenderHint(QPainter::Antialiasing, false);
        dc.setPen(QPen(modGDI::ToQColor(color), 0));
        dc.drawPoints(points.data(), int(points.size()));
        dc.restore();
        return;
    }
    QPen pen(modGDI::ToQColor(color), 0);
    if (penStyle == modGDI::PS_DOT)
        pen.setStyle(Qt::DotLine);
    dc.save();
    dc.setRenderHint(QPainter::Antialiasing, false);
    dc.setPen(pen);
    dc.setBrush(Qt::NoBrush);
    dc.drawEllipse(box);
    dc.restore();
}

QRect AreaBounds(QSize canvas, const MapModel& model, int index, const Scene& scene) {
    const std::optional<Box> reach = reachOf(Place(model, scene), model.Area(index));
    if (!reach)
        return {};
    const auto within = [](qint64 a, qint64 size) {
        return int(std::clamp<qint64>(a, -Frame::kMargin, size + Frame::kMargin));
    };
    return QRect(QPoint(within(reach->l, canvas.width()), within(reach->t, canvas.height())),
                 QPoint(within(reach->r, canvas.width()), within(reach->b, canvas.height())));
}

void Paint(QPainter& dc, QSize canvas, const MapModel& model, const Scene& scene) {
    PaintPart(dc, canvas, model, scene, QRect(QPoint(0, 0), canvas));
}

void PaintPart(QPainter& dc, QSize canvas, const MapModel& model, const Scene& scene, QRect part) {
    const QRect whole(QPoint(0, 0), canvas);
    part &= whole;
    if (part.isEmpty())
        return;
    // Made before the clip is set: the clip would send every pixel through
    // the painter, and the frame keeps its own pixels within the part.
    const Frame f(dc, canvas, model, scene, part);
    const bool partial = part != whole;
    dc.save();
    if (partial)
        dc.setClipRect(part);
    dc.setRenderHint(QPainter::Antialiasing, false);
    dc.fillRect(part, modGDI::ToQColor(scene.backColor));
    if (!scene.picture.isNull())
        dc.drawImage(QPoint(-scene.h * model.ZoomFactor, -scene.v * model.ZoomFactor), scene.picture);
    const int count = model.AreaCount();
    for (int i = 1; i <= count; ++i) {
        if (partial && !AreaBounds(canvas, model, i, scene).intersects(part))
            continue;
        switch (model.Area(i).ShapeType) {
        case ShapeRect:
            drawRectArea(f, i);
            break;
        case ShapeCircle:
            drawCircleArea(f, i);
            break;
        case ShapePoly:
            drawPolyArea(f, i);
            break;
        default:
            break;
        }
    }
    if (model.IsDrawing)
        drawShapeBeingDrawn(f);
    dc.restore();
}

} // namespace CanvasPainter
