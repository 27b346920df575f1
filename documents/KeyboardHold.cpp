#include "documents/KeyboardHold.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// How long the remade window may take to get the keyboard back before the
// keys are handed to it anyway: a window system that never gives it back
// must not hold the program.
constexpr int kMostWaitMs = 2000;

} // namespace

KeyboardHold::KeyboardHold(QWidget& window) : m_window(window), m_holder(std::make_unique<QWindow>()) {
    // Out of sight, and mapped at once, past any window manager: the window
    // system grabs the keyboard only for a window on the screen.
    m_holder->setFlags(Qt::ToolTip | Qt::X11BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus);
    m_holder->setGeometry(-10, -10, 1, 1);
    m_holder->show();
    // Where the keyboard cannot be grabbed (offscreen, where no native
    // window is remade either), nothing is held.
    if (!m_holder->setKeyboardGrabEnabled(true)) {
        m_holder.reset();
        return;
    }
    qApp->installEventFilter(this);
    // The keys sent before the grab, to the native window about to go, are
    // taken in now and kept with those that follow.
    QCoreApplication::processEvents();
}

KeyboardHold::~KeyboardHold() {
    if (!m_holder)
        return;
    awaitTheKeyboard();
    m_holder->setKeyboardGrabEnabled(false);
    // Every key the window system sent up to the release is read and kept.
    QGuiApplication::sync();
    QCoreApplication::processEvents();
    qApp->removeEventFilter(this);
    for (const std::unique_ptr<QKeyEvent>& key : m_keys)
        if (QWindow* to = m_window.windowHandle())
            QCoreApplication::sendEvent(to, key.get());
}

// Keys only: each as the window system hands it to a window of the program,
// before any widget sees it.
bool KeyboardHold::eventFilter(QObject* watched, QEvent* event) {
    if ((event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) ||
        !watched->isWindowType())
        return false;
    m_keys.emplace_back(static_cast<QKeyEvent*>(event->clone()));
    return true;
}

void KeyboardHold::awaitTheKeyboard() {
    const auto hasIt = [this] {
        QWindow* now = m_window.windowHandle();
        return now && QGuiApplication::focusWindow() == now;
    };
    if (hasIt())
        return;
    QEventLoop loop;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (hasIt())
            loop.quit();
    });
    look.start(5);
    QTimer::singleShot(kMostWaitMs, &loop, &QEventLoop::quit);
    loop.exec();
}
