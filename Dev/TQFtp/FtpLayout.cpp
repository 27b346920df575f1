/*
 * Computes every control rectangle of the FTP client's main window in one pure pass: LayOut
 * optionally corrects the four splitter bars, stacks the toolbar, log, local side and tab strip
 * from them, then fills the viewer and remote panes from that partial result. The other functions
 * clamp bar drags and the window size.
 */
#include "Dev/TQFtp/FtpLayout.h"

#include <cmath>

namespace ftp {

namespace {

constexpr int kLogMinimum = 50;
constexpr int kSideMinimum = 150;
constexpr int kListMinimum = 100;
constexpr int kDragMargin = 100;
// The tab strip's client area lies 2 pixels inside its edges.
constexpr int kTabInset = 2;

// Int of a division: the largest whole number not above it.
int floorHalf(int value) {
    // Floors rather than truncates, so negative values round down: floorHalf(-3) is -2, where -3 /
    // 2 would give -1.
    return int(std::floor(value / 2.0));
}

// Order matters: the side bar's top comes from the corrected log bar, and the local and remote
// bars are sized from the already clamped side bar.
void correctBars(const LayoutInput& in, int logTop, std::array<QRect, 4>& bars) {
    QRect& log = bars[LogBar];
    QRect& side = bars[SideBar];
    QRect& local = bars[LocalBar];
    QRect& remote = bars[RemoteBar];
    log.setWidth(in.W);
    if (log.top() < logTop + kLogMinimum)
        log.moveTop(logTop + kLogMinimum);
    const int sideTop = log.top() + log.height();
    // Recomputed from the stored percentage: W 1000 at 40 gives left 400, reaching from the log
    // bar's bottom to the client bottom.
    side = QRect(int(std::lround(in.W * double(in.sideBarPercent) / 100.0)), sideTop, side.width(),
                 in.H - sideTop);
    // With W below 300 both edge limits cannot hold and the left one, tested first, wins: W 250 at
    // 40 gives 100, raised to 150.
    if (side.left() < kSideMinimum)
        side.moveLeft(kSideMinimum);
    else if (in.W - side.left() < kSideMinimum)
        side.moveLeft(in.W - kSideMinimum);
    local = QRect(0, local.top(), side.left(), local.height());
    if (in.H - local.top() < kListMinimum)
        local.moveTop(in.H - kListMinimum);
    const int sideRight = side.left() + side.width();
    remote = QRect(sideRight + 1, remote.top(), in.W - sideRight - 2, remote.height());
    if (in.H - remote.top() < kListMinimum)
        remote.moveTop(in.H - kListMinimum);
}

// The file viewer's own controls, bottom up from the tab strip's client
// height.
void layOutViewer(const LayoutInput& in, Layout& out) {
    const int clientHeight = out.tabClient.height();
    out.sizeCaption = QRect(QPoint(0, clientHeight - in.sizeLabel.height() - 10), in.sizeCaption);
    out.sizeLabel = QRect(QPoint(in.sizeCaption.width() + 4, out.sizeCaption.top()), in.sizeLabel);
    out.fileNameCaption =
        QRect(QPoint(0, out.sizeLabel.top() - in.fileNameLabel.height() - 2), in.fileNameCaption);
    out.fileNameLabel =
        QRect(QPoint(in.fileNameCaption.width() + 4, out.fileNameCaption.top()), in.fileNameLabel);
    const int nameTop = out.fileNameLabel.top();
    out.image = QRect(floorHalf(out.viewer.width() - 4 - in.image.width()),
                      floorHalf(nameTop - 4 - in.image.height()), in.image.width(), in.image.height());
    out.text = QRect(2, 2, out.viewer.width() - 4, nameTop - 10);
    out.noFile = QRect(0, 0, out.remoteFrame.width(), out.remoteFrame.height());
    // Placed at half of what the panel's height exceeds 270: a 376-high panel gives top 53.
    out.title = QRect(floorHalf(out.noFile.width() - in.title.width()), floorHalf(out.noFile.height() - 270),
                      in.title.width(), in.title.height());
    out.about = QRect(QPoint(out.title.left(), out.title.top() + out.title.height()), in.about);
    out.noFileLabel =
        QRect(floorHalf(out.noFile.width() - in.noFileLabel.width()),
              out.about.top() + out.about.height() + 30, in.noFileLabel.width(), in.noFileLabel.height());
}

// The remote panes inside their container; the remote bar lies on the
// window, over the container.
void layOutRemote(const LayoutInput& in, Layout& out) {
    const QRect& bar = out.bars[RemoteBar];
    out.remotePath = QRect(2, 3, bar.width() - 6, in.remotePathHeight);
    const int foldersTop = out.remotePath.top() + out.remotePath.height() + 2;
    // bar.top() minus remoteFrame.top() turns the window-coordinate bar into container
    // coordinates, so the folders end where the bar begins and the files start just below it.
    out.remoteFolders =
        QRect(1, foldersTop, bar.width() - 5, (bar.top() - out.remoteFrame.top()) - foldersTop);
    const int filesTop = bar.top() - out.remoteFrame.top() + bar.height();
    out.remoteFiles = QRect(1, filesTop, bar.width() - 5, out.remoteFrame.height() - filesTop - 2);
}

} // namespace

Layout LayOut(const LayoutInput& in) {
    Layout out;
    // The bars are copied so the input stays untouched; without correctBars they are used as
    // given.
    out.bars = in.bars;
    const int logTop = in.toolbarHeight + 1;
    if (in.correctBars)
        correctBars(in, logTop, out.bars);
    const QRect& log = out.bars[LogBar];
    const QRect& side = out.bars[SideBar];
    const int sidesTop = log.top() + log.height();
    const int sideRight = side.left() + side.width();

    out.toolbar = QRect(0, 0, in.W, in.toolbarHeight);
    out.log = QRect(0, logTop, in.W, log.top() - logTop);
    out.localLabel = QRect(1, sidesTop, side.left(), in.localLabelHeight);
    out.remoteLabel = QRect(sideRight, sidesTop, in.W - sideRight, in.remoteLabelHeight);
    out.driveBox = QRect(0, out.localLabel.bottom() + 1 + 7, side.left(), in.driveBoxHeight);
    const int foldersTop = out.driveBox.top() + out.driveBox.height() + 2;
    out.localFolders = QRect(0, foldersTop, side.left(), out.bars[LocalBar].top() - foldersTop);
    const int filesTop = out.bars[LocalBar].top() + out.bars[LocalBar].height();
    // Local files stop tabRowHeight above the bottom, leaving exactly the row the status bar
    // takes.
    out.localFiles = QRect(0, filesTop, side.left(), in.H - filesTop - in.tabRowHeight);

    const int tabTop = out.remoteLabel.top() + out.remoteLabel.height() + 2;
    out.tabStrip = QRect(sideRight, tabTop, in.W - side.left() - side.width(), in.H - tabTop);
    // The client area loses the 2-pixel inset on each side and the tab row: a 600 x 400 strip with
    // a 20-pixel row gives 596 x 376.
    out.tabClient =
        QSize(out.tabStrip.width() - 2 * kTabInset, out.tabStrip.height() - in.tabRowHeight - 2 * kTabInset);
    out.remoteFrame =
        QRect(QPoint(out.tabStrip.left() + kTabInset, out.tabStrip.top() + kTabInset), out.tabClient);
    out.viewer = out.remoteFrame;
    // Both helpers read tabClient, remoteFrame and viewer from out, so they must run after those
    // are set.
    layOutViewer(in, out);
    layOutRemote(in, out);
    out.statusBar =
        QRect(1, out.localFiles.top() + out.localFiles.height(), out.localFiles.width() - 2, in.tabRowHeight);
    return out;
}

int DragLimit(int bar, int wanted, int logTop, int logBarTop, int localBarTop, int W, int H) {
    int low = 0;
    int high = 0;
    switch (bar) {
    // For example, logTop 30 and wanted 60 give 80, the 50-pixel log minimum.
    case LogBar:
        low = logTop + kLogMinimum;
        high = localBarTop - kDragMargin;
        break;
    case SideBar:
        low = kDragMargin;
        high = W - kDragMargin;
        break;
    default:
        low = logBarTop + kDragMargin;
        high = H - kDragMargin;
        break;
    }
    // The lower limit wins when the two cross, as the checks run in that order.
    if (wanted < low)
        return low;
    return wanted > high ? high : wanted;
}

int SideBarPercent(int left, int W) {
    if (W <= 0)
        return 0;
    // Floors the ratio: left 399 in W 1000 gives 39.9, stored as 39; a zero or negative width
    // yields 0 instead of dividing.
    return int(std::floor(double(left) / W * 100.0));
}

QSize MinimumOuterSize(QSize outer, double twipsPerPixelX, double twipsPerPixelY) {
    // Twips become pixels rounded up: at 15 twips per pixel, 8000 / 15 is 533.3, so at least 534
    // pixels.
    const int minWidth = int(std::ceil(8000.0 / twipsPerPixelX));
    const int minHeight = int(std::ceil(6000.0 / twipsPerPixelY));
    return QSize(std::max(outer.width(), minWidth), std::max(outer.height(), minHeight));
}

} // namespace ftp
