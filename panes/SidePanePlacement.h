#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where the controls of a side-pane view go inside the pane, and the thin
// frames drawn around them. Views 2, 3 and 7 have a tree in the top two
// fifths, the pane toolbar below it and the file list under that; views 5
// and 6 the toolbar at the top and one list below; view 1 the attribute
// grid, which is a window of the main window lying over the pane, so its
// rectangle is in the main window's coordinates.
namespace panes {

struct SidePanePlacement {
    QRect top;     // the folder box, projects tree or snippet tree (views 2, 3, 7)
    QRect toolbar; // the pane toolbar, its own height (views 2, 3, 5, 6, 7)
    QRect list;    // the file list (2, 3, 7), task list (5) or script tree (6)
    QRect grid;    // the attribute grid (1), in main-window coordinates
};

// An empty rectangle means the view has no such control.
SidePanePlacement PlaceSidePaneView(int view, QSize pane, int toolbarHeight, QPoint paneInWindow);

// The frame around a control placed at `placed` (pane coordinates): from (2, 2) for a control at the top
// of the pane, from (2, top - 1) for one below the toolbar, to its right and bottom edges.
QRect FrameAround(const QRect& placed, bool atTop);

} // namespace panes
