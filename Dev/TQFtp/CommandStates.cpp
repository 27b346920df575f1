/*
 * Turns a WindowState snapshot into enabled and toggled flags keyed by command name.
 * CommandStatesOf sets them for the toolbar, and MenuStatesOf for the menus, which mostly copy the
 * toolbar's enabled flags from a ToolbarReading. Commands act on whichever side is active, so most
 * results pick the local or the remote fields by localSideActive. Remote file commands also need a
 * connection; local ones do not.
 */
#include "Dev/TQFtp/CommandStates.h"

namespace ftp {

namespace {

bool removableFolder(bool rowSelected, const QString& firstSelected) {
    // ".." is the row that leads to the parent folder, and it is never removable.
    return rowSelected && firstSelected != u"..";
}

bool canMoveUp(const WindowState& state) {
    // Both paths carry a trailing "/", so the local folder matches the drive root only when it is
    // that root itself.
    if (state.localSideActive)
        return state.localFolder != state.driveRoot;
    return !state.remotePath.isEmpty() && state.remotePath != u"/";
}

} // namespace

ButtonStates CommandStatesOf(const WindowState& s) {
    ButtonStates out;
    QHash<QString, bool>& on = out.enabled;
    on[QStringLiteral("Put File(s)")] = s.connected && s.localFileSelected;
    on[QStringLiteral("Get File(s)")] = s.connected && s.remoteFileSelected;
    const bool local = s.localSideActive;
    on[QStringLiteral("Remove Directory")] =
        local ? removableFolder(s.localFolderRowSelected, s.localFolderSelected)
              : removableFolder(s.remoteFolderRowSelected, s.remoteFolderSelected);
    on[QStringLiteral("Cut")] = local && s.localFileSelected;
    on[QStringLiteral("Copy")] = local && s.localFileSelected;
    // The clipboard starts with a one-character marker, so only a longer text holds a path to
    // paste.
    on[QStringLiteral("Paste")] = local && s.clipboard.size() > 1;
    const bool fileCommand = local ? s.localFileSelected : s.connected && s.remoteFileSelected;
    on[QStringLiteral("Delete")] = fileCommand;
    on[QStringLiteral("View")] = fileCommand;
    on[QStringLiteral("Execute")] = fileCommand;
    on[QStringLiteral("Refresh")] = local || s.connected;
    on[QStringLiteral("Move Up One Directory Level")] = canMoveUp(s);
    on[QStringLiteral("Make Directory")] = local || s.connected;
    const bool listView = local ? s.localListView : s.remoteListView;
    out.listViewToggled = listView;
    out.detailViewToggled = !listView;
    return out;
}

QHash<QString, MenuItemState> MenuStatesOf(const WindowState& s, const ToolbarReading& toolbar) {
    QHash<QString, MenuItemState> items;
    const auto asButton = [&](const QString& item, const QString& button) {
        // A button missing from the reading counts as enabled.
        items[item].enabled = toolbar.enabled.value(button, true);
    };
    items[QStringLiteral("Connect")].enabled = !s.connected;
    items[QStringLiteral("Disconnect")].enabled = s.connected;
    for (const char* key : {"Refresh", "Cut", "Copy", "Paste", "Delete", "Put File(s)", "Get File(s)",
                            "Move Up One Directory Level", "Make Directory", "Remove Directory"})
        asButton(QLatin1String(key), QLatin1String(key));
    const bool view = toolbar.enabled.value(QStringLiteral("View"), true);
    // The built-in viewer shows local files only.
    items[QStringLiteral("View in File Viewer")].enabled = view && s.localSideActive;
    items[QStringLiteral("View Externally")].enabled = view;
    items[QStringLiteral("File AutoView")].checked = toolbar.fileAutoView;
    asButton(QStringLiteral("Execute"), QStringLiteral("Execute"));
    // Rename takes the Execute button's enabled state.
    asButton(QStringLiteral("Rename"), QStringLiteral("Execute"));
    items[QStringLiteral("Change Directory")].enabled = s.connected && !s.localSideActive;
    for (const char* mode :
         {"Auto File Transfer Mode", "ASCII File Transfer Mode", "Binary File Transfer Mode"})
        items[QLatin1String(mode)].checked = toolbar.toggled.value(QLatin1String(mode), false);
    const bool listView = s.localSideActive ? s.localListView : s.remoteListView;
    items[QStringLiteral("List View")].checked = listView;
    items[QStringLiteral("Detail View")].checked = !listView;
    return items;
}

} // namespace ftp
