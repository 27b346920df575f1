#include "core/Startup.h"

#include "core/CustomColors.h"
#include "core/ProgramPath.h"
#include "core/Settings.h"
#include "core/SingleInstance.h"
#include "core/StepRunner.h"
#include "core/frmError.h"
#include "core/frmSplash.h"
#include "mainwindow/frmMain.h"
#include "panes/TasksPane.h"
#include "platform/Registry.h"
#include "platform/UiSeam.h"
#include "projects/PluginLibrary.h"
#include "tests/core/QtPrinters.h"
#include "tests/support/TestEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLockFile>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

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
        QObject::connect(splash, &frmSplash::messageShown, [&record](const QString& t) {
            // Each plug-in in the program's folder adds a line of its own.
            if (!t.startsWith(QStringLiteral("Loading plugin (")))
                record.splashTexts << t;
        });
        if (record.beforeLoad)
            record.beforeLoad(*splash);
        static_cast<frmMain*>(window)->Load();
    };
    hooks.loadSyntaxScheme = [&record] { ++record.schemeLoads; };
    hooks.setTagCase = [&record](int mode) { record.tagCase = mode; };
    return hooks;
}

bool splashOnScreen() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<frmSplash*>(window) && window->isVisible())
            return true;
    }
    return false;
}

// Calls back when the widget it watches is shown.
class ShowWatcher : public QObject {
public:
    explicit ShowWatcher(std::function<void()> shown) : m_shown(std::move(shown)) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show)
            m_shown();
        return false;
    }

private:
    std::function<void()> m_shown;
};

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

TEST(Startup, ArgumentsAreMadeAbsoluteAgainstTheStartFolder) {
    EXPECT_EQ(
        AbsoluteArguments({"page.html", " ./sub/../b.htm ", "/site/c.html", "", "/clearreg"}, "/home/me"),
        QStringList({"/home/me/page.html", "/home/me/b.htm", "/site/c.html", "", "/clearreg"}));
}

TEST(Startup, AnArgumentNamingAFileAsItStandsKeepsItsBlanks) {
    const QString folder = testenv::makeTempDir("arguments");
    ASSERT_TRUE(testenv::writeFile(folder + "/ solo.html", "blank"));
    ASSERT_TRUE(testenv::writeFile(folder + "/solo.html", "twin"));
    EXPECT_EQ(AbsoluteArguments({" solo.html", " solo.htm "}, folder),
              QStringList({folder + "/ solo.html", folder + "/solo.htm"}));
}

TEST(Startup, TheBrowserWarningNamesTheDownloadPage) {
    const QString warning = BrowserWarning();
    EXPECT_TRUE(warning.startsWith("Thank you for downloading Tamvex, however Tamvex requires"));
    EXPECT_TRUE(warning.contains("version 4.01 or higher.\r\n\r\nInternet Explorer web site:\r\nhttp"));
}

// The main window comes on the screen while the splash is still there, and
// the splash is gone when start-up is over.
TEST(Startup, TheSplashGoesOnceTheMainWindowIsShown) {
    PluginLibrary::SetFolder(testenv::makeTempDir("no-plugins"));
    Recorder record;
    platform::ScriptedUi ui;
    StartupHooks hooks = hooksFor(record);
    bool splashAtShow = false;
    ShowWatcher watcher([&] { splashAtShow = splashOnScreen(); });
    hooks.createMainWindow = [&watcher] {
        auto* window = new frmMain;
        window->installEventFilter(&watcher);
        return window;
    };
    ASSERT_TRUE(Main("", hooks));
    EXPECT_TRUE(splashAtShow);
    EXPECT_FALSE(splashOnScreen());
    EXPECT_EQ(frmSplash::current(), nullptr);
    delete MainWindow();
}

TEST(Startup, AFirstStartShowsTheSplashStagesThenTheMainWindow) {
    PluginLibrary::SetFolder(testenv::makeTempDir("no-plugins")); // the stages of a program without plug-ins
    Recorder record;
    platform::ScriptedUi ui;
    ASSERT_TRUE(Main("", hooksFor(record)));
    QWidget* window = MainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->windowTitle().startsWith("Tamvex 4.0")) << "then the start-up document's name";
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

