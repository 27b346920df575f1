/*
 * Turns failed file operations into numbered run-time errors with their descriptions.
 * errorNumberForErrno maps a system code to a number, errorDescription gives that number's text,
 * and both fileError overloads build a VbError from the two. Each overload refines the number with
 * what QFileInfo shows of the path, such as a missing folder.
 */
#include "FileErrors.h"

#include <QDir>
#include <QFileDevice>
#include <QFileInfo>
#include <cerrno>

namespace platform {

int errorNumberForErrno(int errnum) {
    switch (errnum) {
    case ENOENT:
        return 53;
    case ENOTDIR:
    case ELOOP:
        return 76;
    case EACCES:
    case EPERM:
    case EROFS:
        return 70;
    case EEXIST:
    case ENOTEMPTY:
        return 58;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return 61;
    case EIO:
        return 57;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
        return 68;
    case EBUSY:
    case ETXTBSY:
    case EISDIR:
    case EAGAIN:
    case EXDEV:
        return 75;
    case ENAMETOOLONG:
    case EINVAL:
    case EBADF:
        return 52;
    case EMFILE:
    case ENFILE:
        return 67;
    case ENOMEM:
        return 7;
    default:
        // Any code not listed above, 0 among them, is an internal error.
        return 51;
    }
}

QString errorDescription(int number) {
    switch (number) {
    case 3:
        return QStringLiteral("Return without GoSub");
    case 5:
        return QStringLiteral("Invalid procedure call or argument");
    case 6:
        return QStringLiteral("Overflow");
    case 7:
        return QStringLiteral("Out of memory");
    case 9:
        return QStringLiteral("Subscript out of range");
    case 11:
        return QStringLiteral("Division by zero");
    case 13:
        return QStringLiteral("Type mismatch");
    case 51:
        return QStringLiteral("Internal error");
    case 52:
        return QStringLiteral("Bad file name or number");
    case 53:
        return QStringLiteral("File not found");
    case 54:
        return QStringLiteral("Bad file mode");
    case 55:
        return QStringLiteral("File already open");
    case 57:
        return QStringLiteral("Device I/O error");
    case 58:
        return QStringLiteral("File already exists");
    case 61:
        return QStringLiteral("Disk full");
    case 62:
        return QStringLiteral("Input past end of file");
    case 67:
        return QStringLiteral("Too many files");
    case 68:
        return QStringLiteral("Device unavailable");
    case 70:
        return QStringLiteral("Permission denied");
    case 71:
        return QStringLiteral("Disk not ready");
    case 75:
        return QStringLiteral("Path/File access error");
    case 76:
        return QStringLiteral("Path not found");
    case 91:
        return QStringLiteral("Object variable or With block variable not set");
    case 94:
        return QStringLiteral("Invalid use of Null");
    default:
        // Numbers without a description of their own get an empty text, which VbError receives as
        // it is.
        return QString();
    }
}

VbError fileError(const QString& path, int errnum) {
    int number = errorNumberForErrno(errnum);
    // A missing file is judged against its folder: for "/no/such/dir/a.txt" with ENOENT the folder
    // "/no/such/dir" is not a directory, so 53 becomes 76. An empty path keeps 53.
    if (number == 53 && !path.isEmpty() && !QFileInfo(QFileInfo(path).absolutePath()).isDir())
        number = 76;
    return VbError(number, errorDescription(number), path);
}

VbError fileError(const QFileDevice& file, bool writing) {
    // Saved first: the QFileInfo calls below reach the file system and can overwrite errno.
    const int savedErrno = errno;
    const QString path = file.fileName();
    const QFileInfo info(path);
    int number = 75;
    // The tests run in order and the first that holds decides, so a missing folder outranks every
    // file error; 75 stands when none holds, as for a failure with no Qt error class and errno 0.
    if (path.isEmpty())
        number = 52;
    else if (!QFileInfo(info.absolutePath()).isDir())
        number = 76;
    else if (info.isDir())
        number = 75;
    else if (file.error() == QFileDevice::WriteError || file.error() == QFileDevice::ResizeError)
        number = savedErrno == ENOSPC || savedErrno == EDQUOT ? 61 : 57;
    else if (file.error() == QFileDevice::ReadError)
        number = 57;
    else if (!writing && !info.exists())
        number = 53;
    else if (file.error() == QFileDevice::PermissionsError || savedErrno == EACCES || savedErrno == EPERM)
        number = 70;
    else if (savedErrno != 0)
        number = errorNumberForErrno(savedErrno);
    return VbError(number, errorDescription(number), path);
}

} // namespace platform
