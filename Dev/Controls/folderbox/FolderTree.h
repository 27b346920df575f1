#pragma once

#include "Dev/Controls/folderbox/FolderReadAhead.h"
#include "Dev/Controls/folderbox/ShellNamespace.h"

#include <QIcon>
#include <memory>

class QTreeWidget;
class QTreeWidgetItem;

// The folder box's tree: the Desktop as its one root, each folder's sub-folders read when the folder is
// first expanded, one node per folder carrying its path and kind, and the pruning behind a refresh.
class FolderTree {
public:
    FolderTree(QTreeWidget& tree, ShellNamespace shell);
    ~FolderTree();

    // Folders read ahead, which their first reading takes instead of reading the disk (nullptr: none).
    void SetReadAhead(std::unique_ptr<FolderReadAhead> readAhead);

    // Clears the tree, adds the Desktop, selects it and expands it; the Desktop's node.
    QTreeWidgetItem* FillFolderTree();
    // Removes every node.
    void ClearFolderTree();

    // Reads a node's sub-folders when it has no children yet; a folder without any (or that cannot be
    // read, which is reported) loses its expand button. The errno of a folder that could not be read, else 0.
    int InsertChildFolders(QTreeWidgetItem* item);
    // Adds one folder, in its place among the node's sub-folders: one made after they were read.
    QTreeWidgetItem* AddChildFolder(QTreeWidgetItem* item, const QByteArray& path);
    // Reads the node's sub-folders when needed and expands it.
    void ExpandItem(QTreeWidgetItem* item);

    // For the node and each of its next siblings: a collapsed one loses its children, to be read again
    // at its next expansion, and its expand button is set afresh; an expanded one is kept and the
    // check goes on below it.
    void PruneCollapsedNodes(QTreeWidgetItem* item);

    // Whether a node shows its expand button. A folder's sub-folders come with the button unsettled,
    // as finding out whether each holds folders of its own opens it: the nodes in view and the selected
    // one are settled before they are drawn or used (true when this one was settled now).
    static void SetExpandButton(QTreeWidgetItem* item, bool shown);
    bool SettleExpandButton(QTreeWidgetItem* item);
    void SettleExpandButtonsInView();

    // Shows the open-folder icon on the selected node only.
    void ShowSelected(QTreeWidgetItem* previous, QTreeWidgetItem* current);

    // A node's path in bytes ("" for an item without one), and its kind.
    static QByteArray ItemPath(const QTreeWidgetItem* item);
    static ShellNamespace::Kind ItemKind(const QTreeWidgetItem* item);

    const ShellNamespace& Shell() const { return m_shell; }

private:
    QTreeWidgetItem* newItem(const ShellNamespace::Item& folder) const;
    QIcon icon(ShellNamespace::Kind kind, bool open) const;
    void pruneFrom(QTreeWidgetItem* item);
    void pruneChildren(QTreeWidgetItem* item);

    QTreeWidget& m_tree;
    ShellNamespace m_shell;
    QIcon m_folder, m_openFolder, m_desktop, m_home, m_drive, m_volume, m_bookmark;
    std::unique_ptr<FolderReadAhead> m_readAhead;
};