// The data folder and the splash picture a program found ahead are taken in
// their steps' places.
TEST(Startup, TheFolderAndSplashPictureFoundAheadAreTakenInTheirPlaces) {
    PluginLibrary::SetFolder(testenv::makeTempDir("no-plugins"));
    Recorder record;
    StartupHooks hooks = hooksFor(record);
    int folderAsked = 0;
    int pictureAsked = 0;
    hooks.programPath = [&] {
        ++folderAsked;
        return ResolveProgramPath();
    };
    hooks.splashPicture = [&] {
        ++pictureAsked;
        QImage picture(350, 247, QImage::Format_RGB32);
        picture.fill(Qt::darkRed);
        return picture;
    };
    QColor shown;
    record.beforeLoad = [&](frmSplash& splash) { shown = splash.grab().toImage().pixelColor(20, 20); };
    ASSERT_TRUE(Main("", hooks));
    EXPECT_EQ(folderAsked, 1);
    EXPECT_EQ(pictureAsked, 1);
    EXPECT_EQ(shown, QColor(Qt::darkRed));
    EXPECT_EQ(ProgramPath(), ResolveProgramPath());
    EXPECT_TRUE(MainWindow()->isVisible());
    delete MainWindow();
}

TEST(Startup, EscapeHidesTheSplashAndStartUpGoesOn) {
    PluginLibrary::SetFolder(testenv::makeTempDir("no-plugins")); // the stages of a program without plug-ins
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

// Another window of the program still open (the results window) keeps no
// process alive once the main window has gone, and a later start meanwhile
// finds no instance to hand its files to.
TEST(Startup, TheProcessEndsWhenItsMainWindowHasGone) {
    PluginLibrary::SetFolder(testenv::makeTempDir("no-plugins"));
    Recorder record;
    platform::ScriptedUi ui;
    ASSERT_TRUE(Main("", hooksFor(record)));
    ASSERT_TRUE(Instance().isListening());
    QWidget results;
    results.show();
    QTimer::singleShot(0, [] { delete MainWindow(); });
    // Without an end the loop runs on until this limit says it did.
    QTimer::singleShot(testenv::kWaitMs, [] { QCoreApplication::exit(1); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_FALSE(Instance().isListening());
    SingleInstance later;
    EXPECT_FALSE(later.anotherIsRunning()) << "a later start runs as the one instance";
}

TEST(Startup, AnInstanceWithoutAWindowLeavesThisOneRunningAsADuplicate) {
    // Another process holds the lock but has no window to show yet.
    QLockFile held(SingleInstance::runtimeFolder() + "/" + SingleInstance::defaultKey() + ".lock");
    ASSERT_TRUE(held.tryLock(0));
    Recorder record;
    ASSERT_TRUE(Main("", hooksFor(record)));
    EXPECT_EQ(platform::programTitle(), "Tamvex Duplicate Instance");
    EXPECT_TRUE(MainWindow()->windowTitle().startsWith("Tamvex Duplicate Instance"));
    EXPECT_FALSE(Instance().isListening());
    // Its caption does not begin with "Tamvex 4": a third start would not find it.
    EXPECT_FALSE(BringMainWindowForward());
    delete MainWindow();
}

namespace {

// Answers the error dialog with "&Ignore" (go on) or "&Abort" (leave) and
// records its error line.
platform::ScriptedUi::DialogHandler answerErrorDialog(const char* button, QStringList& lines) {
    return [button, &lines](QDialog& dialog) {
        auto& form = dynamic_cast<frmError&>(dialog);
        lines << form.ErrorLine();
        form.findChild<QPushButton*>(button)->click();
        return form.result();
    };
}

} // namespace

TEST(Startup, WithNoSettingsTagCaseIsZeroAndTheColoursAreEmpty) {
    StepRunner steps;
    EXPECT_EQ(ReadTagCase(), 0);
    SetCustomColor(4, 123);
    LoadCustomColors(steps);
    EXPECT_EQ(CustomColors(), (std::array<std::int32_t, 17>{}));
    EXPECT_EQ(CustomColorBuffer(), (std::array<std::uint8_t, 64>{}));
}

TEST(Startup, StoredColoursFillTheirSlotsAndBytes) {
    SaveRegEntry("Custom Colors", "Color3", "16711680");
    SaveRegEntry("Custom Colors", "Color0", "abc");
    SaveRegEntry("Custom Colors", "Color15", "  258 and more");
    StepRunner steps;
    platform::ScriptedUi ui;
    LoadCustomColors(steps);
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_TRUE(ui.dialogNames().isEmpty());
    EXPECT_EQ(CustomColors()[3], 16711680);
    EXPECT_EQ(CustomColors()[0], 0);
    EXPECT_EQ(CustomColors()[15], 258);
    const auto& bytes = CustomColorBuffer();
    EXPECT_EQ((std::array<int, 4>{bytes[12], bytes[13], bytes[14], bytes[15]}),
              (std::array<int, 4>{0, 0, 255, 0}));
    EXPECT_EQ((std::array<int, 4>{bytes[60], bytes[61], bytes[62], bytes[63]}),
              (std::array<int, 4>{2, 1, 0, 0}));
}

TEST(Startup, AColourOutOfRangeGoesToTheReporterAndGoOnKeepsTheRest) {
    SaveRegEntry("Custom Colors", "Color1", "-5");
    SaveRegEntry("Custom Colors", "Color2", "99999999999");
    SaveRegEntry("Custom Colors", "Color5", "255");
    platform::ScriptedUi ui;
    QStringList lines;
    ui.onDialog(answerErrorDialog("cmdOK", lines));
    ui.onDialog(answerErrorDialog("cmdOK", lines));
    StepRunner steps;
    LoadCustomColors(steps);
    EXPECT_EQ(lines, QStringList({"Error 6 - Overflow", "Error 6 - Overflow"}));
    EXPECT_FALSE(steps.left());
    EXPECT_EQ(CustomColors()[2], 0);
    EXPECT_EQ(CustomColors()[5], 255);
    EXPECT_EQ(CustomColorBuffer()[20], 255);
    EXPECT_EQ(CustomColorBuffer()[4], 0) << "a negative colour has no bytes";
}

TEST(Startup, ABlankTagCaseGoesToTheReporterAndGoOnLeavesZero) {
    SaveRegEntry("General", "TagCase", "");
    SaveRegEntry("General", "Version", "4"); // settings exist: no first-run
    platform::ScriptedUi ui;
    QStringList lines;
    ui.onDialog(answerErrorDialog("cmdOK", lines));
    Recorder record;
    ASSERT_TRUE(Main("", hooksFor(record)));
    EXPECT_EQ(lines, QStringList({"Error 13 - Type mismatch"}));
    EXPECT_EQ(record.tagCase, -1) << "the failing step stored nothing";
    EXPECT_TRUE(MainWindow()->isVisible());
    delete MainWindow();
}

TEST(Startup, LeavingStartUpEndsItWithoutAWindow) {
    SaveRegEntry("General", "TagCase", "upper");
    platform::ScriptedUi ui;
    QStringList lines;
    ui.onDialog(answerErrorDialog("cmdAbort", lines));
    Recorder record;
    EXPECT_FALSE(Main("", hooksFor(record)));
    EXPECT_EQ(MainWindow(), nullptr);
    EXPECT_EQ(frmSplash::current(), nullptr);
    EXPECT_EQ(record.schemeLoads, 0);
}

TEST(Startup, ClearRegAloneDeletesTheSettingsKey) {
    for (const char* line : {"/clearreg x.html", "  /ClearReg  "}) {
        SaveRegEntry("General", "TagCase", "1");
        Recorder record;
        ASSERT_TRUE(Main(line, hooksFor(record)));
        delete MainWindow();
        const bool cleared = std::string(line).find("x.html") == std::string::npos;
        EXPECT_EQ(GetRegEntry("General", "TagCase", "gone"), cleared ? "gone" : "1") << line;
        EXPECT_EQ(record.tagCase, cleared ? 0 : 1) << line;
    }
}

TEST(Startup, TheProgramClearsItsSettingsWhenStartedWithClearReg) {
    SaveRegEntry("General", "TagCase", "2");
    QProcess program;
    program.setProgram(QCoreApplication::applicationDirPath() + "/tamvex");
    program.setArguments({"/clearreg"});
    program.start();
    ASSERT_TRUE(program.waitForStarted(testenv::kWaitMs));
    QElapsedTimer clock;
    clock.start();
    while (GetRegEntry("General", "TagCase", "gone") != "gone" && clock.elapsed() < testenv::kWaitMs &&
           program.state() == QProcess::Running)
        QTest::qWait(50);
    program.kill();
    program.waitForFinished(testenv::kWaitMs);
    EXPECT_EQ(GetRegEntry("General", "TagCase", "gone"), "gone");
}

namespace {

// The messages of a scripted start whose text names the file.
int messagesNaming(const platform::ScriptedUi& ui, const QString& file) {
    int count = 0;
    for (const platform::MessageRequest& message : ui.messages())
        count += message.prompt.contains(QDir::toNativeSeparators(file)) ? 1 : 0;
    return count;
}

} // namespace

// A damaged settings file: the start tells the user once, naming the copy
// that keeps it, and goes on with what could be read of it.
TEST(Startup, ADamagedSettingsFileIsToldOnceNamingItsCopy) {
    SaveRegEntry("General", "TagCase", "1");
    const QString file = platform::Registry::fileOf(ProgramKey(platform::Program::Tamvex).chopped(1));
    QFile store(file);
    ASSERT_TRUE(store.open(QIODevice::Append));
    store.write("\x01\x02 not a settings line\n");
    store.close();
    const QByteArray damaged = [&] {
        store.open(QIODevice::ReadOnly);
        return store.readAll();
    }();
    store.close();

    QString copy;
    {
        platform::ScriptedUi ui;
        Recorder record;
        ASSERT_TRUE(Main("", hooksFor(record)));
        EXPECT_EQ(record.tagCase, 1);
        const QStringList copies =
            QDir(QFileInfo(file).path()).entryList({QFileInfo(file).fileName() + ".damaged-*"});
        ASSERT_EQ(copies.size(), 1);
        copy = QFileInfo(file).path() + "/" + copies[0];
        EXPECT_EQ(messagesNaming(ui, copy), 1);
        delete MainWindow();
    }
    QFile kept(copy);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), damaged);
    platform::ScriptedUi ui;
    Recorder record;
    ASSERT_TRUE(Main("", hooksFor(record)));
    EXPECT_EQ(messagesNaming(ui, file), 0) << "told once";
    delete MainWindow();
}

namespace {

// The program's settings file made one the user cannot read: its mode taken
// away (root reads past it, so that case needs an ordinary user), or a
// folder at its name.
struct UnreadableCase {
    const char* name;
    const char* reason;
    bool rootReadsIt;
    std::function<bool(const QString& file)> make;
};

const UnreadableCase kUnreadable[] = {
    {"mode 0000", "Permission denied", true,
     [](const QString& file) { return QFile(file).setPermissions(QFileDevice::Permissions()); }},
    {"a folder at its name", "a folder stands at its name", false,
     [](const QString& file) { return QFile::remove(file) && QDir().mkdir(file); }},
};

// The mode and bytes of what stands at the settings file's name.
QString stateOf(const QString& path) {
    const QFileInfo info(path);
    QFile file(path);
    const QByteArray bytes = info.isFile() && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    return QString::number(int(info.permissions()), 16) + (info.isDir() ? " folder " : " file ") + bytes;
}

void putBack(const QString& file) {
    QFile(file).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QDir(file).removeRecursively();
    QFile::remove(file);
}

// Runs a start over each case that can run here (with "TagCase" stored as 1
// before the file was made unreadable) and checks that what stands at the
// file's name is left as it was.
void forEachUnreadableSettings(const std::function<void(const UnreadableCase&, const QString& file)>& start) {
    const QString file = SettingsFile();
    for (const UnreadableCase& c : kUnreadable) {
        SCOPED_TRACE(c.name);
        if (c.rootReadsIt && ::geteuid() == 0) {
            std::cout << "Case not run, " << c.name << ": root reads a file of any mode\n";
            continue;
        }
        ASSERT_TRUE(SaveRegEntry("General", "TagCase", "1"));
        ASSERT_TRUE(c.make(file));
        const QString before = stateOf(file);
        start(c, file);
        EXPECT_EQ(stateOf(file), before);
        putBack(file);
    }
}

} // namespace

// A settings file the user cannot read: the start names it and why, runs on
// the defaults, and neither the start nor the window's closing writes over
// it.
TEST(Startup, ASettingsFileThatCannotBeReadIsNamedAndLeftAsItIs) {
    forEachUnreadableSettings([](const UnreadableCase& c, const QString& file) {
        platform::ScriptedUi ui;
        for (int i = 0; i < 8; ++i)
            ui.answer(platform::vbOK);
        Recorder record;
        ASSERT_TRUE(Main("", hooksFor(record)));
        EXPECT_EQ(messagesNaming(ui, file), 1);
        ASSERT_FALSE(ui.messages().empty());
        EXPECT_TRUE(ui.messages()[0].prompt.contains(c.reason)) << ui.messages()[0].prompt.toStdString();
        EXPECT_EQ(record.tagCase, 0) << "the default, not the stored 1";
        MainWindow()->close();
        delete MainWindow();
    });
}

// The same start through the real program, as the user who runs the tests:
// it says why on its error stream (the box waits for an answer no one
// gives here) and leaves the file as it is.
TEST(Startup, TheRealProgramSaysWhyItsSettingsCannotBeReadAndLeavesThem) {
    forEachUnreadableSettings([](const UnreadableCase& c, const QString& file) {
        QProcess program;
        program.setProgram(QCoreApplication::applicationDirPath() + "/tamvex");
        program.start();
        ASSERT_TRUE(program.waitForStarted(testenv::kWaitMs));
        QByteArray said;
        QElapsedTimer clock;
        clock.start();
        while (!said.contains(QFile::encodeName(file)) && clock.elapsed() < testenv::kWaitMs &&
               program.state() == QProcess::Running) {
            program.waitForReadyRead(100);
            said += program.readAllStandardError();
        }
        program.kill();
        program.waitForFinished(testenv::kWaitMs);
        EXPECT_TRUE(said.contains(QFile::encodeName(file)) && said.contains(c.reason)) << said.toStdString();
    });
}

// A FIFO or a folder in place of a data file: the message names it, and the
// program still ends when asked, whatever the answer at the exit.
TEST(Startup, ADataFileThatIsNoFileIsNamedAndNeverKeepsTheProgramFromEnding) {
    const QString config = ResolveProgramPath() + "config/";
    const QString tasks = config + "tasks.dat";
    const QString tags = config + "Tags.dat";
    for (const bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "FIFO" : "folder");
        for (const QString& path : {tasks, tags}) {
            QFile::remove(path);
            QDir(path).removeRecursively();
            if (fifo)
                ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
            else
                ASSERT_TRUE(QDir().mkpath(path));
        }
        platform::ScriptedUi ui;
        for (int i = 0; i < 8; ++i)
            ui.answer(platform::vbCancel);
        Recorder record;
        Main("", hooksFor(record));
        QWidget* window = MainWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(messagesNaming(ui, tags), 1);
        EXPECT_TRUE(window->close()) << "the exit went ahead";
        delete window;
    }
}

