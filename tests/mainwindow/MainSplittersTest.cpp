// Dragging the main window's splitter bars and closing its panes, with the mouse as the user does.
#include "mainwindow/MainSplitters.h"

#include "controls/IconResources.h"
#include "controls/SplitterBar.h"
#include "controls/WindowContainer.h"
#include "core/modGDI.h"
#include "tests/support/TestEnvironment.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// A 1000 x 700 client area: the side-pane bar at 180, the workspace from 186 (its source editor 600 wide, so
// the editor's right edge stands at 786), the attribute bar at 800 and, inside the 400 pixels high workspace,
// the split-screen bar at 200.
class Splitters : public ::testing::Test {
protected:
    void SetUp() override {
        client.resize(1000, 700);
        workspace = new QWidget(&client);
        workspace->setGeometry(186, 81, 600, 400);
        editor = new QWidget(workspace);
        editor->setGeometry(0, 30, 600, 200);
        sidePane = new WindowContainer(&client);
        sidePane->setGeometry(2, 81, 178, 400);
        sidePane->setStyle(2);
        sidePane->setCaption("Local Files");
        attributes = new WindowContainer(&client);
        attributes->setGeometry(804, 81, 194, 300);
        attributes->setCaption("Attributes");
        grid = new QWidget(&client);
        grid->setGeometry(806, 110, 190, 270);
        bars[0] = new SplitterBar(0, &client);
        bars[0]->setGeometry(180, 81, 4, 400);
        bars[1] = new SplitterBar(1, &client);
        bars[1]->setGeometry(800, 81, 4, 400);
        bars[2] = new SplitterBar(2, workspace);
        bars[2]->setGeometry(0, 200, 600, 4);
        splitters = new MainSplitters(
            {&client, workspace, editor, bars, attributes, grid, sidePane},
            {WorkspaceView, DocSourceSidePaneView, ShowEditorProps, PropertySheetSplitter,
             SplitBrowserSplitter, SidepaneSplitter},
            {[this] { ++layouts; }, [this](int view) { sidePaneViews.push_back(view); }}, &client);
        client.show();
        client.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&client, testenv::kWaitMs));
    }

    // The mouse goes through the window, as the user's does, so that a pressed bar holds the pointer.
    QPoint inWindow(QWidget* widget, QPoint at) const { return widget->mapTo(&client, at); }
    void press(SplitterBar* bar, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mousePress(client.windowHandle(), button, {}, inWindow(bar, QPoint(2, 2)));
    }
    void moveTo(QWidget* parent, QPoint to) { QTest::mouseMove(client.windowHandle(), inWindow(parent, to)); }
    void release(QWidget* parent, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseRelease(client.windowHandle(), button, {}, inWindow(parent, at));
    }

    // Presses a button on a bar, moves the pointer to a place of the bar's parent, and releases it there.
    void drag(SplitterBar* bar, QPoint to, Qt::MouseButton button = Qt::LeftButton) {
        QWidget* parent = bar->parentWidget();
        press(bar, button);
        moveTo(parent, to);
        release(parent, to, button);
    }

    QWidget client;
    QWidget* workspace = nullptr;
    QWidget* editor = nullptr;
    WindowContainer* sidePane = nullptr;
    WindowContainer* attributes = nullptr;
    QWidget* grid = nullptr;
    std::array<SplitterBar*, 3> bars{};
    MainSplitters* splitters = nullptr;

    int WorkspaceView = 1;
    int DocSourceSidePaneView = 2;
    bool ShowEditorProps = true;
    int PropertySheetSplitter = 200;
    int SplitBrowserSplitter = 50;
    int SidepaneSplitter = 180;
    int layouts = 0;
    std::vector<int> sidePaneViews;
};

TEST_F(Splitters, BarsStopAtTheirLimitsAndTheLayoutRunsOnRelease) {
    const struct {
        int bar;
        QPoint to; // in the bar's parent
        QPoint barAt;
        int propertySheetSplitter;
        int splitBrowserSplitter;
    } cases[] = {
        {0, {50, 200}, {150, 81}, 200, 50},  // to the window's left edge
        {0, {900, 200}, {636, 81}, 200, 50}, // across the source editor: 150 short of its right edge
        {0, {400, 200}, {400, 81}, 200, 50}, // free
        {1, {995, 200}, {850, 81}, 150, 50}, // far right: W - 150
        {1, {100, 200}, {336, 81}, 664, 50}, // over the side pane: the workspace's left + 150
        {1, {700, 200}, {700, 81}, 300, 50}, // free
        {2, {300, -40}, {0, 150}, 300, 38},  // to the workspace's top: 150, and 37.5 per cent gives 38
        {2, {300, 390}, {0, 300}, 300, 75},  // to its bottom: WH - 100
        {2, {300, 250}, {0, 250}, 300, 62},  // 62.5 per cent gives 62
    };
    int expectedLayouts = 0;
    for (const auto& c : cases) {
        drag(bars[c.bar], c.to);
        EXPECT_EQ(bars[c.bar]->pos(), c.barAt) << "bar " << c.bar << " to " << c.to.x() << "," << c.to.y();
        EXPECT_EQ(PropertySheetSplitter, c.propertySheetSplitter);
        EXPECT_EQ(SplitBrowserSplitter, c.splitBrowserSplitter);
        EXPECT_EQ(layouts, ++expectedLayouts);
        EXPECT_TRUE(bars[c.bar]->Tag.isEmpty());
    }
}

