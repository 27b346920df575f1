/*
 * Renders the frame tree into a cached image by walking it recursively from the root. Each child
 * is drawn in the rectangle that FrameSet::ChildRect derives from its parent's rectangle. The
 * widget paints that image inside its sunken border. The image is rebuilt only by Repaint, which
 * resizeEvent also calls. Mouse presses are mapped to FrameSet button numbers and to coordinates
 * in the inner area, then emitted.
 */
#include "Dev/Plugins/FrameWizard/SampleBox.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

struct Pens {
    QColor outline;
    QColor fill;
    QColor selected;
};

// Draws the parent before its children, so the children's fills paint over it and only the leaves'
// fills stay visible.
void drawNode(QPainter& painter, const FrameSet& frames, const QString& selectedKey, const Pens& pens,
              int node, const FrameRect& rect) {
    const FrameTree& tree = frames.Tree();
    painter.setBrush(tree.Key(node) == selectedKey ? pens.selected : pens.fill);
    // With a one-pixel pen the outline covers both edges given.
    painter.drawRect(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top);
    for (int child : tree.Children(node))
        drawNode(painter, frames, selectedKey, pens, child, frames.ChildRect(node, child, rect));
}

} // namespace

SampleBox::SampleBox(const FrameSet& frames, QWidget* parent) : QFrame(parent), m_frames(frames) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
}

QImage SampleBox::Render(const FrameSet& frames, const QString& selectedKey, QSize size,
                         const QPalette& palette) {
    // Expanding to at least 1 by 1 keeps the image valid for an empty size; the early return then
    // leaves only the background.
    QImage picture(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    picture.fill(palette.color(QPalette::Window));
    if (frames.Tree().Count() == 0 || size.isEmpty())
        return picture;
    QPainter painter(&picture);
    // A pen width of 0 is Qt's cosmetic one-pixel pen.
    painter.setPen(QPen(palette.color(QPalette::Dark), 0));
    const Pens pens{palette.color(QPalette::Dark), palette.color(QPalette::Light),
                    palette.color(QPalette::Highlight)};
    drawNode(painter, frames, selectedKey, pens, 0, FrameSet::RootRect(size.width(), size.height()));
    return picture;
}

void SampleBox::Repaint() {
    m_picture = Render(m_frames, m_selectedKey, InnerSize(), palette());
    update();
}

void SampleBox::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    // Drawn at the contents' corner so the picture's pixels match the coordinates mousePressEvent
    // reports.
    painter.drawImage(contentsRect().topLeft(), m_picture);
}

void SampleBox::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    Repaint();
}

void SampleBox::mousePressEvent(QMouseEvent* event) {
    int button = 0;
    switch (event->button()) {
    case Qt::LeftButton:
        button = FrameSet::LeftButton;
        break;
    case Qt::RightButton:
        button = FrameSet::RightButton;
        break;
    case Qt::MiddleButton:
        button = FrameSet::MiddleButton;
        break;
    default:
        // Presses of any other button are dropped, and no signal is sent.
        return;
    }
    const QPointF at = event->position() - contentsRect().topLeft();
    emit MouseDown(button, at.x(), at.y());
}
