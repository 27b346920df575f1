/*
 * Tests that the main window's command dispatcher sends each named command to the action it should
 * reach. Every test builds a fresh RecordingMainWindow, whose fakes log each call they get as a
 * string, sets their state, runs one command and compares the log. In run, the second and third
 * arguments give the view and the document count, as the precondition test reads them. A command
 * counts as run exactly when it logs at least one call. The table of first calls and needOf are
 * shared by the tests that sweep the whole vocabulary.
 */
#include "mainwindow/FunctionDispatch.h"

#include "RecordingMainWindow.h"
#include "mainwindow/FunctionDispatchVocabulary.h"

#include <gtest/gtest.h>

namespace {

using Fixture = RecordingMainWindow;

// The first call each command makes in the Document Source view with one
// document open.
const std::pair<const char*, const char*> kSourceViewCalls[] = {
    {"About Tamvex", "seam.AboutTamvex"},
    {"Anchor to Target", "seam.AnchorToTarget"},
    {"Attributes", "seam.Attributes"},
    {"Auto-Popup Attribute List", "seam.AutoPopupAttributeList"},
    {"Auto-Popup Tag List", "seam.AutoPopupTagList"},
    {"Close", "docs.CloseDocument"},
    {"Close All", "docs.CloseAllDocuments"},
    {"Close Project", "seam.CloseProject"},
    {"Code Snippets", "seam.SidePaneView(7)"},
    {"Color Picker", "seam.ColorPicker"},
    {"Context Information", "seam.SidePaneView(4)"},
    {"Convert Text File", "tools.ConvertTextFile"},
    {"Copy", "editor.Copy"},
    {"CSS Reference", "seam.CssReference"},
    {"Customize", "seam.Customize"},
    {"Cut", "editor.Cut"},
    {"Delete", "editor.Delete"},
    {"Design", "seam.Design"},
    {"Developer Center", "seam.DeveloperCenter"},
    {"Document", "seam.InsertDocument"},
    {"Document Source", "seam.DocumentSource"},
    {"Document Summary", "seam.DocumentSummary"},
    {"E-mail Anchor", "seam.EmailAnchor"},
    {"Exit", "window.Unload"},
    {"Find", "docs.SetWorkspaceView(1,0)"},
    {"Replace", "docs.SetWorkspaceView(1,0)"},
    {"Find Next", "docs.SetWorkspaceView(1,0)"},
    {"FTP Client", "seam.FtpClient"},
    {"Goto Next Document", "docs.SelectDocumentTab(1)"},
    {"Goto Next Tag", "editor.GotoNextTag"},
    {"Goto Previous Document", "docs.SelectDocumentTab(1)"},
    {"Goto Previous Tag", "editor.GotoPreviousTag"},
    {"Help for the Current Tag", "seam.HelpForTheCurrentTag"},
    {"Help Topics", "seam.HelpTopics"},
    {"HTML Reference", "seam.HtmlReference"},
    {"Image Mapper", "seam.ImageMapper"},
    {"Indent", "editor.Indent"},
    {"Insert Script Outline Element", "seam.InsertScriptOutlineElement"},
    {"Link to a Style Sheet", "seam.LinkToAStyleSheet"},
    {"Local Files", "seam.SidePaneView(2)"},
    {"New", "docs.SetWorkspaceView(1,0)"},
    {"New Project", "seam.NewProject"},
    {"Open", "docs.SetWorkspaceView(1,0)"},
    {"Open from the Web", "tools.ShowOpenFromWebDialog"},
    {"Open Project", "seam.OpenProject"},
    {"Paste", "editor.Paste"},
    {"Print", "window.PrintLooks(Helo world)"},
    {"Print Setup", "window.PrintSetup"},
    {"Projects", "seam.SidePaneView(3)"},
    {"Publish Date/Time Stamp", "seam.PublishDateTimeStamp"},
    {"Publish File Insert", "seam.PublishFileInsert"},
    {"Publish Project", "seam.PublishProject"},
    {"Quick Table", "seam.QuickTable"},
    {"Refresh Split-Screen Browser", "seam.RefreshSplitScreenBrowser"},
    {"Refresh Syntax Highlighting", "seam.RefreshSyntaxHighlighting"},
    {"Save", "docs.SaveDocument"},
    {"Save All", "docs.SaveAllDocuments"},
    {"Save As", "docs.SaveDocumentAs"},
    {"Save As Template", "docs.SaveDocumentAsTemplate"},
    {"Script Outline", "seam.SidePaneView(6)"},
    {"Search for Upgrade", "seam.SearchForUpgrade"},
    {"Select All", "editor.SelStart=0"},
    {"Select Current Tag", "editor.SelectTag"},
    {"Select Current Tag Block", "editor.SelectTagBlock"},
    {"Selected Text to Ordered List", "editor.InsertTextBlock(<list 1 sel>,,1)"},
    {"Selected Text to Table", "docs.SetWorkspaceView(1,0)"},
    {"Selected Text to Unordered List", "editor.InsertTextBlock(<list 0 sel>,,1)"},
    {"Settings", "seam.Settings"},
    {"Special Characters", "seam.SpecialCharacters"},
    {"Spell Check", "tools.SpellCheck(0,0)"},
    {"Spelling Suggestions", "tools.GetSpellingSuggestions(Helo)"},
    {"Tamvex Home Page", "seam.HomePage"},
    {"Split-Screen Browser", "seam.SplitScreenBrowser"},
    {"Strip All HTML Tags", "tools.StripAllTags"},
    {"Style Editor", "seam.StyleEditor"},
    {"Synchronize Project", "seam.SynchronizeProject"},
    {"Syntax Checker", "tools.CheckSyntax"},
    {"Syntax Highlighting", "seam.SyntaxHighlighting"},
    {"Target", "seam.Target"},
    {"Tasks", "seam.SidePaneView(5)"},
    {"Thumbnail Viewer", "seam.ThumbnailViewer"},
    {"Undo", "editor.Undo"},
    {"Unindent", "editor.Unindent"},
    {"View in Netscape", "seam.ViewInNetscape"},
    {"Web View", "seam.WebView"},
    {"Word Wrap", "seam.WordWrap"},
};

// Commands by precondition: which views and document counts let them run.
enum Need { Anything, Doc, DocEdit, DocSource, SourceOnly };
// Checks the lists in order and returns the first match; a name in no list is Anything. For
// example, "Tasks" gives SourceOnly and "Print" gives Anything.
Need needOf(const QString& name) {
    static const QStringList doc = {"Find", "Replace", "Goto Next Document", "Goto Previous Document"};
    static const QStringList docEdit = {"Undo",          "Cut",          "Copy",       "Paste",
                                        "Delete",        "Select All",   "Indent",     "Unindent",
                                        "E-mail Anchor", "Color Picker", "Quick Table"};
    static const QStringList docSource = {"Select Current Tag",
                                          "Select Current Tag Block",
                                          "Selected Text to Unordered List",
                                          "Selected Text to Ordered List",
                                          "Selected Text to Table",
                                          "Spell Check",
                                          "Spelling Suggestions",
                                          "Syntax Checker",
                                          "Strip All HTML Tags",
                                          "Goto Next Tag",
                                          "Goto Previous Tag",
                                          "Special Characters",
                                          "Refresh Syntax Highlighting",
                                          "Document",
                                          "Anchor to Target",
                                          "Target",
                                          "Link to a Style Sheet",
                                          "Publish Date/Time Stamp",
                                          "Publish File Insert",
                                          "Insert Script Outline Element"};
    // Side-pane views run only in view 1 and need no document, so they are stopped even where a
    // document is open.
    static const QStringList sourceOnly = {"Attributes",          "Local Files", "Projects",
                                           "Context Information", "Tasks",       "Script Outline",
                                           "Code Snippets"};
    if (doc.contains(name))
        return Doc;
    if (docEdit.contains(name))
        return DocEdit;
    if (docSource.contains(name))
        return DocSource;
    return sourceOnly.contains(name) ? SourceOnly : Anything;
}

} // namespace

