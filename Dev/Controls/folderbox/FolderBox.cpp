#include "Dev/Controls/folderbox/FolderBox.h"

#include "Dev/Controls/folderbox/FolderWatcher.h"

#include <QContextMenuEvent>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSet>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <cerrno>

namespace {

bool isAncestorOrSelf(const QTreeWidgetItem* ancestor, const QTreeWidgetItem* item) {
    for (; item; item = item->parent())
        if (item == ancestor)
            return true;
    return false;
}

QString itemPathText(const QTreeWidgetItem* item) {
    return ShellNamespace::PathText(FolderTree::ItemPath(item));
}

// Position just past the n-th "/" of s, or the length of s when it holds fewer.
qsizetype prefixEnd(const QString& s, int n) {
    qsizetype pos = -1;
    for (int i = 0; i < n; ++i) {
        pos = s.indexOf(u'/', pos + 1);
        if (pos < 0)
            return s.size();
    }
    return pos + 1;
}

} // namespace

FolderBox::FolderBox(QWidget* parent) : FolderBox(ShellNamespace::SystemRoots(), parent) {}

FolderBox::FolderBox(ShellNamespace::Roots roots, QWidget* parent) : QWidget(parent) {
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("tvwFolders"));
    m_tree->setHeaderHidden(true);
    m_tree->setIndentation(19);
    m_tree->setUniformRowHeights(true);
    m_tree->setAutoScroll(false);
    // Long names scroll sideways instead of being cut; only the rows in view are measured
    // (fitColumn).
    m_tree->header()->setStretchLastSection(false);
    m_tree->header()->setSectionResizeMode(QHeaderView::Fixed);
    m_tree->header()->setResizeContentsPrecision(0);
    m_tree->setTextElideMode(Qt::ElideNone);
    m_tree->viewport()->installEventFilter(this);
    m_tree->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tree);
    setFocusProxy(m_tree);

    m_folders = std::make_unique<FolderTree>(*m_tree, ShellNamespace(std::move(roots)));
    m_watcher = new FolderWatcher(this);
    connect(m_watcher, &FolderWatcher::directoryChanged, this, &FolderBox::folderChanged);
    connect(m_tree, &QTreeWidget::itemExpanded, this, &FolderBox::tvwFolders_Expand);
    connect(m_tree, &QTreeWidget::itemCollapsed, this, &FolderBox::tvwFolders_Collapse);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, &FolderBox::tvwFolders_SelectionChanged);
    connect(m_tree, &QTreeWidget::itemExpanded, this, &FolderBox::fitColumn);
    connect(m_tree, &QTreeWidget::itemCollapsed, this, &FolderBox::fitColumn);
    connect(m_tree->verticalScrollBar(), &QScrollBar::valueChanged, this, &FolderBox::fitColumn);
    connect(m_tree->model(), &QAbstractItemModel::rowsInserted, this, &FolderBox::fitColumn);
    m_folders->FillFolderTree();
}

FolderBox::~FolderBox() {
    // The tree goes quietly: a host hears of no selection change while the box is destroyed.
    m_tree->blockSignals(true);
    m_folders->ClearFolderTree();
}

QString FolderBox::Path() const {
    return m_path;
}

void FolderBox::tvwFolders_SelectionChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous) {
    m_folders->ShowSelected(previous, current);
    if (!current)
        return;
    m_folders->SettleExpandButton(current);
    // The selection that arrow keys and typed letters move stays in view.
    showItem(current);
    m_path = itemPathText(current);
    emit PathChange();
}

void FolderBox::tvwFolders_Expand(QTreeWidgetItem* item) {
    const int error = m_folders->InsertChildFolders(item);
    const QString path = itemPathText(item);
    if (error == ENOENT && FolderTree::ItemKind(item) != ShellNamespace::Kind::Desktop) {
        removeVanished(item); // the warning was given by the read
        return;
    }
    if (!path.isEmpty() && error == 0)
        m_watcher->addPath(path);
}

// A folder closed over the selection takes the selection, as the folder the user can still see.
void FolderBox::tvwFolders_Collapse(QTreeWidgetItem* item) {
    const QString path = itemPathText(item);
    if (!path.isEmpty() && nodesOf(path).size() == 1)
        m_watcher->removePath(path);
    QTreeWidgetItem* current = m_tree->currentItem();
    if (current && current != item && isAncestorOrSelf(item, current))
        m_tree->setCurrentItem(item);
}

void FolderBox::SetPath(const QString& New_Path) {
    openPath(ShellNamespace::NormalizedPath(New_Path));
    m_folders->SetReadAhead(nullptr);
}

void FolderBox::ReadAhead(std::unique_ptr<FolderReadAhead> readAhead) {
    m_folders->SetReadAhead(std::move(readAhead));
}

