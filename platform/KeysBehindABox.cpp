#include "platform/KeysBehindABox.h"

#include "platform/KeyHandOver.h"
#include "platform/ProcessRuns.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>
#include <cstring>
#include <optional>
#include <xcb/xcb.h>

namespace {

// A key read is looked at again this long after the turn that read it
// ends, while Qt has yet to hand it out; after the longest a command may
// keep the window busy, a key neither handed out nor blocked is let be
// (one an input method took for itself).
constexpr int kLookAgainMs = 10;
constexpr qint64 kForgetAfterMs = 30000;

int typeOf(const xcb_generic_event_t& event) {
    return event.response_type & ~0x80;
}

QWindow* windowOf(xcb_window_t id) {
    for (QWindow* window : QGuiApplication::allWindows())
        if (window->handle() && window->winId() == id)
            return window;
    return nullptr;
}

// Time stamps of the window system wrap around: `a` came before `b`.
bool before(std::uint32_t a, std::uint32_t b) {
    return static_cast<std::int32_t>(a - b) < 0;
}

xcb_connection_t* connection() {
    const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// A window shown this way is given the keyboard, by the window manager or
// by the program: not a pop-up, a tip or a splash, nor one that only shows
// a state beside the window at work.
bool takesTheKeyboard(const QWidget& window) {
    const Qt::WindowType type = window.windowType();
    return window.isWindow() && (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool) &&
           !window.testAttribute(Qt::WA_ShowWithoutActivating) &&
           !window.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus);
}

bool hasTheKeyboard(const QWidget& window) {
    return window.windowHandle() && QGuiApplication::focusWindow() == window.windowHandle();
}

// A press comes first as an offer to the shortcuts; it is handed over as
// the press.
std::unique_ptr<QKeyEvent> pressOf(const QKeyEvent& typed) {
    if (typed.type() != QEvent::ShortcutOverride)
        return std::unique_ptr<QKeyEvent>(typed.clone());
    auto press = std::make_unique<QKeyEvent>(
        QEvent::KeyPress, typed.key(), typed.modifiers(), typed.nativeScanCode(), typed.nativeVirtualKey(),
        typed.nativeModifiers(), typed.text(), typed.isAutoRepeat(), typed.count());
    press->setTimestamp(typed.timestamp());
    return press;
}

KeysBehindABox*& installed() {
    static KeysBehindABox* keys = nullptr;
    return keys;
}

// One that cannot be named may show its window yet.
bool running(qint64 pid) {
    return pid == KeysBehindABox::kAnotherProgram || platform::ProcessRuns(pid);
}

void installKeysBehindABox() {
    auto* keys = new KeysBehindABox(QCoreApplication::instance());
    installed() = keys;
    QCoreApplication::instance()->installNativeEventFilter(keys);
    QCoreApplication::instance()->installEventFilter(keys);
}

} // namespace

KeysBehindABox::KeysBehindABox(QObject* parent) : QObject(parent) {
    m_endOfTurn.setSingleShot(true);
    connect(&m_endOfTurn, &QTimer::timeout, this, &KeysBehindABox::endOfTurn);
    m_lookAtHeld.setInterval(kLookAgainMs);
    connect(&m_lookAtHeld, &QTimer::timeout, this, [this] { handHeldOut(false); });
    if (qGuiApp)
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this] {
            // The program's window has the keyboard, or another window
            // took it: what is typed into this program's windows after is
            // theirs.
            if (!QGuiApplication::focusWindow() && m_held.empty())
                m_program = 0;
            handHeldOut(false);
        });
}

void KeysBehindABox::TypedForProgram(qint64 pid) {
    if (KeysBehindABox* keys = installed()) {
        keys->m_program = pid;
        keys->m_programSince.start();
    }
}

// Sees each event the window system sends just before the integration
// reads it.
bool KeysBehindABox::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto& event = *static_cast<const xcb_generic_event_t*>(message);
    if (typeOf(event) == XCB_MAPPING_NOTIFY && m_map)
        m_map->MappingChanged();
    if (typeOf(event) != XCB_KEY_PRESS && typeOf(event) != XCB_KEY_RELEASE)
        return false;
    const auto& key = *static_cast<const xcb_key_press_event_t*>(message);
    // Sent to a window of the program's own that holds the keyboard while a
    // window is remade: that hold keeps each key and hands it on itself.
    if (const QWindow* holder = windowOf(key.event); holder && holder->type() == Qt::ToolTip)
        return false;
    // The integration aims a key at the window that has the keyboard, or
    // at the one it was sent to while none has.
    QWindow* aimedAt = QGuiApplication::focusWindow() ? QGuiApplication::focusWindow() : windowOf(key.event);
    if (!aimedAt)
        return false;
    ReadKey read;
    read.id = {key.time, key.detail, typeOf(event) == XCB_KEY_PRESS};
    read.serial = ++m_serial;
    std::memcpy(read.raw.data(), message, read.raw.size());
    read.aimedAt = aimedAt;
    read.since.start();
    m_read.push_back(std::move(read));
    m_endOfTurn.start(0);
    return false;
}

