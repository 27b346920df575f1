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