// A task list that cannot be read (a folder at its name, which root cannot
// read either) is told once at start, saying what it means, and again at the
// exit when tasks were added that cannot be kept.
TEST(Startup, AnUnreadableTaskListIsToldOnceAndAgainAtExitWhenTasksWereAdded) {
    const QString tasks = ResolveProgramPath() + "config/tasks.dat";
    QFile::remove(tasks);
    ASSERT_TRUE(QDir().mkpath(tasks));
    platform::ScriptedUi ui;
    // Cancel, were a retry offered.
    for (int i = 0; i < 4; ++i)
        ui.answer(platform::vbCancel);
    Recorder record;
    ASSERT_TRUE(Main("", hooksFor(record)));
    auto* window = static_cast<frmMain*>(MainWindow());
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(messagesNaming(ui, tasks), 1);
    EXPECT_TRUE(ui.messages().back().prompt.contains("Changes to the tasks will not be saved"));

    window->tasksPane()->lvwTasks()->addTopLevelItem(new QTreeWidgetItem(QStringList{"Added"}));
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->close());
    ASSERT_EQ(messagesNaming(ui, tasks), 2);
    EXPECT_TRUE(ui.messages().back().prompt.contains("are lost"));
    EXPECT_TRUE(QFileInfo(tasks).isDir()) << "left as it was";
    delete window;
}

// Reference files far larger than any such file are refused with a message
// naming each, and the start goes on to a working window.
TEST(Startup, OversizedReferenceFilesAreRefusedByNameAndTheStartGoesOn) {
    const QString folder = ResolveProgramPath();
    const QStringList files = {folder + "config/Hotkeys.dat", folder + "config/Tags.dat",
                               folder + "config/general.tbr"};
    for (const QString& path : files)
        ASSERT_TRUE(testenv::writeFile(path, QByteArray("<TAG NAME=\"X\">\r\n").repeated(400000)));
    platform::ScriptedUi ui;
    Recorder record;
    ASSERT_TRUE(Main("", hooksFor(record)));
    for (const QString& path : files)
        EXPECT_EQ(messagesNaming(ui, path), 1) << path.toStdString();
    EXPECT_TRUE(MainWindow()->isVisible());
    delete MainWindow();
}
