// Replacing many ranges of the source editor at once: the text between them
// and its looks stay, the caret analysis runs once, and one undo step gives
// everything back.
#include "mainwindow/DocumentsViewsPort.h"
#include "platform/RichTextBox.h"
#include "platform/UiSeam.h"
#include "tests/editor/EditorFixture.h"
#include "tools/FindReplaceEngine.h"
#include "tools/SearchState.h"

#include <gtest/gtest.h>

TEST(EditorReplaceRanges, ReplacesEveryRangeAsOneUndoStep) {
    editortest::EditorFixture f;
    RTFEditor& editor = *f.editor;
    editor.SetText("a cat\r\nand a cat\r\ncat");
    int changes = 0;
    QObject::connect(&editor, &RTFEditor::Change, [&] { ++changes; });
    editor.ReplaceRanges({{2, 3}, {13, 3}, {18, 3}}, "dog\r\ncat");
    EXPECT_EQ(editor.Text().toStdString(), "a dog\r\ncat\r\nand a dog\r\ncat\r\ndog\r\ncat");
    EXPECT_EQ(changes, 1);
    editor.Undo();
    EXPECT_EQ(editor.Text().toStdString(), "a cat\r\nand a cat\r\ncat");
}

namespace {

struct OneDocument : DocumentsViewsPort {
    int DocumentCount() const override { return 1; }
    int SelectedDocumentTab() const override { return 1; }
};

} // namespace

// Replace All in the real editor, both ways it puts its replacements in:
// words where they stand, markup as a stretch coloured anew.
TEST(EditorReplaceRanges, ReplaceAllIsOneUndoStepWithWordsAndWithMarkup) {
    platform::ScriptedUi ui;
    editortest::EditorFixture f;
    RTFEditor& editor = *f.editor;
    OneDocument documents;
    SearchState state;
    FindReplaceEngine engine(state, documents, editor, [](const platform::VbError&) { return 0; });
    const QString page = "<P>cat\r\n<I>cat</I> cats</P>";
    for (const QString replacement : {"dog", "<B>dog</B>"}) {
        editor.SetText(page);
        state.FindText = "cat";
        state.ReplaceText = replacement;
        state.WholeWord = true;
        state.DoReplace = state.ReplaceAll = true;
        state.NewSearch = true;
        engine.FindReplace();
        QString expected = page;
        expected.replace("cat\r\n", replacement + "\r\n").replace(">cat<", ">" + replacement + "<");
        EXPECT_EQ(editor.Text().toStdString(), expected.toStdString());
        EXPECT_EQ(ui.messages().back().prompt, "2 replacements were made.");
        editor.Undo();
        EXPECT_EQ(editor.Text().toStdString(), page.toStdString()) << replacement.toStdString();
    }
}
