#pragma once

#include <QByteArray>
#include <QString>

class QFile;
struct stat;

namespace platform {

// Every reader of a file named by the user, a project or the data folder goes
// through here: a FIFO would block the reader until some writer came, a
// device may never end, and a folder or socket holds no text, so only a
// regular file is ever opened for reading.

// Opens file (unopened) on path for reading, without waiting on anything.
// False, with errno set, when the path is missing, cannot be opened or is not
// a regular file (EISDIR for a folder, EAGAIN for anything else: reading
// it could wait for ever). info, when
// given, receives what the open file is.
bool OpenRegularFile(QFile& file, const QString& path, struct stat* info = nullptr);

// The whole of a regular file. Fails with platform::VbError: 53 file not
// found, 76 path not found, 70 permission denied, 75 path/file access error
// (a folder, FIFO, device or socket, or a failed read).
QByteArray ReadRegularFile(const QString& path);

// The most a reference file of the programs (tag database, hot keys, key
// names, special characters, script outline, toolbars) ever holds by far.
constexpr qint64 kLargestReferenceFile = 5 * 1024 * 1024;

// A reference file whole, as ReadRegularFile. One larger than
// kLargestReferenceFile is no such file, and reading it would cost the
// memory and time of the whole start: the user is told, naming it (once a
// run), and it reads as empty.
QByteArray ReadReferenceFile(const QString& path);

} // namespace platform
