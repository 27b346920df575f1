#include "core/Startup.h"

#include "core/ProgramPath.h"
#include "core/SingleInstance.h"
#include "core/frmSplash.h"
#include "mainwindow/frmMain.h"
#include "platform/UiSeam.h"
#include "tests/core/QtPrinters.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QLockFile>
#include <QTest>
#include <gtest/gtest.h>

using namespace modMain;

namespace {

struct Recorder {
    QStringList splashTexts;
    int tagCase = -1;
    int schemeLoads = 0;
    std::function<void(frmSplash&)> beforeLoad;
};

StartupHooks hooksFor(Recorder& record) {
    StartupHooks hooks;
    hooks.createMainWindow = [] { return new frmMain; };
    hooks.loadMainWindow = [&record](QWidget* window) {
        frmSplash* splash = frmSplash::current();
        EXPECT_NE(splash, nullptr);
        QObject::connect(splash, &frmSplash::messageShown,
                         [&record](const QString& t) { record.splashTexts << t; });
        if (record.beforeLoad)
            record.beforeLoad(*splash);
        static_cast<frmMain*>(window)->Load();
    };
    hooks.loadSyntaxScheme = [&record] { ++record.schemeLoads; };
    hooks.setTagCase = [&record](int mode) { record.tagCase = mode; };
    return hooks;
}

} // namespace

TEST(Startup, BrowserVersionNumbersFromTheFirstThirdAndFourthCharacters) {
    const std::pair<const char*, int> cases[] = {{"4.72.3110.0", 472},
                                                 {"5.00.2920.0", 500},
                                                 {"4.71.1712.6", 471},
                                                 {"0.00", 0},
                                                 {"6.00.2900.0000", 600},
                                                 {"6.0.2800.1106", 60},
                                                 {"", 0},
                                                 {"7", 7},
                                                 {"x.yz", 0}};
    for (const auto& [text, number] : cases)
        EXPECT_EQ(BrowserVersionNumber(text), number) << text;
    EXPECT_GE(BrowserVersionNumber("4.72.3110.0"), kMinimumBrowserVersion);
    EXPECT_LT(BrowserVersionNumber("4.71.1712.6"), kMinimumBrowserVersion);
}

TEST(Startup, OnlyAWholeClearRegCommandLineClearsTheSettings) {
    const std::pair<const char*, bool> cases[] = {{"/clearreg", true},         {"  /ClearReg  ", true},
                                                  {"/CLEARREG", true},         {"/clearreg x.html", false},
                                                  {"x.html /clearreg", false}, {"", false},
                                                  {"clearreg", false}};
    for (const auto& [line, clears] : cases)
        EXPECT_EQ(IsClearRegCommand(line), clears) << line;
}

TEST(Startup, TheBrowserWarningNamesTheDownloadPage) {
    const QString warning = BrowserWarning();
    EXPECT_TRUE(warning.startsWith("Thank you for downloading Tamvex, however Tamvex requires"));
    EXPECT_TRUE(warning.contains("version 4.01 or higher.\r\n\r\nInternet Explorer web site:\r\nhttp"));
}

TEST(Startup, AFirstStartShowsTheSplashStagesThenTheMainWindow) {
    Recorder record;
    platform::ScriptedUi ui;
    ASSERT_TRUE(Main("", hooksFor(record)));
    QWidget* window = MainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Tamvex 4.0");
    EXPECT_EQ(record.splashTexts, frmMain::LoadStageTexts());
    EXPECT_EQ(frmSplash::current(), nullptr);
    EXPECT_EQ(record.tagCase, 0);
    EXPECT_EQ(record.schemeLoads, 1);
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_TRUE(Instance().isListening());
    // The per-user folder is seeded from the shipped tree.
    EXPECT_EQ(ProgramPath(), qEnvironmentVariable("TAMVEX_HOME") + "/");
    EXPECT_TRUE(QFileInfo::exists(ProgramPath() + "data/servvars.dat"));
    // A later start would now find this window.
    EXPECT_TRUE(BringMainWindowForward());
    window->showMinimized();
    EXPECT_TRUE(BringMainWindowForward());
    EXPECT_FALSE(window->isMinimized());
    delete window;
}

TEST(Startup, EscapeHidesTheSplashAndStartUpGoesOn) {
    Recorder record;
    bool hidden = false;
    record.beforeLoad = [&](frmSplash& splash) {
        QTest::keyClick(&splash, Qt::Key_Escape);
        hidden = !splash.isVisible();
    };
    ASSERT_TRUE(Main("", hooksFor(record)));
    EXPECT_TRUE(hidden);
    EXPECT_EQ(record.splashTexts, frmMain::LoadStageTexts());
    EXPECT_TRUE(MainWindow()->isVisible());
    delete MainWindow();
}

TEST(Startup, AnInstanceWithoutAWindowLeavesThisOneRunningAsADuplicate) {
    // Another process holds the lock but has no window to show yet.
    QLockFile held(QDir::tempPath() + "/" + SingleInstance::defaultKey() + ".lock");
    ASSERT_TRUE(held.tryLock(0));
    Recorder record;
    ASSERT_TRUE(Main("", hooksFor(record)));
    EXPECT_EQ(platform::programTitle(), "Tamvex Duplicate Instance");
    EXPECT_EQ(MainWindow()->windowTitle(), "Tamvex Duplicate Instance");
    EXPECT_FALSE(Instance().isListening());
    // Its caption does not begin with "Tamvex 4": a third start would not find it.
    EXPECT_FALSE(BringMainWindowForward());
    delete MainWindow();
}
