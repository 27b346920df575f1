// The settings dialog opened from the real main window: what OK brings the running window in line with,
// that Cancel changes nothing, and external applications run from the toolbar with the current file.
#include "controls/Coolbar.h"
#include "controls/PropertySheet.h"
#include "core/ProgramPath.h"
#include "core/Settings.h"
#include "documents/DocumentWorkspace.h"
#include "documents/clsDocument.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "editor/SyntaxScheme.h"
#include "mainwindow/MainWindowControls.h"
#include "mainwindow/TabStripFrame.h"
#include "mainwindow/frmMain.h"
#include "options/SyntaxSchemePage.h"
#include "options/frmSettings.h"
#include "platform/RichTextBox.h"
#include "platform/UiSeam.h"
#include "tests/support/LoadedMainWindow.h"
#include "tests/support/TestEnvironment.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Adds to the loaded main window a settings round trip and a count of toolbar items by key prefix.
class LoadedWindow : public testenv::LoadedMainWindow {
public:
    Coolbar& mainToolbar() { return *window.controls()->cbrMain; }
    // Opens the settings dialog, lets `change` work on it, then presses OK (or Cancel).
    void settings(const std::function<void(frmSettings&)>& change, bool ok = true) {
        // The handler captures change by reference, so the dialog must come up within the
        // FunctionDispatch call below, while change is still alive.
        ui.onDialog([&](QDialog& dialog) {
            auto& settings = dynamic_cast<frmSettings&>(dialog);
            change(settings);
            (ok ? settings.cmdOK : settings.cmdCancel)->click();
            return settings.result();
        });
        window.FunctionDispatch("Settings");
    }
    // Counts toolbar items whose key starts with keyPrefix. Toolbar items are numbered from 1, so
    // the loop runs 1..Count.
    int count(const QString& keyPrefix) {
        int n = 0;
        for (int i = 1; i <= mainToolbar().Count(); ++i)
            n += mainToolbar().Item(i)->Key.startsWith(keyPrefix) ? 1 : 0;
        return n;
    }
};

// A program that writes each argument it gets on a line of its own into `out`.
QString recordingProgram(const QString& out) {
    // The space in the name checks that paths with blanks run as one program.
    const QString path = testenv::makeTempDir("bin") + "/record args";
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // The arguments go to a .tmp file that is then moved to out. A waiter polling for out
    // therefore never reads a half-written file.
    file.write(QString("#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '%1.tmp'\nmv '%1.tmp' '%1'\n")
                   .arg(out)
                   .toUtf8());
    file.close();
    // The script needs the owner's execute bit to be started directly.
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    return path;
}

} // namespace

// The document is marked unmodified first. The last check then shows that re-colouring the text
// after OK does not count as an edit.
TEST(ApplyingSettings, TheEditorFontAndColoursShowAtOnceAndAreStored) {
    LoadedWindow window;
    window->documents().NewDocument(QString(), false, false);
    window->rtbText()->SetText("<P>text</P>");
    ASSERT_NE(window->documents().Current(), nullptr);
    window->documents().Current()->Modified = false;
    window.settings([](frmSettings& d) {
        d.cboEditorFontSize->setEditText("16");
        d.schemes->lstSchemes->setCurrentRow(1);
        d.schemes->chkSchemeBold->click();
    });
    EXPECT_EQ(window->rtbText()->textBox()->font().pointSize(), 16);
    EXPECT_EQ(modMain::GetRegEntry("Editor", "FontSize"), "16");
    // Row 1 of the scheme list is entry 1 of the current scheme, and it is now bold. The stored
    // string and the editor's RTF must show the same change.
    EXPECT_TRUE(modMain::CurrentSyntaxScheme()[1].Bold);
    EXPECT_TRUE(modMain::GetRegEntry("General", "SyntaxSchemes").startsWith("0;0;0;1;0;8388608;"));
    EXPECT_TRUE(window->rtbText()->TextRTF().contains("\\b\\cf0 <P>"))
        << window->rtbText()->TextRTF().toStdString();
    EXPECT_FALSE(window->documents().Current()->Modified);
}

// Each change touches a different setting: the sheet placement, the scheme, and the Netscape path.
// After Cancel, none of them reaches the window, the toolbar or the stored settings.
TEST(ApplyingSettings, CancelChangesNothingInTheWindow) {
    LoadedWindow window;
    const int buttons = window.mainToolbar().Count();
    const SyntaxScheme scheme = modMain::CurrentSyntaxScheme();
    window.settings(
        [](frmSettings& d) {
            d.findChild<QCheckBox*>("chkPropertySheetSidebar")->setChecked(false);
            d.schemes->cmdSchemesDefaults->click();
            d.txtFile[1]->setText("/usr/bin/env");
        },
        false);
    EXPECT_FALSE(window->fields().EditorPropsIsStandalone);
    EXPECT_TRUE(window->fields().NetscapePath.isEmpty());
    EXPECT_EQ(window.mainToolbar().Count(), buttons);
    EXPECT_EQ(modMain::CurrentSyntaxScheme(), scheme);
    EXPECT_EQ(modMain::GetRegEntry("Windows\\Main", "EditorPropsIsStandalone"), "0");
    EXPECT_EQ(modMain::GetRegEntry("External Applications", "NetscapePath").trimmed(), "");
}

