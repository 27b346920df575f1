/*
 * Builds the main window and serves as the target of its load, first-activation, shutdown and
 * command procedures. The constructor makes the parts in a fixed order: status bar, editor with
 * its documents and projects, editing tools, options, commands with the side panes and plug-in
 * host, the workspace views, then the editor events, tasks pane and workspace page. Parts made
 * later are reached through lambdas that read m_seams, m_commands or m_views only when called.
 * Load runs the load steps with layout and menu syncing held, and closeEvent hands a close to the
 * shutdown only when no run that pumps window messages is on the stack. The task list file is
 * written only after it has been read whole.
 */
#include "mainwindow/frmMain.h"

#include "Dev/Controls/folderbox/FolderBox.h"
#include "controls/Coolbar.h"
#include "controls/EdgedTab.h"
#include "controls/HotButton.h"
#include "controls/PropertySheet.h"
#include "controls/SplitterBar.h"
#include "core/FileDialog.h"
#include "core/HtmlColors.h"
#include "core/LiveRun.h"
#include "core/Paths.h"
#include "core/ProgramPath.h"
#include "core/ProgramVersion.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "core/WindowStates.h"
#include "core/WorkInFlight.h"
#include "core/frmSplash.h"
#include "documents/ActivityTimer.h"
#include "documents/BusyScope.h"
#include "documents/DesignSurface.h"
#include "documents/DesignViewEvents.h"
#include "documents/DocumentTabStrip.h"
#include "documents/DocumentWorkspace.h"
#include "documents/PreviewBrowser.h"
#include "documents/SourceEditorEvents.h"
#include "documents/clsDocument.h"
#include "documents/frmMainDocumentsHost.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "mainwindow/DocumentPrinter.h"
#include "mainwindow/FolderBoxControl.h"
#include "mainwindow/FrameCommands.h"
#include "mainwindow/HotkeysEventFilter.h"
#include "mainwindow/MainMenuBar.h"
#include "mainwindow/MainToolbars.h"
#include "mainwindow/MainWindowAdapter.h"
#include "mainwindow/MainWindowCommands.h"
#include "mainwindow/MainWindowControls.h"
#include "mainwindow/MainWindowLayout.h"
#include "mainwindow/MainWindowStartup.h"
#include "mainwindow/PreviewBrowserEvents.h"
#include "mainwindow/StageSteps.h"
#include "mainwindow/StartupDocuments.h"
#include "mainwindow/StatusBarProgress.h"
#include "mainwindow/TabStripFrame.h"
#include "mainwindow/TagToolbarStrip.h"
#include "mainwindow/WindowDocuments.h"
#include "mainwindow/WorkspaceViews.h"
#include "options/OptionsDialogs.h"
#include "options/frmMainOptions.h"
#include "panes/FileListEvents.h"
#include "panes/TaskFile.h"
#include "panes/TasksPane.h"
#include "panes/WorkspacePage.h"
#include "panes/frmMainSidePanes.h"
#include "platform/FirstActivation.h"
#include "platform/RichTextBox.h"
#include "platform/UiSeam.h"
#include "platform/VbError.h"
#include "projects/PluginHost.h"
#include "projects/ProjectCommands.h"
#include "projects/ProjectsTree.h"
#include "tools/EditingTools.h"
#include "tools/SurfaceDesignTarget.h"
#include "tools/frmNewDocument.h"
#include "tools/frmQuickTable.h"
#include "tools/frmResults.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidget>

namespace {

// A named function rather than a lambda, so one writer can be handed as options.write,
// activation.write and shutdown.write; each call writes a single setting at once through
// SaveRegEntry, unlike the batched writers.
void settingWriter(const QString& section, const QString& name, const QString& value) {
    modMain::SaveRegEntry(section, name, value);
}

// Twips per pixel of the primary screen, across and down.
QPointF twipsPerPixel() {
    // primaryScreen() is null when Qt has no screen. The fallback of 15 twips per pixel is 1440
    // divided by 96, the value a 96-dpi screen gives.
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {15, 15};
    // A twip is 1/1440 inch, so each axis divides 1440 by the screen's logical dots per inch: at
    // 120 dpi that is 12 twips per pixel, at 144 dpi it is 10.
    return {1440.0 / screen->logicalDotsPerInchX(), 1440.0 / screen->logicalDotsPerInchY()};
}

} // namespace

frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(platform::programTitle());
    resize(790, 570);
    // The start folder's way is read while the window is built and loaded; the load's last step opens it.
    auto startFolder =
        std::make_unique<FolderReadAhead>(mainwindow::StartupFolder(settingReader(), modMain::ProgramPath()));
    // The order of these calls matters. createDocuments (inside createEditor) sets
    // m_seams.documents, which createTools and createOptions read at once. createCommands makes
    // the side panes and plug-in host that createTasksPane and the commands use.
    // createWorkspacePage takes m_views->Activity(). Moving a call earlier hands its context a
    // null part.
    createStatusBar();
    createEditor(std::move(startFolder));
    createTools();
    createOptions();
    createCommands();
    // Made after the commands and before connectControls, createEditorEvents and
    // createWorkspacePage, which all reach m_views directly. The tools' design target is built
    // before this, which is why its lambda checks m_views for null.
    m_views = std::make_unique<WorkspaceViews>(*this);
    connectControls();
    createEditorEvents();
    createTasksPane();
    createWorkspacePage();
    // A file dialog handed no folder of its own starts beside the current page.
    modMain::SetDocumentFolderSource([this] { return CurrentDocumentFileName(); });
    // Form_Activate runs at the window's first activation, not here: by then Load has run and the
    // window is on screen.
    platform::AtFirstActivation(*this, [this] { Form_Activate(); });
}

frmMain::~frmMain() {
    // Takes down the global hooks this window put in place, so that nothing calls into the window
    // after it is gone.
    modMain::SetDocumentFolderSource(nullptr);
    // Only cleared while the global target is still this window's own object; a target set since
    // by another owner is left in place.
    if (modMain::ColorizeProgressTarget() == m_colorizeProgress.get())
        modMain::SetColorizeProgressTarget(nullptr);
    // Same rule as the colourizer target: the property sheet's document source is cleared only
    // when it is still this window's.
    if (propertySheetDocuments() == m_gridDocuments.get())
        setPropertySheetDocuments(nullptr);
}

void frmMain::createStatusBar() {
    // Its panels come with the first view shown.
    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("sbStatusBar"));
    setStatusBar(m_statusBar);

    // The colouriser lays the bar over the "Progress" panel while it works.
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("pbProgress"));
    // A 0..100 range; the bar stays hidden until the colouriser lays it over its panel.
    m_progress->setRange(0, 100);
    m_progress->setTextVisible(false);
    m_progress->resize(131, 16);
    m_progress->hide();
    // The "Progress" panel is looked up on each use through StatusPanel, which returns null until
    // m_views exists and the first view has built the panels.
    m_colorizeProgress = std::make_unique<StatusBarProgress>(
        *m_progress, [this] { return StatusPanel(QStringLiteral("Progress")); });
    // Registered globally so that colouring started anywhere reports here; the destructor undoes
    // this.
    modMain::SetColorizeProgressTarget(m_colorizeProgress.get());
}

