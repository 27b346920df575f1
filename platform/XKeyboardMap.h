#pragma once

#include <QKeyEvent>
#include <cstdint>
#include <memory>
#include <vector>

struct xcb_connection_t;
struct xcb_key_press_event_t;

// The window system's keyboard map, read from the server, and what a key
// event from it is as a Qt key event: the key, its text and its modifiers,
// as the window system integration gives them for an ordinary keyboard
// (letters, digits, signs, Escape, Enter, Tab, editing and movement keys,
// function keys). Used to hand a key the integration dropped to another
// window; the map is read again once the server says it changed.
class XKeyboardMap {
public:
    explicit XKeyboardMap(xcb_connection_t* connection);

    // Null for a key this map cannot name (nothing is made up).
    std::unique_ptr<QKeyEvent> KeyEventOf(const xcb_key_press_event_t& key);
    void MappingChanged() { m_symbols.clear(); }

private:
    std::uint32_t symbolOf(std::uint8_t code, std::uint16_t state);
    void read();

    xcb_connection_t* m_connection;
    std::vector<std::uint32_t> m_symbols;
    std::uint8_t m_firstCode = 0;
    std::uint8_t m_perCode = 0;
};
