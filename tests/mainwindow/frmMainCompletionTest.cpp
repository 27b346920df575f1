// The main window's editor completes tags from the window's tag database, and
// the keys of an open list reach the editor before the window's hot keys.
#include "core/ProgramPath.h"
#include "core/Settings.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "mainwindow/frmMain.h"
#include "platform/RichTextBox.h"
#include "platform/UiSeam.h"

#include <QTest>
#include <gtest/gtest.h>

TEST(frmMainCompletion, TypedTagIsCompletedFromTheWindowsTagDatabase) {
    modMain::SetProgramPath(modMain::ResolveProgramPath());
    platform::ScriptedUi ui;
    modMain::SaveRegEntry("General", "StartupDocument", "0"); // an empty first document
    frmMain window;
    window.Load();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    RTFEditor& editor = *window.rtbText();
    editor.textBox()->setFocus();
    QTest::keyClicks(editor.textBox(), "<tabl");
    ASSERT_TRUE(window.ilbEditor()->IsVisible());
    QTest::keyClick(editor.textBox(), Qt::Key_Tab);
    EXPECT_EQ(editor.Text(), "<TABLE></TABLE>");
    EXPECT_EQ(editor.SelStart(), 7);
    EXPECT_FALSE(window.ilbEditor()->IsVisible());
    EXPECT_FALSE(editor.ListTakesKey(9, 0)) << "without a list Tab is the window's again";
}
