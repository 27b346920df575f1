// Spell checking in the real main window, offscreen, over the system's
// English dictionary: the engine starts with the window, the Spell Check
// command walks the document with the dialog, and the suggestions reach the
// tools port that the editor's menus use.
#include "core/ProgramPath.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "mainwindow/frmMain.h"
#include "platform/UiSeam.h"
#include "tools/EditingTools.h"
#include "tools/frmSpellCheck.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

TEST(frmMainSpelling, SpellCheckCommandWalksTheDocumentWithTheDialog) {
    platform::ScriptedUi ui;
    modMain::SetProgramPath(modMain::ResolveProgramPath());
    {
        frmMain window;
        window.Load();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        auto& tools = static_cast<EditingTools&>(*window.seams().tools);
        ASSERT_GE(tools.spelling().Session(), 0) << "hunspell-en-us is not installed";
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
