/*
 * Exercises in-place editing and keyboard and mouse navigation on the fixture's IMG grid.
 * Selecting a row shows its edit box, and the first key typed on the focus holder moves focus into
 * that box. Enter, Escape, selecting another row and the drop-down lists decide whether a value is
 * committed. A commit shows up in the fixture's changes list, whose entries carry the whole
 * rebuilt tag in Output and the edited attribute's span in Offset and OffsetLength. Most tests
 * also check that focus returns to the focus holder afterwards.
 */
#include "PropertySheetTestFixture.h"
#include "core/Settings.h"
#include "tests/support/TypeAhead.h"

TEST_F(PropertySheetFixture, ClickSelectsTypingReplacesAndEnterCommits) {
    fillImg();
    select("WIDTH");
    EXPECT_EQ(sheet->SelectedItem(), "WIDTH");
    ASSERT_TRUE(editBox()->isVisible());
    EXPECT_EQ(editBox()->text(), "10");
    // Typing replaces the row's text rather than appending to it: 10 becomes 25.
    QTest::keyClicks(focusHolder(), "25");
    EXPECT_EQ(QApplication::focusWidget(), editBox());
    EXPECT_EQ(editBox()->text(), "25");
    key(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), focusHolder());
    ASSERT_EQ(changes.size(), 1u);
    // WIDTH is written without quotes, and Offset and OffsetLength pick out just WIDTH=25 from the
    // whole tag.
    EXPECT_EQ(changes[0].Output, "IMG SRC=\"a.gif\" ALT=\"x y\" WIDTH=25 ID=\"pic\" BORDERCOLOR=\"Red\"");
    EXPECT_EQ(changes[0].Output.mid(changes[0].Offset, changes[0].OffsetLength), "WIDTH=25");
    EXPECT_EQ(sheet->Value("WIDTH"), "25");
}

// Typing on a row starts its edit with what was typed, an emoji too.
TEST_F(PropertySheetFixture, AnEmojiTypedOnARowStartsItsEdit) {
    fillImg();
    select("ALT");
    // One key event carrying the emoji's text; the character needs two UTF-16 units and must reach
    // the edit box whole.
    QTest::sendKeyEvent(QTest::Click, focusHolder(), Qt::Key_unknown, QStringLiteral("\U0001F600"),
                        Qt::NoModifier);
    EXPECT_EQ(editBox()->text(), QStringLiteral("\U0001F600"));
}

// Keys typed faster than the grid answers: the key that opens a row's edit
// reaches the edit before the keys queued behind it, on every kind of row
// that takes text, and Enter, queued after them, commits what was typed.
TEST_F(PropertySheetFixture, KeysTypedAheadOfTheGridArriveInOrder) {
    // The captions cover rows of different kinds from fillImg; changes is cleared each round, so
    // the count of one is checked per row.
    fillImg();
    for (const char* caption :
         {"ALT", "BORDERCOLOR", "WIDTH", "BORDER", "SRC", "FACE", "STYLE"}) {
        changes.clear();
        select(caption);
        ASSERT_EQ(QApplication::focusWidget(), focusHolder()) << caption;
        // The carriage return at the end of the typed-ahead text acts as Enter.
        TypeAhead(*sheet, "green\r");
        EXPECT_EQ(sheet->Value(caption), "green") << caption;
        EXPECT_EQ(changes.size(), 1u) << caption;
    }
}

TEST_F(PropertySheetFixture, EscapeInTheEditBoxKeepsTheValueAndRaisesNothing) {
    fillImg();
    select("ALT");
    QTest::keyClicks(focusHolder(), "new text");
    EXPECT_EQ(editBox()->text(), "new text");
    key(Qt::Key_Escape);
    // Escape puts the stored value back into the box as well as leaving the row unchanged.
    EXPECT_EQ(editBox()->text(), "x y");
    EXPECT_EQ(sheet->Value("ALT"), "x y");
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(QApplication::focusWidget(), focusHolder());
}

// Enter trims the blanks around a b, but a commit caused by moving the selection keeps them, so
// SRC is written with its blanks inside the quotes.
TEST_F(PropertySheetFixture, CommitTrimsButSelectingAnotherRowCommitsAsTyped) {
    fillImg();
    select("ALT");
    QTest::keyClicks(focusHolder(), "  a b  ");
    key(Qt::Key_Return);
    EXPECT_EQ(sheet->Value("ALT"), "a b");
    EXPECT_EQ(editBox()->text(), "a b");
    ASSERT_EQ(changes.size(), 1u);

    select("SRC");
    QTest::keyClicks(focusHolder(), " b.gif ");
    sheet->setSelectedItem("WIDTH");
    EXPECT_EQ(sheet->Value("SRC"), " b.gif ");
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_TRUE(changes[1].Output.contains("SRC=\" b.gif \""));
}

