/*
 * Tests MainWindowCommands against a RecordingMainWindow, whose makeContext hands the commands
 * recording ports. Each call a command makes on a port is appended as text to w.log.calls, and
 * reported error numbers collect in w.reporter.numbers. The tests load hotkeys, menus and tag
 * data, then drive hotkeys, menu clicks, toolbar buttons and pop-up menus, and compare the logged
 * calls in order. Each test clears the log after its setup so that only the dispatched calls are
 * compared.
 */
#include "mainwindow/MainWindowCommands.h"

#include "RecordingMainWindow.h"
#include "TempFile.h"
#include "controls/Coolbar.h"
#include "core/ProgramPath.h"
#include "tests/support/TestEnvironment.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

TEST(MainWindowCommands, StartUpLoadsTheShippedDataAndKeysRunCommands) {
    // Points the program path at the shipped data directory, with a trailing slash, before any of
    // the loads below run.
    modMain::SetProgramPath(testenv::shippedDataDir() + "/");
    RecordingMainWindow w;
    MainWindowCommands commands(w.makeContext());
    commands.LoadTagDefinitions();
    commands.LoadHotkeys();
    commands.BuildMenus(false);
    int specialCharacters = 0;
    commands.LoadSpecialCharacters([&](const clsSpecialCharacter&) { ++specialCharacters; });
    // An empty list of reported numbers means no load step reported an error.
    EXPECT_TRUE(w.reporter.numbers.empty());
    // Lower bounds rather than exact counts, so that growth of the shipped data does not break the
    // test.
    EXPECT_GE(commands.Tags.TagDefinitions.Count(), 91);
    EXPECT_GE(specialCharacters, 100);
    // The hotkey text is joined to the caption after a tab: the shipped Ctrl+S binding for Save
    // turns "&Save" into "&Save\tCtrl+S".
    EXPECT_EQ(commands.CaptionWithHotkey("&Save", false), "&Save\tCtrl+S");

    // Item 9 of the File menu carries the same caption, so BuildMenus picks up the hotkeys loaded
    // just before it.
    EXPECT_EQ(commands.Menus[MainMenu::File][9].Caption, "&Save\tCtrl+S");

    // Read ahead on a thread of its own, the tag data comes out the same.
    MainWindowCommands::PrepareTagDefinitions();
    // A fresh commands object built after the read-ahead must load the same tag and attribute
    // counts as the object that read them itself.
    MainWindowCommands prepared(w.makeContext());
    prepared.LoadTagDefinitions();
    EXPECT_EQ(prepared.Tags.TagDefinitions.Count(), commands.Tags.TagDefinitions.Count());
    EXPECT_EQ(prepared.Tags.AttributeDefinitions.Count(), commands.Tags.AttributeDefinitions.Count());
    EXPECT_TRUE(w.reporter.numbers.empty());

    w.log.calls.clear();
    int key = 'S';
    // 'S' with modifier value 2 matches the Ctrl+S binding and runs the save; the key is then set
    // to 0 to mark it consumed.
    commands.DispatchHotkey(key, 2);
    EXPECT_EQ(key, 0);
    key = 9; // Tab runs Indent, which is used up as well
    commands.DispatchHotkey(key, 0);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(w.log.calls, QStringList({"docs.SaveDocument", "editor.Indent"}));

    w.log.calls.clear();
    // The project MRU holds one path, so clicking index 0 opens that project.
    commands.Menus.SetRecentList(MainMenu::ProjectMRU, {"/p/site.tqp"});
    commands.Menus.Click(MainMenu::ProjectMRU, 0, commands.MenuActions());
    // File item 1 logs a switch to workspace view 1 before it opens a document.
    commands.Menus.Click(MainMenu::File, 1, commands.MenuActions());
    EXPECT_EQ(w.log.calls, QStringList({"projects.OpenProject(/p/site.tqp)", "docs.SetWorkspaceView(1,0)",
                                        "docs.OpenDocument()"}));
}

// The item chosen in a pop-up menu is dispatched as the pop-up returns, once
// the selector is drawn released and before the focus is sent back, and a
// spelling suggestion reaches element insertion.
TEST(MainWindowCommands, PopupChoicesRunAsThePopupReturns) {
    RecordingMainWindow w;
    MainWindowCommands commands(w.makeContext());
    // A one-line fixture binds Ctrl+O to Open, so the pop-up's Open entry shows that key.
    commands.HotkeyTable.LoadHotkeys(
        writeFixture("Hotkeys.dat", "<H KEYCODE=\"Ctrl+O\" ACTION=\"Open\"/>\r\n"), w.reporter.reporter());
    // The recording window's pop-up returns this choice; 2 picks the entry that runs
    // ShowOpenFromWebDialog.
    w.window.choice = 2;
    w.log.calls.clear();
    // The expected log shows the pop-up opened at the given coordinates, the selector button
    // redrawn, the command run, and only then focus returned.
    commands.Toolbars.ButtonPress(MainWindowPort::Toolbar::Main, "Selector:Open", 4, 26);
    EXPECT_EQ(w.log.calls, QStringList({"window.PopupIconMenu(4,26)", "window.Redraw(0,Open)",
                                        "tools.ShowOpenFromWebDialog", "window.Focus(0)"}));
    // The first entry joins key and caption with '=', followed by the hotkey and a third field
    // after '|' separators.
    EXPECT_EQ(w.window.lastMenu.first(), "Open=&Open...|Ctrl+O|open");

    // Closed without a choice: the button is redrawn, nothing is dispatched.
    w.window.choice = 0;
    w.log.calls.clear();
    commands.Toolbars.ButtonPress(MainWindowPort::Toolbar::Main, "Selector:Save", 30, 26);
    // Events are processed so that any queued dispatch would reach the log; none does.
    QCoreApplication::processEvents();
    EXPECT_EQ(w.log.calls,
              QStringList({"window.PopupIconMenu(30,26)", "window.Redraw(0,Save)", "window.Focus(0)"}));

    w.tools.suggestions = {"Hello", "Halo"};
    // Choice 1 picks the first suggestion, which reaches InsertElement with an SS: prefix.
    w.window.choice = 1;
    commands.FunctionDispatch("Spelling Suggestions");
    EXPECT_EQ(w.log.calls.last(), "tools.InsertElement(SS:Hello)");
}

