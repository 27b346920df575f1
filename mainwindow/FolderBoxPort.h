#pragma once

#include <QString>

// The folder tree of the Local Files pane, as the main window sets it.
class FolderBoxPort {
public:
    virtual ~FolderBoxPort() = default;

    virtual void SetPath(const QString&) {}
    virtual void Refresh() {}
};
