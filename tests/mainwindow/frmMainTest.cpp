#include "mainwindow/frmMain.h"

#include "core/frmSplash.h"

#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>
#include <gtest/gtest.h>

TEST(frmMain, CarriesTheProgramTitleProgressBarAndProgressPanel) {
    frmMain window;
    EXPECT_EQ(window.windowTitle(), "Tamvex 4.0");
    EXPECT_EQ(window.objectName(), "frmMain");
    EXPECT_EQ(window.pbProgress()->minimum(), 0);
    EXPECT_EQ(window.pbProgress()->maximum(), 100);
    EXPECT_EQ(window.pbProgress()->size(), QSize(131, 16));
    EXPECT_TRUE(window.pbProgress()->isHidden());
    EXPECT_EQ(window.sbStatusBar(), window.statusBar());
    EXPECT_NE(window.StatusPanel("Progress"), nullptr);
    EXPECT_EQ(window.StatusPanel("Nothing"), nullptr);
}

TEST(frmMain, LoadReportsEveryStageOnTheSplashInOrder) {
    frmSplash splash;
    frmSplash::setCurrent(&splash);
    QStringList seen;
    QObject::connect(&splash, &frmSplash::messageShown, [&](const QString& text) { seen << text; });
    frmMain window;
    window.Load();
    frmSplash::setCurrent(nullptr);
    EXPECT_EQ(seen, frmMain::LoadStageTexts());
    ASSERT_EQ(seen.size(), 15);
    EXPECT_EQ(seen.first(), "Loading tag data...");
    EXPECT_EQ(seen.last(), "Parsing command line arguments...");
}

TEST(frmMain, LoadWithoutASplashRunsQuietly) {
    frmMain window;
    window.Load();
    EXPECT_FALSE(window.isVisible());
}
