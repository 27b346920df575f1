/*
 * Tests how transfer modes are chosen and edited. IsBinaryFile decides between text and binary
 * from a list of extensions that is passed in or read from settings. ExtensionsOf and AsciiListOf
 * turn the stored "*.ext;" string into a list and back. ExtensionRefusal checks an extension the
 * user types. The frmSettings dialog edits the mode and the list, and writes them only on OK.
 */
#include "Dev/TQFtp/TransferModes.h"

#include "Dev/TQFtp/WindowSettings.h"
#include "Dev/TQFtp/frmSettings.h"
#include "core/ProgramPath.h"
#include "core/Settings.h"
#include "platform/UiSeam.h"
#include "tests/core/QtPrinters.h"
#include "tests/support/TestEnvironment.h"

#include <QListWidget>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace ftp;

namespace {

// The "<unset>" default lets a test tell a value that was never written from one stored empty.
QString setting(const QString& name) {
    return modMain::GetRegEntry(kGeneralSection, name, QStringLiteral("<unset>"));
}

// Binding must come before any stored list is read, so each test that reads settings creates one
// first.
struct Settings {
    Settings() {
        modMain::BindSettings(platform::Program::TQFtp);
        modMain::SetProgramPath(testenv::shippedDataDir());
    }
};

} // namespace

TEST(TransferModes, AutoModeSendsListedExtensionsAsTextMatchingWholeItems) {
    Settings settings;
    const QString defaults = DefaultAsciiList();
    ASSERT_TRUE(defaults.startsWith("*.asa;*.asp;")) << defaults.toStdString();
    const struct {
        const char* name;
        bool binary;
    } cases[] = {
        {"index.HTML", false}, {"style.css", false},       {"script.JS", false},    {"logo.gif", true},
        {"archive.zip", true}, {"README", true},           {"page.html.bak", true}, {"a.ht", true},
        {"a.h", true},         {"b.shtml", false},         {"b.shtm", false},       {"b.htmlx", true},
        {"trailing.", true},   {"dir.d/notes.txt", false},
    };
    // Only the last extension counts and items match whole: "page.html.bak" and "a.ht" stay
    // binary, while "b.shtml" is text.
    for (const auto& c : cases)
        EXPECT_EQ(IsBinaryFile(c.name, defaults), c.binary) << c.name;
    // A bare "." in the list makes names without an extension text.
    EXPECT_FALSE(IsBinaryFile("README", "*.;*.htm;"));
    // A trailing dot leaves an empty extension, so the bare "." item matches it.
    EXPECT_FALSE(IsBinaryFile("trailing.", "*.;*.htm;"));
    // The stored list is read for every file; the list's case does not count.
    EXPECT_TRUE(IsBinaryFile("notes.dat"));
    modMain::SaveRegEntry(kGeneralSection, "ASCIIFiles", "*.DAT;");
    EXPECT_FALSE(IsBinaryFile("notes.dat"));
}

TEST(TransferModes, ListsSplitAndJoinAsStored) {
    EXPECT_EQ(ExtensionsOf("*.htm;*.html;"), QStringList({".htm", ".html"}));
    EXPECT_EQ(ExtensionsOf("*.htm;;*.css;"), QStringList{".htm"}); // an empty item ends the reading
    EXPECT_EQ(ExtensionsOf("*.htm;*.css"), QStringList{".htm"});   // so does a rest without ";"
    // The leading empty item ends the reading at once, so nothing after it is read.
    EXPECT_EQ(ExtensionsOf(";*.htm;"), QStringList{});
    // Joining wraps each item as "*" + ext + ";", the same form that ExtensionsOf reads.
    EXPECT_EQ(AsciiListOf({".htm", ".html"}), "*.htm;*.html;");
    EXPECT_EQ(AsciiListOf({}), "");
}

// The first failed check decides the refusal: "txt(((((" fails the period check before the special
// characters, ".(((((((" fails length before them, and ".shtml" at six characters passes.
TEST(TransferModes, NewExtensionsAreCheckedInOrder) {
    const QStringList listed = {".css", ".htm", ".html"};
    const QString period = "Please enter a file extension beginning with a period.";
    const QString length = "Please enter a file extension less than seven characters long.";
    const QString special = "Please enter a file extension without any special characters.";
    const QString twice = "That file extension is already in the list.";
    const struct {
        const char* typed;
        QString refusal;
    } cases[] = {
        {"txt", period},   {"txt(((((", period}, {".shtmlx", length},  {".h(t", special}, {".a;b", special},
        {".[x]", special}, {".css", twice},      {".(((((((", length}, {".shtml", ""},    {".", ""},
        {".a|", special},  {".*", special},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExtensionRefusal(c.typed, listed), c.refusal) << c.typed;
}

// Of the six typed values, four are refused, and ".Shtmx" and ".Zz" are stored in lower case.
TEST(SettingsDialog, OkWritesBothValuesCancelWritesNothing) {
    Settings settings;
    platform::ScriptedUi ui;
    {
        frmSettings dialog;
        dialog.Form_Load();
        EXPECT_TRUE(dialog.opgXFerMode[0]->isChecked());
        EXPECT_EQ(dialog.lstExt->count(), 21);
        QStringList typed = {"TXT", ".Shtmx", ".shtmlx", ".h(t", ".css", ".Zz"};
        dialog.AskExtension = [&typed] { return typed.takeFirst(); };
        for (int i = 0; i < 6; ++i)
            dialog.cmdAddExt_Click();
        ASSERT_EQ(ui.messages().size(), 4u); // period, length, special characters, already listed
        EXPECT_EQ(ui.messages()[0].prompt, "Please enter a file extension beginning with a period.");
        EXPECT_EQ(ui.messages()[3].prompt, "That file extension is already in the list.");
        EXPECT_EQ(dialog.lstExt->findItems(".shtmx", Qt::MatchExactly).size(), 1);
        EXPECT_EQ(dialog.lstExt->findItems(".zz", Qt::MatchExactly).size(), 1);
        dialog.opgXFerMode[2]->setChecked(true);
        dialog.reject(); // Cancel
    }
    // Cancel leaves both entries unwritten.
    EXPECT_EQ(setting("DefaultTransferMode"), "<unset>");
    EXPECT_EQ(setting("ASCIIFiles"), "<unset>");

    frmSettings dialog;
    dialog.Form_Load();
    // Nothing selected, then the two required ones, then every other one.
    dialog.lstExt->clearSelection();
    dialog.cmdRemoveExt_Click();
    EXPECT_EQ(ui.messages().back().prompt, "Please select a file extension to remove first.");
    // Removing from the bottom row up keeps the lower rows valid; only the two required items
    // survive.
    for (int row = dialog.lstExt->count() - 1; row >= 0; --row) {
        dialog.lstExt->setCurrentRow(row);
        dialog.cmdRemoveExt_Click();
    }
    EXPECT_EQ(ui.messages().back().prompt, "This file extension is required and cannot be deleted.");
    // Spaces are trimmed and case is lowered, so the list gains ".txt".
    dialog.AskExtension = [] { return QString(" .Txt "); };
    dialog.cmdAddExt_Click();
    dialog.opgXFerMode[2]->setChecked(true);
    dialog.cmdOK_Click();
    // The mode is stored as the index of its radio button.
    EXPECT_EQ(setting("DefaultTransferMode"), "2");
    EXPECT_EQ(setting("ASCIIFiles"), "*.htm;*.html;*.txt;");
    EXPECT_FALSE(IsBinaryFile("notes.TXT"));
    // The ".css" item was removed, so this file now goes as binary.
    EXPECT_TRUE(IsBinaryFile("style.css"));
}
