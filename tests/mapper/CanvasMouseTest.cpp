/*
 * Drives the mapper window's canvas with QTest mouse events and checks the results in the model,
 * area list, tool bar and status panels. Covered are drawing rectangles, circles and polygons,
 * selecting, moving and reshaping areas, keeping shapes on the picture, the context menu and the
 * coordinates readout. The fixture shows the window and keeps the canvas widget. The helpers send
 * the same press, move and release order a real pointer makes, and popupDuring reads a popup menu
 * that would otherwise block the test.
 */
#include "Dev/TQMapper/HitTest.h"
#include "tests/mapper/MapperWindowFixture.h"
#include "tests/support/TestEnvironment.h"

#include <QMenu>
#include <QTimer>

namespace {

// The editor shown, with the mouse driven over its canvas.
class CanvasMouseTest : public MapperWindowTest {
protected:
    // The window is shown and exposed before any mouse event, so that the events reach a mapped
    // canvas.
    void SetUp() override {
        MapperWindowTest::SetUp();
        recorded = {"Map Properties"};
        start("");
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), testenv::kWaitMs));
        canvas = window->picImage();
    }

    void tool(const char* name) { window->ExecuteCommand(name); }
    void move(QPoint at) { QTest::mouseMove(canvas, at); }
    // Moving first lets the hover pass pick the highlighted area, handle and pointer shape before
    // the press, as a real pointer would.
    void press(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        move(at);
        QTest::mousePress(canvas, button, {}, at);
    }
    void release(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseRelease(canvas, button, {}, at);
    }
    void click(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        press(at, button);
        release(at, button);
    }
    // The midpoint gives at least one move between press and move to the end, so the canvas sees a
    // drag in progress rather than a jump.
    void drag(QPoint from, QPoint to) {
        press(from);
        move((from + to) / 2);
        move(to);
        release(to);
    }
    std::vector<int> box(int index) const {
        const MapArea& a = window->Model().Area(index);
        return {a.X1, a.Y1, a.X2, a.Y2};
    }
    // List items count from 0 and areas from 1; column 1 holds the coordinates text that the tests
    // compare with GetCoordText.
    QString row(int index) const { return window->lvwAreas()->topLevelItem(index - 1)->text(1); }
    // A white picture of that size in the editor.
    void showPicture(int width, int height) {
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(Qt::white);
        const QString path = folder + "/picture.png";
        ASSERT_TRUE(picture.save(path));
        window->SetImage(path);
    }
    void rectangle(QPoint from, QPoint to) {
        tool("Rectangle");
        drag(from, to);
    }

    QWidget* canvas = nullptr;
};

// The texts of the popup menu shown while `action` runs, then closed.
QStringList popupDuring(const std::function<void()>& action) {
    QStringList seen;
    bool shown = false;
    QTimer timer;
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            shown = true;
            for (QAction* a : menu->actions())
                seen << a->text().section(u'\t', 0, 0);
            menu->close();
        }
    });
    timer.start();
    action();
    QTest::qWait(50);
    return shown ? seen : QStringList{QStringLiteral("none")};
}

} // namespace

// The second case drags up and left, and the box is still stored with X1 <= X2 and Y1 <= Y2; the
// third has zero width and is kept. After each shape the Pointer tool is active again, so
// rectangle() picks the tool anew.
TEST_F(CanvasMouseTest, RectanglesAreDrawnEitherWayAndMayHaveNoWidth) {
    struct Case {
        QPoint from, to;
        std::vector<int> expected;
    } cases[] = {
        {{10, 10}, {50, 40}, {10, 10, 50, 40}},
        {{90, 80}, {60, 20}, {60, 20, 90, 80}},
        {{30, 100}, {30, 140}, {30, 100, 30, 140}},
    };
    int count = 0;
    for (const Case& c : cases) {
        rectangle(c.from, c.to);
        ASSERT_EQ(window->Model().AreaCount(), ++count);
        EXPECT_EQ(box(count), c.expected) << c.from.x() << "," << c.from.y();
        EXPECT_TRUE(window->coolbar()->Item("Pointer")->IsToggled);
        EXPECT_EQ(window->Panel("Message")->text(), "Click on the new shape to change its attributes.");
    }
    EXPECT_EQ(window->lvwAreas()->topLevelItemCount(), 3);
    // A click at one point draws nothing and keeps the tool.
    tool("Circle");
    click({200, 100});
    EXPECT_EQ(window->Model().AreaCount(), 3);
    EXPECT_TRUE(window->coolbar()->Item("Circle")->IsToggled);
    EXPECT_EQ(window->Panel("Message")->text(), "Click on the new shape to change its attributes.");
}

