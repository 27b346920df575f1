/*
 * Checks the pure layout functions of the FTP window. LayOut turns a LayoutInput (window size,
 * side-bar percentage, the four splitter bars and the sizes of the fixed controls) into rectangles
 * for the controls and the corrected bars. DragLimit, SideBarPercent, Placeable and
 * MinimumOuterSize cover dragging a bar, storing the side bar's place and sizing the window. Bars
 * are only corrected when correctBars is set. Because a pass can start from the bars the previous
 * pass returned, tests chain passes to watch the bars follow the window size.
 */
#include "Dev/TQFtp/FtpLayout.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace ftp;

namespace {

// A window of W x H with the bars where the settings' defaults put them and
// controls of ordinary heights.
LayoutInput window(int W, int H, int sideBarPercent = kDefaultSideBarPercent) {
    LayoutInput in;
    in.W = W;
    in.H = H;
    in.correctBars = true;
    in.sideBarPercent = sideBarPercent;
    in.bars[LogBar] = QRect(0, kDefaultLogBarTop, 100, kBarThickness);
    // The input side bar sits at the truncated percentage of W; LayOut places it from
    // sideBarPercent itself, as the 533-pixel case shows.
    in.bars[SideBar] = QRect(W * sideBarPercent / 100, 0, kBarThickness, 100);
    in.bars[LocalBar] = QRect(0, kDefaultListBarTop, 100, kBarThickness);
    in.bars[RemoteBar] = QRect(0, kDefaultListBarTop, 100, kBarThickness);
    in.toolbarHeight = 26;
    in.localLabelHeight = 20;
    in.remoteLabelHeight = 20;
    in.driveBoxHeight = 24;
    in.remotePathHeight = 24;
    in.tabRowHeight = 22;
    in.sizeCaption = QSize(40, 16);
    in.sizeLabel = QSize(120, 16);
    in.fileNameCaption = QSize(70, 16);
    in.fileNameLabel = QSize(200, 16);
    in.image = QSize(200, 100);
    in.title = QSize(300, 64);
    in.about = QSize(300, 70);
    in.noFileLabel = QSize(320, 16);
    return in;
}

// The next pass starts from the bars where the last one left them.
LayoutInput after(const Layout& last, LayoutInput next) {
    // Only the bars carry over; the window and control sizes come from the new input.
    next.bars = last.bars;
    return next;
}

} // namespace

TEST(FtpLayout, SideBarKeepsItsDistanceFromBothEdges) {
    struct Case {
        int percent;
        int W;
        int left;
    };
    // The side bar keeps at least 150 pixels from either edge. 0% and 10% of 1000 both give 150,
    // and 100% gives 1000 - 150 = 850. 95% of 800 is 760, pulled back to 650, and 50% of 533 is
    // 266.5, placed at 267.
    const Case cases[] = {
        {40, 1000, 400}, {0, 1000, 150}, {100, 1000, 850}, {10, 1000, 150}, {95, 800, 650}, {50, 533, 267},
    };
    for (const Case& c : cases) {
        const Layout l = LayOut(window(c.W, 600, c.percent));
        EXPECT_EQ(l.bars[SideBar].left(), c.left) << c.percent << "% of " << c.W;
        EXPECT_EQ(l.localLabel.width(), c.left);
        EXPECT_EQ(l.remoteLabel.left(), c.left + kBarThickness);
        EXPECT_EQ(l.remoteLabel.right(), c.W - 1) << "the remote side reaches the right edge";
        // The remote bar starts one pixel to the right of the remote label's left edge.
        EXPECT_EQ(l.bars[RemoteBar].left(), c.left + kBarThickness + 1);
    }
}

