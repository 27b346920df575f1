#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace testenv {

// What the window shows of a widget once pending paints are done: the
// pixels Qt keeps for the window, not a fresh paint of the widget.
inline QImage ShownPixels(const QWidget& widget) {
    QCoreApplication::processEvents();
    const QPoint at = widget.mapTo(widget.window(), QPoint(0, 0));
    return widget.screen()
        ->grabWindow(widget.window()->winId(), at.x(), at.y(), widget.width(), widget.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The same after the widget is painted whole.
inline QImage PaintedWhole(QWidget& widget) {
    widget.repaint();
    return ShownPixels(widget);
}

} // namespace testenv