// A circle's side is the longer of the two travels, laid out from the press point in the direction
// of travel. For example, (90, 60) from (100, 100) travels (-10, -40), so a 40 square lies to the
// upper left; a zero travel on one axis lays the square upward or leftward.
TEST_F(CanvasMouseTest, CirclesStaySquareAlongTheLongerTravel) {
    struct Case {
        QPoint to;
        std::vector<int> expected;
    } cases[] = {
        {{140, 100}, {100, 60, 140, 100}}, // straight right: upwards
        {{100, 140}, {60, 100, 100, 140}}, // straight down: to the left
        {{130, 130}, {100, 100, 130, 130}}, {{150, 110}, {100, 100, 150, 150}},
        {{90, 60}, {60, 60, 100, 100}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        tool("Circle");
        drag({100, 100}, cases[i].to);
        ASSERT_EQ(window->Model().AreaCount(), int(i + 1));
        EXPECT_EQ(box(int(i + 1)), cases[i].expected) << i;
    }
}

TEST_F(CanvasMouseTest, CircleSideHandlesMoveByAnEvenAmount) {
    struct Case {
        QPoint grab, to;
        std::vector<int> expected;
    } cases[] = {
        {{143, 120}, {146, 120}, {100, 98, 144, 142}},  // right side +3 taken as +4
        {{143, 120}, {140, 120}, {100, 101, 138, 139}}, // -3 taken as -2
        {{120, 143}, {120, 147}, {98, 100, 142, 144}},  // bottom side +4
        {{97, 120}, {93, 120}, {96, 98, 140, 142}},     // left side -4
        {{103, 103}, {103, 98}, {95, 95, 140, 140}},    // upper-left follows the vertical travel
    };
    // Both the model and the list are emptied, so each case's circle is area 1 and list row 1.
    for (const Case& c : cases) {
        window->Model().ClearAreas();
        window->lvwAreas()->clear();
        tool("Circle");
        drag({100, 100}, {140, 140});
        ASSERT_EQ(box(1), (std::vector<int>{100, 100, 140, 140}));
        // The hover before the press is what selects the side or corner handle under the grab
        // point.
        move(c.grab);
        press(c.grab);
        move(c.to);
        release(c.to);
        EXPECT_EQ(box(1), c.expected) << c.grab.x() << "," << c.grab.y();
        EXPECT_EQ(row(1), window->Model().GetCoordText(1, true));
    }
}

// Sixteen vertices to a row, 12 px apart, with rows 30 px apart, keep all 65 points distinct.
TEST_F(CanvasMouseTest, PolygonTakesSixtyThreeVerticesAtMost) {
    tool("Polygon");
    EXPECT_EQ(window->Panel("Message")->text(),
              "Click in the editing region to draw the first point of the polygon.");
    const auto vertex = [](int j) { return QPoint(20 + (j % 16) * 12, 20 + (j / 16) * 30); };
    click(vertex(0));
    EXPECT_EQ(window->Panel("Message")->text(),
              "Click in the editing region to add the second point of the polygon.");
    click(vertex(1));
    EXPECT_EQ(window->Panel("Message")->text(),
              "Click in the editing region to add the third point of the polygon.");
    for (int j = 2; j < 63; ++j)
        click(vertex(j));
    EXPECT_TRUE(ui.messages().empty());
    // The 64th left click is refused with a warning and is not stored, so Points[63] is still
    // vertex(62).
    click(vertex(63));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].prompt,
              "You have reached the maximum number of points that the Image Mapper can "
              "handle per polygon.  Please close the polygon by right-clicking.");
    EXPECT_EQ(ui.messages()[0].style, platform::vbOKOnly | platform::vbExclamation);
    click(vertex(64), Qt::RightButton);
    ASSERT_EQ(window->Model().AreaCount(), 1);
    const MapArea& polygon = window->Model().Area(1);
    ASSERT_EQ(polygon.PointCount, 63);
    EXPECT_EQ(polygon.Points[63], (MapPoint{vertex(62).x(), vertex(62).y()}));
    EXPECT_TRUE(window->coolbar()->Item("Pointer")->IsToggled);
    EXPECT_EQ(window->Panel("Message")->text(), "");
}

