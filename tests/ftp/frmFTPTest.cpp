/*
 * Drives the FTP main window through its load, layout, local lists, shortcuts, menus, about box
 * and close, checking what each leaves on screen and in the settings store. Most tests build a
 * Window, which binds the settings, loads the form on the shipped data and records dispatched
 * commands instead of running them. Settings are seeded with SaveRegEntry before the form loads
 * and read back afterwards through stored(). A scripted UI answers dialogs and records messages,
 * so errors can be checked without a person. The last test starts the built client as a separate
 * process and ends it with a signal.
 */
#include "Dev/TQFtp/frmFTP.h"

#include "Dev/TQFtp/FileViewer.h"
#include "Dev/TQFtp/FtpCommands.h"
#include "Dev/TQFtp/FtpMain.h"
#include "Dev/TQFtp/LocalLists.h"
#include "Dev/TQFtp/PaneEvents.h"
#include "controls/Coolbar.h"
#include "controls/SplitterBar.h"
#include "core/Paths.h"
#include "core/ProgramPath.h"
#include "core/Settings.h"
#include "core/frmAboutCompanion.h"
#include "core/frmAboutLinks.h"
#include "core/frmError.h"
#include "platform/Registry.h"
#include "platform/UiSeam.h"
#include "projects/shared/frmInput.h"
#include "tests/core/QtPrinters.h"
#include "tests/ftp/FtpWindow.h"
#include "tests/support/FileSystemFixtures.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TypeAhead.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>

using namespace modMain;

namespace {

// Settings section for the window's placement and splitter positions, as opposed to "General".
const char* const kWindow = "Windows\\FTP";

// Rebinds to the FTP program's settings before reading, and returns "missing" for an absent entry,
// so a deleted value can be told apart from an empty one.
QString stored(const QString& section, const QString& name) {
    BindSettings(platform::Program::TQFtp);
    return GetRegEntry(section, name, QStringLiteral("missing"));
}

// A loaded main window on the shipped data, shown at a known client size.
struct Window {
    // Scripted dialogs and recorded messages for the window's whole life; it is declared first so
    // it outlives the form.
    platform::ScriptedUi ui;
    std::unique_ptr<frmFTP> w;
    // Commands the window dispatched, recorded in place of being executed so tests can see what a
    // key or button asked for.
    QStringList commands;

    // Pass false to check the loaded state before any show or resize has moved the bars; when
    // shown, the window is sized to 1000x700 and events are processed so the layout runs.
    explicit Window(bool show = true) {
        BindSettings(platform::Program::TQFtp);
        SetProgramPath(testenv::shippedDataDir());
        w = std::make_unique<frmFTP>();
        w->CommandDispatcher = [this](const QString& command) { commands << command; };
        w->Form_Load();
        if (show) {
            w->show();
            w->resize(1000, 700);
            QApplication::processEvents();
        }
    }
    // Bar 0 is the one stored as Splitter1 and is placed by its y, bar 1 by its x as the side bar,
    // and bars 2 and 3 are the list bars.
    SplitterBar* bar(int i) const { return w->picSplitter[size_t(i)]; }
    bool enabled(const char* key) const { return w->coolbar->Item(QString(key))->Enabled; }
    bool toggled(const char* key) const { return w->coolbar->Item(QString(key))->IsToggled; }
    QStringList folders() const {
        QStringList names;
        for (int i = 0; i < w->lvwLocalFolders->topLevelItemCount(); ++i)
            names << w->lvwLocalFolders->topLevelItem(i)->text(0);
        return names;
    }
};

// The FTP client started as its program starts, and its main window.
QPointer<frmFTP> startProgram(const QStringList& arguments) {
    // Runs the program's own entry point and then picks its visible main window out of the
    // top-level widgets; null if none is shown.
    EXPECT_TRUE(ftp::Main(arguments));
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<frmFTP*>(top); window && window->isVisible())
            return window;
    return nullptr;
}

} // namespace

