#pragma once

#include <QString>

// The folder tree of the Local Files pane, as the main window sets it.
class FolderBoxPort {
public:
    virtual ~FolderBoxPort() = default;

    virtual void SetPath(const QString&) {}
    virtual void Refresh() {}
    // The selected folder, ending in "/"; "" when none is selected or it has no folder.
    virtual QString Path() const { return QString(); }
};
