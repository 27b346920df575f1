// The live main window's folder box: the Local Files view shows it in its place, and the window's
// procedures reach it through their port.
#include "../support/TestEnvironment.h"
#include "Dev/Controls/folderbox/FolderBox.h"
#include "controls/Coolbar.h"
#include "core/ProgramPath.h"
#include "mainwindow/MainWindowControls.h"
#include "mainwindow/frmMain.h"
#include "panes/SidePanePicture.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

TEST(FolderBoxInMainWindow, TheLocalFilesViewShowsTheFolderBoxWhichThePortSteers) {
    // The program path is resolved and set before the window loads.
    modMain::SetProgramPath(modMain::ResolveProgramPath());
    frmMain window;
    window.Load();
    window.fields().FirstActivation = false;
    window.resize(1000, 720);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, testenv::kWaitMs));
    MainWindowControls* controls = window.controls();
    FolderBox* box = controls->fbFolders;

    controls->ShowSidePaneView(2);
    ASSERT_TRUE(box->isVisible());
    const QSize pane = controls->picSidePane->size();
    // The box takes 40% of the side pane's height, inset 3 pixels on each side, and the coolbar
    // starts 6 pixels below it; a 500-pixel pane gives a 200-pixel box and the coolbar at y 206.
    const int treeHeight = qRound(0.4 * pane.height());
    EXPECT_EQ(box->geometry(), QRect(3, 3, pane.width() - 6, treeHeight));
    EXPECT_EQ(controls->cbrSidepane->y(), treeHeight + 6);

    const QString folder = testenv::makeTempDir("live") + "/nested/deeper";
    ASSERT_TRUE(QDir().mkpath(folder));
    QSignalSpy changes(box, &FolderBox::PathChange);
    // The path is set through the window's port, not the widget, yet the widget emits PathChange
    // once and reports the path with a trailing slash.
    window.seams().folderBox->SetPath(folder);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(window.seams().folderBox->Path(), folder + u'/');
    EXPECT_EQ(box->tvwFolders()->currentItem()->text(0), "deeper");

    // Switching to view 5 hides the box, and the coolbar moves up to y 2.
    controls->ShowSidePaneView(5);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(controls->cbrSidepane->y(), 2);
}

} // namespace
