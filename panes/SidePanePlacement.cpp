/*
 * Computes the control rectangles of each view from the pane size and toolbar height. Sizes are
 * clamped at zero, so a tiny pane gives empty rectangles rather than negative ones.
 */
#include "panes/SidePanePlacement.h"

#include <algorithm>
#include <cmath>

namespace panes {

SidePanePlacement PlaceSidePaneView(int view, QSize pane, int toolbarHeight, QPoint paneInWindow) {
    const int w = pane.width();
    const int h = pane.height();
    const int t = toolbarHeight;
    const auto size = [](int value) { return std::max(0, value); };
    SidePanePlacement p;
    switch (view) {
    case 1:
        p.grid = QRect(paneInWindow + QPoint(3, 3), QSize(size(w - 6), size(h - 6)));
        break;
    case 2:
    case 3:
    case 7: {
        // For h = 200 and t = 26, the tree is 80 high at y 3 and the toolbar sits at y 86. The
        // list starts at 112 and is 85 high, ending 3 pixels above the bottom.
        const int treeHeight = static_cast<int>(std::lrint(0.4 * h));
        p.top = QRect(3, 3, size(w - 6), treeHeight);
        p.toolbar = QRect(2, treeHeight + 6, size(w - 4), t);
        p.list = QRect(3, treeHeight + 6 + t, size(w - 6), size(h - treeHeight - t - 9));
        break;
    }
    case 5:
    case 6:
        p.toolbar = QRect(2, 2, size(w - 4), t);
        p.list = QRect(3, t + 2, size(w - 6), size(h - (t + 5)));
        break;
    default:
        break;
    }
    return p;
}

QRect FrameAround(const QRect& placed, bool atTop) {
    // The corner is left + width and top + height, one past QRect's own right and bottom. The
    // frame therefore runs just outside the control on every side.
    const QPoint from = atTop ? QPoint(2, 2) : QPoint(2, placed.top() - 1);
    return QRect(from, QPoint(placed.left() + placed.width(), placed.top() + placed.height()));
}

} // namespace panes
