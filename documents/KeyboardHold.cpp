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
    connect(&m_look, &QTimer::timeout, this, [this] {
        if (windowHasTheKeyboard() || ++m_looks >= kMostLooks)
            end();
    });
}

void KeyboardHold::EndOnceTheWindowHasTheKeyboard() {
    m_look.start(kLookEveryMs);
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
    m_keys.emplace_back(static_cast<QKeyEvent*>(event->clone()));
    return true;
}

bool KeyboardHold::windowHasTheKeyboard() const {
    QWindow* now = m_window ? m_window->windowHandle() : nullptr;
    return !m_window || (now && QGuiApplication::focusWindow() == now);
}

void KeyboardHold::end() {
    m_look.stop();
    m_holder->setKeyboardGrabEnabled(false);
    // Every key the window system sent up to the release is read and kept.
    QGuiApplication::sync();
    QCoreApplication::processEvents();
    qApp->removeEventFilter(this);
    for (const std::unique_ptr<QKeyEvent>& key : m_keys)
        if (QWindow* to = m_window ? m_window->windowHandle() : nullptr)
            QCoreApplication::sendEvent(to, key.get());
    m_holder.reset();
    deleteLater();
}
