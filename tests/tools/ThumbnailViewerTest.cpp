// The thumbnail grid's arithmetic as a table, and the viewer on a folder of
// pictures written by the test.
#include "tools/ThumbnailViewer.h"

#include "tests/core/QtPrinters.h"
#include "tools/ThumbnailLayout.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <gtest/gtest.h>

using tools::LayoutThumbnails;
using tools::ThumbnailLayout;

namespace {

// Four columns of 75 pixels beside a 16-pixel scroll bar, two rows of 60
// above a 20-pixel status strip.
constexpr int kWide = 4 * 75 + 16;
// Rows on view come from the height less the 20-pixel strip: (140 − 20) / 60 gives 2.
constexpr int kHigh = 2 * 60 + 20;

} // namespace

TEST(ThumbnailLayout, GridAndScrollBarFollowTheCount) {
    struct Case {
        int count, width, height;
        ThumbnailLayout expected;
    };
    const Case cases[] = {
        {12, kWide, kHigh, {60 * 14, 4, 2, 3, -1, true}},
        {9, kWide, kHigh, {60 * 11, 4, 2, 3, -1, true}},
        {8, kWide, kHigh, {60 * 10, 4, 2, 2, 0, false}},
        {12, kWide + 74, kHigh, {60 * 14, 4, 2, 3, -1, true}},
        {12, kWide - 1, kHigh, {60 * 14, 3, 2, 4, -2, true}},
        {0, kWide, kHigh, {140, 4, 2, 0, 0, false}},
        {0, kWide, 900, {900, 4, 14, 0, 0, false}},
        // Narrower than one column: one column all the same.
        {3, 40, kHigh, {60 * 5, 1, 2, 3, -1, true}},
        {3, 0, 0, {60 * 5, 1, 0, 3, -3, true}},
    };
    // Columns come from the width less the 16-pixel bar, divided by 75. kWide − 1 leaves 299,
    // which gives three columns; kWide + 74 leaves 374, still four. A width under one column still
    // gets one. In every row here the fourth figure is the rows needed (12 in four columns: 3),
    // and the fifth is the rows on view less those when that is negative, else 0. The flag is set
    // just when that difference is negative.
    for (const Case& c : cases)
        EXPECT_EQ(LayoutThumbnails(c.count, c.width, c.height, 16, 20), c.expected)
            << c.count << " in " << c.width << "x" << c.height;
    // A thumbnail sits 5 pixels into its 75 by 60 cell: index 5 in four columns is column 1, row
    // 1, so (5 + 75, 5 + 60), and index 2 in one column is row 2, so y = 5 + 120.
    EXPECT_EQ(tools::ThumbnailPlace(0, 4), QPoint(5, 5));
    EXPECT_EQ(tools::ThumbnailPlace(5, 4), QPoint(80, 65));
    EXPECT_EQ(tools::ThumbnailPlace(2, 1), QPoint(5, 125));
}