TEST_F(PropertySheetFixture, ClickingAnotherRowCommitsThePendingEdit) {
    fillImg();
    select("ALT");
    QTest::keyClicks(focusHolder(), "z");
    select("WIDTH");
    EXPECT_EQ(sheet->Value("ALT"), "z");
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].Output.mid(changes[0].Offset, changes[0].OffsetLength), "ALT=\"z\"");
}

// Both rows show a read-only box whose text does not change, while an ordinary text row like ALT
// stays writable.
TEST_F(PropertySheetFixture, ReadOnlyAndFlagRowsIgnoreTyping) {
    fillImg();
    for (const char* caption : {"ID", "ISMAP"}) {
        select(caption);
        const QString before = editBox()->text();
        QTest::keyClicks(focusHolder(), "q");
        EXPECT_EQ(editBox()->text(), before) << caption;
        EXPECT_TRUE(editBox()->isReadOnly()) << caption;
    }
    select("ALT");
    EXPECT_FALSE(editBox()->isReadOnly());
    EXPECT_TRUE(changes.empty());
}

TEST_F(PropertySheetFixture, KeyboardMovesTheSelection) {
    fillImg();
    // Rows: 1 Attributes, 2 SRC .. 8 ID, 9 Appearance, 10 BORDERCOLOR, 11 STYLE, 12 Miscellaneous,
    // 13 LONGDESC, 14 FACE, 15 Events (folded), 16 ONCLICK.
    struct Step {
        Qt::Key key;
        QString selected;
    };
    // Left on a category folds it, so the next Down skips its rows and lands on Appearance. Right
    // first unfolds, then steps into the first child. End reaches Events while it is folded and
    // ONCLICK once Right has opened it. PageDown moves rowsShown - 1 rows: from row 1 with seven
    // shown to row 7, ISMAP.
    const Step steps[] = {
        {Qt::Key_Down, "Attributes"},  {Qt::Key_Down, "SRC"},        {Qt::Key_Up, "Attributes"},
        {Qt::Key_Left, "Attributes"},  {Qt::Key_Down, "Appearance"}, {Qt::Key_Up, "Attributes"},
        {Qt::Key_Right, "Attributes"}, {Qt::Key_Right, "SRC"},       {Qt::Key_Left, "Attributes"},
        {Qt::Key_End, "Events"},       {Qt::Key_Right, "Events"},    {Qt::Key_End, "ONCLICK"},
        {Qt::Key_Home, "Attributes"},  {Qt::Key_PageDown, "ISMAP"},  {Qt::Key_PageUp, "Attributes"},
    };
    sheet->setSplitter(420 - 7 * sheet->geometryOfLastRepaint().R); // seven whole rows shown
    focusHolder()->setFocus();
    for (const Step& step : steps) {
        QTest::keyClick(focusHolder(), step.key);
        EXPECT_EQ(sheet->SelectedItem(), step.selected) << QTest::toString(step.key);
    }
    EXPECT_EQ(sheet->model().rowsShown(), 7);
    EXPECT_TRUE(changes.empty());
}

// Left on an expanded category folds it and hides its rows; Right opens it again.
TEST_F(PropertySheetFixture, LeftFoldsAnExpandedCategoryAndKeepsItSelected) {
    fillImg();
    focusHolder()->setFocus();
    key(Qt::Key_Down);
    key(Qt::Key_Left);
    EXPECT_EQ(sheet->SelectedItem(), "Attributes");
    EXPECT_FALSE(item("Attributes").Expanded);
    EXPECT_FALSE(item("SRC").Visible);
    key(Qt::Key_Right);
    EXPECT_TRUE(item("SRC").Visible);
}

TEST_F(PropertySheetFixture, ClickInTheMarginFoldsAndMovesTheSelectionUp) {
    fillImg();
    select("WIDTH");
    // A click at x 7 in the category's margin folds Attributes, and since WIDTH is now hidden the
    // selection moves up to the category.
    QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(7, item("Attributes").Top + 5));
    EXPECT_FALSE(item("Attributes").Expanded);
    EXPECT_EQ(sheet->SelectedItem(), "Attributes");
    // With Attributes folded, Appearance sits right under it.
    EXPECT_EQ(item("Appearance").Top, item("Attributes").Bottom);
    // A click at x 60 on a category row selects it without changing its folding.
    QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(60, item("Appearance").Top + 5));
    EXPECT_EQ(sheet->SelectedItem(), "Appearance");
    EXPECT_TRUE(item("Appearance").Expanded);
}

