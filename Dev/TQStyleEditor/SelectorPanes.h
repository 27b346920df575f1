#pragma once

#include "Dev/TQStyleEditor/StyleSheetModel.h"

#include <QString>
#include <array>

// What follows the selected node of the selector tree, without a window:
// the kind of node, its caption, the Add and Remove commands it allows, and
// the tabs and panes of the right-hand side.
namespace styleeditor {

enum class NodeKind { StyleSheet, Container, Selector };

NodeKind KindOf(const StyleSheetModel& model, int node);

// The caption of the right-hand frame: the full selector text of a selector
// node, the node's own text otherwise.
QString NodeCaption(const StyleSheetModel& model, int node);

// Enabled states of "Add an HTML Tag Selector", "Add a Class Selector",
// "Add an Id Selector" and "Remove Selector", in that order.
using SelectorCommands = std::array<bool, 4>;
SelectorCommands CommandsFor(const StyleSheetModel& model, int node);

// The panes: 0 the property sheet, 1 the source view, 2 the preview. With
// three tabs ("Selector Style Properties", "Source", "Preview") tab i shows
// pane i; with two ("Source", "Preview") tab i shows pane i + 1.
struct PaneState {
    bool threeTabs = false;
    int visiblePane = 1;
    int selectedTab = 0;
    // The pane (1 sheet, 2 source, 3 preview) a selector node brings back.
    int selectorTab = 1;
};

// The state after a click on a node of the kind. A layout that already fits
// the node stays as the user left it.
PaneState AfterNodeClick(PaneState state, NodeKind kind);

// The state after the user chose a tab: its pane is shown.
PaneState AfterTabClick(PaneState state, int tab);

} // namespace styleeditor