// A picture whose size could not be read goes in without one, never as 0 by 0.
TEST(ThumbnailLayout, ImageTagIsRelativeToTheDocumentAndSizedOnlyWhenTheSizeIsKnown) {
    struct Case {
        const char* picture;
        const char* document;
        const char* width;
        const char* height;
        const char* tag;
    };
    const Case cases[] = {
        {"/site/img/a.gif", "/site/index.htm", " 88", "31 ",
         "<IMG SRC=\"img/a.gif\" ALT=\"\" WIDTH=88 HEIGHT=31>"},
        {"/site/a.gif", "", "?", "?", "<IMG SRC=\"file:///site/a.gif\" ALT=\"\">"},
        {"/site/a.gif", "/site/index.htm", "0", "0", "<IMG SRC=\"a.gif\" ALT=\"\">"},
        {"/site/a.gif", "/site/index.htm", "88", "", "<IMG SRC=\"a.gif\" ALT=\"\">"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tools::ImageTagText(c.picture, c.document, c.width, c.height), c.tag) << c.tag;
}

namespace {

// Each test's pictures go in a fresh temporary folder, removed when the Folder is destroyed;
// path() ends in a slash, as the viewer's Path() is expected to.
struct Folder {
    QTemporaryDir dir;
    QString path() const { return dir.path() + '/'; }
    void picture(const QString& name, QSize size, const char* format) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::red);
        // A failed ASSERT here only returns from this helper, and the test goes on.
        ASSERT_TRUE(image.save(dir.filePath(name), format));
    }
    // Qt writes no GIF: an all-black one of that size, its LZW codes kept at
    // three bits by a clear code before every second pixel.
    void gif(const QString& name, int width, int height) {
        QByteArray data("GIF89a");
        auto word = [&](int v) { data.append(char(v & 0xFF)).append(char(v >> 8)); };
        word(width);
        word(height);
        data.append(char(0x80)).append('\0').append('\0'); // two-colour global table
        // The two colour entries, three bytes each, are all zero, so every pixel is black.
        data.append(QByteArray(6, '\0'));
        // The image descriptor follows: position 0,0, then the full width and height.
        data.append(',');
        word(0);
        word(0);
        word(width);
        word(height);
        data.append('\0').append(char(2)); // no local table; minimum code size 2
        QByteArray codes;
        quint32 bits = 0;
        int count = 0;
        auto put = [&](int code) {
            // Codes are packed least significant bit first, three bits each, and each byte is
            // moved out as soon as it is full.
            bits |= quint32(code) << count;
            for (count += 3; count >= 8; count -= 8, bits >>= 8)
                codes.append(char(bits & 0xFF));
        };
        for (int i = 0; i < width * height; ++i) {
            // With a minimum code size of 2, code 4 clears the table and code 5 ends the data;
            // each pixel is colour index 0.
            if (i % 2 == 0)
                put(4);
            put(0);
        }
        put(5);
        if (count > 0)
            codes.append(char(bits & 0xFF));
        // The packed data goes in sub-blocks of at most 255 bytes, each after its length byte.
        for (int at = 0; at < codes.size(); at += 255) {
            const QByteArray block = codes.mid(at, 255);
            data.append(char(block.size())).append(block);
        }
        // A zero-length block ends the image data, and ';' ends the file.
        data.append('\0').append(';');
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
    }
    void junk(const QString& name) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // No picture format can read this, so a .gif with this content has no size, and a .txt is
        // not listed at all.
        file.write("not a picture");
    }
};

QStringList names(const ThumbnailViewer& viewer) {
    QStringList out;
    for (const auto& record : viewer.Records())
        out << record.name + ' ' + record.width + 'x' + record.height;
    return out;
}

void rightRelease(QWidget* widget) {
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(3, 4), widget->mapToGlobal(QPointF(3, 4)),
                        Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
}

} // namespace

TEST(ThumbnailViewer, LoadsGifThenJpgThenJpegWithProgress) {
    Folder folder;
    folder.picture("b.jpeg", {20, 10}, "JPEG");
    folder.picture("c.jpg", {30, 40}, "JPEG");
    folder.gif("logo.gif", 88, 31);
    folder.junk("broken.gif");
    folder.junk("notes.txt");
    ThumbnailViewer viewer;
    viewer.resize(500, 300);
    QStringList status;
    QObject::connect(&viewer, &ThumbnailViewer::StatusChange, [&](const QString& text) { status << text; });
    viewer.setPath(folder.dir.path());
    EXPECT_EQ(viewer.Path(), folder.path());
    // GIF pictures come first, then .jpg, then .jpeg, whatever their names; the unreadable
    // broken.gif is listed and notes.txt is not.
    EXPECT_EQ(names(viewer),
              (QStringList{"broken.gif ?x?", "logo.gif 88x31", "c.jpg 30x40", "b.jpeg 20x10"}));
    const QString p = folder.path();
    // There is one Loading message per picture, numbered out of the four found, then the bare path
    // once loading ends.
    EXPECT_EQ(status, (QStringList{"Loading " + p + " (1/4)...", "Loading " + p + " (2/4)...",
                                   "Loading " + p + " (3/4)...", "Loading " + p + " (4/4)...", p}));
    EXPECT_EQ(viewer.lblStatus()->text(), "4 images");
    // At 500 pixels wide the fourth thumbnail is still on the first row: 5 + 3 × 75 = 230.
    EXPECT_EQ(viewer.thumbnail(3)->pos(), QPoint(230, 5));
    EXPECT_TRUE(viewer.thumbnail(3)->isVisibleTo(&viewer));
    // No size is known, so the tag has no WIDTH or HEIGHT; with no document, the path is written
    // as a file URL.
    EXPECT_EQ(viewer.DragText(0), "<IMG SRC=\"file://" + p + "broken.gif\" ALT=\"\">");

    // A right click on the unreadable picture: its size reads as 0.
    bool over = false;
    QObject::connect(&viewer, &ThumbnailViewer::ShowContextMenu, [&](float, float, bool o) { over = o; });
    rightRelease(viewer.thumbnail(0));
    EXPECT_TRUE(over);
    EXPECT_EQ(viewer.SelectedImageFile, p + "broken.gif");
    EXPECT_EQ(viewer.SelectedImageWidth, "0");

    // An empty path changes nothing.
    viewer.setPath(QString());
    EXPECT_EQ(viewer.Path(), p);
    EXPECT_EQ(viewer.Records().size(), 4);
}

