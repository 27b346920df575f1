#include "mainwindow/MainWindowCommands.h"

#include "RecordingSeams.h"
#include "ScriptedReporter.h"
#include "core/ProgramPath.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

TEST(MainWindowCommands, StartUpLoadsTheShippedDataAndKeysRunCommands) {
    modMain::SetProgramPath(testenv::shippedDataDir() + "/");
    CallLog log;
    MainWindowState state;
    RecordingEditor editor(log);
    RecordingDocuments documents(log);
    RecordingProjects projects(log);
    RecordingPanes panes(log);
    RecordingTools tools(log);
    RecordingOptions options(log);
    RecordingWindow window(log);
    RecordingSeams seams(log);
    ScriptedReporter reporter;
    MainWindowCommands commands({&state, &editor, &documents, &projects, &panes, &tools, &options, &window,
                                 &seams, reporter.reporter(),
                                 [](const QString&, const QString&, const QString& d) { return d; }});
    commands.LoadTagDefinitions();
    commands.LoadHotkeys();
    commands.BuildMenus(false);
    int specialCharacters = 0;
    commands.LoadSpecialCharacters([&](const clsSpecialCharacter&) { ++specialCharacters; });
    EXPECT_TRUE(reporter.numbers.empty());
    EXPECT_GE(commands.Tags.TagDefinitions.Count(), 91);
    EXPECT_GE(specialCharacters, 100);
    EXPECT_EQ(commands.CaptionWithHotkey("&Save", false), "&Save\tCtrl+S");
    EXPECT_EQ(commands.Menus[MainMenu::File][9].Caption, "&Save\tCtrl+S");

    int key = 'S';
    commands.DispatchHotkey(key, 2);
    EXPECT_EQ(key, 0);
    key = 9; // Tab runs Indent, which is used up as well
    commands.DispatchHotkey(key, 0);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(log.calls, QStringList({"docs.SaveDocument", "editor.Indent"}));

    log.calls.clear();
    commands.Menus.SetRecentList(MainMenu::ProjectMRU, {"/p/site.tqp"});
    commands.Menus.Click(MainMenu::ProjectMRU, 0, commands.MenuActions());
    commands.Menus.Click(MainMenu::File, 1, commands.MenuActions());
    EXPECT_EQ(log.calls, QStringList({"projects.OpenProject(/p/site.tqp)", "docs.SetWorkspaceView(1,0)",
                                      "docs.OpenDocument()"}));
}
