#pragma once

#include <QFrame>
#include <QPoint>
#include <QRect>

class CellGrid;

// The steps of the sample grid: each column W + 2 pixels wide and each row
// H + 2 high, W and H what the inner size leaves per cell but at least one
// pixel, so that every box shows and a click finds the box it lands on.
struct SampleGeometry {
    SampleGeometry(const CellGrid& grid, QSize inner);
    // The box of the owner at (column, row) over all its spans.
    QRect Box(const CellGrid& grid, int column, int row) const;
    // The position under a point; beyond the last box the last column or row.
    QPoint Hit(const CellGrid& grid, QPoint at) const;

    int W = 1;
    int H = 1;
};

// The sample grid of the layout pages: one box a cell, the selected one in
// the highlight colour. A press on it selects the cell under the mouse.
class SampleGrid : public QFrame {
    Q_OBJECT
public:
    SampleGrid(const CellGrid& grid, const QPoint& selected, QWidget* parent);

signals:
    void CellPressed(int column, int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    const CellGrid& m_grid;
    const QPoint& m_selected;
};