void frmMain::createEditor(std::unique_ptr<FolderReadAhead> startFolder) {
    m_editor = new RTFEditor(this);
    m_editor->setObjectName(QStringLiteral("rtbText"));
    // The controls get the editor and the shared state and fields; everything below reaches the
    // side pane, toolbars and tab strips through m_controls, so it must exist before
    // createDocuments and createProjects.
    m_controls = new MainWindowControls(m_seams.state, m_fields, m_editor, this);
    setCentralWidget(m_controls);
    m_seams.folderBox = std::make_unique<FolderBoxControl>(*m_controls->fbFolders);
    // Following the folders the load opens waits until the window is up (see showEvent).
    m_controls->fbFolders->HoldWatches(true);
    // The read-ahead started in the constructor is handed over; its folder is opened by the load's
    // last step.
    m_controls->fbFolders->ReadAhead(std::move(startFolder));
    createDocuments();
    createProjects();
    m_popupList = new IconListBox(this);
    m_popupList->setObjectName(QStringLiteral("ilbEditor"));
    // Kept hidden and not yet handed to the editor: GiveEditorPopupList gives it during the load,
    // and ReleaseControls takes it back.
    m_popupList->hide();
}

void frmMain::createDocuments() {
    m_tabStrip = new DocumentTabStrip(*m_controls->tsTabStrip->Tabs());
    m_documentsHost = std::make_unique<frmMainDocumentsHost>(*this, *m_controls);
    // The document controls start hidden.
    m_documentsHost->HideDocumentControls();
    auto documents =
        std::make_unique<DocumentWorkspace>(m_seams.state, *m_editor, *m_tabStrip, *m_documentsHost);
    // A typed raw pointer to the workspace that m_seams.documents owns; it stays valid for as long
    // as m_seams keeps it.
    m_documents = documents.get();
    m_seams.documents = std::move(documents);
}

// The projects tree and its commands work on the side pane's tree and file
// list; the window's other services are asked for at each call, since they
// are put in place after this.
void frmMain::createProjects() {
    ProjectsTreeContext tree;
    tree.state = &m_seams.state;
    tree.fields = &m_fields;
    tree.tree = m_controls->tvwProjectFolders;
    tree.files = m_controls->lvwFiles;
    tree.iconMenu = m_seams.iconMenu.get();
    // Goes through m_seams.documents on each call, so it works however late the tree calls it.
    tree.setWorkspaceView = [this](int view, bool noFocus) {
        m_seams.documents->SetWorkspaceView(view, noFocus);
    };
    tree.setSidePaneView = [this](int view) { m_seams.panes->SetSidePaneView(view); };
    tree.dispatch = [this](const QString& command) { return FunctionDispatch(command); };
    tree.addRecentProject = [this](const QString& file, bool remove) {
        m_commands->Recent.AddRecentProject(file, remove);
        // The bar shows the list and greys "Recent Projects" from the model.
        m_menuBar->Sync();
    };
    tree.popupMenu = [this](const QPoint& global) {
        // PopupIconMenu takes client-area coordinates, so the global point is mapped into
        // m_controls first; the side panes and tasks do the same.
        m_seams.window->PopupIconMenu(m_controls->mapFromGlobal(global));
    };
    tree.hotkeyText = [this](const QString& command) { return m_commands->CaptionWithHotkey(command, true); };
    tree.report = m_seams.report;
    // Kept local until the commands context has taken its pointer, then moved into m_projectTree;
    // moving the unique_ptr leaves the tree where it is, so commands.tree stays valid.
    auto projectsTree = std::make_unique<ProjectsTree>(std::move(tree));

    ProjectCommandsContext commands;
    commands.state = &m_seams.state;
    commands.tree = projectsTree.get();
    commands.files = m_controls->lvwFiles;
    commands.editor = m_editor;
    commands.documents = [this] { return m_seams.documents.get(); };
    commands.pluginHost = [this] { return m_seams.pluginHost.get(); };
    commands.setSidePaneView = [this](int view) { m_seams.panes->SetSidePaneView(view); };
    commands.currentDocumentFile = [this] { return CurrentDocumentFileName(); };
    commands.runPluginByCaption = [this](const QString& caption) {
        m_commands->Plugins.RunPluginByCaption(caption, QString());
    };
    commands.report = m_seams.report;
    m_seams.projects = std::make_unique<ProjectCommands>(std::move(commands));
    m_projectTree = std::move(projectsTree);
}

void frmMain::createTools() {
    ElementInsertionContext insertion;
    insertion.state = &m_seams.state;
    insertion.editor = m_editor;
    insertion.documents = m_seams.documents.get();
    // Null while m_commands is not yet made: createCommands runs after createTools, and the tag
    // database lives in the commands.
    insertion.tags = [this]() -> const TagDatabase* { return m_commands ? &m_commands->Tags : nullptr; };
    insertion.runPlugin = [this](const QString& caption, const QString& parameter) {
        m_commands->Plugins.RunPluginByCaption(caption, parameter);
    };
    insertion.programPath = [] { return modMain::ProgramPath(); };
    insertion.owner = this;
    auto tools = std::make_unique<EditingTools>(
        std::move(insertion),
        std::make_unique<SurfaceDesignTarget>([this] { return m_views ? &m_views->Design() : nullptr; }),
        m_seams.state.Search, *m_seams.documents, *m_editor, m_seams.report);
    // The status bar's progress bar serves the spell check as it serves the colouring.
    tools->spelling().SetProgress([this]() -> ColorizerProgress* { return m_colorizeProgress.get(); });
    EditingTools::SyntaxCheckHooks syntax;
    // Makes the results window if it is not yet made, shows page 1, and returns it for the syntax
    // check to fill.
    syntax.showResults = [this] {
        ShowResultsWindow(1);
        return m_results;
    };
    syntax.progress = [this]() -> ColorizerProgress* { return m_colorizeProgress.get(); };
    tools->SetSyntaxCheckHooks(std::move(syntax));
    EditingToolsWindow window;
    window.untouchedFirstDocument = [this] {
        // True only when exactly one document is open, it is named "document1.html", and it is
        // unmodified; two documents, another name or any edit give false.
        const clsDocument* only = m_documents->DocumentCount() == 1 ? m_documents->Current() : nullptr;
        return only && only->fileName == QLatin1String("document1.html") && !only->Modified;
    };
    window.messageText = [this] {
        const QLabel* panel = StatusPanel(QStringLiteral("Message"));
        return panel ? panel->text() : QString();
    };
    window.setMessageText = [this](const QString& text) {
        if (QLabel* panel = StatusPanel(QStringLiteral("Message"))) {
            panel->setText(text);
            // repaint() paints at once, unlike update(), so the message is seen while the caller
            // keeps the event loop busy.
            panel->repaint();
        }
    };
    window.openPage = [this](const QString& path) { return OpenPage(path); };
    tools->SetWindow(std::move(window));
    m_seams.tools = std::move(tools);
    // The user moving the caret or changing tabs starts the next search afresh.
    connect(m_editor, &RTFEditor::SelChange, this, [this] {
        // The caret moves that a search makes itself leave NewSearch alone, so a running search
        // goes on from where it is.
        if (!m_seams.state.Search.Searching)
            m_seams.state.Search.NewSearch = true;
    });
}

