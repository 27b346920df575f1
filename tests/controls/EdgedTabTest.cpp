/*
 * Checks EdgedTab's geometry, drawing, window shape and mouse behaviour against fixed numbers. The
 * Strip helper builds a two-tab strip with an 11-pixel font and measures both captions with
 * MeasureText, so the expected bounds follow the font actually installed. Most tests read the
 * strip's own image() and mask() without showing it, and send() hands synthetic mouse events
 * straight to the widget. Colours are compared through sys(), the RGB of a modGDI system colour.
 */
#include "controls/EdgedTab.h"

#include "core/modGDI.h"
#include "tests/support/TestEnvironment.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace modGDI;

namespace {

// ToQColor is given the index negated, the form these tests use for system colours.
QRgb sys(int index) {
    return ToQColor(-index).rgb();
}

// A strip whose font gives 16-pixel tabs, 18 pixels high: the measures of
// the worked example, with the captions' real widths.
struct Strip {
    EdgedTab tab;
    int w1 = 0;
    int w2 = 0;

    // The selection is written last, after font, captions and size, because writing it places and
    // paints the tabs again (see WritingTheSameSelectionRaisesBothEventsAndRepaints).
    explicit Strip(int selected = 1, int width = 200) {
        QFont font = QApplication::font();
        font.setPixelSize(11);
        tab.setFont(font);
        tab.Add("General", "General");
        tab.Add("Text", "Te&xt");
        tab.resize(width, 18);
        // A one-pixel image serves only as a paint device, so the captions can be measured with
        // the strip's font.
        QImage probe(1, 1, QImage::Format_RGB32);
        QPainter dc(&probe);
        dc.setFont(font);
        w1 = MeasureText(dc, "General", 0, DT_SINGLELINE).width();
        w2 = MeasureText(dc, "Te&xt", 0, DT_SINGLELINE).width();
        dc.end();
        tab.setSelectedItem(selected);
    }
};

void send(QWidget& w, QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::NoButton) {
    // Only a press reports its button as held; moves and releases carry no held buttons.
    const Qt::MouseButtons buttons =
        type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent event(type, pos, w.mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&w, &event);
}

} // namespace

// The rule is text height plus one, rounded up to a multiple of four: 13 gives 14 and then 16, 16
// gives 17 and then 20, and 11 gives exactly 12.
TEST(EdgedTab, TabHeightIsTextHeightPlusOneRoundedUpToFour) {
    const std::pair<int, int> cases[] = {{13, 16}, {14, 16}, {15, 16}, {16, 20}, {17, 20}, {11, 12}};
    for (auto [text, tab] : cases)
        EXPECT_EQ(EdgedTab::TabHeightFor(text), tab) << text;
}

