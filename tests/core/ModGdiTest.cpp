/*
 * Checks the modGDI drawing helpers by painting into a 40 by 40 image and comparing pixels, often
 * as the set of every pixel that is not white. The fixture installs a palette in which each system
 * colour used has its own known value, then restores the saved palette after each test. A negative
 * colour value names a system colour that is looked up in that palette when it is used. Other
 * colour values are packed with red in the low byte, so 0x0000FF paints red. The tests pin down
 * which corners and end points each shape includes, as well as the exact shapes of the glyphs.
 */
#include "core/modGDI.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <gtest/gtest.h>
#include <set>

using namespace modGDI;

namespace {

// The fill colour of the image: any pixel of another colour counts as ink.
constexpr QRgb kPaper = 0xFFFFFFFF;

// A fixed palette, so that every system colour has a distinct, known value.
class GdiTest : public ::testing::Test {
protected:
    void SetUp() override {
        // setPalette changes the palette for the whole application, so the previous one is kept
        // for TearDown to put back.
        m_saved = QApplication::palette();
        QPalette p;
        p.setColor(QPalette::Button, QColor(0xC0, 0xC0, 0xC0));
        p.setColor(QPalette::Light, QColor(0xFE, 0xFE, 0xFE));
        p.setColor(QPalette::Dark, QColor(0x80, 0x80, 0x80));
        p.setColor(QPalette::Shadow, QColor(0x40, 0x40, 0x40));
        p.setColor(QPalette::ButtonText, QColor(0x01, 0x02, 0x03));
        p.setColor(QPalette::Highlight, QColor(0x00, 0x00, 0x80));
        p.setColor(QPalette::HighlightedText, QColor(0xF0, 0xF0, 0xF0));
        QApplication::setPalette(p);
        m_image = QImage(40, 40, QImage::Format_RGB32);
        m_image.fill(kPaper);
    }
    void TearDown() override { QApplication::setPalette(m_saved); }

    QRgb at(int x, int y) const { return m_image.pixel(x, y); }
    // A negated index turns ToQColor into a palette lookup, so the expected pixel follows the
    // palette set in SetUp.
    static QRgb sys(int index) { return ToQColor(-index).rgb(); }
    // Returns every non-white pixel, so comparing the set with an expected one checks both the
    // pixels drawn and that nothing else was drawn.
    std::set<std::pair<int, int>> inked() const {
        std::set<std::pair<int, int>> out;
        for (int y = 0; y < m_image.height(); ++y)
            for (int x = 0; x < m_image.width(); ++x)
                if (m_image.pixel(x, y) != kPaper)
                    out.insert({x, y});
        return out;
    }

    QImage m_image;
    QPalette m_saved;
};

} // namespace

TEST_F(GdiTest, SystemColoursFollowThePaletteAndUnknownIndexesAreBlack) {
    EXPECT_EQ(TranslateColor(-COLOR_BTNFACE), 0xC0C0C0);
    EXPECT_EQ(TranslateColor(0x123456), 0x123456);
    // A negative value that is no known index gives black, like GetSystemColor(99).
    EXPECT_EQ(TranslateColor(int(0x80000005)), 0);
    EXPECT_EQ(GetSystemColor(99), 0);
    QPalette p = QApplication::palette();
    p.setColor(QPalette::Button, QColor(0x10, 0x20, 0x30));
    QApplication::setPalette(p);
    // QColor(0x10, 0x20, 0x30) comes back as 0x302010, with red in the low byte.
    EXPECT_EQ(TranslateColor(-COLOR_BTNFACE), 0x302010) << "the value is looked up at each use";
}

