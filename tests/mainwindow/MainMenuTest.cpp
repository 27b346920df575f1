/*
 * Tests the menu model without any widgets. Fixtures written from strings or the shipped data
 * files feed Hotkeys and TagDatabase into BuildMenus. The tests then read the entry arrays back
 * through operator[]. They check the captions with their hot-key texts, the tag submenus grouped
 * and sorted, and clicks turned into command strings through the Actions callbacks. They also
 * check the check marks set from a MainWindowState and the entries each workspace view leaves
 * enabled.
 */
#include "mainwindow/MainMenu.h"

#include "RecordingPorts.h"
#include "ScriptedReporter.h"
#include "TempFile.h"
#include "mainwindow/Hotkeys.h"
#include "mainwindow/TagDatabase.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <tuple>

namespace {

// Writes the text as a Hotkeys.dat fixture and loads it. The reporter is local, so anything it
// records is dropped on return; the tests check reports only from their own reporter, around
// BuildMenus.
Hotkeys hotkeysFrom(const QByteArray& text) {
    ScriptedReporter reporter;
    Hotkeys keys;
    keys.LoadHotkeys(writeFixture("Hotkeys.dat", text), reporter.reporter());
    return keys;
}

// Wraps the given TAGDEF blocks in one TAGDEFS element with CRLF line ends, as the loader reads a
// Tags.dat file.
TagDatabase tagsFrom(const QByteArray& tagdefs) {
    ScriptedReporter reporter;
    TagDatabase db;
    db.LoadTagDefinitions(writeFixture("Tags.dat", "<TAGDEFS>\r\n" + tagdefs + "</TAGDEFS>\r\n"),
                          reporter.reporter());
    return db;
}

// One TAGDEF with no body. For example, tagdef("A", "Alpha", "Block", "A") yields the NAME,
// LONGNAME, CATEGORY and GROUP attributes in that order.
QByteArray tagdef(const char* name, const char* longName, const char* category, const char* group) {
    return QByteArray("<TAGDEF NAME=\"") + name + "\" LONGNAME=\"" + longName + "\" CATEGORY=\"" + category +
           "\" GROUP=\"" + group + "\">\r\n</TAGDEF>\r\n";
}

// Caption|Tag of each entry of a menu array.
QStringList entries(const MainMenu& menu, MainMenu::Array array) {
    // A separator entry shows up as "-|" followed by its group, so the expected lists also show
    // where separators fall.
    QStringList list;
    for (int i = 0; i < menu[array].Count(); ++i)
        list << menu[array][i].Caption + "|" + menu[array][i].Tag;
    return list;
}

// Five bindings in the file's own format. "(None)" binds Close to no key. Exit and Home Page are
// bound, yet the first test expects their captions without key text.
const QByteArray kKeys =
    "<H KEYCODE=\"(None)\" ACTION=\"Close\"/>\r\n<H KEYCODE=\"Alt+X\" ACTION=\"Exit\"/>\r\n"
    "<H KEYCODE=\"Ctrl+F\" ACTION=\"Find\"/>\r\n<H KEYCODE=\"F2\" ACTION=\"Heading 1\"/>\r\n"
    "<H KEYCODE=\"Ctrl+H\" ACTION=\"Tamvex Home Page\"/>\r\n";

} // namespace

