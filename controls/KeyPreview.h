#pragma once

#include <QObject>
#include <functional>

class QKeyEvent;
class QWidget;

// A window's key preview: every key pressed while the window has the focus
// goes to the window's handler first, with its Windows virtual-key code and
// Shift mask (1 Shift, 2 Ctrl, 4 Alt), and then on to the focused control,
// unless the handler set the code to 0.
//
// The handler runs while the key is being delivered, never a turn later: a
// dialog or box its command opens is up before the keys typed behind the
// hot key are handed out, so they reach the dialog and not the control
// behind it. The companions' window keys come through here; the main
// window's hot keys take the same first receiver (HotkeysEventFilter).
class KeyPreview : public QObject {
    Q_OBJECT
public:
    using KeyDown = std::function<void(int& keyCode, int shift)>;
    // The key itself; true when the window took it, so that the focused
    // control does not get it too.
    using KeyTaken = std::function<bool(QKeyEvent& key)>;

    KeyPreview(QWidget& window, KeyDown keyDown);
    KeyPreview(QWidget& window, KeyTaken keyTaken);
    ~KeyPreview() override;

    // Whether `watched` is the first receiver in `window` of a key event: a
    // key its control leaves unused travels on to the control's parents, and
    // only the first counts, so that no key is seen twice. The window's own
    // focus widget counts too while the window is not (yet) the active one
    // again, as after a dialog closed: keys still reach it then.
    static bool IsFirstReceiver(const QWidget& window, QObject* watched);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& m_window;
    KeyTaken m_keyTaken;
};
