/*
 * Turns a raw X key event into a Qt key event, using a copy of the server's keyboard mapping. The
 * copy is fetched lazily, on first use and again after MappingChanged() empties it. symbolOf()
 * picks the first or second symbol of the keycode from Shift, Caps Lock and Num Lock, so no
 * further levels or groups are used. The symbol then becomes a Qt key through the named table or
 * through its character. Its text and modifiers come from the same state bits.
 */
#include "platform/XKeyboardMap.h"

#include <QChar>
#include <QString>
#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon.h>

namespace {

// The server's modifier bits in a key event's state.
constexpr std::uint16_t kShift = XCB_MOD_MASK_SHIFT;
constexpr std::uint16_t kLock = XCB_MOD_MASK_LOCK;
constexpr std::uint16_t kControl = XCB_MOD_MASK_CONTROL;
// The bits are fixed here: Mod1 is read as Alt, Mod2 as Num Lock and Mod4 as Meta, and the
// server's modifier map is not consulted.
constexpr std::uint16_t kAlt = XCB_MOD_MASK_1;
constexpr std::uint16_t kNumLock = XCB_MOD_MASK_2;
constexpr std::uint16_t kMeta = XCB_MOD_MASK_4;

struct NamedKey {
    std::uint32_t symbol;
    int key;
};

// Keys without text of their own, and those whose text is a control
// character.
constexpr NamedKey kNamedKeys[] = {
    {XKB_KEY_Escape, Qt::Key_Escape},
    {XKB_KEY_Tab, Qt::Key_Tab},
    {XKB_KEY_ISO_Left_Tab, Qt::Key_Backtab},
    {XKB_KEY_BackSpace, Qt::Key_Backspace},
    {XKB_KEY_Return, Qt::Key_Return},
    {XKB_KEY_KP_Enter, Qt::Key_Enter},
    {XKB_KEY_Insert, Qt::Key_Insert},
    {XKB_KEY_KP_Insert, Qt::Key_Insert},
    {XKB_KEY_Delete, Qt::Key_Delete},
    {XKB_KEY_KP_Delete, Qt::Key_Delete},
    {XKB_KEY_Pause, Qt::Key_Pause},
    {XKB_KEY_Print, Qt::Key_Print},
    {XKB_KEY_Home, Qt::Key_Home},
    {XKB_KEY_KP_Home, Qt::Key_Home},
    {XKB_KEY_End, Qt::Key_End},
    {XKB_KEY_KP_End, Qt::Key_End},
    {XKB_KEY_Left, Qt::Key_Left},
    {XKB_KEY_KP_Left, Qt::Key_Left},
    {XKB_KEY_Up, Qt::Key_Up},
    {XKB_KEY_KP_Up, Qt::Key_Up},
    {XKB_KEY_Right, Qt::Key_Right},
    {XKB_KEY_KP_Right, Qt::Key_Right},
    {XKB_KEY_Down, Qt::Key_Down},
    {XKB_KEY_KP_Down, Qt::Key_Down},
    {XKB_KEY_Prior, Qt::Key_PageUp},
    {XKB_KEY_KP_Prior, Qt::Key_PageUp},
    {XKB_KEY_Next, Qt::Key_PageDown},
    {XKB_KEY_KP_Next, Qt::Key_PageDown},
    {XKB_KEY_Shift_L, Qt::Key_Shift},
    {XKB_KEY_Shift_R, Qt::Key_Shift},
    {XKB_KEY_Control_L, Qt::Key_Control},
    {XKB_KEY_Control_R, Qt::Key_Control},
    {XKB_KEY_Alt_L, Qt::Key_Alt},
    {XKB_KEY_Alt_R, Qt::Key_Alt},
    {XKB_KEY_Meta_L, Qt::Key_Meta},
    {XKB_KEY_Meta_R, Qt::Key_Meta},
    {XKB_KEY_Super_L, Qt::Key_Meta},
    {XKB_KEY_Super_R, Qt::Key_Meta},
    {XKB_KEY_Caps_Lock, Qt::Key_CapsLock},
    {XKB_KEY_Num_Lock, Qt::Key_NumLock},
    {XKB_KEY_Scroll_Lock, Qt::Key_ScrollLock},
    {XKB_KEY_Menu, Qt::Key_Menu},
    {XKB_KEY_Help, Qt::Key_Help},
    {XKB_KEY_ISO_Level3_Shift, Qt::Key_AltGr},
};

// In keysym numbering, this range spans keypad Enter, the keypad movement keys, the operators and
// the digits, so keypad Home gets the keypad flag just as keypad 7 does.
bool onTheKeypad(std::uint32_t symbol) {
    return symbol >= XKB_KEY_KP_Space && symbol <= XKB_KEY_KP_9;
}

int namedKey(std::uint32_t symbol) {
    // F1 to F35 run contiguously both as keysyms and as Qt keys, so F5 gives Key_F1 + 4.
    if (symbol >= XKB_KEY_F1 && symbol <= XKB_KEY_F35)
        return Qt::Key_F1 + int(symbol - XKB_KEY_F1);
    for (const NamedKey& named : kNamedKeys)
        if (named.symbol == symbol)
            return named.key;
    return 0;
}

Qt::KeyboardModifiers modifiersOf(std::uint16_t state, std::uint32_t symbol) {
    Qt::KeyboardModifiers modifiers;
    modifiers.setFlag(Qt::ShiftModifier, state & kShift);
    modifiers.setFlag(Qt::ControlModifier, state & kControl);
    modifiers.setFlag(Qt::AltModifier, state & kAlt);
    modifiers.setFlag(Qt::MetaModifier, state & kMeta);
    modifiers.setFlag(Qt::KeypadModifier, onTheKeypad(symbol));
    return modifiers;
}

// The text a key types: its character, or with Control held the control
// character of a letter or sign (Ctrl+O gives U+000F).
QString textOf(std::uint32_t symbol, std::uint16_t state) {
    char32_t c = xkb_keysym_to_utf32(symbol);
    if (c == 0)
        return {};
    // Masking with 0x1f maps '@' to 0 and '[' to 0x1b; lower-case letters land on the same codes
    // as their capitals.
    if ((state & kControl) && c >= U'@' && c <= U'~')
        c &= 0x1f;
    return QString::fromUcs4(&c, 1);
}

} // namespace

