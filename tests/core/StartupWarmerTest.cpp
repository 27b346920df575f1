#include "core/StartupWarmer.h"

#include "core/ProgramPath.h"
#include "tests/support/TestEnvironment.h"

#include <QFileInfo>
#include <chrono>
#include <future>
#include <gtest/gtest.h>

using modMain::StartupWarmer;

namespace {

// Whether the warmer said the picture is settled, within a time far above any
// start's: a warmer that never says so would hold the other warm-up threads
// for the whole run.
bool settled(std::future<void>& said) {
    return said.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
}

} // namespace

// The folder is found, and seeded, on the warmer's thread as start-up would
// find it; the picture is the one below that folder, read as the splash
// paints it, and said to be read once it is.
TEST(StartupWarmer, FindsTheSeededDataFolderAndReadsTheSplashPictureThere) {
    const QString home = testenv::makeTempDir("warmed-home");
    qputenv("TAMVEX_HOME", home.toLocal8Bit());
    std::promise<void> pictureSettled;
    std::future<void> said = pictureSettled.get_future();
    StartupWarmer* self = nullptr;
    bool pictureThere = false;
    StartupWarmer warmer([&] {
        // Asked on the warmer's own thread: it must not wait for itself.
        pictureThere = !self->SplashPicture().isNull();
        pictureSettled.set_value();
    });
    self = &warmer;
    warmer.ApplicationReady();
    ASSERT_TRUE(settled(said));
    EXPECT_TRUE(pictureThere);
    EXPECT_EQ(warmer.ProgramPath(), home + "/");
    EXPECT_TRUE(QFileInfo::exists(home + "/images/splash.jpg"));
    const QImage picture = warmer.SplashPicture();
    EXPECT_EQ(picture.size(), QSize(350, 247));
    EXPECT_EQ(picture.format(), QImage::Format_RGB32);
    warmer.Wait();
}

// A start that ends before its application object leaves the picture null,
// and nobody asking for it, nor waiting for it to be settled, waits for ever.
TEST(StartupWarmer, AStartEndedBeforeItsApplicationHasNoPicture) {
    qputenv("TAMVEX_HOME", testenv::makeTempDir("short-start").toLocal8Bit());
    std::promise<void> pictureSettled;
    std::future<void> said = pictureSettled.get_future();
    StartupWarmer warmer([&pictureSettled] { pictureSettled.set_value(); });
    warmer.Wait();
    EXPECT_TRUE(settled(said));
    EXPECT_TRUE(warmer.SplashPicture().isNull());
    EXPECT_FALSE(warmer.ProgramPath().isEmpty());
}
