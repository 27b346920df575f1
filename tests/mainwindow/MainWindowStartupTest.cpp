// The main window's load as a sequence, on a recording window.
#include "mainwindow/MainWindowStartup.h"

#include "RecordingPorts.h"
#include "ScriptedReporter.h"
#include "StoredSettings.h"
#include "mainwindow/FolderBoxPort.h"
#include "mainwindow/MainWindowLoadTarget.h"
#include "mainwindow/ProjectTreeSeam.h"
#include "platform/Resources.h"
#include "platform/VbError.h"

#include <QHash>
#include <gtest/gtest.h>

namespace {

// A window that records what the load does to it; a step named in
// `failing` throws once each time it is reached.
class RecordingLoadTarget : public MainWindowLoadTarget {
public:
    // Every step reached, in order. A name is added before a listed step throws, so a retried step
    // appears once per attempt, as LoadHotkeys does twice in the retry test.
    QStringList calls;
    // Each text passed to ShowMessage, in order. A full load shows exactly LoadStageTexts(); a
    // load left at the hotkeys shows only the first two texts.
    QStringList splash;
    QStringList failing;
    QRect placement;
    // Starts at -1, so an expected 2 or 0 shows that SetWindowState was actually called.
    int windowState = -1;
    QStringList tabs;
    QString fontName;
    double fontSize = 0;
    QList<int> columns;
    // Both bars stay at -1 until the load places them. By default the side pane bar goes to 180
    // and the attribute bar to clientWidth minus 200, that is 1000 - 200 = 800.
    int sidePaneBar = -1;
    int attributeBar = -1;
    // Both grid flags start opposite to what a default load sets (align left on, quoted colors
    // off), so the default test proves both setters ran.
    bool colorAlignLeft = false;
    bool quotedColors = true;

    // Records the call first, then throws VbError(5) if the name is listed. `failing` is never
    // changed, so a listed step fails on every attempt, and the reporter gets number 5 once per
    // failure.
    void step(const QString& name) {
        calls << name;
        if (failing.contains(name))
            throw platform::VbError(5);
    }
    void ShowMessage(const QString& text) override { splash << text; }
    void SetPlacement(const QRect& r) override { placement = r; }
    void SetWindowState(int s) override { windowState = s; }
    void LoadTagDefinitions() override { step("LoadTagDefinitions"); }
    void LoadHotkeys() override { step("LoadHotkeys"); }
    void BuildMenus() override { step("BuildMenus"); }
    void LoadSpecialCharacters() override { step("LoadSpecialCharacters"); }
    void LoadPlugins() override { step("LoadPlugins"); }
    // Recorded as "image<list>:<name>": list 0 with name earth gives "image0:earth". That is both
    // the name a test puts in `failing` and the prefix the image-order test filters on.
    void LoadImage(int list, const QString& name) override {
        step(QString("image%1:%2").arg(list).arg(name));
    }
    // Kept as "key/image", for example "Projects/project", in the order the tabs are added.
    void AddSidePaneTab(const QString& key, const QString& image) override { tabs << key + "/" + image; }
    void SetAttributeGridColorAlignLeft(bool on) override { colorAlignLeft = on; }
    void SetAttributeGridQuotedColors(bool on) override { quotedColors = on; }
    void AddTagGroup(const QString& g) override { step("group:" + g); }
    void ApplyEditorSettings(const QString& name, double size) override {
        fontName = name;
        fontSize = size;
    }
    // Only the width is kept, in call order. The column index is dropped, so the default test's
    // {125, 60, 125, 125} checks the order of the calls.
    void SetFilesColumnWidth(int, int w) override { columns << w; }
    void PlaceSidePaneBar(int left) override { sidePaneBar = left; }
    void PlaceAttributeBar(int left) override { attributeBar = left; }
    // The bool goes through arg() as an integer, so true reads as 1, matching
    // "SetWorkspaceView(1,1)".
    void SetWorkspaceView(int v, bool f) override { step(QString("SetWorkspaceView(%1,%2)").arg(v).arg(f)); }
    void LoadTasks() override { step("LoadTasks"); }
    void LoadSnippetFolders(const QString& folder) override { step("LoadSnippetFolders(" + folder + ")"); }
    void LoadRecentLists() override { step("LoadRecentLists"); }
};

// Everything one load needs, owned together. A test sets stored values, failing steps or reporter
// answers, then calls run().
struct Load {
    // Section names may contain a backslash, as in "Windows\\Main".
    QHash<QString, QString> stored; // "Section/Name" -> value
    CallLog log;
    RecordingLoadTarget target;
    RecordingDocuments documents{log};
    FolderBoxPort folderBox;
    ProjectTreeSeam tree;
    MainWindowState state;
    MainWindowFields fields;
    // With no scripted answers, a failing step is reported and the load goes on, as the
    // failed-loader test expects.
    ScriptedReporter reporter;

