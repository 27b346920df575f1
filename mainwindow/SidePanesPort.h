#pragma once

#include <QString>

// The side-pane services that the main window's commands call: the pane's
// views and the commands of the Local Files, Tasks and Code Snippets panes.
class SidePanesPort {
public:
    virtual ~SidePanesPort() = default;

    virtual void SetSidePaneView(int) {}
    virtual QString FilesCommand(const QString&, bool) { return QString(); }
    virtual void TasksCommand(const QString&) {}
    virtual QString SnippetCommand(const QString&, bool) { return QString(); }
    virtual void RefreshAttributeSheet(bool) {}
    // Selects every item of the file list, first to last.
    virtual void SelectAllFiles() {}
};