void frmMain::createOptions() {
    OptionsContext options;
    options.state = &m_seams.state;
    options.fields = &m_fields;
    options.owner = this;
    options.setting = settingReader();
    options.write = settingWriter;
    options.batch = modMain::SaveRegEntries;
    options.report = m_seams.report;
    options.documents = m_seams.documents.get();
    // Read on each call: the current document changes with the tab.
    options.current = [this] { return m_documents->Current(); };
    options.panes = [this] { return m_seams.panes.get(); };
    options.editorFont = [this] { return m_editor->tempBox()->font(); };
    options.applyEditorFont = [this](const QString& face, int size) {
        m_editor->SetFont(face, size);
        // Only the current document takes the font now; recolouring it is not an edit of the user's.
        if (clsDocument* document = m_documents->Current()) {
            // Busy for the length of the scope, so the recolouring does not mark the document
            // modified (see SetCurrentDocumentBusy).
            const BusyScope busy(*document);
            m_editor->RefreshColoring();
        }
    };
    options.mainToolbar = [this] { return m_controls->cbrMain; };
    options.reloadMainToolbar = [this] { LoadMainToolbar(); };
    options.updateViewCommands = [this] { UpdateViewCommands(); };
    options.setQuotedColors = [this](bool quoted) { SetAttributeGridQuotedColors(quoted); };
    options.showTagTabStrip = [this](bool show) { ShowTagTabStrip(show); };
    options.focusTagArea = [this](bool strip) {
        // True focuses the tag tab strip's drop-down, false the editor toolbar.
        if (strip)
            m_controls->tsDropDown->setFocus();
        else
            m_controls->cbrEditor->setFocus();
    };
    options.setColorAlignLeft = [this](bool left) { SetAttributeGridColorAlignLeft(left); };
    options.showAttributesSeparator = [this](bool show) { ShowAttributesSeparator(show); };
    options.hasAttributesTab = [this] {
        return m_controls->tsSidePane->HasTab(QStringLiteral("Attributes"));
    };
    options.removeAttributesTab = [this] { RemoveAttributesTab(); };
    options.insertAttributesTab = [this] {
        // Put back first, at index 0, with the "tag" picture and a tooltip of its own name, as
        // RemoveAttributesTab took it out.
        m_controls->tsSidePane->InsertTab(0, QStringLiteral("Attributes"), QString(), QStringLiteral("tag"));
        m_controls->tsSidePane->SetTabToolTip(QStringLiteral("Attributes"), QStringLiteral("Attributes"));
    };
    options.relayout = [this] { m_controls->Form_Resize(); };
    options.refreshEditor = [this] { m_editor->RefreshEditor(); };
    auto port = std::make_unique<frmMainOptions>(std::move(options));
    m_options = port.get();
    m_seams.options = std::move(port);
}

std::unique_ptr<CommandSeams> frmMain::frameCommands(const MainWindowContext& context) {
    // Both command sets take the shared state and the editor from the window; the other parts come
    // from the context, so they must be made before this is called from createCommands.
    ViewCommandsContext view;
    view.state = &m_seams.state;
    view.fields = &m_fields;
    view.editor = m_editor;
    view.documents = context.documents;
    view.panes = context.panes;
    view.projects = context.projects;
    view.projectTree = m_projectTree.get();
    view.options = context.options;
    view.pluginHost = context.pluginHost;
    view.window = context.window;
    view.target = this;
    view.setting = settingReader();
    view.report = context.report;
    InsertCommandsContext insert;
    insert.state = &m_seams.state;
    insert.editor = m_editor;
    insert.documents = context.documents;
    insert.tools = context.tools;
    insert.target = this;
    insert.setting = settingReader();
    insert.report = context.report;
    // applicationDirPath() has no trailing separator; one is added so that callers can append a
    // file name directly.
    insert.programFolder = QCoreApplication::applicationDirPath() + u'/';
    insert.programPath = modMain::ProgramPath();
    insert.revision = modMain::kVersionRevision;
    return std::make_unique<FrameCommands>(std::move(view), std::move(insert));
}

// The plug-in host serves the Tools menu's plug-ins and the host object's
// members; the editing tools end unknown command names at its plug-ins.
void frmMain::createPluginHost() {
    PluginHostContext host;
    // A raw pointer read now: m_documents was set in createDocuments, long before this.
    host.documents = m_documents;
    host.projectTree = [this] { return m_projectTree.get(); };
    host.projects = [this] { return m_seams.projects.get(); };
    host.dispatch = [this](const QString& command) { return FunctionDispatch(command); };
    auto pluginHost = std::make_unique<PluginHost>(std::move(host));
    m_pluginHost = pluginHost.get();
    m_seams.pluginHost = std::move(pluginHost);
}

void frmMain::createCommands() {
    // The printer gets no parent and asks for the current file name only when it prints.
    m_printer = std::make_unique<DocumentPrinter>(nullptr, [this] { return CurrentDocumentFileName(); });
    m_seams.window = std::make_unique<MainWindowAdapter>(*this, *m_seams.iconMenu, *m_printer);
    // Made before the plug-in host and the context, since both the context and the tasks pane need
    // m_sidePanes.
    m_seams.panes = createSidePanes();
    createPluginHost();
    // The context is copied out of m_seams here, so every part it names must already be in
    // m_seams.
    MainWindowContext context = m_seams.context();
    context.editor = m_editor;
    // The frame commands are made from the context before context.commands is set, and then added,
    // so MainWindowCommands sees both.
    m_seams.commands = frameCommands(context);
    context.commands = m_seams.commands.get();
    m_commands = std::make_unique<MainWindowCommands>(std::move(context));
    // The menu bar reads the state on each Sync rather than holding a copy.
    m_menuBar = new MainMenuBar(m_commands->Menus, *menuBar(), m_commands->MenuActions(),
                                [this]() -> const MainWindowState& { return m_seams.state; });
    m_menuBar->SetAttributePaneShown(
        [this] { return m_fields.EditorPropsIsStandalone && m_fields.ShowEditorProps; });
    m_hotkeyFilter = std::make_unique<HotkeysEventFilter>(
        *this, m_commands->HotkeyTable, [this](int& keyCode, int shift, const QWidget* focus) {
            // Tab, Enter and the arrows answer an open completion list, not a hot key.
            if (m_editor->ListTakesKey(keyCode, shift))
                return;
            // Reached only when the completion list has left the key alone.
            m_commands->Form_KeyDown(keyCode, shift, focus);
        });
    // The side panes get the tag database as soon as the commands that own it exist.
    m_sidePanes->SetTagDatabase(&m_commands->Tags);
    m_gridDocuments = std::make_unique<WindowDocuments>([this] { return m_seams.documents->DocumentCount(); },
                                                        [this] { return CurrentDocumentFileName(); });
    // Registered globally for the property sheet; the destructor clears it only if it is still
    // this one.
    setPropertySheetDocuments(m_gridDocuments.get());
}