TEST(FunctionDispatch, EveryCommandOfTheVocabularyReachesItsAction) {
    // Both counts are pinned, so a command added to the vocabulary without a row in the table
    // fails here before the loop can pass over it.
    ASSERT_EQ(mainwindow::ExactCommandNames().size(), 86);
    ASSERT_EQ(std::size(kSourceViewCalls), std::size_t(86));
    for (const auto& [name, expected] : kSourceViewCalls) {
        Fixture f;
        // The plug-in is registered so that "Selected Text to Table" finds the wizard by its
        // caption rather than by its library name.
        f.plugins.RegisterPlugin(
            {"TableWizard", "Table Wizard", "1.0", "", "", "Table &Wizard...", "Wizards"});
        // With the second of two documents selected, both Goto Document commands wrap or step to
        // tab 1, which is the call the table expects.
        f.documents.selected = 2;
        f.documents.count = 2;
        // Only Find Next is given a defined search; for the others a search left over would change
        // nothing the table checks.
        f.state.Search.SearchDefined = QString(name) == "Find Next";
        ASSERT_TRUE(mainwindow::ExactCommandNames().contains(name)) << name;
        const QStringList calls = f.run(name, 1, 2);
        ASSERT_FALSE(calls.isEmpty()) << name;
        EXPECT_EQ(calls.first(), expected) << name;
        // Any error the reporter receives counts as a failure, even when the expected first call
        // was made.
        EXPECT_TRUE(f.reporter.numbers.empty()) << name;
    }
}

