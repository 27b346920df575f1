/*
 * Builds the item lists of the four context menus of the FTP client's file and folder lists from
 * plain state structs, and copies such a list into a clsMenus model. For each item, the menu
 * functions decide from the state alone whether it is disabled or ticked. Small helpers make
 * separators, ordinary items and checkable items, so each menu function reads as a table in
 * display order. CleanMenuCaption turns a designed menu-bar caption into a command name, and
 * IsViewableFile decides which view command the local file menu offers.
 */
#include "Dev/TQFtp/PaneMenus.h"

#include "Dev/TQFtp/FileViewer.h"
#include "core/Paths.h"
#include "core/TextHelpers.h"
#include "core/clsMenus.h"

namespace ftp {

namespace {

// Separator keys are numbered ("Bar1", "Bar2", ...) so that each separator within one menu has its
// own key; the caption "-" is what marks it as a separator.
PaneMenuItem separator(int number) {
    return {QStringLiteral("Bar") + QString::number(number), QStringLiteral("-"), QString(), QString()};
}

// An ordinary item that cannot be ticked; the char literals are read as Latin-1.
PaneMenuItem item(const char* key, const char* caption, const char* hotkey, const char* image,
                  bool disabled) {
    return {QLatin1String(key),
            QLatin1String(caption),
            QLatin1String(hotkey),
            QLatin1String(image),
            false,
            false,
            disabled};
}

PaneMenuItem tick(const char* key, const char* caption, bool checked) {
    return {QLatin1String(key), QLatin1String(caption), QString(), QString(), true, checked, false};
}

PaneMenuItem refresh(bool disabled) {
    return item("Refresh", "Re&fresh", "F5", "refresh", disabled);
}

PaneMenuItem listView(bool on) {
    return tick("List View", "&List View", on);
}

// Ticked exactly when List View is not, so one of the two view items is always checked.
PaneMenuItem detailView(bool listViewOn) {
    return tick("Detail View", "Det&ail View", !listViewOn);
}

PaneMenuItem moveUp(bool disabled) {
    return item("Move Up One Directory Level", "Move &Up One Directory Level", "", "up1lvl", disabled);
}

PaneMenuItem makeDirectory(bool disabled) {
    return item("Make Directory", "&Make Directory", "", "newfold", disabled);
}

// Disabled with no selected row, and on the ".." row, which only climbs and cannot be removed.
PaneMenuItem removeDirectory(bool rowSelected, const QString& name) {
    return item("Remove Directory", "&Remove Directory", "", "delfold", !rowSelected || name == u"..");
}

} // namespace

// Example: "&Open...|Ctrl+O|open" is cut to "&Open...", trimmed, loses "&" to give "Open...", then
// loses "..." to give "Open".
QString CleanMenuCaption(const QString& design) {
    QString caption = modMain::TrimBlanks(design.section(u'|', 0, 0));
    return caption.remove(u'&').remove(QStringLiteral("..."));
}

bool IsViewableFile(const QString& file, const QString& fileExtensions) {
    const QString extension = modMain::GetFileExtension(file);
    return IsPictureExtension(extension) || IsTextExtension(extension, fileExtensions);
}

QList<PaneMenuItem> LocalFileMenu(const LocalFileMenuState& s) {
    const bool none = s.selectedFile.isEmpty();
    // With a selected file the viewer can show, the item is "View in File Viewer" and is always
    // enabled. Otherwise it is "View Externally", which is disabled only when no file is selected.
    // For example, a selected file that is not viewable gets an enabled "View Externally".
    const PaneMenuItem view = !none && IsViewableFile(s.selectedFile, s.fileExtensions)
                                  ? item("View in File Viewer", "View in File &Viewer", "", "preview", false)
                                  : item("View Externally", "View E&xternally", "", "preview", none);
    return {
        refresh(false),
        separator(1),
        item("Cut", "Cu&t", "Ctrl+X", "cut", none),
        item("Copy", "&Copy", "Ctrl+C", "copy", none),
        item("Paste", "&Paste", "Ctrl+V", "paste", s.clipboard.size() < 2),
        item("Delete", "&Delete", "Del", "delete", none),
        separator(2),
        view,
        tick("File AutoView", "File Aut&oView", s.fileAutoView),
        separator(3),
        item("Execute", "&Execute", "Ctrl+E", "execute", none),
        item("Rename", "Re&name...", "", "", none),
        item("Put File(s)", "P&ut File(s)...", "Ctrl+P", "upload", none || !s.connected),
        separator(4),
        listView(s.listView),
        detailView(s.listView),
    };
}

QList<PaneMenuItem> LocalFolderMenu(const LocalFolderMenuState& s) {
    return {
        refresh(false),
        separator(1),
        moveUp(s.localFolder == modMain::AddSlash(s.driveRoot)),
        makeDirectory(false),
        removeDirectory(s.rowSelected, s.selectedName),
    };
}

QList<PaneMenuItem> RemoteFileMenu(const RemoteFileMenuState& s) {
    const bool none = !s.rowSelected;
    return {
        refresh(!s.connected),
        separator(1),
        item("Delete", "&Delete", "Del", "delete", none),
        separator(2),
        item("View Externally", "View E&xternally", "", "preview", none),
        separator(3),
        item("Execute", "&Execute", "Ctrl+E", "execute", none),
        item("Rename", "Re&name...", "", "", none),
        item("Get File(s)", "&Get File(s)...", "Ctrl+G", "download", none),
        separator(4),
        listView(s.listView),
        detailView(s.listView),
    };
}

QList<PaneMenuItem> RemoteFolderMenu(const RemoteFolderMenuState& s) {
    // Climbing is disabled without a connection, and when the remote path is empty or "/".
    return {
        refresh(!s.connected),
        separator(1),
        moveUp(!s.connected || s.remotePath.isEmpty() || s.remotePath == u"/"),
        item("Change Directory", "&Change Directory", "", "", !s.connected),
        makeDirectory(!s.connected),
        removeDirectory(s.rowSelected, s.selectedName),
    };
}

// The model is cleared and given one new menu, which Menu(1) then returns; if it returns nothing,
// no items are added.
void FillPopupModel(clsMenus& menus, const QList<PaneMenuItem>& items) {
    menus.Clear();
    menus.Add();
    const std::shared_ptr<clsMenu> menu = menus.Menu(1);
    if (!menu)
        return;
    for (const PaneMenuItem& i : items)
        menu->Add(i.key, i.caption, i.hotkey, i.image, i.checkable, i.checked, i.disabled);
}

} // namespace ftp
