#include "core/StartupWarmer.h"

#include "core/ProgramPath.h"
#include "tests/support/TestEnvironment.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using modMain::StartupWarmer;

// The folder is found, and seeded, on the warmer's thread as start-up would
// find it; the picture is the one below that folder, read as the splash
// paints it.
TEST(StartupWarmer, FindsTheSeededDataFolderAndReadsTheSplashPictureThere) {
    const QString home = testenv::makeTempDir("warmed-home");
    qputenv("TAMVEX_HOME", home.toLocal8Bit());
    StartupWarmer warmer;
    warmer.ApplicationReady();
    EXPECT_EQ(warmer.ProgramPath(), home + "/");
    EXPECT_TRUE(QFileInfo::exists(home + "/images/splash.jpg"));
    const QImage picture = warmer.SplashPicture();
    EXPECT_EQ(picture.size(), QSize(350, 247));
    EXPECT_EQ(picture.format(), QImage::Format_RGB32);
    warmer.Wait();
}

// A start that ends before its application object leaves the picture null,
// and nobody asking for it waits for ever.
TEST(StartupWarmer, AStartEndedBeforeItsApplicationHasNoPicture) {
    qputenv("TAMVEX_HOME", testenv::makeTempDir("short-start").toLocal8Bit());
    StartupWarmer warmer;
    warmer.Wait();
    EXPECT_TRUE(warmer.SplashPicture().isNull());
    EXPECT_FALSE(warmer.ProgramPath().isEmpty());
}