TEST(MainMenu, CaptionsCarryHotKeysExceptPlainAndWindowEntries) {
    MainMenu menu;
    ScriptedReporter reporter;
    // Hot keys come from the fixture, with an empty tag database. The counts below are those of
    // the fixed entries alone.
    menu.BuildMenus(false, hotkeysFrom(kKeys), TagDatabase(), reporter.reporter());
    EXPECT_TRUE(reporter.numbers.empty());
    EXPECT_EQ(menu[MainMenu::File].Count(), 18);
    EXPECT_EQ(menu[MainMenu::FileMRU].Count(), 10);
    EXPECT_EQ(menu[MainMenu::Edit].Count(), 19);
    EXPECT_EQ(menu[MainMenu::Search].Count(), 11);
    EXPECT_EQ(menu[MainMenu::View].Count(), 19);
    EXPECT_EQ(menu[MainMenu::Project].Count(), 9);
    EXPECT_EQ(menu[MainMenu::Insert].Count(), 9);
    EXPECT_EQ(menu[MainMenu::Tags].Count(), 12);
    EXPECT_EQ(menu[MainMenu::TagsForm].Count(), 19);
    EXPECT_EQ(menu[MainMenu::Tools].Count(), 3);
    EXPECT_EQ(menu[MainMenu::Options].Count(), 8);
    EXPECT_EQ(menu[MainMenu::Help].Count(), 12);
    EXPECT_EQ(menu[MainMenu::Search][0].Caption, "&Find...\tCtrl+F");
    EXPECT_EQ(menu[MainMenu::Search][1].Caption, "Find &Next");
    // The "(None)" binding still appends a tab, with no key text after it.
    EXPECT_EQ(menu[MainMenu::File][6].Caption, "&Close\t");
    EXPECT_EQ(menu[MainMenu::File][17].Caption, "E&xit");
    EXPECT_EQ(menu[MainMenu::Help][6].Caption, "Tamvex Home &Page");
    EXPECT_EQ(menu[MainMenu::File][2].Caption, "&Recent Documents");
    EXPECT_EQ(menu[MainMenu::Tags][11].Caption, "&Form Tags");
    EXPECT_TRUE(menu[MainMenu::File][5].IsSeparator());
    EXPECT_TRUE(menu[MainMenu::View][0].Checkable);
    EXPECT_FALSE(menu[MainMenu::View][16].Checkable);
    EXPECT_EQ(MainMenu::TopLevelCaptions().size(), 10);

    // A renewal replaces the hot-key texts and keeps every entry.
    menu.BuildMenus(true, Hotkeys(), TagDatabase(), reporter.reporter());
    EXPECT_EQ(menu[MainMenu::Search][0].Caption, "&Find...");
    EXPECT_EQ(menu[MainMenu::File][6].Caption, "&Close");
    EXPECT_EQ(menu[MainMenu::File].Count(), 18);
}

TEST(MainMenu, TagSubmenusAreGroupedAndSorted) {
    MainMenu menu;
    ScriptedReporter reporter;
    const TagDatabase tags =
        tagsFrom(tagdef("X", "Xray", "Block", "C") + tagdef("A", "Alpha", "Block", "A") +
                 tagdef("B", "Beta", "Block", "B") + tagdef("Z", "Zulu", "Block", "A") +
                 tagdef("M", "Mike", "Block", "A") + tagdef("M2", "Mike", "Block", "A") +
                 tagdef("Q", "Other", "block", "A") + tagdef("T", "Ten", "Table", "10") +
                 tagdef("U", "Two", "Table", "2") + tagdef("H1", "Heading 1", "Headings", "H"));
    menu.BuildMenus(false, hotkeysFrom(kKeys), tags, reporter.reporter());
    // Groups come in order A, B, C, with a "-" entry carrying the group's tag before each group
    // after the first. Within a group, entries sort by long name, and both "Mike" tags stay.
    // "Other" has category "block" in lower case and does not land in TagsBlock.
    EXPECT_EQ(entries(menu, MainMenu::TagsBlock),
              QStringList({"Alpha|A", "Mike|A", "Mike|A", "Zulu|A", "-|B", "Beta|B", "-|C", "Xray|C"}));
    // Groups compare as strings, so "10" sorts before "2".
    EXPECT_EQ(entries(menu, MainMenu::TagsTable), QStringList({"Ten|10", "-|2", "Two|2"}));
    // Heading 1 is bound to F2 in kKeys, so its tag entry carries the key text too.
    EXPECT_EQ(entries(menu, MainMenu::TagsHeadings), QStringList({"Heading 1\tF2|H"}));
    // An array that no tag fills still holds one entry, with empty caption and tag.
    EXPECT_EQ(entries(menu, MainMenu::TagsList), QStringList({"|"}));
}