std::unique_ptr<SidePanesPort> frmMain::createSidePanes() {
    SidePanesContext panes;
    panes.state = &m_seams.state;
    panes.fields = &m_fields;
    panes.controls = m_controls;
    panes.editor = m_editor;
    // The address of the unique_ptr, not the tree, so the panes see m_projectTree as it is when
    // they use it.
    panes.projectTree = &m_projectTree;
    panes.statusMessage = [this](const QString& text) {
        if (QLabel* message = StatusPanel(QStringLiteral("Message")))
            message->setText(text);
    };
    panes.dispatch = [this](const QString& key) { FunctionDispatch(key); };
    panes.iconMenu = m_seams.iconMenu.get();
    panes.popupMenu = [this](const QPoint& global) {
        m_seams.window->PopupIconMenu(m_controls->mapFromGlobal(global));
    };
    panes.documents = [this] { return m_seams.documents.get(); };
    panes.projects = [this] { return m_seams.projects.get(); };
    panes.currentDocumentFile = [this] { return CurrentDocumentFileName(); };
    panes.runPlugin = [this](const QString& caption) {
        m_commands->Plugins.RunPluginByCaption(caption, QString());
    };
    panes.hotkeyText = [this](const QString& command) {
        return m_commands->CaptionWithHotkey(command, true);
    };
    panes.report = m_seams.report;
    auto sidePanes = std::make_unique<frmMainSidePanes>(std::move(panes));
    m_sidePanes = sidePanes.get();
    // The Projects view's default command hit-tests the list where the shared list events saw the release.
    if (auto* projects = dynamic_cast<ProjectCommands*>(m_seams.projects.get()))
        connect(&m_sidePanes->fileList(), &FileListEvents::LeftReleased, projects,
                &ProjectCommands::SetLastRelease);
    return sidePanes;
}

// The client area's toolbars, tabs and layout reach the dispatcher and the window's procedures.
void frmMain::connectControls() {
    m_commands->Toolbars.ConnectToolbars(*this);
    // Only a MainWindowAdapter has onFormResize; the adapter relays a form resize to the controls'
    // layout.
    if (auto* adapter = dynamic_cast<MainWindowAdapter*>(m_seams.window.get()))
        adapter->onFormResize = [this] { m_controls->Form_Resize(); };
}

void frmMain::createEditorEvents() {
    SourceEditorEventsContext source;
    source.editor = m_editor;
    source.iconMenu = m_seams.iconMenu.get();
    source.tags = [this]() -> const TagDatabase* { return &m_commands->Tags; };
    source.panel = [this](const QString& key) { return StatusPanel(key); };
    source.hotkey = [this](const QString& command) { return m_commands->CaptionWithHotkey(command, true); };
    source.suggestions = [this](const QString& word, QStringList& list) {
        return m_seams.tools->GetSpellingSuggestions(word, list);
    };
    source.popup = [this](const QPoint& at) {
        // The point comes in the editor viewport's coordinates; it goes to global and then into
        // the central widget, which is m_controls, the frame PopupIconMenu places in.
        const QPoint global = m_editor->textBox()->viewport()->mapToGlobal(at);
        m_seams.window->PopupIconMenu(centralWidget()->mapFromGlobal(global));
    };
    source.report = m_seams.report;
    DesignViewEventsContext design;
    design.documents = m_documents;
    design.workspaceView = [this] { return m_seams.state.WorkspaceView; };
    design.iconMenu = m_seams.iconMenu.get();
    // Copied from the source context before std::move(source) below; moving source first would
    // leave these copies empty.
    design.tags = source.tags;
    design.panel = source.panel;
    design.cboBlockFormat = m_controls->cboBlockFormat;
    design.cboFontName = m_controls->cboFontName;
    design.cboFontSize = m_controls->cboFontSize;
    design.cbrEditor = m_controls->cbrEditor;
    design.cbrDesign = m_controls->cbrDesign;
    design.hotkey = source.hotkey;
    design.dispatchHotkey = [this](int& keyCode, int shift) { m_commands->DispatchHotkey(keyCode, shift); };
    design.popup = [this](const QPoint& at) {
        // Here the point comes in the design surface's coordinates, so it is mapped from the
        // surface that is current when the menu opens.
        m_seams.window->PopupIconMenu(centralWidget()->mapFromGlobal(m_views->Design().mapToGlobal(at)));
    };
    design.report = m_seams.report;
    m_designEvents = std::make_unique<DesignViewEvents>(std::move(design));
    // Connected to the surface present now; SetViewSurfaces connects again when the surfaces are
    // replaced.
    m_designEvents->Connect(m_views->Design());
    m_sourceEvents = std::make_unique<SourceEditorEvents>(std::move(source));
}

void frmMain::SourceSelChange() {
    // Null until createEditorEvents has run; a selection change before then is dropped.
    if (m_sourceEvents)
        m_sourceEvents->SelChange();
}

mainwindow::SettingReader frmMain::settingReader() const {
    // Captures nothing, so each use reads the setting fresh.
    return [](const QString& section, const QString& name, const QString& fallback) {
        return modMain::GetRegEntry(section, name, fallback);
    };
}

mainwindow::LoadContext frmMain::loadContext(const QStringList& arguments) {
    // Measured on each call, so a load context made later sees the screen as it is then.
    const QPointF twips = twipsPerPixel();
    mainwindow::LoadContext load;
    load.target = this;
    load.state = &m_seams.state;
    load.fields = &m_fields;
    load.documents = m_seams.documents.get();
    load.folderBox = m_seams.folderBox.get();
    load.projectTree = m_projectTree.get();
    load.setting = settingReader();
    load.report = m_seams.report;
    load.arguments = arguments;
    load.programPath = modMain::ProgramPath();
    load.twipsPerPixelX = twips.x();
    load.twipsPerPixelY = twips.y();
    // Read when asked for, not now: the width changes as the load places the window.
    load.clientWidth = [this] { return width(); };
    return load;
}

void frmMain::Load(const QStringList& arguments) {
    // Loaded before any load step, ahead of anything that reads colour names.
    modGDI::LoadColorNamesSetting();
    mainwindow::LoadContext load = loadContext(arguments);
    // The load's steps change the views, panes and documents one after another; the client area is laid
    // out once, for what they leave.
    m_controls->HoldLayout(true);
    // Its loaders change the menus several times; the menu bar follows once, at the end.
    m_menuBar->HoldSync(true);
    // All of the load's steps run here, with layout and menu syncing held.
    mainwindow::RunLoad(load);
    m_menuBar->HoldSync(false);
    // The client area takes its place in the window now rather than when the window shows, so that it is
    // laid out once, at the size it is shown at.
    if (QLayout* frame = layout())
        frame->activate();
    // Released only after the layout has been activated, so the client area is laid out for the
    // size it now has.
    m_controls->HoldLayout(false);
}

void frmMain::OpenArguments(const QStringList& arguments) {
    // Runs only the command-line step, with a StageSteps of its own that reports through the same
    // report as the load.
    mainwindow::LoadContext load = loadContext(arguments);
    mainwindow::StageSteps steps(load.report);
    mainwindow::OpenCommandLine(load, steps);
}

QStringList frmMain::LoadStageTexts() {
    return mainwindow::LoadStageTexts();
}

bool frmMain::FunctionDispatch(const QString& key) {
    return m_commands->FunctionDispatch(key);
}

