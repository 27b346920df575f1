/*
 * Resets a cell to its defaults but restores its owner position afterwards.
 */
#include "Dev/Plugins/TableWizard/TableCell.h"

void InitCell(TableCell& Cell) {
    const int ownerColumn = Cell.OwnerColumn;
    const int ownerRow = Cell.OwnerRow;
    Cell = TableCell();
    Cell.OwnerColumn = ownerColumn;
    Cell.OwnerRow = ownerRow;
}
