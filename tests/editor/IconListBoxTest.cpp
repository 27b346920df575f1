/*
 * Tests IconListBox by building a ListFixture, then driving the list through direct calls,
 * synthesized mouse and key events or invoked slots. Each test then checks SelectedItem,
 * FirstVisible, the signals counted by QSignalSpy, and whether a row is highlighted, read from the
 * pixels of a grab. Rows are 1-based, and SelectedItem reads 0 while nothing is selected. The
 * fixture must show the list before any highlight check, since highlighted() reads a rendered
 * image.
 */
#include "editor/IconListBox.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A list in a host window, filled with the given captions in order.
struct ListFixture {
    QWidget host;
    IconListBox* list;

    // The list is sized through CalcHeight so that exactly `rows` rows fit, which fixes the scroll
    // and paging numbers the tests expect.
    explicit ListFixture(const QStringList& captions, int rows = 10) {
        host.resize(400, 400);
        list = new IconListBox(&host);
        for (const QString& c : captions)
            list->Add("tag", c);
        list->setGeometry(10, 10, 150, list->CalcHeight(rows));
        host.show();
        list->setIsVisible(true);
    }

    // Whether row `row` (1-based) is drawn highlighted.
    bool highlighted(int row) const {
        const QImage shot = list->grab().toImage();
        // Samples the middle band of the row's visible slot. For example, row 4 with FirstVisible
        // 3 is read at y = RowHeight + 8, and a row above FirstVisible gives a negative y.
        const int y = (row - list->FirstVisible()) * IconListBox::RowHeight + 8;
        return shot.pixelColor(list->width() - 30, y) == list->palette().color(QPalette::Highlight);
    }
};

// Zero-padded captions, R01 to R30, sort in the same order as their numbers, so a text search over
// them lands on the expected row.
QStringList numbered(int n) {
    QStringList out;
    for (int i = 1; i <= n; ++i)
        out << QString("R%1").arg(i, 2, 10, QChar('0'));
    return out;
}

// One Find case: the typed text, the row expected selected, and whether that row must be drawn
// highlighted, which happens only on a real match.
struct FindRow {
    const char* typed;
    int selected;
    bool highlight;
};

TEST(IconListBox, FindFollowsTypedTextBySearch) {
    ListFixture f({"B", "D", "F"});
    // Matching ignores case ("d" finds D). Text between or beyond captions selects the
    // neighbouring row without highlighting it: C gives D's row, A gives row 1 and G the last row.
    const FindRow rows[] = {
        {"d", 2, true}, {"C", 2, false}, {"A", 1, false}, {"G", 3, false}, {"f", 3, true}};
    for (const FindRow& row : rows) {
        f.list->Find(row.typed);
        EXPECT_EQ(f.list->SelectedItem(), row.selected) << row.typed;
        EXPECT_EQ(f.highlighted(row.selected), row.highlight) << row.typed;
    }
    // Empty text leaves the selection where the last case put it.
    f.list->Find("");
    EXPECT_EQ(f.list->SelectedItem(), 3);

    // With duplicate captions the expected row is 2, not the first X, so the match is wherever the
    // search lands.
    ListFixture same({"X", "X", "X", "X"});
    same.list->Find("X");
    EXPECT_EQ(same.list->SelectedItem(), 2);
}

TEST(IconListBox, FindScrollsTheMatchIntoView) {
    ListFixture f(numbered(30), 5);
    QSignalSpy changes(f.list, &IconListBox::SelChange);
    f.list->Find("R20");
    EXPECT_EQ(f.list->SelectedItem(), 20);
    // 20 - 5 + 1 = 16 puts the match on the bottom row; a match above the view, like R03, becomes
    // the top row.
    EXPECT_EQ(f.list->FirstVisible(), 16);
    f.list->Find("R03");
    EXPECT_EQ(f.list->FirstVisible(), 3);
    // Find moves the selection without raising SelChange.
    EXPECT_EQ(changes.count(), 0);
}

