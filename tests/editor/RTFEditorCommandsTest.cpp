#include "EditorMarkup.h"
#include "core/WorkInFlight.h"
#include "editor/RTFEditor.h"
#include "editor/SyntaxScheme.h"
#include "mainwindow/TagDatabase.h"
#include "platform/RichTextBox.h"
#include "platform/UiSeam.h"
#include "tests/support/TestEnvironment.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

using editortest::markup;
using editortest::setMarkup;
using platform::RichTextBox;

namespace {

// A shown editor with a tag database that knows TABLE (end tag required)
// and BR (no end tag).
struct Editor {
    QWidget window;
    RTFEditor* editor;
    TagDatabase tags;

    Editor() {
        window.resize(640, 480);
        editor = new RTFEditor(&window);
        editor->setGeometry(0, 0, 640, 480);
        addTag("TABLE", true);
        addTag("BR", false);
        editor->setTagDatabase(&tags);
        window.show();
        editor->textBox()->setFocus();
    }

    void addTag(const QString& name, bool endTagRequired) {
        auto tag = std::make_shared<clsTag>();
        tag->Name = name;
        tag->EndTagRequired = endTagRequired;
        tags.TagDefinitions.Add(tag, name);
    }

    QString run(const QString& before, const std::function<void(RTFEditor&)>& command) {
        setMarkup(*editor, before);
        command(*editor);
        return markup(*editor);
    }
};

struct Case {
    const char* name;
    const char* before;
    std::function<void(RTFEditor&)> command;
    const char* after;
};

void runCases(std::initializer_list<Case> cases) {
    Editor e;
    for (const Case& c : cases)
        EXPECT_EQ(e.run(QString::fromUtf8(c.before), c.command), QString::fromUtf8(c.after)) << c.name;
}

const auto indent = [](RTFEditor& e) { EXPECT_TRUE(e.Indent()); };
const auto unindent = [](RTFEditor& e) { e.Unindent(); };

TEST(RTFEditorCommands, IndentAndUnindent) {
    runCases({
        {"tab at the caret", "ab|c", indent, "ab\t|c"},
        {"selection in one line", "a[bc]d", indent, "a\tbc|d"},
        {"lines 2 to 4 ending at line 5", "x\n[a\nb\nc\n]d", indent, "x\n[\ta\n\tb\n\tc\n]d"},
        {"block reaching the last line", "x\n[a\nb]", indent, "x\n[\ta\n\tb]"},
        {"block from the middle of lines", "x\na[b\nc]d", indent, "x\n[\tab\n\tcd]"},
        {"tab before the caret", "ab\t|c", unindent, "ab|c"},
        {"blank after the caret at a line start", "x\n| y", unindent, "x\n|y"},
        {"nothing to remove", "a|b", unindent, "a|b"},
        {"selection in one line is kept", "\ta[b]c", unindent, "\ta[b]c"},
        {"tab, blank and letter lines", "[\ta\n b\nc\n]d", unindent, "[a\nb\nc\n]d"},
        {"two tabs lose one", "[\t\ta\n\tb]", unindent, "[\ta\nb]"},
    });
}

TEST(RTFEditorCommands, InsertTagAndTextBlock) {
    runCases({
        {"end tag required wraps", "[x]", [](RTFEditor& e) { e.InsertTag("TABLE"); }, "<TABLE>|x</TABLE>"},
        {"no end tag replaces", "a[x]b", [](RTFEditor& e) { e.InsertTag("BR"); }, "a<BR>|b"},
        {"unknown tag goes before", "[x]", [](RTFEditor& e) { e.InsertTag("FOO"); }, "<FOO>|x"},
        {"block around the selection", "[bold]", [](RTFEditor& e) { e.InsertTextBlock("<B>", "</B>"); },
         "<B>|bold</B>"},
        {"block over the selection", "a[bold]", [](RTFEditor& e) { e.InsertTextBlock("<B>", "</B>", true); },
         "a<B>|"},
        {"caret after a start of two lines", "|x", [](RTFEditor& e) { e.InsertTextBlock("<P>\n", "\n</P>"); },
         "<P>\n|\n</P>x"},
    });
}

TEST(RTFEditorCommands, TagNavigationAndSelection) {
    runCases({
        {"next tag", "|x<a><b>", [](RTFEditor& e) { e.GotoNextTag(); }, "x<|a><b>"},
        {"next gives up the selection", "[x]<a>", [](RTFEditor& e) { e.GotoNextTag(); }, "x<|a>"},
        {"no next tag", "<a>x|", [](RTFEditor& e) { e.GotoNextTag(); }, "<a>x|"},
        {"previous tag", "<a>x<b>|", [](RTFEditor& e) { e.GotoPreviousTag(); }, "<a>x<|b>"},
        {"previous at 1", "<|a>", [](RTFEditor& e) { e.GotoPreviousTag(); }, "<|a>"},
        {"tag at the caret", "x<a h|ref=1>y", [](RTFEditor& e) { e.SelectTag(); }, "x[<a href=1>]y"},
        {"no tag at the caret", "x|y", [](RTFEditor& e) { e.SelectTag(); }, "x|y"},
        {"tag block", "<TD>|x</TD>", [](RTFEditor& e) { e.SelectTagBlock(); }, "[<TD>x</TD>]"},
        {"comment block", "<!-- a| -->", [](RTFEditor& e) { e.SelectTagBlock(); }, "[<!-- a -->]"},
    });
}

TEST(RTFEditorCommands, SelectTagBlockOutsideABlockKeepsTheCaretAndSays) {
    Editor e;
    platform::ScriptedUi ui;
    QSignalSpy selChanges(e.editor, &RTFEditor::SelChange);
    EXPECT_EQ(e.run("plain| <b>x</b>", [](RTFEditor& ed) { ed.SelectTagBlock(); }), "plain| <b>x</b>");
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].prompt, "The cursor is not currently within a tag block.");
    EXPECT_EQ(ui.messages()[0].style, platform::vbInformation);

    // A block found raises no message, and leaves the caret analysis on.
    selChanges.clear();
    EXPECT_EQ(e.run("<b>|x</b>", [](RTFEditor& ed) { ed.SelectTagBlock(); }), "[<b>x</b>]");
    EXPECT_EQ(ui.messages().size(), 1u);
    const int before = selChanges.count();
    e.editor->SetSelStart(1);
    EXPECT_EQ(selChanges.count(), before + 1);
    EXPECT_EQ(e.editor->CurrentTagName, "B");
}

