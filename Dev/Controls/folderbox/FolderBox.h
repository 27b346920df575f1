#pragma once

#include "Dev/Controls/folderbox/FolderContextMenu.h"
#include "Dev/Controls/folderbox/FolderTree.h"

#include <QWidget>
#include <memory>

class FolderWatcher;
class QTreeWidget;
class QTreeWidgetItem;

// The folder box: a tree of the user's places and the disk's folders filling the whole control, each
// folder read when first opened. It reports the selected folder through Path and PathChange; the host
// can set Path to open the tree down to a folder and select it, and can refresh it. Every instance keeps
// its own state.
class FolderBox : public QWidget {
    Q_OBJECT
public:
    // A folder box over this session's places.
    explicit FolderBox(QWidget* parent = nullptr);
    // A folder box over the given places (tests put a temporary tree there).
    explicit FolderBox(ShellNamespace::Roots roots, QWidget* parent = nullptr);
    ~FolderBox() override;

    // The selected folder's path ending in "/", or "" when the selected item has none.
    QString Path() const;
    // Opens the tree down to the folder and selects it; a text that names no folder that can be
    // opened, or a folder the tree cannot reach, changes nothing. Never reports an error.
    void SetPath(const QString& New_Path);
    // Drops the sub-folders read for every collapsed branch and reads every open branch again, so that
    // folders made or removed since show. Open folders are also watched, and follow the disk by themselves.
    void Refresh();
    // While held, the folders opened are read at once but followed for changes only once the hold ends
    // (what changed meanwhile is then shown): a host holds them while it starts.
    void HoldWatches(bool hold);
    // Folders read ahead for the next SetPath, which takes those it can use; gone after it.
    void ReadAhead(std::unique_ptr<FolderReadAhead> readAhead);

    QTreeWidget* tvwFolders() const { return m_tree; }
    FolderContextMenu& ContextMenu() { return m_menu; }

signals:
    // The selected folder changed.
    void PathChange();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tvwFolders_SelectionChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void tvwFolders_Collapse(QTreeWidgetItem* item);
    void fitColumn();
    void showItem(QTreeWidgetItem* item);
    // How much of a name from its start counts as showing it.
    static constexpr int kNameRoom = 60;
    void showNameSideways(QTreeWidgetItem* item);
    void keepSelectedNameInView();
    void stepSideways(QTreeWidgetItem* item, bool right);
    // Shows the menu for the item; true when a command ran.
    bool ShowContextMenu(QTreeWidgetItem* item, const QPoint& screenPoint);
    // Takes a folder that is gone out of the tree; when it held the selection, its parent takes it, and
    // with tell the user is warned that the folder vanished.
    void removeVanished(QTreeWidgetItem* item, bool tell = false);
    void tvwFolders_Expand(QTreeWidgetItem* item);
    // Brings an open node's sub-folders in line with the disk: new folders added in their place, gone
    // ones removed; a node whose own folder is gone is removed.
    void reread(QTreeWidgetItem* item);
    void folderChanged(const QString& path);
    QList<QTreeWidgetItem*> nodesOf(const QString& path) const;
    // SetPath for a normalized path.
    void openPath(const QString& s);
    QTreeWidgetItem* startingItem(const QString& s) const;
    bool SelectPathBelow(QTreeWidgetItem* item, const QString& s, int n);

    QTreeWidget* m_tree = nullptr;
    FolderWatcher* m_watcher = nullptr;
    std::unique_ptr<FolderTree> m_folders;
    FolderContextMenu m_menu;
    QString m_path;
};