// A picture cut off after its header is sized as the header says; the
// pointer over a thumbnail shows the picture's name and size, over the
// space between them the count.
TEST(ThumbnailViewer, ACutPictureKeepsItsHeadersSizeAndHoverNamesThePicture) {
    Folder folder;
    folder.gif("logo.gif", 88, 31);
    folder.picture("cut.png", {40, 30}, "PNG");
    QFile cut(folder.dir.filePath("cut.png"));
    ASSERT_TRUE(cut.open(QIODevice::ReadWrite));
    // This is the offset of the IDAT chunk's name, which comes after the header that holds the
    // size.
    const qsizetype pixels = cut.readAll().indexOf("IDAT");
    ASSERT_GT(pixels, 0);
    ASSERT_TRUE(cut.resize(pixels + 10)); // the header whole, the pixels cut short
    cut.close();
    ThumbnailViewer viewer;
    viewer.resize(500, 300);
    viewer.setPath(folder.dir.path());
    EXPECT_EQ(names(viewer), (QStringList{"logo.gif 88x31", "cut.png 40x30"}));
    EXPECT_EQ(viewer.DragText(1),
              "<IMG SRC=\"file://" + folder.path() + "cut.png\" ALT=\"\" WIDTH=40 HEIGHT=30>");

    const auto moveOver = [](QWidget* widget) {
        QMouseEvent move(QEvent::MouseMove, QPointF(3, 4), widget->mapToGlobal(QPointF(3, 4)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &move);
    };
    moveOver(viewer.thumbnail(0));
    EXPECT_EQ(viewer.lblStatus()->text(), "logo.gif - 88x31, " + viewer.Records()[0].size);
    moveOver(viewer.picFrame());
    EXPECT_EQ(viewer.lblStatus()->text(), "2 images");
}

TEST(ThumbnailViewer, EveryPictureFormatFollowsTheGifAndJpegPictures) {
    Folder folder;
    folder.picture("shot.png", {33, 21}, "PNG");
    folder.picture("plain.bmp", {7, 5}, "BMP");
    folder.picture("photo.webp", {50, 10}, "WEBP");
    folder.picture("c.jpg", {30, 40}, "JPEG");
    QFile svg(folder.dir.filePath("drawing.svg"));
    ASSERT_TRUE(svg.open(QIODevice::WriteOnly));
    svg.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"120\" height=\"80\"><rect width=\"9\" "
              "height=\"9\"/></svg>");
    svg.close();
    folder.gif("logo.gif", 88, 31);
    ThumbnailViewer viewer;
    viewer.resize(500, 300);
    viewer.setPath(folder.dir.path());
    // After the GIF and JPEG pictures come the rest, here in the order of their extensions: bmp,
    // png, svg, webp. The SVG's size is the one its width and height attributes give.
    EXPECT_EQ(names(viewer), (QStringList{"logo.gif 88x31", "c.jpg 30x40", "plain.bmp 7x5", "shot.png 33x21",
                                          "drawing.svg 120x80", "photo.webp 50x10"}));
    // Thumbnail 4 is drawing.svg, and a picture has been drawn from it.
    EXPECT_FALSE(static_cast<QLabel*>(viewer.thumbnail(4))->pixmap().isNull());
}