TEST(IconListBox, MovementAtTheEndsAndScrollRules) {
    ListFixture f(numbered(20), 5);
    QSignalSpy changes(f.list, &IconListBox::SelChange);
    f.list->Top();
    ASSERT_EQ(changes.count(), 1);
    f.list->Up();
    EXPECT_EQ(changes.count(), 1) << "Up on row 1 does nothing";
    f.list->Bottom();
    EXPECT_EQ(f.list->FirstVisible(), 16);
    f.list->Down();
    EXPECT_EQ(changes.count(), 2) << "Down on the last row does nothing";
    f.list->PageDown();
    EXPECT_EQ(changes.count(), 3);
    // PageDown on the last row still raises SelChange, carrying the caption as its first argument.
    EXPECT_EQ(changes.last().at(0).toString(), "R20");

    // After the view moved away from the selection.
    f.list->setSelectedItem(12);
    f.list->setFirstVisible(1);
    f.list->Up();
    EXPECT_EQ(f.list->SelectedItem(), 11);
    // Up from 12 gives 11 and scrolls it to the bottom row: 11 - 5 + 1 = 6. Down gives 13, so 13 -
    // 5 + 1 = 9.
    EXPECT_EQ(f.list->FirstVisible(), 6);
    f.list->setSelectedItem(12);
    f.list->setFirstVisible(1);
    f.list->Down();
    EXPECT_EQ(f.list->FirstVisible(), 9);

    f.list->PageUp();
    // PageUp moves back one page: 13 - 5 = 8.
    EXPECT_EQ(f.list->SelectedItem(), 8);
    f.list->Top();
    EXPECT_EQ(f.list->FirstVisible(), 1);
}

TEST(IconListBox, HeightAndScrollBar) {
    EXPECT_EQ(IconListBox().CalcHeight(5), 82);
    ListFixture five(numbered(5), 5);
    auto* bar = five.list->findChild<QScrollBar*>();
    EXPECT_EQ(five.list->VisibleCount(), 5);
    EXPECT_TRUE(bar->isHidden());
    ListFixture six(numbered(6), 5);
    bar = six.list->findChild<QScrollBar*>();
    EXPECT_FALSE(bar->isHidden());
    // The bar's value equals FirstVisible, so six items in five rows span values 1 to 2.
    EXPECT_EQ(bar->maximum(), 2);
    bar->setValue(2);
    EXPECT_EQ(six.list->FirstVisible(), 2);
}

TEST(IconListBox, MousePressSelectsTheRowUnderIt) {
    ListFixture f(numbered(10), 5);
    QSignalSpy changes(f.list, &IconListBox::SelChange);
    f.list->setFirstVisible(3);
    // With FirstVisible 3, y 1 falls in the first visible row, row 3, and y 17 falls in the next
    // one, row 4.
    QTest::mousePress(f.list, Qt::LeftButton, {}, QPoint(40, 1));
    EXPECT_EQ(f.list->SelectedItem(), 3);
    QTest::mouseRelease(f.list, Qt::LeftButton, {}, QPoint(40, 1));
    QTest::mousePress(f.list, Qt::LeftButton, {}, QPoint(40, 17));
    EXPECT_EQ(f.list->SelectedItem(), 4);
    QTest::mouseRelease(f.list, Qt::LeftButton, {}, QPoint(40, 17));
    EXPECT_EQ(changes.count(), 2);
    EXPECT_TRUE(f.highlighted(4));
}

TEST(IconListBox, DraggingBelowTheListScrollsEveryTick) {
    ListFixture f(numbered(10), 5);
    QWidget editor(&f.host);
    f.list->setFocusTarget(&editor);
    auto* timer = f.list->findChild<QTimer*>();
    QTest::mousePress(f.list, Qt::LeftButton, {}, QPoint(40, 5));
    // Y 90 lies below the list, which is 82 pixels high for five rows, so the move starts the
    // auto-scroll timer.
    QMouseEvent below(QEvent::MouseMove, QPointF(40, 90), f.list->mapToGlobal(QPointF(40, 90)), Qt::NoButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.list, &below);
    ASSERT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 40);
    QMetaObject::invokeMethod(f.list, "onAutoScroll");
    QMetaObject::invokeMethod(f.list, "onAutoScroll");
    // Each tick moves the selection one row, so two ticks take it from row 1 to row 3.
    EXPECT_EQ(f.list->SelectedItem(), 3);
    QTest::mouseRelease(f.list, Qt::LeftButton, {}, QPoint(40, 90));
    EXPECT_FALSE(timer->isActive());
}