void FolderBox::openPath(const QString& s) {
    if (!ShellNamespace::FolderExists(s) || m_tree->topLevelItemCount() == 0)
        return;
    m_folders->ExpandItem(m_tree->topLevelItem(0));
    QTreeWidgetItem* start = startingItem(s);
    if (!start)
        return;
    if (itemPathText(start) == s) {
        showItem(start);
        m_tree->setCurrentItem(start);
        return;
    }
    SelectPathBelow(start, s, int(itemPathText(start).count(u'/')) + 1);
}

// The walk starts at the Desktop or the place below it whose folder holds s most closely; a bookmark
// is a shortcut, never the way down.
QTreeWidgetItem* FolderBox::startingItem(const QString& s) const {
    QTreeWidgetItem* root = m_tree->topLevelItem(0);
    QTreeWidgetItem* best = nullptr;
    qsizetype bestLength = 0;
    auto consider = [&](QTreeWidgetItem* item) {
        const QString path = itemPathText(item);
        if (!path.isEmpty() && s.startsWith(path) && path.size() > bestLength) {
            best = item;
            bestLength = path.size();
        }
    };
    consider(root);
    for (int i = 0; i < root->childCount(); ++i) {
        QTreeWidgetItem* child = root->child(i);
        const ShellNamespace::Kind kind = FolderTree::ItemKind(child);
        if (kind != ShellNamespace::Kind::Folder && kind != ShellNamespace::Kind::Bookmark)
            consider(child);
    }
    return best;
}

bool FolderBox::SelectPathBelow(QTreeWidgetItem* item, const QString& s, int n) {
    for (;; ++n) {
        m_folders->ExpandItem(item);
        const qsizetype pos = prefixEnd(s, n);
        const QString prefix = s.left(pos);
        const QByteArray prefixPath = QFile::encodeName(prefix);
        QTreeWidgetItem* match = nullptr;
        for (int i = 0; i < item->childCount() && !match; ++i)
            if (FolderTree::ItemPath(item->child(i)) == prefixPath)
                match = item->child(i);
        // A folder made after its parent was read is added, so that the walk reaches every folder
        // that exists.
        if (!match && ShellNamespace::FolderExists(prefix))
            match = m_folders->AddChildFolder(item, prefixPath);
        if (!match)
            return false;
        if (pos == s.size()) {
            showItem(match);
            m_tree->setCurrentItem(match);
            return true;
        }
        item = match;
    }
}

void FolderBox::HoldWatches(bool hold) {
    m_watcher->setHeld(hold);
}

void FolderBox::Refresh() {
    m_folders->PruneCollapsedNodes(m_tree->topLevelItem(0));
    // By path, top down: reading a folder again may remove nodes below it.
    QStringList open;
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        if ((*it)->isExpanded() && !open.contains(itemPathText(*it)))
            open << itemPathText(*it);
    for (const QString& path : open)
        folderChanged(path);
}

QList<QTreeWidgetItem*> FolderBox::nodesOf(const QString& path) const {
    QList<QTreeWidgetItem*> nodes;
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        if (itemPathText(*it) == path)
            nodes << *it;
    return nodes;
}

void FolderBox::folderChanged(const QString& path) {
    bool shown = false;
    for (QTreeWidgetItem* node : nodesOf(path)) {
        if (!node->isExpanded())
            continue;
        shown = true;
        reread(node);
    }
    if (!shown && !path.isEmpty())
        m_watcher->removePath(path);
}

void FolderBox::reread(QTreeWidgetItem* item) {
    const ShellNamespace::Kind kind = FolderTree::ItemKind(item);
    const QByteArray path = FolderTree::ItemPath(item);
    if (kind != ShellNamespace::Kind::Desktop &&
        !ShellNamespace::FolderExists(ShellNamespace::PathText(path))) {
        removeVanished(item, true);
        return;
    }
    int error = 0;
    const QList<ShellNamespace::Item> now =
        m_folders->Shell().SubFolders({item->text(0), path, kind, true}, error);
    if (error != 0)
        return;
    QSet<QByteArray> onDisk;
    for (const ShellNamespace::Item& folder : now)
        if (folder.kind == ShellNamespace::Kind::Folder)
            onDisk.insert(folder.path);
    QSet<QByteArray> shown;
    for (int i = item->childCount() - 1; i >= 0; --i) {
        QTreeWidgetItem* child = item->child(i);
        if (FolderTree::ItemKind(child) != ShellNamespace::Kind::Folder)
            continue;
        if (onDisk.contains(FolderTree::ItemPath(child)))
            shown.insert(FolderTree::ItemPath(child));
        else
            removeVanished(child, true);
    }
    for (const QByteArray& folder : std::as_const(onDisk))
        if (!shown.contains(folder))
            m_folders->AddChildFolder(item, folder);
}

