/*
 * Checks WorkspacePainter by painting a state into an image the state's size and comparing pixels
 * with colours from sys or with fixed yellow markers. It also checks the painter's summary text
 * lines and ActivityTimer's frame names. sized() gives a 700 x 500 state for one view number, and
 * each test sets the fields it needs before calling paint().
 */
#include "panes/WorkspacePainter.h"

#include "core/modGDI.h"
#include "documents/ActivityTimer.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

QImage paint(const WorkspacePaintState& state) {
    QImage image(state.width, state.height, QImage::Format_RGB32);
    // The magenta fill makes a pixel the painter never touched stand apart from the colours
    // compared against.
    image.fill(Qt::magenta);
    QPainter dc(&image);
    WorkspacePainter::Paint(dc, state);
    return image;
}

WorkspacePaintState sized(int view) {
    WorkspacePaintState s;
    s.view = view;
    s.width = 700;
    s.height = 500;
    return s;
}

// The expected colours come from modGDI::ToQColor, given the negated index.
QColor sys(int index) {
    return modGDI::ToQColor(-index);
}

// Whether anything but the background was drawn in the rectangle.
bool drawnIn(const QImage& image, const QRect& box, const QColor& background) {
    // QRect's right() and bottom() are inclusive, so these loops cover every pixel of the box.
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (image.pixelColor(x, y) != background)
                return true;
    return false;
}

} // namespace

// With no document open, view 1 draws something in the band at (10, 10). While closing, or with
// one document open, the whole image stays sys(15).
TEST(WorkspacePainter, TheSourceViewSaysNoDocumentIsOpenExceptWhileClosing) {
    WorkspacePaintState s = sized(1);
    EXPECT_TRUE(drawnIn(paint(s), QRect(10, 10, 300, 20), sys(15)));
    s.closingDocuments = true;
    EXPECT_FALSE(drawnIn(paint(s), QRect(0, 0, 700, 500), sys(15)));
    s.closingDocuments = false;
    s.documentCount = 1;
    EXPECT_FALSE(drawnIn(paint(s), QRect(0, 0, 700, 500), sys(15)));
}

TEST(WorkspacePainter, WebRulers) {
    WorkspacePaintState s = sized(3);
    s.horizontalRuler = false;
    s.verticalRuler = false;
    EXPECT_FALSE(drawnIn(paint(s), QRect(0, 0, 700, 500), sys(20)));

    // Only the vertical ruler: its band starts at y = 1.
    s.verticalRuler = true;
    s.browserTopLeft = QPoint(40, 30);
    // Height 600 keeps y = 30 + 480 = 510 inside the image; at 500 that marker would fall outside
    // it.
    s.height = 600;
    QImage image = paint(s);
    EXPECT_EQ(image.pixelColor(5, 0), sys(20));
    EXPECT_EQ(image.pixelColor(5, 1), sys(21));
    EXPECT_EQ(image.pixelColor(39 - 5, 30 + 480), QColor(255, 255, 0)); // the 640 x 480 marker

    s.horizontalRuler = true;
    s.verticalRuler = false;
    s.webToolbarHeight = 20;
    image = paint(s);
    // T is the text height plus one. The horizontal ruler's bottom R is the 20-pixel toolbar plus
    // T plus 7, and the marks are checked a few pixels above R.
    const int T = QFontMetrics(QFont()).boundingRect("Gggg").height() + 1;
    const int R = 20 + T + 7;
    EXPECT_EQ(image.pixelColor(40 + 640, R - 9), QColor(255, 255, 0));
    EXPECT_EQ(image.pixelColor(40 + 50, R - 6), sys(20)); // a long tick every 50 pixels
    EXPECT_EQ(image.pixelColor(40 + 55, R - 6), sys(21));
}

TEST(WorkspacePainter, TheSummaryPageAreasAndButtons) {
    DocumentSummary d;
    WorkspacePaintState s = sized(4);
    s.baseUrlHeight = 22;
    s.summary = &d;
    const QImage image = paint(s);
    // Y = 500 - 95 = 405. The buttons sit at Y - 25 = 380, each 90 x 22 and 94 apart, so k = 4
    // starts at x = 171 + 376 = 547.
    const int Y = 500 - 95;
    EXPECT_EQ(image.pixelColor(167, 2), sys(21));      // left panel
    EXPECT_EQ(image.pixelColor(600, 2), sys(15));      // top strip
    EXPECT_EQ(image.pixelColor(600, Y - 10), sys(20)); // list area
    EXPECT_EQ(image.pixelColor(690, Y + 90), sys(21)); // bottom band
    EXPECT_EQ(image.pixelColor(171, 100), sys(16));    // the list's outline
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(WorkspacePainter::SummaryButtonRect(k, 500), QRect(171 + 94 * k, Y - 25, 90, 22));
}

// Link counts get comma thousands separators, and the image-map part appears only when that count
// is nonzero. The no-scripting text ends in a space. Both languages are listed JavaScript first.
TEST(WorkspacePainter, StatisticsTexts) {
    DocumentSummary d;
    d.LinkCount = 12;
    EXPECT_EQ(WorkspacePainter::LinksLine(d), "12 links");
    d.LinkCount = 14;
    d.ImageMapLinkCount = 2;
    EXPECT_EQ(WorkspacePainter::LinksLine(d), "14 links (2 from image maps)");
    d.LinkCount = 1234567;
    d.ImageMapLinkCount = 0;
    EXPECT_EQ(WorkspacePainter::LinksLine(d), "1,234,567 links");
    EXPECT_EQ(WorkspacePainter::ScriptingLine(d), "Doesn't use scripting ");
    d.UsesJavaScript = true;
    d.UsesVBScript = true;
    EXPECT_EQ(WorkspacePainter::ScriptingLine(d), "Uses JavaScript, VBScript");
}

// Frames run base, base2, base3, base4 and then back to base. An empty name or another base's
// frame starts again at the given base.
TEST(ActivityTimer, FramesCycle) {
    EXPECT_EQ(ActivityTimer::NextFrame("preview", ""), "preview");
    EXPECT_EQ(ActivityTimer::NextFrame("preview", "preview"), "preview2");
    EXPECT_EQ(ActivityTimer::NextFrame("preview", "preview3"), "preview4");
    EXPECT_EQ(ActivityTimer::NextFrame("preview", "preview4"), "preview");
    EXPECT_EQ(ActivityTimer::NextFrame("web", "preview2"), "web");
}
