// The main window's unload: the order of its work and the settings it writes.
#include "mainwindow/MainWindowShutdown.h"

#include "RecordingPorts.h"
#include "ScriptedReporter.h"
#include "platform/UiSeam.h"
#include "platform/VbError.h"

#include <gtest/gtest.h>

namespace {

// Stands in for the window during shutdown. Each step appends its name to the shared log and
// throws VbError 70 when its name is in failing, so a test can make any step fail after it has
// been recorded. Snapshot is not logged and returns whatever the test set.
class RecordingShutdownTarget : public mainwindow::MainWindowShutdownTarget {
public:
    explicit RecordingShutdownTarget(CallLog& log) : log(log) {}
    CallLog& log;
    mainwindow::ShutdownSnapshot snapshot;
    QStringList failing;

    void step(const QString& name) {
        log.add(name);
        if (failing.contains(name))
            throw platform::VbError(70);
    }
    void SaveTasks() override { step("SaveTasks"); }
    void ClearPreviewFile() override { step("ClearPreviewFile"); }
    mainwindow::ShutdownSnapshot Snapshot() const override { return snapshot; }
    void StopSubclassing() override { step("StopSubclassing"); }
    void UnloadToolWindows() override { step("UnloadToolWindows"); }
    void ReleaseControls() override { step("ReleaseControls"); }
    void ReleaseTables() override { step("ReleaseTables"); }
};

// Records the program-ending flag as it was when CloseAllDocuments ran, so a test can tell whether
// the flag was raised before the close. When fails is set it throws VbError 75; otherwise it
// returns closes.
class ClosingDocuments : public RecordingDocuments {
public:
    using RecordingDocuments::RecordingDocuments;
    bool closes = true;
    bool fails = false;
    bool ending = false;
    bool endingWhenClosed = false;
    void SetProgramEnding(bool value) override { ending = value; }
    bool CloseAllDocuments() override {
        log.add("docs.CloseAllDocuments");
        endingWhenClosed = ending;
        if (fails)
            throw platform::VbError(75);
        return closes;
    }
};

// Harness that owns every piece RunShutdown needs. run wires them into a ShutdownContext, and
// setting writes are logged as "write section/name=value" in the same log as the steps.
struct Shutdown {
    CallLog log;
    RecordingShutdownTarget target{log};
    ClosingDocuments documents{log};
    RecordingTools tools{log};
    MainWindowState state;
    MainWindowFields fields;
    ScriptedReporter reporter;
    mainwindow::SettingBatch batch;

    bool run() {
        mainwindow::ShutdownContext shutdown;
        shutdown.target = &target;
        shutdown.state = &state;
        shutdown.fields = &fields;
        shutdown.documents = &documents;
        shutdown.tools = &tools;
        shutdown.write = [this](const QString& s, const QString& n, const QString& v) {
            log.add("write " + s + "/" + n + "=" + v);
        };
        // The batch is copied in when run is called, so a test must replace shutdown.batch before
        // run.
        shutdown.batch = batch;
        // The reporter's scripted answers decide what the shutdown does after a step fails.
        shutdown.report = reporter.reporter();
        return mainwindow::RunShutdown(shutdown);
    }
};

// Turns setting writes into section/name=value strings for list comparison.
QStringList names(const QList<mainwindow::SettingWrite>& writes) {
    QStringList list;
    for (const auto& w : writes)
        list << w.section + "/" + w.name + "=" + w.value;
    return list;
}

} // namespace

