#pragma once

#include <QString>
#include <vector>

namespace options {

// One record of the task list file "tasks.dat": fixed fields without
// separators, texts in Windows-1252 padded with blanks, numbers as 16-bit
// little-endian integers.
struct TaskRecord {
    QString Subject;      // 100 bytes
    int Priority = 2;     // 1 high, 2 normal, 3 low
    int Completed = 0;    // 1 completed, 0 not
    QString DueDate;      // 10 bytes, "MM/DD/YY" or blank
    QString File;         // 250 bytes
    QString Notes;        // 1000 bytes
    int RecordNumber = 0; // its place in the file, from 1
};

constexpr qint64 kTaskRecordLength = 1364;

// The task list file below the program folder.
QString TasksFile();

// Every whole record of the file in file order, texts trimmed. A tail shorter
// than one record is no task and is left out. A missing file reads as no
// records; a file that cannot be read fails with a run-time error
// (platform::VbError).
std::vector<TaskRecord> ReadTaskRecords(const QString& path);

// The record of that number (from 1), or none when the file holds no whole
// record there.
bool ReadTaskRecord(const QString& path, int number, TaskRecord& record);

// The bytes of one record, for writers and test fixtures.
QByteArray EncodeTaskRecord(const TaskRecord& record);
TaskRecord DecodeTaskRecord(const QByteArray& bytes);

} // namespace options