// The one column is as wide as the longest name in view and never narrower than the pane: names
// show whole, and the selection's highlight spans the pane at any width.
void FolderBox::fitColumn() {
    m_tree->resizeColumnToContents(0);
    if (m_tree->columnWidth(0) < m_tree->viewport()->width())
        m_tree->header()->resizeSection(0, m_tree->viewport()->width());
}

// Brings the item into view by scrolling up or down, and sideways only as far as showing its name
// from its start needs: a deep folder in a narrow pane.
void FolderBox::showItem(QTreeWidgetItem* item) {
    m_tree->scrollToItem(item);
    fitColumn();
    showNameSideways(item);
}

void FolderBox::showNameSideways(QTreeWidgetItem* item) {
    QScrollBar* bar = m_tree->horizontalScrollBar();
    const int nameStart = m_tree->visualItemRect(item).left() + bar->value();
    const bool fits = nameStart + kNameRoom <= m_tree->viewport()->width();
    bar->setValue(fits ? 0 : nameStart - m_tree->indentation());
}

// A pane narrowed after it was widened has its sideways scroll at the start again: a deep selected
// folder would show its highlight and no name.
void FolderBox::keepSelectedNameInView() {
    QTreeWidgetItem* item = m_tree->currentItem();
    if (!item)
        return;
    const int nameStart = m_tree->visualItemRect(item).left();
    if (nameStart < 0 || nameStart + kNameRoom > m_tree->viewport()->width())
        showNameSideways(item);
}

// Left and Right walk the tree and never scroll it sideways on their own: Right opens a closed
// folder or goes to the first subfolder of an open one, Left closes an open folder or goes to its
// parent; the folder they leave selected shows its name from its start.
void FolderBox::stepSideways(QTreeWidgetItem* item, bool right) {
    QTreeWidgetItem* next = nullptr;
    if (right && !item->isExpanded() && item->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator)
        m_tree->expandItem(item);
    else if (right && item->isExpanded())
        next = item->child(0);
    else if (!right && item->isExpanded())
        m_tree->collapseItem(item);
    else if (!right)
        next = item->parent();
    if (next)
        m_tree->setCurrentItem(next);
    else
        showItem(item);
}

bool FolderBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_tree && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool sideways = key->key() == Qt::Key_Left || key->key() == Qt::Key_Right;
        if (sideways && key->modifiers() == Qt::NoModifier && m_tree->currentItem()) {
            stepSideways(m_tree->currentItem(), key->key() == Qt::Key_Right);
            return true;
        }
    }
    if (watched == m_tree->viewport() && event->type() == QEvent::Resize) {
        fitColumn();
        keepSelectedNameInView();
    }
    if (watched == m_tree->viewport() && event->type() == QEvent::Paint)
        m_folders->SettleExpandButtonsInView();
    // A right click opens the menu of the folder under the pointer without selecting it.
    if (watched == m_tree->viewport() && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
        return true;
    if ((watched == m_tree->viewport() || watched == m_tree) && event->type() == QEvent::ContextMenu) {
        auto* menuEvent = static_cast<QContextMenuEvent*>(event);
        QTreeWidgetItem* item =
            menuEvent->reason() == QContextMenuEvent::Mouse
                ? m_tree->itemAt(m_tree->viewport()->mapFromGlobal(menuEvent->globalPos()))
                : m_tree->currentItem();
        QPoint at = menuEvent->globalPos();
        if (item && menuEvent->reason() != QContextMenuEvent::Mouse)
            at = m_tree->viewport()->mapToGlobal(m_tree->visualItemRect(item).bottomLeft());
        ShowContextMenu(item, at);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool FolderBox::ShowContextMenu(QTreeWidgetItem* item, const QPoint& screenPoint) {
    const QString folder = itemPathText(item);
    if (!item || folder.isEmpty() || FolderTree::ItemKind(item) == ShellNamespace::Kind::Desktop)
        return false;
    const QString key = m_menu.Show(folder, FolderTree::ItemKind(item), screenPoint, this);
    if (key == u"Delete")
        removeVanished(item);
    return !key.isEmpty();
}

// A folder moved to the trash leaves the tree; when it held the selection, its parent takes it.
void FolderBox::removeVanished(QTreeWidgetItem* item, bool tell) {
    QTreeWidgetItem* parent = item->parent();
    if (!parent)
        return;
    if (isAncestorOrSelf(item, m_tree->currentItem())) {
        m_tree->setCurrentItem(parent);
        if (tell)
            ShellNamespace::CheckResult(ENOENT, itemPathText(item));
    }
    delete parent->takeChild(parent->indexOfChild(item));
    if (parent->childCount() == 0)
        m_folders->SetExpandButton(parent, false);
}
