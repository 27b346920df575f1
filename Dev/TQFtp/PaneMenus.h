#pragma once

#include <QList>
#include <QString>

class clsMenus;

// What the FTP client's menus hand to its dispatcher: the command name of a
// menu-bar item, and the four context menus of the file and folder lists,
// built from the window's state alone.
namespace ftp {

// A menu-bar item's command: the designed caption ("caption|hot key|image")
// cut at its first "|", without outer blanks, every "&" and every "...".
QString CleanMenuCaption(const QString& design);

// One context-menu item; its key is the command it runs. Separators have
// the caption "-".
struct PaneMenuItem {
    QString key;
    QString caption;
    QString hotkey;
    QString image;
    bool checkable = false;
    bool checked = false;
    bool disabled = false;

    bool operator==(const PaneMenuItem&) const = default;
};

// What the local file menu reads.
struct LocalFileMenuState {
    // The first selected row's full path; empty when no row is selected.
    QString selectedFile;
    // The "FileExtensions" setting that makes a file viewable as text.
    QString fileExtensions;
    QString clipboard;
    bool connected = false;
    bool fileAutoView = false;
    bool listView = false;
};

struct LocalFolderMenuState {
    bool rowSelected = false;
    QString selectedName;
    QString localFolder;
    QString driveRoot;
};

struct RemoteFileMenuState {
    bool rowSelected = false;
    bool connected = false;
    bool listView = false;
};

struct RemoteFolderMenuState {
    bool rowSelected = false;
    QString selectedName;
    bool connected = false;
    QString remotePath;
};

// Whether the viewer shows the file: a picture it reads, or a text type of
// the extension list.
bool IsViewableFile(const QString& file, const QString& fileExtensions);

QList<PaneMenuItem> LocalFileMenu(const LocalFileMenuState& state);
QList<PaneMenuItem> LocalFolderMenu(const LocalFolderMenuState& state);
QList<PaneMenuItem> RemoteFileMenu(const RemoteFileMenuState& state);
QList<PaneMenuItem> RemoteFolderMenu(const RemoteFolderMenuState& state);

// Makes the items the model's only menu, without a key and without submenus.
void FillPopupModel(clsMenus& menus, const QList<PaneMenuItem>& items);

} // namespace ftp
