#pragma once

#include <QObject>

// A pop-up menu holds the keyboard while it shows, so the window system
// queues every key typed meanwhile for the menu's own window, also those
// typed right behind the choice that closes it. They reach the menu after it
// has closed, where they would be lost; this passes each on to the widget
// that now has the keyboard (the box the choice opened, or the window the
// menu came from), in the order typed. Every program has one for its whole
// application from the moment the application object is made.
class ClosedMenuKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