TEST(FunctionDispatch, PreconditionsStopCommandsSilently) {
    for (const QString& name : mainwindow::ExactCommandNames()) {
        // Print runs in some views with no document, and Find Next runs in view 2 with no
        // document, so neither fits one Need.
        if (name == "Print" || name == "Find Next")
            continue; // decided by the view, below
        for (int view = 1; view <= 4; ++view) {
            for (int documents = 0; documents <= 1; ++documents) {
                Fixture f;
                f.plugins.RegisterPlugin(
                    {"TableWizard", "Table Wizard", "1", "", "", "Table Wizard", "Wizards"});
                const QStringList calls = f.run(name, view, documents);
                // Views 1 and 2 have an editor to act on; views 3 and 4 do not.
                const bool editing = view <= 2;
                bool runs = true;
                switch (needOf(name)) {
                case Doc:
                    runs = documents > 0;
                    break;
                case DocEdit:
                    runs = documents > 0 && editing;
                    break;
                case DocSource:
                    runs = documents > 0 && view == 1;
                    break;
                case SourceOnly:
                    runs = view == 1;
                    break;
                case Anything:
                    break;
                }
                // With one document, the tab cycle finds no other tab.
                if (name.startsWith("Goto") && name.endsWith("Document"))
                    runs = false;
                // A stopped command must log nothing at all, not even the switch to the source
                // view. A mismatch prints the name, view and count.
                EXPECT_EQ(!calls.isEmpty(), runs)
                    << name.toStdString() << " view " << view << " documents " << documents;
            }
        }
    }
}

TEST(FunctionDispatch, EditCommandsUseTheDesignEditorInTheDesignView) {
    // In the design view each edit command becomes a single design-editor call, with nothing
    // logged before or after it. Find and Replace share one call.
    const std::pair<const char*, const char*> cases[] = {
        {"Undo", "docs.DesignExecCommand(5049,0)"},   {"Cut", "docs.DesignExecCommand(5003,0)"},
        {"Copy", "docs.DesignExecCommand(5002,0)"},   {"Paste", "docs.DesignExecCommand(5032,0)"},
        {"Delete", "docs.DesignExecCommand(5004,0)"}, {"Select All", "docs.DesignExecCommand(5035,0)"},
        {"Indent", "docs.DesignExecCommand(5018,0)"}, {"Unindent", "docs.DesignExecCommand(5031,0)"},
        {"Find", "docs.DesignExecCommand(5008,1)"},   {"Replace", "docs.DesignExecCommand(5008,1)"},
    };
    for (const auto& [name, expected] : cases) {
        Fixture f;
        EXPECT_EQ(f.run(name, 2), QStringList({expected})) << name;
    }
}