bool KeysBehindABox::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && !event->spontaneous() && watched->isWidgetType())
        opened(static_cast<QWidget&>(*watched));
    if ((m_read.empty() && m_moved.empty() && m_held.empty()) || !event->spontaneous() ||
        !watched->isWindowType())
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
        return handedOut(static_cast<QKeyEvent&>(*event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        pointerHandedOut(static_cast<std::uint32_t>(static_cast<QInputEvent&>(*event).timestamp()));
        return false;
    default:
        return false;
    }
}

// A window that takes the keyboard is shown while the user works in the
// program (a command opened it): it is given the keyboard, as the user
// asked for it, whatever the window manager's way with a tool window, and
// none without one. The keys read with the command's key that Qt has yet
// to hand out were typed for it, and each goes there in its turn, not to
// the window behind (a box that blocks nothing, such as Find, gets them
// too).
void KeysBehindABox::opened(QWidget& window) {
    if (!takesTheKeyboard(window))
        return;
    if (QGuiApplication::applicationState() == Qt::ApplicationActive && !hasTheKeyboard(window))
        window.activateWindow();
    for (ReadKey& key : m_read)
        if (key.aimedAt != window.windowHandle())
            key.typedFor = &window;
}

// Qt hands out a key read from the window system: the keys read before it
// that it did not hand out have had their turn. A key given to the box
// already is not delivered again (the box closed, and the window behind
// takes keys anew).
bool KeysBehindABox::handedOut(QKeyEvent& key) {
    const KeyId id{static_cast<std::uint32_t>(key.timestamp()),
                   static_cast<std::uint8_t>(key.nativeScanCode()), key.type() != QEvent::KeyRelease};
    if (movedAlready(id, key.type() != QEvent::ShortcutOverride)) {
        key.accept();
        return true;
    }
    for (std::size_t i = 0; i < m_read.size(); ++i) {
        if (!(m_read[i].id == id))
            continue;
        passed(i);
        const ReadKey read = std::move(m_read.front());
        m_read.pop_front();
        std::erase_if(m_moved, [&read](const MovedKey& moved) { return moved.serial < read.serial; });
        return typedForANewWindow(read, key);
    }
    return false;
}

// A key typed for a window a command opened goes there once it has the
// keyboard, or at once to a modal one; until then it is kept, and every key
// after it is kept behind it.
bool KeysBehindABox::typedForANewWindow(const ReadKey& read, QKeyEvent& key) {
    QWidget* window = read.typedFor;
    const bool keeping = !m_held.empty() || awaitingProgram();
    if (!keeping && (!window || !window->isVisible()))
        return false;
    if (!claim(read))
        return false;
    if (!keeping && (window->isModal() || hasTheKeyboard(*window)))
        platform::HandKeyOver(*platform::KeyReceiver(*window), *pressOf(key));
    else
        hold(read, key);
    key.accept();
    return true;
}

// A click or a turn of the wheel: every key read before it has had its
// turn, and those kept for a new window go where they were typed first.
void KeysBehindABox::pointerHandedOut(std::uint32_t time) {
    m_program = 0;
    handHeldOut(true);
    std::size_t count = 0;
    while (count < m_read.size() && before(m_read[count].id.time, time))
        ++count;
    passed(count);
    // The keys after it go where the click put the keyboard.
    for (ReadKey& key : m_read)
        key.typedFor = nullptr;
    std::erase_if(m_moved, [time](const MovedKey& moved) { return before(moved.id.time, time); });
}

// The first `count` keys read have had their turn: those Qt dropped for
// the box go to it now, in order.
void KeysBehindABox::passed(std::size_t count) {
    for (; count > 0 && !m_read.empty(); --count) {
        const ReadKey key = std::move(m_read.front());
        m_read.pop_front();
        if (blocked(key))
            toTheBox(key);
    }
}

bool KeysBehindABox::blocked(const ReadKey& key) const {
    return key.aimedAt && QApplication::activeModalWidget() && platform::BlockedByTheBox(*key.aimedAt);
}

// Hands a key to the box as a key typed into it.
bool KeysBehindABox::toTheBox(const ReadKey& key) {
    XKeyboardMap* keyboard = map();
    const std::unique_ptr<QKeyEvent> typed =
        keyboard ? keyboard->KeyEventOf(*reinterpret_cast<const xcb_key_press_event_t*>(key.raw.data()))
                 : nullptr;
    return typed && handTo(*QApplication::activeModalWidget(), key, *typed);
}

// Hands a key over to `window` as typed into it.
bool KeysBehindABox::handTo(QWidget& window, const ReadKey& key, const QKeyEvent& typed) {
    if (!claim(key))
        return false;
    platform::HandKeyOver(*platform::KeyReceiver(window), *pressOf(typed));
    return true;
}

// A key taken from Qt's way to go elsewhere: a press offered to the
// shortcuts first, a release only after its press was taken. Should Qt
// hand the key out after all, it is not delivered a second time.
bool KeysBehindABox::claim(const ReadKey& key) {
    if (!key.id.press && !m_pressedInTheBox.test(key.id.code))
        return false;
    m_pressedInTheBox.set(key.id.code, key.id.press);
    MovedKey moved{key.id, key.serial, {}};
    moved.since.start();
    m_moved.push_back(moved);
    return true;
}

