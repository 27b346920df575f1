/*
 * Paints the property grid with modGDI helpers from the model's rows and the rectangles a layout
 * pass gave them. PaintPropertySheet fills the background and then either writes the empty-grid
 * message or lets RowPainter draw each laid-out row. For the selected property row, RowPainter
 * also chooses, places and draws the drop buttons and records where the edit box goes. All of this
 * is written back into the paint state, which the host uses for hit tests and edit placement. The
 * description area below g.D is painted last.
 */
#include "controls/PropertySheetPainter.h"

#include "controls/PropertySheetModel.h"
#include "core/modGDI.h"

#include <QPainter>

namespace {

using modGDI::DrawLine;
using modGDI::DrawRectangle;
using modGDI::FillRectColor;

// These are negated modGDI indices, because a negative colour value names a system colour.
constexpr int kWindow = -modGDI::COLOR_WINDOW;
constexpr int kHighlight = -modGDI::COLOR_HIGHLIGHT;
constexpr int kHighlightText = -modGDI::COLOR_HIGHLIGHTTEXT;
constexpr int kButtonFace = -modGDI::COLOR_BTNFACE;
constexpr int kButtonShadow = -modGDI::COLOR_BTNSHADOW;
constexpr int kButtonText = -modGDI::COLOR_BTNTEXT;
constexpr int kButtonHighlight = -modGDI::COLOR_BTNHIGHLIGHT;

constexpr int kRowText = modGDI::DT_SINGLELINE | modGDI::DT_VCENTER | modGDI::DT_NOPREFIX;
constexpr int kWrappedText = modGDI::DT_WORDBREAK | modGDI::DT_NOPREFIX;

// Skips empty text and boxes with no width or height, such as a caption column squeezed to nothing
// by a small divider.
void drawText(QPainter& p, int x1, int y1, int x2, int y2, const QString& text, int color, int format) {
    if (x2 > x1 && y2 > y1 && !text.isEmpty())
        modGDI::DrawTextBox(p, x1, y1, x2, y2, text, color, format);
}

void drawDropButton(QPainter& p, const PropertySheetButton& b) {
    // Draw state 2 shows the button sunken, and 0 shows it at rest.
    modGDI::DrawDropButton(p, b.left, b.top, b.right, b.bottom, b.drawnPressed ? 2 : 0, b.glyph);
}

class RowPainter {
public:
    RowPainter(QPainter& p, const PropertySheetGeometry& g, PropertySheetPaintState& s) : p(p), g(g), s(s) {}

    void category(const clsPropertyItem& row, bool selected) {
        // Centres the 9-pixel fold box in the row height R: with R = 17 the box starts 5 pixels
        // below Top. The vertical bar is drawn only while the category is folded, so a folded
        // category shows a plus sign.
        const int y = (g.R - 9) / 2 + row.Top + 1;
        DrawRectangle(p, 3, y, 11, y + 8, kButtonText);
        DrawLine(p, 5, y + 4, 10, y + 4, kButtonText);
        if (!row.Expanded)
            DrawLine(p, 7, y + 2, 7, y + 7, kButtonText);
        if (selected)
            FillRectColor(p, 16, row.Top + 1, g.W, row.Bottom - 1, s.hasFocus ? kHighlight : kButtonFace);
        QFont bold = s.font;
        bold.setBold(true);
        p.setFont(bold);
        drawText(p, 17, row.Top + 2, g.W, row.Bottom, row.Caption, captionColor(selected), kRowText);
        // The font is restored because the rows drawn after this one use the plain font.
        p.setFont(s.font);
        outline(row);
    }

