/*
 * Lays out and draws the wizard's sample grid. SampleGeometry turns the inner size into one fixed
 * step per column and per row, and Box and Hit both use those steps, so painting and pressing
 * agree on where each cell lies. SampleGrid reads the grid and the selected position through
 * references, so it always shows their current state, and it rebuilds the geometry on every paint
 * and press.
 */
#include "Dev/Plugins/TableWizard/SampleGrid.h"

#include "Dev/Plugins/TableWizard/CellGrid.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

// Example: an inner width of 300 and 2 columns give W = (300 - 4 - 2) / 2 = 147, a column step of
// 149 pixels.
SampleGeometry::SampleGeometry(const CellGrid& grid, QSize inner)
    : W(std::max(1, (inner.width() - 2 * grid.Columns() - 2) / grid.Columns())),
      H(std::max(1, (inner.height() - 2 * grid.Rows() - 2) / grid.Rows())) {}

QRect SampleGeometry::Box(const CellGrid& grid, int column, int row) const {
    const TableCell& cell = grid.Cell(column, row);
    // With W 147, column 1 runs from x 1 to 148 and column 2 from 150 to 297; each extra column of
    // span moves the right edge on by one step.
    const QPoint topLeft(column * 2 + W * (column - 1) - 1, row * 2 + H * (row - 1) - 1);
    const QPoint bottomRight((column + cell.Colspan - 1) * (W + 2) - 1,
                             (row + cell.Rowspan - 1) * (H + 2) - 1);
    return QRect(topLeft, bottomRight);
}

QPoint SampleGeometry::Hit(const CellGrid& grid, QPoint at) const {
    // Whole steps before the point, counted from 1, held to the grid.
    const int column = std::clamp(at.x() / (W + 2) + 1, 1, grid.Columns());
    const int row = std::clamp(at.y() / (H + 2) + 1, 1, grid.Rows());
    return {column, row};
}

SampleGrid::SampleGrid(const CellGrid& grid, const QPoint& selected, QWidget* parent)
    : QFrame(parent), m_grid(grid), m_selected(selected) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setAutoFillBackground(true);
}

void SampleGrid::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect inner = contentsRect();
    painter.setClipRect(inner);
    painter.translate(inner.topLeft());
    painter.setPen(palette().color(QPalette::Dark));
    const SampleGeometry geometry(m_grid, inner.size());
    // Rows below the visible area cannot show; stop walking there.
    const int lastRow = std::min(m_grid.Rows(), inner.height() / (geometry.H + 2) + 1);
    const int lastColumn = std::min(m_grid.Columns(), inner.width() / (geometry.W + 2) + 1);
    for (int r = 1; r <= lastRow; ++r)
        for (int c = 1; c <= lastColumn; ++c) {
            // The owner's box already spans this position.
            if (m_grid.Cell(c, r).Covered)
                continue;
            const bool selected = m_selected == QPoint(c, r);
            const QRect box = geometry.Box(m_grid, c, r);
            painter.setBrush(palette().color(selected ? QPalette::Highlight : QPalette::Light));
            // The size is one pixel less because a one-pixel pen's outline reaches one pixel past
            // the given size.
            painter.drawRect(box.x(), box.y(), box.width() - 1, box.height() - 1);
        }
}

void SampleGrid::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint() - contentsRect().topLeft();
    const QPoint hit = SampleGeometry(m_grid, contentsRect().size()).Hit(m_grid, at);
    emit CellPressed(hit.x(), hit.y());
}
