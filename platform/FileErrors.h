#pragma once

#include "platform/VbError.h"

#include <QString>

class QFileDevice;

namespace platform {

// The run-time error number of a system error code (errno), numbered as the
// programs' error reporter knows file errors: 53 file not found, 58 file
// already exists, 61 disk full, 70 permission denied, 75 path/file access
// error, 76 path not found, ... Codes without a file meaning give 51.
int errorNumberForErrno(int errnum);

// The programs' own description of a run-time error number ("File not
// found", "Overflow", ...); empty for numbers without one.
QString errorDescription(int number);

// The error for a failed operation on a path: a missing file whose folder is
// missing too is "Path not found" (76), not "File not found" (53).
VbError fileError(const QString& path, int errnum);

// The error for a file that failed to open, read or be written, judged from
// the file's error, what the file system shows about its path and errno
// (read at once, before anything else can change it).
VbError fileError(const QFileDevice& file, bool writing);

} // namespace platform
