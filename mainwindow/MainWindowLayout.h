#pragma once

#include <QList>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <optional>

// The main window has no layout manager: one pure function places every control of its client area in
// pixels from the window's state, the controls' own sizes and where the splitter bars stood before. The
// window applies the result with setGeometry; tests call the function directly.
namespace MainWindowLayout {

// The smallest outer size the user can drag the main window to, frame included.
inline constexpr QSize MinimumWindowSize{620, 560};

// Where every control stands. Rectangles are in client-area pixels, except those of the controls inside
// the workspace picture (marked "workspace"), whose (0, 0) is the workspace's top left corner.
struct Placement {
    QRect cbrMain;
    QRect tsTabStrip;
    QRect cbrWorkspace;
    QRect picSplitter0; // side-pane bar
    QRect tsSidePane;
    QRect wcSidePane;
    QRect picSidePane;
    QRect picWorkspace;
    QRect picSplitter1;  // attribute-pane bar
    QRect wcEditorProps; // workspace
    QRect psEditor;      // laid over wcEditorProps, in client-area pixels
    QRect cbrEditor;     // workspace
    QRect picSplitter2;  // workspace, split-screen bar
    QRect tsDropDown;    // workspace
    QRect rtbText;       // workspace
    QRect cbrDesign;     // workspace
    QRect heDesign;      // workspace
    QRect cbrWeb;        // workspace
    QRect brwWebBrowser; // workspace
    QRect pbProgress;
    QRect cboBaseURL; // workspace
    QRect lvwData;    // workspace

    bool operator==(const Placement&) const = default;
};

// Which controls the current view and panes show. The layout places controls whether shown or not; the
// window uses this to show and hide them after a view or pane change.
struct Visibility {
    bool sidePane = false;        // picSplitter0, tsSidePane, wcSidePane, picSidePane
    bool attributePane = false;   // picSplitter1, wcEditorProps, psEditor
    bool sourceEditor = false;    // cbrEditor (tag toolbar), tsDropDown, rtbText
    bool splitBrowser = false;    // picSplitter2 and brwWebBrowser below the source editor
    bool designEditor = false;    // cbrEditor (formatting toolbar), cbrDesign, heDesign
    bool webView = false;         // cbrWeb, brwWebBrowser
    bool documentSummary = false; // cboBaseURL, lvwData

    bool operator==(const Visibility&) const = default;
};

// The window's state and the measures the layout reads but never changes.
struct Input {
    QSize client;           // W x H of the client area
    bool minimized = false; // no splitter clamps while minimized

    int WorkspaceView = 1; // 1 Document Source, 2 Design, 3 Web View, 4 Document Summary
    bool SidePaneShown = false;
    bool EditorPropsIsStandalone = false;
    bool ShowEditorProps = false;
    bool ShowSplitBrowser = false;
    bool AlwaysShowDropDownTabstrip = false;
    bool TagStripHidden = true;
    bool DocumentOpen = true;        // with none open the editing controls stay hidden
    int PropertySheetSplitter = 200; // pixels from the attribute bar's left to the client area's right
    int SidepaneSplitter = 0;        // the side-pane bar's wanted left; 0: where it stands now
    int SplitBrowserSplitter = 50;   // per cent of the workspace height
    bool WebHorizontalRuler = true;
    bool WebVerticalRuler = true;

    // Own sizes of the controls.
    int mainToolbarHeight = 26;
    int workspaceToolbarHeight = 26;
    int editorToolbarHeight = 26;
    int designToolbarHeight = 26;
    int webToolbarHeight = 26;
    int tagStripHeight = 18;
    int splitBarHeight = 4;
    int statusBarHeight = 22;
    int baseUrlComboHeight = 22;
    QSize progressSize{131, 16};
    std::optional<int> progressPanelLeft; // left of the status bar's "Progress" panel, when there is one

    // Display areas of the two tab strips inside their own rectangles, and the caption heights of the
    // two pane frames.
    QMargins tabStripFrame{2, 24, 2, 2};
    QMargins sidePaneTabFrame{2, 24, 2, 2};
    int sidePaneFrameClientTop = 18;
    int editorPropsFrameClientTop = 18;

    // Text measures on the workspace's font, each already plus 1: "G.g" and "Base URL ".
    QSize sampleText{20, 16};
    int baseUrlLabelWidth = 55;

    // Where the controls stood before this layout: the side-pane bar's left and the source editor's
    // right edge are read from here, and a placement that cannot be made keeps the old rectangle.
    Placement previous;
};

struct Result {
    Placement placement;
    Visibility visibility;
};

// Places every control for the given state. A placement whose width or height would be negative is
// skipped and the control keeps its previous rectangle; later steps then read that rectangle.
Result Arrange(const Input& input);

// Which controls the state shows.
Visibility VisibleControls(const Input& input);

// A window placement restored from the settings: kept as it is when any part of it lies on one of the
// screens, otherwise moved, at its size but no larger than the primary screen, to the primary screen's
// centre. With no screens at all the placement is kept.
QRect PlaceOnScreens(const QRect& window, const QList<QRect>& screens, int primaryScreen = 0);

// Where a dragged bar may go. The limits are tested in this order, so when the window is so small that
// they cross, a place below the lower limit ends at the lower limit and any other place above the upper
// limit at the upper one.
int DragSidePaneBar(int newLeft, int sourceEditorRightEdge);
int DragAttributeBar(int newLeft, int workspaceLeft, int clientWidth);
int DragSplitBrowserBar(int newTop, int workspaceHeight);

// The split-screen bar's top as a whole per cent of the workspace height, a half going to the even one.
int SplitBrowserPercent(int barTop, int workspaceHeight);

} // namespace MainWindowLayout
