/*
 * Runs MainWindowAdapter against a real QMainWindow. The adapter finds the window's controls by
 * object name (picWorkspace, rtbText and heDesign), reports where the workspace sits, and moves
 * the focus only to a control that exists and is visible. It forwards Form_Resize to its
 * onFormResize hook. A second test connects a selector button on the cbrMain toolbar through
 * MainWindowCommands and follows a press from the pop-up menu to the dispatched tool command.
 */
#include "mainwindow/MainWindowAdapter.h"

#include "RecordingMainWindow.h"
#include "controls/Coolbar.h"
#include "controls/IconMenu.h"
#include "mainwindow/DocumentPrinter.h"
#include "mainwindow/MainWindowCommands.h"
#include "tests/support/TestEnvironment.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

TEST(MainWindowAdapter, FindsTheWindowsControlsByName) {
    DocumentPrinter printer;
    QMainWindow window;
    auto* client = new QWidget(&window);
    window.setCentralWidget(client);
    auto* workspace = new QWidget(client);
    workspace->setObjectName("picWorkspace");
    workspace->move(150, 60);
    auto* source = new QPlainTextEdit(workspace);
    source->setObjectName("rtbText");
    auto* design = new QPlainTextEdit(workspace);
    design->setObjectName("heDesign");
    IconMenu iconMenu;
    MainWindowAdapter adapter(window, iconMenu, printer);
    window.show();
    design->hide();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, testenv::kWaitMs));
    // The origin is picWorkspace's position within its parent, the 150, 60 it was moved to.
    EXPECT_EQ(adapter.WorkspaceOrigin(), QPoint(150, 60));
    adapter.FocusIfVisible(MainWindowPort::Control::SourceEditor);
    EXPECT_EQ(QApplication::focusWidget(), source);
    adapter.FocusIfVisible(MainWindowPort::Control::DesignEditor); // hidden: the focus stays
    adapter.FocusIfVisible(MainWindowPort::Control::WebBrowser);   // absent
    EXPECT_EQ(QApplication::focusWidget(), source);
    int layouts = 0;
    adapter.onFormResize = [&] { ++layouts; };
    // Form_Resize runs the hook but picWorkspace_Resize does not, so the count ends at 1.
    adapter.Form_Resize();
    adapter.picWorkspace_Resize();
    EXPECT_EQ(layouts, 1);
    EXPECT_EQ(MainWindowAdapter::ToolbarName(MainWindowPort::Toolbar::Web), "cbrWeb");
}

// The whole road of a selector on a real window: the pop-up menu opens below
// the button, its chosen item is dispatched, the button is drawn anew.
TEST(MainWindowAdapter, ASelectorPopupChoiceIsDispatched) {
    RecordingMainWindow w;
    DocumentPrinter printer;
    QMainWindow window;
    auto* client = new QWidget(&window);
    window.setCentralWidget(client);
    auto* cbrMain = new Coolbar(client);
    cbrMain->setObjectName("cbrMain");
    cbrMain->Add(CB_SELECTOR, "Open", {}, "open");
    cbrMain->Refresh();
    MainWindowAdapter adapter(window, w.iconMenu, printer);
    MainWindowContext context = w.makeContext();
    context.window = &adapter;
    MainWindowCommands commands(context);
    commands.Toolbars.ConnectToolbars(window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, testenv::kWaitMs));

    QStringList shown;
    QPoint at;
    // Queued before the press, this finds the active pop-up once the event loop runs, records
    // where it opened and the text of each item, and then triggers the third item.
    QTimer::singleShot(0, [&shown, &at] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(popup, nullptr);
        at = popup->pos();
        for (QAction* action : popup->actions())
            shown << action->text();
        popup->actions().at(2)->trigger();
        popup->close();
    });
    w.log.calls.clear();
    // The 0 and 26 are the point on the bar where the menu should open; the check below expects
    // the pop-up's top-left corner at that point of the client area, in screen coordinates.
    emit cbrMain->ButtonPress("Selector:Open", 0, 26);
    QCoreApplication::processEvents();
    EXPECT_EQ(shown.size(), 3);
    EXPECT_EQ(at, client->mapToGlobal(QPoint(0, 26)));
    // The log was cleared before the press, so the third item's command, tools.ConvertTextFile, is
    // the only call made.
    EXPECT_EQ(w.log.calls, QStringList({"tools.ConvertTextFile"}));
}
