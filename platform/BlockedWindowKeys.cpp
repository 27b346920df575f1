#include "platform/BlockedWindowKeys.h"

#include "platform/KeyHandOver.h"

#include <QApplication>
#include <QGuiApplication>
#include <QInputEvent>
#include <QWindow>
#include <algorithm>
#include <cstring>
#include <xcb/xcb.h>

namespace {

// How often the keys taken look whether their turn has come; how long before
// the box is asked for the keyboard, and how long without a key going before
// the keys taken are refused aloud: a window system that never gives the box
// the keyboard must not keep them.
constexpr int kLookEveryMs = 5;
constexpr int kAskForTheKeyboardAfterMs = 2000;
constexpr int kRefuseAfterMs = 4000;
// A key Qt never hands out (no window of the program has the keyboard) holds
// the next one no longer than this; nor does a key sent back that never
// comes in again (its window went first).
constexpr int kMostUnhandedMs = 100;
constexpr int kMostInFlightMs = 500;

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

// Sent to a window of the program's own that holds the keyboard for a while
// (a window remade for the web engine): that hold keeps each key with the
// window it was typed into, and nothing opens a box meanwhile.
bool toAKeyboardHold(const xcb_key_press_event_t& key) {
    const QWindow* window = windowOf(key.event);
    return window && window->type() == Qt::ToolTip;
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
    connect(&m_look, &QTimer::timeout, this, &BlockedWindowKeys::look);
}

bool BlockedWindowKeys::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if (!isKey(*event))
        return false;
    RawKey raw;
    std::memcpy(raw.data(), message, raw.size());
    if (isSent(*event) && m_inFlight) {
        // The key sent back is the oldest of those waiting.
        m_inFlight = false;
        m_since.start();
        if (mayPass(message)) {
            pass(message);
            return false;
        }
        m_keys.push_front(raw);
    } else {
        if (m_keys.empty() && !m_inFlight && mayPass(message)) {
            pass(message);
            return false;
        }
        m_keys.push_back(raw);
    }
    if (!m_look.isActive()) {
        m_since.start();
        m_askedForTheKeyboard = false;
        m_look.start(kLookEveryMs);
    }
    return true;
}

bool BlockedWindowKeys::mayPass(const void* message) const {
    const QWindow* to = keyGoesTo(*static_cast<const xcb_key_press_event_t*>(message));
    return !m_unhanded && !(to && platform::BlockedByTheBox(*to));
}

// A key holds the keys behind it until Qt has handed it out (as a typed
// event to a window, its offer as a shortcut first): watched from the front
// of the application's filters, before any hold of keys takes it.
void BlockedWindowKeys::pass(const void* message) {
    const auto& key = *static_cast<const xcb_key_press_event_t*>(message);
    if (toAKeyboardHold(key))
        return;
    m_unhanded = true;
    m_commandTime = key.time;
    m_unhandedSince.start();
    qApp->installEventFilter(this);
}

bool BlockedWindowKeys::eventFilter(QObject* watched, QEvent* event) {
    if (m_unhanded && watched->isWindowType() && event->spontaneous() && handsOutTheKey(*event)) {
        m_unhanded = false;
        qApp->removeEventFilter(this);
        sendNext();
    }
    return false;
}

// The key let through or one typed after it, as Qt hands it out.
bool BlockedWindowKeys::handsOutTheKey(const QEvent& event) const {
    const QEvent::Type type = event.type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return false;
    const auto typedAt = static_cast<std::uint32_t>(static_cast<const QInputEvent&>(event).timestamp());
    return static_cast<std::int32_t>(typedAt - m_commandTime) >= 0;
}

// The oldest key taken goes back through the window system to the window
// that has the keyboard, once that takes keys and Qt has handed out the key
// before it; it comes in again behind the keys read meanwhile, which wait
// here in turn.
void BlockedWindowKeys::sendNext() {
    QWindow* focus = QGuiApplication::focusWindow();
    xcb_connection_t* x = connection();
    if (m_keys.empty() || m_inFlight || m_unhanded || !focus || platform::BlockedByTheBox(*focus) || !x)
        return;
    const auto to = static_cast<xcb_window_t>(focus->winId());
    RawKey& raw = m_keys.front();
    auto* key = reinterpret_cast<xcb_key_press_event_t*>(raw.data());
    key->response_type &= ~0x80;
    key->event = to;
    key->child = XCB_NONE;
    xcb_send_event(x, 0, to, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(raw.data()));
    xcb_flush(x);
    m_keys.pop_front();
    m_inFlight = true;
    m_inFlightSince.start();
}

void BlockedWindowKeys::look() {
    if (m_unhanded && m_unhandedSince.elapsed() > kMostUnhandedMs) {
        m_unhanded = false;
        qApp->removeEventFilter(this);
    }
    if (m_inFlight && m_inFlightSince.elapsed() > kMostInFlightMs)
        m_inFlight = false;
    sendNext();
    if (m_keys.empty()) {
        if (!m_inFlight)
            m_look.stop();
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
