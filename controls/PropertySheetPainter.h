#pragma once

#include "controls/PropertySheetLayout.h"

#include <QFont>
#include <QString>

class PropertySheetModel;
class QPainter;

// A drop button of the selected row, as the last repaint placed it. The
// rectangle's right and bottom edges lie outside it for hit tests.
struct PropertySheetButton {
    bool shown = false;
    bool pressed = false;
    bool drawnPressed = false;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int glyph = 0; // 1 down arrow, 2 three dots

    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    int width() const { return shown ? right - left : 0; }
};

// What the repaint draws besides the rows, and what it hands back: the drop
// buttons and where the edit box of the selected row belongs.
struct PropertySheetPaintState {
    bool hasFocus = false;
    QString noItemsMessage;
    QString shownCaption;
    QString shownDescription;
    bool styleRowsAreLists = false; // type 11 opens a list (style-sheet editor)
    QFont font;
    PropertySheetButton button1;
    PropertySheetButton button2;
    bool editPlaced = false;
    int editX = 0;
    int editY = 0;
    int editWidth = 0;
    int editHeight = 0;
};

// Draws the whole grid from the geometry of a layout pass: category and
// property rows, the selected row's drop buttons, the description area and
// the empty-grid message. Colours are the system colours of the palette.
void PaintPropertySheet(QPainter& painter, const PropertySheetModel& model, const PropertySheetGeometry& g,
                        PropertySheetPaintState& state);
