#include "platform/InPlaceJournal.h"

#include "platform/PieceWrite.h"
#include "platform/ReplacingWrite.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

std::function<bool(InPlaceStep)>& stopHook() {
    static std::function<bool(InPlaceStep)> stop;
    return stop;
}

// A copy's file: this line, the percent-encoded path of the file written,
// the size and SHA-256 of the new bytes, when the write started (ns since
// the epoch), the file's state when the user last chose to keep the copy
// (empty until then), the size of the old bytes, then the old bytes. The
// size tells a copy cut short from a whole one.
const QByteArray kHeader = QByteArrayLiteral("Tamvex in-place write 2\n");
// Copies made before the start and the user's choice were noted.
const QByteArray kHeaderWithoutNotes = QByteArrayLiteral("Tamvex in-place write 1\n");
constexpr char kNamedSuffix[] = ".inplace";
constexpr char kPartSuffix[] = ".part";

QByteArray digestOf(QByteArrayView bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

QByteArray encodeJournal(const InPlaceJournal::Unfinished& journal) {
    return kHeader + QUrl::toPercentEncoding(journal.file) + '\n' + QByteArray::number(journal.newSize) +
           ' ' + journal.newDigest + '\n' + QByteArray::number(journal.madeAt) + '\n' +
           journal.keptState.toLatin1() + '\n' + QByteArray::number(journal.oldBytes.size()) + '\n' +
           journal.oldBytes;
}

// The copy a write that starts now makes.
QByteArray newJournal(const QString& file, const QByteArray& oldBytes, const QByteArray& newBytes) {
    InPlaceJournal::Unfinished journal;
    journal.file = QFileInfo(file).absoluteFilePath();
    journal.oldBytes = oldBytes;
    journal.newSize = newBytes.size();
    journal.newDigest = digestOf(newBytes);
    journal.madeAt = std::chrono::nanoseconds(std::chrono::system_clock::now().time_since_epoch()).count();
    return encodeJournal(journal);
}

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

// The lines before the old bytes, and where those start; nothing when the
// copy is no whole one.
std::optional<QList<QByteArray>> linesOf(const QByteArray& bytes, qsizetype& at) {
    const bool noted = bytes.startsWith(kHeader);
    if (!noted && !bytes.startsWith(kHeaderWithoutNotes))
        return std::nullopt;
    at = (noted ? kHeader : kHeaderWithoutNotes).size();
    QList<QByteArray> lines;
    for (int line = 0; line < (noted ? 5 : 3); ++line) {
        const std::optional<QByteArray> next = lineAt(bytes, at);
        if (!next)
            return std::nullopt;
        lines << *next;
    }
    bool counted = false;
    if (lines.last().toLongLong(&counted) != bytes.size() - at || !counted)
        return std::nullopt;
    return lines;
}

// The copy's content; `modified` stands for the start of a copy that did
// not note it.
std::optional<InPlaceJournal::Unfinished> decodeJournal(const QByteArray& bytes, qint64 modified) {
    qsizetype at = 0;
    const std::optional<QList<QByteArray>> lines = linesOf(bytes, at);
    if (!lines)
        return std::nullopt;
    const QList<QByteArray> sizeAndDigest = (*lines)[1].split(' ');
    bool sized = false;
    InPlaceJournal::Unfinished journal;
    journal.file = QUrl::fromPercentEncoding((*lines)[0]);
    journal.newSize = sizeAndDigest.value(0).toLongLong(&sized);
    journal.newDigest = sizeAndDigest.value(1);
    journal.madeAt = modified;
    if (lines->size() == 5) {
        journal.madeAt = (*lines)[2].toLongLong();
        journal.keptState = QString::fromLatin1((*lines)[3]);
    }
    journal.oldBytes = bytes.mid(at);
    if (!sized || sizeAndDigest.size() != 2)
        return std::nullopt;
    return journal;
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
bool settled(const InPlaceJournal::Unfinished& journal) {
    const std::optional<QByteArray> now = readFile(journal.file);
    return now && (*now == journal.oldBytes ||
                   (now->size() == journal.newSize && digestOf(*now) == journal.newDigest));
}

// When the file was last written, in nanoseconds since the epoch.
qint64 modifiedAt(const QByteArray& name) {
    struct stat st {};
    return ::stat(name.constData(), &st) == 0 ? qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec
                                              : 0;
}

// A copy whose writer still holds it is no concern of a start: the write
// runs. Once its writer is gone the lock is free; it is held while the copy
// is judged and offered, so that no two starts offer it at once.
std::optional<InPlaceJournal::Unfinished> judge(const QByteArray& name) {
    FileLock lock = FileLock::TryTake(name);
    if (!lock.Held())
        return std::nullopt;
    const QString path = QFile::decodeName(name);
    std::optional<InPlaceJournal::Unfinished> journal;
    if (const std::optional<QByteArray> bytes = readFile(path))
        journal = decodeJournal(*bytes, modifiedAt(name));
    // A copy cut short was never followed by a write into its file.
    if (!journal || settled(*journal)) {
        ::unlink(name.constData());
        return std::nullopt;
    }
    journal->journal = path;
    journal->lock = std::move(lock);
    return journal;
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
    if (!WritePieces(fd, newJournal(file, oldBytes, newBytes)) || ::fdatasync(fd) != 0) {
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
    // What a writer killed while noting the user's choice left.
    RemoveLeftCopiesIn(folder, QLatin1String(kNamedSuffix));
    std::vector<Unfinished> found;
    for (const QString& entry :
         dir.entryList({u'*' + QLatin1String(kNamedSuffix), u'*' + QLatin1String(kPartSuffix)},
                       QDir::Files | QDir::Hidden, QDir::Name)) {
        const QByteArray name = QFile::encodeName(dir.absoluteFilePath(entry));
        if (entry.endsWith(QLatin1String(kPartSuffix))) {
            // Never named: its writer never touched the file.
            if (FileLock::TryTake(name).Held())
                ::unlink(name.constData());
            continue;
        }
        if (std::optional<Unfinished> unfinished = judge(name))
            found.push_back(std::move(*unfinished));
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const Unfinished& a, const Unfinished& b) { return a.madeAt > b.madeAt; });
    return found;
}

bool InPlaceJournal::StillUnfinished(const Unfinished& unfinished) {
    if (!settled(unfinished))
        return true;
    Discard(unfinished);
    return false;
}

bool InPlaceJournal::NoteKept(Unfinished& unfinished, const QString& state) {
    unfinished.keptState = state;
    return WriteReplacing(unfinished.journal, encodeJournal(unfinished), FileAccess::Private);
}

void InPlaceJournal::Discard(const Unfinished& unfinished) {
    QFile::remove(unfinished.journal);
}

} // namespace platform
