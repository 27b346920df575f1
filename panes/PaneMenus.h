#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class clsMenus;

// The context menus of the side pane's lists, as rows for the icon menu's
// model: the shared file list in Local Files, Projects and Code Snippets,
// the snippet folder tree and the script outline.
namespace panes {

struct PaneMenuRow {
    QString key;
    QString caption;
    QString hotkey;
    QString image;
    bool enabled = true;
};

// What a right click on the file list found.
struct FileListSelection {
    QStringList names;              // the selected rows' names, in list order
    bool clipboardHasFiles = false; // the Local Files clipboard's file list is not empty
    QString thumbnailHotkey;        // the key text bound to "Thumbnail Viewer"
    QString webExtensions;          // the web-document extension list
};

// The menu of the file list in side-pane view 2, 3 or 7; empty for any other view.
QList<PaneMenuRow> FileListMenu(int view, const FileListSelection& selection);

// The snippet tree's menu; Delete Folder only for a folder node (not the root, not empty space).
QList<PaneMenuRow> SnippetTreeMenu(bool onFolderNode);

// The script outline's one item, disabled for an element that cannot be inserted.
QList<PaneMenuRow> ScriptOutlineMenu(bool insertable);

// Clears the model and gives it one menu (empty key) holding the rows.
void LoadMenuModel(clsMenus& menus, const QList<PaneMenuRow>& rows);

} // namespace panes
