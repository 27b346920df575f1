#include "controls/PropertySheetPainter.h"

#include "controls/PropertySheetModel.h"
#include "controls/PropertySheetStandIns.h"

#include <QPainter>

namespace {

constexpr int kWindow = -5;
constexpr int kHighlight = -13;
constexpr int kHighlightText = -14;
constexpr int kButtonFace = -15;
constexpr int kButtonShadow = -16;
constexpr int kButtonText = -18;
constexpr int kButtonHighlight = -20;

constexpr int kRowText = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
constexpr int kWrappedText = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

QColor sys(int color) {
    return sheetdeps::TranslateColor(color);
}

// A horizontal or vertical line whose end point is not painted.
void drawLine(QPainter& p, int x1, int y1, int x2, int y2, int color) {
    if (x1 == x2 && y1 == y2)
        return;
    const int ex = x2 - (x2 > x1) + (x2 < x1);
    const int ey = y2 - (y2 > y1) + (y2 < y1);
    p.setPen(sys(color));
    p.drawLine(x1, y1, ex, ey);
}

// An outline with both corners included.
void drawRectangle(QPainter& p, int x1, int y1, int x2, int y2, int color) {
    p.setPen(sys(color));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(x1, y1, x2 - x1, y2 - y1));
}

void fillRect(QPainter& p, int x1, int y1, int x2, int y2, int color) {
    if (x2 >= x1 && y2 >= y1)
        p.fillRect(QRect(QPoint(x1, y1), QPoint(x2, y2)), sys(color));
}

// Text in a box whose right and bottom edges lie outside it, clipped to it.
void drawTextBox(QPainter& p, int x1, int y1, int x2, int y2, const QString& text, int color, int flags) {
    if (x2 <= x1 || y2 <= y1 || text.isEmpty())
        return;
    const QRect box(x1, y1, x2 - x1, y2 - y1);
    p.save();
    p.setClipRect(box);
    p.setPen(sys(color));
    p.drawText(box, flags, text);
    p.restore();
}

void drawArrowGlyph(QPainter& p, int x, int y, int color) {
    for (int i = 0; i < 4; ++i)
        drawLine(p, x + i, y + i, x + 7 - i, y + i, color);
}

void drawDropButton(QPainter& p, const PropertySheetButton& b) {
    const int c = b.drawnPressed ? 1 : 0;
    if (b.glyph == 1) {
        drawArrowGlyph(p, (b.right - b.left - 6) / 2 + b.left + c, (b.bottom - b.top - 3) / 2 + b.top + c,
                       kButtonText);
    } else if (b.glyph == 2) {
        const int x0 = (b.right - b.left - 7) / 2 + b.left - 1 + c;
        const int y0 = b.bottom - 6 + c;
        for (int i = 0; i < 3; ++i)
            drawRectangle(p, x0 + 3 * i, y0, x0 + 3 * i + 1, y0 + 1, kButtonText);
    }
}

class RowPainter {
public:
    RowPainter(QPainter& p, const PropertySheetGeometry& g, PropertySheetPaintState& s) : p(p), g(g), s(s) {}

    void category(const clsPropertyItem& row, bool selected) {
        const int y = (g.R - 9) / 2 + row.Top + 1;
        drawRectangle(p, 3, y, 11, y + 8, kButtonText);
        drawLine(p, 5, y + 4, 10, y + 4, kButtonText);
        if (!row.Expanded)
            drawLine(p, 7, y + 2, 7, y + 7, kButtonText);
        if (selected)
            fillRect(p, 16, row.Top + 1, g.W, row.Bottom - 1, s.hasFocus ? kHighlight : kButtonFace);
        QFont bold = s.font;
        bold.setBold(true);
        p.setFont(bold);
        drawTextBox(p, 17, row.Top + 2, g.W, row.Bottom, row.Caption, captionColor(selected), kRowText);
        p.setFont(s.font);
        outline(row);
    }

    void property(const clsPropertyItem& row, bool selected) {
        const int d = g.divider;
        drawLine(p, d, row.Top, d, row.Bottom, kButtonFace);
        if (selected)
            fillRect(p, 16, row.Top + 1, d - 1, row.Bottom - 1, s.hasFocus ? kHighlight : kButtonFace);
        drawTextBox(p, 17, row.Top + 2, d - 1, row.Bottom, row.Caption, captionColor(selected), kRowText);
        value(row, selected);
        if (selected) {
            placeButtons(row);
            if (s.button2.shown)
                drawDropButton(p, s.button2);
            if (s.button1.shown)
                drawDropButton(p, s.button1);
            placeEdit(row);
        }
        outline(row);
    }

private:
    int captionColor(bool selected) const { return selected && s.hasFocus ? kHighlightText : kButtonText; }

