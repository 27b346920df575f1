#pragma once

#include <QRect>
#include <QSize>
#include <QString>

// Where the image-map editor's controls go, worked out from the client
// area, the two splitter bars, the pane's visibility, the picture and the
// zoom. All values are client pixels.
namespace MapperLayout {

// A splitter bar keeps this far from the edges it moves between.
constexpr int kSplitterMargin = 150;

struct Input {
    int width = 0;          // client area W
    int height = 0;         // client area H
    int statusHeight = 20;  // S
    int toolbarHeight = 26; // T
    int splitterTop = 250;  // y0, the horizontal bar's top
    int splitterHeight = 3; // h0
    int splitterLeft = 435; // x1, the vertical bar's left edge
    int splitterWidth = 3;  // w1
    bool propertiesVisible = false;
    // Only a window that is shown and not minimised moves its bars.
    bool visibleNormal = true;
    int scrollBarSize = 16;
    // The top of the Area Properties frame's client area below its caption.
    int propertiesClientTop = 0;
    int zoom = 1;
    QSize picture;
};

struct ScrollRange {
    bool enabled = false;
    int maximum = 0;
    bool operator==(const ScrollRange&) const = default;
};

struct Result {
    int splitterTop = 0;
    int splitterLeft = 0;
    QRect horizontalBar;
    QRect verticalBar;
    QRect toolbar;
    QRect canvas;
    QRect vScroll;
    QRect hScroll;
    QRect areasFrame;
    QRect areasList;
    QRect propertiesFrame;
    QRect propertyGrid;
    QRect statusBar;
    ScrollRange vRange;
    ScrollRange hRange;
};

Result Arrange(const Input& in);

// A scroll bar's range: enabled when the picture at this zoom is larger than
// the canvas, its maximum the part that does not fit, in picture pixels,
// plus 4, rounded halves to even; otherwise disabled with maximum 0.
ScrollRange RangeOf(int pictureExtent, int canvasExtent, int zoom);

// Where a dragged bar goes: `position` kept kSplitterMargin away from 0 and
// from `extent`.
int DragPosition(int position, int extent);

// A window's outer size in twips brought up to 7000 x 5000 (the height
// first, then the width).
QSize SprungBackSize(QSize outerTwips);

} // namespace MapperLayout