// The switch counts only when it is the whole command line: surrounding blanks and letter case
// don't matter, but an extra argument or a longer word leaves the settings in place.
TEST(frmFTP, ClearRegAsTheWholeCommandLineDeletesTheSettings) {
    const std::pair<QStringList, bool> cases[] = {
        {{"/clearreg"}, true}, {{"  /CLEARREG  "}, true},
        {{"/ClearReg"}, true}, {{"/clearreg", "now"}, false},
        {{}, false},           {{"/clearregs"}, false},
    };
    for (const auto& [arguments, deleted] : cases) {
        platform::ScriptedUi ui;
        BindSettings(platform::Program::TQFtp);
        // A marker saved before each start shows whether the start deleted the whole store.
        SaveRegEntry("General", "Marker", "kept");
        QPointer<frmFTP> window = startProgram(arguments);
        ASSERT_TRUE(window);
        EXPECT_EQ(window->windowTitle(), "Tamvex FTP Client");
        EXPECT_EQ(stored("General", "Marker"), deleted ? "missing" : "kept")
            << arguments.join(' ').toStdString();
        window->close();
        QApplication::processEvents();
        // Posted deferred deletes are flushed so that a window which deletes itself on close is
        // really gone before the guarded pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isNull()) << "the program's window goes when it closes";
    }
}

TEST(frmFTP, AMissingTitlePictureIsReportedAndTheLoadGoesOn) {
    platform::ScriptedUi ui;
    // A folder where the picture should be: seeding the data folder leaves it.
    const QString home = testenv::makeTempDir("no-title");
    // A folder made under the picture's name means the data seeding leaves it there and the
    // picture cannot be loaded.
    ASSERT_TRUE(QDir().mkpath(home + "/images/ftptitle.jpg"));
    qputenv("TAMVEX_HOME", home.toLocal8Bit());
    QPointer<frmFTP> window = startProgram({});
    ASSERT_TRUE(window);
    // Exactly one message is raised for the missing picture, and the checks after it show the rest
    // of the load still ran.
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].prompt, "File not found.");
    EXPECT_GT(window->lvwLocalFiles->width(), 0) << "the layout after the picture still ran";
    EXPECT_EQ(HelpFile(), ProgramPath() + "help/tqftp.html");
    window->close();
}

// With no stored settings the defaults apply: bar 0 at y 95, the side bar at 40% of the client
// width, and bar 2 no higher than its designed place.
TEST(frmFTP, StartsOnTheLocalSideWithTheDefaultsOfAnEmptyKey) {
    Window t;
    const QString home = modMain::AddSlash(QDir::homePath());
    EXPECT_TRUE(t.w->lblLocal->text().startsWith("Local: " + home)) << t.w->lblLocal->text().toStdString();
    EXPECT_EQ(t.w->LocalFolder(), home) << "the local side starts in the user's home folder";
    EXPECT_EQ(t.w->lblRemote->text(), "Remote: (Not Connected)");
    EXPECT_EQ(t.w->sbStatusBar->text(), "Not Connected");
    EXPECT_TRUE(t.w->LocalSideActive);
    EXPECT_TRUE(t.w->FileAutoView);
    EXPECT_FALSE(t.w->Busy);
    EXPECT_FALSE(t.w->picFrame->isVisible());
    EXPECT_FALSE(t.bar(3)->isVisible());
    EXPECT_TRUE(t.w->picFileViewer->picNoFile->isVisible());
    EXPECT_EQ(t.w->picFileViewer->lblVersion->text(), "Version 4.00.0001");
    EXPECT_FALSE(t.w->picFileViewer->imgFTPTitle->pixmap().isNull());
    EXPECT_FALSE(t.enabled("Put File(s)"));
    EXPECT_FALSE(t.enabled("Get File(s)"));
    EXPECT_TRUE(t.toggled("Detail View"));
    EXPECT_FALSE(t.toggled("List View"));
    EXPECT_TRUE(t.toggled("Auto File Transfer Mode"));
    EXPECT_EQ(t.bar(0)->y(), 95);
    EXPECT_EQ(t.bar(1)->x(), t.w->client->width() * 40 / 100);
    EXPECT_GE(t.bar(2)->y(), 238) << "at least the designed place, lower in a taller first window";
    EXPECT_TRUE(t.ui.messages().empty());
}

TEST(frmFTP, StoredSettingsPlaceTheWindowAndChooseTheModeButton) {
    struct Case {
        const char* mode;
        const char* toggled;
    };
    // Only the exact texts "1" and "2" toggle a mode button; the other values leave all three
    // untoggled, including Auto.
    const Case cases[] = {{"1", "ASCII File Transfer Mode"},
                          {"2", "Binary File Transfer Mode"},
                          {"3", nullptr},
                          {" 1", nullptr},
                          {"", nullptr}};
    for (const Case& c : cases) {
        BindSettings(platform::Program::TQFtp);
        SaveRegEntry(2000, "DefaultTransferMode", c.mode);
        SaveRegEntry(2000, "FileAutoView", "0");
        SaveRegEntry(kWindow, "Splitter1", 150);
        SaveRegEntry(kWindow, "Splitter3", 300);
        // Not shown, so the stored bar positions of 150 and 300 are seen before any layout could
        // move them.
        Window t(false);
        for (const char* mode :
             {"Auto File Transfer Mode", "ASCII File Transfer Mode", "Binary File Transfer Mode"})
            EXPECT_EQ(t.toggled(mode), c.toggled && QString(mode) == c.toggled) << mode << " for " << c.mode;
        EXPECT_FALSE(t.w->FileAutoView);
        EXPECT_EQ(t.bar(0)->y(), 150);
        EXPECT_EQ(t.bar(2)->y(), 300);
    }
}

