/*
 * Drives an RTFEditor with synthetic mouse, key and drag events and checks the resulting text in
 * the notation of setMarkup and markup, where square brackets mark the selection and a bar marks
 * the caret. The Editor helper owns a shown 400 by 300 window. It turns CR-LF text positions into
 * viewport points and builds a drag from a press plus a directly sent move, copying whatever data
 * the box's QDrag holds before the release. Further tests check the kind LastChangeType reports
 * after each change, how deletions shrink or close the tag completion list, and how the
 * special-character bar lays out, highlights and inserts its cells.
 */
#include "EditorMarkup.h"
#include "core/modTooltips.h"
#include "editor/CharacterBar.h"
#include "editor/RTFEditor.h"
#include "mainwindow/TagDatabase.h"
#include "platform/RichTextBox.h"
#include "tests/editor/EditorFixture.h"
#include "tests/support/TestEnvironment.h"

#include <QClipboard>
#include <QDrag>
#include <QGuiApplication>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>
#include <QUrl>
#include <gtest/gtest.h>

using editortest::markup;
using editortest::setMarkup;
using platform::RichTextBox;

namespace {

// Builds a bar entry whose ASCIICode is the decimal code and whose caption is the character
// itself. For example, code 162 gives ASCIICode "162".
clsSpecialCharacter character(int code, const QString& entity, const QString& description) {
    clsSpecialCharacter c;
    c.ASCIICode = QString::number(code);
    c.CharacterCode = entity;
    c.Caption = QChar(code);
    c.Description = description;
    return c;
}

// A shown editor with its bar of special characters.
struct Editor {
    QWidget window;
    RTFEditor* editor;

    // With characters > 0 the bar is switched on and filled with codes 161, 162, … and entities
    // "&#161;", "&#162;", …, so cell n inserts "&#(160+n);". Refresh lays the bar out before the
    // window is shown.
    explicit Editor(int characters = 0) {
        window.resize(400, 300);
        editor = new RTFEditor(&window);
        editor->setGeometry(0, 0, 400, 300);
        editor->ShowSpecialCharacters = characters > 0;
        for (int i = 0; i < characters; ++i)
            editor->AddSpecialCharacter(character(161 + i, QStringLiteral("&#%1;").arg(161 + i),
                                                  QStringLiteral("character %1").arg(i + 1)));
        editor->Refresh();
        window.show();
        // Focus goes to the text box so that key clicks and drags reach it.
        editor->textBox()->setFocus();
    }

    RichTextBox* box() const { return editor->textBox(); }
    QWidget* viewport() const { return box()->viewport(); }

    // The point in the text box's viewport at a CR-LF position of the text.
    QPoint pointAt(int position) const {
        // Positions given to the tests count CR-LF as two characters, so they are converted with
        // ToQtPosition before the document cursor is placed.
        QTextCursor c(box()->document());
        c.setPosition(box()->ToQtPosition(position));
        // The caret rectangle is only a line wide; its centre is nudged one pixel to the right.
        return box()->cursorRect(c).center() + QPoint(1, 0);
    }

