/*
 * Drives the viewer page through ShowFileInViewer with pictures and text files written to
 * temporary folders. It checks which panel shows, where the picture lands, the size and name
 * labels, and the messages raised through the scripted UI. Pictures are halved until they fit the
 * area above the file name and are centred there, and text files report their line count. Files it
 * cannot show, whether missing, fifos or too large, leave the no-file panel. HalvedSize and
 * IsTextExtension are also checked on their own.
 */
#include "Dev/TQFtp/FileViewer.h"

#include "core/Settings.h"
#include "platform/UiSeam.h"
#include "tests/core/QtPrinters.h"
#include "tests/support/TestEnvironment.h"

#include <QDataStream>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace ftp;

namespace {

// A viewer page whose picture area is maxW x maxH: the file name's top lies
// 4 pixels below it.
struct Viewer {
    FileViewer page;
    platform::ScriptedUi ui;

    // The page is 4 pixels wider than the picture area and the name label sits at maxH + 4, so
    // Viewer(500, 300) gives a 500 x 300 area at the top left.
    Viewer(int maxW, int maxH) {
        // Binds the settings so the page's reads, the FileExtensions list among them, go to this
        // program's entries.
        modMain::BindSettings(platform::Program::TQFtp);
        page.resize(maxW + 4, maxH + 60);
        page.lblFilename->move(100, maxH + 4);
        page.show();
    }
    bool noFile() const { return page.picNoFile->isVisible(); }
};

// Writes a solid picture of the given size in the given format into a fresh temporary folder; the
// name's extension need not match the format.
QString picture(const QString& name, QSize size, const char* format) {
    const QString path = testenv::makeTempDir("viewer") + "/" + name;
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    EXPECT_TRUE(image.save(path, format));
    return path;
}

QString textFile(const QString& name, const QByteArray& text) {
    const QString path = testenv::makeTempDir("viewer") + "/" + name;
    EXPECT_TRUE(testenv::writeFile(path, text));
    return path;
}

} // namespace

TEST(FileViewer, PicturesAreHalvedUntilTheyFitAndCentred) {
    struct Case {
        QSize own;
        const char* file;
        const char* format;
        QRect shown;
    };
    // Traced for a 500 x 300 area: 1600 x 1200 halves to 800 x 600 and then 400 x 300, placed at
    // left (500 - 400) / 2 = 50. 200 x 100 already fits and sits at (150, 100). 1000 x 100 halves
    // once to 500 x 50, with top (300 - 50) / 2 = 125.
    const Case cases[] = {
        {{1600, 1200}, "big.jpg", "JPG", {50, 0, 400, 300}},
        {{200, 100}, "small.bmp", "BMP", {150, 100, 200, 100}},
        {{1000, 100}, "wide.GIF", "PNG", {0, 125, 500, 50}}, // read by its content
    };
    for (const Case& c : cases) {
        Viewer v(500, 300);
        const QString path = picture(c.file, c.own, c.format);
        v.page.ShowFileInViewer(path);
        EXPECT_FALSE(v.noFile()) << c.file;
        EXPECT_TRUE(v.page.imgImage->isVisible());
        EXPECT_FALSE(v.page.rtbText->isVisible());
        EXPECT_EQ(v.page.imgImage->geometry(), c.shown) << c.file;
        EXPECT_EQ(v.page.lblFilename->text(), path);
        EXPECT_TRUE(
            v.page.lblSize->text().startsWith(QString("%1 x %2, ").arg(c.own.width()).arg(c.own.height())))
            << v.page.lblSize->text().toStdString() << ": the label keeps the picture's own size";
        EXPECT_TRUE(v.page.lblSize->text().endsWith("KB"));
        EXPECT_TRUE(v.ui.messages().empty());
    }
}