TEST(IconListBox, KeysAndCancel) {
    ListFixture f({"A", "B", "C"});
    QSignalSpy cancels(f.list, &IconListBox::Cancel);
    QSignalSpy clicks(f.list, &IconListBox::Click);
    int gotKey = -1;
    int gotShift = -1;
    QObject::connect(f.list, &IconListBox::KeyDown, [&](int& key, int& shift) {
        gotKey = key;
        gotShift = shift;
    });
    QTest::keyClick(f.list, Qt::Key_Down);
    QTest::keyClick(f.list, Qt::Key_Right);
    EXPECT_EQ(f.list->SelectedItem(), 2);
    QTest::keyClick(f.list, Qt::Key_End);
    // Return raises Click with the selected caption; End first moved the selection to C.
    QTest::keyClick(f.list, Qt::Key_Return);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0).at(0).toString(), "C");
    QTest::keyClick(f.list, Qt::Key_A, Qt::ShiftModifier);
    // Keys the list does not use are passed on through KeyDown, here as key code 65 with shift 1.
    EXPECT_EQ(gotKey, 65);
    EXPECT_EQ(gotShift, 1);
    QTest::keyClick(f.list, Qt::Key_Escape);
    ASSERT_EQ(cancels.count(), 1);
    // Escape cancels with true, and a press outside the list cancels with false.
    EXPECT_TRUE(cancels.at(0).at(0).toBool());

    QWidget elsewhere(&f.host);
    elsewhere.setGeometry(200, 200, 50, 50);
    elsewhere.show();
    QTest::mousePress(&elsewhere, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(cancels.count(), 2);
    EXPECT_FALSE(cancels.at(1).at(0).toBool());

    f.list->FocusChange();
    EXPECT_FALSE(f.list->IsVisible());
    EXPECT_EQ(cancels.count(), 3);
    f.list->FocusChange();
    EXPECT_EQ(cancels.count(), 3) << "a hidden list ignores the focus change";
}

TEST(IconListBox, EmptyListIgnoresEveryCall) {
    ListFixture f({});
    QSignalSpy changes(f.list, &IconListBox::SelChange);
    QSignalSpy clicks(f.list, &IconListBox::Click);
    f.list->Find("A");
    f.list->Up();
    f.list->Down();
    f.list->PageUp();
    f.list->PageDown();
    f.list->Top();
    f.list->Bottom();
    QMetaObject::invokeMethod(f.list, "onAutoScroll");
    QTest::mousePress(f.list, Qt::LeftButton, {}, QPoint(40, 5));
    QTest::keyClick(f.list, Qt::Key_Return);
    QTest::mouseDClick(f.list, Qt::LeftButton, {}, QPoint(40, 5));
    EXPECT_EQ(f.list->SelectedItem(), 0);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(clicks.count(), 0);
    // Item returns nullptr for any index outside 1 to Count.
    EXPECT_EQ(f.list->Item(1), nullptr);
}

TEST(IconListBox, ClearAndItems) {
    ListFixture f({"A", "B"});
    f.list->Add("tag", "C", "key-c");
    EXPECT_EQ(f.list->Count(), 3);
    // Without a key argument, Add uses the caption as the key.
    EXPECT_EQ(f.list->Item(1)->Key, "A");
    EXPECT_EQ(f.list->Item(3)->Key, "key-c");
    EXPECT_EQ(f.list->Item(4), nullptr);
    f.list->Bottom();
    f.list->Clear();
    EXPECT_EQ(f.list->Count(), 0);
    // Clear resets the selection to 0 and the view to row 1.
    EXPECT_EQ(f.list->SelectedItem(), 0);
    EXPECT_EQ(f.list->FirstVisible(), 1);
}

} // namespace
