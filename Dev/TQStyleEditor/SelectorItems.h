#pragma once

#include "Dev/TQStyleEditor/StyleSheetModel.h"

#include <QHash>
#include <QIcon>
#include <QString>
#include <memory>

class QTreeWidgetItem;

// The selector tree's items, one for each node of the model shown, made
// without a view: a sheet of megabytes has tens of thousands of selectors in
// one container, and their items are made on a thread of their own and put
// into the tree in one move.
namespace styleeditor {

// The item's node number.
inline constexpr int kNodeRole = Qt::UserRole;

// The tree's pictures by the nodes' image names. Pictures are made on the
// window's thread; a thread making items shares them.
using SelectorIcons = QHash<QString, QIcon>;
SelectorIcons LoadSelectorIcons();

QTreeWidgetItem* NewSelectorItem(const StyleSheetModel& model, int node, const SelectorIcons& icons);
// Makes the items of the node's children, in their order, unless made.
void FillSelectorChildren(QTreeWidgetItem* item, const StyleSheetModel& model, const SelectorIcons& icons);

// The root's item with the items a user reaches at once: the root's
// children, theirs (every selector's first part, the bulk of a sheet), and
// the children of each node on the way down to `shown`. Deeper items are
// made as their parents unfold.
std::unique_ptr<QTreeWidgetItem> MakeSelectorItems(const StyleSheetModel& model, int shown,
                                                   const SelectorIcons& icons);

} // namespace styleeditor
