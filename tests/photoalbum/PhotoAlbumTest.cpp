// The photo album's own rules without its window: the folder scan, the
// column count, the album page and its bytes, and the description editor.
#include "Dev/Plugins/PhotoAlbumWizard/PhotoAlbum.h"

#include "Dev/Plugins/PhotoAlbumWizard/frmEdit.h"
#include "platform/UiSeam.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TidyCheck.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using PhotoAlbum::Photo;

// Fills the image with one colour and saves it in the given format. An ASSERT inside a void helper
// only returns from the helper, so a failed save is reported while the calling test goes on.
void writePicture(const QString& path, int width, int height, const char* format) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    ASSERT_TRUE(image.save(path, format)) << path.toStdString();
}

// GIF has no writer in Qt: ImageMagick makes it.
void writeGif(const QString& path, int width, int height) {
    // QProcess::execute runs convert to the end and returns its exit code, or -2 when it cannot
    // start and -1 when it crashes, so any nonzero code fails. The "gif:" prefix makes the
    // "xc:red" canvas of the given size be written as GIF whatever the path's extension.
    const int code = QProcess::execute(
        QStringLiteral("convert"), {QStringLiteral("-size"), QStringLiteral("%1x%2").arg(width).arg(height),
                                    QStringLiteral("xc:red"), QStringLiteral("gif:") + path});
    ASSERT_EQ(code, 0) << "ImageMagick's convert is needed";
}

// Writes raw bytes, so a file can carry a picture's extension without holding a picture.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Flattens each photo to "name=dimensions=description", so one list comparison checks the order
// and all three fields at once.
QStringList names(const QList<Photo>& photos) {
    QStringList list;
    for (const Photo& photo : photos)
        list << photo.name + u'=' + photo.dimensions + u'=' + photo.description;
    return list;
}

// Builds photos p1.jpg to pN.jpg, each "10x10" and described "Photo N", matching what cell(N)
// expects on the page.
QList<Photo> photos(int count) {
    QList<Photo> list;
    for (int i = 1; i <= count; ++i)
        list.append(
            {QStringLiteral("p%1.jpg").arg(i), QStringLiteral("10x10"), QStringLiteral("Photo %1").arg(i)});
    return list;
}

// What tidy finds beyond the missing alt and summary texts, which the
// album's page format never had.
QString tidyFaults(const QString& page) {
    // Splits tidy's output into one message per line and drops blank lines, so the filter below
    // tests single messages.
    QStringList faults = testenv::TidyMessages(page).split(u'\n', Qt::SkipEmptyParts);
    faults.removeIf([](const QString& message) {
        return message.contains(QStringLiteral("lacks \"alt\"")) ||
               message.contains(QStringLiteral("lacks \"summary\""));
    });
    return faults.join(u'\n');
}

// Joins with CRLF and adds one more, since every line of the page, the last included, must end in
// CRLF.
QString crlf(const QStringList& lines) {
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// The fixed lines above the table for the title "Trip". The empty strings become blank lines once
// crlf joins them.
const QStringList kHead = {
    QStringLiteral("<HTML>"),
    QStringLiteral("<HEAD>"),
    QStringLiteral("\t<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=utf-8\">"),
    QStringLiteral("\t<TITLE>Trip</TITLE>"),
    QStringLiteral("</HEAD>"),
    QStringLiteral("<BODY>"),
    QString(),
    QStringLiteral("<CENTER>"),
    QString(),
    QStringLiteral("<H1>Trip</H1>"),
    QString(),
    QStringLiteral("<TABLE BORDER=0 CELLPADDING=10>")};
const QStringList kTail = {QStringLiteral("</TABLE>"),  QString(),
                           QStringLiteral("</CENTER>"), QString(),
                           QStringLiteral("</BODY>"),   QStringLiteral("</HTML>")};

// One table cell for photo i. With description false the "<BR>" goes too, while an empty
// description keeps it (see the "an empty description" case).
QString cell(int i, bool description = true) {
    return QStringLiteral("<TD ALIGN=\"Center\"><IMG SRC=\"p%1.jpg\">").arg(i) +
           (description ? QStringLiteral("<BR>Photo %1").arg(i) : QString()) + QStringLiteral("</TD>");
}

} // namespace