TEST(MainWindowShutdown, ANormalWindowWritesEverySettingInOrder) {
    MainWindowState state;
    state.ShowSplitBrowser = true;
    state.WordWrap = true;
    MainWindowFields fields;
    fields.DocSourceSidePaneView = 0;
    state.WebResolution = 3;
    state.WebVerticalRuler = false;
    mainwindow::ShutdownSnapshot snapshot;
    snapshot.normalPlacement = QRect(10, 20, 800, 600);
    snapshot.splitBrowserPercent = 37.5;
    snapshot.projects = {{"/w/a.tqp", true}, {"/w/b.tqp", false}, {"/w/c.tqp", true}};
    snapshot.lastSelectedProject = "/w/b.tqp";
    // ShutdownSettings only builds the list of writes from state, fields and snapshot; it is given
    // no writer.
    const QStringList written = names(mainwindow::ShutdownSettings(state, fields, snapshot));
    // Order matters here. Left, Top, Width and Height are the normal placement at 15 units per
    // pixel, so 10, 20, 800 and 600 become 150, 300, 12000 and 9000. All ten project slots are
    // written: the three projects first, each followed by its expanded flag, and the rest empty.
    const QStringList expected = {
        "Windows\\Main/DocSourceSidePaneView=0",
        "Windows\\Main/ShowEditorProps=0",
        "Windows\\Main/ShowSplitBrowser=1",
        "Windows\\Main/EditorPropsIsStandalone=0",
        "Windows\\Main/AlwaysShowDropDownTabstrip=1",
        "Windows\\Main/WebResolution=3",
        "Windows\\Main/WebHorizontalRuler=1",
        "Windows\\Main/WebVerticalRuler=0",
        "Windows\\Main/FilesColWidth1=125",
        "Windows\\Main/FilesColWidth2=60",
        "Windows\\Main/FilesColWidth3=125",
        "Windows\\Main/FilesColWidth4=125",
        "Windows\\Main/WindowState=0",
        "Windows\\Main/Left=150",
        "Windows\\Main/Top=300",
        "Windows\\Main/Width=12000",
        "Windows\\Main/Height=9000",
        "Windows\\Main/SidepaneSplitter=180",
        "Windows\\Main/PropertySheetInternalSplitter=60",
        "Windows\\Main/PropertySheetSplitter=200",
        "Windows\\Main/SplitBrowserSplitter=37.5",
        "Editor/SyntaxHighlighting=1",
        "Editor/WordWrap=1",
        "Editor/AutoPopupTagList=1",
        "Editor/AutoPopupAttributeList=1",
        "Editor/ShowSpecialCharacters=0",
        "Projects/ReopenProject0=/w/a.tqp",
        "Projects/ReopenProjectExpanded0=1",
        "Projects/ReopenProject1=/w/b.tqp",
        "Projects/ReopenProjectExpanded1=0",
        "Projects/ReopenProject2=/w/c.tqp",
        "Projects/ReopenProjectExpanded2=1",
        "Projects/ReopenProject3=",
        "Projects/ReopenProject4=",
        "Projects/ReopenProject5=",
        "Projects/ReopenProject6=",
        "Projects/ReopenProject7=",
        "Projects/ReopenProject8=",
        "Projects/ReopenProject9=",
        "Projects/LastSelectedProject=/w/b.tqp",
    };
    EXPECT_EQ(written, expected);
}

TEST(MainWindowShutdown, MinimizedAndMaximizedWindowsLeaveTheirPlacementAlone) {
    mainwindow::ShutdownSnapshot snapshot;
    // State 1 drops the window state, the placement and all four splitters, while editor settings
    // are still written.
    snapshot.windowState = 1;
    const QStringList minimized = names(mainwindow::ShutdownSettings({}, {}, snapshot));
    for (const char* name :
         {"WindowState", "Left", "Top", "Width", "Height", "SidepaneSplitter",
          "PropertySheetInternalSplitter", "PropertySheetSplitter", "SplitBrowserSplitter"})
        EXPECT_TRUE(minimized.filter(QString("/") + name + "=").isEmpty()) << name;
    EXPECT_FALSE(minimized.filter("Editor/WordWrap=").isEmpty());

    // State 2 writes the window state and the splitters but not the placement.
    snapshot.windowState = 2;
    const QStringList maximized = names(mainwindow::ShutdownSettings({}, {}, snapshot));
    EXPECT_TRUE(maximized.contains("Windows\\Main/WindowState=2"));
    EXPECT_TRUE(maximized.filter("/Left=").isEmpty());
    EXPECT_TRUE(maximized.contains("Windows\\Main/SidepaneSplitter=180"));
}

TEST(MainWindowShutdown, MoreThanTenProjectsKeepTheFirstTen) {
    mainwindow::ShutdownSnapshot snapshot;
    // Of twelve projects, slot 9 holds the tenth, and the eleventh and twelfth are dropped.
    for (int i = 0; i < 12; ++i)
        snapshot.projects.append({QString("/p%1.tqp").arg(i), false});
    const QStringList written = names(mainwindow::ShutdownSettings({}, {}, snapshot));
    EXPECT_TRUE(written.contains("Projects/ReopenProject9=/p9.tqp"));
    EXPECT_TRUE(written.filter("/p10.tqp").isEmpty());
}

TEST(MainWindowShutdown, TheLastSelectedProjectIsTheProjectOfTheSelectedNode) {
    // A tree whose only project node is P002.
    class Tree : public ProjectTreeSeam {
    public:
        QString key;
        QString SelectedKey() const override { return key; }
        QString NodeFile(const QString& k) const override { return k == "P002" ? "/w/two.tqp" : QString(); }
    } tree;
    // A key with no project file gives an empty project.
    tree.key = "root";
    EXPECT_EQ(mainwindow::LastSelectedProject(tree), "");
    tree.key = "P002";
    EXPECT_EQ(mainwindow::LastSelectedProject(tree), "/w/two.tqp");
    // A key below P002, with further parts after backslashes, resolves to P002's project.
    tree.key = "P002\\img\\icons";
    EXPECT_EQ(mainwindow::LastSelectedProject(tree), "/w/two.tqp");
    tree.key = "";
    EXPECT_EQ(mainwindow::LastSelectedProject(tree), "");
}

