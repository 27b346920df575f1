#include "platform/ReplacingWrite.h"

#include "platform/InPlaceJournal.h"
#include "platform/PieceWrite.h"
#include "platform/ProcessRuns.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr char kCopyInfix[] = ".new-";
// A copy whose writer still runs is kept unless it is this old.
constexpr qint64 kStaleCopySeconds = 600;

// A file name holds at most 255 bytes; the copy's suffix (".new-", a
// process id of up to 7 digits, "-", up to 7 random letters) takes 20.
constexpr qsizetype kNameMax = 255;
constexpr qsizetype kCopySuffixMax = 20;

// The start of every copy's name beside path: the file's name, cut short
// (never inside a character) where name and suffix would pass the limit.
QByteArray copyPrefixOf(const QString& path) {
    QByteArray name = QFile::encodeName(QFileInfo(path).fileName());
    if (name.size() > kNameMax - kCopySuffixMax) {
        qsizetype cut = kNameMax - kCopySuffixMax;
        while (cut > 0 && (uchar(name.at(cut)) & 0xC0) == 0x80)
            --cut;
        name.truncate(cut);
    }
    return name + kCopyInfix;
}

// The part of a copy's name from its writer's process id on, when the name
// is one a write gives its copy; empty otherwise.
QByteArrayView writerOfCopyName(QByteArrayView name) {
    const qsizetype infix = name.lastIndexOf(QByteArrayView(kCopyInfix));
    if (infix <= 0)
        return {};
    const QByteArrayView writer = name.sliced(infix + qsizetype(sizeof kCopyInfix) - 1);
    const qsizetype dash = writer.indexOf('-');
    const auto all = [](QByteArrayView part, auto taken) {
        return !part.isEmpty() && part.size() <= 7 && std::all_of(part.begin(), part.end(), taken);
    };
    const bool digits = dash > 0 && all(writer.first(dash), [](char c) { return c >= '0' && c <= '9'; });
    const bool letters = dash > 0 && all(writer.sliced(dash + 1), [](char c) {
                             return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z');
                         });
    return digits && letters ? writer : QByteArrayView();
}

QByteArray copyNameFor(const QString& path) {
    return QFile::encodeName(QFileInfo(path).absolutePath()) + '/' + copyPrefixOf(path) +
           QByteArray::number(::getpid()) + '-' +
           QByteArray::number(QRandomGenerator::global()->generate(), 36);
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

} // namespace

namespace {

// Whether the copy named `name` in folder, whose writer's process id starts
// `writer`, was left behind: a regular file of this user (never a link or
// another user's file planted under the name) whose writer is gone, or one
// so old that its writer must have given it up.
bool leftBehind(const QByteArray& folder, QByteArrayView name, QByteArrayView writer) {
    bool numeric = false;
    const qint64 pid = writer.toByteArray().split('-').value(0).toLongLong(&numeric);
    const QByteArray copy = folder + '/' + name.toByteArray();
    struct stat st {};
    if (!numeric || ::lstat(copy.constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid())
        return false;
    const bool old = QDateTime::currentSecsSinceEpoch() - qint64(st.st_mtime) > kStaleCopySeconds;
    return old || !ProcessRuns(pid);
}

// Removes the copies in folder that were left behind; `writerOf` gives the
// part of a name from the writer's process id on, empty for a name that is
// not a copy's.
void removeLeftIn(const QString& folder, const std::function<QByteArrayView(QByteArrayView)>& writerOf) {
    const QByteArray dirName = QFile::encodeName(folder);
    // Read straight from the folder: a site's folder may hold thousands of
    // files, and only names are wanted until one matches.
    DIR* dir = ::opendir(dirName.constData());
    if (!dir)
        return;
    QList<QByteArray> gone;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArrayView name(entry->d_name);
        const QByteArrayView writer = writerOf(name);
        if (!writer.isEmpty() && leftBehind(dirName, name, writer))
            gone.append(dirName + '/' + name.toByteArray());
    }
    ::closedir(dir);
    for (const QByteArray& copy : gone)
        ::unlink(copy.constData());
}

} // namespace

