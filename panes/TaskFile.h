#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// One task of the task list file: fixed 1,364-byte records in Windows-1252,
// blank-padded texts and little-endian 16-bit numbers.
struct TaskRecord {
    QString Subject;
    qint16 Priority = 2;  // 1 high, 2 normal, 3 low
    qint16 Completed = 0; // 1 completed
    QString DueDate;      // "MM/DD/YY" or empty
    QString File;
    QString Notes; // may hold CR LF

    static constexpr qsizetype Length = 1364;

    // The record's bytes; a text longer than its field is cut.
    QByteArray Encode() const;
    // A record from exactly Length bytes, every text without blanks at
    // either end (as every reader of the file shows them).
    static TaskRecord Decode(QByteArrayView bytes);
};

namespace modMain {

// "config/tasks.dat" below the program's data folder.
QString TaskFilePath();

// The records of a task list file, in file order. Only whole records are
// read: a partial record at the end (a write cut short) is left out rather
// than shown as a task of blanks, and *whole (when given) turns false. A
// missing file is created empty. Errors reach the caller as platform::VbError.
QList<TaskRecord> ReadTaskFile(const QString& path, bool* whole = nullptr);

// Replaces the file by these records; the old file stays until the new one
// is completely written. Errors reach the caller as platform::VbError.
void WriteTaskFile(const QString& path, const QList<TaskRecord>& records);

} // namespace modMain
