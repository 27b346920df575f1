/*
 * Checks the pure MainWindowLayout functions. Arrange turns an Input into a Placement, with one
 * rectangle per control, and a Visibility; the Input holds the client size, frame margins, sample
 * text size, view and pane flags and the previous Placement. The drag and screen helpers return
 * clamped positions. Most tests start from a 1000 x 700 input, run Arrange once so that previous
 * holds a settled placement, apply one change, and compare a single Placement member through a
 * pointer to member. The expected rectangles are derived by hand from the base sizes, so changing
 * a size in baseInput shifts most of them.
 */
#include "mainwindow/MainWindowLayout.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace MainWindowLayout;

// A 1000 x 700 client area with the usual control sizes: the document tabs' display area is then
// (2, 51, 996, 625) and the workspace, without the side pane, (2, 81, 996, 595).
Input baseInput() {
    Input in;
    in.client = QSize(1000, 700);
    // The 26-row main toolbar, a 1-row gap and the 22-row status bar leave the tab strip 700 − 27
    // − 22 = 651 rows tall, starting at 27.
    in.statusBarHeight = 22;
    // The frame takes 2 at each side, 24 at the top and 2 at the bottom: 27 + 24 = 51 and 651 − 26
    // = 625 for the display area.
    in.tabStripFrame = QMargins(2, 24, 2, 2);
    in.sidePaneTabFrame = QMargins(2, 24, 2, 2);
    in.sampleText = QSize(20, 16);
    in.baseUrlLabelWidth = 55;
    in.baseUrlComboHeight = 22;
    return in;
}

// The state after one earlier layout, as the window holds it from then on.
Input settledInput(const std::function<void(Input&)>& change = {}) {
    Input in = baseInput();
    // Arrange runs once so that previous holds what the window would hold after its first layout.
    in.previous = Arrange(in).placement;
    // The side-pane bar stands at x = 180, the stored side-pane width that the side-pane cases
    // start from.
    in.previous.picSplitter0 = QRect(180, 81, 4, 595);
    // The change runs after previous is set, so a case may also edit the previous placement.
    if (change)
        change(in);
    return in;
}

// One table row: a name for the trace, a change to the settled input, the Placement member to
// check and its expected rectangle.
struct Case {
    const char* name;
    std::function<void(Input&)> change;
    // A pointer to member, so that one loop can check any control's rectangle.
    QRect Placement::*control;
    QRect expected;
};

