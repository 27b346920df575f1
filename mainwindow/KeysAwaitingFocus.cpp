#include "mainwindow/KeysAwaitingFocus.h"

#include "platform/KeyHandOver.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <algorithm>

namespace {
// More than a typist sends in the longest load; a key held down beyond it is refused.
constexpr std::size_t kMostKeys = 4096;
} // namespace

KeysAwaitingFocus::KeysAwaitingFocus(std::function<bool()> ready, QObject* parent)
    : QObject(parent), m_ready(std::move(ready)) {}

KeysAwaitingFocus::~KeysAwaitingFocus() {
    stop();
}

void KeysAwaitingFocus::Await(QWidget* window, QWidget* view) {
    if (!Awaiting())
        qApp->installEventFilter(this);
    m_window = window;
    m_view = view;
}

void KeysAwaitingFocus::Refuse() {
    const bool refused = std::any_of(m_keys.begin(), m_keys.end(),
                                     [](const auto& key) { return key->type() == QEvent::KeyPress; });
    stop();
    if (refused)
        QApplication::beep();
}

void KeysAwaitingFocus::stop() {
    qApp->removeEventFilter(this);
    m_view = nullptr;
    m_window = nullptr;
    m_keys.clear();
}

bool KeysAwaitingFocus::forWindow(QObject* watched) const {
    const QWidget* widget = watched->isWidgetType() ? static_cast<QWidget*>(watched) : nullptr;
    return widget && m_window && widget->window() == m_window;
}

// A modal window stands over the window (a question or wizard the program
// opened meanwhile): the view's focus there is only noted, not taken, until
// the window is active again (a view that passes its focus on to a widget of
// its own does so only then), and keys handed to it now would be lost.
bool KeysAwaitingFocus::blocked() const {
    const QWidget* modal = QApplication::activeModalWidget();
    return modal && modal->window() != m_window;
}

bool KeysAwaitingFocus::eventFilter(QObject* watched, QEvent* event) {
    if (!Awaiting() || m_handing || !forWindow(watched))
        return false;
    // A shortcut typed now would run ahead of the keys held before it.
    if (const platform::HeldInput held = platform::ForKeyHold(*event); held != platform::HeldInput::None) {
        if (held == platform::HeldInput::Key)
            hold(event);
        return true;
    }
    // The focus may settle on the view in steps, and comes back to it when
    // the window is active again after a modal window: the keys go once it has.
    const bool viewFocused = event->type() == QEvent::FocusIn && m_view &&
                             (watched == m_view || m_view->isAncestorOf(static_cast<QWidget*>(watched)));
    if (viewFocused || (event->type() == QEvent::WindowActivate && watched == m_window))
        QTimer::singleShot(0, this, &KeysAwaitingFocus::HandIfFocused);
    return false;
}

void KeysAwaitingFocus::hold(const QEvent* key) {
    if (m_keys.size() >= kMostKeys) {
        if (key->type() == QEvent::KeyPress)
            QApplication::beep();
        return;
    }
    m_keys.emplace_back(key->clone());
}

// Each waiting key goes to the widget of the view that has the keyboard, as
// the window system would have handed it there; the view holds those it
// cannot take yet.
void KeysAwaitingFocus::HandIfFocused() {
    QWidget* focus = m_window ? m_window->focusWidget() : nullptr;
    if (!m_view || !focus || (focus != m_view && !m_view->isAncestorOf(focus)) || blocked() ||
        (m_ready && !m_ready()))
        return;
    std::vector<std::unique_ptr<QEvent>> keys;
    keys.swap(m_keys);
    stop();
    m_handing = true;
    for (const auto& key : keys)
        platform::HandKeyOver(*focus, *key);
    m_handing = false;
}