// Expected result: only .gif, .jpg and .jpeg names in any letter case, ordered without regard to
// case (a, B, broken, c, disguised). Sizes are read from the content and are 0x0 when unreadable,
// and the name is the default description. d.png and the e.jpg folder are left out.
TEST(PhotoAlbumTest, ScanListsGifAndJpegFilesOnlySortedByNameWithHeaderSizes) {
    QTemporaryDir dir;
    const QString d = dir.path() + u'/';
    writeGif(d + QStringLiteral("a.GIF"), 31, 17);
    writePicture(d + QStringLiteral("B.jpg"), 640, 480, "JPEG");
    writePicture(d + QStringLiteral("c.jpeg"), 200, 100, "JPEG");
    writePicture(d + QStringLiteral("d.png"), 50, 50, "PNG");
    writeBytes(d + QStringLiteral("broken.JPG"), "not a picture at all");
    // A PNG wearing a JPEG name is still measured from what it holds.
    writePicture(d + QStringLiteral("disguised.jpg"), 12, 34, "PNG");
    // A folder whose name ends in .jpg shows that only files are taken and that inner.jpg inside
    // it is not reached.
    ASSERT_TRUE(QDir(d).mkdir(QStringLiteral("e.jpg")));
    writePicture(d + QStringLiteral("e.jpg/inner.jpg"), 5, 5, "JPEG");

    EXPECT_EQ(
        names(PhotoAlbum::ScanFolder(d)),
        QStringList({QStringLiteral("a.GIF=31x17=a.GIF"), QStringLiteral("B.jpg=640x480=B.jpg"),
                     QStringLiteral("broken.JPG=0x0=broken.JPG"), QStringLiteral("c.jpeg=200x100=c.jpeg"),
                     QStringLiteral("disguised.jpg=12x34=disguised.jpg")}));
}

TEST(PhotoAlbumTest, ScanOfAMissingFolderIsEmptyAndAStoppedScanEndsEarly) {
    // A folder that does not exist gives an empty list, not a failure.
    EXPECT_TRUE(PhotoAlbum::ScanFolder(QStringLiteral("/no/such/folder/")).isEmpty());

    QTemporaryDir dir;
    for (int i = 0; i < 5; ++i)
        writePicture(dir.path() + QStringLiteral("/p%1.jpg").arg(i), 4, 4, "JPEG");
    // The callback answers true on its first call (visited becomes 1) and false on its second
    // (visited becomes 2). The scan ends there, keeping only the one photo found before the
    // refusal.
    int visited = 0;
    const QList<Photo> found =
        PhotoAlbum::ScanFolder(dir.path(), [&](const QString&) { return ++visited < 2; });
    EXPECT_EQ(visited, 2);
    EXPECT_EQ(found.size(), 1);
}

TEST(PhotoAlbumTest, RecommendedColumnsFromTheWidestPicture) {
    // Each pair is the widest picture's width and the expected column count, matching 620 divided
    // by the width and truncated. 200 gives 3 and 248 gives 2. 700 and 1300 give 0, which is
    // raised to 1. A width of 0 or below gives 620.
    const std::pair<int, int> cases[] = {{200, 3}, {248, 2}, {700, 1}, {1300, 1},
                                         {20, 31}, {0, 620}, {-5, 620}};
    for (const auto& [widest, columns] : cases)
        EXPECT_EQ(PhotoAlbum::RecommendedColumns(widest), columns) << widest;
    // WidthOf takes the number before the "x". The 0x0 of an unreadable file gives 0.
    EXPECT_EQ(PhotoAlbum::WidthOf(QStringLiteral("640x480")), 640);
    EXPECT_EQ(PhotoAlbum::WidthOf(QStringLiteral("0x0")), 0);
}

