/*
 * Reads and writes the task list file as a run of fixed-length records. Each record is a block
 * that starts as spaces: the texts sit at fixed byte offsets in Windows-1252, and the priority and
 * completed values are little-endian 16-bit numbers. Encode copies each field into that blank
 * block, and Decode slices the same offsets back out and trims the padding. ReadTaskFile creates a
 * missing file, then decodes as many whole records as the bytes hold. WriteTaskFile joins the
 * encoded records and hands them to the whole-file writer.
 */
#include "panes/TaskFile.h"

#include "core/FileHelpers.h"
#include "core/ProgramPath.h"
#include "core/TextHelpers.h"
#include "platform/Codec.h"
#include "platform/FileErrors.h"
#include "platform/RegularFile.h"
#include "platform/Resources.h"
#include "platform/TextLimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace {

// A field's place in a record: its first byte and its length in bytes.
struct Field {
    qsizetype offset;
    qsizetype length;
};
constexpr Field kSubject{0, 100};
constexpr qsizetype kPriority = 100;
constexpr qsizetype kCompleted = 102;
constexpr Field kDueDate{104, 10};
constexpr Field kFile{114, 250};
// The notes end at 364 + 1000 = 1364, exactly TaskRecord::Length, so the fields fill the record
// from end to end; priority and completed take two bytes each, at 100 and 102.
constexpr Field kNotes{364, 1000};

// The text is cut to field.length code units before it is converted. A shorter text leaves the
// rest of the field as the spaces Encode started with.
void put(QByteArray& record, Field field, const QString& text) {
    // A text too long for its field loses whole characters at its end.
    const QByteArray bytes = platform::toCp1252(
        platform::TextLimit::Left(text, field.length, platform::TextLimit::Unit::CodeUnits));
    std::copy(bytes.begin(), bytes.end(), record.begin() + field.offset);
}

void putNumber(QByteArray& record, qsizetype offset, qint16 value) {
    qToLittleEndian<qint16>(value, record.data() + offset);
}

// The padding spaces are trimmed away, so a subject "Fix" stored in its 100-byte field reads back
// as "Fix".
QString take(QByteArrayView record, Field field) {
    return modMain::TrimBlanks(platform::fromCp1252(record.sliced(field.offset, field.length)));
}

qint16 takeNumber(QByteArrayView record, qsizetype offset) {
    return qFromLittleEndian<qint16>(record.data() + offset);
}

} // namespace

QByteArray TaskRecord::Encode() const {
    // Starting from spaces is what gives each field its blank padding.
    QByteArray record(Length, ' ');
    put(record, kSubject, Subject);
    putNumber(record, kPriority, Priority);
    putNumber(record, kCompleted, Completed);
    put(record, kDueDate, DueDate);
    put(record, kFile, File);
    put(record, kNotes, Notes);
    return record;
}

TaskRecord TaskRecord::Decode(QByteArrayView bytes) {
    TaskRecord task;
    task.Subject = take(bytes, kSubject);
    task.Priority = takeNumber(bytes, kPriority);
    task.Completed = takeNumber(bytes, kCompleted);
    task.DueDate = take(bytes, kDueDate);
    task.File = take(bytes, kFile);
    task.Notes = take(bytes, kNotes);
    return task;
}

namespace modMain {

QString TaskFilePath() {
    return ProgramPath() + platform::LoadResString(1000).replace(u'\\', u'/') + QStringLiteral("tasks.dat");
}

// For example, a file of 2,800 bytes holds 2 records (2,728 bytes) with 72 bytes left over; those
// bytes are skipped and *whole turns false.
QList<TaskRecord> ReadTaskFile(const QString& path, bool* whole) {
    // A first run leaves the empty file behind.
    if (!QFileInfo(path).exists()) {
        QFile file(path);
        // NewOnly makes the open fail if the file appeared after the check, and that failure is
        // thrown.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            throw platform::fileError(file, true);
    }
    const QByteArray bytes = platform::ReadRegularFile(path);
    QList<TaskRecord> records;
    const qsizetype count = bytes.size() / TaskRecord::Length;
    if (whole)
        *whole = bytes.size() % TaskRecord::Length == 0;
    records.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        records.append(
            TaskRecord::Decode(QByteArrayView(bytes).sliced(i * TaskRecord::Length, TaskRecord::Length)));
    return records;
}

void WriteTaskFile(const QString& path, const QList<TaskRecord>& records) {
    QByteArray bytes;
    bytes.reserve(records.size() * TaskRecord::Length);
    for (const TaskRecord& record : records)
        bytes += record.Encode();
    // The bytes are carried as text through fromCp1252 because the whole-file writer takes a
    // string.
    WriteWholeFile(path, platform::fromCp1252(bytes));
}

} // namespace modMain
