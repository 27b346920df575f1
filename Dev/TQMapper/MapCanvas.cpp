/*
 * A widget that keeps an image sized to itself; drawings go into it, and each paint copies the
 * requested part.
 */
#include "Dev/TQMapper/MapCanvas.h"

#include <QPainter>

MapCanvas::MapCanvas(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

QImage& MapCanvas::Backing() {
    // At least 1x1, so a zero-size canvas still has an image.
    const QSize wanted = size().expandedTo(QSize(1, 1));
    if (m_backing.size() != wanted)
        m_backing = QImage(wanted, QImage::Format_RGB32);
    return m_backing;
}

void MapCanvas::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    p.drawImage(e->rect(), Backing(), e->rect());
}