TEST_F(Splitters, BarsShowTheSplitterCursors) {
    const QPixmap across = controls::LoadCursorResource("SplitterH")->pixmap();
    const QPixmap along = controls::LoadCursorResource("SplitterV")->pixmap();
    EXPECT_EQ(bars[0]->cursor().pixmap().toImage(), across.toImage());
    EXPECT_EQ(bars[1]->cursor().pixmap().toImage(), across.toImage());
    EXPECT_EQ(bars[2]->cursor().pixmap().toImage(), along.toImage());
    EXPECT_EQ(bars[2]->cursor().hotSpot(), QPoint(7, 7));
}

TEST_F(Splitters, WhileMovingTheBarIsDarkAndInFrontAndOnlyTheBarMoves) {
    press(bars[0]);
    EXPECT_EQ(bars[0]->Tag, MainSplitters::Moving);
    EXPECT_EQ(bars[0]->BackColor(), -modGDI::COLOR_BTNSHADOW);
    EXPECT_EQ(client.children().last(), bars[0]) << "raised over the panes it crosses";
    moveTo(&client, QPoint(300, 200));
    EXPECT_EQ(bars[0]->x(), 300);
    EXPECT_EQ(sidePane->geometry(), QRect(2, 81, 178, 400)) << "the panes wait for the release";
    EXPECT_EQ(layouts, 0);
    release(&client, QPoint(300, 200));
    EXPECT_EQ(bars[0]->BackColor(), -modGDI::COLOR_BTNFACE);
    EXPECT_EQ(layouts, 1);
}

TEST_F(Splitters, OnlyTheLeftButtonDragsAndAStrayReleaseChangesNothing) {
    drag(bars[1], QPoint(500, 200), Qt::RightButton);
    EXPECT_EQ(bars[1]->pos(), QPoint(800, 81));
    EXPECT_EQ(PropertySheetSplitter, 200);
    EXPECT_TRUE(bars[1]->Tag.isEmpty());
    release(bars[2], QPoint(2, 2));
    moveTo(bars[0], QPoint(2, 2));
    EXPECT_EQ(bars[0]->pos(), QPoint(180, 81));
    EXPECT_EQ(layouts, 0);
}

// When the window is so small that the limits cross, a place below the lower limit ends at the lower limit
// and any other place at the upper one.
TEST_F(Splitters, CrossedLimitsFavourTheOrderTheyAreTested) {
    workspace->resize(600, 200); // split bar: lower 150, upper 100
    bars[2]->move(0, 100);
    drag(bars[2], QPoint(10, 120));
    EXPECT_EQ(bars[2]->y(), 150);
    drag(bars[2], QPoint(10, 160));
    EXPECT_EQ(bars[2]->y(), 100);
    EXPECT_EQ(SplitBrowserSplitter, 50);
}

TEST_F(Splitters, ClosingTheAttributePaneHidesItsThreeControls) {
    const int captionHeight = attributes->ClientTop - 2;
    const QPoint closeBox(attributes->width() - 14, (captionHeight - 15) / 2 + 2 + 5);
    QTest::mouseMove(attributes, closeBox);
    QTest::mouseClick(attributes, Qt::LeftButton, {}, closeBox);
    EXPECT_FALSE(ShowEditorProps);
    EXPECT_TRUE(bars[1]->isHidden());
    EXPECT_TRUE(grid->isHidden());
    EXPECT_TRUE(attributes->isHidden());
    EXPECT_EQ(layouts, 1);
}

TEST_F(Splitters, ClosingTheSidePaneInTheSourceViewKeepsItClosedThere) {
    const struct {
        int view;
        int docSourceSidePaneView;
    } cases[] = {{1, 0}, {3, 2}, {2, 2}};
    for (const auto& c : cases) {
        WorkspaceView = c.view;
        DocSourceSidePaneView = 2;
        sidePaneViews.clear();
        emit sidePane->XPress();
        EXPECT_EQ(DocSourceSidePaneView, c.docSourceSidePaneView) << c.view;
        EXPECT_EQ(sidePaneViews, std::vector<int>{0});
    }
}

TEST_F(Splitters, TheSidePaneCloseBoxAnswersAClick) {
    const int captionHeight = sidePane->ClientTop - 2;
    const QPoint closeBox(sidePane->width() - 14, (captionHeight - 15) / 2 + 2 + 5);
    QTest::mouseMove(sidePane, closeBox);
    QTest::mouseClick(sidePane, Qt::LeftButton, {}, closeBox);
    EXPECT_EQ(sidePaneViews, std::vector<int>{0});
    EXPECT_EQ(DocSourceSidePaneView, 0);
}

} // namespace
