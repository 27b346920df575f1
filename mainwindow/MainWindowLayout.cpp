/*
 * Computes, without touching any widget, the rectangle of every control in the main window's
 * client area from an Input, plus the free helpers that clamp dragged splitter bars, convert the
 * split bar to a per cent and bring a restored window back onto a screen. Arranger starts from the
 * previous placement and runs its steps in a fixed order. Later steps read rectangles that earlier
 * ones just set, so a skipped placement carries the old rectangle forward into them. Visibility is
 * worked out separately from the same Input.
 */
#include "mainwindow/MainWindowLayout.h"

#include <cmath>

namespace MainWindowLayout {
namespace {

constexpr int kBarWidth = 4;
constexpr int kSidePaneBarMinimum = 150;
constexpr int kSidePaneBarRoomAtLayout = 100; // editor width kept right of the side-pane bar
constexpr int kSidePaneBarRoomAtDrag = 150;
constexpr int kAttributeBarRoom = 150;
constexpr int kSplitBarMinimum = 150;
constexpr int kSplitBarRoomBelow = 100;

// A placement with a negative size cannot be made: the control keeps its previous rectangle.
void place(QRect& control, int left, int top, int width, int height) {
    // Only a negative size skips; a width or height of zero still places the control.
    if (width < 0 || height < 0)
        return;
    control = QRect(left, top, width, height);
}

// The display area of a tab strip: its rectangle less its tab row and frame.
QRect displayArea(const QRect& strip, const QMargins& frame) {
    // Example: strip (0, 27, 800, 551) with frame {2, 24, 2, 2} gives (2, 51, 796, 525).
    return QRect(strip.left() + frame.left(), strip.top() + frame.top(),
                 strip.width() - frame.left() - frame.right(), strip.height() - frame.top() - frame.bottom());
}

// One past the last pixel, unlike QRect::right(), which is left + width - 1.
int rightEdge(const QRect& r) {
    return r.left() + r.width();
}

int sourceEditorRightEdge(const Placement& p) {
    // rtbText is in workspace pixels; adding the workspace's left gives client-area pixels.
    return p.picWorkspace.left() + rightEdge(p.rtbText);
}

class Arranger {
public:
    explicit Arranger(const Input& in)
        : in_(in), p_(in.previous), W_(in.client.width()), H_(in.client.height()) {}

    // The order matters: placeAttributePane reads picWorkspace, placeSourceEditor reads
    // cbrEditor's width, and placeBrowser reads picSplitter2 and rtbText.
    Placement run() {
        place(p_.cbrMain, 0, 0, W_, in_.mainToolbarHeight);
        clampSidePaneBar();
        placeTabStrips();
        placeAttributePane();
        placeSourceEditor();
        placeOtherViews();
        return p_;
    }

private:
    void clampSidePaneBar() {
        if (in_.minimized)
            return;
        // From where the user put the bar, not from where a narrower window last showed it.
        if (in_.SidepaneSplitter > 0)
            p_.picSplitter0.moveLeft(in_.SidepaneSplitter);
        // Either the stored left just applied, or the bar's previous left when none is stored.
        const int left = p_.picSplitter0.left();
        // Example: a stored 120 becomes 150, and the editor-edge limit is not tested in that case.
        if (left < kSidePaneBarMinimum) {
            p_.picSplitter0.moveLeft(kSidePaneBarMinimum);
            return;
        }
        // Before the source editor has ever been placed its right edge means nothing; clamping against it
        // would throw the stored side-pane width away at the first layout.
        if (in_.previous.rtbText.isEmpty())
            return;
        // Uses the previous layout's editor edge. Example: workspace left 184, editor width 600
        // gives an edge of 784 and a limit of 684, so a bar at 700 moves to 684.
        const int limit = sourceEditorRightEdge(in_.previous) - kSidePaneBarRoomAtLayout;
        if (left > limit)
            p_.picSplitter0.moveLeft(limit);
    }

    void placeTabStrips() {
        // One pixel below the main toolbar, down to the status bar. Example: H 600 gives top 27
        // and height 551.
        place(p_.tsTabStrip, 0, in_.mainToolbarHeight + 1, W_,
              H_ - in_.mainToolbarHeight - in_.statusBarHeight - 1);
        const QRect area = displayArea(p_.tsTabStrip, in_.tabStripFrame);
        place(p_.cbrWorkspace, area.left(), area.top() + 2, area.width(), in_.workspaceToolbarHeight);
        const int y = p_.cbrWorkspace.top() + in_.workspaceToolbarHeight + 2;
        // Leaves 2 pixels above and 2 below the workspace toolbar. Example: 525 - 26 - 4 = 495.
        const int height = area.height() - in_.workspaceToolbarHeight - 4;
        if (in_.SidePaneShown)
            placeSidePane(area, y, height);
        else
            place(p_.picWorkspace, area.left(), y, area.width(), height);
    }

