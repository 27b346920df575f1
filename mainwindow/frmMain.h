#pragma once

#include "mainwindow/InsertCommands.h"
#include "mainwindow/MainWindowActivation.h"
#include "mainwindow/MainWindowFields.h"
#include "mainwindow/MainWindowLoadTarget.h"
#include "mainwindow/MainWindowSeams.h"
#include "mainwindow/MainWindowShutdown.h"
#include "mainwindow/ProjectTreeSeam.h"
#include "mainwindow/ViewCommands.h"
#include "panes/TaskFile.h"

#include <QMainWindow>
#include <QStringList>
#include <memory>

class CommandSeams;
class DesignSurface;
class PreviewBrowser;
class WorkspaceViews;
class DocumentTabStrip;
class DocumentWorkspace;
class frmMainDocumentsHost;
class DocumentPrinter;
class FolderReadAhead;
class HotkeysEventFilter;
class IconListBox;
class MainMenuBar;
class MainWindowCommands;
class MainWindowControls;
class PluginHost;
class QLabel;
class QProgressBar;
class frmResults;
class QStatusBar;
class QTreeWidget;
class RTFEditor;
class StatusBarProgress;
class ActivityTimer;
class TasksPane;
class WorkspacePage;
class WindowDocuments;
class frmMainSidePanes;
class frmMainOptions;
class SidePanesPort;
class SourceEditorEvents;
class DesignViewEvents;