TEST(frmFTP, NumbersStoredAsDoubleWordsAreRead) {
    BindSettings(platform::Program::TQFtp);
    const QString key = ProgramKey(platform::Program::TQFtp) + kWindow;
    // The splitter is written as a double word rather than text, and it must be read the same way,
    // with no message or dialog.
    ASSERT_TRUE(platform::Registry::setValue(platform::HKEY_CURRENT_USER, key, "Splitter1",
                                             platform::RegValue::fromDword(160)));
    Window t(false);
    EXPECT_EQ(t.bar(0)->y(), 160);
    EXPECT_TRUE(t.ui.messages().empty() && t.ui.dialogNames().empty());
}

// Width, Splitter1 and WindowState each fail to read, and each opens the error dialog once; OK
// lets the load go on with the value left as it was.
TEST(frmFTP, SettingsThatAreNoNumbersAreReportedAndTheirDefaultsKept) {
    BindSettings(platform::Program::TQFtp);
    SaveRegEntry(kWindow, "Width", "wide");
    SaveRegEntry(kWindow, "Splitter1", "low");
    SaveRegEntry(kWindow, "WindowState", "7");
    platform::ScriptedUi ui;
    QStringList errors;
    for (int i = 0; i < 3; ++i)
        ui.onDialog([&errors](QDialog& dialog) {
            errors << dynamic_cast<frmError&>(dialog).ErrorLine();
            dialog.findChild<QPushButton*>("cmdOK")->click();
            return dialog.result();
        });
    SetProgramPath(testenv::shippedDataDir());
    frmFTP w;
    w.Form_Load();
    EXPECT_EQ(errors.size(), 3) << "each bad value opens the error dialog once";
    EXPECT_TRUE(errors.value(0).startsWith("Error 13")) << errors.join('|').toStdString();
    // The window is never shown, so a kept bar stays at its initial y of 0.
    EXPECT_EQ(w.picSplitter[0]->y(), 0) << "the bar stays where it was";
    EXPECT_FALSE(w.isMaximized());
    EXPECT_GT(w.lvwLocalFolders->topLevelItemCount(), 0) << "the load went on";
}

TEST(frmFTP, LeavingTheLoadAtABadSettingKeepsWhatWasBuilt) {
    BindSettings(platform::Program::TQFtp);
    SaveRegEntry(kWindow, "Height", "tall");
    platform::ScriptedUi ui;
    // Abort in the error dialog ends Form_Load at the bad Height: what was built before it stays,
    // and what comes after it is never built.
    ui.onDialog([](QDialog& dialog) {
        dialog.findChild<QPushButton*>("cmdAbort")->click();
        return dialog.result();
    });
    SetProgramPath(testenv::shippedDataDir());
    frmFTP w;
    w.Form_Load();
    EXPECT_GT(w.coolbar->Count(), 20) << "the toolbar came before the bad value";
    EXPECT_EQ(w.lvwLocalFolders->topLevelItemCount(), 0) << "the lists come after it";
    EXPECT_EQ(w.cboDrives->count(), 0);
}