TEST(FunctionDispatch, NamesOutsideTheVocabularyAreRoutedByPrefixOrInserted) {
    // Names are matched with case, so "copy" is inserted as an element and not run as Copy. An
    // ExtApp name runs only with a valid number, a space before it allowed: "ExtApp3" and "ExtApp
    // 5" run, while 0, 6, no digits and a number too large to read log nothing. "Table Wizard" is
    // not registered here, so it is inserted as well.
    const std::pair<const char*, QStringList> cases[] = {
        {"copy", {"tools.InsertElement(copy)"}},
        {"FilesOpen", {"panes.FilesCommand(FilesOpen)"}},
        {"ProjectAdd", {"projects.ProjectCommand(ProjectAdd)"}},
        {"TasksAdd", {"panes.TasksCommand(TasksAdd)"}},
        {"SnippetInsert", {"panes.SnippetCommand(SnippetInsert)"}},
        {"ExtApp3", {"options.RunExternalApplication(3)"}},
        {"ExtApp 5", {"options.RunExternalApplication(5)"}},
        {"ExtApp", {}},
        {"ExtAppx", {}},
        {"ExtApp6", {}},
        {"ExtApp0", {}},
        {"ExtApp99999999999999999999", {}},
        {"Table Wizard", {"tools.InsertElement(Table Wizard)"}},
        {"SS:Hello", {"tools.InsertElement(SS:Hello)"}},
    };
    for (const auto& [name, expected] : cases) {
        Fixture f;
        EXPECT_EQ(f.run(name, 3, 0), expected) << name;
    }
    // "Tasks" is the side-pane command even where its precondition fails.
    Fixture f;
    // View 2 fails the side-pane precondition, so nothing is logged and no TasksCommand is routed
    // by prefix.
    EXPECT_TRUE(f.run("Tasks", 2).isEmpty());
}

TEST(FunctionDispatch, FileCommandsFollowTheirSteps) {
    Fixture f;
    // New switches to the source view, reads the startup setting and, with the fixture's default
    // setting, opens the standard template.
    EXPECT_EQ(f.run("New"), QStringList({"docs.SetWorkspaceView(1,0)", "setting(General,StartupDocument)",
                                         "docs.NewDocument(*** STANDARDTEMPLATE ***)"}));
    // With this setting New opens a blank document, so the template name is dropped from the call.
    f.startupDocument = "0 blank";
    EXPECT_EQ(f.run("New").last(), "docs.NewDocument()");
    EXPECT_EQ(f.run("Open"), QStringList({"docs.SetWorkspaceView(1,0)", "docs.OpenDocument()"}));
    // Print depends on the view. View 1 with no document logs nothing, view 2 prints the design
    // HTML as plain text, view 3 prints the browser and view 4 prints the summary.
    EXPECT_EQ(f.run("Print", 1, 0), QStringList());
    EXPECT_EQ(f.run("Print", 2, 0), QStringList({"window.PrintPlainText(<P>design</P>)"}));
    EXPECT_EQ(f.run("Print", 3, 0), QStringList({"docs.BrowserPrintContents"}));
    EXPECT_EQ(f.run("Print", 4, 0), QStringList({"docs.PrintDocumentSummary"}));
    // The length is the editor's whole text: "Helo world", the text the Print row of the table
    // expects, has 10 characters.
    EXPECT_EQ(f.run("Select All"), QStringList({"editor.SelStart=0", "editor.SelLength=10"}));
}

TEST(FunctionDispatch, FindAndReplaceStartWithTheSelectionOnlyWhenItIsASearchText) {
    // The selection becomes the search text only when it has no line break and is at most 1000
    // characters. In every other case the box keeps "last". An empty selection is taken as it is
    // and clears the box, and a trailing line break counts as crossing lines.
    const struct {
        QString selection;
        QString searchText;
    } cases[] = {
        {"word", "word"},
        {"", ""},                                   // nothing selected: an empty box
        {QString(1000, u'x'), QString(1000, u'x')}, // a long line of markup
        {"two\r\nlines", "last"},                   // across lines: the box keeps its text
        {"line and its break\r\n", "last"},
        {QString(1001, u'x'), "last"}, // no search text: a page selected
    };
    for (const auto& row : cases) {
        for (const char* command : {"Find", "Replace"}) {
            Fixture f;
            f.state.Search.FindText = "last";
            f.editor.selection = row.selection;
            f.run(command);
            EXPECT_EQ(f.state.Search.FindText, row.searchText)
                << command << " " << row.selection.left(20).toStdString();
        }
    }
}

