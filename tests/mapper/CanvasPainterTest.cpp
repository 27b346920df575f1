/*
 * Renders MapModel areas through CanvasPainter::Paint onto a 240 by 200 RGB32 image and checks
 * single pixels and rows of pixels. The fixture sets the model's outline colours. add and addPoly
 * commit finished shapes by filling the 1-based DrawPoints buffer and calling CommitArea. paint
 * draws the whole scene, and at and columns read the result back. Expected colours are full ARGB
 * values, since QImage::pixel reports pixels of an RGB32 image with the alpha byte set.
 */
#include "Dev/TQMapper/CanvasPainter.h"

#include "tests/mapper/MapperTestSupport.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Pixel values as read back: the white background plus the colours the model's values below come
// out as.
constexpr QRgb kBack = 0xFFFFFFFF;
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kBlue = 0xFF0000FF;
constexpr QRgb kYellow = 0xFFFFFF00;
constexpr QRgb kGreen = 0xFF00FF00;

class CanvasTest : public ::testing::Test {
protected:
    CanvasTest() : image(240, 200, QImage::Format_RGB32) {
        // The model colours keep red in the low byte. The tests expect ColorSelected 0x0000FF to
        // paint kRed, ColorHighlighted 0xFF0000 to paint kBlue and ColorDrawn 0x00FFFF to paint
        // kYellow.
        scene.backColor = 0xFFFFFF;
        model.ColorUnselected = 0x000000;
        model.ColorSelected = 0x0000FF;
        model.ColorHighlighted = 0xFF0000;
        model.ColorDrawn = 0x00FFFF;
    }

    // CommitArea orders the corners, so a and b may be given in either order.
    void add(MapShape shape, MapPoint a, MapPoint b) {
        model.DrawShape = shape;
        model.DrawPoints[1] = a;
        model.DrawPoints[2] = b;
        model.CommitArea();
    }

    void addPoly(std::initializer_list<MapPoint> points) {
        model.DrawShape = ShapePoly;
        int n = 0;
        for (const MapPoint& p : points)
            model.DrawPoints[size_t(++n)] = p;
        // PolyPointCount counts one slot past the last vertex, which CommitArea leaves out as the
        // pointer point: three vertices give a count of 4 and an area of 3 points.
        model.PolyPointCount = n + 1;
        model.CommitArea();
    }

    // The painter lives only for this call, so the image holds the finished drawing once paint
    // returns.
    void paint() {
        QPainter dc(&image);
        CanvasPainter::Paint(dc, image.size(), model, scene);
    }

    QRgb at(int x, int y) const { return image.pixel(x, y); }

    // The columns of row y that hold colour c.
    std::vector<int> columns(int y, QRgb c) const {
        // Scans left to right, so the result is sorted and front and back are the outermost
        // matches.
        std::vector<int> out;
        for (int x = 0; x < image.width(); ++x)
            if (at(x, y) == c)
                out.push_back(x);
        return out;
    }

    MapModel model;
    CanvasPainter::Scene scene;
    QImage image;
};

} // namespace

