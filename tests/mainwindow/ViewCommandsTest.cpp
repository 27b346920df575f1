// The view, pane, project and option commands through the dispatcher.
#include "mainwindow/ViewCommands.h"

#include "RecordingPorts.h"
#include "ScriptedReporter.h"
#include "StoredSettings.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "mainwindow/FrameCommands.h"
#include "mainwindow/ProjectTreeSeam.h"
#include "platform/UiSeam.h"
#include "tests/tools/FakeDocuments.h"

#include <QHash>
#include <gtest/gtest.h>

namespace {

// Records each call on the view target as a target. line in the shared log; RunCustomize records
// nothing and answers with customizeSaved, and busy keeps the last busy state set.
class RecordingViewTarget : public ViewCommandsTarget {
public:
    explicit RecordingViewTarget(CallLog& log) : log(log) {}
    CallLog& log;
    bool customizeSaved = false;
    bool busy = false;

    void SetWorkspaceButtons(int view) override { log.add(QString("target.WorkspaceButtons(%1)").arg(view)); }
    void SetSplitBrowserButton(bool on) override { log.add(QString("target.SplitButton(%1)").arg(on)); }
    void ShowSplitBrowser(bool on) override { log.add(QString("target.ShowSplitBrowser(%1)").arg(on)); }
    void FocusAttributeGrid() override { log.add("target.FocusGrid"); }
    void ShowAttributePane() override { log.add("target.ShowAttributePane"); }
    void ShowResultsWindow(int mode) override { log.add(QString("target.Results(%1)").arg(mode)); }
    void SetCurrentDocumentBusy(bool on) override {
        busy = on;
        log.add(QString("target.Busy(%1)").arg(on));
    }
    bool RunCustomize() override { return customizeSaved; }
    void ReloadHotkeys() override { log.add("target.ReloadHotkeys"); }
};

// Logs StartPlugin through the recording host and then returns answer, so a test can set what
// starting the plug-in returns.
class AnsweringPluginHost : public RecordingPluginHost {
public:
    using RecordingPluginHost::RecordingPluginHost;
    bool answer = true;
    bool StartPlugin(int callingType) override {
        RecordingPluginHost::StartPlugin(callingType);
        return answer;
    }
};

class ViewPanes : public RecordingPanes {
public:
    using RecordingPanes::RecordingPanes;
    void SetSidePaneView(int v) override { log.add(QString("panes.SidePane(%1)").arg(v)); }
    void RefreshAttributeSheet(bool f) override { log.add(QString("panes.RefreshAttributes(%1)").arg(f)); }
};

class PreviewDocuments : public RecordingDocuments {
public:
    using RecordingDocuments::RecordingDocuments;
    void PreviewDocument(bool internal) override { log.add(QString("docs.Preview(%1)").arg(internal)); }
};

// A fixed project tree: P001 reads Site, the root has its own text and any other key reads images;
// selected is the key the commands see as chosen.
class RecordingTree : public ProjectTreeSeam {
public:
    explicit RecordingTree(CallLog& log) : log(log) {}
    CallLog& log;
    QString selected = "root";
    QString SelectedKey() const override { return selected; }
    QString NodeText(const QString& key) const override {
        return key == "root" ? "Tamvex Projects" : key == "P001" ? "Site" : "images";
    }
    void Remove(const QString& key) override { log.add("tree.Remove(" + key + ")"); }
    void SelectRoot() override { log.add("tree.SelectRoot"); }
    void ClickSelected() override { log.add("tree.Click"); }
};

// Wires one set of recorders into two contexts: the ViewCommandsContext for FrameCommands and the
// MainWindowContext for the dispatcher, which reaches FrameCommands through context.commands. Both
// contexts share the log, state, documents, panes, projects and options, so a command run by name
// leaves all its effects in one log.
struct Commands {
    CallLog log;
    QHash<QString, QString> stored;
    MainWindowState state;
    MainWindowFields fields;
    RTFEditor editor;
    PreviewDocuments documents{log};
    ViewPanes panes{log};
    RecordingProjects projects{log};
    RecordingTree tree{log};
    RecordingOptions options{log};
    RecordingTools tools{log};
    RecordingViewTarget target{log};
    RecordingWindow window{log};
    AnsweringPluginHost pluginHost{log};
    ScriptedReporter reporter;
    std::unique_ptr<FunctionDispatcher> dispatcher;
    std::unique_ptr<FrameCommands> seams;

