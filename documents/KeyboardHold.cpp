#include "documents/KeyboardHold.h"

#include "platform/KeyHandOver.h"

#include <QApplication>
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

// Keys only, as the window system hands them to a window of the program,
// before any widget sees them: each press and release is kept, and the offer
// of a press as a shortcut answered, so that no shortcut and no widget acts
// on a key whose press is kept (it would act again when the press is handed
// over). Keys the program sends itself pass: those the hold hands over, and
// those a widget passes on to a window inside it.
bool KeyboardHold::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWindowType() || !event->spontaneous())
        return false;
    const platform::HeldInput held = platform::ForKeyHold(*event);
    if (held == platform::HeldInput::Key)
        m_keys.push_back({typedInto(watched), std::unique_ptr<QEvent>(event->clone())});
    return held != platform::HeldInput::None;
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

// One key a turn, and the next turn asked for before the key goes: a key
// that opens a modal box (Ctrl+O, Save As) runs the box's own loop, and the
// keys typed after it reach the box in those turns, as they would have, not
// the window behind it once the box is closed. Keys typed meanwhile are kept
// behind the others.
void KeyboardHold::handOver() {
    m_look.stop();
    if (m_keys.empty()) {
        qApp->removeEventFilter(this);
        m_holder.reset();
        deleteLater();
        return;
    }
    const QPointer<QWidget> typed = m_keys.front().window;
    QWidget* to = typed ? windowFor(*typed) : nullptr;
    if (typed && !to) {
        QTimer::singleShot(kLookEveryMs, this, &KeyboardHold::handOver);
        return;
    }
    const std::unique_ptr<QEvent> key = std::move(m_keys.front().key);
    m_keys.pop_front();
    QTimer::singleShot(0, this, &KeyboardHold::handOver);
    // Each takes the way a key from the window system takes in its window:
    // to a keyboard grabber, an open popup or the focused widget, offered to
    // the shortcuts first (a command's key runs the command). A key typed
    // into a window closed since is refused aloud.
    if (to)
        platform::HandKeyOver(*platform::KeyReceiver(*to), *key);
    else if (key->type() == QEvent::KeyPress)
        QApplication::beep();
}

// The window a key typed into `typed` goes to now, as the window system
// would send it: a modal box that stands over the window (one a key handed
// over before it opened) takes it, as the keys queued for a window while a box
// opens over it reach the box. None while the keyboard is on its way there,
// or back to the window after a box closed, for a short while.
QWidget* KeyboardHold::windowFor(QWidget& typed) {
    QWidget* to = &typed;
    if (QWidget* modal = QApplication::activeModalWidget();
        modal && typed.windowHandle() && platform::BlockedByTheBox(*typed.windowHandle()))
        to = modal->window();
    const QWindow* focus = QGuiApplication::focusWindow();
    if (focus && (to == &typed || focus == to->windowHandle())) {
        m_looks = 0;
        return to;
    }
    return ++m_looks >= kMostLooksAfter ? to : nullptr;
}
