#include "projects/shared/FtpListParser.h"

#include <gtest/gtest.h>

namespace {

using Kind = FtpListEntry::Kind;

struct Row {
    const char* line;
    const char* name;
    Kind kind;
    qint64 size;
    QDateTime modified;
};

QDateTime at(int y, int mo, int d, int h = 0, int mi = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::UTC);
}

const QDate today(2026, 3, 10);

TEST(FtpListParserTest, ReadsUnixAndDosRows) {
    const Row rows[] = {
        {"drwxr-xr-x   2 user group      4096 Jan 12 10:30 docs", "docs", Kind::Folder, 4096,
         at(2026, 1, 12, 10, 30)},
        // A time instead of a year that would lie ahead of today is last year's.
        {"-rw-r--r--   1 user group       120 Dec 24 18:05 old.txt", "old.txt", Kind::File, 120,
         at(2025, 12, 24, 18, 5)},
        {"-rw-r--r--   1 owner group      123 Mar  3  2020 my  file.txt", "my  file.txt", Kind::File, 123,
         at(2020, 3, 3)},
        {"lrwxrwxrwx   1 user group         7 Feb  1 09:00 link -> target dir", "link", Kind::Link, 7,
         at(2026, 2, 1, 9, 0)},
        {"-rw-r--r--   1 user group 5368709120 Dec 31  2021 big.iso", "big.iso", Kind::File, 5368709120LL,
         at(2021, 12, 31)},
        {"-rw-r--r--   1 owner   42 Jul  4  2019 nogroup.txt", "nogroup.txt", Kind::File, 42, at(2019, 7, 4)},
        {"01-16-02  11:14AM       <DIR>          eps group", "eps group", Kind::Folder, 0,
         at(2002, 1, 16, 11, 14)},
        {"06-05-03  03:19PM              1973 readme.txt", "readme.txt", Kind::File, 1973,
         at(2003, 6, 5, 15, 19)},
        {"12-31-1999  12:05AM        4294967296 large.bin", "large.bin", Kind::File, 4294967296LL,
         at(1999, 12, 31, 0, 5)},
        // A name is the server's byte for byte: after the one blank that sets
        // it off, blanks at either end and "\" are its own.
        {"-rw-r--r--   1 u g 10 Jan  1  2020    padded name   ", "   padded name   ", Kind::File, 10,
         at(2020, 1, 1)},
        {"-rw-r--r--   1 u g 10 Jan  1 10:00 back\\slash.txt", "back\\slash.txt", Kind::File, 10,
         at(2026, 1, 1, 10, 0)},
        {"-rw-r--r--   1 u g 10 Jan  1  2020 ..\\..\\autoexec.bat", "..\\..\\autoexec.bat", Kind::File, 10,
         at(2020, 1, 1)},
        {"drwxr-xr-x   2 u g 4096 Jan  1  2020  lead dir", " lead dir", Kind::Folder, 4096, at(2020, 1, 1)},
        {"01-16-02  11:14AM       <DIR>           lead", " lead", Kind::Folder, 0, at(2002, 1, 16, 11, 14)},
        {"06-05-03  03:19PM              1973   two.txt ", "  two.txt ", Kind::File, 1973,
         at(2003, 6, 5, 15, 19)},
        {"-rw-r--r--   1 u g 10 Jan  1  2020 caf\xc3\xa9.html", "caf\u00e9.html", Kind::File, 10,
         at(2020, 1, 1)},
        {"-rw-r--r--   1 u g 10 Jan  1  2020 na\xefve.html", "na\u00efve.html", Kind::File, 10,
         at(2020, 1, 1)},
    };
    const FtpListParser parser(today);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        const auto entry = parser.parseLine(QByteArrayView(row.line));
        ASSERT_TRUE(entry.has_value());
        EXPECT_EQ(entry->name, QString::fromUtf8(row.name));
        EXPECT_EQ(entry->kind, row.kind);
        EXPECT_EQ(entry->size, row.size);
        EXPECT_EQ(entry->modified, row.modified);
    }
}

TEST(FtpListParserTest, LeavesOutLinesItCannotReadAndUnsafeNames) {
    const QByteArray rejected[] = {
        "total 12",
        "",
        "garbage that is not a listing",
        "-rw-r--r--   1 u g 10 Jan  1  2020",
        "drwxr-xr-x   2 u g 4096 Jan  1  2020 .",
        "drwxr-xr-x   2 u g 4096 Jan  1  2020 ..",
        "-rw-r--r--   1 u g 10 Jan  1  2020 ../../etc/passwd",
        "-rw-r--r--   1 u g 10 Jan  1  2020 sub/file",
        "-rw-r--r--   1 u g 10 Jan  1  2020 bell\x07name",
        "-rw-r--r--   1 u g 10 Jan  1  2020 esc\x1b[31mred",
        QByteArray("-rw-r--r--   1 u g 10 Jan  1  2020 nul\0tail", 41),
        "01-16-02  11:14AM       <DIR>          ..",
        "01-16-02  11:14AM       <DIR>          a/../../b",
        "13-45-02  11:14AM       10 bad-date.txt",
    };
    const FtpListParser parser(today);
    for (const QByteArray& line : rejected) {
        SCOPED_TRACE(line.toStdString());
        EXPECT_FALSE(parser.parseLine(line).has_value());
    }
}

TEST(FtpListParserTest, SplitsAWholeListingAtEitherLineEnd) {
    const QByteArray listing = "total 3\r\n"
                               "-rw-r--r--   1 u g 10 Jan  1  2020 a.txt\r\n"
                               "-rw-r--r--   1 u g 10 Jan  1  2020 ../evil\n"
                               "drwxr-xr-x   2 u g 4096 Jan  1  2020 b\n"
                               "-rw-r--r--   1 u g 10 Jan  1  2020 c.txt";
    const QList<FtpListEntry> entries = FtpListParser(today).parse(listing);
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0].name, "a.txt");
    EXPECT_EQ(entries[1].name, "b");
    EXPECT_EQ(entries[2].name, "c.txt");
}

} // namespace
