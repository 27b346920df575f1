/*
 * Loads the main window from stored settings in a fixed order. RunLoad places the window, reads
 * the state into MainWindowState and MainWindowFields, creates the documents, runs the loaders,
 * sets up the controls and loads the pane data, then hands off to RunStartupTail. Every action
 * goes through one StageSteps on the context's reporter. Values are read through a Reader over the
 * context's SettingReader, and text is parsed with SettingNumber and WholeSetting.
 * ReadWindowFields must come before setUpControls, which reads EditorPropsIsStandalone,
 * AlwaysShowDropDownTabstrip and PropertySheetSplitter from the fields it filled.
 */
#include "mainwindow/MainWindowStartup.h"

#include "mainwindow/MainWindowLoadTarget.h"
#include "mainwindow/StartupDocuments.h"
#include "panes/SidePaneViews.h"
#include "platform/Resources.h"
#include "platform/VbConvert.h"

namespace mainwindow {

namespace {

// These are the same section names that the shutdown writes under, so every value read here is one
// the last shutdown stored.
const QString kGeneral = QStringLiteral("General");
const QString kEditor = QStringLiteral("Editor");
const QString kWindow = QStringLiteral("Windows\\Main");
const QString kExternal = QStringLiteral("External Applications");

// The readers of one stored value, by the rule the window applies to it.
struct Reader {
    // Held by reference, so a Reader must not outlive the SettingReader it wraps; in RunLoad that
    // is the context's reader.
    const SettingReader& setting;
    QString text(const QString& section, const QString& name, const QString& fallback) const {
        return setting(section, name, fallback);
    }
    // Any nonzero number counts as true, so a stored "2" or "-1" is true, and text that holds no
    // number reads as 0 and is false.
    bool notZero(const QString& section, const QString& name, int fallback) const {
        return SettingNumber(text(section, name, QString::number(fallback))) != 0;
    }
    // Only exactly 1 is true: a stored "2" is false here but true for notZero.
    bool isOne(const QString& section, const QString& name, int fallback) const {
        return SettingNumber(text(section, name, QString::number(fallback))) == 1;
    }
    // A fractional value is rounded half to even, so "2.5" gives 2 and "3.5" gives 4.
    int whole(const QString& section, const QString& name, int fallback) const {
        return WholeSetting(text(section, name, QString::number(fallback)));
    }
};

void placeWindow(LoadContext& load, StageSteps& steps, const Reader& read) {
    MainWindowLoadTarget& target = *load.target;
    // The browser is made silent for the whole load and made audible again near the end of
    // setUpControls.
    steps([&] { target.SetBrowserSilent(true); });
    steps([&] { target.LimitWindowSize(); });
    double left = 0;
    double top = 0;
    // The default size is 790 by 570 pixels, turned into twips because stored sizes are twips: 790
    // × 15 = 11850.
    double width = 790 * load.twipsPerPixelX;
    double height = 570 * load.twipsPerPixelY;
    // Each value has its own step, so a failed read keeps the default set above.
    steps([&] { left = SettingNumber(read.text(kWindow, QStringLiteral("Left"), QStringLiteral("0"))); });
    steps([&] { top = SettingNumber(read.text(kWindow, QStringLiteral("Top"), QStringLiteral("0"))); });
    steps(
        [&] { width = SettingNumber(read.text(kWindow, QStringLiteral("Width"), QString::number(width))); });
    steps([&] {
        height = SettingNumber(read.text(kWindow, QStringLiteral("Height"), QString::number(height)));
    });
    steps([&] {
        // Twips are turned back into pixels: a stored left of 1500 at 15 twips per pixel places
        // the window at 100.
        target.SetPlacement(QRect(qRound(left / load.twipsPerPixelX), qRound(top / load.twipsPerPixelY),
                                  qRound(width / load.twipsPerPixelX), qRound(height / load.twipsPerPixelY)));
    });
    // With no stored state the window opens in state 2, which the shutdown snapshot treats as
    // maximized.
    steps([&] { target.SetWindowState(read.whole(kWindow, QStringLiteral("WindowState"), 2)); });
    steps([&] { load.fields->FirstActivation = true; });
}

void runLoaders(LoadContext& load, StageSteps& steps) {
    MainWindowLoadTarget& target = *load.target;
    // Each loader shows its splash text as a separate step before it runs, so the text is shown
    // even when the loader fails.
    const auto announced = [&](const char* text, const std::function<void()>& step) {
        steps([&] { target.ShowMessage(QString::fromLatin1(text)); });
        steps(step);
    };
    announced("Loading tag data...", [&] { target.LoadTagDefinitions(); });
    announced("Loading hotkeys...", [&] { target.LoadHotkeys(); });
    announced("Loading menus...", [&] { target.BuildMenus(); });
    announced("Loading special characters...", [&] { target.LoadSpecialCharacters(); });
    announced("Loading plugins...", [&] { target.LoadPlugins(); });
    // All the images share one splash text. List 0 takes the image-list icons and list 1 the grey
    // list.
    steps([&] { target.ShowMessage(QStringLiteral("Loading images...")); });
    for (const QString& icon : ImageListIcons())
        steps([&] { target.LoadImage(0, icon); });
    for (const QString& icon : GrayImageListIcons())
        steps([&] { target.LoadImage(1, icon); });
}

void setUpControls(LoadContext& load, StageSteps& steps, const Reader& read) {
    MainWindowLoadTarget& target = *load.target;
    MainWindowFields& fields = *load.fields;
    steps([&] { target.ShowMessage(QStringLiteral("Initializing controls...")); });
    steps([&] { target.ClearSidePaneTabs(); });
    for (const SidePaneTab& tab : SidePaneTabs()) {
        // When the property editor is standalone, the Attributes tab is left out and the other
        // tabs keep their order.
        if (tab.key == u"Attributes" && fields.EditorPropsIsStandalone)
            continue;
        steps([&] { target.AddSidePaneTab(tab.key, tab.image); });
        steps([&] { target.SetSidePaneTabTooltip(tab.key); });
    }
    steps([&] { target.SetAttributeGridColorAlignLeft(!fields.EditorPropsIsStandalone); });
    steps([&] {
        target.SetAttributeGridQuotedColors(read.isOne(kGeneral, QStringLiteral("QuotedColors"), 0));
    });
    steps([&] { target.ClearDocumentTabs(); });
    for (const QString& group : TagGroups())
        steps([&] { target.AddTagGroup(group); });
    if (fields.AlwaysShowDropDownTabstrip)
        steps([&] { target.FocusTagStrip(); });
    QString fontName = QStringLiteral("Courier New");
    double fontSize = 10;
    steps([&] { fontName = read.text(kEditor, QStringLiteral("FontName"), fontName); });
    steps([&] {
        fontSize = SettingNumber(read.text(kEditor, QStringLiteral("FontSize"), QStringLiteral("10")));
    });
    steps([&] { target.ApplyEditorSettings(fontName, fontSize); });
    // These defaults are the same as the column widths in ShutdownSnapshot, so a missing setting
    // and a default snapshot agree.
    const int columnDefaults[] = {125, 60, 125, 125};
    // Columns are numbered from 1 for the key and the call, so the defaults are looked up at
    // column - 1.
    for (int column = 1; column <= 4; ++column) {
        steps([&] {
            const QString name = QStringLiteral("FilesColWidth%1").arg(column);
            target.SetFilesColumnWidth(
                column,
                qRound(SettingNumber(read.text(kWindow, name, QString::number(columnDefaults[column - 1])))));
        });
    }
    steps([&] { target.AddTreeRoots(); });
    steps([&] { target.ShowAttributesSeparator(fields.EditorPropsIsStandalone); });
    steps([&] { target.SetBrowserSilent(false); });
    steps([&] {
        target.PlaceSidePaneBar(qRound(
            SettingNumber(read.text(kWindow, QStringLiteral("SidepaneSplitter"), QStringLiteral("180")))));
    });
    // The stored value is the distance from the right edge. For example, a client width of 1000
    // with a value of 200 places the bar at 800.
    steps([&] { target.PlaceAttributeBar(load.clientWidth() - fields.PropertySheetSplitter); });
    steps([&] { target.PlaceSplitBrowserBar(); });
    steps([&] { target.GiveEditorPopupList(); });
    steps([&] { target.FlipTasksHeaderButtons(); });
    steps([&] { target.LoadMainToolbar(); });
    steps([&] { target.ClickTagStrip(); });
    steps([&] { target.LoadWebToolbar(); });
    steps([&] { target.LoadWorkspaceToolbar(); });
    steps([&] { target.SetWorkspaceView(1, true); });
}

void loadPaneData(LoadContext& load, StageSteps& steps) {
    MainWindowLoadTarget& target = *load.target;
    const auto announced = [&](const char* text, const std::function<void()>& step) {
        steps([&] { target.ShowMessage(QString::fromLatin1(text)); });
        steps(step);
    };
    announced("Loading tasks...", [&] { target.LoadTasks(); });
    announced("Loading external applications...", [&] { target.LoadExternalApplications(); });
    announced("Loading code snippets...",
              [&] { target.LoadSnippetFolders(load.programPath + platform::LoadResString(1006)); });
    announced("Initializing spell checker...", [&] { target.InitializeSpellChecker(); });
    announced("Loading recent files and projects lists...", [&] { target.LoadRecentLists(); });
}

} // namespace

double SettingNumber(const QString& text) {
    return platform::Val(text);
}

// The number is rounded half to even before it is converted to a whole number, so "0.5" gives 0
// and "1.5" gives 2.
int WholeSetting(const QString& text) {
    return platform::CLng(platform::RoundHalfEven(SettingNumber(text)));
}

void ReadWindowFields(StageSteps& steps, const SettingReader& setting, MainWindowState& state,
                      MainWindowFields& fields) {
    const Reader read{setting};
    // The start page shows unless the setting is stored as 0.
    steps([&] { fields.StartPagePending = read.notZero(kGeneral, QStringLiteral("ShowStartPage"), 1); });
    steps([&] {
        fields.DocSourceSidePaneView = SidePaneViews::RememberedViewFromSetting(
            read.whole(kWindow, QStringLiteral("DocSourceSidePaneView"), 2));
    });
    steps([&] { fields.ShowEditorProps = read.notZero(kWindow, QStringLiteral("ShowEditorProps"), 0); });
    steps([&] { state.ShowSplitBrowser = read.notZero(kWindow, QStringLiteral("ShowSplitBrowser"), 0); });
    steps([&] {
        fields.EditorPropsIsStandalone = read.notZero(kWindow, QStringLiteral("EditorPropsIsStandalone"), 0);
    });
    steps([&] {
        fields.AlwaysShowDropDownTabstrip =
            read.notZero(kWindow, QStringLiteral("AlwaysShowDropDownTabstrip"), 1);
    });
    // This must follow the step above, because it is derived from the value that step just read.
    steps([&] { fields.TagStripHidden = !fields.AlwaysShowDropDownTabstrip; });
    steps([&] { state.WebResolution = read.whole(kWindow, QStringLiteral("WebResolution"), 0); });
    steps([&] { state.WebHorizontalRuler = read.isOne(kWindow, QStringLiteral("WebHorizontalRuler"), 1); });
    steps([&] { state.WebVerticalRuler = read.isOne(kWindow, QStringLiteral("WebVerticalRuler"), 1); });
    // This filter is always set to the same value and is not read from the settings.
    steps([&] { fields.LocalFilesFilter = QStringLiteral("*.*;"); });
    steps([&] { state.SyntaxHighlighting = read.notZero(kEditor, QStringLiteral("SyntaxHighlighting"), 1); });
    steps([&] { state.WordWrap = read.notZero(kEditor, QStringLiteral("WordWrap"), 0); });
    steps([&] { state.AutoPopupTagList = read.notZero(kEditor, QStringLiteral("AutoPopupTagList"), 1); });
    steps([&] {
        state.AutoPopupAttributeList = read.notZero(kEditor, QStringLiteral("AutoPopupAttributeList"), 1);
    });
    steps([&] {
        state.ShowSpecialCharacters = read.notZero(kEditor, QStringLiteral("ShowSpecialCharacters"), 0);
    });
    steps([&] {
        fields.PropertySheetSplitter = read.whole(kWindow, QStringLiteral("PropertySheetSplitter"), 200);
    });
    steps([&] {
        fields.SplitBrowserSplitter = read.whole(kWindow, QStringLiteral("SplitBrowserSplitter"), 50);
    });
    steps([&] {
        // Surrounding blanks are removed, so a path stored with spaces around it is still used as
        // is.
        fields.NetscapePath = read.text(kExternal, QStringLiteral("NetscapePath"), QString()).trimmed();
    });
}

// RunLoad builds a Reader for its own helpers, while ReadWindowFields builds one over the same
// reader, so every stage reads the same settings.
void RunLoad(LoadContext& load) {
    StageSteps steps(load.report);
    const Reader read{load.setting};
    placeWindow(load, steps, read);
    ReadWindowFields(steps, load.setting, *load.state, *load.fields);
    steps([&] { load.target->CreateDocuments(); });
    runLoaders(load, steps);
    setUpControls(load, steps, read);
    loadPaneData(load, steps);
    RunStartupTail(load, steps);
}

// The first twelve texts must match, in order, the ShowMessage texts in runLoaders, setUpControls
// and loadPaneData. The last two belong to the start-up tail.
QStringList LoadStageTexts() {
    return {QStringLiteral("Loading tag data..."),
            QStringLiteral("Loading hotkeys..."),
            QStringLiteral("Loading menus..."),
            QStringLiteral("Loading special characters..."),
            QStringLiteral("Loading plugins..."),
            QStringLiteral("Loading images..."),
            QStringLiteral("Initializing controls..."),
            QStringLiteral("Loading tasks..."),
            QStringLiteral("Loading external applications..."),
            QStringLiteral("Loading code snippets..."),
            QStringLiteral("Initializing spell checker..."),
            QStringLiteral("Loading recent files and projects lists..."),
            QStringLiteral("Reopening projects..."),
            QStringLiteral("Loading startup document and folder...")};
}

// Each list is built once on its first call, and every caller gets a reference to the same list.
const QStringList& ImageListIcons() {
    static const QStringList icons = {
        "bluebook", "collection", "document", "downarrow", "earth",   "exclamation", "folder",
        "image",    "link",       "method",   "modem",     "notes",   "nethood",     "object",
        "preview",  "preview2",   "preview3", "preview4",  "project", "property",    "shapes",
        "template", "web",        "web2",     "web3",      "web4",    "window"};
    return icons;
}

// These icons are in the same order as the images of SidePaneTabs, tab for tab.
const QStringList& GrayImageListIcons() {
    static const QStringList icons = {"tag",    "computer", "project", "properties", "clipboardcheck",
                                      "script", "pencil"};
    return icons;
}

const QList<SidePaneTab>& SidePaneTabs() {
    static const QList<SidePaneTab> tabs = {
        {"Attributes", "tag"},       {"Local Files", "computer"},
        {"Projects", "project"},     {"Context Information", "properties"},
        {"Tasks", "clipboardcheck"}, {"Script Outline", "script"},
        {"Code Snippets", "pencil"}};
    return tabs;
}

// Each group is passed to AddTagGroup as it is, serving as both key and caption.
const QStringList& TagGroups() {
    static const QStringList groups = {"General", "Text",  "Tables", "Frames",
                                       "Lists",   "Forms", "Script", "ASP"};
    return groups;
}

} // namespace mainwindow
