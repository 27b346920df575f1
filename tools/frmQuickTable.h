#pragma once

#include "tools/QuickTableMarkup.h"

#include <QDialog>

class QLabel;

// The table-size picker: a grid under the pointer that grows as the pointer
// nears its edge; a click or Enter takes the highlighted size and builds the
// TABLE markup, Esc leaves without one.
class frmQuickTable : public QDialog {
    Q_OBJECT
public:
    frmQuickTable(tools::QuickTableStyle style, int indent, QWidget* owner = nullptr);

    // The chosen columns and rows, and the markup (empty when left without a choice).
    int m_SX = 1;
    int m_SY = 1;
    QString Tag;

    int Columns() const { return m_Cols; }
    int Rows() const { return m_Rows; }
    QWidget* picTable() const { return m_grid; }
    QLabel* lblSize() const { return m_size; }

    // The pointer over the grid at x, y (grid pixels).
    void Track(int x, int y);
    // Takes the highlighted size.
    void Choose();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void sizeGrid();
    void paintGrid();

    static constexpr int kPitch = 15;
    tools::QuickTableStyle m_style;
    int m_indent;
    int m_Cols = 5;
    int m_Rows = 5;
    QWidget* m_grid;
    QLabel* m_size;
};