TEST(FunctionDispatch, FindCreatesThePlacedDialogOnceAndFindNextRepeatsTheSearch) {
    Fixture f;
    // With no search defined, Find Next behaves like Find. The first call in a fixture creates the
    // dialog at a placement that depends on whether the window is maximized.
    EXPECT_EQ(f.run("Find Next"),
              QStringList({"docs.SetWorkspaceView(1,0)", "tools.CreateFindDialog(130,240)",
                           "tools.InitFindFormStyle(0)", "tools.ShowFindDialog"}));
    // The fixture's selection "sel" is a valid search text, so it fills the box.
    EXPECT_EQ(f.state.Search.FindText, "sel");
    f.window.maximized = true;
    f.state.Search.ReplaceText = "old";
    // Replace in the same fixture does not create the dialog again, and it empties the replace box
    // left from before.
    EXPECT_EQ(f.run("Replace"), QStringList({"docs.SetWorkspaceView(1,0)", "tools.InitFindFormStyle(1)",
                                             "tools.ShowFindDialog"}));
    EXPECT_EQ(f.state.Search.ReplaceText, "");
    Fixture maximized;
    maximized.window.maximized = true;
    EXPECT_EQ(maximized.run("Find").at(1), "tools.CreateFindDialog(100,200)");
    f.state.Search.SearchDefined = true;
    // Once a search is defined, Find Next repeats it straight away, even in the design view with
    // no document.
    EXPECT_EQ(f.run("Find Next", 2, 0), QStringList({"docs.SetWorkspaceView(1,0)", "tools.FindReplace"}));
}

TEST(FunctionDispatch, DocumentTabsCycleWithWrapAround) {
    struct Case {
        const char* name;
        int selected;
        int count;
        QStringList expected;
    } cases[] = {
        {"Goto Next Document", 3, 3, {"docs.SelectDocumentTab(1)"}},
        {"Goto Next Document", 1, 3, {"docs.SelectDocumentTab(2)"}},
        {"Goto Next Document", 1, 1, {}},
        {"Goto Previous Document", 1, 3, {"docs.SelectDocumentTab(3)"}},
        {"Goto Previous Document", 2, 3, {"docs.SelectDocumentTab(1)"}},
        {"Goto Previous Document", 1, 1, {}},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.documents.selected = c.selected;
        EXPECT_EQ(f.run(c.name, 1, c.count), c.expected) << c.name << " " << c.selected;
    }
    Fixture switching;
    switching.state.TabSwitching = true;
    // While tabs are switching, a cycle request is dropped even with three documents open.
    EXPECT_TRUE(switching.run("Goto Next Document", 1, 3).isEmpty());
}

TEST(FunctionDispatch, SpellingSuggestionsOfferOnlyRealSuggestionsInTheIconMenu) {
    Fixture f;
    // The blank entries are skipped. Each real word becomes an "SS:" entry, which the dispatcher
    // later inserts as an element when the entry is chosen.
    f.tools.suggestions = {"Hello", "", "Halo", "", "", "", "", "", "", "", ""};
    EXPECT_EQ(f.run("Spelling Suggestions"),
              QStringList({"tools.GetSpellingSuggestions(Helo)", "window.PopupIconMenuAtCursor"}));
    EXPECT_EQ(f.window.lastMenu, QStringList({"SS:Hello=Hello||", "SS:Halo=Halo||"}));

    // No pop-up without a real suggestion; the menu model is left cleared.
    Fixture none;
    // Eleven blanks give no pop-up, and menu 1 is left with no entries.
    none.tools.suggestions = QStringList(11, QString());
    EXPECT_EQ(none.run("Spelling Suggestions"), QStringList({"tools.GetSpellingSuggestions(Helo)"}));
    EXPECT_EQ(none.iconMenu.Menus().Menu(1)->Count(), 0);
    Fixture failed;
    failed.tools.spellingWorks = false;
    // When spelling fails, the request is logged but no menu follows.
    EXPECT_EQ(failed.run("Spelling Suggestions"), QStringList({"tools.GetSpellingSuggestions(Helo)"}));
    Fixture oneLetter;
    oneLetter.editor.text = "a b";
    // With a text of one-letter words, not even the request for suggestions is made.
    EXPECT_TRUE(oneLetter.run("Spelling Suggestions").isEmpty());
}

