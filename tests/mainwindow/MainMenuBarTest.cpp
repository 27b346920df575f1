// The menu bar and hot keys on a real window, offscreen.
#include "mainwindow/MainMenuBar.h"

#include "RecordingSeams.h"
#include "ScriptedReporter.h"
#include "mainwindow/FunctionDispatch.h"
#include "mainwindow/Hotkeys.h"
#include "mainwindow/HotkeysEventFilter.h"
#include "mainwindow/MainWindowCommands.h"
#include "mainwindow/MainWindowSeams.h"
#include "mainwindow/TagDatabase.h"
#include "tests/support/TestEnvironment.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A window with the shipped tag database and hot keys, its menu bar, and a
// text box that has the focus; commands are recorded.
struct Window {
    QMainWindow window;
    QPlainTextEdit* text = new QPlainTextEdit(&window);
    TagDatabase tags;
    Hotkeys hotkeys;
    MainMenu menu;
    MainWindowState state;
    QStringList commands;
    ScriptedReporter reporter;
    std::unique_ptr<MainMenuBar> bar;
    std::unique_ptr<HotkeysEventFilter> keys;

    Window() {
        const QString data = testenv::shippedDataDir();
        tags.LoadTagDefinitions(data + "/config/Tags.dat", reporter.reporter());
        hotkeys.LoadHotkeys(data + "/config/Hotkeys.dat", reporter.reporter());
        menu.BuildMenus(false, hotkeys, tags, reporter.reporter());
        MainMenu::Actions actions{[this](const QString& c) { commands << c; },
                                  [this] { commands << "<new document dialog>"; },
                                  [this](const QString& p) { commands << "<open " + p + ">"; },
                                  [this](const QString& p) { commands << "<open project " + p + ">"; }};
        bar = std::make_unique<MainMenuBar>(menu, *window.menuBar(), actions,
                                            [this]() -> const MainWindowState& { return state; });
        keys = std::make_unique<HotkeysEventFilter>(window, hotkeys, [this](const QString& c) {
            commands << c;
            return false;
        });
        window.setCentralWidget(text);
        window.show();
        window.activateWindow();
        text->setFocus();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window, testenv::kWaitMs));
    }
};

} // namespace

TEST(MainMenuBar, ShowsTheMenusWithTheirHotKeyTexts) {
    Window w;
    const QList<QAction*> top = w.window.menuBar()->actions();
    ASSERT_EQ(top.size(), 10);
    EXPECT_EQ(top[6]->text(), "Ta&gs");
    EXPECT_EQ(w.bar->Action(MainMenu::Search, 0)->text(), "&Find...\tCtrl+F");
    EXPECT_TRUE(w.bar->Action(MainMenu::Search, 0)->shortcut().isEmpty());
    EXPECT_TRUE(w.bar->Action(MainMenu::Edit, 1)->isSeparator());
    EXPECT_TRUE(w.bar->Action(MainMenu::Edit, 1)->text().isEmpty()) << "no section title";
    QMenu* physical = w.bar->Action(MainMenu::Tags, 6)->menu();
    ASSERT_TRUE(physical);
    EXPECT_EQ(physical, w.bar->Menu(MainMenu::TagsPhysicalFont));
    EXPECT_EQ(physical->actions().first()->text(), "Base Font");

    w.bar->Action(MainMenu::Search, 0)->trigger();
    w.bar->Action(MainMenu::File, 0)->trigger();
    physical->actions().first()->trigger();
    EXPECT_EQ(w.commands, QStringList({"Find", "<new document dialog>", "Base Font"}));

    w.state.WorkspaceView = 3;
    emit w.bar->Menu(MainMenu::View)->aboutToShow();
    EXPECT_TRUE(w.bar->Action(MainMenu::View, 2)->isChecked());
    EXPECT_FALSE(w.bar->Action(MainMenu::View, 0)->isChecked());

    w.menu.SetRecentList(MainMenu::FileMRU, {"/tmp/R&D.html"});
    w.bar->Sync();
    EXPECT_EQ(w.bar->Action(MainMenu::FileMRU, 0)->text(), "/tmp/R&&D.html");
    EXPECT_FALSE(w.bar->Action(MainMenu::FileMRU, 1)->isVisible());
    w.bar->Action(MainMenu::FileMRU, 0)->trigger();
    EXPECT_EQ(w.commands.last(), "<open /tmp/R&D.html>");
}

TEST(MainMenuBar, BoundKeysRunTheirCommandAndUnboundKeysReachTheControl) {
    Window w;
    QTest::keyClick(w.text, Qt::Key_F, Qt::ControlModifier);
    QTest::keyClick(w.text, Qt::Key_F5, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(w.text, Qt::Key_Tab);
    QTest::keyClick(w.text, Qt::Key_X);
    QTest::keyClick(w.text, Qt::Key_1, Qt::KeypadModifier | Qt::ControlModifier);
    // Ctrl with the keypad's 1 is not Ctrl+1 (Document Source): it goes on to
    // the control, which types it.
    EXPECT_EQ(w.commands, QStringList({"Find", "Refresh Syntax Highlighting", "Indent"}));
    EXPECT_EQ(w.text->toPlainText(), "x1");
}

TEST(MainMenuBar, BoundKeysWorkWhileTheWindowIsNotActiveAgainYet) {
    // As after a dialog closed: the window is not the active one, yet keys
    // still reach its focus widget; a bound Alt key must not type its letter.
    Window w;
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other, testenv::kWaitMs));
    ASSERT_EQ(w.window.focusWidget(), w.text);
    QTest::keyClick(w.text, Qt::Key_W, Qt::AltModifier);
    QTest::keyClick(w.text, Qt::Key_X);
    EXPECT_EQ(w.commands, QStringList({"Word Wrap"}));
    EXPECT_EQ(w.text->toPlainText(), "x");
}

TEST(MainMenuBar, DispatcherAndMenusMeetThroughTheSeams) {
    // The stand-in services: no document is open, so edit commands do nothing
    // and view commands reach their seams.
    CallLog log;
    MainWindowSeams services;
    services.tools = std::make_unique<RecordingTools>(log);
    services.commands = std::make_unique<RecordingSeams>(log);
    ScriptedReporter reporter;
    services.report = reporter.reporter();
    MainWindowCommands commands(services.context());
    MainMenu& menu = commands.Menus;
    commands.BuildMenus(false);
    const MainMenu::Actions actions = commands.MenuActions();
    menu.Click(MainMenu::Edit, 3, actions);  // Copy, no document
    menu.Click(MainMenu::View, 2, actions);  // Web View
    menu.Click(MainMenu::Tags, 0, actions);  // Start Tag
    menu.Click(MainMenu::Help, 11, actions); // About
    EXPECT_EQ(log.calls, QStringList({"seam.WebView", "tools.InsertElement(Start Tag)", "seam.AboutTamvex"}));
    EXPECT_TRUE(reporter.numbers.empty());
}