void KeysBehindABox::hold(const ReadKey& key, const QKeyEvent& typed) {
    if (m_held.empty())
        m_heldSince.start();
    HeldKey held{key.aimedAt, key.typedFor, 0, key.raw, pressOf(typed)};
    if (!held.typedFor && !m_held.empty()) {
        held.typedFor = m_held.back().typedFor;
        held.program = m_held.back().program;
    }
    if (!held.typedFor && !held.program)
        held.program = m_program;
    m_held.push_back(std::move(held));
    m_lookAtHeld.start();
}

// The keys kept go out in order: to the new window, or the program's, once
// it has the keyboard; where they were typed when it closed (ended), did
// not get the keyboard in time, another window took it, or a click comes
// (`now`) before it has.
void KeysBehindABox::handHeldOut(bool now) {
    std::optional<qint64> keyboardProgram;
    while (!m_held.empty()) {
        const HeldKey& front = m_held.front();
        if (front.program && !keyboardProgram)
            keyboardProgram = owner() ? owner()->Program() : 0;
        const bool forThem = front.program && theirs(front.program, *keyboardProgram);
        if (!now && !forThem && stillWaiting(front, keyboardProgram.value_or(0)))
            return;
        const HeldKey key = std::move(m_held.front());
        m_held.pop_front();
        m_program = 0;
        if (forThem && owner()->Send(key.raw))
            continue;
        if (QWidget* to = heldKeyGoesTo(key))
            platform::HandKeyOver(*platform::KeyReceiver(*to), *key.typed);
    }
    m_lookAtHeld.stop();
}

bool KeysBehindABox::stillWaiting(const HeldKey& key, qint64 keyboardProgram) const {
    const QWindow* focus = QGuiApplication::focusWindow();
    if (focus && focus != key.aimedAt)
        return false;
    if (key.program)
        return (keyboardProgram == 0 || keyboardProgram == QCoreApplication::applicationPid()) &&
               m_programSince.elapsed() < kMostProgramWaitMs && running(key.program);
    const QWidget* window = key.typedFor;
    return window && window->isVisible() && !hasTheKeyboard(*window) &&
           m_heldSince.elapsed() < kMostKeyboardWaitMs;
}

// The window that has the keyboard is the program's the keys are kept for.
bool KeysBehindABox::theirs(qint64 program, qint64 keyboardProgram) {
    if (program == kAnotherProgram)
        return keyboardProgram != 0 && keyboardProgram != QCoreApplication::applicationPid();
    return keyboardProgram == program;
}

// A program a command started has yet to show its window and take the
// keyboard.
bool KeysBehindABox::awaitingProgram() const {
    return m_program && m_programSince.elapsed() < kMostProgramWaitMs && running(m_program);
}

// A modal box that came over the window a key was typed into takes it, as
// the window system would have sent it there.
QWidget* KeysBehindABox::heldKeyGoesTo(const HeldKey& key) const {
    if (key.typedFor && key.typedFor->isVisible() && hasTheKeyboard(*key.typedFor))
        return key.typedFor;
    if (!key.aimedAt)
        return nullptr;
    if (QWidget* box = QApplication::activeModalWidget(); box && platform::BlockedByTheBox(*key.aimedAt))
        return box;
    QWidget* typedInto = QWidget::find(key.aimedAt->winId());
    return typedInto ? typedInto->window() : nullptr;
}

// A key given to the box that Qt now hands out after all; forgotten with
// its last event (a press comes as a shortcut offer, then as the key).
bool KeysBehindABox::movedAlready(const KeyId& id, bool lastOfIt) {
    const auto it =
        std::find_if(m_moved.begin(), m_moved.end(), [&id](const MovedKey& moved) { return moved.id == id; });
    if (it == m_moved.end())
        return false;
    if (lastOfIt)
        m_moved.erase(it);
    return true;
}

// The turn that read the keys is over; Qt may still hold some of them (a
// command's box opened in the middle of it): those whose window the box
// blocks go to it, oldest first, up to one Qt still has to hand out.
void KeysBehindABox::endOfTurn() {
    while (!m_read.empty() && blocked(m_read.front()))
        passed(1);
    while (!m_read.empty() && m_read.front().since.elapsed() > kForgetAfterMs)
        m_read.pop_front();
    std::erase_if(m_moved, [](const MovedKey& moved) { return moved.since.elapsed() > kForgetAfterMs; });
    if (!m_read.empty())
        m_endOfTurn.start(kLookAgainMs);
}

KeyboardOwner* KeysBehindABox::owner() {
    if (!m_owner)
        if (xcb_connection_t* x = connection())
            m_owner = std::make_unique<KeyboardOwner>(x);
    return m_owner.get();
}

XKeyboardMap* KeysBehindABox::map() {
    if (!m_map)
        if (xcb_connection_t* x = connection())
            m_map = std::make_unique<XKeyboardMap>(x);
    return m_map.get();
}

Q_COREAPP_STARTUP_FUNCTION(installKeysBehindABox)