TEST(MainWindowLayout, PlacesEveryControlForTheViewsPanesAndStripStates) {
    // Children of the workspace (2, 81, 996, 595) are placed relative to it; 81 is the view bar's
    // top of 53, plus its 26 rows and 2. The attribute bar stands at the client width less the
    // stored distance, 1000 − 200 = 800. The split bar sits at half of 595, 297.5, taken to the
    // even 298, and the browser starts 4 lower at 302. The hidden strip's 18 rows end at 31, where
    // the editor starts; open at 25, they end at 43. The dependency list ends at 34 + 436 = 470,
    // which is 125 above 595.
    const Case cases[] = {
        {"main toolbar across the top", {}, &Placement::cbrMain, {0, 0, 1000, 26}},
        {"document tabs between toolbar and status bar", {}, &Placement::tsTabStrip, {0, 27, 1000, 651}},
        {"view buttons at the top of the tabs' display area", {}, &Placement::cbrWorkspace, {2, 53, 996, 26}},
        {"workspace fills the display area without side pane",
         {},
         &Placement::picWorkspace,
         {2, 81, 996, 595}},
        {"attribute bar from its stored distance", {}, &Placement::picSplitter1, {800, 81, 4, 595}},
        {"tag toolbar spans the workspace", {}, &Placement::cbrEditor, {0, 0, 996, 26}},
        {"split bar at half the workspace, half to even", {}, &Placement::picSplitter2, {0, 298, 996, 4}},
        {"hidden strip mostly behind the tag toolbar", {}, &Placement::tsDropDown, {2, 13, 996, 18}},
        {"editor below the hidden strip's gap", {}, &Placement::rtbText, {0, 31, 996, 564}},
        {"editor above the split browser, strip hidden",
         [](Input& in) { in.ShowSplitBrowser = true; },
         &Placement::rtbText,
         {0, 31, 996, 268}},
        {"strip always open",
         [](Input& in) { in.TagStripHidden = false, in.AlwaysShowDropDownTabstrip = true; },
         &Placement::tsDropDown,
         {2, 25, 996, 18}},
        {"editor begins below an always open strip",
         [](Input& in) { in.TagStripHidden = false, in.AlwaysShowDropDownTabstrip = true; },
         &Placement::rtbText,
         {0, 43, 996, 552}},
        {"always open strip with the split browser",
         [](Input& in) {
             // With the strip open and the split browser shown, the editor keeps the open strip's
             // top of 43 and is shortened by the split browser.
             in.TagStripHidden = false, in.AlwaysShowDropDownTabstrip = true, in.ShowSplitBrowser = true;
         },
         &Placement::rtbText,
         {0, 43, 996, 255}},
        {"dropped open strip hangs over the editor",
         [](Input& in) { in.TagStripHidden = false; },
         &Placement::tsDropDown,
         {2, 25, 996, 18}},
        {"dropped open strip leaves the editor in place",
         [](Input& in) { in.TagStripHidden = false; },
         &Placement::rtbText,
         {0, 31, 996, 564}},
        {"split browser below its bar",
         [](Input& in) { in.ShowSplitBrowser = true; },
         &Placement::brwWebBrowser,
         {0, 302, 996, 293}},
        {"design toolbar below the formatting toolbar",
         [](Input& in) { in.WorkspaceView = 2; },
         &Placement::cbrDesign,
         {0, 26, 996, 26}},
        {"design editor fills the rest",
         [](Input& in) { in.WorkspaceView = 2; },
         &Placement::heDesign,
         {0, 53, 996, 542}},
        {"web toolbar one pixel short",
         [](Input& in) { in.WorkspaceView = 3; },
         &Placement::cbrWeb,
         {0, 0, 995, 26}},
        {"web view leaves room for both rulers",
         [](Input& in) { in.WorkspaceView = 3; },
         &Placement::brwWebBrowser,
         {30, 49, 966, 546}},
        {"web view without rulers fills below the toolbar",
         [](Input& in) { in.WorkspaceView = 3, in.WebHorizontalRuler = false, in.WebVerticalRuler = false; },
         &Placement::brwWebBrowser,
         {0, 26, 996, 569}},
        {"design view browser with the vertical ruler only",
         [](Input& in) { in.WorkspaceView = 2, in.WebHorizontalRuler = false; },
         &Placement::brwWebBrowser,
         {30, 26, 966, 569}},
        {"base address box after its label",
         [](Input& in) { in.WorkspaceView = 4; },
         &Placement::cboBaseURL,
         {231, 3, 762, 22}},
        {"dependency list leaves 125 pixels below",
         [](Input& in) { in.WorkspaceView = 4; },
         &Placement::lvwData,
         {172, 34, 820, 436}},
        {"progress bar over its status-bar panel",
         [](Input& in) { in.progressPanelLeft = 300; },
         &Placement::pbProgress,
         {302, 681, 131, 16}},
        // Side pane.
        {"side-pane bar from its left",
         [](Input& in) { in.SidePaneShown = true; },
         &Placement::picSplitter0,
         {180, 81, 4, 595}},
        {"side-pane tabs left of the bar",
         [](Input& in) { in.SidePaneShown = true; },
         &Placement::tsSidePane,
         {2, 81, 178, 596}},
        {"side-pane frame over the tabs' display area",
         [](Input& in) { in.SidePaneShown = true; },
         &Placement::wcSidePane,
         {1, 102, 180, 573}},
        {"side-pane content below the caption",
         [](Input& in) { in.SidePaneShown = true; },
         &Placement::picSidePane,
         {2, 121, 178, 554}},
        {"workspace right of the side-pane bar",
         [](Input& in) { in.SidePaneShown = true; },
         &Placement::picWorkspace,
         {184, 81, 814, 595}},
        {"side-pane bar below 150 goes to 150",
         [](Input& in) { in.SidePaneShown = true, in.previous.picSplitter0.moveLeft(100); },
         &Placement::picSplitter0,
         {150, 81, 4, 595}},
        {"side-pane bar keeps 100 pixels of editor",
         [](Input& in) { in.SidePaneShown = true, in.previous.picSplitter0.moveLeft(950); },
         &Placement::picSplitter0,
         {898, 81, 4, 595}},
        {"hidden side pane still clamps its bar",
         [](Input& in) { in.previous.picSplitter0.moveLeft(100); },
         &Placement::picSplitter0,
         {150, 81, 4, 595}},
        {"hiding the side pane leaves its tabs in place",
         [](Input& in) { in.previous.tsSidePane = QRect(2, 81, 178, 596); },
         &Placement::tsSidePane,
         {2, 81, 178, 596}},
        // Attribute pane.
        {"attribute pane right of its bar",
         [](Input& in) { in.ShowEditorProps = true; },
         &Placement::wcEditorProps,
         {802, 0, 194, 595}},
        {"attribute grid over the frame's client area",
         [](Input& in) { in.ShowEditorProps = true; },
         &Placement::psEditor,
         {805, 99, 192, 576}},
        {"tag toolbar stops at the attribute bar",
         [](Input& in) { in.ShowEditorProps = true; },
         &Placement::cbrEditor,
         {0, 0, 798, 26}},
        {"editor as wide as the shortened tag toolbar",
         [](Input& in) { in.ShowEditorProps = true; },
         &Placement::rtbText,
         {0, 31, 798, 564}},
        {"attribute bar too far right goes to W - 150",
         [](Input& in) { in.ShowEditorProps = true, in.PropertySheetSplitter = 50; },
         &Placement::picSplitter1,
         {850, 81, 4, 595}},
        {"attribute bar too far left goes to workspace + 150",
         [](Input& in) { in.ShowEditorProps = true, in.PropertySheetSplitter = 990; },
         &Placement::picSplitter1,
         {152, 81, 4, 595}},
        {"attribute pane outside Document Source is left alone",
         [](Input& in) {
             // Outside Document Source, the attribute pane keeps whatever rectangle it had before,
             // here an arbitrary one.
             in.ShowEditorProps = true, in.WorkspaceView = 2, in.previous.wcEditorProps = QRect(5, 6, 7, 8);
         },
         &Placement::wcEditorProps,
         {5, 6, 7, 8}},
        {"formatting toolbar spans the workspace with the pane shown",
         [](Input& in) { in.ShowEditorProps = true, in.WorkspaceView = 2; },
         &Placement::cbrEditor,
         {0, 0, 996, 26}},
        // Placements that cannot be made keep the previous rectangle.
        {"split bar at 0 per cent gives the editor no room",
         [](Input& in) {
             // A 0 per cent split puts the bar at the workspace top and leaves the editor no
             // height, so Arrange keeps the editor's previous rectangle instead of making an empty
             // one.
             in.ShowSplitBrowser = true, in.SplitBrowserSplitter = 0, in.previous.rtbText = QRect(1, 2, 3, 4);
         },
         &Placement::rtbText,
         {1, 2, 3, 4}},
        {"split bar at 0 per cent sits at the workspace top",
         [](Input& in) { in.ShowSplitBrowser = true, in.SplitBrowserSplitter = 0; },
         &Placement::picSplitter2,
         {0, 0, 996, 4}},
    };
    // Each case arranges its own settled input, so the cases do not affect each other.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Input in = settledInput(c.change);
        EXPECT_EQ(Arrange(in).placement.*c.control, c.expected);
    }
}

