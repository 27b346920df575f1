#pragma once

#include <QRect>
#include <QSize>
#include <array>

// Where the FTP client's main window puts its controls: one pass from the
// client size, the four splitter bars and the heights the controls have of
// their own. All values are client pixels; only the window's outer size is
// in twips. Pure, so that every rule can be checked without a window.
namespace ftp {

enum Bar { LogBar = 0, SideBar = 1, LocalBar = 2, RemoteBar = 3 };

// Settings defaults of the bars.
constexpr int kDefaultLogBarTop = 95;
constexpr int kDefaultSideBarPercent = 40;
constexpr int kDefaultListBarTop = 238;
constexpr int kBarThickness = 3;

struct LayoutInput {
    int W = 0;
    int H = 0;
    // The bars are corrected only while the window is visible and not
    // minimized.
    bool correctBars = false;
    std::array<QRect, 4> bars;
    // The side bar's left as a whole percentage of W.
    int sideBarPercent = kDefaultSideBarPercent;
    // Heights and sizes the controls keep whatever the layout does.
    int toolbarHeight = 0;
    int localLabelHeight = 0;
    int remoteLabelHeight = 0;
    int driveBoxHeight = 0;
    int remotePathHeight = 0;
    // The tab strip's tab row along its bottom edge.
    int tabRowHeight = 0;
    QSize sizeCaption;     // "Size:"
    QSize sizeLabel;       // the viewed file's size
    QSize fileNameCaption; // "Filename:"
    QSize fileNameLabel;   // the viewed file's path
    QSize image;           // the viewed picture as it is shown
    QSize title;           // the title picture
    QSize about;           // the frame with name and version
    QSize noFileLabel;
};

struct Layout {
    std::array<QRect, 4> bars;
    QRect toolbar, log, localLabel, remoteLabel, driveBox, localFolders, localFiles, statusBar;
    QRect tabStrip;
    // The tab strip's client area and, in the window, the remote panes'
    // container and the viewer over it.
    QSize tabClient;
    QRect remoteFrame, viewer;
    // Inside the viewer.
    QRect sizeCaption, sizeLabel, fileNameCaption, fileNameLabel, image, text, noFile;
    // Inside the no-file panel.
    QRect title, about, noFileLabel;
    // Inside the remote panes' container.
    QRect remotePath, remoteFolders, remoteFiles;
};

// A placement with a negative size cannot be made: the control keeps where
// it was.
inline bool Placeable(const QRect& r) {
    return r.width() >= 0 && r.height() >= 0;
}

Layout LayOut(const LayoutInput& in);

// Where a dragged bar goes when the pointer wants it at `wanted` (a top, or
// for the side bar a left): kept between the message log and the local
// list bar, or 100 pixels from either edge, or between the log bar and the
// bottom. logTop is the message log's top.
int DragLimit(int bar, int wanted, int logTop, int logBarTop, int localBarTop, int W, int H);

// The side bar's stored percentage after a drag released at `left`: the
// whole percentage below it.
int SideBarPercent(int left, int W);

// The smallest outer size the window may have: 8000 x 6000 twips. A
// smaller size is raised to it, height first, then width.
QSize MinimumOuterSize(QSize outer, double twipsPerPixelX, double twipsPerPixelY);

} // namespace ftp
