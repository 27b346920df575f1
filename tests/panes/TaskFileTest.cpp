/*
 * Checks the fixed 1364-byte task record: decoding and re-encoding a hand-built record, cutting
 * texts that are too long, and reading only whole records from a file. golden() lays out the
 * fields by byte offset. ReadTaskFile and WriteTaskFile work on a path, and a first read of a
 * missing path creates the file.
 */
#include "panes/TaskFile.h"

#include "tests/support/TestEnvironment.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// As this record lays it out, the subject takes bytes 0 to 99 and priority and completed are
// 16-bit little-endian values at 100 and 102. The due date takes 8 bytes at 104, the file starts
// at 114, and the notes run from 364 to the end, which is 1000 bytes. Every byte not set is a
// space.
QByteArray golden() {
    // Subject "Fix links", high, completed, due 09/16/00, a file, two lines of notes.
    QByteArray r(1364, ' ');
    r.replace(0, 9, "Fix links");
    r[100] = 1;
    r[101] = 0;
    r[102] = 1;
    r[103] = 0;
    r.replace(104, 8, "09/16/00");
    r.replace(114, 15, "/web/index.html");
    // é is the single byte E9 here and decodes to U+00E9, so the notes are stored one byte per
    // character, not as UTF-8.
    r.replace(364, 12, "line1\r\nl\xe9ne2");
    return r;
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

TEST(TaskFile, TheGoldenRecordRoundTripsByteForByte) {
    const TaskRecord task = TaskRecord::Decode(golden());
    EXPECT_EQ(task.Subject, "Fix links");
    EXPECT_EQ(task.Priority, 1);
    EXPECT_EQ(task.Completed, 1);
    EXPECT_EQ(task.DueDate, "09/16/00");
    EXPECT_EQ(task.File, "/web/index.html");
    EXPECT_EQ(task.Notes, QString::fromUtf8("line1\r\nl\u00e9ne2"));
    // Re-encoding must give the same bytes, so Encode pads unused field space with spaces just as
    // golden() does.
    EXPECT_EQ(task.Encode(), golden());
}

// A 100-character subject fills its field exactly. The 1200 notes characters are cut to the 1000
// bytes from 364 to 1364.
TEST(TaskFile, LongTextsAreCutToTheirFields) {
    TaskRecord task;
    task.Subject = QString(100, u's');
    task.Notes = QString(1200, u'n');
    task.Priority = 3;
    const QByteArray bytes = task.Encode();
    ASSERT_EQ(bytes.size(), 1364);
    EXPECT_EQ(TaskRecord::Decode(bytes).Subject, QString(100, u's'));
    EXPECT_EQ(TaskRecord::Decode(bytes).Notes.size(), 1000);
    // Priority 3 is stored as the little-endian bytes 03 00.
    EXPECT_EQ(bytes.mid(100, 2), QByteArray("\x03\x00", 2));
}

// The tails are no extra bytes, one byte, about half a record (681 and 682), and one byte short of
// a whole record. Each must still give exactly the two whole records.
TEST(TaskFile, OnlyWholeRecordsAreRead) {
    const QString path = testenv::makeTempDir("tasks") + "/tasks.dat";
    for (int tail : {0, 1, 681, 682, 1363}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(golden() + golden() + golden().left(tail));
        f.close();
        // A cut-off record is never shown as a task of blanks.
        EXPECT_EQ(modMain::ReadTaskFile(path).size(), 2) << tail;
    }
}

// Reading a missing path returns no tasks and leaves an empty file behind. Writing replaces the
// contents, so an empty list leaves zero bytes.
TEST(TaskFile, AFirstRunCreatesAnEmptyFileAndWritingReplacesIt) {
    const QString path = testenv::makeTempDir("tasks") + "/tasks.dat";
    EXPECT_TRUE(modMain::ReadTaskFile(path).isEmpty());
    EXPECT_TRUE(QFile::exists(path));
    const TaskRecord task = TaskRecord::Decode(golden());
    modMain::WriteTaskFile(path, {task, task});
    EXPECT_EQ(readAll(path), golden() + golden());
    modMain::WriteTaskFile(path, {});
    EXPECT_EQ(readAll(path).size(), 0);
}
