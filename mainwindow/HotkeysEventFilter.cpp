#include "mainwindow/HotkeysEventFilter.h"

#include "platform/VirtualKey.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

HotkeysEventFilter::HotkeysEventFilter(QWidget& window, const Hotkeys& hotkeys, KeyDown keyDown)
    : QObject(&window), m_window(window), m_hotkeys(hotkeys), m_keyDown(std::move(keyDown)) {
    qApp->installEventFilter(this);
}

HotkeysEventFilter::HotkeysEventFilter(QWidget& window, const Hotkeys& hotkeys,
                                       const Hotkeys::Dispatcher& dispatch)
    : HotkeysEventFilter(window, hotkeys, [&hotkeys, dispatch](int& keyCode, int shift, const QWidget*) {
          hotkeys.DispatchHotkey(keyCode, shift, dispatch);
      }) {}

HotkeysEventFilter::~HotkeysEventFilter() {
    qApp->removeEventFilter(this);
}

// A key that its control leaves unused travels on to the control's parents;
// only its first receiver in this window counts, so no key is handled twice.
// The window's own focus widget counts too while the window is not (yet)
// the active one again, as after a dialog closed: keys still reach it then.
bool HotkeysEventFilter::isFirstReceiver(QObject* watched) const {
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != &m_window)
        return false;
    const QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->window() != &m_window)
        focus = m_window.focusWidget();
    return focus ? widget == focus : widget == &m_window;
}

bool HotkeysEventFilter::isBound(const QKeyEvent& event) const {
    const int keyCode = platform::VirtualKeyCode(event);
    return keyCode != 0 &&
           m_hotkeys.Binding(Hotkeys::KeyText(keyCode, platform::ShiftMask(event.modifiers()))) != nullptr;
}

bool HotkeysEventFilter::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type != QEvent::ShortcutOverride && type != QEvent::KeyPress) || !isFirstReceiver(watched))
        return false;
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    if (type == QEvent::ShortcutOverride) {
        // Claim a bound key so that no shortcut or menu access key takes it;
        // the handler runs on the key press that follows.
        if (!isBound(*keyEvent))
            return false;
        keyEvent->accept();
        return true;
    }
    int keyCode = platform::VirtualKeyCode(*keyEvent);
    if (keyCode == 0)
        return false;
    m_keyDown(keyCode, platform::ShiftMask(keyEvent->modifiers()), qobject_cast<QWidget*>(watched));
    return keyCode == 0;
}