    void outline(const clsPropertyItem& row) {
        drawRectangle(p, 15, row.Top, g.W - g.S, row.Bottom, kButtonFace);
    }

    int valueLeft(const clsPropertyItem& row) const {
        return row.PropertyType == ptColor ? g.divider + g.R - 1 : g.divider + 2;
    }

    void value(const clsPropertyItem& row, bool selected) {
        const int d = g.divider;
        if (row.PropertyType == ptColor && !row.Value.isEmpty()) {
            drawRectangle(p, d + 3, row.Top + 3, d + g.R - 3, row.Bottom - 3, kButtonText);
            fillRect(p, d + 4, row.Top + 4, d + g.R - 4, row.Bottom - 4, row.Color);
        }
        drawTextBox(p, valueLeft(row), row.Top + 2, g.W, row.Bottom, row.Value, kButtonText, kRowText);
        if (selected)
            chooseButtons(row.PropertyType);
    }

    void chooseButtons(int type) {
        s.button1 = {};
        s.button2 = {};
        switch (type) {
        case ptText:
        case ptNumber:
        case ptReadOnly:
            return;
        case ptFile:
            setButton(s.button1, 2);
            setButton(s.button2, 1);
            return;
        case ptStyle:
            setButton(s.button1, s.styleRowsAreLists ? 1 : 2);
            return;
        default:
            setButton(s.button1, 1);
        }
    }

    void setButton(PropertySheetButton& b, int glyph) {
        b.shown = true;
        b.glyph = glyph;
    }

    void placeButtons(const clsPropertyItem& row) {
        s.button2.right = g.W - g.S - g.R + 1;
        s.button2.left = s.button2.right - g.R + 1;
        s.button1.right = g.W - g.S;
        s.button1.left = s.button1.right - g.R + 1;
        for (PropertySheetButton* b : {&s.button1, &s.button2}) {
            b->top = row.Top + 1;
            b->bottom = row.Bottom;
            b->drawnPressed = b->shown && b->pressed && b->drawnPressed;
        }
    }

    void placeEdit(const clsPropertyItem& row) {
        const int buttons = s.button1.width() + s.button2.width();
        const int clientWidth = g.W + 1;
        s.editPlaced = true;
        s.editY = row.Top + 3;
        s.editHeight = g.R - 4;
        s.editX = valueLeft(row);
        s.editWidth = row.PropertyType == ptColor ? clientWidth - g.divider - g.S - buttons - (g.R - 1) - 1
                                                  : clientWidth - g.divider - g.S - buttons - 3;
    }

    QPainter& p;
    const PropertySheetGeometry& g;
    PropertySheetPaintState& s;
};

void paintDescription(QPainter& p, const PropertySheetGeometry& g, const PropertySheetPaintState& s, int T) {
    fillRect(p, 0, g.D, g.W, g.H, kButtonFace);
    drawLine(p, 0, g.D, g.W + 1, g.D, kButtonHighlight);
    drawLine(p, 0, g.D + 4, g.W + 1, g.D + 4, kButtonShadow);
    QFont bold = s.font;
    bold.setBold(true);
    p.setFont(bold);
    drawTextBox(p, 3, g.D + 8, g.W + 1, g.H + 1, s.shownCaption, kButtonText, Qt::AlignLeft | Qt::AlignTop);
    p.setFont(s.font);
    drawTextBox(p, 3, g.D + T + 9, g.W - 3, g.H, s.shownDescription, kButtonText, kWrappedText);
}

} // namespace

void PaintPropertySheet(QPainter& p, const PropertySheetModel& model, const PropertySheetGeometry& g,
                        PropertySheetPaintState& s) {
    const int T = QFontMetrics(s.font).height();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setFont(s.font);
    fillRect(p, 0, 0, g.W, g.H, kWindow);
    s.editPlaced = false;
    if (model.Count() == 0) {
        s.button1.shown = s.button2.shown = false;
        drawTextBox(p, 7, 7, g.W - 7, g.H - 7, s.noItemsMessage, kButtonText, kWrappedText);
    } else {
        RowPainter rows(p, g, s);
        const int selected = model.selectedRow();
        bool selectedDrawn = false;
        for (int n : g.laidOut) {
            const clsPropertyItem& row = model.item(n);
            selectedDrawn |= n == selected;
            if (row.isCategory())
                rows.category(row, n == selected);
            else
                rows.property(row, n == selected);
        }
        if (!selectedDrawn || !model.isRow(selected) || model.item(selected).isCategory())
            s.button1.shown = s.button2.shown = false;
    }
    paintDescription(p, g, s, T);
}
