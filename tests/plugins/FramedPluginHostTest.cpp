// Plug-ins built on the framework, run by the real plug-in host in a real
// main window offscreen: the wizard window from the Tools menu, the
// refusals through the program's message boxes, the custom colours each
// library keeps, and what a framed library exports.
#include "controls/HotButton.h"
#include "controls/frmColor.h"
#include "core/CustomColors.h"
#include "core/modGDI.h"
#include "documents/DocumentWorkspace.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "mainwindow/frmMain.h"
#include "projects/PluginLibrary.h"
#include "tests/support/LoadedMainWindow.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/WindowChildren.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using testenv::button;
using testenv::child;

// The three framed plug-ins, all installed together by the tests that run more than one library.
const QStringList kFramed = {"TQTestFramed", "TQTestFramedOther", "TQTestFramedProject"};

// Copies each named library from the build's plug-in folder into a fresh temporary folder and
// points PluginLibrary there. The old copy is removed first because QFile::copy does not overwrite
// an existing file. TearDown resets the folder afterwards.
void usePlugins(const QStringList& components) {
    const QString folder = testenv::makeTempDir("framed") + u'/';
    for (const QString& component : components) {
        QFile::remove(folder + component + ".so");
        EXPECT_TRUE(QFile::copy(QStringLiteral(TAMVEX_TEST_PLUGIN_DIR "/") + component + ".so",
                                folder + component + ".so"));
    }
    PluginLibrary::SetFolder(folder);
}

// What a framed plug-in wrote when its window unloaded, by name.
QMap<QString, QString> logOf(const QString& component) {
    // The log sits in the program's config folder. Each line splits at its first '=', so a value
    // may itself hold '='. The file is removed after reading, so the next run of the same library
    // writes a fresh log.
    QFile file(modMain::ProgramPath() + "config/" + component + ".log");
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << component.toStdString();
    QMap<QString, QString> answers;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts))
        answers.insert(line.section(u'=', 0, 0), line.section(u'=', 1));
    file.remove();
    return answers;
}

using testenv::button;
using testenv::child;

// Space released on the focused button drops its pop-up.
void clickColorButton(HotButton& button) {
    button.setFocus();
    QTest::keyClick(&button, Qt::Key_Space);
}

// The custom cell of slot 0 in a shown colour pop-up.
int firstCustomCell(frmColor& popup) {
    // Renders the shown pop-up to an image and turns the pixel at a fixed point back into the
    // program's colour number through modGDI.
    return modGDI::FromQColor(popup.grab().toImage().pixelColor(1 + 5, 1 + 11 * 12 + 5));
}

// Opens the colour pop-up of the framed wizard's window, notes its first
// custom cell, and mixes `mixed` (a custom colour set in the host's colour
// dialog) or, without one, cancels the pop-up.
void dropPopup(testenv::LoadedMainWindow& main, QWidget& window, int& cellShown, int mixed) {
    // The pop-up is shown before the cell is read so that grab has something drawn. With no colour
    // to mix, Escape cancels the pop-up; otherwise a click at a fixed point in the pop-up leads on
    // to the colour dialog.
    main.ui.onDialog([&cellShown, mixed](QDialog& dialog) {
        auto& popup = dynamic_cast<frmColor&>(dialog);
        popup.show();
        cellShown = firstCustomCell(popup);
        if (mixed < 0) {
            QTest::keyClick(&popup, Qt::Key_Escape);
            return popup.result();
        }
        QTest::mouseClick(&popup, Qt::LeftButton, {}, QPoint(1 + 127, 1 + 177));
        return popup.result();
    });
    if (mixed >= 0)
        main.ui.onDialog([mixed](QDialog& dialog) {
            auto& colors = dynamic_cast<QColorDialog&>(dialog);
            QColorDialog::setCustomColor(0, modGDI::ToQColor(mixed));
            colors.setCurrentColor(modGDI::ToQColor(mixed));
            return int(QDialog::Accepted);
        });
    // Pressing the wizard's colour button opens the pop-up and so runs the handlers registered
    // above.
    clickColorButton(child<HotButton>(window, "hbColor"));
}

class FramedPluginHostTest : public ::testing::Test {
protected:
    // Clears the plug-in folder so later tests do not load the copied libraries.
    void TearDown() override { PluginLibrary::SetFolder(QString()); }
};

} // namespace

TEST_F(FramedPluginHostTest, TheWizardWindowRunsFromTheToolsMenu) {
    usePlugins({"TQTestFramed"});
    testenv::LoadedMainWindow main;
    RTFEditor& editor = *main->rtbText();
    // The selection covers "Hello", starting after "<P>" and running for five characters, which
    // the wizard's red "Hi" replaces in the result checked below.
    editor.SetText("<P>Hello world</P>");
    editor.SetSelStart(3);
    editor.SetSelLength(5);
    // The URL added last becomes the newest, so a.example is listed first in the wizard's combo.
    modMain::UpdateMRURLs("http://b.example/");
    modMain::UpdateMRURLs("http://a.example/");
    bool shown = false;
    main.ui.onDialog([&shown](QDialog& dialog) {
        QDialog& window = dialog;
        window.show();
        shown = true;
        EXPECT_EQ(window.windowTitle(), "Framed Wizard");
        EXPECT_EQ(child<QLabel>(window, "imgPlugin").pixmap().size(), QSize(125, 280))
            << "the shipped side picture";
        EXPECT_EQ(child<QLabel>(window, "Label1").text(), "Choose a colour");
        auto& urls = child<QComboBox>(window, "cboURL");
        EXPECT_EQ(urls.count(), 2);
        EXPECT_EQ(urls.itemText(0), "http://a.example/");
        button(window, "&Next >").click();
        EXPECT_EQ(child<QLabel>(window, "Label1").text(), "Type the text");
        child<QLineEdit>(window, "txtText").setText("Hi");
        // The blanks around the typed URL are gone when it heads the recent-URL list afterwards.
        urls.setEditText(" http://c.example/ ");
        button(window, "&Finish").click();
        EXPECT_FALSE(window.isVisible());
        return window.result();
    });
    // The plug-in starts by its menu caption, and its window runs through the handler above.
    main->FunctionDispatch("Framed Wizard");
    EXPECT_TRUE(shown);
    EXPECT_EQ(editor.Text(), "<P><FONT COLOR=\"Red\">Hi</FONT> world</P>");
    EXPECT_EQ(modMain::GetMRURLs(), "http://c.example/;http://a.example/;http://b.example/");
    EXPECT_EQ(logOf("TQTestFramed").value("URLs"), "2");
}

