#pragma once

#include <QtGlobal>
#include <array>
#include <cstdint>

struct xcb_connection_t;

// The window of another program that has the keyboard, as the window
// server tells it, and keys handed on to it. A key this program read that
// was typed for a window another program was about to show goes there the
// way the window server would have sent it: to the program that made the
// window, with the state of the modifiers it was typed with, which a
// receiving program reads from the key itself for a key sent on.
class KeyboardOwner {
public:
    using RawKey = std::array<std::uint8_t, 32>;

    explicit KeyboardOwner(xcb_connection_t* connection);

    // The process whose window has the keyboard now: 0 when none can be
    // told (no window has it, or the window manager's own window).
    qint64 Program();
    // Sends a key press or release as read from the server to the window
    // that has the keyboard; false where it has gone.
    bool Send(const RawKey& key);

private:
    std::uint32_t focus();
    qint64 programOf(std::uint32_t window);
    std::uint32_t pidAtom();

    xcb_connection_t* m_connection;
    std::uint32_t m_pidAtom = 0;
};
