// The options' dialogs in the real main window: the first start on a fresh
// home runs the configuration wizard once and then the start page, and a
// key changed in the customise dialog works at once and after a restart.
#include "core/ProgramPath.h"
#include "core/Settings.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "mainwindow/MainWindowCommands.h"
#include "mainwindow/frmMain.h"
#include "options/frmConfigurationWizard.h"
#include "options/frmCustomize.h"
#include "options/frmStartPage.h"
#include "platform/RichTextBox.h"
#include "platform/UiSeam.h"
#include "tests/support/TestEnvironment.h"
#include "tools/EditingTools.h"
#include "tools/frmFind.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Loads, shows and activates a window and waits for its first activation.
void start(frmMain& window) {
    window.Load();
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, testenv::kWaitMs));
    for (int i = 0; i < 400 && window.fields().FirstActivation; ++i)
        QTest::qWait(5);
    ASSERT_FALSE(window.fields().FirstActivation);
}

// Answers the configuration wizard (the grid placed by `gridChoice`) and then
// the start page.
void answerTheFirstStart(platform::ScriptedUi& ui, int gridChoice) {
    ui.onDialog([gridChoice](QDialog& dialog) {
        auto& wizard = dynamic_cast<frmConfigurationWizard&>(dialog);
        wizard.opgResolution()->button(2)->setChecked(true);
        for (int i = 0; i < 5; ++i)
            wizard.Next();
        wizard.opgPropertySheet()->button(gridChoice)->setChecked(true);
        wizard.Finish();
        return dialog.result();
    });
    ui.onDialog([](QDialog& dialog) {
        dynamic_cast<frmStartPage&>(dialog).cmdDone()->click();
        return dialog.result();
    });
}

} // namespace

TEST(FirstRun, TheWizardRunsOnceThenTheStartPageEveryTime) {
    modMain::SetProgramPath(modMain::ResolveProgramPath());
    platform::ScriptedUi ui;
    answerTheFirstStart(ui, 0); // the grid in the side pane, against the advice
    {
        frmMain window;
        start(window);
        EXPECT_EQ(ui.dialogNames(), QStringList({"frmConfigurationWizard", "frmStartPage"}));
        EXPECT_FALSE(window.fields().EditorPropsIsStandalone) << "the grid went into the side pane";
        EXPECT_TRUE(window.fields().AlwaysShowDropDownTabstrip);
        window.close();
    }
    EXPECT_EQ(modMain::GetRegEntry("General", "Version"), "4.0");
    EXPECT_EQ(modMain::GetRegEntry("Plugins\\Configuration Wizard", "ScreenResolution"), "1024x768");
    EXPECT_EQ(modMain::GetRegEntry("General", "ShowStartPage"), "1");
    ui.onDialog([](QDialog& dialog) {
        auto& page = dynamic_cast<frmStartPage&>(dialog);
        page.chkDontShow()->setChecked(true);
        page.ClickOption(0);
        return dialog.result();
    });
    {
        frmMain window;
        start(window);
        EXPECT_EQ(ui.dialogNames().mid(2), QStringList({"frmStartPage"})) << "no second wizard";
        EXPECT_TRUE(window.rtbText()->Text().toUpper().startsWith("<!DOCTYPE HTML>"))
            << "a page from the template";
        window.close();
    }
    EXPECT_EQ(modMain::GetRegEntry("General", "ShowStartPage"), "0");
}

TEST(FirstRun, AChangedKeyWorksAtOnceAndAfterARestart) {
    modMain::SetProgramPath(modMain::ResolveProgramPath());
    modMain::SaveRegEntry("General", "Version", "4.0");
    modMain::SaveRegEntry("General", "ShowStartPage", "0");
    platform::ScriptedUi ui;
    ui.onDialog([](QDialog& dialog) {
        auto& customize = dynamic_cast<frmCustomize&>(dialog);
        const auto found = customize.lvwHotkeys()->findItems("Find", Qt::MatchExactly);
        customize.SelectRow(customize.lvwHotkeys()->indexOfTopLevelItem(found.value(0)));
        customize.cboHotkeys()->setCurrentText("Ctrl+Alt+F");
        customize.cmdOK()->click();
        return dialog.result();
    });
    {
        frmMain window;
        start(window);
        window.FunctionDispatch("Customize");
        const clsHotkey* binding = window.commands().HotkeyTable.Binding("Ctrl+Alt+F");
        ASSERT_NE(binding, nullptr);
        EXPECT_EQ(binding->action, "Find");
        EXPECT_EQ(window.commands().HotkeyTable.Binding("Ctrl+F"), nullptr);
        window.rtbText()->textBox()->setFocus();
        QTest::keyClick(window.rtbText()->textBox(), Qt::Key_F, Qt::ControlModifier | Qt::AltModifier);
        frmFind* find = static_cast<EditingTools&>(*window.seams().tools).findDialog();
        ASSERT_NE(find, nullptr);
        EXPECT_TRUE(find->isVisible());
        window.close();
    }
    frmMain again;
    again.Load();
    const clsHotkey* binding = again.commands().HotkeyTable.Binding("Ctrl+Alt+F");
    ASSERT_NE(binding, nullptr);
    EXPECT_EQ(binding->action, "Find");
}

// The grid moved out of the side pane by the wizard leaves no empty
// Attributes view behind, also when that view was the one shown.
TEST(FirstRun, TheGridMovedRightLeavesNoEmptyAttributesView) {
    modMain::SetProgramPath(modMain::ResolveProgramPath());
    modMain::SaveRegEntry("Window", "DocSourceSidePaneView", "1");
    platform::ScriptedUi ui;
    answerTheFirstStart(ui, 1); // the grid in a window of its own
    frmMain window;
    start(window);
    EXPECT_TRUE(window.fields().EditorPropsIsStandalone);
    EXPECT_NE(window.seams().state.SidePaneView, 1) << "the side pane shows no Attributes view";
    EXPECT_NE(window.fields().DocSourceSidePaneView, 1);
    window.close();
}