TEST_F(FramedPluginHostTest, RefusalsShowThePluginsTitleAndNoWindow) {
    usePlugins(kFramed);
    testenv::LoadedMainWindow main;
    int windows = 0;
    main.ui.onDialog([&windows](QDialog&) {
        ++windows;
        return int(QDialog::Rejected);
    });
    main->FunctionDispatch("Project Framed Wizard");
    // A scripted No answers the box that closing the document raises, so the document closes and
    // no document stays open.
    main.ui.answer(platform::vbNo);
    main->FunctionDispatch("Close");
    ASSERT_EQ(main->documents().DocumentCount(), 0);
    main->FunctionDispatch("Framed Wizard");
    EXPECT_EQ(windows, 0);
    QStringList boxes;
    for (const platform::MessageRequest& box : main.ui.messages())
        if (box.title == "Tamvex Framed Wizard")
            boxes << box.prompt;
    EXPECT_EQ(boxes, QStringList({"Please select a project in the project tree and run the Project Framed "
                                  "Wizard again.",
                                  "This plugin cannot be run unless a document is open in Tamvex."}));
    EXPECT_EQ(main->documents().DocumentCount(), 0);
}

TEST_F(FramedPluginHostTest, EachLibraryKeepsItsOwnCustomColours) {
    usePlugins(kFramed);
    testenv::LoadedMainWindow main;
    // Each run: the component's menu command, the pop-up's first custom cell
    // before anything is mixed in that run, and the colour mixed (-1 none).
    struct Run {
        const char* command;
        const char* component;
        int mixed;
        int cellBefore;
    };
    const Run runs[] = {
        {"Framed Wizard", "TQTestFramed", 0x00FF00, 0},
        {"Other Framed Wizard", "TQTestFramedOther", -1, 0},
        {"Framed Wizard", "TQTestFramed", -1, 0x00FF00},
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(run.command);
        // -2 is neither a colour nor the -1 "none" marker, so a pop-up that never opened fails the
        // comparison.
        int cellShown = -2;
        main.ui.onDialog([&](QDialog& dialog) {
            QDialog& window = dialog;
            window.show();
            dropPopup(main, window, cellShown, run.mixed);
            // Closing the wizard window unloads it, which writes the log read just below.
            window.close();
            return window.result();
        });
        main->FunctionDispatch(run.command);
        EXPECT_EQ(cellShown, run.cellBefore);
        const QMap<QString, QString> log = logOf(run.component);
        // Without mixing, the library writes back the cell it showed unchanged. The third run
        // shows lime in TQTestFramed even though TQTestFramedOther saw 0 in between.
        EXPECT_EQ(log.value("CustomColor0"), QString::number(run.mixed >= 0 ? run.mixed : run.cellBefore));
        if (run.mixed >= 0) {
            EXPECT_EQ(log.value("Color"), "Lime") << "the mixed colour reached the button";
        }
    }
    EXPECT_EQ(modMain::CustomColors()[0], 0x00FF00) << "the host's own table took the dialog's colours";
}

// The factory, and the interface version the host reads before calling it.
TEST_F(FramedPluginHostTest, AFramedLibraryExportsOnlyItsFactoryAndInterfaceVersion) {
    // Lists only the dynamic symbols the library defines itself, not those it imports.
    QProcess nm;
    nm.start("nm", {"-D", "--defined-only", QStringLiteral(TAMVEX_TEST_PLUGIN_DIR "/TQTestFramed.so")});
    ASSERT_TRUE(nm.waitForFinished(testenv::kWaitMs));
    ASSERT_EQ(nm.exitCode(), 0) << nm.readAllStandardError().toStdString();
    QStringList exported;
    for (const QString& line :
         QString::fromLatin1(nm.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(u' ', Qt::SkipEmptyParts);
        // Code and data the library defines; the linker's marks of its
        // sections aside.
        static const QStringList marks = {"__bss_start", "_edata", "_end"};
        // Keeps rows of address, type and name whose type letter marks code, data, bss, read-only,
        // weak or unique symbols. The linker's section markers are left out.
        if (fields.size() == 3 && QStringLiteral("TtDdBbRrVvWwu").contains(fields[1]) &&
            !marks.contains(fields[2]))
            exported << fields[2];
    }
    // Sorting makes the comparison independent of the order nm prints in.
    exported.sort();
    EXPECT_EQ(exported, QStringList({"TQCreatePlugin", "TQPluginInterfaceVersion"}));
}
