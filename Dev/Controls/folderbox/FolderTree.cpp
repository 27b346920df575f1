/*
 * Keeps a QTreeWidget's items in step with ShellNamespace. Each node stores its path bytes and,
 * unless it is a plain folder, its kind in item data. Its children are read only when it is
 * expanded: from a read-ahead listing when one has been handed over, otherwise from the shell.
 * Expand buttons start shown and are settled lazily, when a node is selected or painted in view,
 * by asking whether the folder holds sub-folders. Pruning drops the children of collapsed nodes,
 * so a later expand reads them again.
 */
#include "Dev/Controls/folderbox/FolderTree.h"

#include "Dev/Controls/folderbox/ThemedIconEngine.h"

#include <QGuiApplication>
#include <QStyle>
#include <QTreeWidget>

namespace {

// A node carries only what differs from a plain folder whose expand button waits for the node to come
// into view: a folder with many thousand sub-folders makes as many nodes at once.
constexpr int kPathRole = Qt::UserRole;
constexpr int kKindRole = Qt::UserRole + 1; // absent for a folder
// kSettledRole marks a node whose expand button already reflects a sub-folder check, so
// SettleExpandButton asks the disk at most once for each node.
constexpr int kSettledRole = Qt::UserRole + 2;

// QIcon takes ownership of the engine passed to it.
QIcon themed(const char* name, QStyle::StandardPixmap fallback) {
    return QIcon(new ThemedIconEngine(QLatin1String(name), fallback));
}

// The hourglass while the tree reads the disk, when the user sees the tree.
class WaitCursor {
public:
    // An invisible tree sets no cursor, and m_shown keeps that answer so the destructor restores
    // only a cursor it set.
    explicit WaitCursor(const QTreeWidget& tree) : m_shown(tree.isVisible()) {
        if (m_shown)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor() {
        if (m_shown)
            QGuiApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    const bool m_shown;
};

} // namespace

FolderTree::FolderTree(QTreeWidget& tree, ShellNamespace shell)
    : m_tree(tree), m_shell(std::move(shell)), m_folder(themed("folder", QStyle::SP_DirClosedIcon)),
      m_openFolder(themed("folder-open", QStyle::SP_DirOpenIcon)),
      m_desktop(themed("user-desktop", QStyle::SP_DesktopIcon)),
      m_home(themed("user-home", QStyle::SP_DirHomeIcon)),
      m_drive(themed("drive-harddisk", QStyle::SP_DriveHDIcon)),
      m_volume(themed("drive-removable-media", QStyle::SP_DriveFDIcon)),
      m_bookmark(themed("folder-bookmark", QStyle::SP_DirLinkIcon)) {}

FolderTree::~FolderTree() = default;

void FolderTree::SetReadAhead(std::unique_ptr<FolderReadAhead> readAhead) {
    m_readAhead = std::move(readAhead);
}

// Clearing first means filling twice still leaves one Desktop root; the root is made current and
// read at once.
QTreeWidgetItem* FolderTree::FillFolderTree() {
    ClearFolderTree();
    QTreeWidgetItem* root = newItem(m_shell.Desktop());
    m_tree.addTopLevelItem(root);
    m_tree.setCurrentItem(root);
    ExpandItem(root);
    return root;
}

void FolderTree::ClearFolderTree() {
    m_tree.clear();
}

QTreeWidgetItem* FolderTree::newItem(const ShellNamespace::Item& folder) const {
    auto* item = new QTreeWidgetItem(QStringList{folder.displayName});
    // The path is kept as bytes, so a name that is not valid UTF-8 keeps its exact path.
    item->setData(0, kPathRole, folder.path);
    if (folder.kind != ShellNamespace::Kind::Folder)
        item->setData(0, kKindRole, int(folder.kind));
    item->setIcon(0, icon(folder.kind, false));
    // A hasSubFolders that comes with the item settles the button at once.
    if (folder.hasSubFolders)
        SetExpandButton(item, *folder.hasSubFolders);
    else // until it is settled the node can be expanded, which reads it and settles it as well
        item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    return item;
}

void FolderTree::SetExpandButton(QTreeWidgetItem* item, bool shown) {
    // Setting the button either way marks the node settled, so a later SettleExpandButton leaves
    // alone a choice made by reading, pruning or AddChildFolder.
    item->setData(0, kSettledRole, true);
    item->setChildIndicatorPolicy(shown ? QTreeWidgetItem::ShowIndicator
                                        : QTreeWidgetItem::DontShowIndicator);
}

bool FolderTree::SettleExpandButton(QTreeWidgetItem* item) {
    // Returns true only when it asked the disk, which tells SettleExpandButtonsInView to lay the
    // rows out again.
    if (!item || item->data(0, kSettledRole).toBool())
        return false;
    SetExpandButton(item, ShellNamespace::HasSubFolders(ItemPath(item)));
    return true;
}

void FolderTree::SettleExpandButtonsInView() {
    bool settled = false;
    const int bottom = m_tree.viewport()->height();
    // Starts at the row under the viewport's top edge and follows itemBelow until a row starts
    // past the bottom, so only visible rows are checked, however many nodes the tree holds.
    for (QTreeWidgetItem* item = m_tree.itemAt(0, 0); item && m_tree.visualItemRect(item).top() < bottom;
         item = m_tree.itemBelow(item))
        settled |= SettleExpandButton(item);
    // The rows keep what they knew at the last layout: laid out again, they are drawn as settled.
    if (settled)
        m_tree.doItemsLayout();
}

QIcon FolderTree::icon(ShellNamespace::Kind kind, bool open) const {
    using K = ShellNamespace::Kind;
    switch (kind) {
    case K::Desktop:
        return m_desktop;
    case K::Home:
        return m_home;
    case K::FileSystem:
        return m_drive;
    case K::Volume:
        return m_volume;
    case K::Bookmark:
        return m_bookmark;
    case K::Folder:
        break;
    }
    // Only plain folders switch icons; ShowSelected passes open for the selected node.
    return open ? m_openFolder : m_folder;
}

int FolderTree::InsertChildFolders(QTreeWidgetItem* item) {
    // A node that already has children counts as read and returns 0 without touching the disk;
    // Refresh prunes collapsed nodes so that they are read again.
    if (!item || item->childCount() > 0)
        return 0;
    const ShellNamespace::Item folder{item->text(0), ItemPath(item), ItemKind(item), true};
    std::optional<QList<ShellNamespace::Item>> readAhead;
    // The Desktop is always read from the shell, never taken from the read-ahead.
    if (m_readAhead && folder.kind != ShellNamespace::Kind::Desktop)
        readAhead = m_readAhead->Take(folder.path);
    int error = 0;
    QList<ShellNamespace::Item> children;
    // A read-ahead listing shows no wait cursor and leaves error at 0.
    if (readAhead) {
        children = std::move(*readAhead);
    } else {
        WaitCursor wait(m_tree);
        children = m_shell.SubFolders(folder, error);
    }
    // error goes to CheckResult and also back to the caller; FolderBox removes the node on ENOENT.
    ShellNamespace::CheckResult(error, ShellNamespace::PathText(folder.path));
    QList<QTreeWidgetItem*> nodes;
    // Nodes are gathered first and added in one addChildren call, so a folder with thousands of
    // sub-folders is inserted at once.
    nodes.reserve(children.size());
    for (const ShellNamespace::Item& child : children)
        nodes.append(newItem(child));
    // An empty or unreadable listing hides the button and settles it, so the node no longer offers
    // to expand.
    if (nodes.isEmpty())
        SetExpandButton(item, false);
    else
        item->addChildren(nodes);
    return error;
}

QTreeWidgetItem* FolderTree::AddChildFolder(QTreeWidgetItem* item, const QByteArray& path) {
    const ShellNamespace::Item folder = ShellNamespace::FolderItem(path);
    int index = 0;
    // Only plain-folder siblings are compared, using FolderLess. The new node goes before the
    // first one it sorts ahead of, or last when there is none.
    for (; index < item->childCount(); ++index) {
        const QTreeWidgetItem* sibling = item->child(index);
        if (ItemKind(sibling) == ShellNamespace::Kind::Folder &&
            ShellNamespace::FolderLess(folder, {sibling->text(0), ItemPath(sibling)}))
            break;
    }
    QTreeWidgetItem* node = newItem(folder);
    item->insertChild(index, node);
    // The parent now has at least one sub-folder, so its button is shown and settled.
    SetExpandButton(item, true);
    return node;
}

void FolderTree::ExpandItem(QTreeWidgetItem* item) {
    // The children are read before expanding, so when itemExpanded reaches FolderBox, a node that
    // got children makes its InsertChildFolders return 0 without a second read.
    InsertChildFolders(item);
    item->setExpanded(true);
}

void FolderTree::PruneCollapsedNodes(QTreeWidgetItem* item) {
    if (!item)
        return;
    WaitCursor wait(m_tree);
    pruneFrom(item);
}

void FolderTree::pruneFrom(QTreeWidgetItem* item) {
    QTreeWidgetItem* parent = item->parent();
    const int count = parent ? parent->childCount() : m_tree.topLevelItemCount();
    // Walks item and every later sibling. Collapsed nodes lose their children, and expanded ones
    // are walked again from their first child, so only nodes on open branches keep what was read.
    // An item with no parent walks the top-level items instead.
    for (int i = parent ? parent->indexOfChild(item) : m_tree.indexOfTopLevelItem(item); i < count; ++i) {
        QTreeWidgetItem* node = parent ? parent->child(i) : m_tree.topLevelItem(i);
        if (!node->isExpanded())
            pruneChildren(node);
        else if (node->childCount() > 0)
            pruneFrom(node->child(0));
    }
}

void FolderTree::pruneChildren(QTreeWidgetItem* item) {
    qDeleteAll(item->takeChildren());
    // The Desktop's button is left as it was; every other pruned node asks the disk whether it
    // still holds sub-folders.
    if (ItemKind(item) != ShellNamespace::Kind::Desktop)
        SetExpandButton(item, ShellNamespace::HasSubFolders(ItemPath(item)));
}

// The node losing the selection gets its closed icon and the new one its open icon; either may be
// null.
void FolderTree::ShowSelected(QTreeWidgetItem* previous, QTreeWidgetItem* current) {
    if (previous)
        previous->setIcon(0, icon(ItemKind(previous), false));
    if (current)
        current->setIcon(0, icon(ItemKind(current), true));
}

QByteArray FolderTree::ItemPath(const QTreeWidgetItem* item) {
    // A null item gives an empty path.
    return item ? item->data(0, kPathRole).toByteArray() : QByteArray();
}

ShellNamespace::Kind FolderTree::ItemKind(const QTreeWidgetItem* item) {
    const QVariant kind = item ? item->data(0, kKindRole) : QVariant();
    // A node without kKindRole is a plain Folder, to match newItem, which stores the kind only for
    // the other kinds.
    return kind.isValid() ? ShellNamespace::Kind(kind.toInt()) : ShellNamespace::Kind::Folder;
}
