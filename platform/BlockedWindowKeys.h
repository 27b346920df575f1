#pragma once

#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <array>
#include <cstdint>
#include <deque>

// Keys the window system sends to a window that a modal box blocks. The
// window system sends each key to the native window that has the keyboard
// as it is typed; a command that opens a modal box (Open, Save As, a
// question, a wizard) shows the box at once, but the box gets the keyboard
// only some time later, and Qt drops every key meant for a blocked window
// before any widget or filter sees it: Escape typed right behind Ctrl+O
// left the box open, the first letters of a name typed right behind Save As
// were lost. Qt also reads every key the window system has sent so far
// before it hands the first one out: a key read together with the command's
// key was meant for the window behind when read, and dropped when handed
// out after the command had opened its box.
//
// So a key goes on to Qt only when the window it goes to takes keys and Qt
// has handed out the key before it.
// Any other is taken here, as the window system sent it, with every key
// typed behind it; in turn, once the keyboard is with a window that takes
// keys (the box, or the window that has it after a box closed first), each
// goes back through the window system to that window, one a turn, so that it
// is read from the keyboard map, offered to the shortcuts and delivered
// exactly as a key typed into it. Clicks are left as they are: a blocked
// window takes none. The boxes the programs open through their seam also
// wait for the keyboard before taking input (platform::ShowBeforeKeysBehind);
// this holds for every box and window, whoever opens it. Every program has
// one for its whole application from the moment the application object is
// made.
class BlockedWindowKeys : public QObject, public QAbstractNativeEventFilter {
public:
    explicit BlockedWindowKeys(QObject* parent = nullptr);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A key event as the window system sent it.
    using RawKey = std::array<std::uint8_t, 32>;

    bool mayPass(const void* message) const;
    void pass(const void* message);
    bool handsOutTheKey(const QEvent& event) const;
    void sendNext();
    void look();

    // Taken, oldest first.
    std::deque<RawKey> m_keys;
    // One key sent back, not yet come in again.
    bool m_inFlight = false;
    // A key let through that Qt has not handed out yet.
    bool m_unhanded = false;
    std::uint32_t m_commandTime = 0;
    QElapsedTimer m_unhandedSince;
    QElapsedTimer m_inFlightSince;
    // Since a key last went on.
    QElapsedTimer m_since;
    QTimer m_look;
    bool m_askedForTheKeyboard = false;
};