TEST(MainWindowLayout, ClampsTouchOnlyPositionsNeverTheStoredValues) {
    // A stored 990 would put the bar at 1000 − 990 = 10, which is below workspace left + 150 =
    // 152, so it is clamped.
    Input in = settledInput([](Input& s) { s.ShowEditorProps = true, s.PropertySheetSplitter = 990; });
    EXPECT_EQ(Arrange(in).placement.picSplitter1.left(), 152);
    // The stored distance is unchanged; only the placement was clamped.
    EXPECT_EQ(in.PropertySheetSplitter, 990);
    // The next layout starts again from the stored distance: in a wider window the bar needs no clamp.
    in.client = QSize(1400, 700);
    // In a client 1400 wide, 1400 − 990 = 410 lies past 152, so no clamp applies.
    EXPECT_EQ(Arrange(in).placement.picSplitter1.left(), 410);
}

TEST(MainWindowLayout, SwitchingTheAutoHidingStripMovesOnlyTheStrip) {
    const Input hidden = settledInput();
    const Input dropped = settledInput([](Input& in) { in.TagStripHidden = false; });
    const Placement a = Arrange(hidden).placement;
    const Placement b = Arrange(dropped).placement;
    EXPECT_NE(a.tsDropDown, b.tsDropDown);
    // Giving b the strip rectangle of a makes the two placements equal, so toggling the hidden
    // strip moves nothing else.
    Placement bWithStripOfA = b;
    bWithStripOfA.tsDropDown = a.tsDropDown;
    EXPECT_EQ(a, bWithStripOfA);

    const Input open =
        settledInput([](Input& in) { in.TagStripHidden = false, in.AlwaysShowDropDownTabstrip = true; });
    // The always-open strip pushes the editor down by 43 − 31 = 12, which is the strip height of
    // 18 less 6.
    EXPECT_EQ(Arrange(open).placement.rtbText.top() - b.rtbText.top(), dropped.tagStripHeight - 6);
}