TEST(RTFEditorCommands, ClipboardCommands) {
    Editor e;
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText("kept");
    EXPECT_EQ(e.run("a|b", [](RTFEditor& ed) { ed.Copy(); }), "a|b");
    EXPECT_EQ(e.run("a|b", [](RTFEditor& ed) { ed.Cut(); }), "a|b");
    EXPECT_EQ(clipboard->text(), "kept");

    EXPECT_EQ(e.run("a[<b>]c", [](RTFEditor& ed) { ed.Copy(); }), "a[<b>]c");
    EXPECT_EQ(clipboard->text(), "<b>");
    EXPECT_FALSE(clipboard->mimeData()->hasFormat("text/rtf")); // plain text only
    EXPECT_EQ(e.run("a[xy]c", [](RTFEditor& ed) { ed.Cut(); }), "a|c");
    EXPECT_EQ(clipboard->text(), "xy");
    EXPECT_EQ(e.run("1[2]3", [](RTFEditor& ed) { ed.Paste(); }), "1xy|3");
    // Other programs take lines ending in LF, the desktop's way.
    EXPECT_EQ(e.run("[x\ny\n]z", [](RTFEditor& ed) { ed.Copy(); }), "[x\ny\n]z");
    EXPECT_EQ(clipboard->text(), "x\ny\n");
    EXPECT_EQ(e.run("[x\ny]z", [](RTFEditor& ed) { ed.Cut(); }), "|z");
    EXPECT_EQ(clipboard->text(), "x\ny");

    // Plain text that looks like rich text is pasted as it stands.
    clipboard->setText("{\\rtf1 bold}");
    EXPECT_EQ(e.run("|", [](RTFEditor& ed) { ed.Paste(); }), "{\\rtf1 bold}|");

    // Rich text alone gives its text, without its looks.
    auto* rich = new QMimeData;
    rich->setData("text/rtf", "{\\rtf1\\ansi {\\b bold} text}");
    clipboard->setMimeData(rich);
    EXPECT_EQ(e.run("[x]", [](RTFEditor& ed) { ed.Paste(); }), "bold text|");

    // An empty clipboard keeps the selection.
    clipboard->clear();
    EXPECT_EQ(e.run("a[keep]b", [](RTFEditor& ed) { ed.Paste(); }), "a[keep]b");

    EXPECT_EQ(e.run("a[xy]b", [](RTFEditor& ed) { ed.Delete(); }), "a|b");
    EXPECT_EQ(e.run("a|xy", [](RTFEditor& ed) { ed.Delete(); }), "a|xy");
}

