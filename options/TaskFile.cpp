/*
 * Reads and writes the task list file, a flat run of fixed-length records with no header. Each
 * field sits at a fixed offset: texts are code-page 1252 bytes padded with blanks, and numbers are
 * little-endian 16-bit integers. EncodeTaskRecord and DecodeTaskRecord convert one record.
 * ReadTaskRecords and ReadTaskRecord slice the file by kTaskRecordLength and stamp each record
 * with its place from 1.
 */
#include "options/TaskFile.h"

#include "core/ProgramPath.h"
#include "platform/Codec.h"
#include "platform/FileErrors.h"

#include <QFile>
#include <QtEndian>

namespace options {

namespace {

struct Field {
    int offset;
    int length;
};
// The fields follow one another without gaps: 0+100=100, +2=102, +2=104, +10=114, +250=364,
// +1000=1364, which is kTaskRecordLength.
constexpr Field kSubject{0, 100};
constexpr Field kPriority{100, 2};
constexpr Field kCompleted{102, 2};
constexpr Field kDueDate{104, 10};
constexpr Field kFile{114, 250};
constexpr Field kNotes{364, 1000};

QString textAt(const QByteArray& bytes, Field field) {
    // Trimming drops the blank padding, so an all-blank field reads as an empty string.
    return platform::fromCp1252(QByteArrayView(bytes).sliced(field.offset, field.length)).trimmed();
}

int numberAt(const QByteArray& bytes, Field field) {
    // The value is read as signed: bytes 02 00 give 2, and FF FF gives -1.
    return qFromLittleEndian<qint16>(bytes.constData() + field.offset);
}

void putText(QByteArray& bytes, Field field, const QString& text) {
    const QByteArray encoded = platform::toCp1252(text).left(field.length);
    // A text longer than the field is cut to its length. A shorter one replaces only its own
    // bytes, leaving the blanks already in the buffer as padding.
    bytes.replace(field.offset, encoded.size(), encoded);
}

void putNumber(QByteArray& bytes, Field field, int value) {
    qToLittleEndian<qint16>(qint16(value), bytes.data() + field.offset);
}

} // namespace

QString TasksFile() {
    return modMain::ProgramPath() + QStringLiteral("config/tasks.dat");
}

QByteArray EncodeTaskRecord(const TaskRecord& record) {
    // The buffer starts as 1364 blanks, so every field not fully written stays blank-padded.
    QByteArray bytes(kTaskRecordLength, ' ');
    putText(bytes, kSubject, record.Subject);
    putNumber(bytes, kPriority, record.Priority);
    putNumber(bytes, kCompleted, record.Completed);
    putText(bytes, kDueDate, record.DueDate);
    putText(bytes, kFile, record.File);
    putText(bytes, kNotes, record.Notes);
    return bytes;
}

TaskRecord DecodeTaskRecord(const QByteArray& bytes) {
    TaskRecord record;
    // Input shorter than a record yields the defaults: priority 2, not completed, empty texts.
    if (bytes.size() < kTaskRecordLength)
        return record;
    record.Subject = textAt(bytes, kSubject);
    record.Priority = numberAt(bytes, kPriority);
    record.Completed = numberAt(bytes, kCompleted);
    record.DueDate = textAt(bytes, kDueDate);
    record.File = textAt(bytes, kFile);
    record.Notes = textAt(bytes, kNotes);
    return record;
}

std::vector<TaskRecord> ReadTaskRecords(const QString& path) {
    std::vector<TaskRecord> records;
    if (!QFile::exists(path))
        return records;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw platform::fileError(file, false);
    const QByteArray bytes = file.readAll();
    // Whole records only: 3000 bytes give 2 records, and the last 272 bytes are dropped.
    const qint64 count = bytes.size() / kTaskRecordLength;
    records.reserve(size_t(count));
    for (qint64 i = 0; i < count; ++i) {
        TaskRecord record = DecodeTaskRecord(bytes.mid(i * kTaskRecordLength, kTaskRecordLength));
        record.RecordNumber = int(i + 1);
        records.push_back(std::move(record));
    }
    return records;
}

bool ReadTaskRecord(const QString& path, int number, TaskRecord& record) {
    if (number < 1)
        return false;
    QFile file(path);
    // A missing file fails here too and throws, unlike ReadTaskRecords.
    if (!file.open(QIODevice::ReadOnly))
        throw platform::fileError(file, false);
    if (!file.seek((number - 1) * kTaskRecordLength))
        return false;
    const QByteArray bytes = file.read(kTaskRecordLength);
    // A read past the end returns fewer bytes, which counts as no record.
    if (bytes.size() < kTaskRecordLength)
        return false;
    record = DecodeTaskRecord(bytes);
    record.RecordNumber = number;
    return true;
}

} // namespace options