TEST(MainMenu, ClicksTurnCaptionsIntoCommands) {
    // The expected results show that the mnemonic ampersand, the tab and key text, a trailing
    // "..." and surrounding spaces are all removed.
    EXPECT_EQ(MainMenu::CommandOfCaption("Open from the &Web..."), "Open from the Web");
    EXPECT_EQ(MainMenu::CommandOfCaption("Publish Date/Time Stam&p"), "Publish Date/Time Stamp");
    EXPECT_EQ(MainMenu::CommandOfCaption("&Find...\tCtrl+F"), "Find");
    EXPECT_EQ(MainMenu::CommandOfCaption("  Table Wizard...  "), "Table Wizard");

    MainMenu menu;
    ScriptedReporter reporter;
    menu.BuildMenus(false, hotkeysFrom(kKeys), tagsFrom(tagdef("H1", "Heading 1", "Headings", "H")),
                    reporter.reporter());
    QStringList log;
    MainMenu::Actions actions{
        [&](const QString& c) { log << "dispatch " + c; }, [&] { log << "new document dialog"; },
        [&](const QString& p) { log << "open " + p; }, [&](const QString& p) { log << "open project " + p; }};
    // File entry 0 calls the new-document callback rather than dispatching. Entry 1 dispatches
    // "Open".
    menu.Click(MainMenu::File, 0, actions);
    menu.Click(MainMenu::File, 1, actions);
    menu.Click(MainMenu::Search, 0, actions);
    menu.Click(MainMenu::TagsHeadings, 0, actions);
    // The two clicks at 645 and 646 add nothing to the log.
    menu.Click(MainMenu::Tags, 3, actions);    // opens a submenu: no command
    menu.Click(MainMenu::FileMRU, 3, actions); // empty recent entry
    // The caption doubles the ampersand so it shows literally, while the open callback gets the
    // path as given. Entries past the list are hidden. The empty project list disables Project
    // entry 2, while File entry 2 stays enabled.
    menu.SetRecentList(MainMenu::FileMRU, {"/home/a/R&D.html", "/home/a/b.html"});
    menu.SetRecentList(MainMenu::ProjectMRU, {});
    menu.Click(MainMenu::FileMRU, 0, actions);
    EXPECT_EQ(log, QStringList({"new document dialog", "dispatch Open", "dispatch Find", "dispatch Heading 1",
                                "open /home/a/R&D.html"}));
    EXPECT_EQ(menu[MainMenu::FileMRU][0].Caption, "/home/a/R&&D.html");
    EXPECT_FALSE(menu[MainMenu::FileMRU][2].Visible);
    EXPECT_TRUE(menu[MainMenu::File][2].Enabled);
    EXPECT_FALSE(menu[MainMenu::Project][2].Enabled);
}

TEST(MainMenu, OpeningViewAndOptionsSetsTheirCheckMarks) {
    MainMenu menu;
    ScriptedReporter reporter;
    menu.BuildMenus(false, Hotkeys(), TagDatabase(), reporter.reporter());
    MainWindowState state;
    state.WorkspaceView = 2;
    state.SidePaneView = 0;
    state.ShowSplitBrowser = true;
    state.ShowSpecialCharacters = false;
    state.WordWrap = true;
    state.SyntaxHighlighting = false;
    // Only Design (WorkspaceView 2) and the Word Wrap and Split-Screen Browser flags set here come
    // out ticked. The two Auto-Popup entries are ticked as well.
    menu.OpenViewMenu(state);
    menu.OpenOptionsMenu(state);
    QStringList checked;
    for (const MainMenu::Array array : {MainMenu::View, MainMenu::Options}) {
        for (int i = 0; i < menu[array].Count(); ++i) {
            if (menu[array][i].Checked)
                checked << menu[array][i].Caption;
        }
    }
    EXPECT_EQ(checked, QStringList({"Desi&gn", "Split-Screen Bro&wser", "&Word Wrap", "Auto-Popup &Tag List",
                                    "Auto-Popup &Attribute List"}));
    // A renewal clears the check marks set by opening the menus.
    menu.BuildMenus(true, Hotkeys(), TagDatabase(), reporter.reporter());
    EXPECT_FALSE(menu[MainMenu::View][1].Checked);
    // The attribute grid in a pane of its own is ticked as well as in the side pane.
    for (const auto& [sidePane, ownPane, ticked] : {std::tuple{1, false, true}, std::tuple{0, true, true},
                                                    std::tuple{2, true, true}, std::tuple{2, false, false}}) {
        state.SidePaneView = sidePane;
        menu.OpenViewMenu(state, ownPane);
        EXPECT_EQ(menu[MainMenu::View][5].Checked, ticked) << sidePane << " " << ownPane;
    }
}

