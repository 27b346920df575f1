/*
 * Works out, without any widgets, what the selector tree's selected node means for the right-hand
 * side: its kind, its caption, which Add and Remove commands it enables, and which tab and pane
 * show after node and tab clicks. KindOf feeds both NodeCaption and CommandsFor. The two click
 * functions each return a changed copy of the PaneState they are given.
 */
#include "Dev/TQStyleEditor/SelectorPanes.h"

namespace styleeditor {

NodeKind KindOf(const StyleSheetModel& model, int node) {
    if (node == StyleSheetModel::Root)
        return NodeKind::StyleSheet;
    // A node the model does not hold, other than Root, falls through to Selector.
    if (model.IsNode(node) && model.Node(node).parent == StyleSheetModel::Root)
        return NodeKind::Container;
    return NodeKind::Selector;
}

QString NodeCaption(const StyleSheetModel& model, int node) {
    if (!model.IsNode(node))
        return QString();
    if (KindOf(model, node) == NodeKind::Selector)
        return model.SelectorText(node);
    return model.Node(node).text;
}

SelectorCommands CommandsFor(const StyleSheetModel& model, int node) {
    switch (KindOf(model, node)) {
    case NodeKind::StyleSheet:
        return {false, false, false, false};
    case NodeKind::Container:
        return {node == StyleSheetModel::Tags, node == StyleSheetModel::Classes, node == StyleSheetModel::Ids,
                false};
    case NodeKind::Selector:
        break;
    }
    return {true, true, true, true};
}

PaneState AfterNodeClick(PaneState state, NodeKind kind) {
    const bool selector = kind == NodeKind::Selector;
    if (selector == state.threeTabs)
        return state;
    if (selector) {
        state.threeTabs = true;
        state.visiblePane = state.selectorTab - 1;
        state.selectedTab = state.selectorTab - 1;
        return state;
    }
    // Leaving the selector layout stores the shown pane plus one as selectorTab. The preview stays
    // on tab 1; any other pane becomes the source on tab 0. Example: with the preview shown,
    // selectorTab becomes 3, pane 2 and tab 1, and a later selector click restores pane 2 and tab
    // 2.
    state.selectorTab = state.visiblePane + 1;
    state.threeTabs = false;
    state.visiblePane = state.selectorTab == 3 ? 2 : 1;
    state.selectedTab = state.visiblePane - 1;
    return state;
}

PaneState AfterTabClick(PaneState state, int tab) {
    state.selectedTab = tab;
    state.visiblePane = state.threeTabs ? tab : tab + 1;
    return state;
}

} // namespace styleeditor
