#pragma once

#include <QObject>

namespace platform {

// Whether Caps Lock is on, as the display's keyboard indicator shows it; false where no display
// tells (offscreen).
bool CapsLockOn();

// The Insert key's toggle state: off when the program starts, flipped by every press of Insert in
// the program.
bool InsertToggleOn();

// Tells when either state may have changed: Caps Lock or Insert pressed or released in the program,
// or the program active again (the lock may have been switched in another program meanwhile).
class KeyStateWatcher : public QObject {
    Q_OBJECT
public:
    // The one watcher of the program, which also keeps the Insert toggle.
    static KeyStateWatcher& instance();

signals:
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyStateWatcher();
};

} // namespace platform
