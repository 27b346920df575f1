#pragma once

#include <QObject>
#include <functional>

class QWidget;

// A window's key preview: every key pressed while the window has the focus
// goes to the window's handler first, with its Windows virtual-key code and
// Shift mask (1 Shift, 2 Ctrl, 4 Alt), and then on to the focused control,
// unless the handler set the code to 0.
class KeyPreview : public QObject {
    Q_OBJECT
public:
    using KeyDown = std::function<void(int& keyCode, int shift)>;

    KeyPreview(QWidget& window, KeyDown keyDown);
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
    KeyDown m_keyDown;
};