TEST(MainWindowCommands, DesignEditorKeysGoStraightToTheHotKeys) {
    RecordingMainWindow w;
    MainWindowCommands commands(w.makeContext());
    // Key code 46 with no modifiers is the Delete key this test binds; KeyText gives the text form
    // the hotkey file uses for it.
    const QString deleteKey = Hotkeys::KeyText(46, 0);
    commands.HotkeyTable.LoadHotkeys(
        writeFixture("Hotkeys.dat", "<H KEYCODE=\"" + deleteKey.toLatin1() + "\" ACTION=\"Delete\"/>\r\n"),
        w.reporter.reporter());
    QWidget window;
    auto* design = new QWidget(&window);
    design->setObjectName("heDesign");
    auto* files = new QLineEdit(&window);
    files->setObjectName("lvwFiles");
    // Both views are set to 2 so that the design editor and the file list are each live targets
    // for the key.
    w.state.SidePaneView = 2;
    w.state.WorkspaceView = 2;
    int key = 46;
    // In the design editor the key goes straight to the hotkey, which runs design command 5004 and
    // consumes the key.
    commands.Form_KeyDown(key, 0, design);
    EXPECT_EQ(key, 0);
    key = 46;
    // The file list runs its own delete command but leaves the key unchanged, so the line edit
    // still receives it.
    commands.Form_KeyDown(key, 0, files);
    EXPECT_EQ(key, 46) << "the file list keeps its Delete";
    EXPECT_EQ(w.log.calls,
              QStringList({"docs.DesignExecCommand(5004,0)", "panes.FilesCommand(FilesDelete)"}));
}

TEST(MainWindowCommands, ToolbarsOfTheWindowAreRoutedAndFollowTheView) {
    RecordingMainWindow w;
    MainWindowCommands commands(w.makeContext());
    commands.BuildMenus(false);
    QWidget window;
    auto* main = new Coolbar(&window);
    main->setObjectName("cbrMain");
    // Only these three buttons exist on the main toolbar, and the view loop below checks each of
    // them.
    for (const char* key : {"New", "Cut", "Spell Check"})
        main->Add(CB_IMAGE, key);
    auto* workspace = new Coolbar(&window);
    workspace->setObjectName("cbrWorkspace");
    // Routing is connected after both toolbars exist and carry their names.
    commands.Toolbars.ConnectToolbars(window);
    w.log.calls.clear();
    emit main->ButtonPress("Cut", 0, 0);
    emit workspace->ButtonPress("Web View", 0, 0);
    // A main toolbar press returns focus afterwards; the workspace toolbar's Web View press logs
    // no focus call.
    EXPECT_EQ(w.log.calls, QStringList({"editor.Cut", "window.Focus(0)", "seam.WebView"}));

    // The table per workspace view: Cut is on in views 1 and 2, Spell Check only in 1, New always;
    // the Edit menu's item 2 follows Cut.
    const std::tuple<int, bool, bool> views[] = {{1, true, true}, {2, true, false}, {3, false, false}};
    for (const auto& [view, cut, spellCheck] : views) {
        w.state.WorkspaceView = view;
        commands.UpdateViewCommands(main);
        EXPECT_EQ(main->Item("Cut")->Enabled, cut) << view;
        EXPECT_EQ(main->Item("Spell Check")->Enabled, spellCheck) << view;
        EXPECT_TRUE(main->Item("New")->Enabled);
        EXPECT_EQ(commands.Menus[MainMenu::Edit][2].Enabled, cut) << view;
    }
}

TEST(MainWindowCommands, AChoiceAfterTheCommandsAreGoneIsDropped) {
    RecordingMainWindow w;
    { MainWindowCommands commands(w.makeContext()); }
    // The commands were built and destroyed in the block above, before the pop-up reports a
    // choice.
    emit w.iconMenu.Click("Save");
    QCoreApplication::processEvents();
    // Nothing is logged: a choice that arrives after destruction runs no command.
    EXPECT_TRUE(w.log.calls.isEmpty());
}