    void placeSidePane(const QRect& area, int y, int height) {
        const int bar = p_.picSplitter0.left();
        place(p_.picSplitter0, bar, y, kBarWidth, height);
        place(p_.tsSidePane, area.left(), y, bar - area.left(), height + 1);
        const QRect tabs = displayArea(p_.tsSidePane, in_.sidePaneTabFrame);
        // The frame reaches 3 pixels past the tab display area on the left, top and right sides.
        place(p_.wcSidePane, tabs.left() - 3, tabs.top() - 3, tabs.width() + 6, tabs.height() + 3);
        const QRect& frame = p_.wcSidePane;
        const int captionTop = in_.sidePaneFrameClientTop;
        place(p_.picSidePane, frame.left() + 1, frame.top() + captionTop + 1, frame.width() - 2,
              frame.height() - captionTop - 1);
        const int left = bar + kBarWidth;
        // The workspace runs from the bar's right edge to the workspace toolbar's right edge.
        place(p_.picWorkspace, left, y, rightEdge(p_.cbrWorkspace) - left, height);
    }

    void placeAttributePane() {
        const QRect& ws = p_.picWorkspace;
        // The bar is placed in every view, measured from the right. Example: W 800, splitter 200
        // gives 600.
        place(p_.picSplitter1, W_ - in_.PropertySheetSplitter, ws.top(), kBarWidth, ws.height());
        // The pane is placed whenever it is shown in the source view, standalone or not;
        // VisibleControls adds the standalone test.
        if (!(in_.ShowEditorProps && in_.WorkspaceView == 1)) {
            place(p_.cbrEditor, 0, 0, ws.width(), in_.editorToolbarHeight);
            return;
        }
        if (!in_.minimized) {
            if (p_.picSplitter1.left() < ws.left() + kAttributeBarRoom)
                p_.picSplitter1.moveLeft(ws.left() + kAttributeBarRoom);
            else if (p_.picSplitter1.left() > W_ - kAttributeBarRoom)
                p_.picSplitter1.moveLeft(W_ - kAttributeBarRoom);
        }
        // The bar's right edge in workspace pixels. Example: bar 600, workspace left 184, width 4
        // gives 420.
        const int a = p_.picSplitter1.left() - ws.left() + p_.picSplitter1.width();
        place(p_.wcEditorProps, a, 0, ws.width() - a, p_.picSplitter1.height());
        const QRect& frame = p_.wcEditorProps;
        const int captionTop = in_.editorPropsFrameClientTop;
        // Converted back to client-area pixels by adding the workspace origin, inside a 1-pixel
        // border below the caption.
        place(p_.psEditor, frame.left() + ws.left() + 1, frame.top() + ws.top() + captionTop,
              frame.width() - 2, frame.height() - captionTop - 1);
        // The editor toolbar stops at the bar. Example: 600 - 184 gives 416.
        place(p_.cbrEditor, 0, 0, p_.picSplitter1.left() - ws.left(), in_.editorToolbarHeight);
    }

    void placeSourceEditor() {
        const int wh = p_.picWorkspace.height();
        const int e = in_.editorToolbarHeight;
        const int ew = p_.cbrEditor.width();
        const int d = in_.tagStripHeight;
        // Example: 50% of 495 is 247.5; under the default rounding mode lrint goes to the even
        // 248.
        const int splitTop = static_cast<int>(std::lrint(in_.SplitBrowserSplitter / 100.0 * wh));
        place(p_.picSplitter2, 0, splitTop, ew, in_.splitBarHeight);
        const int s2 = p_.picSplitter2.top();
        const bool standsOpen = !in_.TagStripHidden && in_.AlwaysShowDropDownTabstrip;
        // A hidden strip is tucked up so that only its last 5 pixels fall below the toolbar;
        // otherwise it overlaps the toolbar by one pixel.
        place(p_.tsDropDown, 2, in_.TagStripHidden ? e - (d - 5) : e - 1, ew, d);
        if (standsOpen) {
            // The editor starts just under the strip (e - 1 + d). Example: e 26, d 18, s2 248
            // gives a height of 205, so the editor ends exactly at the bar.
            const int height = in_.ShowSplitBrowser ? s2 - p_.tsDropDown.top() - d : wh - e - d + 1;
            place(p_.rtbText, 0, e + d - 1, ew, height);
        } else {
            place(p_.rtbText, 0, e + 5, ew, in_.ShowSplitBrowser ? s2 - e - 4 : wh - e - 5);
        }
    }

