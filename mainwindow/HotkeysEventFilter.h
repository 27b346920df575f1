#pragma once

#include "mainwindow/Hotkeys.h"

#include <QObject>
#include <functional>

class QKeyEvent;
class QWidget;

// Hands the keys pressed in one window to its hot-key table. Installed on
// the application, it sees a key before the focused control and before any
// shortcut or menu access key: a bound key runs its command and is used up,
// any other key goes on as usual.
class HotkeysEventFilter : public QObject {
    Q_OBJECT
public:
    HotkeysEventFilter(QWidget& window, const Hotkeys& hotkeys, Hotkeys::Dispatcher dispatch);
    ~HotkeysEventFilter() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool inWindow(QObject* watched) const;
    bool isBound(const QKeyEvent& event) const;

    QWidget& m_window;
    const Hotkeys& m_hotkeys;
    Hotkeys::Dispatcher m_dispatch;
};
