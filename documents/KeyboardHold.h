#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <vector>

class QKeyEvent;
class QWidget;
class QWindow;

// Holds the keyboard on a window of its own while the native window of an
// active window is remade. The window system sends each key to the native
// window that has the keyboard as it is typed, and the keys sent to a native
// window that goes are dropped unseen, as are those typed before the new one
// has the keyboard. Every key that comes in meanwhile, for any window of the
// program, is kept; once the remade window has the keyboard back, the hold
// ends and the keys go to it in the order typed. The program goes on
// meanwhile: nothing waits for the hold to end.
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
    bool windowHasTheKeyboard() const;
    void end();

    QPointer<QWidget> m_window;
    std::unique_ptr<QWindow> m_holder;
    std::vector<std::unique_ptr<QKeyEvent>> m_keys;
    QTimer m_look;
    int m_looks = 0;
};