TEST(frmFTP, ClosingWritesTheSettingsAsTheWindowsStateAllows) {
    {
        Window t;
        t.w->move(40, 30);
        t.w->resize(900, 650);
        t.w->FileAutoView = false;
        // Closing writes the settings; 900x650 pixels are stored as 13500x9750 twips, 15 per pixel
        // here.
        t.w->close();
    }
    EXPECT_EQ(stored(kWindow, "Width"), "13500");
    EXPECT_EQ(stored(kWindow, "Height"), "9750");
    EXPECT_EQ(stored(kWindow, "WindowState"), "0");
    EXPECT_EQ(stored(kWindow, "Splitter2"), "40");
    EXPECT_EQ(stored("General", "FileAutoView"), "0");

    SaveRegEntry(kWindow, "Splitter1", 130);
    {
        Window t;
        t.w->showMaximized();
        QApplication::processEvents();
        // Set after the layout ran, so the close writes this value rather than a percentage
        // recomputed from the bar.
        t.w->Splitter2Percent = 55;
        t.w->close();
    }
    EXPECT_EQ(stored(kWindow, "WindowState"), "2");
    EXPECT_EQ(stored(kWindow, "Splitter2"), "55");
    EXPECT_EQ(stored(kWindow, "Splitter1"), "130");
    // Maximized, the rectangle isn't written, so the width from the first close is still stored.
    EXPECT_EQ(stored(kWindow, "Width"), "13500") << "the last normal rectangle is kept";

    // State is reset so that a write from the minimized window would show.
    SaveRegEntry(kWindow, "WindowState", 0);
    {
        Window t;
        t.w->showMinimized();
        QApplication::processEvents();
        t.w->Splitter2Percent = 70;
        t.w->FileAutoView = true;
        t.w->close();
    }
    EXPECT_EQ(stored(kWindow, "Splitter2"), "55") << "a minimized window writes nothing of itself";
    EXPECT_EQ(stored(kWindow, "WindowState"), "0");
    EXPECT_EQ(stored("General", "FileAutoView"), "1") << "but FileAutoView always";
}

// Dragging the side bar toward x = 10 stops it at 100, and releasing it settles it at 150. The
// stored percentage comes from the dragged 100, not the settled 150: 100 * 100 / W, which is 10
// for a client width of 1000.
TEST(frmFTP, SplitterDragsStopAtTheirLimitsAndTheSideBarSettles) {
    Window t;
    const int W = t.w->client->width();
    SplitterBar* side = t.bar(1);
    // A move without a preceding press finds no "Moving" tag on the bar and leaves it alone.
    t.w->picSplitter_MouseMove(1, -side->x() + 10, 0);
    EXPECT_EQ(side->x(), W * 40 / 100) << "a move with no button down on the bar does nothing";
    QTest::mousePress(side, Qt::LeftButton, {}, QPoint(1, 5));
    EXPECT_EQ(side->Tag, "Moving");
    QTest::mouseMove(side, QPoint(10 - side->x(), 5));
    EXPECT_EQ(side->x(), 100);
    QTest::mouseRelease(side, Qt::LeftButton, {}, QPoint(0, 5));
    EXPECT_EQ(side->x(), 150) << "released, it settles at the layout's limit";
    EXPECT_EQ(t.w->Splitter2Percent, 100 * 100 / W);
    EXPECT_TRUE(side->Tag.isEmpty());

    t.w->picSplitter_MouseDown(0);
    // The horizontal bars keep at least 100 pixels between them whichever one is dragged.
    t.w->picSplitter_MouseMove(0, 0, 1000);
    EXPECT_EQ(t.bar(0)->y(), t.bar(2)->y() - 100);
    t.w->picSplitter_MouseUp(0);
    t.w->picSplitter_MouseDown(2);
    t.w->picSplitter_MouseMove(2, 0, -1000);
    EXPECT_EQ(t.bar(2)->y(), t.bar(0)->y() + 100);
    t.w->picSplitter_MouseUp(2);
    // The list below bar 2 starts 3 pixels under it, the bar's own height in this layout.
    EXPECT_EQ(t.w->lvwLocalFiles->y(), t.bar(2)->y() + 3) << "the release lays the window out again";
}

// A 300x200 request is held at 534x400, and both list bars are pulled up to at most 100 above the
// client's bottom.
TEST(frmFTP, ResizingKeepsTheMinimumAndPullsTheListBarsUp) {
    Window t;
    t.w->resize(300, 200);
    QApplication::processEvents();
    EXPECT_GE(t.w->width(), 534);
    EXPECT_GE(t.w->height(), 400);
    const int H = t.w->client->height();
    EXPECT_LE(t.bar(2)->y(), H - 100);
    EXPECT_LE(t.bar(3)->y(), H - 100);
    const int pulled = t.bar(2)->y();
    t.w->resize(1000, 900);
    QApplication::processEvents();
    // Pulling is one-way: a larger window doesn't push the bars back down.
    EXPECT_EQ(t.bar(2)->y(), pulled) << "growing leaves the bar where it was pulled";
    EXPECT_EQ(t.w->sbStatusBar->geometry().bottom(), t.w->client->height() - 1);

    // Without a window manager nothing holds the minimum: the layout sets it.
    t.w->setMinimumSize(0, 0);
    t.w->resize(300, 200);
    QApplication::processEvents();
    EXPECT_EQ(t.w->size(), QSize(534, 400));
    EXPECT_EQ(t.bar(2)->y(), std::min(pulled, t.w->client->height() - 100))
        << "the bars are pulled up only as far as the size the window keeps";
}

