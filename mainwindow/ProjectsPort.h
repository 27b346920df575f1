#pragma once

#include <QString>

// The projects-and-plug-in services that the main window's commands call.
// Until the projects subsystem lands nothing is open and no plug-in runs.
class ProjectsPort {
public:
    virtual ~ProjectsPort() = default;

    // A command of the projects pane ("ProjectOpen", "ProjectAdd", ...).
    virtual QString ProjectCommand(const QString&, bool, const QString&) { return QString(); }
    // Opens a project file (the empty name asks for one); the new node's key.
    virtual QString OpenProject(const QString&, bool, bool) { return QString(); }
};
