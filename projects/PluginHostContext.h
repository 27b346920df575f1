#pragma once

#include <QString>
#include <functional>

class DocumentWorkspace;
class ProjectTreeSeam;
class ProjectsPort;

// What the host object reaches of the main window while a plug-in runs: the
// open documents with the source editor, the projects tree and the project
// opener (both asked for at each call, since the projects subsystem puts
// its own in place), and the command dispatcher.
struct PluginHostContext {
    DocumentWorkspace* documents = nullptr;
    std::function<ProjectTreeSeam*()> projectTree;
    std::function<ProjectsPort*()> projects;
    std::function<bool(const QString&)> dispatch;
};