TEST_F(PropertySheetFixture, ListEntriesAreTrimmedAndEscapeLeavesTheValue) {
    fillImg();
    select("ALIGN");
    clickButton1();
    ASSERT_TRUE(dropDown()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), dropDown());
    EXPECT_EQ(entries(), QStringList({"left", "center", "right"}));
    // The first Down reaches left and the second center; walking the list previews each entry
    // selected in the edit box without committing.
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    EXPECT_EQ(editBox()->text(), "center");
    EXPECT_EQ(editBox()->selectedText(), "center");
    key(Qt::Key_Escape);
    EXPECT_FALSE(dropDown()->isVisible());
    // ALIGN was empty, so Escape brings back the empty text.
    EXPECT_EQ(editBox()->text(), "");
    EXPECT_TRUE(changes.empty());

    clickButton1();
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    EXPECT_FALSE(dropDown()->isVisible());
    EXPECT_EQ(sheet->Value("ALIGN"), "left");
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].Output.mid(changes[0].Offset, changes[0].OffsetLength), "ALIGN=\"left\"");
}

TEST_F(PropertySheetFixture, MouseReleaseInTheListCommitsTheEntry) {
    fillImg();
    select("BORDER");
    clickButton1();
    const QRect third = dropDown()->visualItemRect(dropDown()->item(2));
    // Clicking the third entry commits as the mouse is released; BORDER is written without quotes.
    QTest::mouseClick(dropDown()->viewport(), Qt::LeftButton, {}, third.center());
    EXPECT_EQ(sheet->Value("BORDER"), "2");
    EXPECT_FALSE(dropDown()->isVisible());
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].Output.mid(changes[0].Offset, changes[0].OffsetLength), "BORDER=2");
}

TEST_F(PropertySheetFixture, FlagRowOffersAnEmptyEntryAndSpecify) {
    fillImg();
    select("ISMAP");
    clickButton1();
    EXPECT_EQ(entries(), QStringList({"", "[Specify]"}));
    // Two Downs reach [Specify], which writes the bare name ISMAP before ID.
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_TRUE(changes[0].Output.endsWith(" ISMAP ID=\"pic\" BORDERCOLOR=\"Red\""));
    clickButton1();
    // One Down picks the empty entry, which drops ISMAP from the tag; with the selected row no
    // longer written, Offset falls back to 0.
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_FALSE(changes[1].Output.contains("ISMAP"));
    EXPECT_EQ(changes[1].Offset, 0);
}

TEST_F(PropertySheetFixture, LongListsAreFiveEntriesHighAndLowRowsOpenUpwards) {
    sheet->Clear();
    sheet->Add(ptList, "SEVEN", "", "Attributes", "1|2|3|4|5|6|7");
    sheet->Refresh();
    select("SEVEN");
    clickButton1();
    const int R = sheet->geometryOfLastRepaint().R;
    const int frame = 2 * dropDown()->frameWidth();
    // Seven entries show only five, each R - 4 pixels high plus the list's frame on both sides, so
    // the list has to scroll.
    EXPECT_EQ(dropDown()->height(), 5 * (R - 4) + frame);
    EXPECT_EQ(dropDown()->y(), item("SEVEN").Bottom);
    EXPECT_EQ(dropDown()->x(), sheet->geometryOfLastRepaint().divider + 1);
    EXPECT_EQ(dropDown()->x() + dropDown()->width(), sheet->paintState().button1.right);
    EXPECT_GT(dropDown()->verticalScrollBar()->maximum(), 0);
    key(Qt::Key_Escape);

    // A row low in the grid opens its list above itself.
    sheet->Clear();
    for (const char* filler : {"F1", "F2", "F3", "F4", "F5"})
        sheet->Add(ptText, filler, "", "Attributes");
    sheet->Add(ptList, "SEVEN", "", "Attributes", "1|2|3|4|5|6|7");
    // Category plus F1 to F5 put SEVEN on row 7, bottom 7R; with splitter 40 the row area is 7R +
    // 5, too little room below, so the list opens above the row.
    sheet->resize(400, 7 * R + 45);
    sheet->setSplitter(40);
    select("SEVEN");
    clickButton1();
    ASSERT_TRUE(dropDown()->isVisible());
    EXPECT_EQ(dropDown()->y(), item("SEVEN").Top - dropDown()->height());
}