TEST(EdgedTab, WorkedExampleOutlineBoundsAndLines) {
    Strip s;
    ASSERT_EQ(s.tab.TabHeight(), 16);
    const int R1 = 15 + s.w1; // the example's 55
    const int X2 = R1 + 2;    // 57
    const int R2 = X2 + 10 + s.w2;
    EXPECT_EQ(s.tab.Tabs().at(1)->Left, 9);
    EXPECT_EQ(s.tab.Tabs().at(1)->Right, X2 + 4);
    EXPECT_EQ(s.tab.Tabs().at(2)->Left, X2 + 4);
    EXPECT_EQ(s.tab.Tabs().at(2)->Right, R2 + 2 + 4);
    // The outline runs down the selected front tab's left edge to the bottom and along it. It then
    // climbs the right edge from (R1 + 2, 17) to (R1 + 11, -1), one column for every two rows. At
    // row 9 that edge is at R1 + 6, which is X2 + 4, so the rear tab's left edge starts right on
    // it. With w1 = 40, R1 is 55 and the rear edge starts at (61, 9).
    const QPolygon expected{QPoint(0, 0),       QPoint(5, 1),        QPoint(13, 17),
                            QPoint(R1 + 2, 17), QPoint(R1 + 11, -1), QPoint(X2 + 4, 9),
                            QPoint(X2 + 8, 17), QPoint(R2 + 2, 17),  QPoint(R2 + 11, -1)};
    EXPECT_EQ(s.tab.RegionPoints(), expected);

    const QImage& im = s.tab.image();
    EXPECT_EQ(im.pixel(6, 1), sys(COLOR_BTNHIGHLIGHT)) << "front left edge";
    EXPECT_EQ(im.pixel(13, 15), sys(COLOR_BTNHIGHLIGHT));
    EXPECT_NE(im.pixel(14, 17), sys(COLOR_BTNHIGHLIGHT)) << "a line leaves out its end point";
    EXPECT_EQ(im.pixel(R1 + 1, 17), sys(COLOR_BTNSHADOW)) << "front right edge";
    EXPECT_EQ(im.pixel(X2 + 5, 9), sys(COLOR_BTNHIGHLIGHT)) << "rear left edge of tab 2";
    EXPECT_EQ(im.pixel(X2 + 5, 8), sys(COLOR_BTNFACE));
    EXPECT_EQ(im.pixel(14, 16), sys(COLOR_BTNSHADOW)) << "bottom line";
    EXPECT_EQ(im.pixel(R1 + 1, 16), sys(COLOR_BTNSHADOW));
    // The top line stops short of the selected tab and resumes at R1 + 10, which is 65 when R1 is
    // 55.
    for (int x = 0; x < 7; ++x)
        EXPECT_EQ(im.pixel(x, 0), sys(COLOR_BTNSHADOW)) << "top line left of the gap, x " << x;
    EXPECT_NE(im.pixel(8, 0), sys(COLOR_BTNSHADOW)) << "open over the selected tab";
    EXPECT_EQ(im.pixel(65 - 55 + R1, 0), sys(COLOR_BTNSHADOW)) << "top line resumes at Rs";
    EXPECT_EQ(im.pixel(199, 0), sys(COLOR_BTNSHADOW));
    EXPECT_FALSE(s.tab.mask().isEmpty());
    EXPECT_TRUE(s.tab.mask().contains(QPoint(20, 10)));
    EXPECT_FALSE(s.tab.mask().contains(QPoint(2, 16))) << "left of the first tab the window behind shows";
}

// The strip is 18 rows high, so its bottom row B is 17 and the click band starts at 17 - 16 = 1;
// row 0, the top line, lies outside it. A click exactly on the bound shared by tab 1 and tab 2
// selects tab 1.
TEST(EdgedTab, ClicksSelectInTheBandAndTheLeftTabWinsASharedBound) {
    Strip s(2);
    QSignalSpy before(&s.tab, &EdgedTab::BeforeClick);
    QSignalSpy click(&s.tab, &EdgedTab::Click);
    const int bound = s.tab.Tabs().at(1)->Right;
    send(s.tab, QEvent::MouseButtonPress, QPoint(bound, 10), Qt::LeftButton);
    EXPECT_EQ(s.tab.SelectedItem(), 1);
    EXPECT_EQ(before.count(), 1);
    EXPECT_EQ(click.count(), 1);
    send(s.tab, QEvent::MouseButtonPress, QPoint(20, 10), Qt::LeftButton);
    EXPECT_EQ(click.count(), 1) << "a click on the selected tab raises nothing";
    send(s.tab, QEvent::MouseButtonPress, QPoint(bound + 5, 0), Qt::LeftButton);
    EXPECT_EQ(s.tab.SelectedItem(), 1) << "the top line lies outside the band";
    send(s.tab, QEvent::MouseButtonPress, QPoint(bound + 5, 10), Qt::RightButton);
    EXPECT_EQ(s.tab.SelectedItem(), 1) << "only the left button counts";
    send(s.tab, QEvent::MouseButtonPress, QPoint(bound + 5, 1), Qt::LeftButton);
    EXPECT_EQ(s.tab.SelectedItem(), 2) << "row B - TabHeight belongs to the band";
    EXPECT_EQ(click.count(), 2);
}

