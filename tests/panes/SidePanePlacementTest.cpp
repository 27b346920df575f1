// Where each side-pane view puts its controls, and the frames around them.
#include "panes/SidePanePlacement.h"

#include <gtest/gtest.h>

TEST(SidePanePlacement, EachViewPlacesItsControlsAsTheTableSays) {
    const QSize pane(200, 500); // 0.4 x 500 = 200
    // t is the toolbar height.
    const int t = 24;
    const QPoint origin(10, 80);
    // Traces for a 200 x 500 pane. Only view 1 uses origin: its grid is inset by 3 to (13, 83) and
    // measures 200-6 by 500-6. In views 2, 3 and 7 the toolbar starts at 3+200+3 = 206, and the
    // list starts at 206+24 = 230 with height 500-230-3 = 267. Views 5 and 6 have no top control,
    // so their list starts at 26. Views 4, 0 and 9 place nothing.
    const struct {
        int view;
        QRect top, toolbar, list, grid;
    } cases[] = {
        {1, {}, {}, {}, QRect(13, 83, 194, 494)},
        {2, QRect(3, 3, 194, 200), QRect(2, 206, 196, 24), QRect(3, 230, 194, 267), {}},
        {3, QRect(3, 3, 194, 200), QRect(2, 206, 196, 24), QRect(3, 230, 194, 267), {}},
        {4, {}, {}, {}, {}},
        {5, {}, QRect(2, 2, 196, 24), QRect(3, 26, 194, 471), {}},
        {6, {}, QRect(2, 2, 196, 24), QRect(3, 26, 194, 471), {}},
        {7, QRect(3, 3, 194, 200), QRect(2, 206, 196, 24), QRect(3, 230, 194, 267), {}},
        {0, {}, {}, {}, {}},
        {9, {}, {}, {}, {}},
    };
    for (const auto& c : cases) {
        const panes::SidePanePlacement p = panes::PlaceSidePaneView(c.view, pane, t, origin);
        EXPECT_EQ(p.top, c.top) << c.view;
        EXPECT_EQ(p.toolbar, c.toolbar) << c.view;
        EXPECT_EQ(p.list, c.list) << c.view;
        EXPECT_EQ(p.grid, c.grid) << c.view;
    }
}

TEST(SidePanePlacement, FramesLieJustOutsideTheirControlsAndATinyPaneGivesNoNegativeSizes) {
    const QRect top(3, 3, 194, 200);
    // Both frames reach one pixel past every edge: the control's right() is 196 and the frame's is
    // 197.
    EXPECT_EQ(panes::FrameAround(top, true), QRect(QPoint(2, 2), QPoint(197, 203)));
    const QRect list(3, 230, 194, 267);
    EXPECT_EQ(panes::FrameAround(list, false), QRect(QPoint(2, 229), QPoint(197, 497)));

    const panes::SidePanePlacement p = panes::PlaceSidePaneView(2, QSize(4, 10), 24, {});
    EXPECT_GE(p.top.width(), 0);
    EXPECT_GE(p.list.height(), 0);
}