TEST(FtpLayout, SideBarDraggedNearTheEdgeStopsThenSettlesAtTheLayoutsLimit) {
    const int W = 1000, H = 600;
    // A side-bar drag stops 100 pixels from either edge, so 990 gives 1000 - 100 = 900. That is
    // nearer the edge than the 150 the layout later keeps.
    const int dragged = DragLimit(SideBar, 10, 27, 95, 238, W, H);
    EXPECT_EQ(dragged, 100) << "the drag stops 100 pixels from the edge";
    EXPECT_EQ(DragLimit(SideBar, 990, 27, 95, 238, W, H), 900);
    const int percent = SideBarPercent(dragged, W);
    EXPECT_EQ(percent, 10) << "the stored percentage is that of the released position";
    // Releasing at 100 stores 10%, and the next layout moves the bar out to its 150 limit, further
    // in than where it was dropped.
    EXPECT_EQ(LayOut(window(W, H, percent)).bars[SideBar].left(), 150) << "the layout then settles it at 150";
    EXPECT_EQ(SideBarPercent(457, 1000), 45) << "a whole percentage, rounded down";
    EXPECT_EQ(SideBarPercent(10, 0), 0) << "a window without width gives no division by zero";
}

TEST(FtpLayout, HorizontalBarsAreDraggedBetweenTheirNeighbours) {
    struct Case {
        int bar;
        int wanted;
        int localBarTop;
        int expected;
    };
    // The log bar may lie between 50 below the log's top (27 + 50 = 77) and 100 above the local
    // bar (238 - 100 = 138). The list bars may lie between 100 below the log bar (95 + 100 = 195)
    // and 100 above the bottom (600 - 100 = 500).
    const int logTop = 27, logBarTop = 95, W = 800, H = 600;
    const Case cases[] = {
        {LogBar, 400, 238, 138},                               // stops 100 above the local bar
        {LogBar, 10, 238, 77},                                 // and 50 below the log's top
        {LogBar, 120, 238, 120},                               // free in between
        {LocalBar, 100, 238, 195},                             // stops 100 below the log bar
        {RemoteBar, 150, 238, 195}, {LocalBar, 590, 238, 500}, // and 100 above the bottom
        {RemoteBar, 300, 238, 300},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DragLimit(c.bar, c.wanted, logTop, logBarTop, c.localBarTop, W, H), c.expected)
            << "bar " << c.bar << " wanted at " << c.wanted;
}

TEST(FtpLayout, ShrinkingPullsTheListBarsUpAndGrowingLeavesThemThere) {
    const Layout tall = LayOut(window(800, 600));
    EXPECT_EQ(tall.bars[LocalBar].top(), 238);
    // At 300 pixels high the list bars may lie no lower than 300 - 100 = 200, so both move up from
    // 238. Growing to 700 leaves them at 200; they are not returned to 238.
    const Layout shrunk = LayOut(after(tall, window(800, 300)));
    EXPECT_EQ(shrunk.bars[LocalBar].top(), 200);
    EXPECT_EQ(shrunk.bars[RemoteBar].top(), 200);
    const Layout grown = LayOut(after(shrunk, window(800, 700)));
    EXPECT_EQ(grown.bars[LocalBar].top(), 200);
    EXPECT_EQ(grown.bars[RemoteBar].top(), 200);
}

TEST(FtpLayout, BarsAreLeftAloneWhileTheWindowIsHiddenOrMinimized) {
    LayoutInput in = window(800, 300, 0);
    // With correctBars false the checked bars come back exactly as given, even the log bar at 5,
    // which sits above the log's top.
    in.correctBars = false;
    in.bars[LogBar].moveTop(5);
    const Layout l = LayOut(in);
    EXPECT_EQ(l.bars[SideBar], in.bars[SideBar]);
    EXPECT_EQ(l.bars[LocalBar].top(), 238);
    EXPECT_EQ(l.bars[LogBar].top(), 5);
    in.correctBars = true;
    EXPECT_EQ(LayOut(in).bars[LogBar].top(), 27 + 50) << "the log keeps 50 pixels once corrected";
}

