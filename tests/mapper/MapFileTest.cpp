#include "Dev/TQMapper/MapFile.h"

#include "platform/VbError.h"
#include "tests/mapper/MapperTestSupport.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

using platform::TextEncoding;

namespace {

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing");
}

} // namespace

TEST(MapFile, FilesGoBackInTheEncodingTheyCameIn) {
    const QString folder = testenv::makeTempDir("mapfile");
    struct Case {
        QByteArray bytes;
        TextEncoding encoding;
        QString text;
    };
    const Case cases[] = {
        {"<MAP>\r\n\t<AREA ALT=\"caf\xc3\xa9\">\r\n</MAP>", TextEncoding::Utf8,
         QString::fromUtf8("<MAP>\r\n\t<AREA ALT=\"caf\xc3\xa9\">\r\n</MAP>")},
        {"<MAP ALT=\"caf\xe9 \x80\x81\">", TextEncoding::Cp1252,
         QString::fromUtf8("<MAP ALT=\"caf\xc3\xa9 \xe2\x82\xac\xc2\x81\">")},
        {"", TextEncoding::Utf8, ""},
        // UTF-16 without a byte order mark, in either byte order.
        {QByteArrayLiteral("<\0M\0A\0P\0 \0A\0L\0T\0=\0\"\0,g\"\0>\0"), TextEncoding::Utf16Le,
         QString::fromUtf8("<MAP ALT=\"本\">")},
        {QByteArrayLiteral("\0<\0M\0A\0P\0 \0A\0L\0T\0=\0\"g,\0\"\0>"), TextEncoding::Utf16Be,
         QString::fromUtf8("<MAP ALT=\"本\">")},
    };
    for (const Case& c : cases) {
        const QString path = folder + "/plan.map";
        ASSERT_TRUE(testenv::writeFile(path, c.bytes));
        const platform::DecodedText read = MapFile::Read(path);
        EXPECT_EQ(read.text, c.text);
        EXPECT_EQ(read.encoding, c.encoding);
        const QString copy = folder + "/copy.map";
        EXPECT_EQ(MapFile::Write(copy, read.text, read.encoding), c.encoding);
        EXPECT_EQ(bytesOf(copy), c.bytes);
    }
    // A Windows-1252 map keeps its encoding: what the code page cannot hold
    // goes in as a reference, beside the map's own accented letters.
    const QString path = folder + "/new.map";
    EXPECT_EQ(MapFile::Write(path, QString::fromUtf8("caf\xc3\xa9 \xe2\x86\x92"), TextEncoding::Cp1252),
              TextEncoding::Cp1252);
    EXPECT_EQ(bytesOf(path), "caf\xe9 &#8594;");
}

TEST(MapFile, WhatIsNoRegularFileIsRefusedAndAFailedWriteChangesNothing) {
    const QString folder = testenv::makeTempDir("mapfile-bad");
    const QString fifo = folder + "/pipe.map";
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    for (const QString& path : {folder, fifo, folder + "/missing.map"}) {
        try {
            MapFile::Read(path);
            ADD_FAILURE() << path.toStdString();
        } catch (const platform::VbError& error) {
            EXPECT_TRUE(error.number() == 75 || error.number() == 53) << error.number();
        }
    }
    // Bytes that read as no text (UTF-16 cut short, NULs) are refused by name.
    const QString cut = folder + "/cut.map";
    ASSERT_TRUE(testenv::writeFile(cut, QByteArrayLiteral("<\0M\0A\0P\0>")));
    try {
        MapFile::Read(cut);
        ADD_FAILURE() << "read";
    } catch (const platform::VbError& error) {
        EXPECT_EQ(error.number(), 321);
        EXPECT_TRUE(error.description().contains(cut)) << error.description().toStdString();
    }
    const QString kept = folder + "/kept.map";
    ASSERT_TRUE(testenv::writeFile(kept, "<MAP>\r\n</MAP>"));
    EXPECT_THROW(MapFile::Write(folder, "x", TextEncoding::Utf8), platform::VbError);
    EXPECT_THROW(MapFile::Write(kept + "/inside.map", "x", TextEncoding::Utf8), platform::VbError);
    EXPECT_EQ(bytesOf(kept), "<MAP>\r\n</MAP>");
}

// A map is read from a page as the main program reads the page: in the
// charset its META declares (its Windows forms too), a byte order mark
// before that. The map saved declares no charset, so beyond ASCII it is
// written as UTF-8, which reads back as the same text; one that stays in
// ASCII is the same bytes either way.
TEST(MapFile, AMapIsReadInTheCharsetItsPageDeclaresAndReadsBackTheSame) {
    const QString folder = testenv::makeTempDir("mapfile-charset");
    struct Case {
        const char* what;
        QByteArray head;
        QByteArray alt;
        const char* text; // UTF-8
        TextEncoding written = TextEncoding::Utf8;
        QByteArray mark = {};
    };
    const Case cases[] = {
        {"koi8-r", "<meta charset=\"koi8-r\">", "\xF0\xD2\xC9\xD7\xC5\xD4", "Привет"},
        {"shift_jis, Windows forms",
         "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=shift_jis\">", "\x87\x90\xED\x40",
         "≒纊"},
        // The mark is kept, as the map was read.
        {"a byte order mark first", "\xEF\xBB\xBF<meta charset=\"koi8-r\">", "\xD0\x9F", "П",
         TextEncoding::Utf8Bom, "\xEF\xBB\xBF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray map =
            "<MAP NAME=\"plan\">\n<AREA SHAPE=\"RECT\" COORDS=\"0,0,9,9\" HREF=\"a.html\" ALT=\"";
        const QString page = folder + "/page.html";
        ASSERT_TRUE(testenv::writeFile(page, c.head + "<body>" + map + c.alt + "\">\n</MAP></body>"));
        const platform::DecodedText read = MapFile::Read(page);
        const QString alt = QString::fromUtf8("ALT=\"") + QString::fromUtf8(c.text) + u'"';
        EXPECT_TRUE(read.text.contains(alt)) << read.text.toStdString();
        const QString saved = folder + "/page.map";
        const QString mapText = QString::fromLatin1(map) + QString::fromUtf8(c.text) + "\">\n</MAP>";
        EXPECT_EQ(MapFile::Write(saved, mapText, read.encoding), c.written);
        EXPECT_EQ(MapFile::Read(saved).text, mapText);
        EXPECT_EQ(MapFile::Write(saved, "<MAP NAME=\"plan\">\n</MAP>", read.encoding), c.written);
        EXPECT_EQ(bytesOf(saved), c.mark + "<MAP NAME=\"plan\">\n</MAP>");
    }
}
