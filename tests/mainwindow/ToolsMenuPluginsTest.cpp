/*
 * Checks how ToolsMenuPlugins turns plug-in records into Tools menu entries and starts plug-ins
 * through the recording host. Registration adds every record to the about text and refuses, with a
 * message, a caption already registered in any case. Visible entries go after the three fixed Tool
 * entries, in one block per category opened by a - line, sorted by caption and tagged with the
 * trimmed, upper-cased category. Running by caption switches the workspace view, then creates and
 * starts the plug-in. A component name given to the run is used when no registered caption
 * matches, and a guard returning false stops every start.
 */
#include "mainwindow/ToolsMenuPlugins.h"

#include "RecordingMainWindow.h"
#include "platform/UiSeam.h"

#include <gtest/gtest.h>

namespace {

// Joins each Tools entry's caption and tag with |, from index 0 upward, so the fixed entries show
// as Tool| with an empty tag.
QStringList toolsEntries(RecordingMainWindow& w) {
    QStringList tools;
    for (int i = 0; i < w.menu[MainMenu::Tools].Count(); ++i)
        tools << w.menu[MainMenu::Tools][i].Caption + "|" + w.menu[MainMenu::Tools][i].Tag;
    return tools;
}

// Drops ... and & from the caption and makes the component name TQ plus that text without spaces,
// so Table Wizard... gives TQTableWizard; the version is always 1.00.0001, which a later test
// counts in the about text.
PluginRecord plugin(const QString& caption, const QString& category) {
    QString name = caption;
    name.remove("...").remove('&');
    return {"TQ" + name.remove(' '), name, "1.00.0001", "Maker", "Does things", caption, category};
}

} // namespace

TEST(ToolsMenuPlugins, EntriesStandByCategoryInCaptionOrderAfterTheFixedOnes) {
    RecordingMainWindow w;
    const PluginRecord plugins[] = {
        {"TableWizard", "Table Wizard", "1.0", "Maker", "Tables", "Table Wizard...", "Wizards"},
        {"FrameWizard", "Frame Wizard", "1.1", "Maker", "Frames", "Frame Wizard...", "Wizards"},
        {"Upload", "Upload", "2.0", "Other", "Uploads", "FTP Upload", "Publishing"},
        {"Secret", "Secret", "0.1", "Maker", "Hidden helper", "Secret", "Hidden"},
        {"Alpha", "Alpha", "3", "Maker", "First", " alpha wizard", " wizards "},
    };
    for (const PluginRecord& plugin : plugins)
        EXPECT_TRUE(w.plugins.RegisterPlugin(plugin));
    // Blocks follow the order in which their categories first registered, WIZARDS before
    // PUBLISHING, not alphabetical order; Wizards and " wizards " share one block, and Secret, in
    // Hidden, gets no entry.
    EXPECT_EQ(toolsEntries(w), QStringList({"Tool|", "Tool|", "Tool|", "-|", " alpha wizard|WIZARDS",
                                            "Frame Wizard...|WIZARDS", "Table Wizard...|WIZARDS", "-|",
                                            "FTP Upload|PUBLISHING"}));
    EXPECT_EQ(w.plugins.PluginAboutText, "Table Wizard|1.0|Maker|Tables|Frame Wizard|1.1|Maker|Frames|"
                                         "Upload|2.0|Other|Uploads|Secret|0.1|Maker|Hidden helper|"
                                         "Alpha|3|Maker|First|");
    // EntryOfCaption takes the caption without ... and gives the menu index. Entries 0 to 2 are
    // Tool and 3 is the first separator, so Frame Wizard is 5; the padded " alpha wizard" matches
    // at 4, but a caption in a different case does not.
    EXPECT_EQ(w.plugins.EntryOfCaption("Frame Wizard"), 5);
    EXPECT_EQ(w.plugins.EntryOfCaption("alpha wizard"), 4);
    EXPECT_EQ(w.plugins.EntryOfCaption("frame wizard"), -1) << "case counts";
    EXPECT_EQ(w.plugins.EntryOfCaption("Secret"), -1);
    // PluginCaptions is keyed in lower case and also holds plug-ins that have no menu entry.
    EXPECT_TRUE(w.plugins.PluginCaptions.contains("secret")) << "a hidden plug-in keeps its caption entry";

    // The run goes through the record's component name, Upload, not through its caption, and
    // passes the parameter along.
    w.plugins.RunPluginByCaption("FTP Upload", "param");
    EXPECT_EQ(w.log.calls, QStringList({"docs.SetWorkspaceView(1,0)", "host.CreatePlugin(Upload,param)",
                                        "host.StartPlugin(0)"}));
}

