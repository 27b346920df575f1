#pragma once

#include "mainwindow/SidePanesPort.h"

#include <functional>

class MainWindowControls;
struct MainWindowFields;
struct MainWindowState;

// The side pane of the main window as far as it is built: showing a view
// (its tab, caption and toolbar) or hiding the pane, and remembering the
// view for the Document Source view and the next start. The views' own
// contents and commands are still to come.
class WindowSidePanes : public SidePanesPort {
public:
    WindowSidePanes(MainWindowState& state, MainWindowFields& fields, MainWindowControls& controls)
        : m_state(state), m_fields(fields), m_controls(controls) {}

    void SetSidePaneView(int view) override;
    void TasksCommand(const QString& command) override {
        if (tasksCommand)
            tasksCommand(command);
    }

    // The Tasks view's commands.
    std::function<void(const QString&)> tasksCommand;

private:
    MainWindowState& m_state;
    MainWindowFields& m_fields;
    MainWindowControls& m_controls;
};