TEST(ApplyingSettings, TheToolbarIsRebuiltForTheViewWithOneSetOfApplicationButtons) {
    // The program is only a named executable here. Its output file is never expected.
    const QString program = recordingProgram(testenv::homeDir() + "/unused");
    LoadedWindow window;
    window->documents().NewDocument(QString(), false, false);
    // View 3 is the web view that Web View switches to, in which editing buttons are expected to
    // be off.
    window->FunctionDispatch("Web View");
    ASSERT_EQ(window->seams().state.WorkspaceView, 3);
    window.settings([&](frmSettings& d) {
        d.txtFile[1]->setText("/usr/bin/env");
        d.lstExtApps->setCurrentRow(0);
        d.txtExtAppName->setText("Recorder");
        d.txtFile[2]->setText(program);
    });
    // A second OK with nothing changed rebuilds the toolbar again. The counts below check that the
    // rebuild does not add a second set of application buttons.
    window.settings([](frmSettings&) {});
    EXPECT_EQ(window.count("ExtApp"), 1);
    EXPECT_EQ(window.count("bar9999"), 1);
    EXPECT_EQ(window.mainToolbar().Item("ExtApp1")->ToolTip, "Recorder");
    EXPECT_EQ(window->fields().NetscapePath, "/usr/bin/env");
    EXPECT_TRUE(window.mainToolbar().Item("View in Netscape")->Enabled);
    // In the web view Cut and syntax refresh stay disabled after the rebuild. View in Netscape is
    // enabled once a path is set.
    EXPECT_FALSE(window.mainToolbar().Item("Cut")->Enabled);
    EXPECT_FALSE(window.mainToolbar().Item("Refresh Syntax Highlighting")->Enabled);

    window->FunctionDispatch("Document Source");
    // The path is cleared from the source view, so both the enabled refresh and the disabled
    // Netscape button follow from this rebuild.
    window.settings([](frmSettings& d) { d.txtFile[1]->setText(""); });
    EXPECT_TRUE(window.mainToolbar().Item("Refresh Syntax Highlighting")->Enabled);
    EXPECT_FALSE(window.mainToolbar().Item("View in Netscape")->Enabled);
}

TEST(ApplyingSettings, TheAttributeSheetMovesBetweenTheSidePaneAndItsOwnPane) {
    LoadedWindow window;
    TabStripFrame& tabs = *window->controls()->tsSidePane;
    window->FunctionDispatch("Attributes");
    ASSERT_TRUE(tabs.HasTab("Attributes"));
    // Unchecking the sidebar option keeps the sheet shown, but moves it out of the side pane. The
    // pane then leaves view 1, and the choice is stored as "1".
    window.settings(
        [](frmSettings& d) { d.findChild<QCheckBox*>("chkPropertySheetSidebar")->setChecked(false); });
    EXPECT_TRUE(window->fields().EditorPropsIsStandalone);
    EXPECT_TRUE(window->fields().ShowEditorProps);
    EXPECT_FALSE(tabs.HasTab("Attributes"));
    EXPECT_NE(window->seams().state.SidePaneView, 1);
    EXPECT_EQ(modMain::GetRegEntry("Windows\\Main", "EditorPropsIsStandalone"), "1");

    // Checking it again puts the tab back first and selects it as side pane view 1.
    window.settings(
        [](frmSettings& d) { d.findChild<QCheckBox*>("chkPropertySheetSidebar")->setChecked(true); });
    EXPECT_FALSE(window->fields().EditorPropsIsStandalone);
    ASSERT_TRUE(tabs.HasTab("Attributes"));
    EXPECT_EQ(tabs.Tabs()->tabData(0).toString(), "Attributes");
    EXPECT_EQ(window->seams().state.SidePaneView, 1);
}

TEST(ApplyingSettings, AnExternalApplicationRunsWithTheCurrentFileAsOneArgument) {
    const QString out = testenv::homeDir() + "/arguments.txt";
    const QString program = recordingProgram(out);
    const QString page = testenv::makeTempDir("My Site") + "/index page.html";
    QFile pageFile(page);
    ASSERT_TRUE(pageFile.open(QIODevice::WriteOnly));
    pageFile.write("<HTML></HTML>");
    pageFile.close();
    // The entries are saved before the window loads, so the toolbar is built with ExtApp2 from
    // them.
    modMain::SaveRegEntry("External Applications", "File2", program);
    // %1 stands for the current file. With the blanks in "My Site" and "index page.html" it must
    // still arrive as one argument. The quoted "two words" also stays one argument.
    modMain::SaveRegEntry("External Applications", "Param2", "--open %1 \"two words\"");
    LoadedWindow window;
    ASSERT_TRUE(window->documents().OpenDocument(page, false, true, false));
    ASSERT_NE(window.mainToolbar().Item("ExtApp2"), nullptr);
    window->FunctionDispatch("ExtApp2");
    // The program runs apart from the test, so the test waits for the file. Thanks to the script's
    // move, once the file exists it holds every argument.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(out); }, testenv::kWaitMs));
    QFile result(out);
    ASSERT_TRUE(result.open(QIODevice::ReadOnly));
    // Each argument is on its own line, so "--open", the full path and "two words" give exactly
    // three lines.
    EXPECT_EQ(QString::fromUtf8(result.readAll()), "--open\n" + page + "\ntwo words\n");
    EXPECT_TRUE(window.ui.messages().empty());
}
