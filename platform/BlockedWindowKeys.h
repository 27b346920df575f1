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
// were lost.
//
// Such keys are taken here, as the window system sent them, and kept in the
// order typed, with every key that comes behind them; once the keyboard is
// with a window that takes keys (the box, or the window that has it after a
// box closed first), they go back through the window system to that window,
// one after the other, so that each is read from the keyboard map, offered to
// the shortcuts and delivered exactly as a key typed into it. Clicks are
// left as they are: a blocked window takes none. The boxes the programs open
// through their seam already wait for the keyboard before taking input
// (platform::ShowBeforeKeysBehind); this holds for every other: the boxes Qt
// opens itself (a file box's own questions), windows made modal as they are
// shown, and a box that gets the keyboard only after that wait gave up.
// Every program has one for its whole application from the moment the
// application object is made.
class BlockedWindowKeys : public QObject, public QAbstractNativeEventFilter {
public:
    explicit BlockedWindowKeys(QObject* parent = nullptr);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    // A key event as the window system sent it.
    using RawKey = std::array<std::uint8_t, 32>;

    bool take(const RawKey& key);
    void sendIfTaken();
    void giveUpIfLong();

    std::deque<RawKey> m_keys;
    // Keys sent back and not yet come in again: those typed meanwhile wait
    // behind them.
    int m_inFlight = 0;
    QElapsedTimer m_since;
    QTimer m_look;
    bool m_askedForTheKeyboard = false;
};