TEST_F(PropertySheetFixture, ReleasingOutsideThePressedButtonOpensNothing) {
    fillImg();
    select("ALIGN");
    // Pressing draws the button pressed; moving away undraws it and moving back redraws it, and
    // releasing away from it opens nothing and clears the pressed state.
    const auto button = sheet->paintState().button1;
    QTest::mousePress(sheet, Qt::LeftButton, {}, centre(button));
    EXPECT_TRUE(sheet->paintState().button1.drawnPressed);
    QMouseEvent away(QEvent::MouseMove, QPointF(50, 5), sheet->mapToGlobal(QPointF(50, 5)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(sheet, &away);
    EXPECT_FALSE(sheet->paintState().button1.drawnPressed);
    QMouseEvent back(QEvent::MouseMove, QPointF(centre(button)), sheet->mapToGlobal(QPointF(centre(button))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(sheet, &back);
    EXPECT_TRUE(sheet->paintState().button1.drawnPressed);
    QApplication::sendEvent(sheet, &away);
    QTest::mouseRelease(sheet, Qt::LeftButton, {}, QPoint(50, 5));
    EXPECT_FALSE(dropDown()->isVisible());
    EXPECT_FALSE(sheet->paintState().button1.pressed);
}

TEST_F(PropertySheetFixture, UrlRowsListRecentAddressesAndRememberCommittedOnes) {
    // Added b then a, so a is the most recent and comes first.
    modMain::UpdateMRURLs("http://b.example/");
    modMain::UpdateMRURLs("http://a.example/");
    fillImg();
    select("LONGDESC");
    clickButton1();
    EXPECT_EQ(entries(), QStringList({"http://a.example/", "http://b.example/"}));
    key(Qt::Key_Escape);
    QTest::keyClicks(focusHolder(), "http://c.example/");
    key(Qt::Key_Return);
    // A committed address is put at the front of the recent list, followed by a semicolon
    // separator.
    EXPECT_TRUE(modMain::GetMRURLs().startsWith("http://c.example/;"));
    select("SRC");
    clickButton2();
    // SRC's second button lists the same recent addresses, newest first.
    EXPECT_EQ(entries().value(0), "http://c.example/");
}

TEST_F(PropertySheetFixture, FontRowsListTheInstalledFamiliesSorted) {
    fillImg();
    select("FACE");
    clickButton1();
    const QStringList fonts = entries();
    QStringList sorted = fonts;
    sorted.sort(Qt::CaseInsensitive);
    // The list matches the installed families in number and is sorted without regard to case.
    EXPECT_EQ(fonts, sorted);
    EXPECT_EQ(fonts.size(), QFontDatabase::families().size());
}

TEST_F(PropertySheetFixture, WheelScrollsOneRowANotch) {
    fillImg();
    sheet->setSplitter(420 - 100); // five rows fit
    ASSERT_TRUE(sheet->geometryOfLastRepaint().scrollNeeded);
    QWheelEvent down(QPointF(50, 20), sheet->mapToGlobal(QPointF(50, 20)), QPoint(), QPoint(0, -360),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(sheet, &down);
    EXPECT_EQ(sheet->model().firstShownRow(), 2);
    QWheelEvent up(QPointF(50, 20), sheet->mapToGlobal(QPointF(50, 20)), QPoint(), QPoint(0, 120),
                   Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(sheet, &up);
    // Two notches up from row 2 stop at row 1; firstShownRow never goes below 1.
    QApplication::sendEvent(sheet, &up);
    EXPECT_EQ(sheet->model().firstShownRow(), 1);
}

TEST_F(PropertySheetFixture, SelectedItemTakesUpperCaseNamesOfShownRows) {
    fillImg();
    // The lower-case name selects nothing; hidden or unknown names leave the current selection in
    // place.
    sheet->setSelectedItem("width");
    EXPECT_EQ(sheet->SelectedItem(), "");
    sheet->setSelectedItem("WIDTH");
    EXPECT_EQ(sheet->SelectedItem(), "WIDTH");
    sheet->setSelectedItem("ONCLICK"); // folded away
    EXPECT_EQ(sheet->SelectedItem(), "WIDTH");
    sheet->setSelectedItem("NOSUCH");
    EXPECT_EQ(sheet->SelectedItem(), "WIDTH");
}

TEST_F(PropertySheetFixture, FocusLeavingHidesTheEditBox) {
    fillImg();
    QLineEdit other(&window);
    other.setGeometry(0, 0, 10, 10);
    other.show();
    select("ALT");
    EXPECT_TRUE(editBox()->isVisible());
    EXPECT_TRUE(sheet->controlHasFocus());
    // Moving focus to another widget hides the edit box; returning shows it again with no text
    // selected.
    other.setFocus();
    EXPECT_FALSE(sheet->controlHasFocus());
    EXPECT_FALSE(editBox()->isVisible());
    focusHolder()->setFocus();
    EXPECT_TRUE(editBox()->isVisible());
    EXPECT_EQ(editBox()->selectedText(), "");
}