// Rewriting the current selection is not a no-op: it raises BeforeClick, Click and PropertyChanged
// once each and places the tabs again, which restores the spoiled Left of -99 to 9.
TEST(EdgedTab, WritingTheSameSelectionRaisesBothEventsAndRepaints) {
    Strip s;
    QSignalSpy before(&s.tab, &EdgedTab::BeforeClick);
    QSignalSpy click(&s.tab, &EdgedTab::Click);
    QSignalSpy stored(&s.tab, &EdgedTab::PropertyChanged);
    s.tab.Tabs().at(1)->Left = -99;
    s.tab.setSelectedItem(1);
    EXPECT_EQ(before.count(), 1);
    EXPECT_EQ(click.count(), 1);
    EXPECT_EQ(stored.count(), 1);
    EXPECT_EQ(s.tab.Tabs().at(1)->Left, 9) << "repainted";
}

// MouseOver comes once, on entering a tab. MouseOut comes once on passing the last tab's right
// edge and again on Leave. A release puts the pointer back inside without raising MouseOver. With
// only one tab nothing is tracked, yet a click still selects it.
TEST(EdgedTab, PointerTrackingNeedsTwoTabsAndEndsRightOfTheLastTab) {
    Strip s;
    QSignalSpy over(&s.tab, &EdgedTab::MouseOver);
    QSignalSpy out(&s.tab, &EdgedTab::MouseOut);
    send(s.tab, QEvent::MouseMove, QPoint(20, 5));
    EXPECT_EQ(over.count(), 1);
    EXPECT_TRUE(s.tab.MouseInside());
    send(s.tab, QEvent::MouseMove, QPoint(30, 5));
    EXPECT_EQ(over.count(), 1);
    send(s.tab, QEvent::MouseMove, QPoint(s.tab.Tabs().at(2)->Right + 1, 5));
    EXPECT_EQ(out.count(), 1) << "still inside the strip's rectangle";
    send(s.tab, QEvent::MouseButtonRelease, QPoint(20, 5), Qt::LeftButton);
    EXPECT_TRUE(s.tab.MouseInside());
    EXPECT_EQ(over.count(), 1) << "a release raises no event";
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&s.tab, &leave);
    EXPECT_EQ(out.count(), 2);

    EdgedTab single;
    single.Add("a", "Only");
    single.resize(100, 18);
    QSignalSpy singleOver(&single, &EdgedTab::MouseOver);
    send(single, QEvent::MouseMove, QPoint(20, 5));
    EXPECT_EQ(singleOver.count(), 0);
    send(single, QEvent::MouseButtonPress, QPoint(20, 10), Qt::LeftButton);
    EXPECT_EQ(single.SelectedItem(), 1);
}

TEST(EdgedTab, PlacesAndShapesAtOnceAndPaintsTheLastPlacingWhenShown) {
    Strip s;
    // Placed and shaped before anything is painted.
    EXPECT_TRUE(s.tab.mask().contains(QPoint(20, 10)));
    EXPECT_FALSE(s.tab.mask().contains(QPoint(2, 16)));
    // Placed again with a longer caption before the strip is shown: the picture is the last placing's.
    s.tab.Tabs().at(1)->Caption = "General Tags";
    s.tab.Refresh();
    QImage probe(1, 1, QImage::Format_RGB32);
    QPainter dc(&probe);
    dc.setFont(s.tab.font());
    // R1 is taken again for the longer caption, and the tab's Right follows as X2 + 4, which is R1
    // + 6.
    const int R1 = 15 + MeasureText(dc, "General Tags", 0, DT_SINGLELINE).width();
    dc.end();
    EXPECT_EQ(s.tab.Tabs().at(1)->Right, R1 + 6);
    EXPECT_EQ(s.tab.image().pixel(R1 + 1, 17), sys(COLOR_BTNSHADOW)) << "front right edge, moved";
    // Shown, the strip shows that picture.
    s.tab.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&s.tab, testenv::kWaitMs));
    // The grab is converted to RGB32 so that its pixels compare with the opaque QRgb values sys()
    // gives.
    const QImage shown = s.tab.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown.pixel(R1 + 1, 17), sys(COLOR_BTNSHADOW));
    EXPECT_EQ(shown.pixel(6, 1), sys(COLOR_BTNHIGHLIGHT));
}

