/*
 * Drives the mapper window through a fixture to check how pictures load, how failed loads are
 * reported, and how the Map Properties and Resize Image dialogs change the shown picture. Each
 * test starts the window on mapPath. Helpers write generated pictures into the fixture's folder,
 * read the Type, Width and Height coolbar captions, and answer a dialog by registering a handler
 * with ui.onDialog before ExecuteCommand opens it. Warnings are read back from ui.messages(),
 * whose size taken before a call tells whether that call added one.
 */
#include "Dev/TQMapper/frmMapProps.h"
#include "Dev/TQMapper/frmResize.h"
#include "tests/mapper/MapperWindowFixture.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <sys/stat.h>

namespace {

// A picture shipped by a Debian package (libxslt1-dev's documentation).
const QString kDebianGif = QStringLiteral("/usr/share/doc/libxslt1-dev/html/node.gif");

class MapperPictureTest : public MapperWindowTest {
protected:
    void SetUp() override {
        MapperWindowTest::SetUp();
        recorded = {};
        start(mapPath);
    }
    QString picture(const char* name, const char* format, QSize size) {
        // Every generated picture is a flat dark cyan RGB32 image; only its name, format and size
        // vary.
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString path = folder + "/" + name;
        // ASSERT_* cannot be used in a function returning a value, so a failed save is only
        // recorded and the path is still returned.
        EXPECT_TRUE(image.save(path, format));
        return path;
    }
    QStringList captions() const {
        QStringList out;
        for (const char* key : {"Type", "Width", "Height"})
            out << window->coolbar()->Item(key)->Caption;
        return out;
    }
    // Opens Map Properties, lets `fill` change it, and presses OK.
    void mapProperties(const std::function<void(frmMapProps&)>& fill) {
        // The handler runs when the command opens the dialog. It returns the dialog's result after
        // cmdOK_Click, so the caller can see whether OK closed it.
        ui.onDialog([fill](QDialog& dialog) {
            auto& props = dynamic_cast<frmMapProps&>(dialog);
            fill(props);
            props.cmdOK_Click();
            return props.result();
        });
        window->ExecuteCommand("Map Properties");
    }
    // Opens Resize Image with these texts and presses OK; true when it closed.
    bool resize(const QString& width, const QString& height) {
        bool closed = false;
        // closed is captured by reference; the handler only runs inside the ExecuteCommand below,
        // while closed is alive. When validation refuses the sizes, the result is not Accepted.
        ui.onDialog([&](QDialog& dialog) {
            auto& sizes = dynamic_cast<frmResize&>(dialog);
            sizes.txtWidth->setText(width);
            sizes.txtHeight->setText(height);
            sizes.cmdOK_Click();
            closed = sizes.result() == QDialog::Accepted;
            return sizes.result();
        });
        window->ExecuteCommand("Resize Image");
        return closed;
    }
};

// A JPEG file with an EXIF segment naming its orientation, as a camera
// writes one: the segment goes right after the start of the picture.
QByteArray withOrientation(const QByteArray& jpeg, char orientation) {
    // The literals carry explicit lengths, 29 and 6, because they contain zero bytes, where the
    // size-less QByteArray constructor would stop. The orientation byte goes between them.
    const QByteArray exif = QByteArray("\xFF\xE1\x00\x22"
                                       "Exif\x00\x00"
                                       "MM\x00\x2A\x00\x00\x00\x08"
                                       "\x00\x01"
                                       "\x01\x12\x00\x03\x00\x00\x00\x01\x00",
                                       29) +
                            orientation + QByteArray("\x00\x00\x00\x00\x00\x00", 6);
    // The first two bytes of the JPEG stay in front, the segment follows, and the rest of the file
    // comes unchanged after it.
    return jpeg.left(2) + exif + jpeg.mid(2);
}

} // namespace

TEST_F(MapperPictureTest, PicturesShowTheirTypeAndSize) {
    struct Case {
        QString path;
        QStringList expected;
    } cases[] = {
        {picture("photo.JPG", "JPEG", {320, 200}), {"JPEG ", "320", "200 "}},
        {picture("photo.jpeg", "JPEG", {64, 48}), {"JPEG ", "64", "48 "}},
        {picture("plain.bmp", "BMP", {30, 20}), {"Unknown ", "30", "20 "}},
    };
    // The capitalised ".JPG" still reads as JPEG, and the BMP gets type "Unknown " although its
    // size is read.
    for (const Case& c : cases) {
        window->SetImage(c.path);
        EXPECT_EQ(captions(), c.expected) << c.path.toStdString();
        EXPECT_EQ(window->imgImage.Tag, c.path);
        EXPECT_EQ(window->imgImage.Size, QSize(c.expected[1].toInt(), c.expected[2].toInt()));
    }
    // The skip comes after the generated cases, so they are checked even without the file.
    if (!QFile::exists(kDebianGif))
        GTEST_SKIP() << "libxslt1-dev's documentation is not installed";
    window->SetImage(kDebianGif);
    EXPECT_EQ(captions(), QStringList({"GIF ", "460", "497 "}));
    EXPECT_TRUE(ui.messages().empty());
}