TEST(MainWindowShutdown, RunsItsWorkInOrder) {
    // With the default harness every step succeeds.
    Shutdown shutdown;
    EXPECT_TRUE(shutdown.run());
    const QStringList& calls = shutdown.log.calls;
    ASSERT_GE(calls.size(), 8);
    // The documents close first, then the tasks are saved, the spell checker is called and the
    // preview file is cleared, all before any setting is written.
    EXPECT_EQ(calls.mid(0, 4), QStringList({"docs.CloseAllDocuments", "SaveTasks", "tools.SpellCheck(0,1)",
                                            "ClearPreviewFile"}));
    // The first setting write comes right after; DocSourceSidePaneView is 2 in default fields.
    EXPECT_EQ(calls[4], "write Windows\\Main/DocSourceSidePaneView=2");
    // The release steps run last, in this order.
    EXPECT_EQ(calls.mid(calls.size() - 4),
              QStringList({"StopSubclassing", "UnloadToolWindows", "ReleaseControls", "ReleaseTables"}));
    EXPECT_TRUE(shutdown.fields.Unloading);
    // The ending flag was already raised when the documents closed.
    EXPECT_TRUE(shutdown.documents.endingWhenClosed);
}

TEST(MainWindowShutdown, ACancelledOrFailedCloseKeepsTheWindowAndWritesNothing) {
    // Every mix of a refused close or a thrown error with either answer gives the same outcome.
    for (const bool fails : {false, true}) {
        for (const int answer : {mainwindow::StepGoOn, mainwindow::StepLeave}) {
            Shutdown shutdown;
            shutdown.documents.closes = false;
            shutdown.documents.fails = fails;
            shutdown.reporter.answers = {answer};
            // RunShutdown returns false and the window stays.
            EXPECT_FALSE(shutdown.run());
            // Nothing past the close runs.
            EXPECT_EQ(shutdown.log.calls, QStringList({"docs.CloseAllDocuments"}));
            EXPECT_FALSE(shutdown.fields.Unloading);
            EXPECT_TRUE(shutdown.documents.endingWhenClosed);
            // The ending flag, raised for the close, is lowered again afterwards.
            EXPECT_FALSE(shutdown.documents.ending);
        }
    }
}

TEST(MainWindowShutdown, LeavingAtALaterStepStillClosesTheWindow) {
    Shutdown shutdown;
    // SaveTasks throws after being logged; answering StepLeave stops the shutdown there, yet run
    // still returns true.
    shutdown.target.failing = {"SaveTasks"};
    shutdown.reporter.answers = {mainwindow::StepLeave};
    EXPECT_TRUE(shutdown.run());
    EXPECT_EQ(shutdown.log.calls, QStringList({"docs.CloseAllDocuments", "SaveTasks"}));

    // Without a scripted answer, the failed step is passed over and the run goes on to the last
    // release step.
    Shutdown goOn;
    goOn.target.failing = {"SaveTasks"};
    EXPECT_TRUE(goOn.run());
    EXPECT_TRUE(goOn.log.calls.contains("ReleaseTables"));
}

TEST(MainWindowShutdown, SettingsGoOutInOneBatchWithTheSpellCheckersAndAFailedBatchIsTold) {
    for (const QString& failure :
         {QString(), QString("The settings file /x could not be written: locked.")}) {
        // Messages shown during the run are read back from ui.
        platform::ScriptedUi ui;
        Shutdown shutdown;
        // The batch function logs its bounds around the writes it is handed and returns the
        // failure text, where empty means success.
        shutdown.batch = [&](const std::function<void()>& writes) {
            shutdown.log.add("batch begins");
            writes();
            shutdown.log.add("batch ends");
            return failure;
        };
        EXPECT_TRUE(shutdown.run());
        const QStringList& calls = shutdown.log.calls;
        const qsizetype begins = calls.indexOf("batch begins");
        const qsizetype ends = calls.indexOf("batch ends");
        ASSERT_GE(begins, 0);
        // The entries strictly between the bounds number ends − begins − 1, and two of them are
        // the spell check and the preview clearing. If the whole log holds ends − begins − 3
        // writes, every write falls inside the batch.
        EXPECT_EQ(calls.filter("write ").size(), ends - begins - 3)
            << "every write inside the batch, after the spell checker's and the preview's";
        const qsizetype spelling = calls.indexOf("tools.SpellCheck(0,1)");
        EXPECT_TRUE(begins < spelling && spelling < ends)
            << "the spell checker's settings go in the same batch";
        // The release steps still run after the batch, whether it failed or not.
        EXPECT_TRUE(calls.contains("ReleaseTables"));
        if (failure.isEmpty()) {
            EXPECT_TRUE(ui.messages().empty());
            continue;
        }
        // A failed batch shows one exclamation message that begins with a fixed sentence and ends
        // with the failure text.
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_TRUE(ui.messages()[0].prompt.startsWith("Your settings could not be saved"));
        EXPECT_TRUE(ui.messages()[0].prompt.endsWith(failure));
        EXPECT_EQ(ui.messages()[0].style, platform::vbExclamation);
    }
}
