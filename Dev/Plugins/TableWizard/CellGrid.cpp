/*
 * Stores table cells row-major, one list entry per position, addressed by 1-based column and row.
 * A span lives on its owner cell, and every other position in the owner's rectangle is marked
 * Covered with the owner's coordinates. SetColspan and SetRowspan first resolve a position to its
 * owner, cap the span by a walk over free single cells, then cover the rectangle the span now
 * reaches and uncover what it left. SetColumns and SetRows trim spans crossing the cut before
 * Resize copies the surviving positions.
 */
#include "Dev/Plugins/TableWizard/CellGrid.h"

#include <algorithm>

namespace {

// Above any span a grid of the wizard allows, the start of the span walks.
constexpr int kNoSpanLimit = 1000;

} // namespace

CellGrid::CellGrid(int Columns, int Rows) {
    Resize(std::max(1, Columns), std::max(1, Rows));
}

bool CellGrid::Contains(int Column, int Row) const {
    return Column >= 1 && Column <= m_columns && Row >= 1 && Row <= m_rows;
}

TableCell& CellGrid::Cell(int Column, int Row) {
    return m_cells[Index(Column, Row)];
}

const TableCell& CellGrid::Cell(int Column, int Row) const {
    return m_cells[Index(Column, Row)];
}

QPoint CellGrid::OwnerOf(int Column, int Row) const {
    const TableCell& cell = Cell(Column, Row);
    return cell.Covered ? QPoint(cell.OwnerColumn, cell.OwnerRow) : QPoint(Column, Row);
}

bool CellGrid::IsFreeSingle(int Column, int Row) const {
    const TableCell& cell = Cell(Column, Row);
    return !cell.Covered && cell.Colspan <= 1 && cell.Rowspan <= 1;
}

// Example: in a 4-column grid, owner (2,1) has colspan 1 and rowspan 2. Row 1 walks free (3,1) and
// (4,1), giving 3. In row 2, (3,2) is covered, giving 1. The result is the minimum, 1.
int CellGrid::MaxColspan(int Column, int Row) const {
    const TableCell& owner = Cell(Column, Row);
    int largest = kNoSpanLimit;
    // Every row of the span must allow the growth, so the smallest count wins.
    for (int r = Row; r <= Row + owner.Rowspan - 1; ++r) {
        int n = owner.Colspan;
        for (int c = Column + owner.Colspan; c <= m_columns && IsFreeSingle(c, r); ++c)
            ++n;
        largest = std::min(largest, n);
    }
    return largest;
}

int CellGrid::MaxRowspan(int Column, int Row) const {
    const TableCell& owner = Cell(Column, Row);
    int largest = kNoSpanLimit;
    for (int c = Column; c <= Column + owner.Colspan - 1; ++c) {
        int n = owner.Rowspan;
        for (int r = Row + owner.Rowspan; r <= m_rows && IsFreeSingle(c, r); ++r)
            ++n;
        largest = std::min(largest, n);
    }
    return largest;
}

void CellGrid::Cover(int FromColumn, int ToColumn, int FromRow, int ToRow, QPoint Owner) {
    for (int r = FromRow; r <= ToRow; ++r)
        for (int c = FromColumn; c <= ToColumn; ++c) {
            TableCell& cell = Cell(c, r);
            cell.Covered = true;
            cell.OwnerColumn = Owner.x();
            cell.OwnerRow = Owner.y();
        }
}

void CellGrid::Uncover(int FromColumn, int ToColumn, int FromRow, int ToRow) {
    for (int r = FromRow; r <= ToRow; ++r)
        for (int c = FromColumn; c <= ToColumn; ++c)
            Cell(c, r).Covered = false;
}

void CellGrid::SetColspan(int Column, int Row, int Span) {
    // A covered position resolves to its owner, so changing any cell of a block changes the whole
    // block.
    const QPoint owner = OwnerOf(Column, Row);
    const int c = owner.x(), r = owner.y();
    const int v = std::clamp(Span, 1, MaxColspan(c, r));
    TableCell& cell = Cell(c, r);
    const int old = cell.Colspan;
    cell.Colspan = v;
    const int lastRow = r + cell.Rowspan - 1;
    // When v is 1 this range is empty and nothing is covered.
    Cover(c + 1, c + v - 1, r, lastRow, owner);
    // Uncover clears only the Covered flag. The freed cells keep their content and old owner
    // fields.
    if (v < old)
        Uncover(c + v, c + old - 1, r, lastRow);
}

void CellGrid::SetRowspan(int Column, int Row, int Span) {
    const QPoint owner = OwnerOf(Column, Row);
    const int c = owner.x(), r = owner.y();
    const int v = std::clamp(Span, 1, MaxRowspan(c, r));
    TableCell& cell = Cell(c, r);
    const int old = cell.Rowspan;
    cell.Rowspan = v;
    const int lastColumn = c + cell.Colspan - 1;
    Cover(c, lastColumn, r + 1, r + v - 1, owner);
    if (v < old)
        Uncover(c, lastColumn, r + v, r + old - 1);
}

void CellGrid::SetColumns(int Columns) {
    const int v = std::max(1, Columns);
    if (v < m_columns)
        for (int r = 1; r <= m_rows; ++r) {
            // Column v+1 is checked row by row. Example: owner (2,1) with colspan 3 in 4 columns,
            // cut to 3, gives (4,1) owned by column 2, so the colspan becomes 3-2+1 = 2.
            const TableCell& cut = Cell(v + 1, r);
            // An owner right of the cut goes with its column.
            if (cut.Covered && cut.OwnerColumn <= v)
                Cell(cut.OwnerColumn, cut.OwnerRow).Colspan = v - cut.OwnerColumn + 1;
        }
    Resize(v, m_rows);
}

void CellGrid::SetRows(int Rows) {
    const int v = std::max(1, Rows);
    if (v < m_rows)
        for (int c = 1; c <= m_columns; ++c) {
            const TableCell& cut = Cell(c, v + 1);
            if (cut.Covered && cut.OwnerRow <= v)
                Cell(cut.OwnerColumn, cut.OwnerRow).Rowspan = v - cut.OwnerRow + 1;
        }
    Resize(m_columns, v);
}

void CellGrid::Resize(int Columns, int Rows) {
    if (Columns == m_columns && Rows == m_rows)
        return;
    // Positions present in both sizes are copied to the new row-major layout; the rest are default
    // cells.
    QList<TableCell> cells(qsizetype(Columns) * Rows);
    for (int r = 1; r <= std::min(Rows, m_rows); ++r)
        for (int c = 1; c <= std::min(Columns, m_columns); ++c)
            cells[(r - 1) * Columns + (c - 1)] = Cell(c, r);
    m_cells = std::move(cells);
    m_columns = Columns;
    m_rows = Rows;
}
