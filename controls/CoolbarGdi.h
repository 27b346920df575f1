/*
 * Helpers that draw boxes, lines, glyphs and text in colours given as signed 32-bit values. A
 * negative value picks a colour from the application palette and a non-negative value packs red,
 * green and blue into its low three bytes. Each drawing helper turns its colour through
 * TranslateColor, so any of them takes either form.
 */
#pragma once

// Drawing helpers of the window controls until the shared drawing toolkit is
// in the tree. Rectangles include both corners; lines leave out their end.

#include <QApplication>
#include <QPainter>
#include <QPalette>

namespace ctrlgdi {

// Indices without a case fall back to black; for example 15 gives the palette's Button colour and
// 18 its ButtonText colour.
inline QColor GetSystemColor(int index) {
    const QPalette pal = QApplication::palette();
    switch (index) {
    case 13:
        return pal.color(QPalette::Highlight);
    case 14:
        return pal.color(QPalette::HighlightedText);
    case 15:
        return pal.color(QPalette::Button);
    case 16:
        return pal.color(QPalette::Dark);
    case 18:
        return pal.color(QPalette::ButtonText);
    case 20:
        return pal.color(QPalette::Light);
    case 21:
        return pal.color(QPalette::Shadow);
    case 22:
        return pal.color(QPalette::Midlight);
    default:
        return Qt::black;
    }
}

inline QColor TranslateColor(qint32 color) {
    // The minimum value cannot be negated without overflow, so it is turned into black instead of
    // being looked up.
    if (color < 0)
        return color == std::numeric_limits<qint32>::min() ? QColor(Qt::black) : GetSystemColor(-color);
    // Red is the lowest byte and blue the third: 0x0000FF is pure red and 0xFF0000 pure blue.
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

inline void FillRectColor(QPainter& p, int x1, int y1, int x2, int y2, qint32 color) {
    // Corners in reverse order fill nothing; equal corners fill one pixel.
    if (x2 < x1 || y2 < y1)
        return;
    p.fillRect(QRect(x1, y1, x2 - x1 + 1, y2 - y1 + 1), TranslateColor(color));
}

inline void DrawLine(QPainter& p, int x1, int y1, int x2, int y2, qint32 color) {
    p.setPen(TranslateColor(color));
    // The pen is set even when nothing is drawn, so later pen drawing on the painter uses this
    // colour.
    if (x1 == x2 && y1 == y2)
        return;
    // Leave the end point out: step back one pixel along the main direction.
    const int dx = x2 - x1, dy = y2 - y1;
    // For (0,0) to (4,2) there are 4 steps, giving (0,0), (1,0), (2,1) and (3,1).
    const int steps = std::max(std::abs(dx), std::abs(dy));
    for (int i = 0; i < steps; ++i)
        p.drawPoint(x1 + (dx * i) / steps, y1 + (dy * i) / steps);
}

inline void DrawRectangle(QPainter& p, int x1, int y1, int x2, int y2, qint32 color) {
    p.setPen(TranslateColor(color));
    p.setBrush(Qt::NoBrush);
    // The outline drawn for a width of x2-x1 spans x1 to x2, so both corners are included.
    p.drawRect(QRect(x1, y1, x2 - x1, y2 - y1));
}

inline void Draw3DBox(QPainter& p, int x1, int y1, int x2, int y2, int style, bool darkShadow) {
    const qint32 light = style == 0 ? -15 : -20;
    const qint32 dark = darkShadow ? -21 : -16;
    // Only styles 1 (dark at bottom and right) and 2 (dark at top and left) draw anything.
    if (style != 1 && style != 2)
        return;
    const qint32 first = style == 1 ? dark : light;
    const qint32 second = style == 1 ? light : dark;
    // The first colour's lines run to both ends, and the second colour's stop one pixel short, so
    // the corners keep the first colour.
    p.setPen(TranslateColor(first));
    p.drawLine(x1, y2, x2, y2);
    p.drawLine(x2, y2, x2, y1);
    p.setPen(TranslateColor(second));
    p.drawLine(x2 - 1, y1, x1, y1);
    p.drawLine(x1, y1, x1, y2 - 1);
}

inline void DrawArrowGlyph(QPainter& p, int x, int y, qint32 color, bool small) {
    p.setPen(TranslateColor(color));
    // A downward triangle, each row one pixel further in and two shorter: 5, 3, 1 pixels small, or
    // 7, 5, 3, 1 large.
    const int rows = small ? 3 : 4;
    const int width = small ? 5 : 7;
    for (int r = 0; r < rows; ++r)
        p.drawLine(x + r, y + r, x + r + width - 1 - 2 * r, y + r);
}

inline void DrawCloseGlyph(QPainter& p, int x, int y) {
    // Two strokes of two pixels side by side for each diagonal make an X in the ButtonText colour.
    DrawLine(p, x, y, x + 7, y + 7, -18);
    DrawLine(p, x + 1, y, x + 8, y + 7, -18);
    DrawLine(p, x + 6, y, x - 1, y + 7, -18);
    DrawLine(p, x + 7, y, x, y + 7, -18);
}

inline void DrawFocusBox(QPainter& p, int x1, int y1, int x2, int y2) {
    QPen pen(Qt::black, 1, Qt::DotLine);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // The outline spans x1 to x2-1, leaving out the right and bottom corner.
    p.drawRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
}

// Text with "&" as the mnemonic mark; greyed in the embossed look when disabled.
inline int DrawTextAt(QPainter& p, int x, int y, const QString& text, qint32 color, bool disabled) {
    const QFontMetrics fm(p.font());
    const QSize size = fm.size(Qt::TextShowMnemonic, text);
    const QRect box(x, y, size.width(), size.height());
    // A light copy one pixel down and to the right, then the Dark colour on top, gives the
    // embossed look.
    if (disabled) {
        p.setPen(GetSystemColor(20));
        p.drawText(box.translated(1, 1), Qt::TextShowMnemonic, text);
        p.setPen(GetSystemColor(16));
    } else {
        p.setPen(TranslateColor(color));
    }
    p.drawText(box, Qt::TextShowMnemonic, text);
    // The extra pixel lets a caller step straight past the text with a gap.
    return size.width() + 1;
}

inline int GetTextWidth(const QFont& font, const QString& text) {
    return QFontMetrics(font).size(Qt::TextShowMnemonic, text).width();
}

} // namespace ctrlgdi
