#include "projects/shared/DownloadCopy.h"

#include "projects/shared/BlockWriter.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kAsideInfix[] = ".part-";

QByteArray nativePath(const QString& path) {
    return QFile::encodeName(path);
}

// The size of the blocks written out: large enough that the page cache
// holds each in a few large pages, small enough to stay in the processor's
// cache while it is gathered.
constexpr qint64 GatherSize = 512 * 1024;

// What one splice from the socket may take: a pipe this large holds a
// megabyte in one go (the kernel may grant less).
constexpr int PipeSize = 1024 * 1024;

} // namespace

DownloadCopy::DownloadCopy(QString target) : m_target(std::move(target)) {}

DownloadCopy::~DownloadCopy() {
    m_writer.reset();
    // An unnamed copy vanishes with its descriptor; QSaveFile drops its own.
    if (m_fd >= 0)
        ::close(m_fd);
    for (const int end : m_pipe)
        if (end >= 0)
            ::close(end);
}

bool DownloadCopy::open() {
    struct stat st {};
    const QByteArray name = nativePath(m_target);
    const bool exists = ::lstat(name.constData(), &st) == 0;
    // A symbolic link at the name is replaced as an entry, never written
    // through: what it points at may lie anywhere, another user's link in a
    // shared folder included.
    const bool link = exists && S_ISLNK(st.st_mode);
    if ((!exists || link) && openNew())
        return true;
    // Without unnamed files only the link itself goes, so that the save
    // below makes a file of its own at the name instead of following it.
    if (link && ::unlink(name.constData()) != 0)
        return failed();
    // A file stands at the name, or the file system has no unnamed files.
    m_replacing = std::make_unique<QSaveFile>(m_target);
    return m_replacing->open(QIODevice::WriteOnly | QIODevice::Unbuffered) || failed();
}

bool DownloadCopy::failed() {
    if (m_error == 0)
        m_error = errno;
    return false;
}

