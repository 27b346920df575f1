/*
 * Picks a table size from a grid widget whose events the dialog filters for itself. Each pointer
 * move goes to Track, which sets the highlighted size m_SX by m_SY and grows the grid one column
 * or row at its edge; sizeGrid then refits grid, label and window. A click or Enter goes to
 * Choose, which builds Tag from that size and closes as accepted; Esc clears Tag and rejects.
 */
#include "tools/frmQuickTable.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

frmQuickTable::frmQuickTable(tools::QuickTableStyle style, int indent, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint), m_style(std::move(style)), m_indent(indent),
      m_grid(new QWidget(this)), m_size(new QLabel(QStringLiteral("Table Size: 1x1"), this)) {
    setObjectName(QStringLiteral("frmQuickTable"));
    m_grid->setObjectName(QStringLiteral("picTable"));
    m_grid->setMouseTracking(true);
    m_grid->setFocusPolicy(Qt::StrongFocus);
    // The filter lets the dialog paint the grid and take its mouse events without a subclass of
    // the grid.
    m_grid->installEventFilter(this);
    m_size->setObjectName(QStringLiteral("lblSize"));
    m_size->setAlignment(Qt::AlignCenter);
    sizeGrid();
    m_grid->setFocus();
}

// The grid always keeps one free column and row beyond the pointer, growing
// one cell a move at most and never shrinking.
void frmQuickTable::Track(int x, int y) {
    if (x < 0 || y < 0)
        return;
    // One-based cell under the pointer: x = 31 with a 15 pixel pitch gives column 3.
    const int c = x / kPitch + 1;
    const int r = y / kPitch + 1;
    bool grew = false;
    // A pointer in the last column (column 5 of 5) adds a sixth.
    if (c >= m_Cols) {
        ++m_Cols;
        grew = true;
    }
    if (r >= m_Rows) {
        ++m_Rows;
        grew = true;
    }
    if (grew)
        sizeGrid();
    // Moves within the same cell change no text and cause no repaint.
    if (c == m_SX && r == m_SY)
        return;
    m_SX = c;
    m_SY = r;
    m_size->setText(QStringLiteral("Table Size: %1x%2").arg(m_SX).arg(m_SY));
    m_grid->update();
}

void frmQuickTable::Choose() {
    // Rows are passed before columns.
    Tag = tools::QuickTableMarkup(m_SY, m_SX, m_style, m_indent);
    hide();
    done(Accepted);
}

void frmQuickTable::sizeGrid() {
    // The extra 4 pixels leave room for the outer cell borders.
    m_grid->setGeometry(2, 2, m_Cols * kPitch + 4, m_Rows * kPitch + 4);
    // The label reads its size in full even while the grid is narrower than its text.
    const int width =
        qMax(m_grid->width(), m_size->fontMetrics().horizontalAdvance(QStringLiteral("Table Size: 99x99")));
    m_size->setGeometry(2, m_grid->geometry().bottom() + 1 + 4, width, m_size->sizeHint().height());
    setFixedSize(width + 10, m_size->geometry().bottom() + 1 + 8);
    m_grid->update();
}

void frmQuickTable::paintGrid() {
    QPainter painter(m_grid);
    painter.setPen(Qt::black);
    for (int r = 1; r <= m_Rows; ++r)
        for (int c = 1; c <= m_Cols; ++c) {
            const bool chosen = c <= m_SX && r <= m_SY;
            painter.setBrush(palette().color(chosen ? QPalette::Highlight : QPalette::Light));
            // The -1 offset makes neighbouring cells share one border line.
            painter.drawRect((c - 1) * kPitch - 1, (r - 1) * kPitch - 1, kPitch, kPitch);
        }
}

bool frmQuickTable::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_grid)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Paint:
        paintGrid();
        // Returning true keeps the grid's own handling of the event from running.
        return true;
    case QEvent::MouseMove: {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        Track(at.x(), at.y());
        return true;
    }
    case QEvent::MouseButtonPress:
        Choose();
        return true;
    default:
        return QDialog::eventFilter(watched, event);
    }
}

void frmQuickTable::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Choose();
        break;
    case Qt::Key_Escape:
        // Cleared so the caller reads empty markup after Esc.
        Tag.clear();
        reject();
        break;
    default:
        QDialog::keyPressEvent(event);
    }
}

// The user closing the window leaves it loaded for the caller, without a choice.
void frmQuickTable::closeEvent(QCloseEvent* event) {
    event->ignore();
    reject();
}