QLabel* frmMain::StatusPanel(const QString& key) const {
    // Null until m_views exists, which is why callbacks made earlier in the constructor, such as
    // the colouriser's, can get null.
    return m_views ? m_views->Panels().Panel(key) : nullptr;
}

void frmMain::SetViewSurfaces(DesignSurface* design, PreviewBrowser* browser) {
    // The order matters: the controls take the surfaces, the views listen to the new ones, the
    // design events connect to the new design surface, and the layout places them last.
    m_controls->SetViewSurfaces(design, browser);
    m_views->SurfacesReplaced();
    m_designEvents->Connect(m_views->Design());
    m_controls->Form_Resize();
}

frmMain* frmMain::current() {
    // qobject_cast gives null when the registered main window is not a frmMain.
    return qobject_cast<frmMain*>(modMain::MainWindow());
}

// ---- events ----

void frmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The folder box follows its open folders from the first turn of the event loop after the window is
    // shown: setting the watches up holds the watched folders' lookups in the kernel for a while.
    if (!m_folderWatchesReleased) {
        // Set first, so only the first show queues the release of the watches.
        m_folderWatchesReleased = true;
        QTimer::singleShot(0, this, [this] { m_controls->fbFolders->HoldWatches(false); });
    }
}

void frmMain::Form_Activate() {
    // The first activation asks its questions and may open a document: not beneath a run over the
    // whole document, whose window messages brought it here.
    if (WorkInFlight::WindowHeld()) {
        // The activation is queued for when the window is free, and it runs whole then; nothing of
        // it runs now.
        WorkInFlight::WhenWindowFree(this, [this] { Form_Activate(); });
        return;
    }
    mainwindow::ActivationContext activation;
    activation.target = this;
    activation.fields = &m_fields;
    activation.documents = m_seams.documents.get();
    activation.window = m_seams.window.get();
    activation.dispatch = [this](const QString& command) { return FunctionDispatch(command); };
    activation.setting = settingReader();
    activation.write = settingWriter;
    activation.report = m_seams.report;
    activation.versionMajor = modMain::kVersionMajor;
    activation.versionMinor = modMain::kVersionMinor;
    mainwindow::RunFirstActivation(activation);
}

void frmMain::closeEvent(QCloseEvent* event) {
    // Once a shutdown has gone through, a later close event returns without asking its questions
    // again.
    if (m_unloaded)
        return;
    // A run that lets window messages run (a verification, a download, a wizard's publishing) is still on
    // the stack beneath this close: closing now would take the window apart under it. It is stopped,
    // and the close comes again, with its questions, once it has returned.
    if (WorkInFlight::Any()) {
        event->ignore();
        WorkInFlight::StopAll();
        WorkInFlight::AfterWork(this, [this] { close(); });
        return;
    }
    mainwindow::ShutdownContext shutdown;
    shutdown.target = this;
    shutdown.state = &m_seams.state;
    shutdown.fields = &m_fields;
    shutdown.documents = m_seams.documents.get();
    shutdown.tools = m_seams.tools.get();
    shutdown.write = settingWriter;
    // The ending waits for the settings to be in their file, and tells when they are not.
    shutdown.batch = [](const std::function<void()>& writes) {
        const QString failure = modMain::SaveRegEntries(writes);
        // SaveRegEntries returns a failure text, empty on success; only then is the wait for the
        // file made, and its result passed on in the same way.
        return failure.isEmpty() ? modMain::WaitForSettingsWrites() : failure;
    };
    shutdown.report = m_seams.report;
    // A false result keeps the window open: the close is ignored and the window stays as it was.
    if (!mainwindow::RunShutdown(shutdown)) {
        event->ignore();
        modMain::LiveRun::PutRestsHandedOver();
        return;
    }
    // Also read by the workspace page's paint state as closingDocuments.
    m_unloaded = true;
    event->accept();
}

// ---- load steps ----

void frmMain::SetBrowserSilent(bool silent) {
    m_controls->brwWebBrowser->SetSilent(silent);
}

void frmMain::ShowMessage(const QString& text) {
    // The stages follow each other faster than the display shows them: the splash paints at most once a
    // frame.
    if (frmSplash* splash = frmSplash::current())
        splash->ShowProgress(text);
}

void frmMain::LimitWindowSize() {
    setMinimumSize(MainWindowLayout::MinimumWindowSize);
}

void frmMain::SetPlacement(const QRect& frame) {
    QList<QRect> screens;
    // Each screen's available geometry, in QGuiApplication's order, so an index into this list
    // names the same screen as one into all.
    for (const QScreen* screen : QGuiApplication::screens())
        screens << screen->availableGeometry();
    const QList<QScreen*> all = QGuiApplication::screens();
    // indexOf gives -1 when there is no primary screen; qMax below turns that into screen 0.
    const int primary = int(all.indexOf(QGuiApplication::primaryScreen()));
    const QRect placed = MainWindowLayout::PlaceOnScreens(frame, screens, qMax(primary, 0));
    // The window takes the rectangle fitted onto the screens, not the saved frame itself.
    move(placed.topLeft());
    resize(placed.size());
}

void frmMain::SetWindowState(int state) {
    // A state WindowStateOf does not know leaves the window in its normal state.
    setWindowState(modMain::WindowStateOf(state).value_or(Qt::WindowNoState));
}

void frmMain::LoadTagDefinitions() {
    m_commands->LoadTagDefinitions();
    // The editor gets the database only after it is loaded; ReleaseTables takes it back at
    // shutdown.
    m_editor->setTagDatabase(&m_commands->Tags);
}

void frmMain::LoadHotkeys() {
    m_commands->LoadHotkeys();
}

void frmMain::BuildMenus() {
    // The menus are built into the model first, then the bar follows in one Sync.
    m_commands->BuildMenus(false);
    m_menuBar->Sync();
}

void frmMain::LoadSpecialCharacters() {
    m_commands->LoadSpecialCharacters(
        [this](const clsSpecialCharacter& character) { m_editor->AddSpecialCharacter(character); });
}

void frmMain::ApplyEditorSettings(const QString& fontName, double fontSize) {
    const MainWindowState& state = m_seams.state;
    m_editor->SetFont(fontName, qRound(fontSize));
    m_editor->SyntaxHighlighting = state.SyntaxHighlighting;
    m_editor->SetWordWrap(state.WordWrap);
    m_editor->PopupTagList = state.AutoPopupTagList;
    m_editor->PopupAttrList = state.AutoPopupAttributeList;
    m_editor->ShowSpecialCharacters = state.ShowSpecialCharacters;
    m_editor->Refresh();
}

void frmMain::InitializeSpellChecker() {
    m_seams.tools->SpellCheck(true, false);
    // The settings dialog's spelling rules are those of the session just started.
    if (auto* tools = dynamic_cast<EditingTools*>(m_seams.tools.get()); tools && m_options) {
        m_options->SetSpelling(&tools->spelling());
        m_options->SpellCheckSessionId = tools->spelling().Session();
    }
}

void frmMain::GiveEditorPopupList() {
    m_editor->setILB(m_popupList);
}

