#include "platform/RegularFile.h"

#include "platform/FileErrors.h"

#include <QFile>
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

QByteArray ReadRegularFile(const QString& path) {
    QFile file;
    if (!OpenRegularFile(file, path))
        throw fileError(path, errno);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw fileError(path, EIO);
    return bytes;
}

} // namespace platform