TEST(ThumbnailViewer, ANewPathDuringALoadStopsItAndLoadsTheNewFolder) {
    Folder first;
    Folder second;
    for (int i = 0; i < 5; ++i)
        first.gif(QString("p%1.gif").arg(i), 8, 8);
    second.picture("only.jpg", {8, 8}, "JPEG");
    ThumbnailViewer viewer;
    viewer.resize(kWide, 300);
    QStringList status;
    int menus = 0;
    QObject::connect(&viewer, &ThumbnailViewer::ShowContextMenu, [&] { ++menus; });
    QObject::connect(&viewer, &ThumbnailViewer::StatusChange, [&](const QString& text) {
        status << text;
        // Once the second of the first folder's five pictures is announced, a right click and a
        // new path are sent from inside the status handler while the first load still runs.
        if (text.startsWith("Loading " + first.path() + " (2/")) {
            // A right click while loading raises no menu.
            rightRelease(viewer.thumbnail(0));
            viewer.setPath(second.dir.path());
        }
    });
    viewer.setPath(first.dir.path());
    EXPECT_EQ(menus, 0);
    // The first load stops, so only the second folder's picture is listed, and its path is the
    // final status.
    EXPECT_EQ(viewer.Path(), second.path());
    EXPECT_EQ(names(viewer), QStringList{"only.jpg 8x8"});
    EXPECT_EQ(status.last(), second.path());
    EXPECT_FALSE(viewer.Loading());
}

TEST(ThumbnailViewer, NarrowerThanOneColumnShowsOneColumn) {
    Folder folder;
    folder.gif("a.gif", 8, 8);
    folder.gif("b.gif", 8, 8);
    ThumbnailViewer viewer;
    viewer.resize(10, 10);
    viewer.setPath(folder.dir.path());
    // Ten pixels wide gives one column, so the second thumbnail is on row 1, as ThumbnailPlace(1,
    // 1) gives.
    EXPECT_EQ(viewer.thumbnail(1)->pos(), QPoint(5, 65));
}

// Six thumbnails in one column, two rows on view: the bar counts the rows
// scrolled past from 0 at the top; its arrow and the wheel move the rows
// up, and the status line stays over whatever row runs under it.
TEST(ThumbnailViewer, TheBarAndTheWheelScrollDownTheRows) {
    Folder folder;
    for (const char* name : {"a.gif", "b.gif", "c.gif", "d.gif", "e.gif", "f.gif"})
        folder.gif(name, 70, 55);
    ThumbnailViewer viewer;
    // Less the 16-pixel bar, 84 pixels fit one column, and the height leaves exactly two 60-pixel
    // rows above the strip, so the bar's maximum is 6 − 2 = 4.
    viewer.resize(100, 2 * 60 + viewer.findChild<QWidget*>("picStatus")->height());
    viewer.setPath(folder.dir.path());
    QScrollBar* bar = viewer.VScroll();
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 4);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(viewer.picFrame()->y(), 0);
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(bar->value(), 1);
    // Each row scrolled moves the frame 60 pixels up.
    EXPECT_EQ(viewer.picFrame()->y(), -60);

    const QPointF at(20, 20);
    // Two notches toward the user scroll down two rows, taking the bar from 1 to 3 and the frame
    // to −3 × 60.
    QWheelEvent down(at, viewer.mapToGlobal(at), {}, {0, -2 * QWheelEvent::DefaultDeltasPerStep},
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&viewer, &down);
    EXPECT_EQ(bar->value(), 3);
    EXPECT_EQ(viewer.picFrame()->y(), -180);

    // The last thumbnail (all black) runs under the status line, which hides it.
    const QWidget* strip = viewer.findChild<QWidget*>("picStatus");
    const QImage shot = viewer.grab().toImage();
    // The sixth thumbnail begins at −180 + 5 + 5 × 60 = 125 within the view, past the 120 pixels
    // of rows, and the pixel checked at the strip's middle is not its black.
    EXPECT_NE(shot.pixelColor(70, strip->geometry().center().y()), QColor(Qt::black));
}