// A photograph taken with the camera turned shows as a browser shows it:
// turned by its EXIF orientation, with the turned width and height.
TEST_F(MapperPictureTest, AnOrientedJpegShowsTurnedAsABrowserShowsIt) {
    const struct {
        char orientation;
        QSize shown;
        QPoint redAt; // where the stored picture's top-left corner shows
    } cases[] = {
        {1, {64, 48}, {0, 0}},
        {6, {48, 64}, {47, 0}},  // turned a quarter clockwise
        {3, {64, 48}, {63, 47}}, // upside down
        {8, {48, 64}, {0, 63}},  // turned a quarter anticlockwise
    };
    // A red 16 by 16 block marks the stored top-left corner, so redAt tells where it moved. For
    // orientation 6 the 64 x 48 picture becomes 48 x 64, and the corner lands at column 47, row 0.
    QImage stored(64, 48, QImage::Format_RGB32);
    stored.fill(Qt::white);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            stored.setPixel(x, y, qRgb(255, 0, 0));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    // JPEG is lossy, so the checks below use thresholds, red above 200 and green below 60, and not
    // exact pixel values.
    ASSERT_TRUE(stored.save(&buffer, "JPEG", 95));
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.orientation));
        // The same path is rewritten each round, and SetImage loads it again.
        const QString path = folder + "/photo.jpg";
        ASSERT_TRUE(testenv::writeFile(path, withOrientation(jpeg, c.orientation)));
        window->SetImage(path);
        EXPECT_EQ(window->imgImage.Size, c.shown);
        // Both the recorded size and the held picture's own size are the turned ones.
        EXPECT_EQ(window->imgImage.Picture.size(), c.shown);
        EXPECT_GT(qRed(window->imgImage.Picture.pixel(c.redAt)), 200);
        EXPECT_LT(qGreen(window->imgImage.Picture.pixel(c.redAt)), 60);
        EXPECT_EQ(captions(), QStringList({"JPEG ", QString::number(c.shown.width()),
                                           QString::number(c.shown.height()) + " "}));
    }
}

TEST_F(MapperPictureTest, BadPictureFilesKeepThePictureShown) {
    const QString good = picture("good.jpg", "JPEG", {100, 80});
    window->SetImage(good);
    QByteArray jpeg;
    {
        QFile file(good);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        jpeg = file.readAll();
    }
    // A named pipe with a picture extension joins the text file, the empty file and a JPEG cut to
    // 20 bytes as four inputs that cannot be read.
    const QString fifo = folder + "/pipe.gif";
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    ASSERT_TRUE(testenv::writeFile(folder + "/text.gif", "GIF? no, a letter"));
    ASSERT_TRUE(testenv::writeFile(folder + "/empty.jpg", ""));
    ASSERT_TRUE(testenv::writeFile(folder + "/cut.jpg", jpeg.left(20)));
    for (const QString& bad : {folder + "/text.gif", folder + "/empty.jpg", folder + "/cut.jpg", fifo}) {
        // The count is taken before each call so that exactly one new message per bad file is
        // required.
        const size_t shown = ui.messages().size();
        window->SetImage(bad);
        ASSERT_EQ(ui.messages().size(), shown + 1) << bad.toStdString();
        EXPECT_TRUE(ui.messages().back().prompt.startsWith("The image could not be read:"))
            << bad.toStdString();
        // After each failure the tag and captions are still those of good.jpg.
        EXPECT_EQ(window->imgImage.Tag, good) << bad.toStdString();
        EXPECT_EQ(captions(), QStringList({"JPEG ", "100", "80 "})) << bad.toStdString();
    }
    // A missing file is reported and drops the picture; an empty path drops
    // it without a word.
    window->SetImage(folder + "/gone.jpg");
    EXPECT_EQ(ui.messages().back().prompt, "The image could not be located.");
    EXPECT_TRUE(window->imgImage.Picture.isNull());
    EXPECT_EQ(captions(), QStringList({"None ", "0", "0 "}));
    // good.jpg is loaded again so that the empty path has a picture to drop.
    window->SetImage(good);
    const size_t shown = ui.messages().size();
    window->SetImage("");
    EXPECT_EQ(ui.messages().size(), shown);
    EXPECT_EQ(window->imgImage.Tag, "");
    EXPECT_EQ(captions(), QStringList({"None ", "0", "0 "}));
}

// A sound picture past the reader's bound names the bound, not unreadable
// data. The bound is lowered here, so that the picture stays small.
TEST_F(MapperPictureTest, APictureTooLargeToHoldSaysSo) {
    const QString good = picture("good.jpg", "JPEG", {100, 80});
    const QString large = picture("large.jpg", "JPEG", {1000, 800});
    window->SetImage(good);
    // setAllocationLimit takes megabytes. At 1, the 1000 x 800 picture at 4 bytes per pixel,
    // 3,200,000 bytes, is over the bound. The old limit is restored straight after the load,
    // before any expectation can fail.
    const int limit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(1);
    window->SetImage(large);
    QImageReader::setAllocationLimit(limit);
    EXPECT_EQ(ui.messages().back().prompt,
              "The image could not be read:\r\n" + large +
                  "\r\nA picture of 1000 x 800 pixels would take more than the 1 MB a picture may take.");
    // The refused picture leaves good.jpg shown.
    EXPECT_EQ(window->imgImage.Tag, good);
}