TEST(frmFTP, RestoringAMinimizedWindowLaysItOutAgain) {
    Window t;
    t.w->showMinimized();
    QApplication::processEvents();
    // Moving the bar while minimized, with a resize call, shows that the minimized state skips
    // every correction until the window is restored.
    t.bar(2)->move(0, 5000);
    t.w->Form_Resize();
    EXPECT_EQ(t.bar(2)->y(), 5000) << "no corrections while minimized";
    t.w->showNormal();
    QApplication::processEvents();
    EXPECT_EQ(t.bar(2)->y(), t.w->client->height() - 100);
    EXPECT_EQ(t.w->lvwLocalFiles->y(), t.bar(2)->y() + 3);
}

// A folder whose entries cannot be listed is no empty folder: the label
// says it cannot be read in place of "0 Files".
TEST(frmFTP, AFolderThatCannotBeReadIsSaidToBeUnreadable) {
    Window t;
    const QString dir = testenv::makeTempDir("site") + "/";
    // The locked folder holds a file, so an empty listing cannot be mistaken for an empty folder.
    ASSERT_TRUE(QDir().mkpath(dir + "locked"));
    ASSERT_TRUE(testenv::writeFile(dir + "locked/page.html", "<p>"));
    testenv::openToEveryone(dir);
    ::chmod(QFile::encodeName(dir + "locked").constData(), 0111);
    ASSERT_TRUE(QDir().mkpath(dir + "gone"));
    {
        // Runs as an ordinary user so the permission bits are enforced for the listing.
        testenv::OrdinaryUser user;
        t.w->RefreshLocalFolders(dir + "locked/", QString());
        t.w->RefreshLocalFiles(dir + "locked/", "*.*;");
    }
    EXPECT_EQ(t.w->lblLocal->text(),
              "Local: The folder " + dir + "locked/ cannot be read: Permission denied.");
    t.w->RefreshLocalFolders(dir, QString());
    EXPECT_TRUE(t.w->lblLocal->text().startsWith("Local: " + dir + ", "))
        << t.w->lblLocal->text().toStdString();
    t.w->RefreshLocalFolders(dir + "gone/", QString());
    // The folder list was filled while the folder existed; removing it before the file refill
    // makes the error come from the file listing.
    ASSERT_TRUE(QDir(dir + "gone").removeRecursively());
    t.w->RefreshLocalFiles(dir + "gone/", "*.*;");
    EXPECT_EQ(t.w->lblLocal->text(),
              "Local: The folder " + dir + "gone/ cannot be read: No such file or directory.");
}

TEST(frmFTP, LocalListsOfARealFolder) {
    Window t;
    const QString dir = testenv::makeTempDir("site") + "/";
    QDir().mkpath(dir + "images");
    QDir().mkpath(dir + "css");
    testenv::writeFile(dir + "index.html", "<p>");

    const int filesBefore = t.w->lvwLocalFiles->topLevelItemCount();
    t.w->RefreshLocalFolders(dir, "images");
    // The folder list holds "..", css and images; the label counts 2 directories because the files
    // were not refilled yet.
    EXPECT_EQ(t.folders(), QStringList({"..", "css", "images"})) << "\"..\" takes its place in name order";
    EXPECT_EQ(t.w->lvwLocalFolders->currentItem()->text(0), "images");
    EXPECT_EQ(t.w->lblLocal->text(), QString("Local: %1, 2 Directories, %2 File%3")
                                         .arg(dir)
                                         .arg(filesBefore)
                                         .arg(filesBefore == 1 ? "" : "s"))
        << "the folder refill counts the file list as it stands";
    t.w->RefreshLocalFiles(dir, "*.*;");
    EXPECT_EQ(t.w->lblLocal->text(), QString("Local: %1, 3 Directories, 1 File").arg(dir))
        << "the file refill counts the rows of the folder list";
    EXPECT_TRUE(t.w->lvwLocalFiles->topLevelItem(0)->isSelected());
    EXPECT_TRUE(t.enabled("Move Up One Directory Level"));
    EXPECT_TRUE(t.enabled("Delete"));
    EXPECT_FALSE(t.enabled("Remove Directory") && t.w->lvwLocalFolders->currentItem()->text(0) == "..");

    // A preselect name that isn't in the list leaves ".." as the current row.
    t.w->RefreshLocalFolders(dir + "css/", "missing");
    EXPECT_EQ(t.folders(), QStringList({".."}));
    EXPECT_EQ(t.w->lvwLocalFolders->currentItem()->text(0), "..");
    t.w->RefreshLocalFiles(dir + "css/", "*.*;");
    EXPECT_EQ(t.w->lvwLocalFiles->topLevelItemCount(), 0);
    EXPECT_FALSE(t.enabled("Delete"));
    EXPECT_FALSE(t.enabled("Remove Directory")) << "the \"..\" row cannot be removed";

    // Even when the folder cannot be read, ".." stays in the list so the user can go up.
    t.w->RefreshLocalFolders(dir + "gone/", "");
    EXPECT_EQ(t.folders(), QStringList({".."})) << "an unreadable folder keeps the way up";
    EXPECT_FALSE(t.w->Busy);
}

