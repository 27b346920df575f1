/*
 * Watches every key press in the application and passes each one whose first receiver lies in the
 * given window to the window's handler, whose answer decides whether the key is swallowed.
 */
#include "controls/KeyPreview.h"

#include "platform/VirtualKey.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

KeyPreview::KeyPreview(QWidget& window, KeyDown keyDown)
    : KeyPreview(window, [keyDown = std::move(keyDown)](QKeyEvent& key) {
          int keyCode = platform::VirtualKeyCode(key);
          if (keyCode == 0)
              return false;
          keyDown(keyCode, platform::ShiftMask(key.modifiers()));
          // The handler may set keyCode to 0 through its reference, and 0 means the window took
          // the key, so the event goes no further.
          return keyCode == 0;
      }) {}

KeyPreview::KeyPreview(QWidget& window, KeyTaken keyTaken)
    : QObject(&window), m_window(window), m_keyTaken(std::move(keyTaken)) {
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
    // With no focus widget at all, only the window itself counts as the first receiver.
    return focus ? widget == focus : widget == &window;
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !IsFirstReceiver(m_window, watched))
        return false;
    return m_keyTaken(*static_cast<QKeyEvent*>(event));
}
