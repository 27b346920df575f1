#include "documents/KeyboardHold.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

namespace {

// How often, and how many times, the hold looks whether the remade window
// has the keyboard back before the keys are handed to it anyway: a window
// system that never gives it back must not keep the keys.
constexpr int kLookEveryMs = 5;
constexpr int kMostLooks = 400;
// Once the grab is let go, the window system tells at once which window has
// the keyboard, if one of the program's has; this bounds the wait for that.
constexpr int kMostLooksAfter = 40;

} // namespace

KeyboardHold* KeyboardHold::Start(QWidget& window) {
    auto* hold = new KeyboardHold(window);
    if (hold->m_holder->setKeyboardGrabEnabled(true)) {
        qApp->installEventFilter(hold);
        // The keys sent before the grab, to the native window about to go,
        // are taken in now and kept with those that follow.
        QCoreApplication::processEvents();
        return hold;
    }
    delete hold;
    return nullptr;
}

KeyboardHold::KeyboardHold(QWidget& window) : m_window(&window), m_holder(std::make_unique<QWindow>()) {
    // Out of sight, and mapped at once, past any window manager: the window
    // system grabs the keyboard only for a window on the screen.
    m_holder->setFlags(Qt::ToolTip | Qt::X11BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus);
    m_holder->setGeometry(-10, -10, 1, 1);
    m_holder->show();
    connect(&m_look, &QTimer::timeout, this, &KeyboardHold::look);
}

void KeyboardHold::EndOnceTheWindowHasTheKeyboard() {
    m_look.start(kLookEveryMs);
}

void KeyboardHold::look() {
    if (!keyboardSettled() && ++m_looks < (m_released ? kMostLooksAfter : kMostLooks))
        return;
    if (m_released)
        handOver();
    else
        letGo();
}

// Keys only: each press and release as the window system hands it to a
// window of the program, before any widget sees it.
bool KeyboardHold::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        // A key's offer as a shortcut goes to the focused widget before its
        // press comes to the window: answered here, no shortcut and no widget
        // acts on a key whose press is held (it would act again when the
        // press is handed over); the press then comes unoffered, as typed.
        event->accept();
        return true;
    }
    if ((event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) ||
        !watched->isWindowType())
        return false;
    m_keys.push_back(
        {typedInto(watched), std::unique_ptr<QKeyEvent>(static_cast<QKeyEvent*>(event->clone()))});
    return true;
}

// The window system sends a key to the program's window that has the
// keyboard, and to the hold's own while none has.
QWidget* KeyboardHold::typedInto(QObject* window) const {
    QWidget* widget = QWidget::find(static_cast<QWindow*>(window)->winId());
    return widget ? widget->window() : m_window.data();
}

// The keyboard is back with the remade window, or the user or a box that
// opened gave it to another window of the program: no key is typed into
// nowhere any more, and those typed into that other window must not wait.
bool KeyboardHold::keyboardSettled() const {
    const QWindow* focus = QGuiApplication::focusWindow();
    return !m_window || (focus && focus != m_holder.get());
}

// The grab is let go first, and the keys are handed over only once the
// window system's answer to that has come: the keyboard back with the window
// that had it before the grab, or with none. Keys typed meanwhile are kept
// in turn with their windows.
void KeyboardHold::letGo() {
    m_holder->setKeyboardGrabEnabled(false);
    m_released = true;
    m_looks = 0;
    QGuiApplication::sync();
}

void KeyboardHold::handOver() {
    m_look.stop();
    qApp->removeEventFilter(this);
    // Each key takes the way a key from the window system takes in its
    // window: to a keyboard grabber, an open popup or the focused widget,
    // offered to the shortcuts first (a command's key runs the command).
    for (const HeldKey& held : m_keys)
        if (held.window)
            QCoreApplication::sendEvent(held.window->windowHandle(), held.key.get());
    m_holder.reset();
    deleteLater();
}