TEST(frmFTP, ShortcutsRunOnlyWhileTheirButtonIsEnabledAndTheKeyGoesOn) {
    Window t;
    const QString dir = testenv::makeTempDir("keys") + "/";
    testenv::writeFile(dir + "a.txt", "a");
    t.w->RefreshLocalFolders(dir, "");
    t.w->RefreshLocalFiles(dir, "*.*;");
    t.w->activateWindow();
    t.w->lvwLocalFiles->setFocus();
    int seen = 0;
    // Counts every non-modifier key press that reaches the file list, and returns false so the
    // filter never swallows a key.
    struct Counter : QObject {
        int* seen;
        bool eventFilter(QObject*, QEvent* e) override {
            const int key = e->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(e)->key() : 0;
            if (key != 0 && key != Qt::Key_Control && key != Qt::Key_Shift && key != Qt::Key_Alt)
                ++*seen;
            return false;
        }
    } counter;
    counter.seen = &seen;
    t.w->lvwLocalFiles->installEventFilter(&counter);
    // Of these eight keys, only Delete, Ctrl+C and F5 match a command whose button is enabled. The
    // rest either match nothing or have a disabled button, yet all eight still reach the list.
    const std::tuple<Qt::Key, Qt::KeyboardModifiers> keys[] = {
        {Qt::Key_Delete, Qt::NoModifier},
        {Qt::Key_C, Qt::ControlModifier},
        {Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier},
        {Qt::Key_Delete, Qt::AltModifier},
        {Qt::Key_F5, Qt::ShiftModifier},
        {Qt::Key_P, Qt::ControlModifier}, // Put File(s) is disabled
        {Qt::Key_V, Qt::ControlModifier}, // so is Paste
        {Qt::Key_F5, Qt::NoModifier},
    };
    for (const auto& [key, modifiers] : keys)
        QTest::keyClick(t.w->lvwLocalFiles, key, modifiers);
    EXPECT_EQ(t.commands, QStringList({"Delete", "Copy", "Refresh"}));
    EXPECT_EQ(seen, 8) << "the focused list still received every key";
}

TEST(frmFTP, MenusTakeTheirStatesWhenTheyOpen) {
    Window t;
    const QString dir = testenv::makeTempDir("menus") + "/";
    t.w->RefreshLocalFolders(dir, "");
    t.w->RefreshLocalFiles(dir, "*.*;");
    t.w->FileAutoView = false;
    // The file menu is the parent of the Cut action, provided Cut is a plain action and not a
    // submenu.
    QMenu* file =
        t.w->MenuItem("Cut")->menu() ? nullptr : qobject_cast<QMenu*>(t.w->MenuItem("Cut")->parent());
    ASSERT_TRUE(file);
    // States are set when a menu opens, so each menu is updated by hand before it is checked: Cut
    // with an empty folder, and the auto-view check with the flag turned off.
    t.w->UpdateMenuStates(file);
    EXPECT_FALSE(t.w->MenuItem("Cut")->isEnabled());
    EXPECT_TRUE(t.w->MenuItem("Refresh")->isEnabled());
    EXPECT_FALSE(t.w->MenuItem("File AutoView")->isChecked());
    EXPECT_FALSE(t.w->MenuItem("View Externally")->isEnabled());
    auto* options = qobject_cast<QMenu*>(t.w->MenuItem("Detail View")->parent());
    t.w->UpdateMenuStates(options);
    EXPECT_TRUE(t.w->MenuItem("Detail View")->isChecked());
    EXPECT_TRUE(t.w->MenuItem("Auto File Transfer Mode")->isChecked());
    EXPECT_TRUE(t.w->MenuItem("Settings")->isEnabled());
}

