/*
 * Checks the image mapper's layout helpers and its key and menu routing with table-driven gtest
 * cases. RangeOf turns picture, canvas and zoom sizes into scroll ranges. Arrange takes an Input
 * of window size, splitter positions and pane state and returns a Result of rectangles, clamped
 * splitter positions and scroll ranges. DragPosition and SprungBackSize bound splitter drags and
 * window size. MapperInput::RouteKey maps a key, modifier mask, selection count and editor focus
 * to a command, and MenuCommand reduces a menu caption to its command name.
 */
#include "Dev/TQMapper/MapperLayout.h"

#include "Dev/TQMapper/MapperInput.h"
#include "platform/VirtualKey.h"
#include "tests/mapper/MapperTestSupport.h"

#include <gtest/gtest.h>

using namespace MapperLayout;

// At zoom 1 a range is the overflow plus 4: 300 against 200 gives 300 - 200 + 4 = 104. A picture
// of 150 or 200 pixels in a 200-pixel canvas gives no bar, as does the all-zero row. The zoom-2
// rows pin other results, including canvases of 201 and 203 pixels.
TEST(MapperLayout, ScrollRangesCountPicturePixelsThatDoNotFit) {
    struct Case {
        int picture, canvas, zoom;
        ScrollRange range;
    };
    const Case cases[] = {
        {300, 200, 1, {true, 104}}, {300, 200, 2, {true, 204}}, {150, 200, 1, {false, 0}},
        {150, 200, 2, {true, 54}},  {300, 203, 2, {true, 202}}, {300, 201, 2, {true, 204}},
        {200, 200, 1, {false, 0}},  {0, 0, 1, {false, 0}},
    };
    // The streamed sizes name the failing row, since every row is reported under one test.
    for (const Case& c : cases)
        EXPECT_EQ(RangeOf(c.picture, c.canvas, c.zoom), c.range)
            << c.picture << " " << c.canvas << " " << c.zoom;
}

TEST(MapperLayout, ControlsFollowTheBarsAndTheClientArea) {
    Input in;
    in.width = 640;
    in.height = 480;
    in.picture = QSize(1000, 100);
    in.propertiesVisible = true;
    in.propertiesClientTop = 20;
    // splitterTop and splitterLeft keep their Input defaults, which the expected rectangles place
    // at 250 and 435.
    const Result r = Arrange(in);
    EXPECT_EQ(r.toolbar, QRect(0, 0, 640, 26));
    // The canvas starts 3 pixels below the 26-pixel toolbar. It stops above the 16-pixel
    // horizontal scroll bar and a 1-pixel gap before the bar at 250, so its height is 250 - 29 -
    // 16 - 1 = 204. The vertical scroll bar takes the last 16 of the 640 pixels.
    EXPECT_EQ(r.canvas, QRect(0, 29, 624, 250 - 29 - 16 - 1));
    EXPECT_EQ(r.vScroll, QRect(624, 29, 16, r.canvas.height()));
    EXPECT_EQ(r.hScroll, QRect(0, 29 + r.canvas.height(), 624, 16));
    // Both bars are 3 pixels thick; the vertical one runs from under the horizontal bar to the
    // status bar's top at 480 - 20.
    EXPECT_EQ(r.horizontalBar, QRect(0, 250, 640, 3));
    EXPECT_EQ(r.verticalBar, QRect(435, 253, 3, 480 - 20 - 253));
    EXPECT_EQ(r.areasFrame, QRect(0, 253, 435, 207));
    // The list sits 1 pixel inside the frame at each side and 3 pixels below the frame's top.
    EXPECT_EQ(r.areasList, QRect(1, 256, 433, 203));
    // The properties frame begins one pixel past the vertical bar, at 435 + 3 + 1 = 439, and fills
    // the remaining 201 pixels. Its grid starts propertiesClientTop, 20, below the frame's top, at
    // 273.
    EXPECT_EQ(r.propertiesFrame, QRect(439, 253, 201, 207));
    EXPECT_EQ(r.propertyGrid, QRect(440, 273, 198, 183));
    EXPECT_EQ(r.statusBar, QRect(0, 460, 640, 20));
    // Only the 1000-pixel width overflows the 624-pixel canvas, giving 1000 - 624 + 4 = 380; the
    // 100-pixel height fits in 204, so vRange stays default.
    EXPECT_EQ(r.hRange, (ScrollRange{true, 1000 - 624 + 4}));
    EXPECT_EQ(r.vRange, ScrollRange());
}

