#pragma once

#include "Dev/Plugins/TableWizard/TableCell.h"

#include <QList>
#include <QPoint>

// The table wizard's grid of cells, columns and rows counted from 1. Every
// change keeps it sound: each cell that is not covered owns the rectangle of
// its spans, the other positions of that rectangle are covered by it,
// rectangles never overlap nor leave the grid, and (1, 1) is never covered.
class CellGrid {
public:
    // A grid of new cells (at least one column and one row).
    CellGrid(int Columns = 2, int Rows = 2);

    int Columns() const { return m_columns; }
    int Rows() const { return m_rows; }
    bool Contains(int Column, int Row) const;
    TableCell& Cell(int Column, int Row);
    const TableCell& Cell(int Column, int Row) const;
    // The position itself, or the owner of a covered one.
    QPoint OwnerOf(int Column, int Row) const;

    // The largest column span the owner at (Column, Row) can take: its rows
    // are walked right of its span over free single cells, the fewest count.
    int MaxColspan(int Column, int Row) const;
    // The same for the row span, walking down its columns.
    int MaxRowspan(int Column, int Row) const;
    // Gives the owner at (Column, Row) a new span, kept between 1 and the
    // largest it can take: positions it grows over are covered, positions
    // it leaves are uncovered with the fields they had before.
    void SetColspan(int Column, int Row, int Span);
    void SetRowspan(int Column, int Row, int Span);

    // Resizes the grid (at least 1): spans that reach past the new last
    // column or row are cut to end there, new positions are new cells.
    void SetColumns(int Columns);
    void SetRows(int Rows);

private:
    int Index(int Column, int Row) const { return (Row - 1) * m_columns + (Column - 1); }
    bool IsFreeSingle(int Column, int Row) const;
    void Cover(int FromColumn, int ToColumn, int FromRow, int ToRow, QPoint Owner);
    void Uncover(int FromColumn, int ToColumn, int FromRow, int ToRow);
    void Resize(int Columns, int Rows);

    int m_columns = 0;
    int m_rows = 0;
    QList<TableCell> m_cells;
};