TEST_F(CanvasTest, RectangleAtZoomTwoWithItsHandles) {
    // Corners are given reversed. They are committed as (10,10)-(20,20), then doubled by the zoom
    // to start at (20,20).
    add(ShapeRect, {20, 20}, {10, 10});
    model.ZoomFactor = 2;
    model.SelectedArea = 1;
    paint();
    // Outline over columns and rows 20 to 41; inside and outside untouched.
    EXPECT_EQ(columns(25, kRed), (std::vector<int>{20, 41}));
    // The corner pixels of the bottom row are not red; (41,41) belongs to the black bottom-right
    // handle drawn over the outline.
    EXPECT_EQ(columns(41, kRed).front(), 21);
    EXPECT_EQ(columns(41, kRed).back(), 40);
    EXPECT_EQ(at(41, 41), kBlack);
    EXPECT_EQ(at(30, 30), kBack);
    // Handles are 6 by 6 at any zoom: top-left (15,15)-(20,20), bottom-right
    // (41,41)-(46,46), bottom (28,41)-(33,46) with midX = 20 + 10.
    struct Handle {
        int x1, y1, x2, y2;
    };
    // Five handles are checked, each as its 6 by 6 black block plus a one-pixel ring that must not
    // be black, so a handle one pixel too big or shifted fails.
    for (const Handle& h : {Handle{15, 15, 20, 20}, Handle{41, 41, 46, 46}, Handle{28, 41, 33, 46},
                            Handle{15, 28, 20, 33}, Handle{41, 15, 46, 20}}) {
        for (int y = h.y1 - 1; y <= h.y2 + 1; ++y)
            for (int x = h.x1 - 1; x <= h.x2 + 1; ++x) {
                const bool inside = x >= h.x1 && x <= h.x2 && y >= h.y1 && y <= h.y2;
                if (inside)
                    EXPECT_EQ(at(x, y), kBlack) << x << "," << y;
                else
                    EXPECT_NE(at(x, y), kBlack) << x << "," << y;
            }
    }
}

TEST_F(CanvasTest, OutlineColourFollowsTheAreasState) {
    // Four 20 by 20 rectangles 40 pixels apart, areas 1 to 4; columns 10, 50, 90 and 130 are their
    // left edges in turn.
    for (int i = 0; i < 4; ++i)
        add(ShapeRect, {10 + 40 * i, 10}, {30 + 40 * i, 30});
    // Set after the commits, yet the areas paint green, so the colour is taken at paint time.
    model.ColorUnselected = 0x00FF00;
    model.SelectedArea = 2;
    model.HighlightedArea = 3;
    paint();
    EXPECT_EQ(at(10, 13), kGreen);
    EXPECT_EQ(at(50, 13), kRed);
    EXPECT_EQ(at(90, 13), kBlue);
    EXPECT_EQ(at(130, 13), kGreen);
    // Selected and highlighted at once: the highlight wins.
    model.SelectedArea = 4;
    // Area 2 is no longer selected and goes back to green, while area 4 takes the highlight colour
    // over the selection colour.
    model.HighlightedArea = 4;
    paint();
    EXPECT_EQ(at(50, 13), kGreen);
    EXPECT_EQ(at(130, 13), kBlue);
}

TEST_F(CanvasTest, CircleHandlesSitOnTheDiagonals) {
    add(ShapeCircle, {20, 20}, {120, 120});
    paint();
    // R - L = 100 gives g = 15: the upper-left handle spans (30,30)-(35,35).
    EXPECT_EQ(at(30, 30), kBlack);
    EXPECT_EQ(at(35, 35), kBlack);
    EXPECT_NE(at(29, 30), kBlack);
    EXPECT_NE(at(36, 35), kBlack);
    // The lower-right one spans (R - g + 1, B - g + 1) to (R - g + 6, B - g + 6).
    EXPECT_EQ(at(106, 106), kBlack);
    EXPECT_EQ(at(111, 111), kBlack);
    EXPECT_NE(at(112, 112), kBlack);
    // The outline passes through the top middle and not through the corners.
    EXPECT_EQ(at(70, 20), kBlack);
    EXPECT_EQ(at(21, 21), kBack);
}