    // The order matters for a selected row. value picks the buttons first, and placeButtons then
    // sets their rectangles. placeEdit comes last because it narrows the edit box by the widths of
    // the shown buttons.
    void property(const clsPropertyItem& row, bool selected) {
        const int d = g.divider;
        DrawLine(p, d, row.Top, d, row.Bottom, kButtonFace);
        if (selected)
            FillRectColor(p, 16, row.Top + 1, d - 1, row.Bottom - 1, s.hasFocus ? kHighlight : kButtonFace);
        drawText(p, 17, row.Top + 2, d - 1, row.Bottom, row.Caption, captionColor(selected), kRowText);
        value(row, selected);
        if (selected) {
            placeButtons(row);
            // button2 is drawn before button1.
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
        DrawRectangle(p, 15, row.Top, g.W - g.S, row.Bottom, kButtonFace);
    }

    int valueLeft(const clsPropertyItem& row) const {
        // A colour row leaves room for its swatch, so its text starts R - 1 pixels past the
        // divider instead of 2.
        return row.PropertyType == ptColor ? g.divider + g.R - 1 : g.divider + 2;
    }

    void value(const clsPropertyItem& row, bool selected) {
        const int d = g.divider;
        // The swatch appears only when the row has a value, and it is filled with the row's stored
        // Color.
        if (row.PropertyType == ptColor && !row.Value.isEmpty()) {
            DrawRectangle(p, d + 3, row.Top + 3, d + g.R - 3, row.Bottom - 3, kButtonText);
            FillRectColor(p, d + 4, row.Top + 4, d + g.R - 4, row.Bottom - 4, row.Color);
        }
        drawText(p, valueLeft(row), row.Top + 2, g.W, row.Bottom, row.Value, kButtonText, kRowText);
        if (selected)
            chooseButtons(row.PropertyType);
    }

    // Text, number and read-only rows get no button. File rows get three dots (button1) plus a
    // down arrow (button2), and style rows get one button whose glyph follows styleRowsAreLists.
    // Every other type gets one down arrow.
    void chooseButtons(int type) {
        s.button1.shown = s.button2.shown = false;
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
        // button1 sits against W - S and button2 sits directly left of it, each R - 1 pixels wide.
        // For example, W 200, S 16 and R 17 give button1 168..184 and button2 152..168.
        s.button2.right = g.W - g.S - g.R + 1;
        s.button2.left = s.button2.right - g.R + 1;
        s.button1.right = g.W - g.S;
        s.button1.left = s.button1.right - g.R + 1;
        for (PropertySheetButton* b : {&s.button1, &s.button2}) {
            b->top = row.Top + 1;
            b->bottom = row.Bottom;
            // The pressed look can only be cleared here, never set: it survives only while the
            // button is shown and still held.
            b->drawnPressed = b->shown && b->pressed && b->drawnPressed;
        }
    }

    void placeEdit(const clsPropertyItem& row) {
        // width() is 0 for a hidden button, so only the buttons that are shown narrow the edit
        // box.
        const int buttons = s.button1.width() + s.button2.width();
        const int clientWidth = g.W + 1;
        s.editPlaced = true;
        s.editY = row.Top + 3;
        s.editHeight = g.R - 4;
        s.editX = valueLeft(row);
        // For example, with W 200, divider 100, S 16 and one 16-pixel button, a text row's edit is
        // 201 - 100 - 16 - 16 - 3 = 66 wide.
        s.editWidth = row.PropertyType == ptColor ? clientWidth - g.divider - g.S - buttons - (g.R - 1) - 1
                                                  : clientWidth - g.divider - g.S - buttons - 3;
    }

    QPainter& p;
    const PropertySheetGeometry& g;
    PropertySheetPaintState& s;
};

void paintDescription(QPainter& p, const PropertySheetGeometry& g, const PropertySheetPaintState& s, int T) {
    FillRectColor(p, 0, g.D, g.W, g.H, kButtonFace);
    DrawLine(p, 0, g.D, g.W + 1, g.D, kButtonHighlight);
    DrawLine(p, 0, g.D + 4, g.W + 1, g.D + 4, kButtonShadow);
    QFont bold = s.font;
    bold.setBold(true);
    p.setFont(bold);
    drawText(p, 3, g.D + 8, g.W + 1, g.H + 1, s.shownCaption, kButtonText,
             modGDI::DT_SINGLELINE | modGDI::DT_NOPREFIX);
    p.setFont(s.font);
    drawText(p, 3, g.D + T + 9, g.W - 3, g.H, s.shownDescription, kButtonText, kWrappedText);
}

} // namespace

void PaintPropertySheet(QPainter& p, const PropertySheetModel& model, const PropertySheetGeometry& g,
                        PropertySheetPaintState& s) {
    // Antialiasing is turned off so that the 1-pixel lines and outlines stay sharp.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setFont(s.font);
    // The text height is measured only after the grid font has been set, so the description's
    // offset matches that font.
    const int T = modGDI::GetTextHeight(p);
    FillRectColor(p, 0, 0, g.W, g.H, kWindow);
    // Only placeEdit sets editPlaced again, so it stays false when no selected property row is
    // drawn.
    s.editPlaced = false;
    if (model.Count() == 0) {
        s.button1.shown = s.button2.shown = false;
        drawText(p, 7, 7, g.W - 7, g.H - 7, s.noItemsMessage, kButtonText, kWrappedText);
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
        // Buttons from an earlier paint are hidden when the selected row was not laid out this
        // time, is no row, or is a category. Otherwise hit tests could find old rectangles.
        if (!selectedDrawn || !model.isRow(selected) || model.item(selected).isCategory())
            s.button1.shown = s.button2.shown = false;
    }
    paintDescription(p, g, s, T);
}
