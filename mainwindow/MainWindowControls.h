#pragma once

#include "controls/MadeOnFirstUse.h"
#include "mainwindow/MainWindowLayout.h"

#include <QWidget>
#include <array>
#include <functional>
#include <utility>
#include <vector>

class Coolbar;
class DesignSurface;
class FolderBox;
class HotButton;
class PreviewBrowser;
class EdgedTab;
class MainSplitters;
class PropertySheet;
class QComboBox;
class QTreeWidget;
class SidePanePicture;
class SplitterBar;
class TabStripFrame;
class TagToolbarStrip;
class WindowContainer;
struct MainWindowFields;
struct MainWindowState;

// The main window's client area and every control in it, each named as the window's procedures know it:
// the toolbars, the document tabs, the side pane, the workspace with its source editor, tag toolbar and
// strip, design and web views and summary list, the attribute pane and the three splitter bars. It has no
// layout manager: Form_Resize places everything from the window's state through MainWindowLayout, and shows
// the controls of the current view and panes.
class MainWindowControls : public QWidget {
    Q_OBJECT
public:
    // The window's source editor goes into the workspace, below the tag strip; without one an empty surface
    // stands in its place.
    MainWindowControls(MainWindowState& state, MainWindowFields& fields, QWidget* sourceEditor = nullptr,
                       QWidget* parent = nullptr);
    ~MainWindowControls() override;

    // Places and shows the controls for the window's state.
    void Form_Resize();
    // While held, Form_Resize only notes that a layout is due; releasing the hold lays the area out once
    // when one is. The window's load holds it: its steps would each lay the hidden area out again.
    void HoldLayout(bool hold);
    // While held, layout passes leave the browser where and as it is: a view
    // being switched shows the page once, at its final size, and the page is
    // not laid out again at the sizes it passes on the way there.
    void HoldBrowser(bool hold) { m_browserHeld = hold; }
    // What the layout reads: the state, the controls' own sizes and where they stand now.
    MainWindowLayout::Input LayoutInput() const;

    // The window side of a change of side-pane view: the state, the side pane's caption and toolbar, and
    // the layout.
    void ShowSidePaneView(int view);
    // The side pane's resize handling: places the current view's controls inside the pane and paints it.
    void PlaceSidePaneControls();
    // The view switcher's buttons after a refused change of view; "Document Summary" is never held down.
    void SetWorkspaceButtons(int view);
    // The view switcher's buttons for a view set up: its own button down, the other three up.
    void ToggleWorkspaceButton(int view);
    // Puts another design surface and preview browser in place of the ones the workspace has (the old ones
    // are deleted); both start hidden.
    void SetViewSurfaces(DesignSurface* design, PreviewBrowser* browser);
    // Sets a toggle or the enabled state of one main-toolbar button and redraws it.
    void SetMainToolbarButton(const QString& key, bool toggled, bool enabled);

    Coolbar* cbrMain = nullptr;
    TabStripFrame* tsTabStrip = nullptr;
    Coolbar* cbrWorkspace = nullptr;
    std::array<SplitterBar*, 3> picSplitter{};
    TabStripFrame* tsSidePane = nullptr;
    WindowContainer* wcSidePane = nullptr;
    SidePanePicture* picSidePane = nullptr;
    Coolbar* cbrSidepane = nullptr;
    FolderBox* fbFolders = nullptr;
    // The lists and trees of the side-pane views: the file list of Local Files, Projects and Code
    // Snippets, the projects tree, the task list, the script outline and the snippet folders.
    QTreeWidget* lvwFiles = nullptr;
    QTreeWidget* tvwProjectFolders = nullptr;
    // The Tasks view's list, made when that view first shows.
    MadeOnFirstUse<QTreeWidget> lvwTasks{[this] { return makeTaskList(); }};
    // The Script Outline's and the Code Snippets' trees, made when their views first show.
    MadeOnFirstUse<QTreeWidget> tvwScript{[this] { return makeSidePaneTree("tvwScript"); }};
    MadeOnFirstUse<QTreeWidget> tvwSnippets{[this] { return makeSidePaneTree("tvwSnippets"); }};
    QWidget* picWorkspace = nullptr;
    WindowContainer* wcEditorProps = nullptr;
    PropertySheet* psEditor = nullptr;
    Coolbar* cbrEditor = nullptr;
    EdgedTab* tsDropDown = nullptr;
    QWidget* rtbText = nullptr;
    // The Design view's format boxes, hosted in cbrEditor while the view shows its format bar.
    QComboBox* cboBlockFormat = nullptr;
    QComboBox* cboFontName = nullptr;
    QComboBox* cboFontSize = nullptr;
    Coolbar* cbrDesign = nullptr;
    DesignSurface* heDesign = nullptr;
    Coolbar* cbrWeb = nullptr;
    QComboBox* cboURL = nullptr;
    PreviewBrowser* brwWebBrowser = nullptr;
    // The Document Summary's base address box and dependency list, made when that view first shows.
    MadeOnFirstUse<QComboBox> cboBaseURL{[this] { return makeBaseUrlBox(); }};
    MadeOnFirstUse<QTreeWidget> lvwData{[this] { return makeDataList(); }};
    // The Document Summary's buttons, shown and hidden by that view alone.
    std::array<HotButton*, 5> hbButton{};

    // The side pane's view switch and its paint procedure, installed by the window's side panes; without
    // them the pane only shows its frame, tabs and caption.
    std::function<void(int)> SidePaneViewSwitch;
    std::function<void()> PaintSidePane;

    // Whether a document is open: without one the editing controls stay hidden.
    bool DocumentOpen = true;
    // Whether the design surface has finished loading the document handed to it: until then the Design
    // view shows its toolbars over an empty workspace.
    bool DesignEditorShown = false;

    MainSplitters* Splitters = nullptr;
    TagToolbarStrip* TagStrip = nullptr;

    // The side-pane views' names, by view number (1 to 7), as their tabs and the pane's caption show them.
    static QString SidePaneViewName(int view);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void createToolbars();
    void createSidePane();
    void createWorkspace(QWidget* sourceEditor);
    void createAttributePane();
    QTreeWidget* makeSidePaneTree(const char* name);
    QTreeWidget* makeTaskList();
    QComboBox* makeBaseUrlBox();
    QTreeWidget* makeDataList();
    void apply(const MainWindowLayout::Result& result);
    std::vector<std::pair<QWidget*, bool>> shownControls(const MainWindowLayout::Visibility& v) const;
    // Each control with its rectangle in a placement.
    struct Placed {
        QRect MainWindowLayout::Placement::*rect;
        QWidget* control;
    };
    std::vector<Placed> placedControls() const;
    MainWindowLayout::Placement currentPlacement() const;

    MainWindowState& m_state;
    MainWindowFields& m_fields;
    bool m_placing = false;
    bool m_browserHeld = false;
    bool m_layoutHeld = false;
    bool m_layoutDue = false;
    // The area's size at its last layout.
    QSize m_laidOutSize;
};