TEST(RTFEditorCommands, PastedTextIsColouredLikeTypedText) {
    Editor e;
    QGuiApplication::clipboard()->setText("<table>");
    e.editor->SetText("x");
    e.editor->SetSelStart(1);
    e.editor->Paste();
    e.editor->textBox()->SetSelection(1, 1);
    EXPECT_EQ(e.editor->textBox()->SelColor(), modMain::CurrentSyntaxScheme()[SyntaxScheme::TableTags].Color);
}

TEST(RTFEditorCommands, LockedTextIsLeftAlone) {
    Editor e;
    QGuiApplication::clipboard()->setText("new");
    setMarkup(*e.editor, "[a\nb]");
    e.editor->SetLocked(true);
    for (const auto& command : std::initializer_list<std::function<void(RTFEditor&)>>{
             [](RTFEditor& ed) { ed.Cut(); }, [](RTFEditor& ed) { ed.Paste(); },
             [](RTFEditor& ed) { ed.Delete(); }, [](RTFEditor& ed) { ed.Indent(); },
             [](RTFEditor& ed) { ed.InsertTag("BR"); }}) {
        command(*e.editor);
        EXPECT_EQ(markup(*e.editor), "[a\nb]");
    }
}

TEST(RTFEditorCommands, UndoTakesBackTheCommand) {
    Editor e;
    setMarkup(*e.editor, "x\n[a\nb]");
    e.editor->Indent();
    e.editor->Undo();
    EXPECT_EQ(e.editor->Text(), "x\r\na\r\nb");
}