TEST(frmFTP, AboutShowsTheFtpClientsOwnBox) {
    Window t;
    QString version, caption;
    QSize notice;
    QList<Qt::CursorShape> cursors;
    t.ui.onDialog([&](QDialog& dialog) {
        auto& about = dynamic_cast<frmAboutCompanion&>(dialog);
        caption = about.windowTitle();
        version = about.versionLine()->text();
        notice = about.ownershipNotice()->size();
        for (const AboutLink* link : about.links())
            cursors << link->cursor().shape();
        return int(QDialog::Accepted);
    });
    // The dispatcher is switched to run commands for real, so the menu item opens the about box.
    t.w->CommandDispatcher = [&](const QString& command) { t.w->Commands().ExecuteCommand(command); };
    t.w->MenuItem("About Tamvex FTP Client")->trigger();
    EXPECT_EQ(caption, "About Tamvex FTP Client");
    EXPECT_EQ(version, "Version 4.00.0001");
    // The notice keeps 226x29 here, while another program's about box lets it grow to its text.
    EXPECT_EQ(notice, QSize(226, 29)) << "the FTP client's notice keeps its designed size";
    ASSERT_EQ(cursors.size(), 3);
    for (Qt::CursorShape shape : cursors)
        EXPECT_NE(shape, Qt::ArrowCursor);
    frmAboutCompanion mapper(platform::Program::TQMapper, {4, 2, 96});
    EXPECT_NE(mapper.ownershipNotice()->height(), 29) << "the other programs' notice grows to its text";
}

TEST(frmFTP, UnloadDeletesTheTemporaryFilesThatAreLeft) {
    const QString dir = testenv::makeTempDir("temp") + "/";
    for (const char* name : {"a.html", "b.gif", "tail.txt"})
        testenv::writeFile(dir + name, "x");
    {
        Window t;
        // Entries are separated by NUL characters. The missing file in the middle must not stop
        // the ones after it from being deleted, and the name after the last separator is not
        // treated as an entry.
        t.w->TempFiles = dir + "a.html" + QChar(0) + dir + "gone.txt" + QChar(0) + dir + "b.gif" + QChar(0) +
                         dir + "tail.txt";
        t.w->close();
    }
    EXPECT_FALSE(QFile::exists(dir + "a.html"));
    EXPECT_FALSE(QFile::exists(dir + "b.gif"));
    EXPECT_TRUE(QFile::exists(dir + "tail.txt")) << "a name after the last NUL is no entry";
}

// The pane handlers read the window's members: none of them may still be
// listening while the window's base class tears its controls down.
TEST(frmFTP, ThePaneHandlersAreGoneBeforeTheControlsAreTornDown) {
    // Focus on the remote list first, so the pane handlers have something to react to during
    // teardown.
    auto t = std::make_unique<Window>();
    t->w->lvwRemoteFiles->setFocus();
    QApplication::processEvents();
    QPointer<PaneEvents> events = &t->w->Events();
    bool handlersAliveAtTeardown = false;
    for (QWidget* control : {static_cast<QWidget*>(t->w->lvwLocalFiles),
                             static_cast<QWidget*>(t->w->lblLocal), static_cast<QWidget*>(t->w->cboDrives)})
        QObject::connect(control, &QObject::destroyed, [&] { handlersAliveAtTeardown |= !events.isNull(); });
    t->w->close();
    t.reset();
    EXPECT_FALSE(handlersAliveAtTeardown);
    EXPECT_TRUE(events.isNull());
}

// Before the user has placed the window it opens centred on the screen,
// larger than its designed size where the screen allows, with folder lists
// that show several rows; the local folder it is left in is where the next
// start opens.
TEST(frmFTP, TheFirstStartIsCentredAndTheLocalFolderIsKeptForTheNextStart) {
    BindSettings(platform::Program::TQFtp);
    // An empty store makes this a first start, with no stored position or folder.
    DeleteSettings();
    const QString site = testenv::makeTempDir("first-start") + "/";
    {
        Window t(false);
        const QRect available = t.w->screen()->availableGeometry();
        const QRect frame(t.w->pos(), t.w->size());
        // One pixel is allowed for rounding when centring an odd difference.
        EXPECT_LE(std::abs(frame.center().x() - available.center().x()), 1) << "centred across";
        EXPECT_LE(std::abs(frame.center().y() - available.center().y()), 1) << "centred down";
        EXPECT_GE(t.w->width(), 667);
        EXPECT_GE(t.w->height(), 467);
        t.w->show();
        QApplication::processEvents();
        // Rows visible in the folder list, estimated as viewport height over line height; the max
        // guards against a zero height.
        const int rows = t.w->lvwLocalFolders->viewport()->height() /
                         std::max(1, t.w->lvwLocalFolders->fontMetrics().height());
        EXPECT_GE(rows, 4) << "the folder list shows more than a glimpse";
        t.w->RefreshLocalFolders(site, "");
        t.w->RefreshLocalFiles(site, "*.*;");
        t.w->close();
    }
    // The folder stored on close is the one last refreshed, and the next Window starts in it.
    EXPECT_EQ(stored("General", "LocalFolder"), site);
    Window again;
    EXPECT_EQ(again.w->LocalFolder(), site);
    EXPECT_TRUE(again.folders().contains(".."));
}