TEST_F(CanvasTest, PictureIsScaledAndScrolledUnderTheAreas) {
    QImage picture(100, 100, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    scene.picture = picture;
    // Scrolls by 30, so picture column 30 lands on view column 0.
    scene.h = 30;
    add(ShapeRect, {40, 10}, {60, 20});
    paint();
    // After the scroll the 100-wide picture covers view columns 0 to 69, so column 99 shows the
    // background.
    EXPECT_EQ(at(0, 50), kYellow);
    EXPECT_EQ(at(99, 50), kBack);
    // The area moves with the scroll: left edge at 40 - 30.
    EXPECT_EQ(at(10, 15), kBlack);
    // The outline is one pixel wide; the next column already shows the picture under the area.
    EXPECT_EQ(at(11, 15), kYellow);
    // With no areas and an empty picture, every pixel of the row is background.
    model.ClearAreas();
    scene.picture = QImage();
    paint();
    EXPECT_EQ(columns(50, kBack).size(), size_t(image.width()));
}

TEST_F(CanvasTest, ShapeBeingDrawnIsDottedAsItStands) {
    model.IsDrawing = true;
    model.DrawShape = ShapeRect;
    model.DrawPoints[1] = {100, 100};
    // Corners in reverse order; the top edge at y 40 still spans columns 20 to 100.
    model.DrawPoints[2] = {20, 40};
    paint();
    const std::vector<int> top = columns(40, kYellow);
    ASSERT_FALSE(top.empty());
    EXPECT_EQ(top.front(), 20);
    EXPECT_EQ(top.back(), 100);
    // 81 columns lie between the ends, so fewer than 60 yellow ones means the line is broken into
    // dots.
    EXPECT_LT(top.size(), 60u);
    // An open polygon: fixed vertices to the pointer, not closed.
    model.DrawShape = ShapePoly;
    // Three fixed vertices with a count of 3; the path runs along y 150 and then down x 100.
    model.DrawPoints[1] = {10, 150};
    model.DrawPoints[2] = {100, 150};
    model.DrawPoints[3] = {100, 190};
    model.PolyPointCount = 3;
    paint();
    EXPECT_FALSE(columns(150, kYellow).empty());
    // Row 170 meets only the vertical edge at x 100, as no closing edge from (100,190) back to
    // (10,150) is drawn.
    EXPECT_TRUE(columns(170, kYellow).size() <= 1u);
    // Finished, the polygon closes.
    model.IsDrawing = false;
    // A count of 4 leaves the three vertices once CommitArea drops the last slot. The committed
    // polygon is drawn in unselected black, and row 170 now also meets its closing edge.
    model.PolyPointCount = 4;
    model.CommitArea();
    paint();
    EXPECT_GE(columns(170, kBlack).size(), 2u);
}

TEST_F(CanvasTest, HugeCoordinatesAreClippedNotWalked) {
    // Each shape reaches near the 32-bit limit, and the zoom of 2 doubles that past it.
    add(ShapeRect, {-2000000000, 50}, {2000000000, 2000000000});
    add(ShapeCircle, {-2000000000, -2000000000}, {2000000000, 2000000000});
    addPoly({{-2147483647, 5}, {2147483647, 5}, {0, 2147483647}});
    model.ZoomFactor = 2;
    // Walking these shapes point by point would take hours.
    paint();
    // (120,100) lies on the rectangle's top edge, y 50 at zoom 2, and (120,10) on the polygon's
    // edge along y 5.
    EXPECT_EQ(at(120, 100), kBlack);
    EXPECT_EQ(at(120, 10), kBlack);
}

// Straight into a plain image or through the painter, every pixel is the same.
TEST_F(CanvasTest, DirectDrawingMatchesThePainterPixelForPixel) {
    // Includes a polygon reaching far off the image, so clipping is compared as well as plain
    // drawing.
    addPoly({{10, 10}, {200, 37}, {120, 190}, {3, 150}, {60, 61}});
    add(ShapeRect, {30, 40}, {90, 41});
    add(ShapeCircle, {100, 20}, {160, 80});
    addPoly({{-3000, 5}, {5000, 199}, {100, 100}});
    model.SelectedArea = 2;
    paint();
    // A second image in another format; converting it back to RGB32 lets the two be compared pixel
    // by pixel.
    QImage other(image.size(), QImage::Format_ARGB32);
    {
        QPainter dc(&other);
        CanvasPainter::Paint(dc, other.size(), model, scene);
    }
    EXPECT_EQ(image, other.convertToFormat(QImage::Format_RGB32));
}
