/*
 * Watches key events for the whole application but acts only on those whose first receiver lies in
 * the given window, so that hot keys come before shortcuts and before the focused control. A
 * ShortcutOverride for a bound key is accepted to claim the key. The KeyPress that follows goes to
 * the key handler, which either uses the key up or lets it through.
 */
#include "mainwindow/HotkeysEventFilter.h"

#include "controls/KeyPreview.h"
#include "platform/VirtualKey.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

HotkeysEventFilter::HotkeysEventFilter(QWidget& window, const Hotkeys& hotkeys, KeyDown keyDown)
    : QObject(&window), m_window(window), m_hotkeys(hotkeys), m_keyDown(std::move(keyDown)) {
    // Installed on the application object, the filter sees events before the receiving widget
    // does; the destructor removes it again.
    qApp->installEventFilter(this);
}

HotkeysEventFilter::HotkeysEventFilter(QWidget& window, const Hotkeys& hotkeys,
                                       const Hotkeys::Dispatcher& dispatch)
    : HotkeysEventFilter(window, hotkeys, [&hotkeys, dispatch](int& keyCode, int shift, const QWidget*) {
          // This handler ignores the focused widget and asks only the hot-key table.
          hotkeys.DispatchHotkey(keyCode, shift, dispatch);
      }) {}

HotkeysEventFilter::~HotkeysEventFilter() {
    qApp->removeEventFilter(this);
}

bool HotkeysEventFilter::isBound(const QKeyEvent& event) const {
    const int keyCode = platform::VirtualKeyCode(event);
    return keyCode != 0 &&
           m_hotkeys.Binding(Hotkeys::KeyText(keyCode, platform::ShiftMask(event.modifiers()))) != nullptr;
}

bool HotkeysEventFilter::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type != QEvent::ShortcutOverride && type != QEvent::KeyPress) ||
        !KeyPreview::IsFirstReceiver(m_window, watched))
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
    // Keys that have no virtual-key code go on untouched.
    if (keyCode == 0)
        return false;
    m_keyDown(keyCode, platform::ShiftMask(keyEvent->modifiers()), qobject_cast<QWidget*>(watched));
    // Returning true stops the event, which happens only when the handler set the code to 0.
    return keyCode == 0;
}