// Selection 0 draws the top line across all 200 columns and leaves the window shape as it was.
TEST(EdgedTab, NoSelectionDrawsTheWholeTopLineAndKeepsTheShape) {
    Strip s;
    const QRegion before = s.tab.mask();
    s.tab.setSelectedItem(0);
    for (int x = 0; x < 200; ++x)
        ASSERT_EQ(s.tab.image().pixel(x, 0), sys(COLOR_BTNSHADOW)) << x;
    EXPECT_EQ(s.tab.mask(), before);
}

// The mask is cleared first, so a non-empty mask afterwards shows that selecting the nonexistent
// tab 5 still shapes the window.
TEST(EdgedTab, SelectionOfNoTabDrawsNoTopLineButShapesTheWindow) {
    Strip s;
    s.tab.clearMask();
    s.tab.setSelectedItem(5);
    EXPECT_NE(s.tab.image().pixel(0, 0), sys(COLOR_BTNSHADOW));
    EXPECT_NE(s.tab.image().pixel(150, 0), sys(COLOR_BTNSHADOW));
    EXPECT_FALSE(s.tab.mask().isEmpty());
}

// With a border, the 120 by 60 strip draws a frame and sets no mask. Its client area is 4 pixels
// narrower than the strip and H + 4 pixels shorter.
TEST(EdgedTab, BorderDrawsTheFrameAndGivesNoShape) {
    EdgedTab tab;
    tab.Add("a", "One");
    tab.Add("b", "Two");
    tab.setBorder(true);
    tab.resize(120, 60);
    tab.Refresh();
    ASSERT_GT(tab.TabHeight(), 0);
    // B is the bottom row of the 60-row strip.
    const int B = 59;
    const int H = tab.TabHeight();
    const QImage& im = tab.image();
    EXPECT_EQ(im.pixel(0, 10), sys(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(im.pixel(60, 0), sys(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(im.pixel(119, 10), sys(COLOR_3DDKSHADOW));
    EXPECT_EQ(im.pixel(118, 10), sys(COLOR_BTNSHADOW));
    EXPECT_EQ(im.pixel(110, B - H), sys(COLOR_3DDKSHADOW));
    EXPECT_TRUE(tab.mask().isEmpty());
    EXPECT_EQ(tab.ClientHeight(), 60 - H - 4);
    EXPECT_EQ(tab.ClientWidth(), 116);
}

// Keys compare without regard to case, so "general" is refused after "General". A tab added
// without a key still counts and is placed to the right of the first.
TEST(EdgedTab, DuplicateKeysAddNothingAndUnkeyedTabsCanBeAdded) {
    EdgedTab tab;
    tab.Add("General", "General");
    tab.Add("general", "Again");
    EXPECT_EQ(tab.Tabs().count(), 1);
    auto thumbs = std::make_shared<clsTabItem>();
    thumbs->Caption = "Thumbnail Images";
    tab.Tabs().addUnkeyed(thumbs);
    tab.resize(300, 20);
    tab.Refresh();
    EXPECT_EQ(tab.Tabs().count(), 2);
    EXPECT_GT(tab.Tabs().at(2)->Left, tab.Tabs().at(1)->Left);
}