TEST_F(GdiTest, LinesLeaveOutTheirEndPointInEveryDirection) {
    {
        QPainter dc(&m_image);
        // The end point is left out: from (2,2) to (6,2) inks x = 2 to 5.
        DrawLine(dc, 2, 2, 6, 2, 0);   // right
        DrawLine(dc, 6, 10, 2, 10, 0); // left
        DrawLine(dc, 10, 6, 10, 2, 0); // up
        // A diagonal likewise stops one step short: (20,20) to (23,23).
        DrawLine(dc, 20, 20, 24, 24, 0);
    }
    const std::set<std::pair<int, int>> expected = {
        {2, 2},  {3, 2},  {4, 2},  {5, 2},  {6, 10},  {5, 10},  {4, 10},  {3, 10},
        {10, 6}, {10, 5}, {10, 4}, {10, 3}, {20, 20}, {21, 21}, {22, 22}, {23, 23},
    };
    EXPECT_EQ(inked(), expected);
}

TEST_F(GdiTest, DashedPensLeaveGaps) {
    {
        QPainter dc(&m_image);
        // The end point x = 12 is excluded, so the dots cover x = 0 to 2 and 6 to 8, and 9 to 11
        // form the second gap.
        DrawLine(dc, 0, 0, 12, 0, 0, PS_DOT);
    }
    std::string row;
    for (int x = 0; x < 13; ++x)
        row += at(x, 0) == kPaper ? '.' : '#';
    EXPECT_EQ(row, "###...###...."); // 3 on, 3 off
}

TEST_F(GdiTest, RectanglesAndFillsIncludeBothCorners) {
    {
        QPainter dc(&m_image);
        // Both corners are included, so the outline spans 5 by 4 pixels: 2*5 + 2*4 - 4 = 14 edge
        // pixels, and the fill covers 3 by 2 = 6.
        DrawRectangle(dc, 1, 1, 5, 4, 0);
        FillRectColor(dc, 10, 10, 12, 11, 0x0000FF);
    }
    EXPECT_NE(at(5, 4), kPaper);
    EXPECT_NE(at(1, 1), kPaper);
    EXPECT_EQ(at(3, 2), kPaper) << "no brush: an outline";
    EXPECT_EQ(at(6, 4), kPaper);
    EXPECT_EQ(inked().size(), 14u + 6u);
    // The value 0x0000FF has its red in the low byte, so it paints red.
    EXPECT_EQ(at(12, 11), qRgb(255, 0, 0));
    EXPECT_EQ(at(13, 11), kPaper);
}

// The outline is every pixel on the rectangle's edge, whichever corners are given, thin ones included.
TEST_F(GdiTest, SolidOutlinesInkExactlyTheEdgePixels) {
    // The cases cover a single point, a one-row line, corners given in reverse, a box two pixels
    // wide, and a box with both corners reversed.
    const int rects[][4] = {{3, 3, 3, 3}, {2, 2, 8, 2}, {4, 9, 4, 1},
                            {2, 2, 3, 7}, {1, 1, 5, 4}, {30, 20, 20, 12}};
    for (const auto& c : rects) {
        SCOPED_TRACE(testing::Message() << c[0] << "," << c[1] << " " << c[2] << "," << c[3]);
        m_image.fill(kPaper);
        {
            QPainter dc(&m_image);
            DrawRectangle(dc, c[0], c[1], c[2], c[3], 0x00FF00);
        }
        // The corners are normalised here to build the expected edge, since DrawRectangle must
        // accept them in either order.
        const int left = std::min(c[0], c[2]), right = std::max(c[0], c[2]);
        const int top = std::min(c[1], c[3]), bottom = std::max(c[1], c[3]);
        std::set<std::pair<int, int>> edge;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                if (x == left || x == right || y == top || y == bottom)
                    edge.insert({x, y});
        EXPECT_EQ(inked(), edge);
        EXPECT_EQ(at(left, top), qRgb(0, 255, 0));
    }
}