TEST(PhotoAlbumTest, ColumnsAreAcceptedOnTheCountThePageUses) {
    struct Case {
        const char* text;
        bool accepted;
        int columns;
    };
    // ColumnCount reads the leading number, ignores blanks and trailing text ("3x" is 3), and
    // rounds halves to even (2.5 to 2, 3.5 to 4, 25.5 to 26). ColumnsAccepted holds only when that
    // count lies from 1 to 25, so "25.5" is refused because it rounds to 26.
    const Case cases[] = {{"0", false, 0},     {"26", false, 26}, {"abc", false, 0}, {"0.4", false, 0},
                          {"25.5", false, 26}, {"-3", false, -3}, {"25", true, 25},  {"2.5", true, 2},
                          {"3.5", true, 4},    {"3x", true, 3},   {" 7 ", true, 7},  {"1", true, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(PhotoAlbum::ColumnsAccepted(QString::fromLatin1(c.text)), c.accepted) << c.text;
        EXPECT_EQ(PhotoAlbum::ColumnCount(QString::fromLatin1(c.text)), c.columns) << c.text;
    }
}

// Each case lists only its table rows. crlf(kHead + rows + kTail) rebuilds the whole expected
// page, so every byte is compared.
TEST(PhotoAlbumTest, AlbumPagesByteForByte) {
    struct Case {
        const char* name;
        QString title;
        int columns;
        QList<Photo> photos;
        bool descriptions;
        QStringList rows;
    };
    QList<Photo> undescribed = photos(2);
    undescribed[1].description.clear();
    // Five photos in three columns end with a short row of two cells, with no padding. Six photos
    // fill two rows. " Trip " is trimmed to "Trip". 25 columns with one photo still give one row
    // of one cell.
    const Case cases[] = {
        {"five in three columns",
         QStringLiteral("Trip"),
         3,
         photos(5),
         true,
         {QStringLiteral("<TR>"), cell(1), cell(2), cell(3), QStringLiteral("</TR>"), QStringLiteral("<TR>"),
          cell(4), cell(5), QStringLiteral("</TR>")}},
        {"six in three columns",
         QStringLiteral(" Trip "),
         3,
         photos(6),
         true,
         {QStringLiteral("<TR>"), cell(1), cell(2), cell(3), QStringLiteral("</TR>"), QStringLiteral("<TR>"),
          cell(4), cell(5), cell(6), QStringLiteral("</TR>")}},
        {"one picture",
         QStringLiteral("Trip"),
         25,
         photos(1),
         true,
         {QStringLiteral("<TR>"), cell(1), QStringLiteral("</TR>")}},
        {"descriptions off",
         QStringLiteral("Trip"),
         2,
         photos(2),
         false,
         {QStringLiteral("<TR>"), cell(1, false), cell(2, false), QStringLiteral("</TR>")}},
        {"an empty description",
         QStringLiteral("Trip"),
         1,
         undescribed,
         true,
         {QStringLiteral("<TR>"), cell(1), QStringLiteral("</TR>"), QStringLiteral("<TR>"),
          QStringLiteral("<TD ALIGN=\"Center\"><IMG SRC=\"p2.jpg\"><BR></TD>"), QStringLiteral("</TR>")}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PhotoAlbum::PageText(c.title, c.columns, c.photos, c.descriptions),
                  crlf(kHead + c.rows + kTail))
            << c.name;
    }
}

// The title and the descriptions are text: the page shows them as typed,
// and a "</TITLE>" or "<!--" in them ends or hides nothing.
TEST(PhotoAlbumTest, BlankTitleReadsPhotoAlbumAndTypedTextStaysText) {
    // A title of only blanks is replaced by "Photo Album" in both TITLE and H1.
    const QString blank = PhotoAlbum::PageText(QStringLiteral("   "), 3, photos(1), true);
    EXPECT_TRUE(blank.contains(QStringLiteral("\t<TITLE>Photo Album</TITLE>\r\n")));
    EXPECT_TRUE(blank.contains(QStringLiteral("\r\n<H1>Photo Album</H1>\r\n")));
    QList<Photo> described = photos(1);
    // The description holds characters that would end the cell or open a comment if written raw.
    described[0].description = QStringLiteral("x <!-- & </TD>");
    const QString typed =
        PhotoAlbum::PageText(QStringLiteral("Tom & <I>Jerry</I></TITLE>"), 3, described, true);
    EXPECT_TRUE(
        typed.contains(QStringLiteral("<TITLE>Tom &amp; &lt;I&gt;Jerry&lt;/I&gt;&lt;/TITLE&gt;</TITLE>")));
    EXPECT_TRUE(typed.contains(QStringLiteral("<H1>Tom &amp; &lt;I&gt;Jerry&lt;/I&gt;&lt;/TITLE&gt;</H1>")));
    EXPECT_TRUE(typed.contains(QStringLiteral("<BR>x &lt;!-- &amp; &lt;/TD&gt;</TD>")));
    // Apart from the alt and summary texts, tidy must find nothing wrong in the escaped page.
    EXPECT_EQ(tidyFaults(typed).toStdString(), "");
}

TEST(PhotoAlbumTest, HostileFileNamesStayInsideTheirAddress) {
    // The name mixes a quote, angle brackets, a hash, a question mark, a percent sign, an
    // ampersand entity and non-ASCII letters. Each is expected percent-encoded: é becomes its
    // UTF-8 bytes %C3%A9, and "&amp;" becomes %26amp; so it is not read as an entity.
    QList<Photo> hostile = {
        {QStringLiteral("a\"b <c> #1 ?x 100% &amp; \u00e9t\u00e9.jpg"), QStringLiteral("1x1"), QString()}};
    const QString page = PhotoAlbum::PageText(QStringLiteral("Trip"), 3, hostile, false);
    EXPECT_TRUE(page.contains(
        QStringLiteral("<IMG SRC=\"a%22b%20%3Cc%3E%20%231%20%3Fx%20100%25%20%26amp;%20%C3%A9t%C3%A9.jpg\">")))
        << page.toStdString();
    EXPECT_EQ(tidyFaults(page).toStdString(), "");
    // A page with no title and three photos over two columns also passes tidy.
    EXPECT_EQ(tidyFaults(PhotoAlbum::PageText(QString(), 2, photos(3), true)), QString());
}

// One page, one encoding: the bytes are UTF-8 whatever the page holds (a
// title that Windows-1252 could hold too), the head says so before the
// first text that is not ASCII, and the picture addresses are the same
// UTF-8 percent-encoded.
TEST(PhotoAlbumTest, ThePageIsUtf8AndItsHeadSaysSo) {
    // The description uses characters of one, two, three and four UTF-8 bytes, the last outside
    // the Basic Multilingual Plane.
    const QList<PhotoAlbum::Photo> photos = {{QStringLiteral("\u00e9t\u00e9.jpg"), QStringLiteral("1x1"),
                                              QStringLiteral("Caf\u00e9 \u20ac \u0416 \U0001F600")}};
    const QString titles[] = {QStringLiteral("Caf\u00e9 \u20ac"), QStringLiteral("\u0416\u0443\u0440"),
                              QStringLiteral("plain")};
    for (const QString& title : titles) {
        const QByteArray bytes = PhotoAlbum::PageBytes(PhotoAlbum::PageText(title, 2, photos, true));
        // Decoding as UTF-8 and encoding again gives back the same bytes only if they were valid
        // UTF-8.
        EXPECT_EQ(QString::fromUtf8(bytes).toUtf8(), bytes) << title.toStdString();
        EXPECT_TRUE(bytes.contains(("<H1>" + title + "</H1>").toUtf8())) << title.toStdString();
        EXPECT_TRUE(bytes.contains("<IMG SRC=\"%C3%A9t%C3%A9.jpg\"><BR>Caf\xc3\xa9 \xe2\x82\xac \xd0\x96 "
                                   "\xf0\x9f\x98\x80</TD>"));
        const qsizetype head = bytes.indexOf("<HEAD>\r\n");
        const qsizetype charset =
            bytes.indexOf("\t<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=utf-8\">\r\n");
        ASSERT_GE(head, 0);
        // "<HEAD>\r\n" is 8 bytes, so head + 8 is the first byte after it: the META line must
        // follow straight on.
        EXPECT_EQ(charset, head + 8) << "the declaration opens the head";
        for (qsizetype i = 0; i < charset; ++i)
            EXPECT_LT(uchar(bytes[i]), 0x80) << "only ASCII before the declaration";
        EXPECT_FALSE(bytes.startsWith("\xef\xbb\xbf")) << "no byte-order mark";
    }
}

TEST(PhotoAlbumTest, EditorGrowsWithThePictureButStaysOnTheScreen) {
    struct Case {
        QSize picture;
        QSize available;
        QSize client;
    };
    // The expected client sizes never fall below 302x213. When an available size is given, neither
    // dimension goes above it; an empty available size sets no limit.
    const Case cases[] = {
        {{640, 480}, {}, {302 + 371, 213 + 336}},
        {{100, 100}, {}, {302, 213}},
        {{273, 141}, {}, {306, 213}}, // the empty picture box of an unreadable file
        {{4000, 3000}, {1200, 800}, {1200, 800}},
        {{4000, 50}, {1200, 800}, {1200, 213}},
        {{640, 480}, {100, 100}, {302, 213}}, // never below the design size
    };
    for (const Case& c : cases)
        EXPECT_EQ(frmEdit::GrownSize(c.picture, c.available), c.client) << c.picture.width();
}

TEST(PhotoAlbumTest, EditorKeepsTheEditOnlyWhenConfirmed) {
    QTemporaryDir dir;
    const QString picture = dir.path() + QStringLiteral("/p.jpg");
    writePicture(picture, 100, 100, "JPEG");
    struct Case {
        const char* how;
        QString typed;
        QString expected;
    };
    // Only Return keeps the typed text, an empty one included. Closing the window or pressing
    // Escape keeps the starting "Sea".
    const Case cases[] = {{"enter", QStringLiteral("Beach"), QStringLiteral("Beach")},
                          {"enter", QString(), QString()},
                          {"close", QStringLiteral("Beach"), QStringLiteral("Sea")},
                          {"escape", QStringLiteral("Beach"), QStringLiteral("Sea")}};
    for (const Case& c : cases) {
        frmEdit editor;
        editor.Init(QStringLiteral("Sea"), picture);
        // Init selects the whole starting description, so typing replaces it.
        EXPECT_EQ(editor.txtDesc()->selectedText(), QStringLiteral("Sea"));
        editor.show();
        editor.txtDesc()->setText(c.typed);
        const std::string how = c.how;
        if (how == "enter")
            QTest::keyClick(editor.txtDesc(), Qt::Key_Return);
        else if (how == "escape")
            QTest::keyClick(editor.txtDesc(), Qt::Key_Escape);
        else
            editor.close();
        // Escape leaves the editor shown, so it is closed here before the shared checks that it is
        // hidden and what description it kept.
        if (how == "escape") {
            EXPECT_TRUE(editor.isVisible());
            editor.close();
        }
        EXPECT_FALSE(editor.isVisible()) << c.how;
        EXPECT_EQ(editor.sDescription, c.expected) << c.how;
    }
}
