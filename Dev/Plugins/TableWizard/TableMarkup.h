#pragma once

#include <QString>

class CellGrid;

// What the table attributes page holds, as typed.
struct TableAttributes {
    QString Border;
    QString Width;
    QString Align;
    QString Cellspacing;
    QString Cellpadding;
    QString Frame;
    QString Rules;
    bool BGColorOn = false;
    int BGColor = 0xC0C0C0;
    bool BorderColorOn = false;
    int BorderColor = 0;
};

// The TABLE markup of the grid, lines ended by CR LF. Typed values are
// trimmed of blanks, a blank one leaves its attribute out, and values are
// written so that a quote cannot end the tag early; contents keep the
// markup typed into them. With SampleData, empty cells show where they
// stand ("[Cell row, column]") for the preview.
QString BuildTableHTML(const CellGrid& Cells, const TableAttributes& Table, bool SampleData);
