/*
 * Implements the page canvas by passing each drawing call, with the held painter, to the matching
 * modGDI routine, and returns its measured sizes unchanged. Fonts are rebuilt from the canvas's
 * fixed face on every SetFont, and icons come from one cache that every canvas shares.
 */
#include "panes/PainterCanvas.h"

#include "controls/IconResources.h"
#include "core/modGDI.h"

#include <QHash>
#include <QPainter>

void PainterCanvas::SetFont(int pointSize, bool bold) {
    // A new font is built on each call, so a size or weight from an earlier call never carries
    // over.
    QFont font(m_face);
    font.setPointSize(pointSize);
    font.setBold(bold);
    m_dc.setFont(font);
}

void PainterCanvas::FillRect(int x1, int y1, int x2, int y2, int color) {
    modGDI::FillRectColor(m_dc, x1, y1, x2, y2, color);
}

void PainterCanvas::DrawRectangle(int x1, int y1, int x2, int y2, int color) {
    modGDI::DrawRectangle(m_dc, x1, y1, x2, y2, color);
}

void PainterCanvas::DrawLine(int x1, int y1, int x2, int y2, int color) {
    modGDI::DrawLine(m_dc, x1, y1, x2, y2, color);
}

int PainterCanvas::DrawTextBox(int x1, int y1, int x2, int y2, const QString& text, int color, int format) {
    return modGDI::DrawTextBox(m_dc, x1, y1, x2, y2, text, color, format);
}

int PainterCanvas::DrawTextAt(int x, int y, const QString& text, int color) {
    return modGDI::DrawTextAt(m_dc, x, y, text, color, false);
}

void PainterCanvas::DrawRotatedText(const QString& face, int x, int y, int charWidth, int charHeight,
                                    int weight, const QString& text, int color) {
    modGDI::DrawRotatedText(m_dc, face, x, y, charWidth, charHeight, weight, text, color);
}

void PainterCanvas::DrawIcon(const QString& name, int x, int y, int size) {
    // The page is painted at every caret move that changes the tag: the pictures are read once.
    static QHash<QString, QPixmap> cache;
    auto it = cache.find(name);
    if (it == cache.end())
        it = cache.insert(name, controls::LoadIconResource(name));
    if (!it->isNull())
        m_dc.drawPixmap(QRect(x, y, size, size), *it);
}
