#include "platform/RegularFile.h"

#include "platform/FileErrors.h"
#include "platform/UiSeam.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

int notRegularErrno(const struct stat& st) {
    return S_ISDIR(st.st_mode) ? EISDIR : EAGAIN;
}

} // namespace

bool OpenRegularFile(QFile& file, const QString& path, struct stat* info) {
    // Resources built into the program are always whole files.
    if (path.startsWith(u':')) {
        file.setFileName(path);
        return file.open(QIODevice::ReadOnly);
    }
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    // Looked at before opening: opening a device can already have effects.
    if (::stat(name.constData(), &st) != 0)
        return false;
    if (!S_ISREG(st.st_mode)) {
        errno = notRegularErrno(st);
        return false;
    }
    // Non-blocking, and checked again on the open file, in case the path was
    // replaced by a FIFO in between.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int error = S_ISREG(st.st_mode) ? errno : notRegularErrno(st);
        ::close(fd);
        errno = error;
        return false;
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        errno = EIO;
        return false;
    }
    if (info)
        *info = st;
    return true;
}

namespace {

QByteArray readOpened(QFile& file, const QString& path) {
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw fileError(path, EIO);
    return bytes;
}

} // namespace

QByteArray ReadRegularFile(const QString& path) {
    QFile file;
    if (!OpenRegularFile(file, path))
        throw fileError(path, errno);
    return readOpened(file, path);
}

QByteArray ReadReferenceFile(const QString& path) {
    QFile file;
    if (!OpenRegularFile(file, path))
        throw fileError(path, errno);
    if (file.size() > kLargestReferenceFile) {
        // Several parts of a start may read one file; the user hears of it once.
        thread_local QSet<QString> told;
        if (!told.contains(path)) {
            told.insert(path);
            MsgBox(QStringLiteral(
                       "The file %1 is larger than 5 MB, far larger than the data it should hold, and "
                       "was not read.")
                       .arg(QDir::toNativeSeparators(path)),
                   vbOKOnly | vbExclamation);
        }
        return QByteArray();
    }
    return readOpened(file, path);
}

} // namespace platform
