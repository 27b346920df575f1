/*
 * Maps Qt events onto window-message numbers and hooks windows. AttachSubclass records a window
 * and its owning Subclass in one process-wide table and installs the single SubclassDispatch as
 * the window's event filter. For each event, the filter translates it with TranslateEvent; when
 * the owner lists that message, the filter raises WndProc and swallows the event, and the handler
 * can pass it back through CallOriginalWndProc. SendMessage delivers a MessageEvent synchronously
 * and reads the result left in it.
 */
#include "core/SubclassTable.h"

#include "core/Subclass.h"
#include "platform/VirtualKey.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPointer>
#include <QResizeEvent>
#include <QWheelEvent>
#include <vector>

namespace modSubclass {

namespace {

// Keeps the low 16 bits of each part, low word first: makeLong(640, 480) is 480 * 65536 + 640 =
// 31457920, and an x of -1 becomes 0xFFFF in the low word.
qintptr makeLong(int low, int high) {
    return qintptr(quint32(quint16(qint16(low))) | (quint32(quint16(qint16(high))) << 16));
}

// Message numbers of the button events: press, release, double click.
struct ButtonMessages {
    Qt::MouseButton button;
    int down;
    int up;
    int dblclk;
};

constexpr ButtonMessages kButtons[] = {
    {Qt::LeftButton, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK},
    {Qt::RightButton, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK},
    {Qt::MiddleButton, WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK},
};

// Events whose message needs nothing but its number.
struct PlainMessage {
    QEvent::Type type;
    int msg;
    qintptr wParam;
};

constexpr PlainMessage kPlain[] = {
    {QEvent::FocusIn, WM_SETFOCUS, 0},
    {QEvent::FocusOut, WM_KILLFOCUS, 0},
    {QEvent::Paint, WM_PAINT, 0},
    {QEvent::Close, WM_CLOSE, 0},
    {QEvent::Show, WM_SHOWWINDOW, 1},
    {QEvent::Hide, WM_SHOWWINDOW, 0},
    {QEvent::WindowActivate, WM_ACTIVATE, 1},
    {QEvent::WindowDeactivate, WM_ACTIVATE, 0},
    {QEvent::ContextMenu, WM_CONTEXTMENU, 0},
    {QEvent::Timer, WM_TIMER, 0},
    {QEvent::Leave, WM_MOUSELEAVE, 0},
    {QEvent::KeyPress, WM_KEYDOWN, 0},
    {QEvent::KeyRelease, WM_KEYUP, 0},
};

// Only the three buttons, Shift and Control are reported; other buttons and modifiers add nothing.
qintptr mouseKeys(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    qintptr keys = 0;
    if (buttons & Qt::LeftButton)
        keys |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        keys |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        keys |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier)
        keys |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        keys |= MK_CONTROL;
    return keys;
}

Translated translateMouse(const QMouseEvent* mouse) {
    const QPoint pos = mouse->position().toPoint();
    const qintptr lParam = makeLong(pos.x(), pos.y());
    const qintptr wParam = mouseKeys(mouse->buttons(), mouse->modifiers());
    if (mouse->type() == QEvent::MouseMove)
        return {WM_MOUSEMOVE, wParam, lParam};
    // A button outside kButtons yields msg 0, which the filter lets through; any type other than
    // press or release takes the double-click number.
    for (const ButtonMessages& b : kButtons) {
        if (mouse->button() != b.button)
            continue;
        const int msg = mouse->type() == QEvent::MouseButtonPress     ? b.down
                        : mouse->type() == QEvent::MouseButtonRelease ? b.up
                                                                      : b.dblclk;
        return {msg, wParam, lParam};
    }
    return {};
}

// window is the key and may outlive its object; alive turns null at destruction;
// destroyedConnection is kept so that removal stops the destroyed signal reaching the dispatch.
struct Entry {
    QObject* window;
    QPointer<QObject> alive;
    Subclass* owner;
    QMetaObject::Connection destroyedConnection;
};

std::vector<Entry>& table() {
    static std::vector<Entry> entries;
    return entries;
}

// Linear search; the pointer returned points into the vector and holds only until its next
// push_back or erase.
Entry* entryOf(const QObject* window) {
    for (Entry& entry : table()) {
        if (entry.window == window)
            return &entry;
    }
    return nullptr;
}

void removeEntry(const QObject* window) {
    auto& entries = table();
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (it->window == window) {
            QObject::disconnect(it->destroyedConnection);
            entries.erase(it);
            return;
        }
    }
}

} // namespace

// The one window procedure of all hooked windows: an event filter that
// raises the owner's WndProc for listed messages and lets the rest pass.
class SubclassDispatch : public QObject {
public:
    static SubclassDispatch& instance() {
        static SubclassDispatch dispatch;
        return dispatch;
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        const Entry* entry = entryOf(watched);
        if (!entry)
            return false;
        const Translated message = TranslateEvent(event);
        Subclass* owner = entry->owner;
        // msg 0 means the event has no message number, and an unlisted message reaches the window
        // unchanged.
        if (message.msg == 0 || !owner->Messages(message.msg))
            return false;
        const qintptr result = owner->raiseWndProc(message.msg, message.wParam, message.lParam, event);
        if (event->type() == MessageEvent::eventType())
            static_cast<MessageEvent*>(event)->result = result;
        // Returning true keeps the event from the window; the handler passes it on with
        // CallWndProc when it wants it processed.
        return true;
    }