TEST(MainWindowLayout, MinimizedWindowSkipsClampsAndImpossibleSizesThenRestores) {
    // The side bar is stored at 100, below the 150 minimum.
    Input in = settledInput([](Input& s) { s.SidePaneShown = true, s.previous.picSplitter0.moveLeft(100); });
    const Input restored = in;
    // When minimized with an empty client area, Arrange neither clamps the bar nor places the tab
    // strip, which keeps its previous rectangle.
    in.minimized = true;
    in.client = QSize(0, 0);
    const Placement small = Arrange(in).placement;
    EXPECT_EQ(small.picSplitter0.left(), 100);
    EXPECT_EQ(small.tsTabStrip, in.previous.tsTabStrip);

    Input back = restored;
    // Restoring from the minimized placement clamps the bar to 150 and lays the tab strip out
    // again at full size.
    back.previous = small;
    const Placement again = Arrange(back).placement;
    EXPECT_EQ(again.picSplitter0.left(), 150);
    EXPECT_EQ(again.tsTabStrip, QRect(0, 27, 1000, 651));
}

TEST(MainWindowLayout, FirstLayoutKeepsTheStoredSidePaneWidth) {
    Input in = baseInput();
    in.SidePaneShown = true;
    // Only the bar's x of 260 is known; Arrange keeps that width and gives the bar the workspace's
    // top and height, 81 and 595.
    in.previous.picSplitter0 = QRect(260, 0, 4, 10); // from the setting, nothing else placed yet
    EXPECT_EQ(Arrange(in).placement.picSplitter0, QRect(260, 81, 4, 595));
}

TEST(MainWindowLayout, SplitKeepsItsProportionWhenTheWindowGrows) {
    Input in = settledInput([](Input& s) { s.ShowSplitBrowser = true, s.SplitBrowserSplitter = 40; });
    const Placement a = Arrange(in).placement;
    // 200 more rows make the workspace 795 tall, and the bar keeps its 40 per cent.
    in.client = QSize(1000, 900);
    const Placement b = Arrange(in).placement;
    EXPECT_EQ(a.picSplitter2.top(), 238); // 0.4 x 595
    EXPECT_EQ(b.picSplitter2.top(), 318); // 0.4 x 795
}

// Visibility compares as seven flags in order. A closed document leaves only the first flag set,
// whatever panes are requested. The attribute grid only changes visibility when
// EditorPropsIsStandalone is set.
TEST(MainWindowLayout, VisibilityFollowsViewAndPanes) {
    struct VisCase {
        const char* name;
        std::function<void(Input&)> change;
        Visibility expected;
    } cases[] = {
        {"source view", {}, {false, false, true, false, false, false, false}},
        {"source with everything",
         [](Input& in) {
             in.SidePaneShown = true, in.ShowEditorProps = true, in.EditorPropsIsStandalone = true,
             in.ShowSplitBrowser = true;
         },
         {true, true, true, true, false, false, false}},
        {"attribute grid inside the side pane",
         [](Input& in) { in.ShowEditorProps = true; },
         {false, false, true, false, false, false, false}},
        {"design view hides the source panes",
         [](Input& in) {
             in.WorkspaceView = 2, in.ShowEditorProps = true, in.EditorPropsIsStandalone = true,
             in.ShowSplitBrowser = true;
         },
         {false, false, false, false, true, false, false}},
        {"web view",
         [](Input& in) { in.WorkspaceView = 3; },
         {false, false, false, false, false, true, false}},
        {"summary",
         [](Input& in) { in.WorkspaceView = 4; },
         {false, false, false, false, false, false, true}},
        {"no document open: no editing controls",
         [](Input& in) {
             in.DocumentOpen = false, in.SidePaneShown = true, in.ShowEditorProps = true,
             in.EditorPropsIsStandalone = true, in.ShowSplitBrowser = true;
         },
         {true, false, false, false, false, false, false}},
    };
    for (const VisCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Arrange(settledInput(c.change)).visibility, c.expected);
    }
}