void frmMain::LoadPlugins() {
    frmSplash* splash = frmSplash::current();
    // The splash pointer is taken once, before the loading; each plug-in's text is shown only when
    // a splash exists.
    m_pluginHost->LoadPlugins(m_commands->Plugins, [splash](const QString& text) {
        if (splash)
            splash->ShowProgress(text);
    });
    if (splash)
        splash->FinishProgress();
    // One Sync after every plug-in has loaded, for the menu entries they add.
    m_menuBar->Sync();
}

void frmMain::LoadRecentLists() {
    // Called with an empty name and then synced once, so the bar reads the lists only after both
    // have been called.
    m_commands->Recent.AddRecentDocument(QString());
    m_commands->Recent.AddRecentProject(QString(), false);
    m_menuBar->Sync();
}

void frmMain::LoadExternalApplications() {
    m_options->LoadExternalApplications();
}

void frmMain::PlaceSidePaneBar(int left) {
    // Kept in the fields as well as moved, so Snapshot saves the bar where it now is; the bar
    // moves across only and keeps its y.
    m_fields.SidepaneSplitter = left;
    m_controls->picSplitter[0]->move(left, m_controls->picSplitter[0]->y());
}

void frmMain::SetAttributeGridColorAlignLeft(bool alignLeft) {
    m_controls->psEditor->setColorAlignLeft(alignLeft);
}

void frmMain::SetAttributeGridQuotedColors(bool quoted) {
    m_controls->psEditor->setQuotedColors(quoted);
}

void frmMain::UpdateViewCommands() {
    m_commands->UpdateViewCommands(m_controls->cbrMain);
    m_menuBar->Sync();
}

void frmMain::ShowAttributesSeparator(bool show) {
    // The View menu's seventh entry (index 6) is shown or hidden, and the bar then synced.
    m_commands->Menus[MainMenu::View][6].Visible = show;
    m_menuBar->Sync();
}

// ---- client-area controls ----

void frmMain::LoadMainToolbar() {
    MainToolbars::LoadMainToolbar(*m_controls->cbrMain, m_seams.state.ShowSplitBrowser,
                                  m_fields.NetscapePath);
}

void frmMain::LoadWebToolbar() {
    const MainWindowState& state = m_seams.state;
    MainToolbars::LoadWebToolbar(*m_controls->cbrWeb, m_controls->cboURL, state.WebResolution,
                                 state.WebHorizontalRuler, state.WebVerticalRuler);
}

void frmMain::LoadWorkspaceToolbar() {
    MainToolbars::LoadViewSwitcher(*m_controls->cbrWorkspace);
}

void frmMain::ClearSidePaneTabs() {
    m_controls->tsSidePane->Clear();
}

void frmMain::AddSidePaneTab(const QString& key, const QString& image) {
    m_controls->tsSidePane->AddTab(key, QString(), image);
}

void frmMain::SetSidePaneTabTooltip(const QString& key) {
    m_controls->tsSidePane->SetTabToolTip(key, key);
}

void frmMain::AddTagGroup(const QString& group) {
    m_controls->tsDropDown->Add(group, group);
}

void frmMain::FocusTagStrip() {
    m_controls->tsDropDown->setFocus();
}

void frmMain::ClickTagStrip() {
    m_controls->TagStrip->tsDropDown_Click();
}

void frmMain::PlaceAttributeBar(int left) {
    // Only x changes; the bar's y is left as it is.
    m_controls->picSplitter[1]->move(left, m_controls->picSplitter[1]->y());
}

void frmMain::PlaceSplitBrowserBar() {
    m_controls->Form_Resize();
}

void frmMain::SetWorkspaceView(int view, bool noFocus) {
    m_views->SetWorkspaceView(view, noFocus);
}

// The side pane's task list with its commands, made with the list when the Tasks view first shows or a
// command first asks for them.
void frmMain::createTasksPane() {
    // makeTasksPane runs when the list is first made, whichever comes first: the Tasks view
    // showing or tasksPane() below.
    m_controls->lvwTasks.WhenMade([this](QTreeWidget& list) { makeTasksPane(list); });
    // Goes through tasksPane(), so a task command also makes the list and its pane when nothing
    // has made them yet.
    m_sidePanes->tasksCommand = [this](const QString& command) { tasksPane()->TasksCommand(command); };
}

TasksPane* frmMain::tasksPane() const {
    // Called for its effect: asking for the list makes it if it is not yet made, and making it
    // runs makeTasksPane, so m_tasks is set before it is returned.
    m_controls->lvwTasks.get();
    return m_tasks;
}

void frmMain::makeTasksPane(QTreeWidget& list) {
    TasksPaneContext tasks;
    tasks.owner = this;
    tasks.iconMenu = m_seams.iconMenu.get();
    tasks.popupMenu = [this] { m_seams.window->PopupIconMenuAtCursor(); };
    tasks.runPlugin = [this](const QString& name) {
        m_commands->Plugins.RunPluginByCaption(name, QString());
    };
    m_tasks = new TasksPane(&list, std::move(tasks));
    // Tasks that LoadTasks read before the list existed are handed over here.
    m_tasks->SetTasks(m_loadedTasks);
    // Each change is kept at once, so a crash or a killed session loses nothing.
    connect(m_tasks, &TasksPane::TasksChanged, this, [this] {
        // Set before the save, so WarnOfUnsavedTasks knows of the change even when SaveTasks
        // writes nothing.
        m_tasksChanged = true;
        try {
            SaveTasks();
        } catch (const platform::VbError& e) {
            platform::MsgBox(
                tr("The task list %1 could not be saved: %2").arg(modMain::TaskFilePath(), e.description()),
                platform::vbExclamation);
        }
    });
}

