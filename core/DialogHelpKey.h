#pragma once

#include <QObject>

// F1 in any dialog of a program opens the program's help page, as F1 does in
// its main window: a dialog holds the keys while it is open, so the main
// window's own key never sees them. One watcher serves the whole program,
// its plug-ins' dialogs and message boxes included.
class DialogHelpKey : public QObject {
    Q_OBJECT
public:
    // Watches the application's keys from now on; once, however often asked.
    static void Install();
    // Opens modMain::HelpFile() with the desktop's viewer, or says it could not.
    static void OpenHelp();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