    // Presses on the text and drags it away; the data the drag carries.
    std::unique_ptr<QMimeData> dragFrom(int position) {
        const QPoint from = pointAt(position);
        // The press starts on the text. Whether it begins a drag or a new selection depends on
        // whether the point lies inside the selection.
        QTest::mousePress(viewport(), Qt::LeftButton, {}, from);
        // The move is 30 pixels to the right with the left button held and is sent straight to the
        // viewport, so the box sees a held-button move without any real mouse.
        QMouseEvent move(QEvent::MouseMove, from + QPoint(30, 0),
                         viewport()->mapToGlobal(from + QPoint(30, 0)), Qt::NoButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(viewport(), &move);
        // If the box started no drag, the returned data has no formats, and hasText() is false.
        auto out = std::make_unique<QMimeData>();
        // Every format is copied before the release below, so the caller keeps the data after the
        // drag has ended.
        if (const auto* drag = box()->findChild<QDrag*>()) {
            for (const QString& format : drag->mimeData()->formats())
                out->setData(format, drag->mimeData()->data(format));
        }
        QTest::mouseRelease(viewport(), Qt::LeftButton, {}, from + QPoint(30, 0));
        return out;
    }

    // Reports only whether the viewport accepted the enter event; the text is not changed by this
    // alone.
    bool dragEnterAccepted(const QMimeData& data, int position) {
        QDragEnterEvent enter(pointAt(position), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(viewport(), &enter);
        return enter.isAccepted();
    }

    // A drop comes after the drag entered the box.
    void drop(const QMimeData& data, int position, Qt::KeyboardModifiers modifiers = {}) {
        // The drop is preceded by an enter event on the same data, so a drop is never delivered
        // without the box first being asked to accept it.
        dragEnterAccepted(data, position);
        QDropEvent event(pointAt(position), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                         modifiers);
        QCoreApplication::sendEvent(viewport(), &event);
    }
};

TEST(RTFEditorDragDrop, DragMovesTextAndCtrlDragCopiesIt) {
    Editor e;
    setMarkup(*e.editor, "[abc] def");
    // Position 1 lies inside the selected "abc", so the press starts a drag of it.
    const auto moved = e.dragFrom(1);
    ASSERT_TRUE(moved->hasText());
    EXPECT_EQ(moved->text(), "abc");
    // The press on the selection did not give it up.
    EXPECT_EQ(markup(*e.editor), "[abc] def");
    // Worked: in "abc def", position 6 is between "de" and "f". Once "abc" leaves, that spot is
    // index 3 of " def", giving " de" + "abc" + "f" with the caret after the inserted text.
    e.drop(*moved, 6); // between "de" and "f"
    EXPECT_EQ(markup(*e.editor), " deabc|f");

    setMarkup(*e.editor, "[abc] def");
    const auto copied = e.dragFrom(1);
    // Ctrl turns the drop into a copy. Position 7 is the end of "abc def", so the text is appended
    // and the original stays.
    e.drop(*copied, 7, Qt::ControlModifier);
    EXPECT_EQ(markup(*e.editor), "abc defabc|");

    // Text moved before its own place lands where it was dropped.
    setMarkup(*e.editor, "one [two]");
    // Dropping at 0, ahead of the dragged "two", needs no shift of the drop point. The caret ends
    // after "two".
    e.drop(*e.dragFrom(5), 0);
    EXPECT_EQ(markup(*e.editor), "two|one ");

    // A move onto itself changes nothing.
    setMarkup(*e.editor, "[abcdef]");
    // Position 3 lies inside the dragged "abcdef" itself.
    e.drop(*e.dragFrom(1), 3);
    EXPECT_EQ(e.editor->Text(), "abcdef");
}

// One Undo puts moved text back where it was; after it the text is never
// in neither place (a save then would lose it).
TEST(RTFEditorDragDrop, OneUndoTakesBackAWholeMove) {
    // dragAt and dropAt are CR-LF positions; moved is the expected markup after the drop.
    struct Case {
        const char* before;
        int dragAt;
        int dropAt;
        const char* moved;
    };
    const Case cases[] = {
        {"[abc] def", 1, 6, " deabc|f"},
        {"one [two]", 5, 0, "two|one "},
        {"<p>[<b>x</b>] tail</p>", 4, 16, "<p> tail<b>x</b>|</p>"},
        {"<p title=\"[a b]\">c</p>", 11, 16, "<p title=\"\">ca b|</p>"},
    };
    for (const Case& c : cases) {
        Editor e;
        setMarkup(*e.editor, c.before);
        // The colouring pass makes the move run over coloured text as well.
        e.editor->RefreshColoring();
        setMarkup(*e.editor, c.before);
        const QString before = e.editor->Text();
        e.drop(*e.dragFrom(c.dragAt), c.dropAt);
        EXPECT_EQ(markup(*e.editor), c.moved) << c.before;
        // A single Undo must restore the whole before-text, both the removal and the insertion.
        e.editor->Undo();
        EXPECT_EQ(e.editor->Text(), before) << c.before;
    }
}

TEST(RTFEditorDragDrop, PressOutsideTheSelectionSelectsAsUsual) {
    Editor e;
    setMarkup(*e.editor, "[abc] def xyz");
    // Position 6 is outside the selected "abc", so no drag starts.
    const auto none = e.dragFrom(6);
    EXPECT_FALSE(none->hasText());
    // The press selected from where it landed instead. The move then extended the selection to the
    // right.
    EXPECT_EQ(e.editor->SelStart(), 6);
    EXPECT_GT(e.editor->SelLength(), 0);
}

TEST(RTFEditorDragDrop, DropsFromOtherProgramsTakeTextOnly) {
    Editor e;
    setMarkup(*e.editor, "ab|cd");
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile("/tmp/a.htm")});
    // Data holding only file URLs is refused at the enter, and a drop of it leaves the text and
    // caret unchanged.
    EXPECT_FALSE(e.dragEnterAccepted(files, 1));
    e.drop(files, 1);
    EXPECT_EQ(markup(*e.editor), "ab|cd");