TEST(FtpLayout, ControlsFillTheirSidesAndTheStatusBarLinesUpWithTheTabRow) {
    const LayoutInput in = window(800, 600);
    const Layout l = LayOut(in);
    // With these inputs the log spans the full width, from 27 down to the log bar at 95.
    EXPECT_EQ(l.log, QRect(0, 27, 800, 95 - 27));
    EXPECT_EQ(l.driveBox.top(), l.localLabel.top() + l.localLabel.height() + 7);
    EXPECT_EQ(l.localFolders.top() + l.localFolders.height(), 238) << "the folders reach the local bar";
    EXPECT_EQ(l.localFiles.top(), 238 + kBarThickness);
    EXPECT_EQ(l.statusBar.top(), 600 - in.tabRowHeight);
    EXPECT_EQ(l.statusBar.top(), l.tabStrip.top() + l.tabStrip.height() - in.tabRowHeight);
    EXPECT_EQ(l.statusBar.height(), in.tabRowHeight);
    EXPECT_EQ(l.tabStrip.top() + l.tabStrip.height(), 600);
    EXPECT_EQ(l.viewer, l.remoteFrame);
    // The remote lists lie in a frame inset 2 pixels inside the tab strip, so the remote bar's
    // window position is turned into frame coordinates before the lists are compared with it.
    EXPECT_EQ(l.remoteFrame.topLeft(), l.tabStrip.topLeft() + QPoint(2, 2));
    // The remote lists meet at the remote bar, which lies on the window.
    const int barInFrame = l.bars[RemoteBar].top() - l.remoteFrame.top();
    EXPECT_EQ(l.remoteFolders.top() + l.remoteFolders.height(), barInFrame);
    EXPECT_EQ(l.remoteFiles.top(), barInFrame + kBarThickness);
    EXPECT_EQ(l.remoteFiles.top() + l.remoteFiles.height(), l.remoteFrame.height() - 2);
    // Inside the viewer: size and name at the bottom, the picture centred above them.
    EXPECT_EQ(l.sizeCaption.top(), l.tabClient.height() - in.sizeLabel.height() - 10);
    EXPECT_EQ(l.fileNameLabel.top(), l.sizeLabel.top() - in.fileNameLabel.height() - 2);
    EXPECT_EQ(l.fileNameLabel.left(), in.fileNameCaption.width() + 4);
    // The picture is centred in the viewer's width less its 4 pixels of margin: (width - 4 - 200)
    // / 2.
    EXPECT_EQ(l.image.left(), (l.viewer.width() - 4 - 200) / 2);
    EXPECT_EQ(l.text, QRect(2, 2, l.viewer.width() - 4, l.fileNameLabel.top() - 10));
    EXPECT_EQ(l.about.top(), l.title.top() + l.title.height());
    EXPECT_EQ(l.noFileLabel.top(), l.about.top() + l.about.height() + 30);
}

TEST(FtpLayout, OddCentringRoundsDown) {
    LayoutInput in = window(800, 600);
    in.image = QSize(201, 101);
    in.title = QSize(301, 64);
    const Layout l = LayOut(in);
    const int viewerWidth = l.viewer.width();
    // std::floor gives the expected value because C++ integer division truncates toward zero,
    // which would round a negative half up instead of down.
    EXPECT_EQ(l.image.left(), int(std::floor((viewerWidth - 4 - 201) / 2.0)));
    EXPECT_EQ(l.title.left(), int(std::floor((l.noFile.width() - 301) / 2.0)));
    in.title = QSize(2000, 64); // wider than the panel: a negative left, rounded down
    EXPECT_EQ(LayOut(in).title.left(), int(std::floor((l.noFile.width() - 2000) / 2.0)));
}

TEST(FtpLayout, TinyWindowsGiveSizesThatCannotBePlaced) {
    const Layout l = LayOut(window(100, 60));
    // At 100 x 60 the folder rectangle comes out with a negative height, and Placeable reports
    // that it cannot be applied; the toolbar's still can.
    EXPECT_FALSE(Placeable(l.localFolders)) << "the folder list would need a negative height";
    EXPECT_TRUE(Placeable(l.toolbar));
}

TEST(FtpLayout, MinimumOuterSizeIs8000By6000Twips) {
    struct Case {
        QSize outer;
        double tpp;
        QSize expected;
    };
    // The minimum is 8000 x 6000 twips divided by twips per pixel, rounded up. At 15, 8000 / 15 =
    // 533.3 gives 534 and 6000 / 15 gives 400; at 7.5 the minimum is 1067 x 800. A side already
    // larger is kept.
    const Case cases[] = {
        {{300, 200}, 15, {534, 400}},   {{800, 200}, 15, {800, 400}},   {{300, 700}, 15, {534, 700}},
        {{1000, 800}, 15, {1000, 800}}, {{100, 100}, 7.5, {1067, 800}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MinimumOuterSize(c.outer, c.tpp, c.tpp), c.expected);
}
