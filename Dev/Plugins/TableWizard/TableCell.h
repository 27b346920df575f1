#pragma once

#include <QString>

// One position of the table wizard's cell grid. A covered position lies
// inside the span of the cell at (OwnerColumn, OwnerRow); it is neither
// drawn nor written, and keeps its own fields for when it is uncovered.
struct TableCell {
    bool Covered = false;
    int OwnerColumn = 0;
    int OwnerRow = 0;
    int Colspan = 1;
    int Rowspan = 1;
    QString Content;
    int Header = 0;
    QString Align;
    QString VAlign;
    int NoWrap = 0;
    QString Width;
    int BGColorOn = 0;
    int BGColor = 0xC0C0C0;
};

// Resets a cell to a new one; the owner position is left as it was.
void InitCell(TableCell& Cell);
