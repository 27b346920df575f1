#include "mainwindow/MainWindowControls.h"

#include "Dev/Controls/folderbox/FolderBox.h"
#include "controls/Coolbar.h"
#include "controls/EdgedTab.h"
#include "controls/HotButton.h"
#include "controls/PropertySheet.h"
#include "controls/SplitterBar.h"
#include "controls/WindowContainer.h"
#include "documents/DeferredDesignSurface.h"
#include "documents/DeferredPreviewBrowser.h"
#include "mainwindow/MainSplitters.h"
#include "mainwindow/MainToolbars.h"
#include "mainwindow/MainWindowFields.h"
#include "mainwindow/MainWindowStartup.h"
#include "mainwindow/MainWindowState.h"
#include "mainwindow/TabStripFrame.h"
#include "mainwindow/TagToolbarStrip.h"
#include "panes/SidePanePicture.h"
#include "panes/SidePanePlacement.h"
#include "panes/WorkspacePainter.h"

#include <QComboBox>
#include <QResizeEvent>
#include <QTreeWidget>
#include <cmath>

namespace {

template <typename T> T* named(QWidget* parent, const char* name) {
    auto* control = new T(parent);
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

QWidget* surface(QWidget* parent, const char* name, QPalette::ColorRole role) {
    QWidget* control = named<QWidget>(parent, name);
    control->setAutoFillBackground(true);
    control->setBackgroundRole(role);
    return control;
}

void place(QWidget* control, const QRect& where) {
    if (control && control->geometry() != where)
        control->setGeometry(where);
}

void showIf(QWidget* control, bool shown) {
    if (control && control->isHidden() == shown)
        control->setVisible(shown);
}

// The view's button down and the others up; the summary's button only when summaryHeld.
void toggleViewButtons(Coolbar& cbrWorkspace, int view, bool summaryHeld) {
    static const char* const buttons[] = {"Document Source", "Design", "Web View", "Document Summary"};
    for (int i = 0; i < 4; ++i)
        if (clsCoolbarItem* button = cbrWorkspace.Item(QString::fromLatin1(buttons[i])))
            button->IsToggled = view == i + 1 && (i < 3 || summaryHeld);
    cbrWorkspace.Refresh();
}

} // namespace

MainWindowControls::MainWindowControls(MainWindowState& state, MainWindowFields& fields,
                                       QWidget* sourceEditor, QWidget* parent)
    : QWidget(parent), m_state(state), m_fields(fields) {
    setObjectName(QStringLiteral("ClientArea"));
    createToolbars();
    createSidePane();
    createWorkspace(sourceEditor);
    createAttributePane();
    picSplitter[0] = new SplitterBar(0, this);
    picSplitter[1] = new SplitterBar(1, this);
    picSplitter[2] = new SplitterBar(2, picWorkspace);
    for (SplitterBar* bar : picSplitter)
        bar->setObjectName(QStringLiteral("picSplitter%1").arg(bar->Index()));
    psEditor->raise(); // laid over the attribute pane's frame, which lies in the workspace
    // The tag toolbar hangs over the strip, and the strip over the source editor.
    tsDropDown->raise();
    cbrEditor->raise();

    Splitters = new MainSplitters(
        {this, picWorkspace, rtbText, picSplitter, wcEditorProps, psEditor, wcSidePane},
        {m_state.WorkspaceView, m_fields.DocSourceSidePaneView, m_fields.ShowEditorProps,
         m_fields.PropertySheetSplitter, m_fields.SplitBrowserSplitter, m_fields.SidepaneSplitter},
        {[this] { Form_Resize(); }, [this](int view) { ShowSidePaneView(view); }}, this);
    TagStrip = new TagToolbarStrip(
        *tsDropDown, *cbrEditor, {m_fields.AlwaysShowDropDownTabstrip, m_fields.TagStripHidden},
        [this] { Form_Resize(); }, this);
}

MainWindowControls::~MainWindowControls() = default;

void MainWindowControls::createToolbars() {
    cbrMain = named<Coolbar>(this, "cbrMain");
    tsTabStrip = named<TabStripFrame>(this, "tsTabStrip");
    cbrWorkspace = named<Coolbar>(this, "cbrWorkspace");
}

void MainWindowControls::createSidePane() {
    tsSidePane = named<TabStripFrame>(this, "tsSidePane");
    tsSidePane->SetPictureTabs(true);
    wcSidePane = named<WindowContainer>(this, "wcSidePane");
    wcSidePane->setStyle(2);
    picSidePane = named<SidePanePicture>(this, "picSidePane");
    cbrSidepane = named<Coolbar>(picSidePane, "cbrSidepane");
    fbFolders = named<FolderBox>(picSidePane, "fbFolders");
    lvwFiles = named<QTreeWidget>(picSidePane, "lvwFiles");
    lvwFiles->setRootIsDecorated(false);
    lvwFiles->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvwFiles->setHeaderLabels({tr("Name"), tr("Size"), tr("Type"), tr("Modified")});
    tvwProjectFolders = named<QTreeWidget>(picSidePane, "tvwProjectFolders");
    tvwProjectFolders->setHeaderHidden(true);
    for (QWidget* control :
         std::initializer_list<QWidget*>{cbrSidepane, fbFolders, lvwFiles, tvwProjectFolders})
        control->hide();
    MainToolbars::SetToolbarLooks(*cbrWorkspace, *cbrSidepane);
}

void MainWindowControls::createWorkspace(QWidget* sourceEditor) {
    picWorkspace = surface(this, "picWorkspace", QPalette::Button);
    rtbText = sourceEditor ? sourceEditor : surface(picWorkspace, "rtbText", QPalette::Base);
    rtbText->setParent(picWorkspace);
    tsDropDown = named<EdgedTab>(picWorkspace, "tsDropDown");
    cbrEditor = named<Coolbar>(picWorkspace, "cbrEditor");
    // Each box's width is its room in the format bar.
    const std::pair<QComboBox**, std::pair<const char*, int>> formatBoxes[] = {
        {&cboBlockFormat, {"cboBlockFormat", 110}},
        {&cboFontName, {"cboFontName", 140}},
        {&cboFontSize, {"cboFontSize", 45}}};
    for (const auto& [box, named_] : formatBoxes) {
        *box = named<QComboBox>(cbrEditor, named_.first);
        (*box)->resize(named_.second, (*box)->sizeHint().height());
        (*box)->hide();
    }
    cbrDesign = named<Coolbar>(picWorkspace, "cbrDesign");
    cbrWeb = named<Coolbar>(picWorkspace, "cbrWeb");
    cboURL = named<QComboBox>(cbrWeb, "cboURL");
    cboURL->setEditable(true);
    cboURL->resize(360, cboURL->sizeHint().height()); // its width is its room in the web toolbar
    SetViewSurfaces(new DeferredDesignSurface, new DeferredPreviewBrowser);
    for (std::size_t i = 0; i < hbButton.size(); ++i) {
        hbButton[i] = new HotButton(picWorkspace);
        hbButton[i]->setObjectName(QStringLiteral("hbButton%1").arg(i));
        hbButton[i]->hide();
    }
}

QTreeWidget* MainWindowControls::makeSidePaneTree(const char* name) {
    auto* tree = named<QTreeWidget>(picSidePane, name);
    tree->hide();
    tree->setHeaderHidden(true);
    return tree;
}

QTreeWidget* MainWindowControls::makeTaskList() {
    auto* list = named<QTreeWidget>(picSidePane, "lvwTasks");
    list->hide();
    list->setRootIsDecorated(false);
    list->setHeaderHidden(true); // the task list gives itself its columns when it is filled
    return list;
}

QComboBox* MainWindowControls::makeBaseUrlBox() {
    auto* box = named<QComboBox>(picWorkspace, "cboBaseURL");
    box->hide();
    box->setEditable(true);
    // A typed address stays as typed: no completion back to a longer remembered one.
    box->setCompleter(nullptr);
    return box;
}

QTreeWidget* MainWindowControls::makeDataList() {
    auto* list = named<QTreeWidget>(picWorkspace, "lvwData");
    list->hide();
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return list;
}

void MainWindowControls::SetViewSurfaces(DesignSurface* design, PreviewBrowser* browser) {
    const auto put = [this](auto*& slot, auto* control, const char* name) {
        delete slot;
        slot = control;
        control->setObjectName(QString::fromLatin1(name));
        control->setParent(picWorkspace);
        control->hide();
    };
    put(heDesign, design, "heDesign");
    put(brwWebBrowser, browser, "brwWebBrowser");
    if (cbrEditor)
        cbrEditor->raise();
}

void MainWindowControls::createAttributePane() {
    wcEditorProps = named<WindowContainer>(picWorkspace, "wcEditorProps");
    wcEditorProps->setCaption(QStringLiteral("Attributes"));
    psEditor = named<PropertySheet>(this, "psEditor");
}

QString MainWindowControls::SidePaneViewName(int view) {
    const QList<mainwindow::SidePaneTab>& tabs = mainwindow::SidePaneTabs();
    return view >= 1 && view <= tabs.size() ? tabs[view - 1].key : QString();
}

std::vector<MainWindowControls::Placed> MainWindowControls::placedControls() const {
    using P = MainWindowLayout::Placement;
    return {{&P::cbrMain, cbrMain},
            {&P::tsTabStrip, tsTabStrip},
            {&P::cbrWorkspace, cbrWorkspace},
            {&P::picSplitter0, picSplitter[0]},
            {&P::tsSidePane, tsSidePane},
            {&P::wcSidePane, wcSidePane},
            {&P::picSidePane, picSidePane},
            {&P::picWorkspace, picWorkspace},
            {&P::picSplitter1, picSplitter[1]},
            {&P::wcEditorProps, wcEditorProps},
            {&P::psEditor, psEditor},
            {&P::cbrEditor, cbrEditor},
            {&P::picSplitter2, picSplitter[2]},
            {&P::tsDropDown, tsDropDown},
            {&P::rtbText, rtbText},
            {&P::cbrDesign, cbrDesign},
            {&P::heDesign, heDesign},
            {&P::cbrWeb, cbrWeb},
            {&P::brwWebBrowser, brwWebBrowser},
            {&P::cboBaseURL, cboBaseURL.Made()},
            {&P::lvwData, lvwData.Made()}};
}

MainWindowLayout::Placement MainWindowControls::currentPlacement() const {
    MainWindowLayout::Placement p;
    for (const Placed& placed : placedControls())
        if (placed.control)
            p.*placed.rect = placed.control->geometry();
    return p;
}

MainWindowLayout::Input MainWindowControls::LayoutInput() const {
    MainWindowLayout::Input in;
    in.client = size();
    in.minimized = window()->isMinimized();
    in.WorkspaceView = m_state.WorkspaceView;
    in.SidePaneShown = m_state.SidePaneShown;
    in.EditorPropsIsStandalone = m_fields.EditorPropsIsStandalone;
    in.ShowEditorProps = m_fields.ShowEditorProps;
    in.ShowSplitBrowser = m_state.ShowSplitBrowser;
    in.AlwaysShowDropDownTabstrip = m_fields.AlwaysShowDropDownTabstrip;
    in.TagStripHidden = m_fields.TagStripHidden;
    in.DocumentOpen = DocumentOpen;
    in.PropertySheetSplitter = m_fields.PropertySheetSplitter;
    in.SidepaneSplitter = m_fields.SidepaneSplitter;
    in.SplitBrowserSplitter = m_fields.SplitBrowserSplitter;
    in.WebHorizontalRuler = m_state.WebHorizontalRuler;
    in.WebVerticalRuler = m_state.WebVerticalRuler;
    // The status bar and its progress panel are the main window's own, below this area.
    in.statusBarHeight = 0;
    if (const QComboBox* box = cboBaseURL.Made())
        in.baseUrlComboHeight = box->sizeHint().height();
    in.tagStripHeight = tsDropDown->TabHeight() > 0 ? tsDropDown->TabHeight() + 2 : in.tagStripHeight;
    in.tabStripFrame = tsTabStrip->DisplayFrame();
    in.sidePaneTabFrame = tsSidePane->DisplayFrame();
    in.sidePaneFrameClientTop = wcSidePane->ClientTop;
    in.editorPropsFrameClientTop = wcEditorProps->ClientTop;
    const QFontMetrics metrics(picWorkspace->font());
    in.sampleText = metrics.size(0, QStringLiteral("G.g")) + QSize(1, 1);
    in.baseUrlLabelWidth = metrics.horizontalAdvance(QStringLiteral("Base URL ")) + 1;
    in.previous = currentPlacement();
    return in;
}

void MainWindowControls::HoldLayout(bool hold) {
    m_layoutHeld = hold;
    if (!hold && m_layoutDue)
        Form_Resize();
}

void MainWindowControls::Form_Resize() {
    if (m_placing)
        return; // placing the controls resizes this area's children, never the area itself
    m_layoutDue = m_layoutHeld;
    if (m_layoutHeld)
        return;
    m_placing = true;
    // The Document Summary's controls are made for the first layout that shows them, and placed by it.
    if (m_state.WorkspaceView == 4) {
        cboBaseURL.get();
        lvwData.get();
    }
    apply(MainWindowLayout::Arrange(LayoutInput()));
    // The side-pane bar is kept clear of the source editor's right edge as the last layout left it; when
    // that edge held the bar short of where the user put it (the window has grown since), the layout runs
    // once more against the edge it has just placed.
    if (picSplitter[0]->x() < m_fields.SidepaneSplitter)
        apply(MainWindowLayout::Arrange(LayoutInput()));
    m_laidOutSize = size();
    m_placing = false;
}

void MainWindowControls::apply(const MainWindowLayout::Result& result) {
    const MainWindowLayout::Visibility& v = result.visibility;
    // A browser left hidden keeps its size: the page it holds would
    // otherwise be laid out again, at a size it is never shown at, the next
    // time it shows, before it can load a new one.
    const bool browserShown = v.webView || v.splitBrowser;
    const bool placeBrowser = browserShown && !m_browserHeld;
    const std::vector<std::pair<QWidget*, bool>> shown = shownControls(v);
    // What the layout hides goes before anything moves: a hidden control
    // takes its new size without laying itself out and drawing for it (the
    // source editor did, for Design taking its place), and does so when it
    // shows.
    for (const auto& [control, visible] : shown)
        if (!visible)
            showIf(control, false);
    for (const Placed& placed : placedControls()) {
        if (placed.control != brwWebBrowser || placeBrowser)
            place(placed.control, result.placement.*placed.rect);
    }
    PlaceSidePaneControls();
    // A toolbar lays its buttons out only when told; every layout redraws the moved toolbars and the strip.
    for (Coolbar* toolbar : {cbrMain, cbrWorkspace, cbrEditor, cbrDesign, cbrWeb, cbrSidepane})
        toolbar->Refresh();
    tsDropDown->Refresh();

    for (const auto& [control, visible] : shown)
        if (visible)
            showIf(control, true);
    // The summary's buttons stand in a row below the dependency list, where the page leaves them room.
    for (std::size_t i = 0; i < hbButton.size(); ++i)
        place(hbButton[i], WorkspacePainter::SummaryButtonRect(int(i), picWorkspace->height()));
}

// Each control the layout shows or hides, and whether it shows.
std::vector<std::pair<QWidget*, bool>>
MainWindowControls::shownControls(const MainWindowLayout::Visibility& v) const {
    // The grid lies over the side pane while that shows the Attributes view.
    const bool gridInSidePane = v.sidePane && m_state.SidePaneView == 1 && !m_fields.EditorPropsIsStandalone;
    std::vector<std::pair<QWidget*, bool>> shown = {{picSplitter[0], v.sidePane},
                                                    {tsSidePane, v.sidePane},
                                                    {wcSidePane, v.sidePane},
                                                    {picSidePane, v.sidePane},
                                                    {picSplitter[1], v.attributePane},
                                                    {wcEditorProps, v.attributePane},
                                                    {psEditor, v.attributePane || gridInSidePane},
                                                    {cbrEditor, v.sourceEditor || v.designEditor},
                                                    {tsDropDown, v.sourceEditor},
                                                    {rtbText, v.sourceEditor},
                                                    {picSplitter[2], v.splitBrowser},
                                                    {cbrDesign, v.designEditor},
                                                    {heDesign, v.designEditor && DesignEditorShown},
                                                    {cbrWeb, v.webView},
                                                    {cboBaseURL.Made(), v.documentSummary},
                                                    {lvwData.Made(), v.documentSummary}};
    if (!m_browserHeld)
        shown.emplace_back(brwWebBrowser, v.webView || v.splitBrowser);
    return shown;
}

// The pane's resize handling: the current view's controls go to their places inside the pane, then the
// pane is painted.
void MainWindowControls::PlaceSidePaneControls() {
    const int view = m_state.SidePaneView;
    const panes::SidePanePlacement p = panes::PlaceSidePaneView(
        view, picSidePane->size(), cbrSidepane->sizeHint().height(), picSidePane->geometry().topLeft());
    // Taken only for a view that places them: a tree made on first use is made when its view shows.
    const auto top = [&]() -> QWidget* {
        return view == 2   ? static_cast<QWidget*>(fbFolders)
               : view == 3 ? tvwProjectFolders
                           : tvwSnippets.get();
    };
    const auto list = [&]() -> QWidget* {
        return view == 5 ? lvwTasks.get() : view == 6 ? tvwScript.get() : lvwFiles;
    };
    if (!p.top.isNull())
        place(top(), p.top);
    if (!p.toolbar.isNull())
        place(cbrSidepane, p.toolbar);
    if (!p.list.isNull())
        place(list(), p.list);
    if (!p.grid.isNull() && !m_fields.EditorPropsIsStandalone)
        place(psEditor, p.grid);
    if (PaintSidePane)
        PaintSidePane();
}

void MainWindowControls::resizeEvent(QResizeEvent* event) {
    // The resize that showing the window delivers late repeats the size the load laid the area out at.
    if (event->size() == m_laidOutSize && !m_layoutDue)
        return;
    Form_Resize();
}

void MainWindowControls::SetWorkspaceButtons(int view) {
    toggleViewButtons(*cbrWorkspace, view, false);
}

void MainWindowControls::SetMainToolbarButton(const QString& key, bool toggled, bool enabled) {
    clsCoolbarItem* button = cbrMain->Item(key);
    if (!button)
        return;
    button->IsToggled = toggled;
    button->Enabled = enabled;
    cbrMain->Redraw(key);
}

void MainWindowControls::ToggleWorkspaceButton(int view) {
    toggleViewButtons(*cbrWorkspace, view, true);
}

void MainWindowControls::ShowSidePaneView(int view) {
    if (SidePaneViewSwitch) {
        SidePaneViewSwitch(view);
        return;
    }
    m_state.SidePaneView = view;
    m_state.SidePaneShown = view != 0;
    if (view != 0) {
        wcSidePane->setCaption(SidePaneViewName(view));
        tsSidePane->Tabs()->setCurrentIndex(view - (m_fields.EditorPropsIsStandalone ? 2 : 1));
        showIf(cbrSidepane, MainToolbars::LoadSidePaneToolbar(*cbrSidepane, view));
    }
    Form_Resize();
}