// The window's text is typed into the question box its commands open (a
// folder's name, a new name, a password): keys typed faster than the box
// answers reach it in the order typed, those typed while it opens included,
// and Enter queued behind them confirms them. A name the box proposes is
// typed onto, the caret at its end, as a slow typist types onto it.
TEST(frmFTP, KeysTypedAheadIntoTheQuestionBoxArriveInOrder) {
    struct Case {
        const char* command;
        const char* selected; // the file the command works on, if any
        const char* made;     // the answer typed, and what it made in the folder
    };
    // Rename proposes the current name with the caret at its end, so the typed text is appended to
    // it, while Make Directory starts empty.
    const Case cases[] = {
        {"Make Directory", nullptr, "gr33n"},
        {"Rename", "old name.txt", "old name.txtgr33n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        FtpWindow f;
        const QString folder = testenv::makeTempDir(QLatin1String(c.command)) + u'/';
        if (c.selected)
            ASSERT_TRUE(testenv::writeFile(folder + c.selected, "kept"));
        f.openLocal(folder);
        if (c.selected)
            FtpWindow::select(f.w->lvwLocalFiles, {c.selected});
        f.w->Commands().Ask = [&f](const QString& caption, const QString& text) {
            return frmInput::Ask(f.w.get(), {caption, text}).text;
        };
        TypeAheadReport typed;
        QString aheadOfTheBox;
        f.ui.onDialog([&](QDialog& box) {
            // Keys are queued before the box has shown; the line edit must already hold them, in
            // order, when the box is up.
            TypeAheadBehind(OpensWindow(box), box, QStringLiteral("gr33n"));
            aheadOfTheBox = box.findChild<QLineEdit*>()->text();
            typed = TypeIntoEveryBox(box, QStringLiteral("gr33n"));
            box.findChild<QLineEdit*>()->setFocus();
            // Enter is queued behind the typed text and confirms the box with it.
            TypeAhead(box, QStringLiteral("\r"));
            return box.result();
        });
        f.w->ExecuteCommand(QLatin1String(c.command));
        EXPECT_EQ(aheadOfTheBox, QLatin1String(c.made));
        EXPECT_EQ(typed.typedInto, QStringList({"QLineEdit txtInput"}));
        EXPECT_EQ(typed.outOfOrder, QStringList());
        EXPECT_EQ(typed.emojiLost, QStringList());
        // The folder's one entry proves the answer was used: a new folder, or the renamed file.
        EXPECT_EQ(QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{c.made});
    }
}

// Told to end (SIGTERM, what a logout sends), the real client closes its
// window as Exit does: its settings are written and it ends of itself,
// rather than being killed by the signal with nothing written.
TEST(RealFtpClient, ToldToEndWritesItsSettingsAndEnds) {
    const QString program = QCoreApplication::applicationDirPath() + "/tqftp";
    ASSERT_TRUE(QFileInfo(program).isExecutable());
    const QString data = testenv::makeTempDir("data");
    const QString config = testenv::makeTempDir("config");
    // The client gets its own data and config folders, so what it writes on ending can be found
    // and counted.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TAMVEX_HOME", data);
    environment.insert("XDG_CONFIG_HOME", config);
    QProcess client;
    client.setProcessEnvironment(environment);
    // The client's output goes to the test's own channels.
    client.setProcessChannelMode(QProcess::ForwardedChannels);
    client.start(program, {});
    ASSERT_TRUE(client.waitForStarted(testenv::kWaitMs));
    // It fills its data folder once it hears the signal.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !QDir(data).isEmpty(); }, testenv::kWaitMs));
    // A normal exit with code 0 after the signal shows the client closed itself rather than being
    // killed by the signal.
    client.terminate();
    ASSERT_TRUE(client.waitForFinished(testenv::kWaitMs));
    EXPECT_EQ(client.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(client.exitCode(), 0);
    QStringList written;
    // Exactly one file in the config tree must hold the local folder setting, the sign that the
    // settings were written once on close.
    QDirIterator files(config, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        if (testenv::readFile(files.next()).contains("LocalFolder"))
            written << files.fileName();
    EXPECT_EQ(written.size(), 1) << written.join(", ").toStdString();
}
