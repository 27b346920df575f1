#include "mainwindow/ToolsMenuPlugins.h"

#include "RecordingMainWindow.h"

#include <gtest/gtest.h>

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
        w.plugins.RegisterPlugin(plugin);
    QStringList tools;
    for (int i = 0; i < w.menu[MainMenu::Tools].Count(); ++i)
        tools << w.menu[MainMenu::Tools][i].Caption + "|" + w.menu[MainMenu::Tools][i].Tag;
    EXPECT_EQ(tools, QStringList({"Tool|", "Tool|", "Tool|", "-|WIZARDS", " alpha wizard|WIZARDS",
                                  "Frame Wizard...|WIZARDS", "Table Wizard...|WIZARDS", "-|PUBLISHING",
                                  "FTP Upload|PUBLISHING"}));
    EXPECT_EQ(w.plugins.PluginAboutText, "Table Wizard|1.0|Maker|Tables|Frame Wizard|1.1|Maker|Frames|"
                                         "Upload|2.0|Other|Uploads|Secret|0.1|Maker|Hidden helper|"
                                         "Alpha|3|Maker|First|");
    EXPECT_EQ(w.plugins.EntryOfCaption("Frame Wizard"), 5);
    EXPECT_EQ(w.plugins.EntryOfCaption("alpha wizard"), 4);
    EXPECT_EQ(w.plugins.EntryOfCaption("frame wizard"), -1) << "case counts";
    EXPECT_EQ(w.plugins.EntryOfCaption("Secret"), -1);

    w.plugins.RunPluginByCaption("FTP Upload", "param");
    EXPECT_EQ(w.log.calls, QStringList({"docs.SetWorkspaceView(1,0)", "host.CreatePlugin(Upload,param)",
                                        "host.StartPlugin(0)"}));
}
