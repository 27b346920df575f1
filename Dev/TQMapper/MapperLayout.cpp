/*
 * Works out the editor window's control rectangles in one pass. Arrange first holds the splitter
 * bars inside the client area. It then stacks the toolbar, the canvas with its two scroll bars,
 * and the horizontal bar from the top, and puts the areas list and the property grid side by side
 * below the bar, with the status bar last. The canvas it has just sized gives RangeOf the extents
 * for the scroll ranges. DragPosition and SprungBackSize serve the window's bar drags and resizes.
 */
#include "Dev/TQMapper/MapperLayout.h"

#include "platform/VbConvert.h"

#include <algorithm>

namespace MapperLayout {

namespace {

// A rectangle from its left, top, width and height; a size that would be
// negative in a very small window stays 0.
QRect box(int left, int top, int width, int height) {
    return QRect(left, top, std::max(width, 0), std::max(height, 0));
}

} // namespace

ScrollRange RangeOf(int pictureExtent, int canvasExtent, int zoom) {
    const qint64 zoomed = qint64(pictureExtent) * zoom;
    if (zoom <= 0 || zoomed <= canvasExtent)
        return {};
    // The overhang in picture pixels plus 4. E.g. picture 300, canvas 201, zoom 2: (600 - 201) / 2
    // + 4 = 203.5, which rounds to 204.
    const double maximum = double(zoomed - canvasExtent) / zoom + 4;
    return {true, int(platform::RoundHalfEven(maximum))};
}

int DragPosition(int position, int extent) {
    if (position < kSplitterMargin)
        return kSplitterMargin;
    if (position > extent - kSplitterMargin)
        return extent - kSplitterMargin;
    return position;
}

QSize SprungBackSize(QSize outerTwips) {
    QSize size = outerTwips;
    if (size.height() < 5000)
        size.setHeight(5000);
    if (size.width() < 7000)
        size.setWidth(7000);
    return size;
}

Result Arrange(const Input& in) {
    Result r;
    const int W = in.width;
    const int H = in.height;
    const int S = in.statusHeight;
    int y0 = in.splitterTop;
    int x1 = in.splitterLeft;
    if (in.visibleNormal) {
        if (H - S - y0 < kSplitterMargin)
            y0 = H - S - kSplitterMargin;
        // A hidden properties pane puts the vertical bar at the client's right edge, so box()
        // gives its frame and grid a width of 0.
        if (W - x1 < kSplitterMargin && in.propertiesVisible)
            x1 = W - kSplitterMargin;
        else if (!in.propertiesVisible)
            x1 = W;
    }
    r.splitterTop = y0;
    r.splitterLeft = x1;
    const int panesTop = y0 + in.splitterHeight;
    r.horizontalBar = box(0, y0, W, in.splitterHeight);
    r.verticalBar = box(x1, panesTop, in.splitterWidth, H - S - panesTop);
    r.toolbar = box(0, 0, W, in.toolbarHeight);
    const int canvasTop = in.toolbarHeight + 3;
    // E.g. toolbar 26, bar at 250, scroll bar 16: the canvas runs from row 29 for 204 rows, and
    // the horizontal scroll bar fills rows 233 to 248, just above the bar.
    const int canvasHeight = y0 - canvasTop - in.scrollBarSize - 1;
    const int canvasWidth = W - in.scrollBarSize;
    r.canvas = box(0, canvasTop, canvasWidth, canvasHeight);
    r.vScroll = box(canvasWidth, canvasTop, in.scrollBarSize, canvasHeight);
    r.hScroll = box(0, canvasTop + canvasHeight, canvasWidth, in.scrollBarSize);
    r.vRange = RangeOf(in.picture.height(), r.canvas.height(), in.zoom);
    r.hRange = RangeOf(in.picture.width(), r.canvas.width(), in.zoom);
    r.areasFrame = box(0, panesTop, x1, H - S - panesTop);
    r.areasList = box(1, panesTop + 3, r.areasFrame.width() - 2, r.areasFrame.height() - 4);
    const int propertiesLeft = x1 + in.splitterWidth + 1;
    r.propertiesFrame = box(propertiesLeft, panesTop, W - propertiesLeft, H - S - panesTop);
    r.propertyGrid = box(propertiesLeft + 1, panesTop + in.propertiesClientTop, r.propertiesFrame.width() - 3,
                         r.propertiesFrame.height() - in.propertiesClientTop - 4);
    r.statusBar = box(0, H - S, W, S);
    return r;
}

} // namespace MapperLayout