    // The window's destruction stands for WM_NCDESTROY: a listed handler
    // still sees it, then the window leaves the table.
    void windowDestroyed(QObject* window) {
        const Entry* entry = entryOf(window);
        if (!entry)
            return;
        Subclass* owner = entry->owner;
        // Raised with no event, so currentEvent is null during this call.
        if (owner->Messages(WM_NCDESTROY))
            owner->raiseWndProc(WM_NCDESTROY, 0, 0, nullptr);
        removeEntry(window);
    }
};

MessageEvent::MessageEvent(int msg, qintptr wParam, qintptr lParam)
    : QEvent(eventType()), msg(msg), wParam(wParam), lParam(lParam) {}

QEvent::Type MessageEvent::eventType() {
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

Translated TranslateEvent(const QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return translateMouse(static_cast<const QMouseEvent*>(event));
    case QEvent::Wheel: {
        const auto* wheel = static_cast<const QWheelEvent*>(event);
        const QPoint pos = wheel->position().toPoint();
        // wParam packs the mouse keys in its low word and the vertical wheel delta in its high
        // word; one notch down on a common wheel gives -120, stored as 0xFF88.
        return {WM_MOUSEWHEEL,
                makeLong(int(mouseKeys(wheel->buttons(), wheel->modifiers())), wheel->angleDelta().y()),
                makeLong(pos.x(), pos.y())};
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto* key = static_cast<const QKeyEvent*>(event);
        // Key messages carry the virtual key code in wParam and nothing in lParam.
        return {event->type() == QEvent::KeyPress ? WM_KEYDOWN : WM_KEYUP, platform::VirtualKeyCode(*key), 0};
    }
    case QEvent::Resize: {
        const QSize size = static_cast<const QResizeEvent*>(event)->size();
        return {WM_SIZE, 0, makeLong(size.width(), size.height())};
    }
    case QEvent::Move: {
        const QPoint pos = static_cast<const QMoveEvent*>(event)->pos();
        return {WM_MOVE, 0, makeLong(pos.x(), pos.y())};
    }
    default:
        break;
    }
    // Checked after the switch because this type number is known only at run time and cannot be a
    // case label.
    if (event->type() == MessageEvent::eventType()) {
        const auto* message = static_cast<const MessageEvent*>(event);
        return {message->msg, message->wParam, message->lParam};
    }
    // Show and Hide share one message and differ only by wParam, as do activation and
    // deactivation.
    for (const PlainMessage& plain : kPlain) {
        if (plain.type == event->type())
            return {plain.msg, plain.wParam, 0};
    }
    return {};
}

qintptr SendMessage(QObject* window, int msg, qintptr wParam, qintptr lParam) {
    if (!window)
        return 0;
    // Delivered synchronously through the window's filters; the result is whatever the handler or
    // window left in the event.
    MessageEvent event(msg, wParam, lParam);
    QCoreApplication::sendEvent(window, &event);
    return event.result;
}

void AttachSubclass(QObject* window, Subclass* owner) {
    if (!window || !owner)
        return;
    // One entry per window: a second owner displaces the first, whose own hWnd still names the
    // window.
    if (Entry* existing = entryOf(window))
        DetachSubclass(window, existing->owner);
    SubclassDispatch& dispatch = SubclassDispatch::instance();
    Entry entry{window, window, owner, {}};
    entry.destroyedConnection =
        QObject::connect(window, &QObject::destroyed, &dispatch,
                         [&dispatch](QObject* gone) { dispatch.windowDestroyed(gone); });
    table().push_back(entry);
    window->installEventFilter(&dispatch);
}

void DetachSubclass(QObject* window, Subclass* owner) {
    Entry* entry = entryOf(window);
    // A control that was displaced cannot unhook the window's current owner.
    if (!entry || entry->owner != owner)
        return;
    window->removeEventFilter(&SubclassDispatch::instance());
    removeEntry(window);
}

qintptr CallOriginalWndProc(QObject* window, int msg, qintptr wParam, qintptr lParam) {
    const Entry* entry = entryOf(window);
    if (!entry || !entry->alive)
        return 0;
    QEvent* current = entry->owner->currentEvent();
    // When the message matches, the event being handled is redelivered itself and the wParam and
    // lParam given here are ignored; calling event() directly skips the filters, so the dispatch
    // does not raise WndProc again.
    if (current && TranslateEvent(current).msg == msg) {
        window->event(current);
        return current->type() == MessageEvent::eventType() ? static_cast<MessageEvent*>(current)->result : 0;
    }
    // Any other message is built as a MessageEvent and handed to the window, again past its
    // filters.
    MessageEvent event(msg, wParam, lParam);
    window->event(&event);
    return event.result;
}

Subclass* OwnerOf(const QObject* window) {
    const Entry* entry = entryOf(window);
    return entry ? entry->owner : nullptr;
}

int EntryCount() {
    return int(table().size());
}

} // namespace modSubclass
