// The button wizard's pieces without a window: the template folders on a
// temporary tree, the IMG tag and its ALT text, the caption's place and
// size, the caption drawn (checked by the bands and edges its ink keeps to)
// and the JPEG writer.
#include "Dev/Plugins/ButtonWizard/ButtonPicture.h"

#include "Dev/Plugins/ButtonWizard/JpegCompress.h"
#include "Dev/Plugins/ButtonWizard/TemplateFolder.h"
#include "core/modGDI.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TidyCheck.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

using namespace ButtonPicture;

// Creates or truncates a file holding the given bytes; the default is one byte, so the file is
// never empty. When the open fails, the ASSERT ends only this helper, not the calling test, though
// the failure is still recorded.
void touch(const QString& path, const QByteArray& bytes = "x") {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// Returns empty when the file cannot be opened, so comparing the result with a saved copy also
// notices a file that has gone.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Keeps the listing order, so the expectations check the order as well as the names.
QStringList names(const QList<TemplateFolder::Entry>& entries) {
    QStringList list;
    for (const auto& entry : entries)
        list << entry.name;
    return list;
}

// Fills all three line slots, with missing ones left empty; lineCount says how many of them count,
// and an isButton of false makes it a bullet's caption.
Caption lines(int count, QString a, QString b = {}, QString c = {}, bool isButton = true) {
    Caption caption;
    caption.isButton = isButton;
    caption.lineCount = count;
    caption.lines = {a, b, c};
    return caption;
}

// Where a picture differs from a plain background: the rows and columns
// that carry ink, as a rectangle (empty when none does).
QRect inkOf(const QImage& picture, QRgb background) {
    // The rectangle starts empty, and uniting it with a 1-by-1 rectangle for each differing pixel
    // grows it to the bounding box. For example, ink at (3, 4) and (10, 7) gives left 3, top 4,
    // right 10 and bottom 7.
    QRect ink;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != background)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// An opaque white picture, which is the background that inkOf compares against.
QImage plain(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The line height and a text's width in a font, measured as drawing does.
struct Metrics {
    int textHeight, width;
};
// The 1-by-1 image only gives the painter a device from which to take the font's metrics; the
// width is that of one unwrapped line.
Metrics measure(const QFont& font, const QString& text) {
    QImage scratch = plain(1, 1);
    QPainter dc(&scratch);
    dc.setFont(font);
    return {modGDI::GetTextHeight(dc), modGDI::MeasureText(dc, text, 0, modGDI::DT_SINGLELINE).width()};
}

} // namespace

// Folder mode (true) lists every subfolder, even "f.jpg". Picture mode lists only files that match
// any pattern in the semicolon-separated list, ignoring case, and drops the extension from each
// name. "d.jpeg" and "notes" never match, and "e" appears only once "*.png;" is added. Both modes
// sort ignoring case, so "Alpha" comes before "beta".
TEST(TemplateFolder, ListsFoldersOrJpegPicturesSortedIgnoringCase) {
    const QString root = testenv::makeTempDir("templates") + u'/';
    for (const char* folder : {"beta", "Alpha", "gamma.d", "f.jpg"})
        ASSERT_TRUE(QDir(root).mkpath(QString::fromLatin1(folder)));
    for (const char* file : {"b.jpg", "A.JPG", "c.Jpg", "d.jpeg", "e.png", "notes"})
        touch(root + QString::fromLatin1(file));
    EXPECT_EQ(names(TemplateFolder::ListFolderEntries(root, "*.*;", true)),
              QStringList({"Alpha", "beta", "f.jpg", "gamma.d"}));
    const auto pictures = TemplateFolder::ListFolderEntries(root, "*.jpg;", false);
    EXPECT_EQ(names(pictures), QStringList({"A", "b", "c"}));
    // The entry keeps the name on disk, so a picture named ".JPG" loads.
    EXPECT_EQ(pictures.value(0).path, root + "A.JPG");
    EXPECT_EQ(names(TemplateFolder::ListFolderEntries(root, "*.png;*.jpg;", false)),
              QStringList({"A", "b", "c", "e"}));
    // A missing folder, or one with no match, yields an empty list rather than an error.
    EXPECT_TRUE(TemplateFolder::ListFolderEntries(root + "missing/", "*.*;", true).isEmpty());
    EXPECT_TRUE(TemplateFolder::ListFolderEntries(root + "beta/", "*.jpg;", false).isEmpty());
}

// Every Button and Bullet group folder must hold at least one JPEG that loads. The Classic blue
// button's 88 by 31 size is the picture size the main-window tests expect.
TEST(TemplateFolder, TheShippedTemplatesListAndLoad) {
    const QString images = QStringLiteral(TAMVEX_SOURCE_DATA_DIR "/images/Template/");
    for (const char* type : {"Button/", "Bullet/"}) {
        const auto groups = TemplateFolder::ListFolderEntries(images + type, "*.*;", true);
        ASSERT_FALSE(groups.isEmpty()) << type;
        for (const auto& group : groups) {
            const auto pictures = TemplateFolder::ListFolderEntries(group.path + u'/', "*.jpg;", false);
            EXPECT_FALSE(pictures.isEmpty()) << group.path.toStdString();
            for (const auto& picture : pictures)
                EXPECT_FALSE(QImage(picture.path).isNull()) << picture.path.toStdString();
        }
    }
    EXPECT_EQ(QImage(images + "Button/Classic/Blue.jpg").size(), QSize(88, 31));
}

TEST(ButtonPicture, ImgTagsAndAltTexts) {
    struct Case {
        QString tag, expected;
    };
    // AltText trims each of the first lineCount lines and joins them with one space. Two empty
    // lines give " ", while "  One ", "", " Three" give "One  Three", because the empty middle
    // line keeps both spaces. "unused" is dropped because the count is 2. With no ALT value the
    // attribute is left out, and a double quote in the address or the text becomes &quot;.
    const Case cases[] = {
        {ImgTag("pics/go.jpg", 88, 31, AltText(lines(2, "Go", "Home", "unused"))),
         R"(<IMG SRC="pics/go.jpg" BORDER=0 WIDTH=88 HEIGHT=31 ALT="Go Home">)"},
        {ImgTag("dot.jpg", 15, 15, std::nullopt), R"(<IMG SRC="dot.jpg" BORDER=0 WIDTH=15 HEIGHT=15>)"},
        {ImgTag("b", 1, 2, AltText(lines(1, ""))), R"(<IMG SRC="b" BORDER=0 WIDTH=1 HEIGHT=2 ALT="">)"},
        {ImgTag("b", 1, 2, AltText(lines(2, "", ""))), R"(<IMG SRC="b" BORDER=0 WIDTH=1 HEIGHT=2 ALT=" ">)"},
        {ImgTag("b", 1, 2, AltText(lines(3, "  One ", "", " Three"))),
         R"(<IMG SRC="b" BORDER=0 WIDTH=1 HEIGHT=2 ALT="One  Three">)"},
        {ImgTag("a\"b.jpg", 1, 2, AltText(lines(1, "Say \"hi\""))),
         R"(<IMG SRC="a&quot;b.jpg" BORDER=0 WIDTH=1 HEIGHT=2 ALT="Say &quot;hi&quot;">)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.tag, c.expected);
    // Wraps the tags in a minimal valid page and returns tidy's messages, which are empty when it
    // has nothing to report.
    const auto page = [](const QString& tags) {
        return testenv::TidyMessages("<HTML><HEAD><TITLE>t</TITLE></HEAD><BODY><P>" + tags +
                                     "</P></BODY></HTML>");
    };
    EXPECT_EQ(
        page(cases[0].tag + ImgTag("b.jpg", 88, 31, AltText(lines(1, testenv::kHostileText)))).toStdString(),
        "");
    // A bullet's tag has no ALT, which is all tidy has to say of it.
    EXPECT_TRUE(page(cases[1].tag).endsWith("<img> lacks \"alt\" attribute"))
        << page(cases[1].tag).toStdString();
    // A hostile file name is an odd address, but it stays inside its tag.
    const QString odd = page(ImgTag(testenv::kHostileText, 1, 2, QString()));
    EXPECT_FALSE(odd.contains("Error") || odd.contains("discarding unexpected")) << odd.toStdString();
}

TEST(ButtonPicture, LineTopsAndLeftEdges) {
    struct Tops {
        int height, textHeight, count;
        std::array<int, 3> expected;
    };
    // The first top is the picture height minus the block of count lines, halved and rounded down,
    // and the lines sit one textHeight apart. So 31 - 39 = -8 gives -4, 9, 22, while 20 - 39 = -19
    // gives -10, not -9. A line taller than the picture starts above it, and unused slots stay 0.
    const Tops tops[] = {
        {31, 13, 1, {9, 0, 0}},    {31, 13, 2, {2, 15, 0}}, {31, 13, 3, {-4, 9, 22}},
        {20, 13, 3, {-10, 3, 16}}, {10, 13, 1, {-2, 0, 0}},
    };
    for (const Tops& t : tops)
        EXPECT_EQ(LineTops(t.height, t.textHeight, t.count), t.expected) << t.height << " " << t.count;
    struct Edge {
        int width, textWidth;
        Align align;
        int expected;
    };
    // Left keeps a 15-pixel margin whatever the text width, and Right leaves 15 at the right: 88 -
    // 40 - 15 = 33. Center halves the spare room, rounding down, so 47 / 2 gives 23. Text wider
    // than the picture gives negative edges: -6 when centred and -27 when right-aligned.
    const Edge edges[] = {
        {88, 40, Align::Left, 15},   {88, 40, Align::Right, 33},   {88, 40, Align::Center, 24},
        {88, 41, Align::Center, 23}, {88, 100, Align::Center, -6}, {88, 100, Align::Right, -27},
        {88, 100, Align::Left, 15},
    };
    for (const Edge& e : edges)
        EXPECT_EQ(LeftEdge(e.width, e.textWidth, e.align), e.expected) << e.textWidth << " " << int(e.align);
}

TEST(ButtonPicture, SizesThatAreNoNumberOrOutOfRangeAreRefused) {
    struct Case {
        const char* text;
        std::optional<double> points;
    };
    // Sizes from just above 0 up to 1000 are accepted, with surrounding spaces allowed. Zero,
    // negatives, 1000.5, non-numbers, nan, inf and a trailing unit are all refused.
    const Case cases[] = {{"8", 8},
                          {" 10.5 ", 10.5},
                          {"1000", 1000},
                          {"abc", std::nullopt},
                          {"", std::nullopt},
                          {"0", std::nullopt},
                          {"-3", std::nullopt},
                          {"1000.5", std::nullopt},
                          {"100000", std::nullopt},
                          {"nan", std::nullopt},
                          {"inf", std::nullopt},
                          {"12pt", std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(ParsePoints(c.text), c.points) << c.text;
    // Points become pixels at 96 dots per inch, whatever the screen.
    EXPECT_EQ(CaptionFont("DejaVu Sans", 8, true, false).pixelSize(), 11);
    // At 8 points, 8 × 96 / 72 ≈ 10.67, which rounds to 11 pixels; 72 points is exactly 96 pixels.
    EXPECT_EQ(CaptionFont("DejaVu Sans", 72, false, true).pixelSize(), 96);
}

// Two identical lines let the check bound the ink between the first line's top and the second
// line's bottom, both from LineTops. The horizontal bounds come from the measured width, placed as
// LeftEdge places text, within 3 pixels to allow for side bearings.
TEST(ButtonPicture, CaptionInkStaysInsideItsBandsAndEdges) {
    for (const char* face : {"DejaVu Sans", "Liberation Sans"}) {
        const QFont font = CaptionFont(QString::fromLatin1(face), 10, true, false);
        const Metrics m = measure(font, "Home");
        struct Case {
            Align align;
            int left; // where the ink may start, give or take the glyphs' side bearings
        };
        const int width = 160, height = 60;
        const Case cases[] = {
            {Align::Left, 15}, {Align::Center, (width - m.width) / 2}, {Align::Right, width - m.width - 15}};
        for (const Case& c : cases) {
            Caption caption = lines(2, "Home", "Home");
            caption.align = c.align;
            const QRect ink = inkOf(Render(plain(width, height), font, caption), qRgb(255, 255, 255));
            const auto tops = LineTops(height, m.textHeight, 2);
            ASSERT_FALSE(ink.isEmpty()) << face;
            EXPECT_GE(ink.top(), tops[0]) << face;
            EXPECT_LT(ink.bottom(), tops[1] + m.textHeight) << face;
            EXPECT_NEAR(ink.left(), c.left, 3) << face << " " << int(c.align);
            // The last inked column is the start plus the width minus one, because the ink
            // rectangle's right() is inclusive.
            EXPECT_NEAR(ink.right(), c.left + m.width - 1, 3) << face << " " << int(c.align);
        }
    }
}

TEST(ButtonPicture, AmpersandsAreMeasuredAsTheyAreDrawn) {
    const QFont font = CaptionFont("DejaVu Sans", 12, false, false);
    // Each text is right-aligned in a 120-wide picture, so its last inked column lands at 120 - 15
    // - 1 = 104 only if its placement used the width of what was drawn.
    for (const char* text : {"A&&B", "A&B", "&Go"}) {
        Caption caption = lines(1, QString::fromLatin1(text));
        caption.align = Align::Right;
        const QRect ink = inkOf(Render(plain(120, 40), font, caption), qRgb(255, 255, 255));
        // Right-aligned text ends 15 pixels from the right edge only when
        // what is drawn is what was measured.
        EXPECT_NEAR(ink.right(), 120 - 15 - 1, 3) << text;
    }
    // By these checks, the measuring helper gives "A&B" the width of "AB" and gives "A&&B" more
    // width. So the typed text and the drawn text measure differently whenever a caption contains
    // "&".
    EXPECT_GT(measure(font, "A&&B").width, measure(font, "A&B").width);
    EXPECT_EQ(measure(font, "A&B").width, measure(font, "AB").width);
}

// The caption is text the user typed: every "&" in it is drawn, none marks
// a mnemonic, so "R&D" reads "R&D" and no letter is underlined. The picture
// holds the same pixels as the text drawn plainly where the line starts.
TEST(ButtonPicture, AmpersandsAreDrawnAsTyped) {
    for (const char* face : {"DejaVu Sans", "Liberation Sans"}) {
        const QFont font = CaptionFont(QString::fromLatin1(face), 12, false, false);
        for (const char* typed : {"R&D", "R&&D", "&Go", "A & B", "&"}) {
            SCOPED_TRACE(std::string(face) + " " + typed);
            Caption caption = lines(1, QString::fromLatin1(typed));
            caption.align = Align::Left;
            const QImage picture = Render(plain(140, 40), font, caption);
            QImage expected = plain(140, 40);
            {
                QPainter dc(&expected);
                dc.setFont(font);
                const int top = LineTops(40, modGDI::GetTextHeight(dc), 1)[0];
                dc.setPen(Qt::black);
                // The reference is drawn with Qt's drawText in black, starting at left 15 and the
                // first line's top, with no mnemonic flag, so every "&" is painted. The rectangle
                // covers the rest of the 140 by 40 picture.
                dc.drawText(QRect(15, top, 125, 40 - top), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                            QString::fromLatin1(typed));
            }
            // The images must be equal pixel for pixel.
            EXPECT_EQ(picture, expected);
        }
        // What the mnemonic reading would have drawn ("RD", the D underlined)
        // is not what the picture holds.
        const QImage rd = Render(plain(140, 40), font, lines(1, "R&D"));
        // If "&" were read as a mnemonic, "R&D" would lose its ampersand. So its ink must differ
        // from that of "RD" and be more than 4 pixels wider.
        EXPECT_NE(rd, Render(plain(140, 40), font, lines(1, "RD")));
        EXPECT_GT(inkOf(rd, qRgb(255, 255, 255)).width(),
                  inkOf(Render(plain(140, 40), font, lines(1, "RD")), qRgb(255, 255, 255)).width() + 4);
    }
}

TEST(ButtonPicture, ABulletIsTheTemplateAloneAndEmptyLinesDrawNothing) {
    // The one dark pixel makes the template differ from a blank picture, so equality proves the
    // template came back untouched.
    QImage templ = plain(15, 15);
    templ.setPixel(7, 7, qRgb(10, 20, 30));
    const QFont font = CaptionFont("DejaVu Sans", 8, true, false);
    // A bullet (isButton false) ignores its text "X", and a button with three empty lines adds no
    // ink.
    EXPECT_EQ(Render(templ, font, lines(1, "X", "", "", false)), templ);
    EXPECT_EQ(Render(templ, font, lines(3, "", "", "")), templ);
}

// JpegCompress returns 0 when it writes the JPEG, 1 when the source is missing or is not a bitmap,
// and 3 when a folder already takes the target name.
TEST(JpegCompress, WritesAJpegOfTheBitmapsSizeOrLeavesTheOldFile) {
    const QString folder = testenv::makeTempDir("jpeg") + u'/';
    const QString bmp = folder + "~tqtemp.bmp", jpg = folder + "go.jpg";
    ASSERT_TRUE(plain(88, 31).save(bmp, "BMP"));
    EXPECT_EQ(tqlib::JpegCompress(bmp, jpg, 7342), 0);
    QImageReader reader(jpg);
    EXPECT_EQ(reader.format(), "jpeg");
    EXPECT_EQ(reader.read().size(), QSize(88, 31));

    const QByteArray old = readAll(jpg);
    touch(folder + "broken.bmp", "not a bitmap");
    EXPECT_EQ(tqlib::JpegCompress(folder + "broken.bmp", jpg, 7342), 1);
    EXPECT_EQ(tqlib::JpegCompress(folder + "missing.bmp", jpg, 7342), 1);
    ASSERT_TRUE(QDir(folder).mkdir("taken.jpg"));
    EXPECT_EQ(tqlib::JpegCompress(bmp, folder + "taken.jpg", 7342), 3);
    // After the three failures, go.jpg still holds the bytes from the first run.
    EXPECT_EQ(readAll(jpg), old);
    // The listing covers files, hidden ones included, so the taken.jpg folder is not in it. It
    // shows that the failed calls left no file behind and that the source bitmap is kept; by name,
    // "~" sorts after the letters.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
              QStringList({"broken.bmp", "go.jpg", "~tqtemp.bmp"}));
}