TEST(FunctionDispatch, PluginsOfTheToolsMenuStartByTheirCleanedCaption) {
    Fixture f;
    f.plugins.RegisterPlugin({"TableWizard", "Table Wizard", "1.0", "", "", "Table &Wizard...", "Wizards"});
    // The caption "Table &Wizard..." is matched without its ampersand and dots. The plug-in is
    // created and then started by index 0.
    EXPECT_EQ(f.run("Selected Text to Table"),
              QStringList(
                  {"docs.SetWorkspaceView(1,0)", "host.CreatePlugin(TableWizard,)", "host.StartPlugin(0)"}));
    // A plug-in that cannot be created does not start; without its entry the
    // table wizard is still asked for by its library's name, so the host
    // says that it is missing.
    f.pluginHost.creates = false;
    EXPECT_EQ(f.run("Selected Text to Table"),
              QStringList({"docs.SetWorkspaceView(1,0)", "host.CreatePlugin(TableWizard,)"}));
    Fixture none;
    none.pluginHost.creates = false;
    // With nothing registered, the wizard is asked for by its library name, and since it cannot be
    // created, nothing starts.
    EXPECT_EQ(none.run("Selected Text to Table"),
              QStringList({"docs.SetWorkspaceView(1,0)", "host.CreatePlugin(TQTableWizard,)"}));
    none.log.calls.clear();
    // The fixed "Tool" entry is not a plug-in, so running it by caption logs no call.
    none.plugins.RunPluginByCaption("Tool", "");
    EXPECT_TRUE(none.log.calls.isEmpty()) << "the fixed Tools entries are no plug-ins";
}

TEST(FunctionDispatch, AFailingStepGoesToTheReporterWhoseAnswerDecides) {
    class FailingDocuments : public RecordingDocuments {
    public:
        using RecordingDocuments::RecordingDocuments;
        int failures = 1;
        void SetWorkspaceView(int, bool) override {
            log.add("docs.SetWorkspaceView");
            // The post-decrement makes only the first call throw, so the retried step succeeds.
            if (failures-- > 0)
                throw platform::VbError(5, "Invalid procedure call");
        }
    };
    for (const int answer :
         {int(mainwindow::StepRetry), int(mainwindow::StepGoOn), int(mainwindow::StepLeave)}) {
        Fixture f;
        FailingDocuments documents(f.log);
        // The context is copied and only its documents are swapped, so the new dispatcher logs to
        // the fixture's log and reports to the fixture's reporter.
        MainWindowContext c = f.dispatcher.context();
        c.documents = &documents;
        FunctionDispatcher dispatcher(c);
        f.reporter.answers = {answer};
        // The step failed, so dispatch returns false whatever the answer. Retry repeats the step
        // and goes on, Go On skips to the next step, and Leave stops the command.
        EXPECT_FALSE(dispatcher.FunctionDispatch("Open"));
        EXPECT_EQ(f.reporter.numbers, std::vector<int>({5}));
        const QStringList expected =
            answer == mainwindow::StepRetry
                ? QStringList({"docs.SetWorkspaceView", "docs.SetWorkspaceView", "docs.OpenDocument()"})
            : answer == mainwindow::StepGoOn ? QStringList({"docs.SetWorkspaceView", "docs.OpenDocument()"})
                                             : QStringList({"docs.SetWorkspaceView"});
        EXPECT_EQ(f.log.calls, expected) << answer;
    }
}