    // RecordingDocuments starts with one open document. Zero makes the load see none, and the
    // default test then expects one NewDocument call for the start-up document.
    Load() { documents.count = 0; }

    void run() {
        mainwindow::LoadContext load =
            loadContext(target, state, fields, documents, folderBox, tree, stored, reporter.reporter());
        // Kept with its trailing slash; the default test expects the snippet folder as
        // "/prog/snippets/".
        load.programPath = "/prog/";
        load.clientWidth = [] { return 1000; };
        mainwindow::RunLoad(load);
    }
};

} // namespace

TEST(MainWindowStartup, WithNoSettingsTheWindowTakesItsDefaults) {
    Load load;
    load.run();
    EXPECT_EQ(load.target.placement, QRect(0, 0, 790, 570));
    EXPECT_EQ(load.target.windowState, 2);
    EXPECT_TRUE(load.fields.FirstActivation);
    EXPECT_TRUE(load.fields.StartPagePending);
    EXPECT_EQ(load.fields.DocSourceSidePaneView, 2);
    EXPECT_FALSE(load.fields.ShowEditorProps);
    EXPECT_FALSE(load.state.ShowSplitBrowser);
    EXPECT_TRUE(load.fields.AlwaysShowDropDownTabstrip);
    EXPECT_FALSE(load.fields.TagStripHidden);
    EXPECT_EQ(load.state.WebResolution, 0);
    EXPECT_TRUE(load.state.WebHorizontalRuler);
    EXPECT_TRUE(load.state.WebVerticalRuler);
    EXPECT_TRUE(load.state.SyntaxHighlighting);
    EXPECT_FALSE(load.state.WordWrap);
    EXPECT_TRUE(load.state.AutoPopupTagList);
    EXPECT_TRUE(load.state.AutoPopupAttributeList);
    EXPECT_FALSE(load.state.ShowSpecialCharacters);
    EXPECT_EQ(load.target.fontName, "Courier New");
    EXPECT_EQ(load.target.fontSize, 10);
    EXPECT_EQ(load.target.columns, QList<int>({125, 60, 125, 125}));
    EXPECT_EQ(load.target.sidePaneBar, 180);
    EXPECT_EQ(load.target.attributeBar, 1000 - 200);
    // Seven side-pane tabs by default; a standalone attribute grid leaves six.
    EXPECT_EQ(load.target.tabs.size(), 7);
    EXPECT_TRUE(load.target.colorAlignLeft);
    EXPECT_FALSE(load.target.quotedColors);
    EXPECT_TRUE(load.target.calls.contains("SetWorkspaceView(1,1)"));
    EXPECT_TRUE(load.target.calls.contains("LoadSnippetFolders(/prog/snippets/)"));
    // No command line: the standard start-up document.
    EXPECT_EQ(load.log.calls, QStringList({"docs.NewDocument(" + platform::LoadResString(1100) + ")"}));
    // With no failing step, the splash shows every stage text in order.
    EXPECT_EQ(load.target.splash, mainwindow::LoadStageTexts());
    EXPECT_TRUE(load.reporter.numbers.empty());
}