void RemoveLeftCopies(const QString& path) {
    const QByteArray prefix = copyPrefixOf(path);
    removeLeftIn(QFileInfo(path).absolutePath(), [&prefix](QByteArrayView name) {
        return name.startsWith(prefix) ? name.sliced(prefix.size()) : QByteArrayView();
    });
}

void RemoveLeftCopiesIn(const QString& folder, const QString& suffix) {
    const QByteArray infix = QFile::encodeName(suffix) + kCopyInfix;
    removeLeftIn(folder, [&infix](QByteArrayView name) {
        const qsizetype at = name.indexOf(infix);
        return at < 0 ? QByteArrayView() : name.sliced(at + infix.size());
    });
}

void RemoveLeftCopiesIn(const QString& folder) {
    removeLeftIn(folder, writerOfCopyName);
}

bool IsWriteCopyName(QByteArrayView name) {
    return !writerOfCopyName(name).isEmpty();
}

namespace {

// What the copy is to carry over from the file it replaces.
struct Keep {
    std::optional<mode_t> mode;
    // The old file's owner and group, set where the system lets the user.
    std::optional<std::pair<uid_t, gid_t>> owner;
};

void carryOwner(int fd, const std::pair<uid_t, gid_t>& owner) {
    const auto [uid, gid] = owner;
    if (uid == ::geteuid() && gid == ::getegid())
        return;
    // A user who may not give files away may still hand one to a group of
    // their own.
    if (::fchown(fd, uid, gid) != 0)
        (void)::fchown(fd, uid_t(-1), gid);
}

// Writes the bytes to a new copy beside name and renames it over the name.
// False with errno set.
bool writeCopy(const QString& path, const QByteArray& bytes, FileAccess access, const Keep& keep) {
    RemoveLeftCopies(path);
    const QByteArray name = QFile::encodeName(path);
    const QByteArray copy = copyNameFor(path);
    // O_EXCL: the copy is always a new file of ours, never something that
    // stood at its name before.
    const int fd = ::open(copy.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          access == FileAccess::Private ? 0600 : 0666);
    if (fd < 0)
        return false;
    // Owner first: a change of owner clears the mode's set-id bits.
    if (keep.owner)
        carryOwner(fd, *keep.owner);
    bool ok = (!keep.mode || ::fchmod(fd, *keep.mode) == 0) && WritePieces(fd, bytes) && ::fdatasync(fd) == 0;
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

// The file's bytes from its start, and nothing after them. The bytes go
// first and the size is set after them: a longer text grows the file as it
// is written, so that no byte ever reads as one that was never written.
bool writeFromStart(int fd, const QByteArray& bytes, const std::function<bool()>& afterPiece = {}) {
    return ::lseek(fd, 0, SEEK_SET) == 0 && WritePieces(fd, bytes, afterPiece) &&
           ::ftruncate(fd, bytes.size()) == 0;
}

bool readAllAt(int fd, QByteArray& bytes, qsizetype size) {
    bytes.resize(size);
    qsizetype done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, bytes.data() + done, size_t(size - done), done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// The room a longer text needs, taken without growing the file (a file
// grown ahead of its bytes reads as NULs where a crash stopped the write),
// so that a full disk refuses before a byte of the old text is touched.
bool takeRoom(int fd, qsizetype oldSize, qsizetype newSize) {
    return newSize <= oldSize || ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, newSize) == 0 || errno == EOPNOTSUPP;
}

// A write into the file that failed: the old bytes go back, and their
// journal goes only once they are back whole. False with the write's errno.
bool putBack(int fd, const QByteArray& old, InPlaceJournal& journal) {
    const int error = errno;
    if (writeFromStart(fd, old) && ::fdatasync(fd) == 0)
        journal.Finish();
    errno = error;
    return false;
}

// Sets errno as a crash at this step, stopped by a test, would leave it.
bool stopped() {
    errno = EINTR;
    return false;
}

// Writes the file itself, for every name it has. Its old bytes are kept in
// the journal folder until the new ones are synced, so that a crash on the
// way leaves them for the next start; a write that fails puts them back.
bool rewrite(int fd, const QString& file, const QByteArray& bytes, const QString& journalFolder,
             bool* journalRefused) {
    struct stat st {};
    QByteArray old;
    if (::fstat(fd, &st) != 0 || !readAllAt(fd, old, qsizetype(st.st_size)))
        return false;
    std::optional<InPlaceJournal> journal = InPlaceJournal::Keep(journalFolder, file, old, bytes);
    if (!journal) {
        if (journalRefused && errno != EINTR)
            *journalRefused = true;
        return false;
    }
    if (!takeRoom(fd, old.size(), bytes.size())) {
        journal->Finish();
        return false;
    }
    if (InPlaceStopsAt(InPlaceStep::RoomTaken))
        return stopped();
    const auto piece = [] { return !InPlaceStopsAt(InPlaceStep::PieceWritten); };
    if (!writeFromStart(fd, bytes, piece))
        return errno == EINTR ? false : putBack(fd, old, *journal);
    if (InPlaceStopsAt(InPlaceStep::SizeSet))
        return stopped();
    if (::fdatasync(fd) != 0)
        return putBack(fd, old, *journal);
    if (InPlaceStopsAt(InPlaceStep::FileSynced))
        return stopped();
    journal->Finish();
    return true;
}

// Puts back the old bytes of a write that never finished, into the file
// itself: the write's own copy of them stays until they are synced, so the
// steps need no copy of their own.
bool restore(int fd, const QByteArray& old) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !takeRoom(fd, qsizetype(st.st_size), old.size()))
        return false;
    if (InPlaceStopsAt(InPlaceStep::RoomTaken))
        return stopped();
    const auto piece = [] { return !InPlaceStopsAt(InPlaceStep::PieceWritten); };
    if (!writeFromStart(fd, old, piece))
        return false;
    if (InPlaceStopsAt(InPlaceStep::SizeSet))
        return stopped();
    if (::fdatasync(fd) != 0)
        return false;
    return !InPlaceStopsAt(InPlaceStep::FileSynced) || stopped();
}