TEST_F(CanvasMouseTest, PolygonWithTooFewVerticesAsksBeforeItIsDropped) {
    const QString question = "Polygons must have at least three points.  Would you like to continue adding "
                             "points to this polygon?";
    tool("Polygon");
    click({10, 10});
    click({60, 10});
    // Answering Yes keeps the polygon open (IsDrawing stays true) so that a third vertex can be
    // added.
    ui.answer(platform::vbYes);
    click({60, 60}, Qt::RightButton);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].prompt, question);
    EXPECT_TRUE(window->Model().IsDrawing);
    // A press while placing starts nothing; the release places the vertex.
    click({60, 60});
    click({10, 60}, Qt::RightButton);
    ASSERT_EQ(window->Model().AreaCount(), 1);
    EXPECT_EQ(window->Model().Area(1).PointCount, 3);

    tool("Polygon");
    click({100, 100});
    click({150, 100});
    // Answering No drops the open polygon: the count stays at 1 and the Pointer tool is active
    // again.
    ui.answer(platform::vbNo);
    click({150, 150}, Qt::RightButton);
    EXPECT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(window->Model().AreaCount(), 1);
    EXPECT_FALSE(window->Model().IsDrawing);
    EXPECT_TRUE(window->coolbar()->Item("Pointer")->IsToggled);
    EXPECT_FALSE(window->coolbar()->Item("Polygon")->IsToggled);
    EXPECT_EQ(window->Panel("Message")->text(), "");
}

// The rectangles overlap on 40..50 on both axes.
TEST_F(CanvasMouseTest, AreasAreSelectedMovedAndReshapedThenPutInOrder) {
    rectangle({10, 10}, {50, 50});
    rectangle({40, 40}, {90, 90});
    // Over the overlap the later area is on top.
    move({45, 45});
    EXPECT_EQ(window->Model().HighlightedArea, 2);
    EXPECT_EQ(window->CanvasPointer(), HitTest::PointerMove);
    EXPECT_EQ(canvas->toolTip(), "");
    press({45, 45});
    EXPECT_EQ(window->Model().SelectedArea, 2);
    EXPECT_EQ(window->lvwAreas()->currentItem(), window->lvwAreas()->topLevelItem(1));
    move({55, 50});
    // The move of (+10, +5) takes area 2 from 40, 40, 90, 90 to 50, 45, 100, 95, and area 1 is
    // untouched.
    release({55, 50});
    EXPECT_EQ(box(2), (std::vector<int>{50, 45, 100, 95}));
    EXPECT_EQ(row(2), window->Model().GetCoordText(2, true));
    EXPECT_EQ(box(1), (std::vector<int>{10, 10, 50, 50}));

    // Area 1's bottom-right handle lies on area 2's body and wins; dragging
    // it past the opposite corner leaves the corners in order on release.
    move({52, 52});
    EXPECT_EQ(window->CanvasPointer(), HitTest::PointerSizeNWSE);
    press({52, 52});
    // A travel of (-50, -47) from the corner at (50, 50) leaves X2 = 0 and Y2 = 3 during the drag;
    // the swap into order only happens on release.
    move({2, 5});
    EXPECT_EQ(box(1), (std::vector<int>{10, 10, 0, 3}));
    release({2, 5});
    EXPECT_EQ(box(1), (std::vector<int>{0, 3, 10, 10}));
    EXPECT_EQ(row(1), window->Model().GetCoordText(1, true));
    // Reshaping area 1 by its handle does not change the selection.
    EXPECT_EQ(window->Model().SelectedArea, 2);

    // A press on empty ground keeps the selection.
    click({300, 200});
    EXPECT_EQ(window->Model().SelectedArea, 2);
    EXPECT_EQ(window->Model().HighlightedArea, 0);
    EXPECT_EQ(window->CanvasPointer(), HitTest::PointerDefault);
}

