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

// The markup BuildTableHTML writes, or the warning that refuses a number in
// the table's values first, then in the cells' (as CheckTableNumbers and
// CheckCellNumbers give it), and no markup.
struct CheckedMarkup {
    QString warning;
    QString markup;
};
CheckedMarkup CheckedTableHTML(const CellGrid& Cells, const TableAttributes& Table, bool SampleData);

// The warning that refuses a value the markup would write as a number but
// that reads as none ("" when all read): the border, cell spacing and cell
// padding take a whole number, the width a whole number or a percentage.
QString CheckTableNumbers(const TableAttributes& Table);
// The same for the cells' widths; the warning names the cell.
QString CheckCellNumbers(const CellGrid& Cells);