// Writes the file itself with `write`, given the open file.
bool writeInPlace(const QString& file, const std::function<bool(int fd)>& write) {
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = write(fd);
    const int error = errno;
    if (::close(fd) != 0 && ok)
        return false;
    errno = error;
    return ok;
}

// Errors that say the folder takes no new file, or the name no new entry.
bool folderRefused(int error) {
    return error == EACCES || error == EPERM;
}

} // namespace

bool WriteReplacing(const QString& path, const QByteArray& bytes, FileAccess access) {
    return writeCopy(path, bytes, access, {modeFor(QFile::encodeName(path), access), std::nullopt});
}

QString SavedFileOf(const QString& path) {
    QString name = path;
    // As many links as the system itself follows; a loop ends there.
    for (int hops = 0; hops < 40 && QFileInfo(name).isSymLink(); ++hops)
        name = QFileInfo(name).symLinkTarget();
    return name;
}

namespace {

// Saves the file at path (its links followed) as the user's file it is,
// through `inPlace` where it is to be written in place.
bool saveKeeping(const QString& path, const QByteArray& bytes, const std::function<bool(int fd)>& inPlace) {
    const QString file = SavedFileOf(path);
    const QByteArray name = QFile::encodeName(file);
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return WriteReplacing(file, bytes);
    if (st.st_nlink > 1)
        return writeInPlace(file, inPlace);
    const Keep keep{mode_t(st.st_mode & 0777), std::pair(st.st_uid, st.st_gid)};
    if (writeCopy(file, bytes, FileAccess::Kept, keep))
        return true;
    // No copy could be made or take the name: the file itself, when the
    // user may write it, is the one way left to save.
    if (folderRefused(errno) && ::access(name.constData(), W_OK) == 0)
        return writeInPlace(file, inPlace);
    return false;
}

} // namespace

bool SaveKeepingIdentity(const QString& path, const QByteArray& bytes, const QString& journalFolder,
                         bool* journalRefused) {
    const QString file = SavedFileOf(path);
    return saveKeeping(file, bytes,
                       [&](int fd) { return rewrite(fd, file, bytes, journalFolder, journalRefused); });
}

bool PutBack(const InPlaceJournal::Unfinished& unfinished) {
    const QByteArray& old = unfinished.oldBytes;
    if (!saveKeeping(unfinished.file, old, [&old](int fd) { return restore(fd, old); }))
        return false;
    InPlaceJournal::Discard(unfinished);
    return true;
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