// An area moved or reshaped past an edge of the picture stops there, and the
// point it was taken by stays on it: it follows the pointer again once the
// pointer is back there.
TEST_F(CanvasMouseTest, AMoveOrReshapeKeepsTheAreaOnThePicture) {
    // The picture is 200 x 150.
    showPicture(200, 150);
    rectangle({20, 20}, {60, 60});
    press({55, 55});
    move({30, 30});
    // The press at (55, 55) and the travel to (5, 5) ask for (-50, -50), but X1 and Y1 can only go
    // to 0, so the move is (-20, -20) and the grab point now sits at (35, 35).
    move({5, 5});
    EXPECT_EQ(box(1), (std::vector<int>{0, 0, 40, 40}));
    // The pointer at (25, 25) is still short of the grab point at (35, 35), so nothing moves.
    move({25, 25});
    EXPECT_EQ(box(1), (std::vector<int>{0, 0, 40, 40}));
    // From the grab point (35, 35) to (45, 40) is (+10, +5), giving 10, 5, 50, 45.
    move({45, 40});
    release({45, 40});
    EXPECT_EQ(box(1), (std::vector<int>{10, 5, 50, 45}));
    EXPECT_EQ(row(1), window->Model().GetCoordText(1, true));

    // The bottom-right handle dragged past the picture's corner.
    move({52, 47});
    ASSERT_EQ(window->CanvasPointer(), HitTest::PointerSizeNWSE);
    press({52, 47});
    move({190, 140});
    move({201, 151});
    release({201, 151});
    EXPECT_EQ(box(1), (std::vector<int>{10, 5, 199, 149}));
    // Taken again 2 px off, the corner would reach (258, 218) and stops at the picture's corner
    // (200, 150).
    move({201, 151});
    press({201, 151});
    move({260, 220});
    release({260, 220});
    EXPECT_EQ(box(1), (std::vector<int>{10, 5, 200, 150}));
}

// Shapes are drawn on the picture only, as moving and reshaping keep them:
// a drag past an edge stops there, a circle whole at the first edge.
TEST_F(CanvasMouseTest, ADrawnShapeStaysOnThePicture) {
    // Each box stops at the edges, and a circle's side is cut to the room before the first edge
    // reached. From (20, 30) leftward there are 20 px, giving 0, 10, 20, 30; from (180, 60)
    // rightward, again 20.
    showPicture(200, 150);
    const struct {
        const char* tool;
        QPoint from, to;
        std::vector<int> expected;
    } cases[] = {
        {"Rectangle", {30, 40}, {-20, -10}, {0, 0, 30, 40}},
        {"Rectangle", {150, 100}, {260, 220}, {150, 100, 200, 150}},
        {"Circle", {20, 30}, {-50, -5}, {0, 10, 20, 30}},
        {"Circle", {180, 60}, {230, 70}, {180, 60, 200, 80}},
    };
    int count = 0;
    for (const auto& c : cases) {
        tool(c.tool);
        drag(c.from, c.to);
        ASSERT_EQ(window->Model().AreaCount(), ++count) << c.tool;
        EXPECT_EQ(box(count), c.expected) << c.tool << " to " << c.to.x() << "," << c.to.y();
    }
    // Vertices clicked past the picture are stored clamped to its right and bottom edges.
    tool("Polygon");
    click({10, 10});
    click({260, 50});
    click({100, 220});
    click({100, 220}, Qt::RightButton);
    ASSERT_EQ(window->Model().AreaCount(), ++count);
    const MapArea& polygon = window->Model().Area(count);
    ASSERT_EQ(polygon.PointCount, 3);
    EXPECT_EQ(polygon.Points[1], (MapPoint{10, 10}));
    EXPECT_EQ(polygon.Points[2], (MapPoint{200, 50}));
    EXPECT_EQ(polygon.Points[3], (MapPoint{100, 150}));
}