    void placeOtherViews() {
        const int ww = p_.picWorkspace.width();
        const int wh = p_.picWorkspace.height();
        const int e = in_.editorToolbarHeight;
        place(p_.cbrDesign, 0, e, ww, in_.designToolbarHeight);
        // Every view's controls are placed whatever the view; visibility alone decides which of
        // them show.
        place(p_.heDesign, 0, e + in_.designToolbarHeight + 1, ww, wh - e - in_.designToolbarHeight - 1);
        place(p_.cbrWeb, 0, 0, ww - 1, in_.webToolbarHeight);
        placeBrowser(ww, wh);
        // Without a progress panel the bar keeps its previous rectangle.
        if (in_.progressPanelLeft)
            place(p_.pbProgress, *in_.progressPanelLeft + 2, H_ - in_.statusBarHeight + 3,
                  in_.progressSize.width(), in_.progressSize.height());
        const int bw = in_.baseUrlLabelWidth;
        // The box starts after the measured label. In a workspace under 159 pixels high, lvwData's
        // height is negative and it is skipped.
        place(p_.cboBaseURL, bw + 176, 3, ww - 179 - bw, in_.baseUrlComboHeight);
        place(p_.lvwData, 172, in_.baseUrlComboHeight + 12, ww - 176, wh - in_.baseUrlComboHeight - 137);
    }

    void placeBrowser(int ww, int wh) {
        // In the source view the browser fills the split below the bar, in the editor's columns,
        // and reads rtbText even when that placement was skipped.
        if (in_.WorkspaceView == 1) {
            const int below = p_.picSplitter2.top() + p_.picSplitter2.height();
            place(p_.brwWebBrowser, p_.rtbText.left(), below, p_.rtbText.width(), wh - below);
            return;
        }
        // Example: sample text 20x16 gives a vertical ruler 30 wide and a horizontal one 23 high,
        // so the browser starts at (30, 49).
        const int vr = in_.WebVerticalRuler ? in_.sampleText.width() * 3 / 2 : 0;
        const int hr = in_.WebHorizontalRuler ? in_.sampleText.height() + 7 : 0;
        place(p_.brwWebBrowser, vr, in_.webToolbarHeight + hr, ww - vr, wh - in_.webToolbarHeight - hr);
    }

    const Input& in_;
    Placement p_;
    const int W_;
    const int H_;
};

} // namespace

Result Arrange(const Input& input) {
    // Arranger holds a reference to input, so it lives only within this call.
    return {Arranger(input).run(), VisibleControls(input)};
}

// The design, web and summary views show whether a document is open or not; the side pane shows in
// any view.
Visibility VisibleControls(const Input& in) {
    Visibility v;
    const bool source = in.WorkspaceView == 1;
    const bool editing = source && in.DocumentOpen;
    v.sidePane = in.SidePaneShown;
    v.attributePane = editing && in.EditorPropsIsStandalone && in.ShowEditorProps;
    v.sourceEditor = editing;
    v.splitBrowser = editing && in.ShowSplitBrowser;
    v.designEditor = in.WorkspaceView == 2;
    v.webView = in.WorkspaceView == 3;
    v.documentSummary = in.WorkspaceView == 4;
    return v;
}

// Touching edges do not count as being on a screen, because QRect::intersects needs a shared area.
QRect PlaceOnScreens(const QRect& window, const QList<QRect>& screens, int primaryScreen) {
    if (screens.isEmpty())
        return window;
    for (const QRect& screen : screens)
        if (screen.intersects(window))
            return window;
    // An out-of-range primaryScreen falls back to the first screen. Each dimension is shrunk to
    // that screen on its own.
    const QRect primary = screens.value(primaryScreen, screens.first());
    QRect placed(QPoint(0, 0), window.size().boundedTo(primary.size()));
    placed.moveCenter(primary.center());
    return placed;
}

// Keeps more room than the layout clamp. Example: an editor edge of 250 gives a limit of 100, so
// 120 becomes 150 and 200 becomes 100.
int DragSidePaneBar(int newLeft, int sourceEditorRightEdge) {
    if (newLeft < kSidePaneBarMinimum)
        return kSidePaneBarMinimum;
    const int limit = sourceEditorRightEdge - kSidePaneBarRoomAtDrag;
    return newLeft > limit ? limit : newLeft;
}

// All values are in client-area pixels, matching placeAttributePane's clamp.
int DragAttributeBar(int newLeft, int workspaceLeft, int clientWidth) {
    if (newLeft < workspaceLeft + kAttributeBarRoom)
        return workspaceLeft + kAttributeBarRoom;
    return newLeft > clientWidth - kAttributeBarRoom ? clientWidth - kAttributeBarRoom : newLeft;
}

// newTop is in workspace pixels. Example: a height of 400 gives a limit of 300.
int DragSplitBrowserBar(int newTop, int workspaceHeight) {
    if (newTop < kSplitBarMinimum)
        return kSplitBarMinimum;
    const int limit = workspaceHeight - kSplitBarRoomBelow;
    return newTop > limit ? limit : newTop;
}

int SplitBrowserPercent(int barTop, int workspaceHeight) {
    // A zero or negative height gives 0 rather than dividing.
    if (workspaceHeight <= 0)
        return 0;
    // Example: 99 of 200 is 49.5, which goes to the even 50; 248 of 495 gives 50.
    return static_cast<int>(std::lrint(barTop * 100.0 / workspaceHeight));
}

} // namespace MainWindowLayout
