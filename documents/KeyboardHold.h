#pragma once

#include <QObject>
#include <memory>
#include <vector>

class QKeyEvent;
class QWidget;
class QWindow;

// Holds the keyboard on a window of its own while the native window of an
// active window is remade, for as long as it lives. The window system sends
// each key to the native window that has the keyboard as it is typed, and
// the keys sent to a native window that goes are dropped unseen, as are
// those typed before the new one has the keyboard. Every key that comes in
// meanwhile, for any window of the program, is kept; once the remade window
// has the keyboard back (it asks for it), the hold ends and the keys go to
// it in the order typed.
class KeyboardHold : public QObject {
public:
    explicit KeyboardHold(QWidget& window);
    ~KeyboardHold() override;
    KeyboardHold(const KeyboardHold&) = delete;
    KeyboardHold& operator=(const KeyboardHold&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void awaitTheKeyboard();

    QWidget& m_window;
    std::unique_ptr<QWindow> m_holder;
    std::vector<std::unique_ptr<QKeyEvent>> m_keys;
};