XKeyboardMap::XKeyboardMap(xcb_connection_t* connection) : m_connection(connection) {}

std::unique_ptr<QKeyEvent> XKeyboardMap::KeyEventOf(const xcb_key_press_event_t& key) {
    const std::uint32_t symbol = symbolOf(key.detail, key.state);
    if (symbol == XKB_KEY_NoSymbol)
        return nullptr;
    int qtKey = namedKey(symbol);
    // A symbol that is not in the named table but has a printable character becomes that
    // character's capital, as Qt numbers such keys: 'a' gives Key_A. Control characters and DEL
    // give no event.
    if (const char32_t c = xkb_keysym_to_utf32(symbol); !qtKey && c >= U' ' && c != U'\x7f')
        qtKey = int(QChar::toUpper(c));
    if (!qtKey)
        return nullptr;
    const QString text = textOf(symbol, key.state);
    // The top bit of response_type marks an event sent by another client, and masking it lets such
    // events still count as presses or releases.
    const QEvent::Type type =
        (key.response_type & ~0x80) == XCB_KEY_PRESS ? QEvent::KeyPress : QEvent::KeyRelease;
    auto event = std::make_unique<QKeyEvent>(type, qtKey, modifiersOf(key.state, symbol), key.detail, symbol,
                                             key.state, text, false, 1);
    event->setTimestamp(key.time);
    return event;
}

// The symbol on a key's level: the second with Shift, or with Caps Lock on
// a letter, or with Num Lock on the keypad; a key with one symbol only has
// its letter's capital there.
std::uint32_t XKeyboardMap::symbolOf(std::uint8_t code, std::uint16_t state) {
    // A failed read leaves the vector empty, so the next call asks the server again.
    if (m_symbols.empty())
        read();
    if (m_perCode == 0 || code < m_firstCode)
        return XKB_KEY_NoSymbol;
    // With a first keycode of 8 and 7 symbols per keycode, keycode 38 starts at (38 - 8) * 7 =
    // 210. The check below rejects keycodes past the mapping's end.
    const std::size_t at = std::size_t(code - m_firstCode) * m_perCode;
    if (at + m_perCode > m_symbols.size())
        return XKB_KEY_NoSymbol;
    const std::uint32_t first = m_symbols[at];
    const std::uint32_t second = m_perCode > 1 ? m_symbols[at + 1] : XKB_KEY_NoSymbol;
    const bool letter = xkb_keysym_to_upper(first) != xkb_keysym_to_lower(first);
    bool shifted = (state & kShift) != 0;
    // Caps Lock flips only keys whose first symbol has two cases, so digits and signs are left
    // alone.
    if (letter && (state & kLock))
        shifted = !shifted;
    // For a keypad key listing KP_Home and then KP_7, Num Lock alone gives KP_7, and Num Lock with
    // Shift gives KP_Home.
    if (onTheKeypad(second) && (state & kNumLock))
        shifted = !shifted;
    if (!shifted)
        return first;
    if (second != XKB_KEY_NoSymbol)
        return second;
    return letter ? xkb_keysym_to_upper(first) : first;
}

void XKeyboardMap::read() {
    const xcb_setup_t* setup = xcb_get_setup(m_connection);
    if (!setup)
        return;
    const std::uint8_t first = setup->min_keycode;
    // The protocol keeps min_keycode at 8 or above, so the count is at most 248 and fits the
    // request's byte.
    const int count = setup->max_keycode - first + 1;
    xcb_get_keyboard_mapping_reply_t* reply = xcb_get_keyboard_mapping_reply(
        m_connection, xcb_get_keyboard_mapping(m_connection, first, std::uint8_t(count)), nullptr);
    if (!reply)
        return;
    const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(reply);
    const int length = xcb_get_keyboard_mapping_keysyms_length(reply);
    m_symbols.assign(symbols, symbols + length);
    m_firstCode = first;
    m_perCode = reply->keysyms_per_keycode;
    // xcb allocates the reply with malloc, so it is released with free once the symbols have been
    // copied.
    free(reply);
}
