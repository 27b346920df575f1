#pragma once

#include "mainwindow/Hotkeys.h"

#include <QObject>
#include <functional>

class QKeyEvent;
class QWidget;

// Gives the keys pressed in one window to the window's key handler before
// the focused control sees them. Installed on the application, it sees a key
// before any shortcut or menu access key: a key bound in the hot-key table
// is claimed from them, and a key that the handler uses up (its code set to
// 0) never reaches the control.
class HotkeysEventFilter : public QObject {
    Q_OBJECT
public:
    // The window's key handler: virtual-key code (set it to 0 to use the key
    // up), Shift mask (1 Shift, 2 Ctrl, 4 Alt) and the focused widget.
    using KeyDown = std::function<void(int& keyCode, int shift, const QWidget* focus)>;

    HotkeysEventFilter(QWidget& window, const Hotkeys& hotkeys, KeyDown keyDown);
    // A window whose key handler is the hot-key table alone.
    HotkeysEventFilter(QWidget& window, const Hotkeys& hotkeys, const Hotkeys::Dispatcher& dispatch);
    ~HotkeysEventFilter() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isBound(const QKeyEvent& event) const;

    QWidget& m_window;
    const Hotkeys& m_hotkeys;
    KeyDown m_keyDown;
};