TEST(FileViewer, HalvingTable) {
    struct Case {
        QSize own;
        int maxW, maxH;
        QSize shown;
    };
    // 501 x 10 is one pixel too wide and halves to 250 x 5. 3 x 3 in a 1 x 1 area ends at 1 x 1. A
    // negative area gives 0 x 0, and so does an empty picture.
    const Case cases[] = {
        {{1600, 1200}, 500, 300, {400, 300}}, {{200, 100}, 500, 300, {200, 100}},
        {{501, 10}, 500, 300, {250, 5}},      {{3, 3}, 1, 1, {1, 1}},
        {{640, 480}, -4, -4, {0, 0}},         {{0, 0}, 10, 10, {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HalvedSize(c.own, c.maxW, c.maxH), c.shown) << c.own.width() << "x" << c.own.height();
}

TEST(FileViewer, TextFilesShowTheirLineCount) {
    struct Case {
        const char* name;
        QByteArray text;
        const char* size;
    };
    // Each line ending closes a line, and text after the last ending counts as one more line. Both
    // \r\n and a lone \r end a line, a blank line counts, and an empty file gives 0.
    const Case cases[] = {
        {"one.txt", "just one line", "1 lines, "}, {"two.htm", "<p>\r\n</p>\r\n", "2 lines, "},
        {"three.css", "a\nb\n\nc", "4 lines, "},   {"empty.js", "", "0 lines"},
        {"mac.pl", "a\rb\rc\r", "3 lines, "},
    };
    for (const Case& c : cases) {
        Viewer v(500, 300);
        v.page.ShowFileInViewer(textFile(c.name, c.text));
        EXPECT_FALSE(v.noFile()) << c.name;
        EXPECT_TRUE(v.page.rtbText->isVisible());
        EXPECT_FALSE(v.page.imgImage->isVisible());
        EXPECT_TRUE(v.page.lblSize->text().startsWith(c.size)) << v.page.lblSize->text().toStdString();
    }
    // A UTF-8 file shows its accented character decoded as one character, not as its two bytes.
    Viewer v(500, 300);
    v.page.ShowFileInViewer(textFile("page.html", "caf\xc3\xa9\n"));
    EXPECT_EQ(v.page.rtbText->toPlainText(), QString::fromUtf8("caf\xc3\xa9\n"));
}

TEST(FileViewer, FilesItCannotShowLeaveTheNoFilePanelAndThePreviousLabels) {
    Viewer v(500, 300);
    const QString shown = textFile("shown.txt", "kept\n");
    v.page.ShowFileInViewer(shown);
    ASSERT_FALSE(v.noFile());
    const QString size = v.page.lblSize->text();
    // Every name is shown between two showings of shown.txt, so the name-label check always
    // compares against the same known file.
    const char* unviewable[][2] = {
        {"empty.gif", ""},  {"text.jpg", "not a picture"}, {"archive.zip", "PK"}, {"noextension", "x"},
        {"upper.TXT", "x"}, // found as "*.txt;" in the default list
    };
    for (const auto& [name, bytes] : unviewable) {
        const QString path = textFile(name, bytes);
        v.page.ShowFileInViewer(path);
        // upper.TXT is the only name here that shows, because its extension is lowered before it
        // is looked up.
        const bool viewable = QString(name) == "upper.TXT";
        EXPECT_EQ(v.noFile(), !viewable) << name;
        if (!viewable) {
            EXPECT_EQ(v.page.lblFilename->text(), shown) << name;
        }
        v.page.ShowFileInViewer(shown);
    }
    // The loop ends with shown.txt showing again, so its size label must match the one read
    // before.
    EXPECT_EQ(v.page.lblSize->text(), size);
    EXPECT_TRUE(v.ui.messages().empty()) << "a picture file holding no picture is no error";
}

TEST(FileViewer, FileExtensionsIsSearchedWithRegardToCase) {
    Viewer v(500, 300);
    // With this list, notes.txt and notes.TXT both miss, since either is looked up in lower case
    // against the upper-case entry; page.HTML is found as html.
    modMain::SaveRegEntry(2000, "FileExtensions", "*.TXT;*.html;");
    v.page.ShowFileInViewer(textFile("notes.txt", "x"));
    EXPECT_TRUE(v.noFile()) << "the lower-case extension is not in the list";
    v.page.ShowFileInViewer(textFile("notes.TXT", "x"));
    EXPECT_TRUE(v.noFile());
    v.page.ShowFileInViewer(textFile("page.HTML", "x"));
    EXPECT_FALSE(v.noFile());
    // The extension is looked up as "*." plus the lowered extension plus ";", with case and the
    // closing ";" both counting. So HTM is not found inside "*.html;", JS is not found in "*.js"
    // without its ";", and an empty extension matches "*.;".
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"TXT", "*.txt;", true}, {"TXT", "*.TXT;", false}, {"HTM", "*.html;", false},
        {"", "*.;", true},       {"JS", "*.js", false},
    };
    for (const auto& [extension, list, text] : cases)
        EXPECT_EQ(IsTextExtension(extension, list), text) << extension << " in " << list;
}

