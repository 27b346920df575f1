#pragma once

#include <QObject>

// A button's letter (Alt and the underlined letter, or a button's own
// shortcut) clicks it at once, as a mouse click does, rather than after the
// pressed look the toolkit shows for a tenth of a second. In that tenth the
// keys typed behind the letter reached whatever had the focus before the
// click (the list of the page Next leaves, the button itself) and were lost
// to the box the click gives the focus. Every program has one for its whole
// application from the moment the application object is made.
class MnemonicClicks : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