TEST(MainMenu, ShippedTagDatabaseFillsEverySubmenu) {
    ScriptedReporter reporter;
    TagDatabase db;
    db.LoadTagDefinitions(testenv::shippedDataDir() + "/config/Tags.dat", reporter.reporter());
    Hotkeys keys;
    keys.LoadHotkeys(testenv::shippedDataDir() + "/config/Hotkeys.dat", reporter.reporter());
    MainMenu menu;
    menu.BuildMenus(false, keys, db, reporter.reporter());
    EXPECT_TRUE(reporter.numbers.empty());
    int tagEntries = 0;
    // Walks every tag submenu array from TagsPageDefinition to TagsTable as consecutive enum
    // values. None may be empty or start with a separator.
    for (int a = MainMenu::TagsPageDefinition; a <= MainMenu::TagsTable; ++a) {
        const MainMenuArray& sub = menu[MainMenu::Array(a)];
        ASSERT_GT(sub.Count(), 1);
        EXPECT_FALSE(sub[0].IsSeparator());
        for (int i = 0; i < sub.Count(); ++i) {
            if (sub[i].IsSeparator())
                continue;
            ++tagEntries;
            // Gets the long name back from the caption, stripping the key text, and the entry's
            // Tag must be the tag's group.
            const clsTag* tag = db.TagByLongName(MainMenu::CommandOfCaption(sub[i].Caption));
            ASSERT_TRUE(tag) << sub[i].Caption.toStdString();
            EXPECT_EQ(tag->Group, sub[i].Tag);
        }
    }
    // Each tag in the database appears exactly once across the submenus.
    EXPECT_EQ(tagEntries, db.TagDefinitions.Count());
    EXPECT_EQ(menu[MainMenu::TagsPhysicalFont][0].Caption.section('\t', 0, 0), "Base Font");
    const MainMenuArray& physical = menu[MainMenu::TagsPhysicalFont];
    QStringList captions;
    for (int i = 0; i < physical.Count(); ++i)
        captions << physical[i].Caption;
    EXPECT_TRUE(captions.contains("Bold Text\tCtrl+B"));
}

TEST(MainMenu, ViewCommandsFollowTheWorkspaceView) {
    MainMenu menu;
    ScriptedReporter reporter;
    menu.BuildMenus(false, Hotkeys(), TagDatabase(), reporter.reporter());
    // Adds Tools entries 3 to 5, with 3 as a separator, so the cases also cover entries beyond the
    // built ones.
    for (int i = 3; i <= 5; ++i)
        menu[MainMenu::Tools].Create(i).Caption = i == 3 ? "-" : "Plugin";
    // Index lists of the entries that each view leaves enabled, per array.
    const auto enabled = [&menu](MainMenu::Array array) {
        QList<int> on;
        for (int i = 0; i < menu[array].Count(); ++i) {
            if (menu[array][i].Enabled)
                on << i;
        }
        return on;
    };
    const QList<int> allEdit = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
    // Per view, the index lists of enabled entries for each array. view_ is named apart from the
    // view number.
    struct Case {
        int view;
        QList<int> edit, search, view_, project, insert, tools;
    } cases[] = {
        {1,
         allEdit,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18},
         {0, 1, 2, 3, 4, 5, 6, 7, 8},
         {0, 1, 2, 3, 4, 5, 6, 7, 8},
         {0, 1, 2, 3, 4, 5}},
        // Separators keep their state; in the Design view only the editing
        // entries and Find stay on.
        {2,
         {0, 1, 2, 3, 4, 5, 6, 9, 13, 14, 15, 16},
         {0, 3, 5, 8, 9, 10},
         {0, 1, 2, 3, 4, 6, 13, 17},
         {0, 1, 2, 3, 5, 7},
         {3, 6},
         {0, 1, 2, 3}},
        {3,
         {1, 6, 13, 16},
         {3, 5, 8, 9, 10},
         {0, 1, 2, 3, 4, 6, 13, 17},
         {0, 1, 2, 3, 5, 7},
         {3, 6},
         {0, 1, 2, 3}},
    };
    // The cases run in order on the same menu, so each expected list also shows what
    // UpdateViewCommands turns back on after the view before.
    for (const Case& c : cases) {
        menu.UpdateViewCommands(c.view);
        EXPECT_EQ(enabled(MainMenu::Edit), c.edit) << c.view;
        EXPECT_EQ(enabled(MainMenu::Search), c.search) << c.view;
        EXPECT_EQ(enabled(MainMenu::View), c.view_) << c.view;
        EXPECT_EQ(enabled(MainMenu::Project), c.project) << c.view;
        EXPECT_EQ(enabled(MainMenu::Insert), c.insert) << c.view;
        EXPECT_EQ(enabled(MainMenu::Tools), c.tools) << c.view;
        EXPECT_EQ(enabled(MainMenu::Tags).size(), c.view == 1 ? 12 : 1) << c.view; // the separator stays
        // File keeps all 18 entries enabled in every view.
        EXPECT_EQ(enabled(MainMenu::File).size(), 18);
    }
}