TEST(FileViewer, AFileGoneOrAFifoIsReportedAndNeverWaitedOn) {
    Viewer v(500, 300);
    const QString dir = testenv::makeTempDir("viewer-bad") + "/";
    // Opening a fifo for reading blocks until a writer appears, so this test only finishes if the
    // viewer does not wait on one.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir + "pipe.txt").constData(), 0600), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir + "pipe.gif").constData(), 0600), 0);
    for (const char* name : {"gone.gif", "gone.txt", "pipe.txt", "pipe.gif"}) {
        // Cancel is queued before each file, so the message raised for it returns at once.
        v.ui.answer(platform::vbCancel);
        v.page.ShowFileInViewer(dir + name);
        EXPECT_TRUE(v.noFile()) << name;
    }
    // Four files give four messages; the first one, for gone.gif, is checked for its wording and
    // for the file's name.
    ASSERT_EQ(v.ui.messages().size(), 4u);
    EXPECT_TRUE(v.ui.messages()[0].prompt.startsWith("File not found."))
        << v.ui.messages()[0].prompt.toStdString();
    EXPECT_TRUE(v.ui.messages()[0].prompt.contains("gone.gif")) << "the message names the file";
}

TEST(FileViewer, APictureClaimingAHugeSizeShowsTheNoFilePanel) {
    // A bitmap header for 60000 x 60000 pixels with no pixels behind it.
    QByteArray header;
    // QDataStream writes these fields in little-endian order, the byte order a bitmap header uses.
    QDataStream out(&header, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("BM", 2);
    out << quint32(54) << quint32(0) << quint32(54) << quint32(40) << qint32(60000) << qint32(60000)
        << quint16(1) << quint16(24) << quint32(0) << quint32(0) << qint32(2835) << qint32(2835) << quint32(0)
        << quint32(0);
    Viewer v(500, 300);
    v.page.ShowFileInViewer(textFile("claims.bmp", header));
    EXPECT_TRUE(v.noFile());
    EXPECT_TRUE(v.ui.messages().empty());
}

// A plain word that the file is too large, never the crash-report box.
TEST(FileViewer, ATextTooLargeToLoadIsToldPlainlyNotRead) {
    Viewer v(500, 300);
    const QString path = testenv::makeTempDir("viewer-huge") + "/huge.log.txt";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(3'000'000'000LL)); // takes no room on disk
    file.close();
    int errorDialogs = 0;
    // Counts every dialog opened during the call, so a crash-report box would show up as a count
    // above zero.
    v.ui.onDialog([&errorDialogs](QDialog& dialog) {
        ++errorDialogs;
        return dialog.result();
    });
    v.page.ShowFileInViewer(path);
    EXPECT_TRUE(v.noFile());
    EXPECT_EQ(errorDialogs, 0);
    ASSERT_EQ(v.ui.messages().size(), 1u);
    const QString told = v.ui.messages()[0].prompt;
    EXPECT_TRUE(told.startsWith(path + " is too large to view")) << told.toStdString();
    EXPECT_TRUE(told.contains("it shows files up to 67,109KB")) << told.toStdString();
    EXPECT_TRUE(v.page.rtbText->toPlainText().isEmpty());
}