    QMimeData text;
    // Plain text from outside is inserted literally, even when it looks like a tag.
    text.setText("<b>");
    EXPECT_TRUE(e.dragEnterAccepted(text, 1));
    e.drop(text, 1);
    EXPECT_EQ(markup(*e.editor), "a<b>|bcd");
}

TEST(RTFEditorChangeKinds, EveryChangeIsClassified) {
    Editor e;
    e.editor->SetText("abc\r\ndef");
    // The colouring pass makes the kinds be checked on coloured text too.
    e.editor->RefreshColoring(); // coloured text is tracked as well
    RichTextBox* box = e.box();
    auto key = [&](Qt::Key k, Qt::KeyboardModifiers m = {}) { QTest::keyClick(box, k, m); };
    // The steps share one editor, so each step starts from the text and caret the previous one
    // left.
    e.editor->SetSelStart(1);

    struct Step {
        const char* name;
        std::function<void()> action;
        int kind;
    };
    // Each kind is the value the step must leave in LastChangeType. "arrow" and "look only" expect
    // the same value as the step before them, so a caret move or a colour change leaves the last
    // kind unchanged.
    const Step steps[] = {
        {"typing", [&] { QTest::keyClicks(box, "x"); }, 1},
        {"Delete", [&] { key(Qt::Key_Delete); }, 2},
        {"arrow", [&] { key(Qt::Key_Right); }, 2},
        {"Backspace", [&] { key(Qt::Key_Backspace); }, 3},
        {"look only", [&] { box->SetSelColor(255); }, 3},
        {"cut", [&] { e.editor->textBox()->SetSelection(0, 2), e.editor->Cut(); }, 5},
        {"paste", [&] { e.editor->Paste(); }, 6},
        {"Ctrl+X", [&] { box->SetSelection(0, 1), key(Qt::Key_X, Qt::ControlModifier); }, 5},
        {"Ctrl+V", [&] { key(Qt::Key_V, Qt::ControlModifier); }, 6},
        {"insertion", [&] { e.editor->InsertTextBlock("<p>"); }, 0},
        {"delete command", [&] { box->SetSelection(0, 1), e.editor->Delete(); }, 2},
        {"undo", [&] { e.editor->Undo(); }, 0},
        {"typing again", [&] { QTest::keyClicks(box, "y"); }, 1},
        {"new text", [&] { e.editor->SetText("new"); }, 0},
    };
    for (const Step& step : steps) {
        step.action();
        // The step name is printed on failure, since one wrong kind does not stop the later steps.
        EXPECT_EQ(e.editor->LastChangeType(), step.kind) << step.name;
    }
}

TEST(RTFEditorChangeKinds, OwnerReadsTheKindInItsChangeHandler) {
    Editor e;
    e.editor->SetText("abc");
    std::vector<int> seen;
    // Inside the Change handler LastChangeType already holds the kind of the change that raised
    // it. Cut and then Paste record 5 and 6 in that order.
    QObject::connect(e.editor, &RTFEditor::Change, [&] { seen.push_back(e.editor->LastChangeType()); });
    e.box()->SetSelection(0, 1);
    e.editor->Cut();
    e.editor->Paste();
    EXPECT_EQ(seen, (std::vector<int>{5, 6}));
}

TEST(ChangeTrackingPopup, DeletionsShrinkTheTypedWordOrCloseTheList) {
    struct Case {
        bool backspace;
        int caret;
        int length;
        bool open;
        int end;
    };
    // The word "<ab|" typed: start 1 (after "<"), end 3.
    const Case cases[] = {
        {true, 2, 1, true, 2},   // Backspace inside the word
        {true, 1, 1, false, 2},  // Backspace of the "<" itself
        {false, 1, 1, true, 2},  // Delete inside the word
        {false, 2, 1, false, 2}, // Delete of the word's last character
    };
    for (const Case& c : cases) {
        // The word opened by "<" spans 1 to 3, so "<ab" has its caret at 3. Each case deletes one
        // character at caret with Backspace or Delete.
        PopupWord word{1, 3};
        EXPECT_EQ(PopupSurvivesDeletion(word, c.backspace, c.caret, c.length), c.open);
        // In every row the end drops from 3 to 2 by the deleted length, whether the list stays
        // open or not.
        EXPECT_EQ(word.end, c.end);
    }
}

// The completion list's typed word follows deletions in the text.
TEST(ChangeTrackingPopup, BackspaceAndDeleteInTheTypedWord) {
    TagDatabase tags;
    // The error callback returns StepGoOn for every load error, so a faulty definition does not
    // stop the test.
    tags.LoadTagDefinitions(testenv::shippedDataDir() + "/config/Tags.dat",
                            [](const platform::VbError&) { return int(mainwindow::StepGoOn); });
    editortest::EditorFixture f;
    f.editor->PopupTagList = true;
    f.editor->setTagDatabase(&tags);
    auto key = [&](Qt::Key k) { QTest::keyClick(f.editor->textBox(), k); };
    // Each scenario restarts from the caret before " x" with "<tab" typed, and the list must be
    // open. ASSERT_TRUE inside the lambda returns only from the lambda.
    auto start = [&] {
        setMarkup(*f.editor, "| x");
        f.type("<tab");
        ASSERT_TRUE(f.list->IsVisible());
    };

    // A shorter word is accepted whole, and only it is replaced.
    start();
    // Backspace leaves "<ta"; Tab then completes it to the TABLE pair, and only "<ta" is replaced
    // while " x" stays.
    key(Qt::Key_Backspace);
    EXPECT_TRUE(f.list->IsVisible());
    key(Qt::Key_Tab);
    EXPECT_EQ(f.editor->Text(), "<TABLE></TABLE> x");

    // Backspace over the "<" that opened the list closes it.
    start();
    // Four Backspaces remove "b", "a", "t" and finally the "<" that opened the list.
    for (int i = 0; i < 4; ++i)
        key(Qt::Key_Backspace);
    EXPECT_FALSE(f.list->IsVisible());
    EXPECT_EQ(markup(*f.editor), "| x");

    // Delete of the word's last character closes it.
    start();
    // Moving left puts the caret before the word's last character, "b", and keeps the list open.
    // Delete then removes that character.
    key(Qt::Key_Left);
    EXPECT_TRUE(f.list->IsVisible());
    key(Qt::Key_Delete);
    EXPECT_FALSE(f.list->IsVisible());
}

TEST(CharacterBar, SevenCharactersFillTwoRows) {
    QWidget surface;
    CharacterBar bar(&surface);
    // Adding a second character with code 161 fails even though its entity differs.
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(bar.Add(character(161 + i, "x", "d")));
    EXPECT_FALSE(bar.Add(character(161, "again", "d")));
    bar.setShown(true);
    // The bar is placed in a 200 by 100 area with no scroll. 7 cells in two rows need ceil(7/2) =
    // 4 columns.
    bar.setGeometry(200, 100, 0, 0);
    EXPECT_EQ(bar.Columns(), 4);
    // The bar takes the bottom 34 pixels. Its cells start one pixel lower, at 67, and rows are 16
    // pixels apart (67 and 83).
    EXPECT_EQ(bar.BarTop(), 100 - 34);
    EXPECT_EQ(bar.CellRect(1), QRect(0, 67, 16, 16));
    EXPECT_EQ(bar.CellRect(4), QRect(48, 67, 16, 16));
    EXPECT_EQ(bar.CellRect(5), QRect(0, 83, 16, 16));
    // Cells are numbered from 1 across the top row and then the bottom row. x 20 is column 1
    // (20/16); in the top row that is cell 2, and in the bottom row it is 4 + 2 = 6.
    EXPECT_EQ(bar.CellAt(20, 70), 2);
    EXPECT_EQ(bar.CellAt(20, 90), 6);
    // x 70 is column 4, past the last column 3, so the point hits no cell.
    EXPECT_EQ(bar.CellAt(70, 70), 0); // right of the last column
    EXPECT_EQ(bar.CellAt(20, 60), 0); // above the bar

    // Entering a cell makes it hot and captures the mouse. The empty eighth cell keeps the
    // previous hot cell, and leaving the bar clears both.
    bar.MouseMove(20, 90);
    EXPECT_EQ(bar.HotCell(), 6);
    EXPECT_TRUE(bar.Captured());
    bar.MouseMove(50, 90); // the empty cell
    EXPECT_EQ(bar.HotCell(), 6);
    bar.MouseMove(20, 40); // off the bar
    EXPECT_EQ(bar.HotCell(), 0);
    EXPECT_FALSE(bar.Captured());

    // Scrolled one column to the right: every cell moves 16 pixels left.
    bar.setGeometry(200, 100, 0, -1);
    EXPECT_EQ(bar.CellAt(5, 70), 2);
    EXPECT_EQ(bar.CellRect(2), QRect(0, 67, 16, 16));

    // Only a left press over a cell chooses a character.
    EXPECT_EQ(bar.ButtonDown(Qt::RightButton, 5, 70), nullptr);
    // A left press returns the cell's entry; cell 2 is code 161 + 1 = 162.
    ASSERT_NE(bar.ButtonDown(Qt::LeftButton, 5, 70), nullptr);
    EXPECT_EQ(bar.ButtonDown(Qt::LeftButton, 5, 70)->ASCIICode, "162");
}

TEST(RTFEditorSpecialCharacters, ClickInsertsTheCharactersCode) {
    Editor e(3);
    setMarkup(*e.editor, "a|b");
    const QRect cell = e.editor->specialCharacterBar().CellRect(2);
    // The move before the click makes the cell hot first.
    QTest::mouseMove(e.editor, cell.center());
    QTest::mouseClick(e.editor, Qt::LeftButton, {}, cell.center());
    // Cell 2 inserts "&#162;" at the caret between "a" and "b", and the caret ends after the code.
    EXPECT_EQ(markup(*e.editor), "a&#162;|b");
    // Forty pixels above the cell is outside the bar, and the click leaves the text as it was.
    QTest::mouseClick(e.editor, Qt::LeftButton, {}, cell.center() - QPoint(0, 40)); // above the bar
    EXPECT_EQ(markup(*e.editor), "a&#162;|b");
}

TEST(RTFEditorSpecialCharacters, HotCellShowsItsDescription) {
    Editor e(3);
    const QRect cell = e.editor->specialCharacterBar().CellRect(3);
    QTest::mouseMove(e.editor, cell.center());
    EXPECT_EQ(e.editor->specialCharacterBar().HotCell(), 3);
    QHelpEvent help(QEvent::ToolTip, cell.center(), e.editor->mapToGlobal(cell.center()));
    QCoreApplication::sendEvent(e.editor, &help);
    // Cell 3's description is "character 3" from the Editor helper, shown as the tooltip of the
    // hot cell.
    EXPECT_EQ(QToolTip::text(), "character 3");
}

TEST(RTFEditorSpecialCharacters, ScrollBarShiftsTheCells) {
    // 60 characters in two rows make 30 columns of 16 pixels, but 400 pixels hold only 25, so the
    // scroll bar appears.
    Editor e(60); // 30 columns: wider than the control
    auto* scroll = e.editor->findChild<QScrollBar*>("", Qt::FindDirectChildrenOnly);
    ASSERT_FALSE(scroll->isHidden());
    // The range runs into the negatives: 25 - 30 = -5 is the furthest scroll.
    EXPECT_EQ(scroll->minimum(), 400 / 16 - 30);
    // The bar sits above the scroll bar: 300 minus its height minus the bar's 34 pixels.
    EXPECT_EQ(e.editor->specialCharacterBar().BarTop(), 300 - scroll->height() - 34);
    const QPoint first = e.editor->specialCharacterBar().CellRect(1).center();
    // At -1 the first cell's point now falls on the second cell, so the click inserts code 162.
    scroll->setValue(-1);
    QTest::mouseClick(e.editor, Qt::LeftButton, {}, first);
    EXPECT_EQ(e.editor->Text(), "&#162;");
}

} // namespace
