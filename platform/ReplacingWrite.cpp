#include "platform/ReplacingWrite.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr char kCopyInfix[] = ".new-";
// A copy whose writer still runs is kept unless it is this old.
constexpr qint64 kStaleCopySeconds = 600;

bool processRuns(qint64 pid) {
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

QString copyNameFor(const QString& path) {
    return path + QLatin1String(kCopyInfix) + QString::number(::getpid()) + u'-' +
           QString::number(QRandomGenerator::global()->generate(), 36);
}

// The permission bits the new file gets: none to set (the umask decides)
// when the name holds no regular file and the caller keeps what was there.
std::optional<mode_t> modeFor(const QByteArray& name, FileAccess access) {
    if (access == FileAccess::Private)
        return mode_t(0600);
    struct stat st {};
    if (::lstat(name.constData(), &st) == 0 && S_ISREG(st.st_mode))
        return mode_t(st.st_mode & 0777);
    return std::nullopt;
}

// Writes in pieces of a few megabytes and starts each piece on its way to
// the disk while the next is still being written, so that the closing
// fdatasync waits for little more than the last piece. A project of 50,000
// entries is 40 MB.
constexpr qsizetype kWriteBack = qsizetype(4) << 20;

bool writeAll(int fd, const QByteArray& bytes) {
    qsizetype written = 0, started = 0;
    while (written < bytes.size()) {
        const size_t piece = size_t(std::min(bytes.size() - written, kWriteBack));
        const ssize_t n = ::write(fd, bytes.constData() + written, piece);
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0)
            errno = ENOSPC;
        if (n <= 0)
            return false;
        written += n;
        if (written - started >= kWriteBack) {
            // Only a hint: the fdatasync below is what makes the data safe.
            ::sync_file_range(fd, started, written - started, SYNC_FILE_RANGE_WRITE);
            started = written;
        }
    }
    return true;
}

} // namespace

void RemoveLeftCopies(const QString& path) {
    const QFileInfo target(path);
    const QByteArray folder = QFile::encodeName(target.absolutePath());
    const QByteArray prefix = QFile::encodeName(target.fileName()) + kCopyInfix;
    // Read straight from the folder: a site's folder may hold thousands of
    // files, and only names are wanted until one matches.
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return;
    QList<QByteArray> gone;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArrayView name(entry->d_name);
        if (!name.startsWith(prefix))
            continue;
        bool numeric = false;
        const qint64 pid = name.sliced(prefix.size()).toByteArray().split('-').value(0).toLongLong(&numeric);
        const QByteArray copy = folder + '/' + name.toByteArray();
        struct stat st {};
        // Only a file of the programs' own making: a regular file of this
        // user, never a link or another user's file planted under the name.
        if (!numeric || ::lstat(copy.constData(), &st) != 0 || !S_ISREG(st.st_mode) ||
            st.st_uid != ::getuid())
            continue;
        const bool old = QDateTime::currentSecsSinceEpoch() - qint64(st.st_mtime) > kStaleCopySeconds;
        if (old || !processRuns(pid))
            gone.append(copy);
    }
    ::closedir(dir);
    for (const QByteArray& copy : gone)
        ::unlink(copy.constData());
}

bool WriteReplacing(const QString& path, const QByteArray& bytes, FileAccess access) {
    RemoveLeftCopies(path);
    const QByteArray name = QFile::encodeName(path);
    const std::optional<mode_t> mode = modeFor(name, access);
    const QByteArray copy = QFile::encodeName(copyNameFor(path));
    // O_EXCL: the copy is always a new file of ours, never something that
    // stood at its name before.
    const int fd = ::open(copy.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          access == FileAccess::Private ? 0600 : 0666);
    if (fd < 0)
        return false;
    bool ok = (!mode || ::fchmod(fd, *mode) == 0) && writeAll(fd, bytes) && ::fdatasync(fd) == 0;
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    // rename() replaces the entry at the name, a link included, as one step.
    if (ok && ::rename(copy.constData(), name.constData()) == 0)
        return true;
    if (ok)
        error = errno;
    ::unlink(copy.constData());
    errno = error ? error : EIO;
    return false;
}

bool MakePrivateFolder(const QString& path) {
    const QString parent = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(parent))
        return false;
    const QByteArray name = QFile::encodeName(path);
    if (::mkdir(name.constData(), 0700) == 0)
        return true;
    if (errno != EEXIST)
        return false;
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) {
        errno = EACCES;
        return false;
    }
    // Only others lose their access: a folder the user made read-only stays so.
    return (st.st_mode & 077) == 0 || ::chmod(name.constData(), st.st_mode & 0700) == 0;
}

} // namespace platform
