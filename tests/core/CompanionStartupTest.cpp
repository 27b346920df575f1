/*
 * Tests CompanionMain, which starts one of two companion programs from a command line and a
 * function that makes its main window. Settings are read and written through whichever program
 * BindSettings chose last, so the helpers rebind before each read and each case seeds both
 * programs' keys. Dialogs raised during a start are answered by ScriptedUi handlers, which is how
 * the error reporter is driven here. The tests also cover loading and storing custom colours and
 * how arguments become one command line.
 */
#include "core/CompanionStartup.h"

#include "core/CustomColors.h"
#include "core/ProgramPath.h"
#include "core/Settings.h"
#include "core/frmError.h"
#include "platform/UiSeam.h"
#include "tests/core/QtPrinters.h"

#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

using namespace modMain;
using platform::Program;

namespace {

// A stored value of a program's own key, or "missing".
QString storedValue(Program program, const QString& section, const QString& name) {
    // GetRegEntry reads the key of the bound program, so the binding must come first; it stays in
    // force after the call returns.
    BindSettings(program);
    return GetRegEntry(section, name, QStringLiteral("missing"));
}

// Owns the main window the factory makes, so the widget outlives CompanionMain and can be checked
// afterwards.
struct StartedWindow {
    std::unique_ptr<QWidget> window;
    bool shown = false;
};

// Starts a companion whose main window is a plain widget, kept by `started`.
bool startCompanion(Program program, const QString& commandLine, StartedWindow& started) {
    // CompanionMain calls the factory to get its main window; it receives a raw pointer while
    // ownership stays with `started`.
    return CompanionMain(program, commandLine, [&started] {
        started.window = std::make_unique<QWidget>();
        return started.window.get();
    });
}

} // namespace

TEST(CompanionStartup, ClearRegDeletesOnlyTheStartingProgramsKey) {
    struct Case {
        Program program;
        const char* commandLine;
        bool deleted;
    };
    // The switch counts whatever its case and with blanks around it, but not with words after it;
    // another switch or an empty line deletes nothing.
    const Case cases[] = {
        {Program::TQMapper, "/clearreg", true},         {Program::TQMapper, "  /CLEARREG  ", true},
        {Program::TQStyleEditor, "/ClearReg", true},    {Program::TQMapper, "/clearreg now", false},
        {Program::TQStyleEditor, "/singleline", false}, {Program::TQMapper, "", false},
    };
    for (const Case& c : cases) {
        // Both programs get the marker before each case, so a deletion that reached the wrong key
        // would show on the other program.
        for (Program owner : {Program::TQMapper, Program::TQStyleEditor}) {
            BindSettings(owner);
            SaveRegEntry("General", "Marker", "kept");
        }
        StartedWindow started;
        EXPECT_TRUE(startCompanion(c.program, c.commandLine, started)) << c.commandLine;
        const Program other = c.program == Program::TQMapper ? Program::TQStyleEditor : Program::TQMapper;
        EXPECT_EQ(storedValue(c.program, "General", "Marker"), c.deleted ? "missing" : "kept")
            << c.commandLine;
        // Whatever the case, the other program's key is left alone.
        EXPECT_EQ(storedValue(other, "General", "Marker"), "kept") << c.commandLine;
    }
}

TEST(CompanionStartup, EachProgramBindsItsKeyTitleAndHelpPage) {
    struct Case {
        Program program;
        const char* title;
        const char* helpPage;
        const char* windowSection;
    };
    const Case cases[] = {
        {Program::TQMapper, "Tamvex Image Mapper", "help/tqmapper.html", "Windows\\Mapper"},
        {Program::TQStyleEditor, "Tamvex Style Editor", "help/tqstyleeditor.html", "Windows\\StyleEditor"},
    };
    for (const Case& c : cases) {
        StartedWindow started;
        ASSERT_TRUE(startCompanion(c.program, "", started));
        EXPECT_TRUE(started.window->isVisible());
        EXPECT_EQ(SettingsProgram(), c.program);
        EXPECT_EQ(platform::programTitle(), c.title);
        EXPECT_EQ(HelpFile(), ProgramPath() + c.helpPage);
        // The same section number gives each program its own window section name.
        EXPECT_EQ(RegSection(2020).name(c.program), c.windowSection);
    }
}

TEST(CompanionStartup, CustomColoursAreWholeNumbersAndOnlyTheImageMapperStoresThemBack) {
    for (Program program : {Program::TQMapper, Program::TQStyleEditor}) {
        BindSettings(program);
        SaveRegEntry("Custom Colors", "Color0", "255");
        // Not a whole number, so it yields the single error checked below; " 65280 " shows that
        // blanks around a number are accepted.
        SaveRegEntry("Custom Colors", "Color1", "12abc");
        SaveRegEntry("Custom Colors", "Color2", " 65280 ");
        platform::ScriptedUi ui;
        QStringList errors;
        // The text that is no whole number goes to the reporter; Ignore goes on.
        ui.onDialog([&errors](QDialog& dialog) {
            errors << dynamic_cast<frmError&>(dialog).ErrorLine();
            dialog.findChild<QPushButton*>("cmdOK")->click();
            return dialog.result();
        });
        StartedWindow started;
        ASSERT_TRUE(startCompanion(program, "", started));
        EXPECT_EQ(errors, QStringList{"Error 13 - Type mismatch"});
        EXPECT_EQ(CustomColors()[0], 255);
        // The entry that failed to read loads as 0, and the start carries on after Ignore.
        EXPECT_EQ(CustomColors()[1], 0);
        EXPECT_EQ(CustomColors()[2], 65280);

        SetCustomColor(5, 4242);
        // Only TQMapper writes back: Color5 and the rewritten Color1 ("0") appear in its key,
        // while the style editor's key keeps "12abc" and has no Color5.
        StoreCompanionCustomColors(program);
        const bool stores = program == Program::TQMapper;
        EXPECT_EQ(storedValue(program, "Custom Colors", "Color5"), stores ? "4242" : "missing");
        EXPECT_EQ(storedValue(program, "Custom Colors", "Color1"), stores ? "0" : "12abc");
    }
}

TEST(CompanionStartup, TheCommandLineIsTheArgumentsJoinedByOneBlank) {
    // The arguments are joined by one blank with no quoting added, so a path with a blank splits
    // unless the caller already quoted it.
    EXPECT_EQ(CompanionCommandLine({}), "");
    EXPECT_EQ(CompanionCommandLine({"/home/a/my", "map.map"}), "/home/a/my map.map");
    EXPECT_EQ(CompanionCommandLine({"\"/home/a/my map.map\""}), "\"/home/a/my map.map\"");
}

TEST(CompanionStartup, AWindowThatFailsToBeMadeEndsTheStartWithoutCrashing) {
    platform::ScriptedUi ui;
    // The throw brings up the error dialog; Abort there makes CompanionMain return false instead
    // of letting the exception leave it.
    ui.onDialog([](QDialog& dialog) {
        dialog.findChild<QPushButton*>("cmdAbort")->click();
        return dialog.result();
    });
    EXPECT_FALSE(CompanionMain(Program::TQMapper, "",
                               []() -> QWidget* { throw std::runtime_error("window could not be made"); }));
}