void frmMain::createWorkspacePage() {
    WorkspacePage::Host page;
    page.picWorkspace = m_controls->picWorkspace;
    page.lvwData = &m_controls->lvwData;
    page.cboBaseURL = &m_controls->cboBaseURL;
    page.paintState = [this] {
        // A fresh snapshot each time the page paints; the page holds no state of the window's own.
        WorkspacePaintState s;
        const MainWindowState& state = m_seams.state;
        s.view = state.WorkspaceView;
        s.documentCount = m_seams.documents->DocumentCount();
        s.closingDocuments = m_unloaded;
        s.horizontalRuler = state.WebHorizontalRuler;
        s.verticalRuler = state.WebVerticalRuler;
        s.editorToolbarHeight = m_controls->cbrEditor->height();
        s.designToolbarHeight = m_controls->cbrDesign->height();
        s.webToolbarHeight = m_controls->cbrWeb->height();
        s.browserTopLeft = m_controls->brwWebBrowser->pos();
        const QComboBox* baseUrl = m_controls->cboBaseURL.Made();
        // Made() is null while the combo has not yet been made; its height then counts as 0.
        s.baseUrlHeight = baseUrl ? baseUrl->height() : 0;
        s.lineCount = m_editor->LineCount();
        s.textLength = m_editor->TextLen();
        return s;
    };
    page.text = [this] { return m_editor->Text(); };
    page.folder = [this] {
        const QString file = CurrentDocumentFileName();
        // An unnamed document gives an empty folder rather than the folder part of an empty path.
        return file.isEmpty() ? QString() : modMain::PathOnly(file);
    };
    page.documentBase = [this] {
        const clsDocument* document = documents().Current();
        return document ? document->BaseURL : QString();
    };
    page.setDocumentBase = [this](const QString& base) {
        if (clsDocument* document = documents().Current())
            document->BaseURL = base;
    };
    page.verifier.baseURL = [this] { return m_controls->cboBaseURL->currentText(); };
    // The summary's own panel, only while the summary shows: a run that goes on behind another view writes
    // nothing into that view's status bar.
    page.verifier.messagePanel = [this]() -> QLabel* {
        return m_seams.state.WorkspaceView == 4 ? StatusPanel(QStringLiteral("Message")) : nullptr;
    };
    // Cached before the busy lambda below, which uses it without asking m_views again.
    m_activity = &m_views->Activity();
    page.verifier.busy = [this](bool on) {
        if (on) {
            // Every busy(true) pushes one wait cursor and starts the timer; busy(false) pops one,
            // so the calls must come in pairs.
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            m_activity->Start();
        } else {
            m_activity->Stop();
            QGuiApplication::restoreOverrideCursor();
            // Buttons not made are skipped.
            for (HotButton* button : m_controls->hbButton)
                if (button)
                    button->Refresh();
        }
    };
    page.verifier.jumpTo = [this](int line, int column) {
        // The caret goes to the line's start offset plus the column plus one: a line starting at
        // offset 100 with column 4 puts it at 105. The switch to Document Source then brings the
        // caret into view.
        m_editor->SetSelStart(m_editor->LineIndex(line) + column + 1);
        m_seams.documents->SetWorkspaceView(1, false);
    };
    m_workspacePage = new WorkspacePage(std::move(page), this);
    // The five hot buttons, buttons not made skipped; k is captured by value, so each button
    // reports its own index.
    for (int k = 0; k < 5; ++k) {
        if (HotButton* button = m_controls->hbButton[std::size_t(k)])
            connect(button, &HotButton::Click, this, [this, k] { m_workspacePage->ButtonClick(k); });
    }
}

void frmMain::LoadTasks() {
    // Until the file has been read whole, nothing may be written over it: a
    // failed read (reported by the step) or a damaged file keeps it as it is.
    m_taskFileWritable = false;
    bool whole = true;
    const QFileInfo file(modMain::TaskFilePath());
    // A dangling symlink gives exists() false but isSymLink() true, so it does not count as
    // missing and keeps the file unwritable.
    const bool missing = !file.exists() && !file.isSymLink();
    try {
        m_loadedTasks = modMain::ReadTaskFile(modMain::TaskFilePath(), &whole);
    } catch (const platform::VbError& e) {
        // Told once, with what it means for the tasks added from now on. A
        // list that is not there holds nothing to keep: the tasks are
        // written when the program ends, and a failure is told then.
        if (missing)
            platform::MsgBox(tr("The task list %1 does not exist and could not be made: %2.")
                                 .arg(modMain::TaskFilePath(), e.description()),
                             platform::vbExclamation);
        else
            platform::MsgBox(
                tr("The task list %1 cannot be read: %2. Changes to the tasks will not be saved.")
                    .arg(modMain::TaskFilePath(), e.description()),
                platform::vbExclamation);
        // Only a missing file may be written over later; one that is there and unreadable is left
        // alone.
        m_taskFileWritable = missing;
        return;
    }
    // Null when the list has not yet been made; makeTasksPane hands m_loadedTasks over when it is.
    if (m_tasks)
        m_tasks->SetTasks(m_loadedTasks);
    if (!whole)
        platform::MsgBox(tr("The task list %1 is damaged: it ends in part of a task. The tasks that could be "
                            "read are shown, but the file is left as it is and changes to the tasks are not "
                            "saved.")
                             .arg(modMain::TaskFilePath()),
                         platform::vbExclamation);
    // A damaged file keeps writing off for the whole session; only a whole read turns it on.
    m_taskFileWritable = whole;
}

void frmMain::SaveTasks() {
    // Called after each change; while the file is not writable it writes nothing and reports
    // nothing.
    if (m_taskFileWritable)
        modMain::WriteTaskFile(modMain::TaskFilePath(), tasksPane()->Tasks());
}

void frmMain::WarnOfUnsavedTasks() {
    // Speaks only when the file was kept unwritable and a task was changed since; otherwise
    // nothing is lost.
    if (m_taskFileWritable || !m_tasksChanged)
        return;
    platform::MsgBox(tr("The changes to the tasks made in this session are lost: the task list %1 could not "
                        "be read at start, so it is left as it was.")
                         .arg(modMain::TaskFilePath()),
                     platform::vbExclamation);
}

void frmMain::RemoveAttributesTab() {
    m_controls->tsSidePane->RemoveTab(QStringLiteral("Attributes"));
    // The grid has left the side pane: its view there would stay empty.
    if (m_seams.state.SidePaneView == 1)
        m_seams.panes->SetSidePaneView(2);
}

void frmMain::ShowTagTabStrip(bool show) {
    m_controls->TagStrip->ShowTagTabStrip(show);
}

void frmMain::EnableNetscapeButton(bool enabled) {
    m_controls->SetMainToolbarButton(QStringLiteral("View in Netscape"), false, enabled);
}

void frmMain::SetWorkspaceButtons(int view) {
    m_controls->SetWorkspaceButtons(view);
}

void frmMain::SetSplitBrowserButton(bool on) {
    m_controls->SetMainToolbarButton(QStringLiteral("Split-Screen Browser"), on, true);
}

// The layout shows the split-screen bar and browser, and the attribute pane, as the state says.
void frmMain::ShowSplitBrowser(bool) {
    m_controls->Form_Resize();
}

void frmMain::FocusAttributeGrid() {
    m_controls->psEditor->setFocus();
}

void frmMain::ShowAttributePane() {
    m_controls->Form_Resize();
}

void frmMain::SetFilesColumnWidth(int column, int width) {
    // Columns are numbered 1 to 4 here and 0 to 3 in the list, so column 1 sets list column 0; any
    // other number is ignored.
    if (column >= 1 && column <= 4)
        m_controls->lvwFiles->setColumnWidth(column - 1, width);
}

// ---- first activation ----

void frmMain::SetGridInnerSplitter(int width) {
    // Kept as well as applied, so Snapshot can fall back on it when the grid reports no width of
    // its own.
    m_gridInnerSplitter = width;
    m_controls->psEditor->setSplitter(width);
}

// The wizard's choice: the grid in a pane of its own, or in the side pane.
void frmMain::PlaceAttributeGrid(bool standalone) {
    // Standalone gives colours aligned right and the separator shown; in the side pane, colours
    // aligned left and the separator hidden.
    SetAttributeGridColorAlignLeft(!standalone);
    ShowAttributesSeparator(standalone);
    m_controls->Form_Resize();
    // A grid just shown holds the tag at the caret at once, not only after
    // the caret moves into another tag.
    if (standalone && m_sidePanes)
        m_sidePanes->RefreshAttributeSheet(true);
}

void frmMain::Repaint() {
    update();
}