TEST(MainWindowStartup, StoredValuesFollowTheirRules) {
    Load load;
    load.stored = {{"Windows\\Main/WebHorizontalRuler", "2"},
                   {"Windows\\Main/ShowEditorProps", "2"},
                   {"Windows\\Main/WebResolution", "2.5"},
                   {"Windows\\Main/DocSourceSidePaneView", "3.5"},
                   {"General/ShowStartPage", "0"},
                   {"External Applications/NetscapePath", "  /usr/bin/x  "},
                   {"Editor/FontSize", " 12 pt"},
                   {"Windows\\Main/Left", "1500"},
                   {"Windows\\Main/Width", "abc"},
                   {"Windows\\Main/WindowState", "0"},
                   {"Windows\\Main/AlwaysShowDropDownTabstrip", "0"}};
    load.run();
    EXPECT_FALSE(load.state.WebHorizontalRuler) << "only 1 turns it on";
    EXPECT_TRUE(load.fields.ShowEditorProps) << "any number but 0 turns it on";
    EXPECT_EQ(load.state.WebResolution, 2) << "halves go to the even number";
    // "3.5" gives 4 under the same half-to-even rounding that turns WebResolution's "2.5" into 2.
    EXPECT_EQ(load.fields.DocSourceSidePaneView, 4);
    EXPECT_FALSE(load.fields.StartPagePending);
    // Blanks around the stored path are trimmed.
    EXPECT_EQ(load.fields.NetscapePath, "/usr/bin/x");
    // " 12 pt" reads as 12: the leading blank and the trailing text are ignored.
    EXPECT_EQ(load.target.fontSize, 12);
    // The width "abc" is not a number and gives 0. The height keeps its default 570 because none
    // is stored.
    EXPECT_EQ(load.target.placement, QRect(100, 0, 0, 570));
    EXPECT_EQ(load.target.windowState, 0);
    // A stored 0 for AlwaysShowDropDownTabstrip hides the tag strip, which is shown by default.
    EXPECT_TRUE(load.fields.TagStripHidden);
}

TEST(MainWindowStartup, AStandaloneAttributeGridHasNoSidePaneTab) {
    Load load;
    load.stored = {{"Windows\\Main/EditorPropsIsStandalone", "1"}, {"General/QuotedColors", "1"}};
    load.run();
    // The attribute grid's tab is left out: six tabs remain, in the order they were added.
    EXPECT_EQ(load.target.tabs,
              QStringList({"Local Files/computer", "Projects/project", "Context Information/properties",
                           "Tasks/clipboardcheck", "Script Outline/script", "Code Snippets/pencil"}));
    // QuotedColors = 1 flips both grid flags from their defaults.
    EXPECT_FALSE(load.target.colorAlignLeft);
    EXPECT_TRUE(load.target.quotedColors);
}

TEST(MainWindowStartup, AFailedLoaderAnsweredGoOnLetsTheLoadRun) {
    Load load;
    // Two steps fail on every attempt; with no retry answer, each is reported and skipped.
    load.target.failing = {"BuildMenus", "image0:earth"};
    load.run();
    EXPECT_EQ(load.reporter.numbers, std::vector<int>({5, 5}));
    // The steps after each failure still run: special characters after the menus, and the next
    // image after earth in list 0.
    EXPECT_TRUE(load.target.calls.contains("LoadSpecialCharacters"));
    EXPECT_TRUE(load.target.calls.contains("image0:folder"));
    EXPECT_TRUE(load.target.calls.contains("LoadRecentLists"));
    // Still exactly one document call, the start-up document.
    EXPECT_EQ(load.log.calls.size(), 1);
}

TEST(MainWindowStartup, RetryRunsTheStepAgainAndLeaveEndsTheWholeLoad) {
    Load load;
    load.target.failing = {"LoadHotkeys"};
    // The first answer retries the hotkeys, which fail again; the second answer leaves.
    load.reporter.answers = {mainwindow::StepRetry, mainwindow::StepLeave};
    load.run();
    // Nothing after LoadHotkeys runs once the load is left.
    EXPECT_EQ(load.target.calls, QStringList({"LoadTagDefinitions", "LoadHotkeys", "LoadHotkeys"}));
    EXPECT_EQ(load.target.splash, QStringList({"Loading tag data...", "Loading hotkeys..."}));
    EXPECT_TRUE(load.log.calls.isEmpty()) << "no start-up document after leaving";
}

TEST(MainWindowStartup, ImagesLoadInTheirListsOrder) {
    Load load;
    load.run();
    QStringList images;
    for (const QString& call : load.target.calls)
        if (call.startsWith("image"))
            images << call;
    // 34 images in all: list 0 holds indices 0 to 26 (27 images) and list 1 the remaining 7,
    // checked at both ends below.
    ASSERT_EQ(images.size(), 34);
    EXPECT_EQ(images.first(), "image0:bluebook");
    EXPECT_EQ(images[26], "image0:window");
    EXPECT_EQ(images[27], "image1:tag");
    EXPECT_EQ(images.last(), "image1:pencil");
}
