#pragma once

#include <QHash>
#include <QString>

// Which of the FTP client's commands can run, worked out from the window's
// state alone: the toolbar buttons' enabled and toggled states, and the
// states of the menu items when a menu opens. Every call recomputes all of
// them; nothing is remembered.
namespace ftp {

struct WindowState {
    bool connected = false;
    bool localSideActive = true;
    bool localFileSelected = false;
    bool remoteFileSelected = false;
    // The first selected row of each folder list; empty when none is.
    QString localFolderSelected;
    QString remoteFolderSelected;
    bool localFolderRowSelected = false;
    bool remoteFolderRowSelected = false;
    // The file clipboard: a marker, then full paths.
    QString clipboard;
    // The current local folder and the root of the volume in the drive box,
    // both with a trailing "/".
    QString localFolder;
    QString driveRoot;
    QString remotePath;
    // Whether each file list shows its list view (otherwise its details).
    bool localListView = false;
    bool remoteListView = false;
};

struct ButtonStates {
    // By button key; buttons not named here are left as they are.
    QHash<QString, bool> enabled;
    bool listViewToggled = false;
    bool detailViewToggled = false;
};

ButtonStates CommandStatesOf(const WindowState& state);

struct MenuItemState {
    bool enabled = true;
    bool checked = false;
};

// What the menus read besides the window's state: the toolbar as it stands.
struct ToolbarReading {
    QHash<QString, bool> enabled;
    QHash<QString, bool> toggled;
    bool fileAutoView = false;
};

// The items of the menus by command name (the caption without "&" and
// "..."), as they are set when their menu opens. Items always enabled and
// never checked are not named.
QHash<QString, MenuItemState> MenuStatesOf(const WindowState& state, const ToolbarReading& toolbar);

} // namespace ftp