TEST_F(MapperPictureTest, MapPropertiesTrimTheValuesAndReloadOnlyAChangedPath) {
    const QString first = picture("first.jpg", "JPEG", {300, 150});
    mapProperties([&](frmMapProps& props) {
        // The name "plan" and the empty file field come from the map loaded from mapPath in SetUp.
        EXPECT_EQ(props.txtName->text(), "plan");
        EXPECT_EQ(props.txtFile->text(), "");
        props.txtName->setText("  two words ");
        props.txtClass->setText(" c");
        props.txtId->setText("");
        props.txtStyle->setText("border: 0 ");
        props.txtFile->setText(first);
    });
    // Each field is trimmed: "  two words " becomes "two words", " c" becomes "c" and "border: 0 "
    // becomes "border: 0".
    EXPECT_EQ(window->Model().Map, (MapAttributes{"two words", "c", "", "border: 0", {}, {}}));
    EXPECT_EQ(window->imgImage.Size, QSize(300, 150));
    ASSERT_TRUE(resize("200", "100"));
    EXPECT_EQ(captions(), QStringList({"JPEG ", "200", "100 "}));
    // The same path keeps the resize; another one loads at its own size.
    mapProperties([](frmMapProps&) {});
    // OK with an unchanged path does not reload, so the resized 200 x 100 stays rather than going
    // back to 300 x 150.
    EXPECT_EQ(window->imgImage.Size, QSize(200, 100));
    const QString second = picture("second.gif.jpg", "JPEG", {40, 30});
    mapProperties([&](frmMapProps& props) { props.txtFile->setText(second); });
    EXPECT_EQ(window->imgImage.Size, QSize(40, 30));
    // Area 1's coordinate text is checked after the 40 x 30 picture replaces the larger one.
    EXPECT_EQ(window->Model().GetCoordText(1, true), "(10,10)-(60,40)");
}

// A size past the bound Open holds a picture to (the image reader's
// allocation limit) is refused as well: shown, the picture would be held
// that large.
TEST_F(MapperPictureTest, ResizeTakesOneToTenThousandPixels) {
    // Without a picture, Resize Image only warns.
    window->ExecuteCommand("Resize Image");
    EXPECT_EQ(ui.messages().back().prompt, "Please open an image first.");
    window->SetImage(picture("p.jpg", "JPEG", {50, 50}));
    const QString widthWarning = "Please enter a width between 1 and 10000 pixels.";
    const QString heightWarning = "Please enter a height between 1 and 10000 pixels.";
    // A picture 8192 pixels wide of the most bytes a picture may take, and
    // one row more.
    const int limit = QImageReader::allocationLimit();
    // The limit is in megabytes; casting to qint64 before shifting by 20 keeps the byte count from
    // overflowing int. Dividing by 4 bytes per pixel and 8192 columns gives the most rows that
    // fit: a 256 MB limit gives 268435456 / 4 / 8192 = 8192 rows, and tooTall is one row more.
    const QByteArray tallest = QByteArray::number((qint64(limit) << 20) / 4 / 8192);
    const QByteArray tooTall = QByteArray::number(tallest.toInt() + 1);
    const QString tooLarge =
        QString("A picture of %1 x %2 pixels would take more than the %3 MB a picture may "
                "take. Please enter a smaller size.");
    struct Case {
        const char* width;
        const char* height;
        QString warning;
        QSize size;
    } cases[] = {
        {"0", "10", widthWarning, {}},
        {"-5", "10", widthWarning, {}},
        {"10001", "10", widthWarning, {}},
        {"abc", "0", widthWarning, {}},
        {"10", "0", heightWarning, {}},
        {"640abc", " 480", {}, {640, 480}},
        {"0.5", "2", {}, {1, 2}},
        {"10000", "10000", tooLarge.arg(10000).arg(10000).arg(limit), {}},
        {"8192", tooTall.constData(), tooLarge.arg(8192).arg(tooTall).arg(limit), {}},
        {"8192", tallest.constData(), {}, {8192, tallest.toInt()}},
    };
    // Width is checked before height, so "abc" with "0" warns about the width. "640abc" and " 480"
    // are taken as 640 x 480, and "0.5" gives width 1. 10000 x 10000 passes the range check but
    // gets the memory message.
    for (const Case& c : cases) {
        const size_t shown = ui.messages().size();
        const bool closed = resize(c.width, c.height);
        // The dialog closes exactly when no warning is expected.
        EXPECT_EQ(closed, c.warning.isEmpty()) << c.width << "x" << c.height;
        if (c.warning.isEmpty()) {
            EXPECT_EQ(window->imgImage.Size, c.size) << c.width;
        } else {
            // Requiring exactly one new message makes sure the warning compared below was added by
            // this case.
            ASSERT_EQ(ui.messages().size(), shown + 1);
            EXPECT_EQ(ui.messages().back().prompt, c.warning) << c.width << "x" << c.height;
        }
    }
}