// A whole large page indented or unindented: the coloured result goes in as
// one insertion with its looks laid over it. Over every kind of markup it
// must show what an insertion run by run shows (the box makes that one
// within an outer edit block), and it is one undo step.
TEST(RTFEditorCommands, AWholePageIndentedShowsTheLooksOfAnInsertionRunByRun) {
    const struct {
        const char* name;
        const char* line;
    } pages[] = {
        {"tags and attributes", "<TABLE border=\"1\"><td class=x>cell</td></TABLE>"},
        {"comments", "text <!-- a note --> more <!-- two\r\nlines -->"},
        {"scripts and styles", "<script>if (a < b) x();</script><style>p { color: red }</style>"},
        {"entities", "one &amp; <b>two &lt;b&gt;</b> &#169; &nbsp;"},
        {"CR LF and bare breaks", "<b>bold</b>\r\n\r\n<i>it</i>"},
    };
    for (const auto& page : pages) {
        SCOPED_TRACE(page.name);
        const QString text = (QString::fromUtf8(page.line) + QStringLiteral("\r\n")).repeated(1500);
        Editor laid;
        Editor runByRun;
        for (Editor* e : {&laid, &runByRun}) {
            e->editor->LoadText(text);
            e->editor->SetSelStart(0);
            e->editor->SetSelLength(e->editor->textBox()->TextLen());
        }
        laid.editor->Indent();
        runByRun.editor->textBox()->BeginEditBlock();
        runByRun.editor->Indent();
        runByRun.editor->textBox()->EndEditBlock();
        ASSERT_TRUE(laid.editor->textBox()->Document()->hasLooks()); // else it went in run by run
        EXPECT_EQ(laid.editor->Text(), runByRun.editor->Text());
        EXPECT_EQ(laid.editor->textBox()->TextRTF().toStdString(),
                  runByRun.editor->textBox()->TextRTF().toStdString());
        EXPECT_EQ(laid.editor->SelStart(), 0); // the lines indented stay selected
        EXPECT_EQ(laid.editor->SelLength(), laid.editor->textBox()->TextLen());
        laid.editor->Unindent();
        EXPECT_EQ(laid.editor->Text(), text);
        laid.editor->Undo();
        laid.editor->Undo();
        EXPECT_EQ(laid.editor->Text(), text);
        EXPECT_FALSE(laid.editor->textBox()->CanUndo()) << "each command was one undo step";
    }
}

// Runs the command with an ending told the first time it lets window
// messages run: the text the ending kept, or nothing when it was not heard.
std::optional<QString> keptByAnEndingDuring(RTFEditor& editor,
                                            const std::function<void(RTFEditor&)>& command) {
    std::optional<QString> kept;
    bool during = true;
    QMetaObject::invokeMethod(
        qApp,
        [&] {
            if (!during)
                return;
            WorkInFlight::StopAll();
            kept = editor.Text();
        },
        Qt::QueuedConnection);
    command(editor);
    during = false;
    QCoreApplication::processEvents(); // the queued call, had the command not run it
    return kept;
}

// An ending heard while a whole large page is indented or unindented leaves
// the page as it stood, whole, with nothing to undo.
TEST(RTFEditorCommands, AnEndingWhileAWholePageIsIndentedLeavesItAsItStood) {
    const QString page = QStringLiteral("\t<p class=\"x\">one &amp; two</p><!-- note -->\r\n").repeated(5000);
    for (const std::function<void(RTFEditor&)>& command :
         {std::function<void(RTFEditor&)>(indent), std::function<void(RTFEditor&)>(unindent)}) {
        Editor e;
        e.editor->LoadText(page);
        e.editor->SetSelStart(0);
        e.editor->SetSelLength(e.editor->textBox()->TextLen());
        const std::optional<QString> kept = keptByAnEndingDuring(*e.editor, command);
        ASSERT_TRUE(kept.has_value()) << "the ending was heard while the command worked";
        EXPECT_TRUE(*kept == page) << "nothing changed before the ending";
        EXPECT_TRUE(e.editor->Text() == page) << "nor after it";
        EXPECT_FALSE(e.editor->textBox()->CanUndo());
    }
}

