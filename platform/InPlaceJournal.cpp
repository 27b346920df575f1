#include "platform/InPlaceJournal.h"

#include "platform/PieceWrite.h"
#include "platform/ReplacingWrite.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QUrl>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

namespace {

std::function<bool(InPlaceStep)>& stopHook() {
    static std::function<bool(InPlaceStep)> stop;
    return stop;
}

// A copy's file: this line, the percent-encoded path of the file written,
// the size and SHA-256 of the new bytes, the size of the old bytes, then
// the old bytes. The size tells a copy cut short from a whole one.
const QByteArray kHeader = QByteArrayLiteral("Tamvex in-place write 1\n");
constexpr char kNamedSuffix[] = ".inplace";
constexpr char kPartSuffix[] = ".part";

QByteArray digestOf(QByteArrayView bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

QByteArray encodeJournal(const QString& file, const QByteArray& oldBytes, const QByteArray& newBytes) {
    return kHeader + QUrl::toPercentEncoding(file) + '\n' + QByteArray::number(newBytes.size()) + ' ' +
           digestOf(newBytes) + '\n' + QByteArray::number(oldBytes.size()) + '\n' + oldBytes;
}

struct Journal {
    QString file;
    qsizetype newSize = 0;
    QByteArray newDigest;
    QByteArray oldBytes;
};

// The next line of `bytes` from `at`, which moves past it; nothing when no
// line ends there.
std::optional<QByteArray> lineAt(const QByteArray& bytes, qsizetype& at) {
    const qsizetype end = bytes.indexOf('\n', at);
    if (end < 0)
        return std::nullopt;
    const QByteArray line = bytes.mid(at, end - at);
    at = end + 1;
    return line;
}

std::optional<Journal> decodeJournal(const QByteArray& bytes) {
    if (!bytes.startsWith(kHeader))
        return std::nullopt;
    qsizetype at = kHeader.size();
    const std::optional<QByteArray> file = lineAt(bytes, at);
    const std::optional<QByteArray> newer = file ? lineAt(bytes, at) : std::nullopt;
    const std::optional<QByteArray> older = newer ? lineAt(bytes, at) : std::nullopt;
    if (!older)
        return std::nullopt;
    const QList<QByteArray> sizeAndDigest = newer->split(' ');
    bool sized = false, counted = false;
    const qsizetype newSize = sizeAndDigest.value(0).toLongLong(&sized);
    const qsizetype oldSize = older->toLongLong(&counted);
    if (!sized || !counted || sizeAndDigest.size() != 2 || oldSize != bytes.size() - at)
        return std::nullopt;
    return Journal{QUrl::fromPercentEncoding(*file), newSize, sizeAndDigest.value(1), bytes.mid(at)};
}

bool syncFolder(const QByteArray& folder) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// Gives up a copy being made: its descriptor closed, and its file removed
// unless a test stopped the write (a crash leaves the file too). Keeps errno.
void abandon(int fd, const QByteArray& name, bool stopped) {
    const int error = stopped ? EINTR : errno;
    if (!stopped)
        ::unlink(name.constData());
    ::close(fd);
    errno = error;
}

// The whole file, or nothing when it cannot be read (a missing file
// included).
std::optional<QByteArray> readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

// Whether the write the journal speaks of is settled: its file holds the
// old bytes or the new ones whole.
bool settled(const Journal& journal) {
    const std::optional<QByteArray> now = readFile(journal.file);
    return now && (*now == journal.oldBytes ||
                   (now->size() == journal.newSize && digestOf(*now) == journal.newDigest));
}

// A copy whose writer still holds it is no concern of a start: the write
// runs. Once its writer is gone the lock is free; it is held while the copy
// is judged, so that no two starts judge it at once. -1 when held.
int lockedCopy(const QByteArray& name) {
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return fd;
    ::close(fd);
    return -1;
}

std::optional<InPlaceJournal::Unfinished> judge(const QByteArray& name) {
    const int fd = lockedCopy(name);
    if (fd < 0)
        return std::nullopt;
    std::optional<Journal> journal;
    if (const std::optional<QByteArray> bytes = readFile(QFile::decodeName(name)))
        journal = decodeJournal(*bytes);
    // A copy cut short was never followed by a write into its file.
    const bool needed = journal && !settled(*journal);
    if (!needed)
        ::unlink(name.constData());
    ::close(fd);
    if (!needed)
        return std::nullopt;
    return InPlaceJournal::Unfinished{QFile::decodeName(name), journal->file, journal->oldBytes};
}

} // namespace

void SetInPlaceStop(std::function<bool(InPlaceStep)> stop) {
    stopHook() = std::move(stop);
}

bool InPlaceStopsAt(InPlaceStep step) {
    return stopHook() && stopHook()(step);
}

InPlaceJournal::InPlaceJournal(InPlaceJournal&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_name(std::move(other.m_name)) {}

InPlaceJournal::~InPlaceJournal() {
    if (m_fd >= 0)
        ::close(m_fd);
}

std::optional<InPlaceJournal> InPlaceJournal::Keep(const QString& folder, const QString& file,
                                                   const QByteArray& oldBytes, const QByteArray& newBytes) {
    if (!MakePrivateFolder(folder))
        return std::nullopt;
    const QByteArray dir = QFile::encodeName(QDir(folder).absolutePath());
    const QByteArray base = dir + '/' + QByteArray::number(::getpid()) + '-' +
                            QByteArray::number(QRandomGenerator::global()->generate(), 36);
    const QByteArray part = base + kPartSuffix;
    const QByteArray name = base + kNamedSuffix;
    const int fd = ::open(part.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return std::nullopt;
    // Locked before the copy has its name: a start never judges a copy
    // that a running write still makes.
    if (::flock(fd, LOCK_EX) != 0) {
        abandon(fd, part, false);
        return std::nullopt;
    }
    if (InPlaceStopsAt(InPlaceStep::JournalOpened)) {
        abandon(fd, part, true);
        return std::nullopt;
    }
    if (!WritePieces(fd, encodeJournal(QFileInfo(file).absoluteFilePath(), oldBytes, newBytes)) ||
        ::fdatasync(fd) != 0) {
        abandon(fd, part, false);
        return std::nullopt;
    }
    if (InPlaceStopsAt(InPlaceStep::JournalWritten)) {
        abandon(fd, part, true);
        return std::nullopt;
    }
    // A start that found the copy unnamed and unlocked in the moment
    // before the lock removed it: the rename fails, and the file is never
    // touched without its copy.
    if (::rename(part.constData(), name.constData()) != 0 || !syncFolder(dir)) {
        abandon(fd, ::access(name.constData(), F_OK) == 0 ? name : part, false);
        return std::nullopt;
    }
    if (InPlaceStopsAt(InPlaceStep::JournalNamed)) {
        abandon(fd, name, true);
        return std::nullopt;
    }
    return InPlaceJournal(fd, name);
}

void InPlaceJournal::Finish() {
    ::unlink(m_name.constData());
    ::close(std::exchange(m_fd, -1));
}

std::vector<InPlaceJournal::Unfinished> InPlaceJournal::FindUnfinished(const QString& folder) {
    const QDir dir(folder);
    std::vector<Unfinished> found;
    for (const QString& entry :
         dir.entryList({u'*' + QLatin1String(kNamedSuffix), u'*' + QLatin1String(kPartSuffix)},
                       QDir::Files | QDir::Hidden, QDir::Name)) {
        const QByteArray name = QFile::encodeName(dir.absoluteFilePath(entry));
        if (entry.endsWith(QLatin1String(kPartSuffix))) {
            // Never named: its writer never touched the file.
            if (const int fd = lockedCopy(name); fd >= 0) {
                ::unlink(name.constData());
                ::close(fd);
            }
            continue;
        }
        if (std::optional<Unfinished> unfinished = judge(name))
            found.push_back(std::move(*unfinished));
    }
    return found;
}

void InPlaceJournal::Discard(const Unfinished& unfinished) {
    QFile::remove(unfinished.journal);
}

} // namespace platform
