// Spell checking in the real main window, offscreen, over the system's
// English dictionary: the engine starts with the window, the Spell Check
// command walks the document with the dialog, and the suggestions reach the
// tools port that the editor's menus use.
#include "core/ProgramPath.h"
#include "core/Settings.h"
#include "core/frmClose.h"
#include "documents/DocumentWorkspace.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "mainwindow/frmMain.h"
#include "platform/UiSeam.h"
#include "platform/spell/Ssce.h"
#include "tests/support/TestEnvironment.h"
#include "tools/EditingTools.h"
#include "tools/frmSpellCheck.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Loads and shows the window, whose load starts the spell engine.
void showWithEngine(frmMain& window) {
    window.Load();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, testenv::kWaitMs));
    auto& tools = static_cast<EditingTools&>(*window.seams().tools);
    ASSERT_GE(tools.spelling().Session(), 0) << "hunspell-en-us is not installed";
}

} // namespace

TEST(frmMainSpelling, SpellCheckCommandWalksTheDocumentWithTheDialog) {
    platform::ScriptedUi ui;
    modMain::SetProgramPath(modMain::ResolveProgramPath());
    // No first-start questions come between the dialogs answered here.
    testenv::firstRunDone();
    {
        frmMain window;
        ASSERT_NO_FATAL_FAILURE(showWithEngine(window));
        window.FunctionDispatch("New");
        RTFEditor& editor = *window.rtbText();
        editor.SetText("<p class=\"tset\">This is a tset of spleling.</p>");
        QStringList words;
        for (const char* replacement : {"test", "spelling"})
            ui.onDialog([&words, replacement](QDialog& dialog) {
                words << dialog.findChild<QLineEdit*>("txtMisspelled")->text();
                dialog.findChild<QLineEdit*>("txtReplace")->setText(replacement);
                dialog.findChild<QPushButton*>("cmdReplace")->click();
                return dialog.result();
            });
        window.FunctionDispatch("Spell Check");
        EXPECT_EQ(words, QStringList({"tset", "spleling"}));
        EXPECT_EQ(editor.Text(), "<p class=\"tset\">This is a test of spelling.</p>");
        ASSERT_FALSE(ui.messages().empty());
        EXPECT_EQ(ui.messages().back().prompt, "Spell check complete!\r\n\r\n2 modification(s) were made.");
        QStringList suggestions;
        ASSERT_TRUE(window.seams().tools->GetSpellingSuggestions("spleling", suggestions));
        EXPECT_EQ(suggestions.size(), 11);
        EXPECT_TRUE(suggestions.contains("spelling"));
        for (int i = 0; i < 8; ++i)
            ui.answer(platform::vbNo);
        window.close();
    }
}

// A close that comes while the check asks about a word (a logout's) waits
// for the check, which ends as if Cancel had been pressed; the window then
// closes.
TEST(frmMainSpelling, ACloseDuringTheQuestionWaitsForTheCheck) {
    platform::ScriptedUi ui;
    modMain::SetProgramPath(modMain::ResolveProgramPath());
    testenv::firstRunDone();
    frmMain window;
    ASSERT_NO_FATAL_FAILURE(showWithEngine(window));
    window.FunctionDispatch("New");
    const QString text = "<p>This is a tset of spleling.</p>";
    window.rtbText()->SetText(text);
    bool closed = true;
    ui.onDialog([&](QDialog& dialog) {
        closed = window.close();
        return dialog.result();
    });
    for (int i = 0; i < 8; ++i)
        ui.answer(platform::vbNo);
    window.FunctionDispatch("Spell Check");
    EXPECT_FALSE(closed) << "the close waited for the check";
    EXPECT_EQ(ui.dialogNames().count("frmSpellCheck"), 1) << "the check ended at the first word";
    EXPECT_EQ(window.rtbText()->Text(), text);
    for (const auto& message : ui.messages())
        EXPECT_FALSE(message.prompt.startsWith("Spell check complete")) << message.prompt.toStdString();
    // The close comes again, and asks about the unsaved page.
    ui.onDialog([](QDialog& dialog) {
        static_cast<frmClose&>(dialog).ReturnValue = platform::vbNo;
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }, testenv::kWaitMs)) << "then it closed";
}