// A window that overlaps any screen, even partly, keeps its rectangle. Otherwise it is centred on
// the primary: (1920 − 800) / 2 = 560 and (1080 − 600) / 2 = 240, or on screen 1 at 1920 + (1280 −
// 800) / 2 = 2160 and (1024 − 600) / 2 = 212. A window larger than the primary takes the primary's
// full rectangle, and an unknown primary index falls back to the first screen.
TEST(MainWindowLayout, RestoredWindowLandsOnAScreen) {
    const QList<QRect> screens{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    struct ScreenCase {
        const char* name;
        QRect window;
        int primary;
        QRect expected;
    } cases[] = {
        {"on the primary screen", {100, 100, 800, 600}, 0, {100, 100, 800, 600}},
        {"on the second screen", {2000, 50, 800, 600}, 0, {2000, 50, 800, 600}},
        {"partly off a screen still counts", {-700, -500, 800, 600}, 0, {-700, -500, 800, 600}},
        {"on a screen that is gone", {3500, 100, 800, 600}, 0, {560, 240, 800, 600}},
        {"centred on the chosen primary", {-5000, -5000, 800, 600}, 1, {2160, 212, 800, 600}},
        {"larger than the primary", {9000, 0, 4000, 3000}, 0, {0, 0, 1920, 1080}},
        {"unknown primary falls back to the first", {9000, 0, 800, 600}, 7, {560, 240, 800, 600}},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlaceOnScreens(c.window, screens, c.primary), c.expected);
    }
    // With no screens at all, the rectangle comes back unchanged.
    EXPECT_EQ(PlaceOnScreens(QRect(5, 5, 10, 10), {}), QRect(5, 5, 10, 10));
}

// The cases are computed as the array is built and the loop only compares them.
// SplitBrowserPercent rounds half to even: 238 of 595 gives 40, 1 of 200 is 0.5 and goes to 0, 3
// of 200 is 1.5 and goes to 2, and a zero height gives 0 instead of dividing by zero.
TEST(MainWindowLayout, DragLimitsOfTheThreeBars) {
    // The smallest size the window may take.
    EXPECT_EQ(MinimumWindowSize, QSize(620, 560));
    // DragSidePaneBar keeps x at least 150 and at most width − 150, and the lower check wins: at
    // width 200 the upper limit is 50, so 100 becomes 150 while 160 becomes 50. DragAttributeBar
    // keeps 150 from the workspace left and from the right edge, giving 2 + 150 = 152 and 1000 −
    // 150 = 850. DragSplitBrowserBar keeps 150 above and 100 below, giving 595 − 100 = 495.
    struct DragCase {
        const char* name;
        int got;
        int expected;
    } cases[] = {
        {"side bar at 149", DragSidePaneBar(149, 900), 150},
        {"side bar at 150", DragSidePaneBar(150, 900), 150},
        {"side bar free", DragSidePaneBar(400, 900), 400},
        {"side bar keeps 150 of editor", DragSidePaneBar(800, 900), 750},
        {"side bar crossing limits, below", DragSidePaneBar(100, 200), 150},
        {"side bar crossing limits, above", DragSidePaneBar(160, 200), 50},
        {"attribute bar near the workspace", DragAttributeBar(100, 2, 1000), 152},
        {"attribute bar free", DragAttributeBar(500, 2, 1000), 500},
        {"attribute bar near the right edge", DragAttributeBar(900, 2, 1000), 850},
        {"split bar too high", DragSplitBrowserBar(20, 595), 150},
        {"split bar free", DragSplitBrowserBar(300, 595), 300},
        {"split bar keeps 100 below", DragSplitBrowserBar(560, 595), 495},
        {"percent rounds", SplitBrowserPercent(238, 595), 40},
        {"percent half goes down to even", SplitBrowserPercent(1, 200), 0},
        {"percent half goes up to even", SplitBrowserPercent(3, 200), 2},
        {"percent of an empty workspace", SplitBrowserPercent(10, 0), 0},
    };
    // A failure names its case through the trace.
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.got, c.expected);
    }
}

} // namespace
