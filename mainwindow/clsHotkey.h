#pragma once

#include <QString>

// One binding of the hot-key table: a key text and the command it runs.
class clsHotkey {
public:
    QString KeyCode; // "Ctrl+Shift+F5", or "(None)" for a command listed without a key
    QString action;  // the command name given to the dispatcher
    QString Image;   // picture name shown by the customise dialog
    bool Fixed = false;
};
