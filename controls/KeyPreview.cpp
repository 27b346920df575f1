#include "controls/KeyPreview.h"

#include "platform/VirtualKey.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

KeyPreview::KeyPreview(QWidget& window, KeyDown keyDown)
    : QObject(&window), m_window(window), m_keyDown(std::move(keyDown)) {
    qApp->installEventFilter(this);
}

KeyPreview::~KeyPreview() {
    qApp->removeEventFilter(this);
}

bool KeyPreview::IsFirstReceiver(const QWidget& window, QObject* watched) {
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != &window)
        return false;
    const QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->window() != &window)
        focus = window.focusWidget();
    return focus ? widget == focus : widget == &window;
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !IsFirstReceiver(m_window, watched))
        return false;
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    int keyCode = platform::VirtualKeyCode(*keyEvent);
    if (keyCode == 0)
        return false;
    m_keyDown(keyCode, platform::ShiftMask(keyEvent->modifiers()));
    return keyCode == 0;
}
