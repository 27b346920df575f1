/*
 * Selector tree items are built from a StyleSheetModel without a view. Each item carries its node
 * number under kNodeRole and the icon named by its node's image. Children are made only through
 * FillSelectorChildren, which does nothing once an item has children, so repeated calls add no
 * duplicates. MakeSelectorItems makes the root, its children and grandchildren, and the chain down
 * to one shown node.
 */
#include "Dev/TQStyleEditor/SelectorItems.h"

#include "controls/IconResources.h"

#include <QTreeWidgetItem>
#include <algorithm>
#include <vector>

namespace styleeditor {

SelectorIcons LoadSelectorIcons() {
    SelectorIcons icons;
    for (const char* image : {"stylesheet", "folder", "aquadiamond", "greendiamond", "reddiamond"})
        icons.insert(QLatin1String(image), QIcon(controls::LoadIconResource(QLatin1String(image))));
    return icons;
}

QTreeWidgetItem* NewSelectorItem(const StyleSheetModel& model, int node, const SelectorIcons& icons) {
    const StyleNode& data = model.Node(node);
    auto* item = new QTreeWidgetItem;
    item->setText(0, data.text);
    item->setIcon(0, icons.value(data.image));
    item->setData(0, kNodeRole, node);
    if (!data.children.empty())
        item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    return item;
}

void FillSelectorChildren(QTreeWidgetItem* item, const StyleSheetModel& model, const SelectorIcons& icons) {
    // A childless node gets nothing added here on any call.
    if (item->childCount() > 0)
        return;
    const std::vector<int>& children = model.Node(item->data(0, kNodeRole).toInt()).children;
    QList<QTreeWidgetItem*> items;
    items.reserve(qsizetype(children.size()));
    for (const int child : children)
        items.append(NewSelectorItem(model, child, icons));
    item->addChildren(items);
}

std::unique_ptr<QTreeWidgetItem> MakeSelectorItems(const StyleSheetModel& model, int shown,
                                                   const SelectorIcons& icons) {
    std::unique_ptr<QTreeWidgetItem> root(NewSelectorItem(model, StyleSheetModel::Root, icons));
    FillSelectorChildren(root.get(), model, icons);
    for (int i = 0; i < root->childCount(); ++i)
        FillSelectorChildren(root->child(i), model, icons);
    // A shown number that is no node leaves just the first two levels.
    if (!model.IsNode(shown))
        return root;
    std::vector<int> chain;
    // The chain runs from shown up to but not including the root, and it is walked in reverse from
    // the top down.
    for (int up = shown; up != StyleSheetModel::Root; up = model.Node(up).parent)
        chain.push_back(up);
    QTreeWidgetItem* item = root.get();
    for (auto node = chain.rbegin(); node != chain.rend(); ++node) {
        const std::vector<int>& siblings = model.Node(model.Node(*node).parent).children;
        FillSelectorChildren(item, model, icons);
        // A node's place among its parent's children is its item's row, because children are added
        // in that order.
        item = item->child(int(std::find(siblings.begin(), siblings.end(), *node) - siblings.begin()));
    }
    return root;
}

} // namespace styleeditor
