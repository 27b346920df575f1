/*
 * The splitter bar fills itself with its back colour and turns each mouse event into a signal. The
 * signal carries the bar's index, masks for the buttons and modifiers, and the pointer's position.
 */
#include "controls/SplitterBar.h"

#include "core/modGDI.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

int buttonMask(Qt::MouseButtons buttons) {
    // The masks combine, so left and middle held together give 5.
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
           (buttons & Qt::MiddleButton ? 4 : 0);
}

int shiftMask(Qt::KeyboardModifiers modifiers) {
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}

} // namespace

SplitterBar::SplitterBar(int index, QWidget* parent)
    : QWidget(parent), m_index(index), m_backColor(-modGDI::COLOR_BTNFACE) {
    // With tracking on, moves arrive with no button held, so MouseMove also reports hovering, with
    // Button 0.
    setMouseTracking(true);
}

void SplitterBar::setBackColor(int color) {
    m_backColor = color;
    update();
}

void SplitterBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), modGDI::ToQColor(m_backColor));
}

void SplitterBar::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // Press and release report the one button that changed. A move reports every button being
    // held.
    emit MouseDown(m_index, buttonMask(event->button()), shiftMask(event->modifiers()), at.x(), at.y());
}

void SplitterBar::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    emit MouseMove(m_index, buttonMask(event->buttons()), shiftMask(event->modifiers()), at.x(), at.y());
}

void SplitterBar::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    emit MouseUp(m_index, buttonMask(event->button()), shiftMask(event->modifiers()), at.x(), at.y());
}