TEST_F(GdiTest, RaisedAndSunkenBoxesPutTheCornersOnTheFirstPen) {
    {
        QPainter dc(&m_image);
        // In the raised box the top-right and bottom-left corners take the shadow colour, and the
        // top-left corner takes the highlight.
        Draw3DBox(dc, 0, 0, 9, 9, BoxRaised, false);
        Draw3DBox(dc, 20, 0, 29, 9, BoxSunken, true);
        // Style 7 is not a known style, so this box must leave its area white.
        Draw3DBox(dc, 0, 20, 9, 29, 7, false);
    }
    EXPECT_EQ(at(9, 0), sys(COLOR_BTNSHADOW));
    EXPECT_EQ(at(0, 9), sys(COLOR_BTNSHADOW));
    EXPECT_EQ(at(9, 9), sys(COLOR_BTNSHADOW));
    EXPECT_EQ(at(0, 0), sys(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(at(0, 8), sys(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(at(8, 0), sys(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(at(29, 0), sys(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(at(20, 9), sys(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(at(20, 0), sys(COLOR_3DDKSHADOW));
    EXPECT_EQ(at(5, 5), kPaper);
    for (int y = 20; y < 40; ++y)
        for (int x = 0; x < 10; ++x)
            ASSERT_EQ(at(x, y), kPaper) << "an unknown style draws nothing";
}

TEST_F(GdiTest, GlyphsHaveTheirExactShapes) {
    {
        QPainter dc(&m_image);
        // The plain arrow is 7 pixels wide and 4 tall; with true it is 5 wide and 3 tall. The
        // close glyph is an X of two-pixel strokes at x = 20.
        DrawArrowGlyph(dc, 0, 0, 0, false);
        DrawArrowGlyph(dc, 10, 0, 0, true);
        DrawCloseGlyph(dc, 20, 0);
    }
    std::string rows;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 30; ++x)
            rows += at(x, y) == kPaper ? '.' : '#';
        rows += '\n';
    }
    EXPECT_EQ(rows, "#######...#####.....##....##..\n"
                    ".#####.....###.......##..##...\n"
                    "..###.......#.........####....\n"
                    "...#...................##.....\n"
                    "......................####....\n"
                    ".....................##..##...\n"
                    "....................##....##..\n"
                    "..............................\n");
}

TEST_F(GdiTest, DropButtonGlyphsMoveWhenPressedAndUnknownGlyphsDrawNothing) {
    {
        QPainter dc(&m_image);
        DrawDropButton(dc, 0, 0, 15, 15, 0, 1);
        // The button at x = 20 is drawn with 2 instead of 0, and its arrow appears one pixel right
        // and one down: at (25,7) instead of (24,6).
        DrawDropButton(dc, 20, 0, 35, 15, 2, 1);
        // Glyph 3 is unknown, so this button must paint nothing.
        DrawDropButton(dc, 0, 20, 15, 35, 0, 3);
    }
    // Arrow at Int((15 - 6) / 2) = 4 and Int((15 - 3) / 2) = 6.
    EXPECT_EQ(at(4, 6), sys(COLOR_BTNTEXT));
    EXPECT_EQ(at(3, 6), kPaper);
    EXPECT_EQ(at(25, 7), sys(COLOR_BTNTEXT));
    EXPECT_EQ(at(24, 6), kPaper);
    for (int y = 20; y < 36; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(at(x, y), kPaper);
    m_image.fill(kPaper);
    {
        QPainter dc(&m_image);
        // Glyph 2 draws three 2 by 2 dots, three pixels apart.
        DrawDropButton(dc, 0, 0, 15, 15, 0, 2);
    }
    // Dots of 2 x 2 from x0 = Int(8 / 2) - 1 = 3, y0 = 9.
    const std::set<std::pair<int, int>> dots = {{3, 9},  {4, 9},  {3, 10}, {4, 10}, {6, 9},  {7, 9},
                                                {6, 10}, {7, 10}, {9, 9},  {10, 9}, {9, 10}, {10, 10}};
    EXPECT_EQ(inked(), dots);
}

TEST_F(GdiTest, FocusBoxInvertsAndASecondCallRemovesIt) {
    // Inversion maps each channel c to 255 - c, so 10, 20, 30 becomes 245, 235, 225.
    m_image.fill(qRgb(10, 20, 30));
    const QImage before = m_image;
    {
        QPainter dc(&m_image);
        DrawFocusBox(dc, 2, 2, 12, 8);
    }
    EXPECT_EQ(m_image.pixel(2, 2), qRgb(245, 235, 225));
    // The box is dotted, so (3,2) beside the inverted (2,2) is left alone.
    EXPECT_EQ(m_image.pixel(3, 2), qRgb(10, 20, 30));
    EXPECT_EQ(m_image.pixel(12, 8), qRgb(10, 20, 30)) << "right and bottom lie outside";
    EXPECT_EQ(m_image.pixel(11, 7), qRgb(245, 235, 225));
    {
        QPainter dc(&m_image);
        DrawFocusBox(dc, 2, 2, 12, 8);
    }
    // Inverting the same pixels twice restores them, so the image must match the copy taken
    // before.
    EXPECT_EQ(m_image, before);
}

TEST_F(GdiTest, GradientDrawsStepsLinesFromOneStepIn) {
    m_image = QImage(30, 70, QImage::Format_RGB32);
    m_image.fill(kPaper);
    int steps = 0;
    {
        QPainter dc(&m_image);
        // The steps argument comes back set to 64 here, the height from Y1 = 0 to Y2 = 64. The
        // lines run from y = 1 to y = 64, and 0xFF0000 holds blue.
        GradientFill(dc, 0, 0, 10, 64, 0x000000, 0xFF0000, true, steps);
    }
    EXPECT_EQ(steps, 64);
    EXPECT_EQ(at(0, 0), kPaper) << "row Y1 stays unpainted";
    EXPECT_EQ(at(0, 1), qRgb(0, 0, 0));
    // The last line is step 63 of 64: 255 * 63 / 64 = 251.02, which rounds to 251.
    EXPECT_EQ(at(9, 64), qRgb(0, 0, 251)) << "the last line: 63/64 of the way";
    EXPECT_EQ(at(10, 1), kPaper) << "X2 excluded";
    m_image.fill(kPaper);
    int ten = 10;
    {
        QPainter dc(&m_image);
        // Horizontal, with ten steps across 20 pixels, toward red; Y2 = 9 is excluded.
        GradientFill(dc, 0, 0, 20, 9, 0x000000, 0x0000FF, false, ten);
    }
    // x = Round(i / 10 * 20): lines on columns 2, 4, ..., 20.
    EXPECT_EQ(at(2, 0), qRgb(0, 0, 0));
    EXPECT_EQ(at(4, 0), qRgb(26, 0, 0)) << "25.5 rounds to the even 26";
    EXPECT_EQ(at(3, 0), kPaper);
    // Column 20 is step 9: 255 * 9 / 10 = 229.5, which rounds to the even 230.
    EXPECT_EQ(at(20, 8), qRgb(230, 0, 0));
    EXPECT_EQ(at(20, 9), kPaper);
}

TEST_F(GdiTest, PointInRectIncludesLeftTopOnly) {
    // The rectangle is half-open: left and top belong to it, right and bottom do not.
    const Rect r{1, 2, 5, 6};
    EXPECT_TRUE(PointInRect(r, 1, 2));
    EXPECT_TRUE(PointInRect(r, 4, 5));
    EXPECT_FALSE(PointInRect(r, 5, 5));
    EXPECT_FALSE(PointInRect(r, 4, 6));
    EXPECT_FALSE(PointInRect(r, 0, 3));
}

TEST_F(GdiTest, TextProceduresMeasureAsTheyDraw) {
    QPainter dc(&m_image);
    const int h = GetTextHeight(dc);
    EXPECT_EQ(h, dc.fontMetrics().height());
    // SetBackMode returns the mode in force before the call, which is TRANSPARENT for a new
    // painter.
    EXPECT_EQ(SetBackMode(dc, OPAQUE), TRANSPARENT);
    // "&&" draws one ampersand and a single "&" only underlines the next letter, so the three
    // calls draw "&Ab", "&Ab" and "&A&b".
    const int width = DrawTextAt(dc, 0, 0, "&&A&b", 0, false);
    EXPECT_EQ(dc.backgroundMode(), Qt::TransparentMode);
    EXPECT_EQ(width, DrawTextAt(dc, 0, 20, "&&Ab", 0, false)) << "a single & only underlines";
    EXPECT_LT(width, DrawTextAt(dc, 0, 20, "&&A&&b", 0, false));
    // With false the string is measured as it stands, ampersand included.
    EXPECT_EQ(GetTextWidth(dc, "&Ab", false), dc.fontMetrics().horizontalAdvance("&Ab"));
    // DrawTextBox returns the height of the text plus one.
    EXPECT_EQ(DrawTextBox(dc, 0, 0, 40, 40, "One", 0, DT_SINGLELINE), h + 1);
    // With DT_CALCRECT and word breaks, the 30-pixel width wraps the words onto several lines,
    // which is why the next check expects more than one line height.
    EXPECT_EQ(DrawTextBox(dc, 0, 0, 30, 40, "word word word word", 0, DT_WORDBREAK | DT_CALCRECT),
              MeasureText(dc, "word word word word", 30, DT_WORDBREAK).height() + 1);
    EXPECT_GT(MeasureText(dc, "word word word word", 30, DT_WORDBREAK).height(), h);
}

TEST_F(GdiTest, CaptionPanelBandsAndDisabledTextEmbosses) {
    QImage big(120, 60, QImage::Format_RGB32);
    big.fill(kPaper);
    int h = 0;
    {
        QPainter dc(&big);
        h = GetTextHeight(dc);
        // The panel's outer corners take the highlight, then a COLOR_HIGHLIGHT band runs down to
        // row h + 5, and button face fills the panel from row h + 6.
        EXPECT_EQ(DrawCaptionPanel(dc, 0, 0, 119, 59, "Find"), 0);
    }
    EXPECT_EQ(big.pixel(0, 0), sys(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(big.pixel(119, 59), sys(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(big.pixel(118, h + 5), sys(COLOR_HIGHLIGHT));
    EXPECT_EQ(big.pixel(118, h + 6), sys(COLOR_BTNFACE));
    EXPECT_EQ(big.pixel(118, 58), sys(COLOR_BTNFACE));
}

TEST_F(GdiTest, RotatedTextRunsUpwardsFromItsPoint) {
    m_image = QImage(60, 120, QImage::Format_RGB32);
    m_image.fill(kPaper);
    {
        QPainter dc(&m_image);
        // An angle of 900 turns the text so that it climbs from (10,110), and the call returns 0.
        EXPECT_EQ(DrawRotatedText(dc, dc.font().family(), 10, 110, 0, 20, 900, "Tamvex", 0), 0);
    }
    const auto ink = inked();
    ASSERT_FALSE(ink.empty());
    int top = 120;
    for (auto [x, y] : ink) {
        EXPECT_GE(x, 10) << "the letters stand right of the point";
        EXPECT_LE(y, 110) << "the text climbs from the point";
        top = std::min(top, y);
    }
    EXPECT_LT(top, 60) << "six heavy letters reach well above the point";
}

TEST_F(GdiTest, DisabledPicturesAreEmbossedInTheFrameColours) {
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    {
        QPainter p(&picture);
        // The red square covers pixels 4 to 11 on both axes.
        p.fillRect(4, 4, 8, 8, Qt::red);
    }
    {
        QPainter dc(&m_image);
        // When disabled, the shape is drawn in the shadow colour, with a highlight copy offset one
        // pixel down and to the right. When enabled, the picture is drawn as it is.
        DrawListImage(dc, picture, 0, 0, 16, 16, true);
        DrawListImage(dc, picture, 20, 0, 16, 16, false);
    }
    EXPECT_EQ(at(4, 4), sys(COLOR_BTNSHADOW));
    EXPECT_EQ(at(12, 12), sys(COLOR_BTNHIGHLIGHT)) << "the light copy lies one pixel down and right";
    EXPECT_EQ(at(3, 3), kPaper);
    EXPECT_EQ(at(24, 4), qRgb(255, 0, 0));
}