void frmMain::UnloadLater() {
    // Queued, so close runs once the current handler has returned, not inside it.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

std::optional<mainwindow::WizardAnswers> frmMain::RunConfigurationWizard() {
    const QScreen* display = screen() ? screen() : QGuiApplication::primaryScreen();
    // The window's own screen, else the primary screen, else a width of 1024 when there is no
    // screen.
    return options::RunConfigurationWizard(this, display ? display->size().width() : 1024);
}

QString frmMain::RunStartPage() {
    return options::RunStartPage(this);
}

// ---- shutdown ----

mainwindow::ShutdownSnapshot frmMain::Snapshot() const {
    mainwindow::ShutdownSnapshot snapshot;
    // 1 for minimized, 2 for maximized; a normal window leaves the snapshot's default.
    if (isMinimized())
        snapshot.windowState = 1;
    else if (isMaximized())
        snapshot.windowState = 2;
    snapshot.normalPlacement = QRect(pos(), size());
    const QPointF twips = twipsPerPixel();
    snapshot.twipsPerPixelX = twips.x();
    snapshot.twipsPerPixelY = twips.y();
    // The list's four columns, 0 to 3; SetFilesColumnWidth takes them back as 1 to 4.
    for (int column = 0; column < 4; ++column)
        snapshot.filesColumnWidths[std::size_t(column)] = m_controls->lvwFiles->columnWidth(column);
    snapshot.sidePaneBarLeft = m_fields.SidepaneSplitter;
    const int gridSplitter = m_controls->psEditor->Splitter();
    // A grid width of 0 or less gives the width last set through SetGridInnerSplitter instead.
    snapshot.gridInnerSplitter = gridSplitter > 0 ? gridSplitter : m_gridInnerSplitter;
    snapshot.attributeBarFromRight = m_fields.PropertySheetSplitter;
    snapshot.splitBrowserPercent = m_fields.SplitBrowserSplitter;
    snapshot.projects = m_projectTree->Projects();
    snapshot.lastSelectedProject = mainwindow::LastSelectedProject(*m_projectTree);
    return snapshot;
}

void frmMain::ReleaseControls() {
    // The editor lets go of the popup list before the window's controls are taken down.
    m_editor->setILB(nullptr);
    if (m_results) {
        m_results->SavePlacement();
        delete m_results;
        // Cleared so that a later ShowResultsWindow makes a new window instead of using the
        // deleted one.
        m_results = nullptr;
    }
}

void frmMain::ShowResultsWindow(int page) {
    // Made on the first call only; later calls just change the page.
    if (!m_results) {
        ResultsContext context;
        context.editor = m_editor;
        context.documentOpen = [this] { return m_seams.documents->DocumentCount() > 0; };
        context.designVisible = [this] { return m_controls->heDesign && m_controls->heDesign->isVisible(); };
        context.dispatch = [this](const QString& key) { FunctionDispatch(key); };
        context.localFilesFolder = [this] { return m_seams.folderBox->Path(); };
        context.currentDocumentFile = [this] { return CurrentDocumentFileName(); };
        const QPointF twips = twipsPerPixel();
        context.twips = twips;
        m_results = new frmResults(std::move(context), this);
    }
    m_results->ShowPage(page);
}

void frmMain::ShowResultsWindowIfHidden() {
    if (m_results && m_results->isHidden())
        m_results->show();
}

// While the current document is busy, the editor's changes to it (a
// recolouring) are not the user's edits and do not mark it modified.
void frmMain::SetCurrentDocumentBusy(bool busy) {
    // With no workspace or no current document this does nothing.
    if (clsDocument* document = m_documents ? m_documents->Current() : nullptr)
        document->Busy = busy;
}

void frmMain::ReleaseTables() {
    m_editor->setTagDatabase(nullptr);
}

void frmMain::ClearPreviewFile() {
    if (m_documents)
        m_documents->SetNewTQTempLocation(QString());
}

// ---- commands ----

void frmMain::LoadSnippetFolders(const QString& folder) {
    m_sidePanes->LoadSnippetFolders(folder);
}

QString frmMain::ScriptOutlineSelection() const {
    return m_sidePanes->ScriptOutlineSelection();
}

QString frmMain::CurrentDocumentFileName() const {
    const clsDocument* document = m_documents ? m_documents->Current() : nullptr;
    // Empty when no workspace exists yet or no document is current.
    return document ? document->fileName : QString();
}

void frmMain::ShowNewDocumentDialog() {
    frmNewDocument dialog([this] { return m_seams.pluginHost->NewDocumentPlugins(); },
                          modMain::ProgramPath() + QStringLiteral("template/"), this);
    ExecDialog(dialog);
    // A dialog closed without choosing leaves the view and documents as they were.
    if (!dialog.ChangesSaved)
        return;
    // Document Source is shown before the new document or plug-in runs.
    m_seams.documents->SetWorkspaceView(1, false);
    if (dialog.SelectionIsPlugin)
        m_commands->Plugins.RunNewDocumentPlugin(dialog.Selection);
    else
        m_seams.documents->NewDocument(dialog.Selection, false, false);
}

QPoint frmMain::BelowToolbarButton(const QString& toolbar, const QString& key) const {
    // Only the three named toolbars are known; any other name gives no bar.
    const Coolbar* bar = toolbar == QLatin1String("cbrMain")     ? m_controls->cbrMain
                         : toolbar == QLatin1String("cbrEditor") ? m_controls->cbrEditor
                         : toolbar == QLatin1String("cbrDesign") ? m_controls->cbrDesign
                                                                 : nullptr;
    const clsCoolbarItem* item = bar && bar->isVisible() ? bar->Item(key) : nullptr;
    // A null point when the bar is unknown or hidden or has no such button; otherwise one pixel
    // below the button's bottom left, in screen coordinates.
    return item ? bar->mapToGlobal(QPoint(item->Left, item->Bottom + 1)) : QPoint();
}

std::optional<QuickTableChoice> frmMain::RunQuickTable(const QPoint& at) {
    frmQuickTable picker(tools::QuickTableStyle::FromSettings(), m_editor->IndentLevel(), this);
    // Without a known toolbar button the picker opens under the pointer that pressed it.
    picker.move(at.isNull() ? QCursor::pos() : at);
    ExecDialog(picker);
    // An empty tag means nothing was picked.
    if (picker.Tag.isEmpty())
        return std::nullopt;
    return QuickTableChoice{picker.m_SY, picker.m_SX, picker.Tag};
}

void frmMain::DesignInsertTable(int rows, int columns, const QString& tableAttributes,
                                const QString& cellAttributes) {
    m_controls->heDesign->InsertTable(rows, columns, tableAttributes, cellAttributes);
}

void frmMain::Navigate(const QString& address) {
    m_views->BrowserEvents().NavigateTo(address);
}

QString frmMain::PluginAboutText() const {
    return m_commands->Plugins.PluginAboutText;
}

bool frmMain::RunCustomize() {
    return options::RunCustomize(this, m_commands->HotkeyTable, MainWindowCommands::HotkeysFile());
}

void frmMain::ReloadHotkeys() {
    m_commands->LoadHotkeys();
    // The table is read again, then the menus rebuilt with their new key captions and the bar
    // synced once.
    m_commands->BuildMenus(true);
    m_menuBar->Sync();
}