// The main window: the menu bar, the source editor, the status bar with its
// progress bar, and the services of the other subsystems behind the ports
// of MainWindowSeams. Its load, first activation and shutdown run the
// sequences of MainWindowStartup, MainWindowActivation and
// MainWindowShutdown with this window as their target; its commands go
// through the one dispatcher of MainWindowCommands.
class frmMain : public QMainWindow,
                public MainWindowLoadTarget,
                public mainwindow::MainWindowActivationTarget,
                public mainwindow::MainWindowShutdownTarget,
                public ViewCommandsTarget,
                public InsertCommandsTarget {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // The load of the window: every stage in order, its text on the splash
    // first while the splash is up. arguments are the program's command-line
    // arguments, each one name.
    void Load(const QStringList& arguments = QStringList());

    // Opens the files a later start of the program handed over, as the load
    // opens its own command line.
    void OpenArguments(const QStringList& arguments);

    // The splash texts of a load with nothing to reopen and no arguments.
    static QStringList LoadStageTexts();

    // The first activation's one-time work (run once the window is first
    // active; later calls do nothing).
    void Form_Activate();

    // Runs a command through the dispatcher; its result (false for every
    // command).
    bool FunctionDispatch(const QString& key);

    QProgressBar* pbProgress() const { return m_progress; }
    QStatusBar* sbStatusBar() const { return m_statusBar; }
    // A status-bar panel by key ("Progress"), or nullptr; the panels are
    // those of the view shown.
    QLabel* StatusPanel(const QString& key) const;
    RTFEditor* rtbText() const { return m_editor; }
    // The results window, or null before the first ShowResultsWindow.
    frmResults* resultsWindow() const { return m_results; }
    MainWindowControls* controls() const { return m_controls; }
    IconListBox* ilbEditor() const { return m_popupList; }
    MainMenuBar* menuBarView() const { return m_menuBar; }
    // The document tabs over the editor, and the open documents.
    DocumentTabStrip* tsTabStrip() const { return m_tabStrip; }
    DocumentWorkspace& documents() { return *m_documents; }
    // The four workspace views and the change between them.
    WorkspaceViews& views() { return *m_views; }
    // Puts another design surface and preview browser in the workspace.
    void SetViewSurfaces(DesignSurface* design, PreviewBrowser* browser);

    MainWindowSeams& seams() { return m_seams; }
    frmMainSidePanes* sidePanes() { return m_sidePanes; }
    MainWindowFields& fields() { return m_fields; }
    MainWindowCommands& commands() { return *m_commands; }
    // The projects tree; the projects subsystem puts its own in place.
    std::unique_ptr<ProjectTreeSeam>& projectTree() { return m_projectTree; }
    // The source editor's caret shown in the status bar, as after a caret move.
    void SourceSelChange();
    // The menu entries and main-toolbar buttons enabled as the view shown
    // allows; a menu built earlier shows them when it next opens.
    void UpdateViewCommands();
    DesignViewEvents* designEvents() const { return m_designEvents.get(); }

    static frmMain* current();

    // The New Document dialog; the page or plug-in chosen in it is made.
    void ShowNewDocumentDialog();
    // The Tasks view's list and commands, made with the list when first asked for.
    TasksPane* tasksPane() const;
    WorkspacePage* workspacePage() const { return m_workspacePage; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // MainWindowLoadTarget
    void ShowMessage(const QString& text) override;
    void SetBrowserSilent(bool silent) override;
    void LimitWindowSize() override;
    void SetPlacement(const QRect& frame) override;
    void SetWindowState(int state) override;
    void LoadTagDefinitions() override;
    void LoadHotkeys() override;
    void BuildMenus() override;
    void LoadSpecialCharacters() override;
    void ApplyEditorSettings(const QString& fontName, double fontSize) override;
    void InitializeSpellChecker() override;
    void GiveEditorPopupList() override;
    void PlaceSidePaneBar(int left) override;
    void SetAttributeGridColorAlignLeft(bool alignLeft) override;
    void SetAttributeGridQuotedColors(bool quoted) override;
    void ShowAttributesSeparator(bool show) override;
    // The client area's controls: toolbars, tag strip, side pane, splitters (MainWindowControls).
    void LoadMainToolbar() override;
    void LoadWebToolbar() override;
    void LoadWorkspaceToolbar() override;
    void ClearSidePaneTabs() override;
    void AddSidePaneTab(const QString& key, const QString& image) override;
    void SetSidePaneTabTooltip(const QString& key) override;
    void AddTagGroup(const QString& group) override;
    void FocusTagStrip() override;
    void ClickTagStrip() override;
    void PlaceAttributeBar(int left) override;
    void PlaceSplitBrowserBar() override;
    void SetWorkspaceView(int view, bool noFocus) override;
    void SetFilesColumnWidth(int column, int width) override;
    void LoadPlugins() override;
    void LoadSnippetFolders(const QString& folder) override;
    void LoadRecentLists() override;
    void LoadExternalApplications() override;
    void LoadTasks() override;

    // MainWindowActivationTarget
    void SetGridInnerSplitter(int width) override;
    void PlaceAttributeGrid(bool standalone) override;
    void Repaint() override;
    void UnloadLater() override;
    std::optional<mainwindow::WizardAnswers> RunConfigurationWizard() override;
    QString RunStartPage() override;

    // Activation and view commands on the client area's controls (MainWindowControls).
    void RemoveAttributesTab() override;
    void ShowTagTabStrip(bool show) override;
    void EnableNetscapeButton(bool enabled) override;
    void SetWorkspaceButtons(int view) override;
    void SetSplitBrowserButton(bool on) override;
    void ShowSplitBrowser(bool on) override;
    void FocusAttributeGrid() override;
    void ShowAttributePane() override;

    // MainWindowShutdownTarget
    mainwindow::ShutdownSnapshot Snapshot() const override;
    void ReleaseControls() override;
    void ReleaseTables() override;
    void ClearPreviewFile() override;
    void SaveTasks() override;
    void WarnOfUnsavedTasks() override;

    // ViewCommandsTarget
    bool RunCustomize() override;
    void ReloadHotkeys() override;
    void ShowResultsWindow(int page) override;
    void ShowResultsWindowIfHidden() override;
    void SetCurrentDocumentBusy(bool busy) override;

    // InsertCommandsTarget
    QString PluginAboutText() const override;
    QString CurrentDocumentFileName() const override;
    std::optional<QuickTableChoice> RunQuickTable(const QPoint& at) override;
    void DesignInsertTable(int rows, int columns, const QString& tableAttributes,
                           const QString& cellAttributes) override;
    QPoint BelowToolbarButton(const QString& toolbar, const QString& key) const override;
    QString ScriptOutlineSelection() const override;
    void Navigate(const QString& address) override;

    mainwindow::SettingReader settingReader() const;
    mainwindow::LoadContext loadContext(const QStringList& arguments);
    void createStatusBar();
    void createEditor(std::unique_ptr<FolderReadAhead> startFolder);
    // The tabs over the editor and the open documents behind them.
    void createDocuments();
    // Element insertion, find and replace and the Find dialog.
    void createTools();
    // The settings dialog and the external applications.
    void createOptions();
    void createPluginHost();
    void createProjects();
    void createCommands();
    void connectControls();
    // The status texts and context menus of the two editing views.
    void createEditorEvents();
    // The Tasks view over the side pane's task list, and the workspace's painter and summary page.
    void createTasksPane();
    void makeTasksPane(QTreeWidget& list);
    void createWorkspacePage();
    std::unique_ptr<CommandSeams> frameCommands(const MainWindowContext& context);
    std::unique_ptr<SidePanesPort> createSidePanes();

    MainWindowSeams m_seams;
    std::unique_ptr<DocumentPrinter> m_printer;
    MainWindowFields m_fields;
    std::unique_ptr<ProjectTreeSeam> m_projectTree = std::make_unique<ProjectTreeSeam>();
    RTFEditor* m_editor = nullptr;
    MainWindowControls* m_controls = nullptr;
    IconListBox* m_popupList = nullptr;
    QProgressBar* m_progress = nullptr;
    QStatusBar* m_statusBar = nullptr;
    MainMenuBar* m_menuBar = nullptr;
    DocumentTabStrip* m_tabStrip = nullptr;
    DocumentWorkspace* m_documents = nullptr;
    std::unique_ptr<frmMainDocumentsHost> m_documentsHost;
    std::unique_ptr<WorkspaceViews> m_views;
    std::unique_ptr<MainWindowCommands> m_commands;
    PluginHost* m_pluginHost = nullptr;
    std::unique_ptr<HotkeysEventFilter> m_hotkeyFilter;
    std::unique_ptr<StatusBarProgress> m_colorizeProgress;
    // Created by the first ShowResultsWindow, kept until the window unloads.
    frmResults* m_results = nullptr;
    std::unique_ptr<WindowDocuments> m_gridDocuments;
    TasksPane* m_tasks = nullptr;
    // False until tasks.dat was read whole: a file not read is never written over.
    bool m_taskFileWritable = false;
    bool m_tasksChanged = false;     // the user changed the task list in this session
    QList<TaskRecord> m_loadedTasks; // what the load read, for the list when it is made
    WorkspacePage* m_workspacePage = nullptr;
    // The views' activity picture, also turned while the summary verifies.
    ActivityTimer* m_activity = nullptr;
    frmMainSidePanes* m_sidePanes = nullptr; // owned by the seams
    frmMainOptions* m_options = nullptr;     // owned by the seams
    std::unique_ptr<SourceEditorEvents> m_sourceEvents;
    std::unique_ptr<DesignViewEvents> m_designEvents;
    // Values of controls still to come, kept from the load for the shutdown.
    // The grid's inner splitter as applied; the grid limits it to its own
    // height, so one laid out too small to hold it keeps this value.
    int m_gridInnerSplitter = 60;
    // Set once the shutdown has run, so that a later close does not run it again.
    bool m_unloaded = false;
    bool m_folderWatchesReleased = false;
};
