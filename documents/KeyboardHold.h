#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <deque>
#include <memory>

class QWidget;
class QWindow;

// Holds the keyboard on a window of its own while the native window of an
// active window is remade. The window system sends each key to the native
// window that has the keyboard as it is typed, and the keys sent to a native
// window that goes are dropped unseen, as are those typed before the new one
// has the keyboard. Every key that comes in meanwhile is kept, with the
// window of the program it was typed into; once the remade window has the
// keyboard back, or another window of the program took it, the hold ends and
// each key goes, in the order typed and one a turn, to its window the way a
// key typed then would: offered to the shortcuts first, then to the widget
// with the focus, or to a modal box a key before it opened. Where the window
// system does not give the keyboard back in time, the hold lets it go and
// hands the keys over once the window system has said which window has it.
// The program goes on meanwhile: nothing waits for the hold to end.
class KeyboardHold : public QObject {
public:
    // Starts holding the keyboard for `window`; null where the keyboard
    // cannot be grabbed (offscreen, where no native window is remade
    // either), and nothing is held.
    static KeyboardHold* Start(QWidget& window);
    // Ends the hold once the remade window has the keyboard, or has had
    // time enough to get it; the hold then deletes itself.
    void EndOnceTheWindowHasTheKeyboard();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit KeyboardHold(QWidget& window);
    struct HeldKey {
        QPointer<QWidget> window;
        std::unique_ptr<QEvent> key;
    };

    QWidget* typedInto(QObject* window) const;
    QWidget* windowFor(QWidget& typed);
    bool keyboardSettled() const;
    void look();
    void letGo();
    void handOver();

    QPointer<QWidget> m_window;
    std::unique_ptr<QWindow> m_holder;
    std::deque<HeldKey> m_keys;
    QTimer m_look;
    int m_looks = 0;
    bool m_released = false;
};