TEST(MapperLayout, BarsKeepTheirDistanceFromTheEdges) {
    struct Case {
        int width, height, top, left;
        bool pane, visibleNormal;
        int wantTop, wantLeft;
    };
    const Case cases[] = {
        // The horizontal bar stays 150 pixels above the status bar.
        {640, 480, 400, 435, true, true, 480 - 20 - 150, 435},
        {640, 480, 310, 435, true, true, 310, 435},
        // Near the right edge the vertical bar keeps 150 pixels while the
        // pane shows; a hidden pane's bar waits at the right edge.
        {500, 480, 250, 435, true, true, 250, 350},
        {500, 480, 250, 435, false, true, 250, 500},
        // Hidden or minimised: the bars stay where they are.
        {500, 200, 250, 435, false, false, 250, 435},
    };
    for (const Case& c : cases) {
        Input in;
        in.width = c.width;
        in.height = c.height;
        in.splitterTop = c.top;
        in.splitterLeft = c.left;
        in.propertiesVisible = c.pane;
        in.visibleNormal = c.visibleNormal;
        const Result r = Arrange(in);
        EXPECT_EQ(r.splitterTop, c.wantTop) << c.width << "x" << c.height;
        EXPECT_EQ(r.splitterLeft, c.wantLeft) << c.width << "x" << c.height;
        // Whatever clamping did, the areas frame ends where the vertical bar starts.
        EXPECT_EQ(r.areasFrame.width(), r.splitterLeft);
    }
    // A window too small for its bars gets no negative sizes.
    Input tiny;
    // 10 by 10 is less than the 26-pixel toolbar plus the 20-pixel status bar, so subtractions
    // would go below zero without clamping.
    tiny.width = 10;
    tiny.height = 10;
    const Result r = Arrange(tiny);
    EXPECT_GE(r.canvas.width(), 0);
    EXPECT_GE(r.areasList.height(), 0);
    EXPECT_GE(r.propertyGrid.width(), 0);
}

TEST(MapperLayout, DragsAndMinimumSize) {
    // A drag keeps at least 150 pixels from each end of the extent: with 600, 10 rises to 150, 590
    // falls to 600 - 150 = 450, and 300 stays.
    EXPECT_EQ(DragPosition(10, 600), 150);
    EXPECT_EQ(DragPosition(300, 600), 300);
    EXPECT_EQ(DragPosition(590, 600), 450);
    // Each dimension rises to at least 7000 by 5000 on its own: 6000 x 4000 becomes 7000 x 5000,
    // 8000 x 100 keeps its width and gets height 5000, and larger sizes stay.
    EXPECT_EQ(SprungBackSize(QSize(6000, 4000)), QSize(7000, 5000));
    EXPECT_EQ(SprungBackSize(QSize(9500, 8500)), QSize(9500, 8500));
    EXPECT_EQ(SprungBackSize(QSize(8000, 100)), QSize(8000, 5000));
}

TEST(MapperInput, KeysBecomeCommands) {
    using platform::vbAltMask;
    using platform::vbCtrlMask;
    using platform::vbShiftMask;
    struct Case {
        int key, shift, selected;
        bool editor;
        const char* command;
        bool swallow, confirm;
    };
    // Key 112 gives Help Topics under any modifiers, even in the editor. Ctrl commands match only
    // Ctrl alone, so Ctrl+Shift+S, Alt+S and plain S give nothing, and Ctrl+X has no command. Key
    // 46 is swallowed outside the editor and asks to confirm only when items are selected. In the
    // editor that key, Ctrl+C and Ctrl+V are left to the text box, while Ctrl+O still opens.
    const Case cases[] = {
        {112, 0, 0, false, "Help Topics", false, false},
        {112, vbCtrlMask | vbShiftMask | vbAltMask, 0, true, "Help Topics", false, false},
        {'C', vbCtrlMask, 0, false, "Copy", false, false},
        {'N', vbCtrlMask, 0, false, "New Image Map", false, false},
        {'O', vbCtrlMask, 0, true, "Open Image Map", false, false},
        {'P', vbCtrlMask, 0, false, "Map Properties", false, false},
        {'S', vbCtrlMask, 0, false, "Save Image Map", false, false},
        {'V', vbCtrlMask, 0, false, "Paste", false, false},
        {'S', vbCtrlMask | vbShiftMask, 0, false, "", false, false},
        {'S', vbAltMask, 0, false, "", false, false},
        {'S', 0, 0, false, "", false, false},
        {'X', vbCtrlMask, 0, false, "", false, false},
        {46, 0, 0, false, "", true, false},
        {46, 0, 3, false, "", true, true},
        // In the property grid's edit box these keys edit the text.
        {46, 0, 3, true, "", false, false},
        {'C', vbCtrlMask, 0, true, "", false, false},
        {'V', vbCtrlMask, 0, true, "", false, false},
    };
    for (const Case& c : cases) {
        const MapperInput::KeyRoute route = MapperInput::RouteKey(c.key, c.shift, c.selected, c.editor);
        EXPECT_EQ(route.command, c.command) << c.key << " " << c.shift;
        EXPECT_EQ(route.swallow, c.swallow) << c.key;
        EXPECT_EQ(route.confirmDelete, c.confirm) << c.key;
    }
}

TEST(MapperInput, MenuCaptionsBecomeCommands) {
    // Captions lose their ampersands, everything from the first bar on, a trailing ellipsis and
    // leading blanks; a caption with no bar is taken whole.
    const std::pair<const char*, const char*> cases[] = {
        {"&Open Image Map...|Ctrl+O|open", "Open Image Map"},
        {"E&xit", "Exit"},
        {" &Resize Image...||resize", "Resize Image"},
        {"&About Tamvex Image Mapper", "About Tamvex Image Mapper"},
        {"&Settings...", "Settings"},
    };
    for (const auto& [caption, command] : cases)
        EXPECT_EQ(MapperInput::MenuCommand(caption), command);
}
