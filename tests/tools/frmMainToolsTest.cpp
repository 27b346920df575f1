// The editing tools in the real main window, offscreen: the tag toolbars
// and the Tags menu insert their markup, Ctrl+F opens the Find dialog that
// finds, and Replace All goes through every open document.
#include "controls/Coolbar.h"
#include "controls/EdgedTab.h"
#include "core/ProgramPath.h"
#include "core/frmChooser.h"
#include "documents/DocumentTabStrip.h"
#include "documents/DocumentWorkspace.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "mainwindow/MainMenuBar.h"
#include "mainwindow/MainWindowCommands.h"
#include "mainwindow/MainWindowControls.h"
#include "mainwindow/TagToolbarStrip.h"
#include "mainwindow/frmMain.h"
#include "platform/RichTextBox.h"
#include "platform/UiSeam.h"
#include "tests/core/QtPrinters.h"
#include "tests/tools/ToolsWindow.h"
#include "tools/EditingTools.h"
#include "tools/frmFind.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Window adds findDialog, reached through tools(), so the tests can read the dialog that Ctrl+F or
// the Replace command opened.
struct Window : toolstest::ToolsWindow {
    frmFind* findDialog() { return tools().findDialog(); }
};

} // namespace

TEST(frmMainTools, EveryTagToolbarButtonInsertsItsMarkup) {
    Window w;
    MainWindowControls& controls = *w.window.controls();
    Coolbar& toolbar = *controls.cbrEditor;
    // The server-variable chooser answers with its first variable.
    w.ui.onDialog([](QDialog& dialog) {
        static_cast<frmChooser&>(dialog).cmdOK()->click();
        return int(QDialog::Accepted);
    });
    int buttons = 0;
    // Each of the eight drop-down groups loads its own buttons into cbrEditor, and an empty group
    // stops the test. Toolbar items are numbered from 1, so the loop runs from 1 to Count().
    for (int group = 1; group <= 8; ++group) {
        controls.tsDropDown->setSelectedItem(group);
        ASSERT_GT(toolbar.Count(), 0) << group;
        for (int i = 1; i <= toolbar.Count(); ++i) {
            const clsCoolbarItem& item = *toolbar.Item(i);
            if (item.ButtonType == CB_SEPARATOR)
                continue;
            // The text is reset to "x" before every press, so any insertion shows as a change. A
            // button that inserts nothing leaves "x" and fails with its key. ButtonPress is
            // emitted straight, at position 0,0, with no mouse hit testing.
            w.setText("x");
            emit toolbar.ButtonPress(item.Key, 0, 0);
            EXPECT_NE(w.editor().Text(), "x") << item.Key.toStdString();
            ++buttons;
        }
    }
    // The count covers only non-separator buttons across all eight groups.
    EXPECT_GT(buttons, 60);

    // And one pressed with the mouse, on text selected in the editor.
    controls.tsDropDown->setSelectedItem(1);
    w.editor().SetText("word");
    w.editor().SetSelStart(0);
    w.editor().SetSelLength(4);
    // The point is 5 pixels inside the left edge of "Bold Text", halfway down the toolbar. Unlike
    // the emit above, it goes through the toolbar's own mouse handling. The selection from 0 to 4
    // covers "word", which gets wrapped as "<B>word</B>".
    const QPoint on(toolbar.Item("Bold Text")->Left + 5, toolbar.height() / 2);
    QTest::mouseMove(&toolbar, on);
    QTest::mousePress(&toolbar, Qt::LeftButton, {}, on);
    QTest::mouseRelease(&toolbar, Qt::LeftButton, {}, on);
    EXPECT_EQ(w.editor().Text(), "<B>word</B>");
}