// Refreshing the colours of a large page colours it while the run can still
// be stopped: an ending heard meanwhile leaves the page, its looks and its
// undo steps as they were. With an undo step the looks are laid over the
// text; without one the text is set anew. A page of plain text with an undo
// step takes the one look of text, made while the run can be stopped too.
TEST(RTFEditorCommands, AnEndingWhileAPageIsRecolouredLeavesItsLooks) {
    const QString page = QStringLiteral("<p class=\"x\">one &amp; two</p><!-- note -->\r\n").repeated(5000);
    struct Case {
        const char* name;
        bool withUndo;
        int docType; // the kind the page is refreshed as
    };
    const Case cases[] = {
        {"a page without an undo step", false, editor::DocHtml},
        {"a page with an undo step", true, editor::DocHtml},
        {"plain text with an undo step", true, editor::DocText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Editor e;
        e.editor->DocType = editor::DocText; // loaded uncoloured
        e.editor->LoadText(page);
        if (c.withUndo) {
            e.editor->SetSelStart(0);
            e.editor->InsertTextBlock(QStringLiteral("x"));
        }
        const QString text = e.editor->Text();
        const QString looks = e.editor->TextRTF();
        e.editor->DocType = c.docType;
        const std::optional<QString> kept =
            keptByAnEndingDuring(*e.editor, [](RTFEditor& editor) { editor.RefreshColoring(); });
        ASSERT_TRUE(kept.has_value()) << "the ending was heard while the page's looks were made";
        EXPECT_TRUE(*kept == text);
        EXPECT_TRUE(e.editor->Text() == text);
        EXPECT_TRUE(e.editor->TextRTF() == looks) << "the looks stay as they were";
        EXPECT_EQ(e.editor->textBox()->CanUndo(), c.withUndo);
    }
}

TEST(RTFEditorCommands, FindGivesMinusOneOnFailure) {
    Editor e;
    e.editor->SetText("one two one");
    EXPECT_EQ(e.editor->Find("one", 1), 8);
    EXPECT_EQ(e.editor->SelStart(), 8);
    EXPECT_EQ(e.editor->Find("ONE", 0, -1, RichTextBox::rtfMatchCase), -1);
    EXPECT_EQ(e.editor->Find("one", 50), -1);
    EXPECT_EQ(e.editor->Find("one", -3), -1);
    EXPECT_EQ(e.editor->Find("", 0), -1);
}

TEST(RTFEditorCommands, LoadFileTakesTheFilesTextAndLetsErrorsThrough) {
    Editor e;
    const QString path = testenv::makeTempDir("load") + "/page.htm";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\\rtf1 not rich}\r\n<p>");
    file.close();
    e.editor->SetText("old");
    e.editor->LoadFile(path, RichTextBox::rtfText);
    EXPECT_EQ(e.editor->Text(), "{\\rtf1 not rich}\r\n<p>");
    EXPECT_THROW(e.editor->LoadFile(path + ".missing", RichTextBox::rtfText), platform::VbError);
}

TEST(RTFEditorCommands, KeepsTheCaretsRowInTheWindow) {
    Editor e;
    QString text;
    for (int i = 0; i < 200; ++i)
        text += QStringLiteral("line %1\r\n").arg(i);
    e.editor->SetText(text);
    e.editor->SetSelStart(e.editor->LineIndex(100));
    e.editor->ScrollText(10);
    const int offset = e.editor->LineFromChar(e.editor->SelStart()) - e.editor->FirstVisibleLine();
    QGuiApplication::clipboard()->setText("a\r\nb\r\nc\r\nd\r\n");
    e.editor->Paste();
    EXPECT_EQ(e.editor->LineFromChar(e.editor->SelStart()) - e.editor->FirstVisibleLine(), offset);
}

} // namespace

// A whole page indented goes in a piece at a time: the caret passes through
// the pieces, and only where it comes to rest is it analysed and the window
// told (its status line, its attribute list), not at each piece.
TEST(RTFEditorCommands, AWholePageGoingInTellsTheWindowOfTheCaretOnlyWhereItRests) {
    const QString page = QStringLiteral("<p class=\"x\">one &amp; two</p><!-- note -->\r\n").repeated(60000);
    Editor e;
    e.editor->LoadText(page);
    e.editor->SetSelection(0, e.editor->TextLen());
    QSignalSpy told(e.editor, &RTFEditor::SelChange);
    int toldMidway = -1;
    int lengthMidway = -1;
    // The first turn of the loop once the first piece is in: the edit is on
    // the undo stack (the piece's length may equal that of the old text it
    // replaced).
    QTimer midway;
    QObject::connect(&midway, &QTimer::timeout, [&] {
        const int length = e.editor->textBox()->document()->characterCount();
        if (!e.editor->textBox()->CanUndo())
            return;
        midway.stop();
        toldMidway = int(told.count());
        lengthMidway = length;
    });
    midway.start(0);
    e.editor->Indent();
    ASSERT_GT(lengthMidway, 0);
    EXPECT_LT(lengthMidway, e.editor->textBox()->document()->characterCount()) << "heard midway";
    EXPECT_EQ(toldMidway, 0);
    EXPECT_GT(told.count(), 0) << "told once it came to rest";
    EXPECT_EQ(e.editor->SelStart(), 0);
    EXPECT_EQ(e.editor->SelLength(), e.editor->TextLen()) << "the indented page selected";
}