// The check holds the window while it lets window messages run: the first
// activation's questions (the start page here), pending as it begins, come
// once it has ended, and a command that arrives meanwhile does nothing.
TEST(frmMainSpelling, TheFirstActivationAndCommandsWaitForTheCheck) {
    platform::ScriptedUi ui;
    modMain::SetProgramPath(modMain::ResolveProgramPath());
    testenv::firstRunDone();
    modMain::SaveRegEntry("General", "ShowStartPage", "1");
    frmMain window;
    window.Load();
    ASSERT_TRUE(window.fields().FirstActivation);
    window.FunctionDispatch("New");
    window.rtbText()->SetText("<p>This is a tset.</p>");
    const int documents = window.documents().DocumentCount();
    // What the window's first activation and a timer's command would post.
    QMetaObject::invokeMethod(&window, &frmMain::Form_Activate, Qt::QueuedConnection);
    bool commandRan = true;
    QMetaObject::invokeMethod(
        &window, [&] { commandRan = window.FunctionDispatch("New"); }, Qt::QueuedConnection);
    ui.onDialog([](QDialog& dialog) {
        if (dialog.objectName() != "frmSpellCheck")
            return int(QDialog::Rejected);
        dialog.findChild<QLineEdit*>("txtReplace")->setText("test");
        dialog.findChild<QPushButton*>("cmdReplace")->click();
        return dialog.result();
    });
    window.FunctionDispatch("Spell Check");
    EXPECT_EQ(window.rtbText()->Text(), "<p>This is a test.</p>");
    EXPECT_EQ(ui.dialogNames(), QStringList({"frmSpellCheck"})) << "nothing asked in the middle of the check";
    EXPECT_FALSE(commandRan);
    EXPECT_EQ(window.documents().DocumentCount(), documents) << "the command made no document";
    EXPECT_TRUE(QTest::qWaitFor([&] { return ui.dialogNames().contains("frmStartPage"); }, testenv::kWaitMs))
        << "the start page came after the check";
    EXPECT_FALSE(window.fields().FirstActivation);
    for (int i = 0; i < 8; ++i)
        ui.answer(platform::vbNo);
    window.close();
}

TEST(frmMainSpelling, TheSettingsDialogSetsTheRulesOfTheRunningSession) {
    platform::ScriptedUi ui;
    modMain::SetProgramPath(modMain::ResolveProgramPath());
    {
        frmMain window;
        window.Load();
        auto& tools = static_cast<EditingTools&>(*window.seams().tools);
        const int session = tools.spelling().Session();
        ASSERT_GE(session, 0) << "hunspell-en-us is not installed";
        ASSERT_EQ(platform::spell::SSCE_GetOption(session, platform::spell::SSCE_IGNORE_ALL_CAPS_WORD_OPT),
                  0);
        bool shownOff = true;
        ui.onDialog([&shownOff](QDialog& dialog) {
            auto* allCaps = dialog.findChild<QCheckBox*>("chkSCAllCaps");
            shownOff = !allCaps->isChecked();
            allCaps->setChecked(true);
            dialog.findChild<QPushButton*>("cmdOK")->click();
            return dialog.result();
        });
        window.FunctionDispatch("Settings");
        EXPECT_TRUE(shownOff);
        EXPECT_EQ(platform::spell::SSCE_GetOption(session, platform::spell::SSCE_IGNORE_ALL_CAPS_WORD_OPT),
                  1);
        for (int i = 0; i < 8; ++i)
            ui.answer(platform::vbNo);
        window.close();
    }
}

namespace {

// Checks "<p>zorblaxed quux</p>" answering Add To Custom for every word; the messages shown.
QStringList addEveryWordToCustom(platform::ScriptedUi& ui) {
    frmMain window;
    window.Load();
    auto& tools = static_cast<EditingTools&>(*window.seams().tools);
    EXPECT_GE(tools.spelling().Session(), 0) << "hunspell-en-us is not installed";
    window.FunctionDispatch("New");
    window.rtbText()->SetText("<p>zorblaxed quux zorblaxed</p>");
    for (int i = 0; i < 2; ++i)
        ui.onDialog([](QDialog& dialog) {
            dialog.findChild<QPushButton*>("cmdAddToCustom")->click();
            return dialog.result();
        });
    const size_t before = ui.messages().size();
    window.FunctionDispatch("Spell Check");
    QStringList shown;
    for (size_t i = before; i < ui.messages().size(); ++i)
        shown << ui.messages()[i].prompt;
    for (int i = 0; i < 8; ++i)
        ui.answer(platform::vbNo);
    window.close();
    return shown;
}

} // namespace

TEST(frmMainSpelling, AddToCustomKeepsTheWordInTheUserDictionaryOrSaysWhyNot) {
    platform::ScriptedUi ui;
    modMain::SetProgramPath(modMain::ResolveProgramPath());
    const QString path = modMain::ProgramPath() + "spellchk/userdic.tlx";
    QFile::remove(path);
    QDir(modMain::ProgramPath()).rmdir("spellchk");
    // The folder is made; the word is asked once and stored once.
    EXPECT_EQ(addEveryWordToCustom(ui),
              QStringList({"Spell check complete!\r\n\r\n0 modification(s) were made."}));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "zorblaxed\nquux\n");
    file.close();

    // A user dictionary that cannot be written: the user is told, once per word.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir().mkpath(path));
    const QStringList shown = addEveryWordToCustom(ui);
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[0], "The word \"zorblaxed\" could not be written to the user dictionary " + path +
                            ".  It is ignored until the program ends.");
    EXPECT_TRUE(shown[1].startsWith("The word \"quux\""));
    QDir(path).removeRecursively();
}
