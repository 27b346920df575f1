#pragma once

#include "mainwindow/CommandSeams.h"
#include "mainwindow/DocumentsViewsPort.h"
#include "mainwindow/FolderBoxPort.h"
#include "mainwindow/LoaderSteps.h"
#include "mainwindow/MainWindowPort.h"
#include "mainwindow/MainWindowState.h"
#include "mainwindow/OptionsPort.h"
#include "mainwindow/PluginHostPort.h"
#include "mainwindow/ProjectsPort.h"
#include "mainwindow/SidePanesPort.h"
#include "mainwindow/SourceEditorPort.h"
#include "mainwindow/ToolsMenuPlugins.h"
#include "mainwindow/ToolsPort.h"

#include <QString>
#include <functional>

class IconMenu;

// Everything the dispatcher and the routing of keys and toolbars reach: the
// main window's state, its source editor, the services of the other
// subsystems and the error reporter. The pointers are not owned and must
// outlive their users.
struct MainWindowContext {
    MainWindowState* state = nullptr;
    SourceEditorPort* editor = nullptr;
    DocumentsViewsPort* documents = nullptr;
    ProjectsPort* projects = nullptr;
    SidePanesPort* panes = nullptr;
    ToolsPort* tools = nullptr;
    OptionsPort* options = nullptr;
    MainWindowPort* window = nullptr;
    CommandSeams* commands = nullptr;
    FolderBoxPort* folderBox = nullptr;
    // The window's one icon menu, whose model the pop-up menus are built in.
    IconMenu* iconMenu = nullptr;
    PluginHostPort* pluginHost = nullptr;
    // The plug-ins of the Tools menu.
    ToolsMenuPlugins* plugins = nullptr;
    // Asked for each failed step of a command: retry, go on or leave.
    mainwindow::StepReporter report;
    // Reads a setting: section, value name, default.
    std::function<QString(const QString&, const QString&, const QString&)> setting;
};

// The one place where a command name becomes an action. Exact names are
// compared case-sensitively with the vocabulary, then the pane prefixes
// ("Files", "Project", "Tasks", "Snippet") and "ExtApp" are tried, and any
// other name goes to element insertion.
class FunctionDispatcher {
public:
    explicit FunctionDispatcher(MainWindowContext context);

    // Runs the command; returns when it has finished (modeless windows that
    // it opens stay open). The result is false for every command (only
    // "Indent" computes it, from the editor's answer, which is always true).
    bool FunctionDispatch(const QString& Key);

    MainWindowContext& context() { return m_context; }

private:
    MainWindowContext m_context;
};