bool DownloadCopy::openNew() {
    // An unnamed file gets its name through /proc; without it the copy is
    // made as a save makes it. Whether /proc is there is asked once: a
    // queue of small files would ask it for every file.
    static const bool procMounted = ::access("/proc/self/fd", X_OK) == 0;
    if (!procMounted)
        return false;
    const QString folder = QFileInfo(m_target).absolutePath();
    m_fd = ::open(nativePath(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    return m_fd >= 0;
}

bool DownloadCopy::write(const char* data, qint64 length) {
    while (length > 0) {
        // A large write (a copy of a local file) goes out as it is.
        if (m_gathered.isEmpty() && length >= GatherSize && !m_writer)
            return writeOut(data, length);
        const qint64 part = std::min(length, GatherSize - m_gathered.size());
        // A small file takes only the room it needs, a larger one the
        // whole block once its second piece comes.
        if (!m_gathered.isEmpty() && m_gathered.size() + part > m_gathered.capacity())
            m_gathered.reserve(GatherSize);
        m_gathered.append(data, qsizetype(part));
        data += part;
        length -= part;
        if (m_gathered.size() == GatherSize && !writeGathered())
            return false;
    }
    return true;
}

bool DownloadCopy::writeGathered() {
    if (!m_writer)
        m_writer = std::make_unique<BlockWriter>(
            [this](const QByteArray& block) { return writeOut(block.constData(), block.size()); });
    return m_writer->hand(m_gathered);
}

bool DownloadCopy::writeOut(const char* data, qint64 length) {
    if (m_replacing) {
        if (m_replacing->write(data, length) != length)
            return failed();
        m_written += length;
        startWriteBack();
        return true;
    }
    for (qint64 done = 0; done < length;) {
        const ssize_t n = ::write(m_fd, data + done, size_t(length - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return failed();
        done += n;
    }
    m_written += length;
    return true;
}

// The replacing copy is synced before it takes the name; writing it back
// while it arrives keeps that final sync short.
void DownloadCopy::startWriteBack() {
    constexpr qint64 Stride = 8 << 20;
    if (m_written - m_writtenBack < Stride)
        return;
    ::sync_file_range(m_replacing->handle(), m_writtenBack, m_written - m_writtenBack, SYNC_FILE_RANGE_WRITE);
    m_writtenBack = m_written;
}

// Every byte handed over so far reaches the file, in order, before this returns.
bool DownloadCopy::writeAllGathered() {
    if (m_writer) {
        const bool written = (m_gathered.isEmpty() || m_writer->hand(m_gathered)) && m_writer->finish();
        m_writer.reset();
        if (!written)
            return false;
    } else if (!m_gathered.isEmpty() && !writeOut(m_gathered.constData(), m_gathered.size())) {
        return false;
    }
    m_gathered = QByteArray();
    return true;
}

DownloadCopy::Receipt DownloadCopy::receiveFrom(int socket, qint64& moved) {
    moved = 0;
    if (!writeAllGathered())
        return Receipt::DiskRefused;
    if (fileHandle() < 0 || (m_pipe[0] < 0 && !openPipe()))
        return Receipt::Unsupported;
    const ssize_t n =
        ::splice(socket, nullptr, m_pipe[1], nullptr, size_t(m_pipeSize), SPLICE_F_MOVE | SPLICE_F_NONBLOCK);
    if (n == 0)
        return Receipt::Ended;
    if (n < 0) {
        if (errno == EAGAIN || errno == EINTR)
            return Receipt::Waiting;
        // A socket the kernel cannot splice from says so at once; later it
        // would mean the stream broke.
        return errno == EINVAL && !m_spliced ? Receipt::Unsupported : Receipt::Lost;
    }
    m_spliced = true;
    moved = n;
    return drainPipe(n) ? Receipt::Moved : Receipt::DiskRefused;
}

bool DownloadCopy::openPipe() {
    if (::pipe2(m_pipe, O_CLOEXEC) != 0) {
        m_pipe[0] = m_pipe[1] = -1;
        return false;
    }
    ::fcntl(m_pipe[1], F_SETPIPE_SZ, PipeSize);
    m_pipeSize = std::max(::fcntl(m_pipe[1], F_GETPIPE_SZ), 4096);
    return true;
}

// Moves what the pipe holds into the file; false when a full disk or a
// size limit refuses it. A file system that takes no splice gets the bytes
// read back out of the pipe and written.
bool DownloadCopy::drainPipe(qint64 length) {
    const int file = fileHandle();
    while (length > 0) {
        const ssize_t n = ::splice(m_pipe[0], nullptr, file, nullptr, size_t(length), SPLICE_F_MOVE);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EINVAL)
            return copyPipe(length);
        if (n <= 0)
            return failed();
        length -= n;
        m_written += n;
    }
    if (m_replacing)
        startWriteBack();
    return true;
}

bool DownloadCopy::copyPipe(qint64 length) {
    QByteArray buffer(qsizetype(std::min<qint64>(length, GatherSize)), Qt::Uninitialized);
    while (length > 0) {
        const ssize_t n = ::read(m_pipe[0], buffer.data(), size_t(std::min<qint64>(length, buffer.size())));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0 || !writeOut(buffer.constData(), n))
            return false;
        length -= n;
    }
    return true;
}

int DownloadCopy::fileHandle() const {
    return m_replacing ? m_replacing->handle() : m_fd;
}

bool DownloadCopy::commit() {
    if (!writeAllGathered())
        return false;
    if (m_replacing)
        return m_replacing->commit() || failed();
    if (m_fd < 0)
        return false;
    const bool linked = linkNew() || failed();
    ::close(m_fd);
    m_fd = -1;
    return linked;
}

bool DownloadCopy::IsAsideName(QByteArrayView name) {
    const qsizetype at = name.lastIndexOf(QByteArrayView(kAsideInfix));
    if (at <= 0)
        return false;
    // The rest is a 32-bit number in base 36.
    const QByteArrayView rest = name.sliced(at + qsizetype(sizeof kAsideInfix) - 1);
    return !rest.isEmpty() && rest.size() <= 7 && std::all_of(rest.begin(), rest.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z');
    });
}

// Links the unnamed file in under the target's name. A file that took the
// name meanwhile is replaced as a save replaces one: synced first, under a
// name of its own, then renamed over it.
bool DownloadCopy::linkNew() {
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_fd);
    const QByteArray target = nativePath(m_target);
    if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, target.constData(), AT_SYMLINK_FOLLOW) == 0)
        return true;
    if (errno != EEXIST)
        return false;
    const QByteArray aside =
        target + kAsideInfix + QByteArray::number(QRandomGenerator::global()->generate(), 36);
    if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, aside.constData(), AT_SYMLINK_FOLLOW) != 0)
        return false;
    if (::fdatasync(m_fd) == 0 && ::rename(aside.constData(), target.constData()) == 0)
        return true;
    ::unlink(aside.constData());
    return false;
}