// The two clicks of a double-click on the last corner, as a user closing
// the polygon makes them, store that corner once.
TEST_F(CanvasMouseTest, ADoubleClickStoresItsPointOnce) {
    tool("Polygon");
    click({10, 10});
    click({90, 20});
    // Then a double-click there: press, release, double-click, release.
    click({50, 80});
    // The double-click arrives after the click has already placed (50, 80) and must not add it
    // again, so PointCount stays 3.
    QTest::mouseDClick(canvas, Qt::LeftButton, {}, {50, 80});
    release({50, 80});
    click({50, 80}, Qt::RightButton);
    ASSERT_EQ(window->Model().AreaCount(), 1);
    const MapArea& polygon = window->Model().Area(1);
    ASSERT_EQ(polygon.PointCount, 3);
    EXPECT_EQ(polygon.Points[3], (MapPoint{50, 80}));
}

TEST_F(CanvasMouseTest, ContextMenuOnlyOverAHighlightedArea) {
    rectangle({10, 10}, {50, 50});
    // A right click on empty ground shows no menu; one over the rectangle shows only Delete Area.
    EXPECT_EQ(popupDuring([&] { click({200, 200}, Qt::RightButton); }), QStringList{"none"});
    EXPECT_EQ(popupDuring([&] { click({30, 30}, Qt::RightButton); }), QStringList{"Delete Area"});
    // At zoom 2 the canvas point (60, 60) is picture point (30, 30), inside the rectangle;
    // Form_Resize lays the canvas out again for the new zoom.
    window->Model().ZoomFactor = 2;
    window->Form_Resize();
    EXPECT_EQ(popupDuring([&] { click({60, 60}, Qt::RightButton); }), QStringList{"Delete Area"});
}

TEST_F(CanvasMouseTest, CoordsShowThePicturePositionWhileThePointerIsInside) {
    // The large picture gives the canvas room and a scroll range; at zoom 2, canvas (240, 90)
    // reads as picture (120, 45).
    window->imgImage.Picture = QImage(3000, 3000, QImage::Format_RGB32);
    window->imgImage.Picture.fill(Qt::white);
    window->imgImage.Size = window->imgImage.Picture.size();
    window->Model().ZoomFactor = 2;
    window->Form_Resize();
    ASSERT_GE(canvas->width(), 241);
    move({240, 90});
    EXPECT_EQ(window->Panel("Coords")->text(), "120, 45");
    EXPECT_TRUE(window->Model().MouseCaptured);
    // The scroll value counts in picture pixels here: 241 / 2 truncates to 120, and adding 10
    // gives 130.
    window->HScroll()->setValue(10);
    move({241, 91});
    EXPECT_EQ(window->Panel("Coords")->text(), "130, 45");
    // Positions just outside the canvas, at -1 and at its width, empty the readout and release the
    // capture.
    window->picImage_MouseMove(-1, 40);
    EXPECT_EQ(window->Panel("Coords")->text(), "");
    EXPECT_FALSE(window->Model().MouseCaptured);
    window->picImage_MouseMove(canvas->width(), 40);
    EXPECT_EQ(window->Panel("Coords")->text(), "");
    // Leaving the canvas without a move outside it empties the readout too.
    move({5, 5});
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(canvas, &leave);
    EXPECT_EQ(window->Panel("Coords")->text(), "");
    EXPECT_FALSE(window->Model().MouseCaptured);
    window->HScroll()->setValue(0);
    // With the scroll back at 0, canvas x 1 truncates to picture x 0.
    move({1, 20});
    EXPECT_EQ(window->Panel("Coords")->text(), "0, 10");
}