    Commands() {
        ViewCommandsContext view;
        view.state = &state;
        view.fields = &fields;
        view.editor = &editor;
        view.documents = &documents;
        view.panes = &panes;
        view.projects = &projects;
        view.projectTree = &tree;
        view.options = &options;
        view.pluginHost = &pluginHost;
        view.window = &window;
        view.target = &target;
        // Settings are read from the stored hash, so a test can plant a value that a wizard would
        // have left.
        view.setting = storedSettings(stored);
        view.report = reporter.reporter();
        // FrameCommands is built before the dispatcher because the dispatcher's context takes its
        // address.
        seams = std::make_unique<FrameCommands>(view, InsertCommandsContext());
        MainWindowContext context;
        context.state = &state;
        context.documents = &documents;
        context.panes = &panes;
        context.projects = &projects;
        context.tools = &tools;
        context.options = &options;
        context.commands = seams.get();
        context.report = reporter.reporter();
        dispatcher = std::make_unique<FunctionDispatcher>(context);
    }

    // Clears the log, dispatches the command by name and returns only the calls it made.
    QStringList run(const QString& command) {
        log.calls.clear();
        dispatcher->FunctionDispatch(command);
        return log.calls;
    }
};

} // namespace

TEST(ViewCommands, DesignAndSummaryWithoutADocumentAreRefused) {
    platform::ScriptedUi ui;
    Commands commands;
    // With no document open and the view at 3, Design and Document Summary are refused with a
    // message and only reset the workspace buttons to view 3, while Web View still switches.
    commands.documents.count = 0;
    commands.state.WorkspaceView = 3;
    EXPECT_EQ(commands.run("Design"), QStringList({"target.WorkspaceButtons(3)"}));
    EXPECT_EQ(commands.run("Document Summary"), QStringList({"target.WorkspaceButtons(3)"}));
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[0].prompt, "Please open a document first.");
    EXPECT_EQ(commands.run("Web View"), QStringList({"docs.SetWorkspaceView(3,0)"}));
}

TEST(ViewCommands, PublishingTagsInAnyCaseAskBeforeDesign) {
    platform::ScriptedUi ui;
    Commands commands;
    commands.editor.SetText("<p><tq content=\"DateTime\"></p>");
    // The tag here is written <tq in lower case. Answering No keeps the current view and resets
    // the buttons to it, and Yes switches to view 2. A page with no such tag switches without a
    // question, so the message count stays at 2.
    ui.answer(platform::vbNo);
    EXPECT_EQ(commands.run("Design"), QStringList({"target.WorkspaceButtons(1)"}));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_TRUE(ui.messages()[0].prompt.startsWith("This document contains Tamvex publishing tags"));
    ui.answer(platform::vbYes);
    EXPECT_EQ(commands.run("Design"), QStringList({"docs.SetWorkspaceView(2,0)"}));
    commands.editor.SetText("<p>plain</p>");
    EXPECT_EQ(commands.run("Design"), QStringList({"docs.SetWorkspaceView(2,0)"}));
    EXPECT_EQ(ui.messages().size(), 2u);
}

