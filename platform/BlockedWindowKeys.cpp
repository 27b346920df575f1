#include "platform/BlockedWindowKeys.h"

#include "platform/KeyHandOver.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWindow>
#include <algorithm>
#include <cstring>
#include <xcb/xcb.h>

namespace {

// How often the keys taken look whether the keyboard is with a window that
// takes them; how long before the box is asked for the keyboard, and how
// long before keys no window takes are refused aloud: a window system that
// never gives the box the keyboard must not keep them.
constexpr int kLookEveryMs = 5;
constexpr int kAskForTheKeyboardAfterMs = 2000;
constexpr int kRefuseAfterMs = 4000;
// Keys sent back that never come in again (their window went first) stop
// holding the keys behind them after this.
constexpr int kMostInFlightMs = 1000;

// The key events the window system sends: a press or a release.
bool isKey(const xcb_generic_event_t& event) {
    const int type = event.response_type & ~0x80;
    return type == XCB_KEY_PRESS || type == XCB_KEY_RELEASE;
}

// Sent by a client, not typed: the keys sent back come in so.
bool isSent(const xcb_generic_event_t& event) {
    return (event.response_type & 0x80) != 0;
}

QWindow* windowOf(xcb_window_t id) {
    for (QWindow* window : QGuiApplication::allWindows())
        if (window->handle() && window->winId() == id)
            return window;
    return nullptr;
}

// Qt hands a key to the window that has the keyboard, or to the one the
// window system sent it to while none has.
QWindow* keyGoesTo(const xcb_key_press_event_t& key) {
    QWindow* focus = QGuiApplication::focusWindow();
    return focus ? focus : windowOf(key.event);
}

xcb_connection_t* connection() {
    const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

void installBlockedWindowKeys() {
    auto* keys = new BlockedWindowKeys(QCoreApplication::instance());
    QCoreApplication::instance()->installNativeEventFilter(keys);
}

} // namespace

BlockedWindowKeys::BlockedWindowKeys(QObject* parent) : QObject(parent) {
    connect(&m_look, &QTimer::timeout, this, [this] {
        sendIfTaken();
        giveUpIfLong();
    });
}

bool BlockedWindowKeys::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if (!isKey(*event))
        return false;
    if (isSent(*event) && m_inFlight > 0) {
        --m_inFlight;
        return false;
    }
    // Behind keys taken, every key waits its turn, whichever window it was
    // sent to.
    const auto& key = *static_cast<const xcb_key_press_event_t*>(message);
    if (m_keys.empty() && m_inFlight == 0) {
        const QWindow* to = keyGoesTo(key);
        if (!to || !platform::BlockedByTheBox(*to))
            return false;
    }
    RawKey raw;
    std::memcpy(raw.data(), message, raw.size());
    return take(raw);
}

bool BlockedWindowKeys::take(const RawKey& key) {
    if (m_keys.empty() && m_inFlight == 0) {
        m_since.start();
        m_askedForTheKeyboard = false;
    }
    m_keys.push_back(key);
    m_look.start(kLookEveryMs);
    sendIfTaken();
    return true;
}

// Once the keyboard is with a window that takes keys, the keys taken go
// back to it through the window system, in the order typed: the window
// system delivers what one client sends in the order sent, and keys typed
// meanwhile come in behind them and wait here in turn.
void BlockedWindowKeys::sendIfTaken() {
    QWindow* focus = QGuiApplication::focusWindow();
    xcb_connection_t* x = connection();
    if (m_keys.empty() || !focus || platform::BlockedByTheBox(*focus) || !x)
        return;
    const auto to = static_cast<xcb_window_t>(focus->winId());
    for (RawKey& raw : m_keys) {
        auto* key = reinterpret_cast<xcb_key_press_event_t*>(raw.data());
        key->response_type &= ~0x80;
        key->event = to;
        key->child = XCB_NONE;
        xcb_send_event(x, 0, to, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(raw.data()));
        ++m_inFlight;
    }
    xcb_flush(x);
    m_keys.clear();
    m_since.start();
}

void BlockedWindowKeys::giveUpIfLong() {
    if (m_keys.empty()) {
        if (m_inFlight == 0 || m_since.elapsed() > kMostInFlightMs) {
            m_inFlight = 0;
            m_look.stop();
        }
        return;
    }
    QWindow* box = QGuiApplication::modalWindow();
    if (box && !m_askedForTheKeyboard && m_since.elapsed() > kAskForTheKeyboardAfterMs) {
        m_askedForTheKeyboard = true;
        box->requestActivate();
    }
    if (m_since.elapsed() <= kRefuseAfterMs)
        return;
    const bool pressed = std::any_of(m_keys.begin(), m_keys.end(),
                                     [](const RawKey& raw) { return (raw[0] & ~0x80) == XCB_KEY_PRESS; });
    m_keys.clear();
    if (pressed)
        QApplication::beep();
}

Q_COREAPP_STARTUP_FUNCTION(installBlockedWindowKeys)
