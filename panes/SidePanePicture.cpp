/*
 * A widget that paints the stored image over a button-coloured background. Setting an image
 * schedules a repaint, and a null image leaves only the background.
 */
#include "panes/SidePanePicture.h"

#include <QPainter>

SidePanePicture::SidePanePicture(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
}

void SidePanePicture::SetImage(QImage image) {
    m_image = std::move(image);
    update();
}

void SidePanePicture::paintEvent(QPaintEvent*) {
    if (m_image.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, m_image);
}