// A large page is searched for publishing tags a megabyte at a time, never
// copied whole: a tag in any piece, or begun at the end of one, is found,
// and near misses are not.
TEST(ViewCommands, PublishingTagsAreLookedForInALargePageReadInPieces) {
    // piece is 1,048,576 characters. In the first case the tag starts at index piece - 2, so <t
    // ends the first piece and the rest begins the second; in the third case, piece - 1 blanks put
    // < alone on the first piece's last character.
    const qsizetype piece = qsizetype(1) << 20;
    const QString blanks(piece - 2, u' ');
    struct Case {
        const char* name;
        QString page;
        bool holds;
    };
    // The near-miss case holds <TQX> and a trailing <tq with nothing after it, and neither may
    // count as a tag.
    const Case cases[] = {
        {"a tag across two pieces", blanks + "<tQ content=\"DateTime\">" + blanks, true},
        {"a tag in the last piece", blanks + blanks + "<TQ content=\"DateTime\">", true},
        {"a tag begun on a piece's last character", QString(piece - 1, u' ') + "<TQ x>", true},
        {"near misses", blanks + "<TQX>" + blanks + "<tq", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        toolstest::ReadNotingEditor editor;
        editor.text = c.page;
        EXPECT_EQ(HoldsPublishingTag(editor), c.holds);
        // ReadNotingEditor records each read as whole or piece, which shows the page was read in
        // pieces and never all at once.
        EXPECT_FALSE(editor.reads.contains("whole"));
        EXPECT_TRUE(editor.reads.contains("piece"));
    }
}

TEST(ViewCommands, AttributesGoesToTheSidePaneOrTheStandaloneGrid) {
    Commands commands;
    // Outside the standalone grid, Attributes opens side pane 1 and refreshes the sheet. In
    // standalone mode the first run shows the pane, sets ShowEditorProps and resizes the window,
    // and the second only focuses the grid. In view 2 it does nothing.
    EXPECT_EQ(commands.run("Attributes"), QStringList({"panes.SidePane(1)", "panes.RefreshAttributes(1)"}));
    commands.fields.EditorPropsIsStandalone = true;
    EXPECT_EQ(commands.run("Attributes"),
              QStringList({"target.ShowAttributePane", "panes.RefreshAttributes(1)", "window.Form_Resize",
                           "target.FocusGrid"}));
    EXPECT_TRUE(commands.fields.ShowEditorProps);
    EXPECT_EQ(commands.run("Attributes"), QStringList({"target.FocusGrid"}));
    commands.state.WorkspaceView = 2;
    EXPECT_TRUE(commands.run("Attributes").isEmpty());
}

TEST(ViewCommands, TheSplitBrowserWithoutADocumentFlipsButShowsNothing) {
    Commands commands;
    commands.documents.count = 0;
    // Without a document the split flag still flips on, but no browser is shown. With a document
    // each run flips the flag and shows or hides the browser, and turning it on also previews the
    // document; mid(3) skips the three calls every run shares.
    EXPECT_EQ(commands.run("Split-Screen Browser"),
              QStringList({"docs.SetWorkspaceView(1,0)", "target.SplitButton(1)", "window.Form_Resize"}));
    EXPECT_TRUE(commands.state.ShowSplitBrowser);
    commands.documents.count = 1;
    EXPECT_EQ(commands.run("Split-Screen Browser"),
              QStringList({"docs.SetWorkspaceView(1,0)", "target.SplitButton(0)", "window.Form_Resize",
                           "target.ShowSplitBrowser(0)"}));
    EXPECT_EQ(commands.run("Split-Screen Browser").mid(3),
              QStringList({"target.ShowSplitBrowser(1)", "docs.Preview(1)"}));
}

TEST(ViewCommands, CloseProjectAsksOnlyOutsideTheShownProjectsPane) {
    platform::ScriptedUi ui;
    Commands commands;
    commands.tree.selected = "root";
    // With the tree root selected there is no project to close, so the user is asked to select
    // one.
    EXPECT_EQ(commands.run("Close Project"),
              QStringList({"docs.SetWorkspaceView(1,0)", "panes.SidePane(3)"}));
    EXPECT_EQ(ui.messages().back().prompt,
              "Please select a project to close in the Tamvex projects tree first.");

    // The selected folder key P001\images resolves to its project P001, whose text Site goes into
    // the question; answering No leaves only the two opening calls.
    commands.tree.selected = "P001\\images";
    ui.answer(platform::vbNo);
    EXPECT_EQ(commands.run("Close Project").size(), 2);
    EXPECT_EQ(ui.messages().back().prompt, "Would you like to close the project 'Site'?");

    ui.answer(platform::vbYes);
    EXPECT_EQ(commands.run("Close Project").mid(2),
              QStringList({"tree.Remove(P001)", "tree.SelectRoot", "tree.Click"}));

    const size_t asked = ui.messages().size();
    // With side pane 3 already shown, the project closes without asking.
    commands.state.SidePaneView = 3;
    EXPECT_EQ(commands.run("Close Project").mid(2),
              QStringList({"tree.Remove(P001)", "tree.SelectRoot", "tree.Click"}));
    EXPECT_EQ(ui.messages().size(), asked) << "no question while the projects pane is shown";
}

TEST(ViewCommands, NewProjectOpensTheFileTheWizardLeft) {
    Commands commands;
    // The wizard leaves a path with spaces around it, and the path is opened trimmed. It is opened
    // only when StartPlugin answers true, and when the host cannot create the wizard, nothing is
    // started.
    commands.stored["Plugins\\Project Wizard/ProjectFile"] = " /w/new.tqp ";
    commands.pluginHost.answer = false;
    EXPECT_EQ(commands.run("New Project"),
              QStringList({"host.CreatePlugin(TQProjectWizard,)", "host.StartPlugin(0)"}));
    commands.pluginHost.answer = true;
    EXPECT_EQ(commands.run("New Project"),
              QStringList({"host.CreatePlugin(TQProjectWizard,)", "host.StartPlugin(0)",
                           "projects.OpenProject(/w/new.tqp)"}));
    commands.pluginHost.creates = false;
    EXPECT_EQ(commands.run("New Project"), QStringList({"host.CreatePlugin(TQProjectWizard,)"}));
    commands.pluginHost.creates = true;
    // Publish Project first switches to view 1 and side pane 3, then creates and starts its own
    // wizard.
    EXPECT_EQ(commands.run("Publish Project"),
              QStringList({"docs.SetWorkspaceView(1,0)", "panes.SidePane(3)",
                           "host.CreatePlugin(TQPublishWizard,)", "host.StartPlugin(0)"}));
}

TEST(ViewCommands, EditorSwitchesFlipInEveryViewAndReachTheEditor) {
    Commands commands;
    // With no document in view 3, the four editor switches still flip both the state and the
    // editor; Special Characters needs a document in the source view, here view 1.
    commands.documents.count = 0;
    commands.state.WorkspaceView = 3;
    commands.run("Word Wrap");
    EXPECT_TRUE(commands.state.WordWrap);
    EXPECT_TRUE(commands.editor.WordWrap());
    commands.run("Syntax Highlighting");
    EXPECT_FALSE(commands.state.SyntaxHighlighting);
    EXPECT_FALSE(commands.editor.SyntaxHighlighting);
    commands.run("Auto-Popup Tag List");
    EXPECT_FALSE(commands.editor.PopupTagList);
    commands.run("Auto-Popup Attribute List");
    EXPECT_FALSE(commands.editor.PopupAttrList);
    commands.run("Special Characters");
    EXPECT_FALSE(commands.state.ShowSpecialCharacters) << "needs a document in the source view";
    commands.documents.count = 1;
    commands.state.WorkspaceView = 1;
    commands.run("Special Characters");
    EXPECT_TRUE(commands.editor.ShowSpecialCharacters);
}

TEST(ViewCommands, RecolouringNeverLeavesTheDocumentBusy) {
    Commands commands;
    // Recolouring marks the document busy and then not busy, so the flag ends false.
    EXPECT_EQ(commands.run("Refresh Syntax Highlighting"), QStringList({"target.Busy(1)", "target.Busy(0)"}));
    EXPECT_FALSE(commands.target.busy);
}

TEST(ViewCommands, CustomizeReloadsHotkeysOnlyWhenSaved) {
    Commands commands;
    // Customize reloads the hot keys only when RunCustomize returns true; Thumbnail Viewer opens
    // results mode 2 and Tasks opens side pane 5.
    EXPECT_TRUE(commands.run("Customize").isEmpty());
    commands.target.customizeSaved = true;
    EXPECT_EQ(commands.run("Customize"), QStringList({"target.ReloadHotkeys"}));
    EXPECT_EQ(commands.run("Thumbnail Viewer"), QStringList({"target.Results(2)"}));
    EXPECT_EQ(commands.run("Tasks"), QStringList({"panes.SidePane(5)"}));
}