// Registration orders and where each plug-in's entry lands.
TEST(ToolsMenuPlugins, InsertionTable) {
    struct Case {
        QList<QPair<QString, QString>> registered; // caption, category
        QStringList entries;                       // from index 3 on
    };
    // Only the exact category Hidden hides an entry: "hidden" and " Hidden" land together in one
    // HIDDEN block while Gone stays out. The third case shows a later category opening its own
    // block after the first one, even though INTERNET WIZARD sorts earlier.
    const Case cases[] = {
        {{{"Form Wizard...", "Wizard"}, {"Calendar Wizard...", "Wizard"}, {"Table Wizard...", "Wizard"}},
         {"-|", "Calendar Wizard...|WIZARD", "Form Wizard...|WIZARD", "Table Wizard...|WIZARD"}},
        {{{"Table Wizard...", "Wizard"}, {"Form Wizard...", "Wizard"}, {"Calendar Wizard...", "Wizard"}},
         {"-|", "Calendar Wizard...|WIZARD", "Form Wizard...|WIZARD", "Table Wizard...|WIZARD"}},
        {{{"Table Wizard...", "Wizard"},
          {"Channel Wizard...", "Internet Wizard"},
          {"List Wizard...", "Wizard"},
          {"Zebra Wizard...", "Wizard"}},
         {"-|", "List Wizard...|WIZARD", "Table Wizard...|WIZARD", "Zebra Wizard...|WIZARD", "-|",
          "Channel Wizard...|INTERNET WIZARD"}},
        {{{"Quiet...", "hidden"}, {"Shy...", " Hidden"}, {"Gone...", "Hidden"}},
         {"-|", "Quiet...|HIDDEN", "Shy...|HIDDEN"}},
        {{{"B&utton Wizard...", "Extra Wizard"}, {"Applet...", "Extra Wizard"}},
         {"-|", "Applet...|EXTRA WIZARD", "B&utton Wizard...|EXTRA WIZARD"}},
    };
    for (const Case& c : cases) {
        // A fresh window per case, so entries never carry over from one case to the next.
        RecordingMainWindow w;
        for (const auto& [caption, category] : c.registered)
            w.plugins.RegisterPlugin(plugin(caption, category));
        EXPECT_EQ(toolsEntries(w).mid(3), c.entries) << c.entries.join(", ").toStdString();
    }
}

TEST(ToolsMenuPlugins, ASecondPluginWithTheSameCaptionIsRefused) {
    platform::ScriptedUi ui;
    RecordingMainWindow w;
    EXPECT_TRUE(w.plugins.RegisterPlugin(plugin("Table Wizard...", "Wizard")));
    // The second record differs from the first only in case; the message names its Name and its
    // component file with .so added.
    PluginRecord second = plugin("TABLE wizard...", "Wizard");
    second.ComponentName = "TQOtherTable";
    second.Name = "TABLE wizard";
    EXPECT_FALSE(w.plugins.RegisterPlugin(second));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].prompt,
              "A plugin with the name 'TABLE wizard' already has been loaded.  Please remove the duplicate "
              "plugin file 'TQOtherTable.so' from the Tamvex folder.");
    EXPECT_EQ(ui.messages()[0].style, platform::vbExclamation);
    // Only the first registration leaves an entry, but both records reach the about text.
    EXPECT_EQ(toolsEntries(w).mid(3), QStringList({"-|", "Table Wizard...|WIZARD"}));
    EXPECT_EQ(w.plugins.PluginAboutText.count("|1.00.0001|"), 2) << "the refused plug-in keeps its record";

    // Running by caption is case-sensitive: the matching caption reaches the first plug-in's
    // component, and the lower-case caption starts nothing.
    w.plugins.RunPluginByCaption("Table Wizard", QString());
    EXPECT_EQ(w.log.calls.filter("CreatePlugin"), QStringList({"host.CreatePlugin(TQTableWizard,)"}));
    w.log.calls.clear();
    w.plugins.RunPluginByCaption("table wizard", QString());
    EXPECT_TRUE(w.log.calls.isEmpty());
}

// A command that always means one plug-in reaches the host with or without
// the plug-in's Tools entry, so a missing library is said, never passed over.
TEST(ToolsMenuPlugins, APluginNamedByACommandIsCreatedEvenWithoutItsEntry) {
    RecordingMainWindow w;
    // With no registered Table Wizard, the given component TQTableWizard is created and started.
    w.plugins.RunPluginByCaption("Table Wizard", QString(), "TQTableWizard");
    EXPECT_EQ(w.log.calls, QStringList({"docs.SetWorkspaceView(1,0)", "host.CreatePlugin(TQTableWizard,)",
                                        "host.StartPlugin(0)"}));
    // Once a plug-in with this caption is registered under another component, that plug-in is the
    // one created.
    PluginRecord shipped = plugin("Table Wizard...", "Wizard");
    shipped.ComponentName = "TQTablesFromText";
    EXPECT_TRUE(w.plugins.RegisterPlugin(shipped));
    w.log.calls.clear();
    w.plugins.RunPluginByCaption("Table Wizard", "p", "TQTableWizard");
    EXPECT_EQ(w.log.calls.filter("CreatePlugin"), QStringList({"host.CreatePlugin(TQTablesFromText,p)"}))
        << "the registered plug-in of the caption wins";
}

// A plug-in works at the selection in the source: when the source cannot be
// shown with the selection the user sees, no plug-in starts, by any road.
TEST(ToolsMenuPlugins, NoPluginStartsWhenTheSourceCannotShowTheUsersSelection) {
    RecordingMainWindow w;
    ASSERT_TRUE(w.plugins.RegisterPlugin(plugin("List Wizard...", "Wizard")));
    // The third argument is a check made before any start; returning false stops both the caption
    // road and the named-component road before the host is called.
    ToolsMenuPlugins refused(w.menu, w.pluginHost, [] { return false; });
    refused.RunPluginByCaption("List Wizard", QString());
    refused.RunPluginByCaption("Table Wizard", QString(), "TQTableWizard");
    EXPECT_TRUE(w.log.calls.filter("host.").isEmpty()) << w.log.calls.join(", ").toStdString();
}
