// The main window's editor completes tags from the window's tag database, and
// the keys of an open list reach the editor before the window's hot keys.
#include "core/ProgramPath.h"
#include "core/Settings.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "mainwindow/frmMain.h"
#include "platform/RichTextBox.h"
#include "platform/UiSeam.h"
#include "tests/support/LoadedMainWindow.h"
#include "tests/support/TestEnvironment.h"

#include <QTest>
#include <gtest/gtest.h>

TEST(frmMainCompletion, TypedTagIsCompletedFromTheWindowsTagDatabase) {
    modMain::SetProgramPath(modMain::ResolveProgramPath());
    platform::ScriptedUi ui;
    modMain::SaveRegEntry("General", "StartupDocument", "0"); // an empty first document
    testenv::firstRunDone();
    frmMain window;
    window.Load();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, testenv::kWaitMs));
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

// A user types a whole anchor, taking A from the tag list with Space: the
// ">" and the closing quote that the completions wrote are typed over, not
// doubled; in a script block "<" is an operator and opens no list.
TEST(frmMainCompletion, TypingOnAfterACompletionLeavesNoCharacterTwice) {
    testenv::LoadedMainWindow loaded;
    frmMain& window = loaded.window;
    RTFEditor& editor = *window.rtbText();
    editor.textBox()->setFocus();
    QTest::keyClicks(editor.textBox(), "<a");
    ASSERT_TRUE(window.ilbEditor()->IsVisible());
    QTest::keyClicks(editor.textBox(), " href=\"y.html\">go");
    EXPECT_EQ(editor.Text(), "<A href=\"y.html\">go</A>");

    editor.SetText(QString());
    QTest::keyClicks(editor.textBox(), "<a ");
    ASSERT_TRUE(window.ilbEditor()->IsVisible()) << "the attribute list";
    QTest::keyClicks(editor.textBox(), "hr");
    QTest::keyClick(editor.textBox(), Qt::Key_Tab);
    QTest::keyClicks(editor.textBox(), "y.html\">go");
    EXPECT_EQ(editor.Text(), "<A HREF=\"y.html\">go</A>");

    editor.SetText("<SCRIPT>\r\n</SCRIPT>");
    editor.SetSelStart(8);
    QTest::keyClicks(editor.textBox(), "if (i<n) i++;");
    EXPECT_FALSE(window.ilbEditor()->IsVisible());
    EXPECT_EQ(editor.Text(), "<SCRIPT>if (i<n) i++;\r\n</SCRIPT>");
}
