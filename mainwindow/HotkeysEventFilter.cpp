#include "mainwindow/HotkeysEventFilter.h"

#include "platform/VirtualKey.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

HotkeysEventFilter::HotkeysEventFilter(QWidget& window, const Hotkeys& hotkeys, Hotkeys::Dispatcher dispatch)
    : QObject(&window), m_window(window), m_hotkeys(hotkeys), m_dispatch(std::move(dispatch)) {
    qApp->installEventFilter(this);
}

HotkeysEventFilter::~HotkeysEventFilter() {
    qApp->removeEventFilter(this);
}

bool HotkeysEventFilter::inWindow(QObject* watched) const {
    const auto* widget = qobject_cast<QWidget*>(watched);
    return widget && widget->window() == &m_window;
}

bool HotkeysEventFilter::isBound(const QKeyEvent& event) const {
    const int keyCode = platform::VirtualKeyCode(event);
    return keyCode != 0 &&
           m_hotkeys.Binding(Hotkeys::KeyText(keyCode, platform::ShiftMask(event.modifiers()))) != nullptr;
}

bool HotkeysEventFilter::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type != QEvent::ShortcutOverride && type != QEvent::KeyPress) || !inWindow(watched))
        return false;
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    if (!isBound(*keyEvent))
        return false;
    if (type == QEvent::ShortcutOverride) {
        // Claim the key so that no shortcut or menu access key takes it; the
        // command runs on the key press that follows.
        keyEvent->accept();
        return true;
    }
    int keyCode = platform::VirtualKeyCode(*keyEvent);
    m_hotkeys.DispatchHotkey(keyCode, platform::ShiftMask(keyEvent->modifiers()), m_dispatch);
    return keyCode == 0;
}
