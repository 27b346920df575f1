#pragma once

#include "platform/KeyboardOwner.h"
#include "platform/XKeyboardMap.h"

#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <array>
#include <bitset>
#include <cstdint>
#include <deque>
#include <memory>

class QKeyEvent;
class QWidget;
class QWindow;

// Keys typed into a window that a modal box has come to stand over, or
// that a command's new window is about to take from. The window system
// sends each key to the window that has the keyboard as it is typed, and
// the window system integration reads every event waiting and aims each
// key at a window before it hands the first one out. A key typed right
// behind a command that opens a box (Escape behind Ctrl+O, a name behind
// Save As) is thus aimed at the window behind, which the box blocks by the
// time the key is handed out, and Qt drops it unseen; one typed behind a
// command that opens a window blocking nothing (a results window, a tool
// window) lands in the window behind, in the user's page.
//
// Each key is noted as it is read, in the order read; as Qt hands out the
// events read after it (a key or a click), or at the end of its turn, a
// key it never handed out whose window the box now blocks goes to the box
// instead, there and then: before the event after it, so every key and
// click keeps the place the window system gave it. Only those keys move,
// and those read with the key of a command that opened a window that takes
// the keyboard (shown in their turn, whichever way it was shown): any other
// key Qt delivered, or one for a window no box blocks (a menu, another
// window), is left as it is; a key's release follows its press. A new
// window that blocks nothing and has yet to get the keyboard has them kept
// for it, with every key after them, until it has the keyboard; should it
// close first, not get it in time, or a click come, they go in order where
// they were typed. Keys typed behind a command that starts another program
// whose window will take the keyboard are kept the same way and handed on
// to that window once it has it. Should the box close and Qt then hand
// the key to the window behind, it is not delivered a second time. Every
// program has one from the moment its application object is made.
class KeysBehindABox : public QObject, public QAbstractNativeEventFilter {
public:
    explicit KeysBehindABox(QObject* parent = nullptr);

    // A window manager that never gives a window the keyboard has the keys
    // typed for it kept no longer than this.
    static constexpr int kMostKeyboardWaitMs = 2000;
    // A program just started has this long to show its window.
    static constexpr int kMostProgramWaitMs = 5000;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    // A command just started the program `pid`, whose window is to take
    // the keyboard: the keys typed from now on that Qt has yet to hand out
    // go to that window once it has the keyboard.
    static void TypedForProgram(qint64 pid);
    // The same for a program that cannot be named (the desktop's opener
    // may start one or hand over to one already running): the first window
    // of another program to take the keyboard gets the keys.
    static constexpr qint64 kAnotherProgram = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using RawKey = KeyboardOwner::RawKey;
    // A key as the window system names it: when, which key, press or
    // release; and where among the keys read it came.
    struct KeyId {
        std::uint32_t time = 0;
        std::uint8_t code = 0;
        bool press = false;
        bool operator==(const KeyId& other) const {
            return time == other.time && code == other.code && press == other.press;
        }
    };
    struct ReadKey {
        KeyId id;
        std::uint64_t serial = 0;
        RawKey raw{};
        QPointer<QWindow> aimedAt;
        // The window a command opened for it, where one did.
        QPointer<QWidget> typedFor;
        QElapsedTimer since;
    };
    // A key kept for a new window until it has the keyboard.
    struct HeldKey {
        QPointer<QWindow> aimedAt;
        QPointer<QWidget> typedFor;
        // Or the program it was typed for.
        qint64 program = 0;
        RawKey raw{};
        std::unique_ptr<QKeyEvent> typed;
    };
    struct MovedKey {
        KeyId id;
        std::uint64_t serial = 0;
        QElapsedTimer since;
    };

    void opened(QWidget& window);
    bool handedOut(QKeyEvent& key);
    bool typedForANewWindow(const ReadKey& read, QKeyEvent& key);
    bool claim(const ReadKey& key);
    void hold(const ReadKey& key, const QKeyEvent& typed);
    void handHeldOut(bool now);
    bool stillWaiting(const HeldKey& key, qint64 keyboardProgram) const;
    bool awaitingProgram() const;
    static bool theirs(qint64 program, qint64 keyboardProgram);
    QWidget* heldKeyGoesTo(const HeldKey& key) const;
    void pointerHandedOut(std::uint32_t time);
    void passed(std::size_t count);
    bool toTheBox(const ReadKey& key);
    bool handTo(QWidget& window, const ReadKey& key, const QKeyEvent& typed);
    bool blocked(const ReadKey& key) const;
    bool movedAlready(const KeyId& id, bool lastOfIt);
    void endOfTurn();
    XKeyboardMap* map();
    KeyboardOwner* owner();

    std::deque<ReadKey> m_read;
    std::deque<MovedKey> m_moved;
    std::deque<HeldKey> m_held;
    QElapsedTimer m_heldSince;
    QTimer m_lookAtHeld;
    qint64 m_program = 0;
    QElapsedTimer m_programSince;
    std::unique_ptr<KeyboardOwner> m_owner;
    std::bitset<256> m_pressedInTheBox;
    std::uint64_t m_serial = 0;
    QTimer m_endOfTurn;
    std::unique_ptr<XKeyboardMap> m_map;
};
