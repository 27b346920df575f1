#pragma once

#include "mainwindow/FolderBoxPort.h"
#include "mainwindow/FunctionDispatch.h"
#include "mainwindow/LoaderSteps.h"

#include <memory>

class IconMenu;

// The main window's services as far as they exist: the state, and for each
// subsystem still to come a port that does the least it must (no document
// is open, nothing is shown). A main window owns one and replaces a port
// when the subsystem behind it lands.
class MainWindowSeams {
public:
    MainWindowSeams();
    ~MainWindowSeams();

    MainWindowState state;
    std::unique_ptr<SourceEditorPort> editor;
    std::unique_ptr<DocumentsViewsPort> documents;
    std::unique_ptr<ProjectsPort> projects;
    std::unique_ptr<FolderBoxPort> folderBox;
    std::unique_ptr<SidePanesPort> panes;
    std::unique_ptr<ToolsPort> tools;
    std::unique_ptr<OptionsPort> options;
    std::unique_ptr<MainWindowPort> window;
    std::unique_ptr<CommandSeams> commands;
    std::unique_ptr<PluginHostPort> pluginHost;
    std::unique_ptr<IconMenu> iconMenu;
    mainwindow::StepReporter report;

    // The dispatcher's view of these services (no Tools-menu plug-ins yet:
    // MainWindowCommands adds them); settings come from the program's
    // settings store.
    MainWindowContext context();
};
