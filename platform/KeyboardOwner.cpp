#include "platform/KeyboardOwner.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

namespace {

// A window's own program is found on it or, for a window inside another,
// on the one it lies in; a few steps up reach the top of any window tree.
constexpr int kMostStepsUp = 8;

template <typename Reply> using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply> Owned<Reply> owned(Reply* reply) {
    return Owned<Reply>(reply, &std::free);
}

} // namespace

KeyboardOwner::KeyboardOwner(xcb_connection_t* connection) : m_connection(connection) {}

std::uint32_t KeyboardOwner::focus() {
    const auto reply =
        owned(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    // None and PointerRoot name no window.
    return reply && reply->focus > XCB_INPUT_FOCUS_POINTER_ROOT ? reply->focus : XCB_NONE;
}

std::uint32_t KeyboardOwner::pidAtom() {
    if (m_pidAtom == XCB_NONE) {
        static constexpr char kName[] = "_NET_WM_PID";
        const auto reply = owned(xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 1, sizeof kName - 1, kName), nullptr));
        m_pidAtom = reply ? reply->atom : XCB_NONE;
    }
    return m_pidAtom;
}

qint64 KeyboardOwner::programOf(std::uint32_t window) {
    for (int step = 0; window != XCB_NONE && pidAtom() != XCB_NONE && step < kMostStepsUp; ++step) {
        const auto pid = owned(xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, window, pidAtom(), XCB_ATOM_CARDINAL, 0, 1),
            nullptr));
        if (pid && pid->format == 32 && xcb_get_property_value_length(pid.get()) == 4)
            return *static_cast<const std::uint32_t*>(xcb_get_property_value(pid.get()));
        const auto tree =
            owned(xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr));
        if (!tree || tree->parent == tree->root)
            return 0;
        window = tree->parent;
    }
    return 0;
}

qint64 KeyboardOwner::Program() {
    return programOf(focus());
}

bool KeyboardOwner::Send(const RawKey& key) {
    const std::uint32_t to = focus();
    if (to == XCB_NONE)
        return false;
    xcb_key_press_event_t sent;
    std::memcpy(&sent, key.data(), sizeof sent);
    sent.event = to;
    sent.child = XCB_NONE;
    sent.same_screen = 1;
    // No event mask: the server gives it to the program that made the window.
    xcb_send_event(m_connection, 0, to, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&sent));
    xcb_flush(m_connection);
    return true;
}