// Lines indented or unindented and left selected: the selection's end lies
// far below the view, at the end of a long line, yet the view stays where it
// stood, across and down.
TEST(RTFEditorCommands, LinesIndentedKeepTheViewWhereItStood) {
    const QString line =
        QStringLiteral("\t<p class=\"x\">") + QString(300, u'w') + QStringLiteral("</p>\r\n");
    for (const std::function<void(RTFEditor&)>& command :
         {std::function<void(RTFEditor&)>(indent), std::function<void(RTFEditor&)>(unindent)}) {
        Editor e;
        e.editor->SetWordWrap(false);
        e.editor->LoadText(line.repeated(400));
        QCoreApplication::processEvents();
        e.editor->SetSelection(e.editor->LineIndex(100), e.editor->TextLen() - e.editor->LineIndex(100));
        QScrollBar* down = e.editor->textBox()->verticalScrollBar();
        QScrollBar* across = e.editor->textBox()->horizontalScrollBar();
        down->setValue(95);
        across->setValue(across->maximum() / 2);
        ASSERT_GT(across->value(), 0);
        const int top = down->value();
        const int left = across->value();
        command(*e.editor);
        ASSERT_TRUE(e.editor->textBox()->CanUndo()) << "the lines changed";
        EXPECT_EQ(down->value(), top);
        EXPECT_EQ(across->value(), left);
    }
}

// A page recoloured without an undo step is set anew in its looks a piece
// at a time, as an opened page goes in, the window's loop turning between
// pieces; it ends as it was, with its selection and view, no change told and
// nothing to undo.
TEST(RTFEditorCommands, APageRecolouredGoesInPieceByPieceAndEndsAsItWas) {
    const QString page = QStringLiteral("<p class=\"x\">one &amp; two</p><!-- note -->\r\n").repeated(60000);
    Editor e;
    e.editor->SetWordWrap(false);
    e.editor->LoadText(page);
    QCoreApplication::processEvents();
    e.editor->SetSelection(e.editor->LineIndex(30000) + 3, 10);
    QScrollBar* down = e.editor->textBox()->verticalScrollBar();
    down->setValue(29990);
    const int top = down->value();
    const QString looks = e.editor->TextRTF();
    const int length = e.editor->textBox()->document()->characterCount();
    QSignalSpy changed(e.editor, &RTFEditor::Change);
    // While the page goes in, its pieces are an edit on the undo stack,
    // emptied once all is in.
    bool turnedMidway = false;
    QTimer midway;
    QObject::connect(&midway, &QTimer::timeout,
                     [&] { turnedMidway = turnedMidway || e.editor->textBox()->CanUndo(); });
    midway.start(0);
    e.editor->RefreshColoring();
    midway.stop();
    EXPECT_TRUE(turnedMidway) << "the loop turned while the page went in";
    EXPECT_EQ(e.editor->textBox()->document()->characterCount(), length);
    EXPECT_TRUE(e.editor->Text() == page);
    EXPECT_TRUE(e.editor->TextRTF() == looks);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(e.editor->textBox()->CanUndo());
    EXPECT_EQ(e.editor->SelStart(), e.editor->LineIndex(30000) + 3);
    EXPECT_EQ(e.editor->SelLength(), 10);
    EXPECT_EQ(down->value(), top);
}