TEST(frmMainTools, EveryTagsMenuEntryInsertsItsTag) {
    Window w;
    int entries = 0;
    // The loop relies on the MainMenu values from TagsPageDefinition to TagsForm being
    // consecutive. Menu entries count from 0, unlike toolbar items.
    for (int array = MainMenu::TagsPageDefinition; array <= MainMenu::TagsForm; ++array) {
        const auto menu = MainMenu::Array(array);
        for (int i = 0; i < w.window.commands().Menus[menu].Count(); ++i) {
            if (w.window.commands().Menus[menu][i].IsSeparator())
                continue;
            // Each entry starts from empty text, so its result must begin with '<'. A failure
            // names the caption and the text produced.
            w.setText(QString());
            w.window.menuBarView()->Action(menu, i)->trigger();
            EXPECT_TRUE(w.editor().Text().startsWith(u'<'))
                << w.window.commands().Menus[menu][i].Caption.toStdString() << ": "
                << w.editor().Text().toStdString();
            ++entries;
        }
    }
    EXPECT_GT(entries, 50);
}

TEST(frmMainTools, CtrlFOpensTheFindDialogThatFindsInTheEditor) {
    Window w;
    // "one" stands at 0 and 8, "two" at 4 and 12. With the caret at 0, a length of 3 selects the
    // first "one", which becomes the search text.
    w.setText("one two one two");
    w.editor().SetSelLength(3);
    // The text box needs the focus so the Ctrl+F key click reaches it.
    w.editor().textBox()->setFocus();
    QTest::keyClick(w.editor().textBox(), Qt::Key_F, Qt::ControlModifier);
    frmFind* find = w.findDialog();
    ASSERT_NE(find, nullptr);
    EXPECT_TRUE(find->isVisible());
    EXPECT_EQ(find->windowTitle(), "Find");
    EXPECT_EQ(find->txtFind()->toPlainText(), "one") << "the selection is the search text";
    // The search starts after the selection, so it skips the "one" at 0 and selects the one at 8.
    find->cmdFind()->click();
    EXPECT_EQ(w.editor().SelStart(), 8);
    EXPECT_EQ(w.editor().SelText(), "one");
    // F3 goes on with the same search.
    find->txtFind()->setPlainText("two");
    // From the match at 8, the next "two" is at 12. Find Next then meets no further "two" without
    // wrapping, and exactly one message is recorded.
    find->cmdFind()->click();
    EXPECT_EQ(w.editor().SelStart(), 12);
    w.window.FunctionDispatch("Find Next");
    EXPECT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages().back().prompt, "Search text is not found.");
}

TEST(frmMainTools, ReplaceAllGoesThroughEveryOpenDocumentInOneUndoStepEach) {
    Window w;
    // "New" adds a second document and makes it current, so the second setText fills that
    // document. Selecting tab 1 returns to the first document.
    w.setText("a cat and a cat\r\n");
    w.window.FunctionDispatch("New");
    ASSERT_EQ(w.window.documents().DocumentCount(), 2);
    w.setText("cat\r\n");
    w.window.tsTabStrip()->setSelectedItem(1);
    ASSERT_EQ(w.editor().Text(), "a cat and a cat\r\n");

    w.window.FunctionDispatch("Replace");
    frmFind* find = w.findDialog();
    ASSERT_NE(find, nullptr);
    EXPECT_EQ(find->windowTitle(), "Replace");
    find->txtFind()->setPlainText("cat");
    find->txtReplace()->setPlainText("dog cat");
    // With this option checked, Replace All covers both open documents.
    find->opgSearch(1)->setChecked(true);
    find->cmdReplaceAll()->click();
    ASSERT_EQ(w.ui.messages().size(), 1u);
    // There are two matches in the first document and one in the second, giving 3. The replacement
    // "dog cat" contains "cat", so the count also shows that inserted text is not searched again.
    EXPECT_EQ(w.ui.messages().back().prompt, "3 replacements were made.");
    EXPECT_EQ(w.window.tsTabStrip()->SelectedItem(), 1) << "the cycle ends where it began";
    EXPECT_EQ(w.editor().Text(), "a dog cat and a dog cat\r\n");
    // A single Undo restores the whole first document, so all its replacements form one undo step.
    w.editor().Undo();
    EXPECT_EQ(w.editor().Text(), "a cat and a cat\r\n");
    w.window.tsTabStrip()->setSelectedItem(2);
    EXPECT_EQ(w.editor().Text(), "dog cat\r\n");
    EXPECT_EQ(w.window.tsTabStrip()->Caption(2).right(1), "*") << "the replaced document is modified";
}
