#include "Registry.h"

#include "platform/DamagedCopy.h"
#include "platform/RegistryFile.h"
#include "platform/RegistryWriter.h"
#include "platform/RegularFile.h"
#include "platform/ReplacingWrite.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QLockFile>
#include <QMutex>
#include <QStandardPaths>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <map>
#include <memory>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr char kSuffix[] = ".settings";

// Where one key lies: the file of its program's root key and the path of the
// key inside that file.
struct Location {
    QString file;
    QStringList inner;
};

QStringList splitKey(const QString& key) {
    return key.split(u'\\', Qt::SkipEmptyParts);
}

// A key name as a file-name part: "/", "%" and a leading "." are written as
// %XX, so that no key name can step out of the store's folder.
QString fileNamePart(const QString& name) {
    QString out;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        if (c == u'/' || c == u'%' || c == QChar(0) || (i == 0 && c == u'.'))
            out += QStringLiteral("%%1").arg(c.unicode(), 2, 16, QChar(u'0')).toUpper();
        else
            out += c;
    }
    return out;
}

// The entry of a folder whose name equals the wanted one without regard to
// case, or the wanted name when there is none. The folder is listed only
// when the name is not there as it stands.
QString matchEntry(const QString& folder, const QString& wanted, QDir::Filters filters) {
    const QFileInfo exact(folder + u'/' + wanted);
    if (exact.exists() && (filters & QDir::Dirs ? exact.isDir() : exact.isFile()))
        return wanted;
    const QStringList entries = QDir(folder).entryList(filters | QDir::Hidden);
    for (const QString& entry : entries) {
        if (entry.compare(wanted, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return wanted;
}

std::optional<Location> locate(const QString& key) {
    const QStringList names = splitKey(key);
    if (names.size() < 3 || names[0].compare(u"Software", Qt::CaseInsensitive) != 0)
        return std::nullopt;
    const QString root = Registry::storeFolder();
    const QString maker = matchEntry(root, fileNamePart(names[1]), QDir::Dirs);
    const QString folder = root + u'/' + maker;
    const QString file = matchEntry(folder, fileNamePart(names[2]) + QLatin1String(kSuffix), QDir::Files);
    return Location{folder + u'/' + file, names.mid(3)};
}

const RegistryFile& machineTable() {
    static const RegistryFile table = [] {
        RegistryFile t;
        // The browser engine the main program's start-up test asks for, and
        // an operating system that draws menus with pictures.
        t.setValue({"SOFTWARE", "Microsoft", "Internet Explorer"}, "Version", RegValue::sz("6.00.2900.0000"));
        t.setValue({"SOFTWARE", "Microsoft", "Windows", "CurrentVersion"}, "Version",
                   RegValue::sz("Windows 98"));
        return t;
    }();
    return table;
}

using SharedFile = std::shared_ptr<const RegistryFile>;

// How long a change waits for another process's lock before it gives up,
// and after how long a lock whose holder does not answer counts as left
// behind.
std::atomic<int> g_lockWaitMs{3000};
constexpr int kStaleLockMs = 30000;

thread_local QString t_failure;

bool fail(const QString& why) {
    t_failure = why;
    return false;
}

// What tells one version of a file from another: every write replaces the
// file (a new inode), and an edit in place changes its size or time. Its
// mode and owner are part of it: when they change, whether the file can
// still be read is asked again.
struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    mode_t mode = 0;
    uid_t owner = 0;

    explicit Identity(const struct stat& st)
        : device(st.st_dev), inode(st.st_ino), size(st.st_size), modified(st.st_mtim), mode(st.st_mode),
          owner(st.st_uid) {}
    bool operator==(const Identity& o) const {
        return device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
               mode == o.mode && owner == o.owner;
    }
};

// A parsed file and the open file it came from: holding it open keeps its
// inode from being reused by a later file, so an equal identity is always
// the same version.
struct CachedFile {
    Identity identity;
    std::shared_ptr<QFile> handle;
    SharedFile file;
};

QMutex g_cacheMutex;
QHash<QString, CachedFile> g_cache;

// Opens a regular file for reading without waiting on anything else (a FIFO
// would block until a writer came). Null when the file is missing or not a
// regular file.
std::shared_ptr<QFile> openRegular(const QString& path, std::optional<Identity>& identity) {
    auto file = std::make_shared<QFile>();
    struct stat st {};
    if (!platform::OpenRegularFile(*file, path, &st))
        return nullptr;
    identity.emplace(st);
    return file;
}

void remember(const QString& path, const std::shared_ptr<QFile>& handle, const Identity& identity,
              SharedFile file) {
    QMutexLocker locker(&g_cacheMutex);
    g_cache.insert(path, CachedFile{identity, handle, std::move(file)});
}

// The file as it is now: parsed again only when its identity changed.
SharedFile readFile(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return nullptr;
    {
        QMutexLocker locker(&g_cacheMutex);
        const auto it = g_cache.constFind(path);
        if (it != g_cache.constEnd() && it->identity == Identity(st))
            return it->file;
    }
    std::optional<Identity> identity;
    const std::shared_ptr<QFile> handle = openRegular(path, identity);
    if (!handle)
        return nullptr;
    auto file = std::make_shared<const RegistryFile>(RegistryFile::parse(handle->readAll()));
    remember(path, handle, *identity, file);
    return file;
}

QByteArray readBytes(const QString& path) {
    std::optional<Identity> identity;
    const std::shared_ptr<QFile> handle = openRegular(path, identity);
    return handle ? handle->readAll() : QByteArray();
}

QString errorText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

bool replaceFile(const QString& path, const QByteArray& bytes) {
    if (WriteReplacing(path, bytes, FileAccess::Private))
        return true;
    return fail(errorText(errno));
}

// Why the file at path cannot be read, in words; empty when it can be read
// or is missing.
QString unreadableReason(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? QString() : errorText(errno);
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("a folder stands at its name");
    std::optional<Identity> identity;
    if (!openRegular(path, identity))
        return S_ISREG(st.st_mode) ? errorText(errno) : QStringLiteral("it is not a regular file");
    return QString();
}

// Why the entry at path may not be changed, in words; empty when it may. A
// file or folder its owner made read-only stays so, even for a user whom
// the system would let write it, and another user's file is not replaced by
// one of this user's.
QString changeRefusal(const QString& path, const QString& what) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return QString();
    if (st.st_uid != ::getuid())
        return QStringLiteral("%1: %2 belongs to another user").arg(errorText(EACCES), what);
    if (!(st.st_mode & S_IWUSR) || ::access(QFile::encodeName(path).constData(), W_OK) != 0)
        return QStringLiteral("%1 is read-only").arg(what);
    return QString();
}

// Why a change cannot be written: the file's folder or the file may not be
// changed, or the folder is missing and cannot be made. Empty when it can.
QString unwritableReason(const QString& path) {
    const QString folder = QFileInfo(path).path();
    const QString folderWords = QStringLiteral("its folder %1").arg(folder);
    if (QString why = changeRefusal(folder, folderWords); !why.isEmpty())
        return why;
    if (const QFileInfo info(folder); info.exists() && !info.isDir())
        return QStringLiteral("%1 is not a folder").arg(folderWords);
    if (!MakePrivateFolder(folder))
        return QStringLiteral("%1 cannot be made: %2").arg(folderWords, errorText(errno));
    return changeRefusal(path, QStringLiteral("it"));
}

// Why the lock beside path could not be had, in words.
QString lockFailure(const QLockFile& lock, const QString& path) {
    const QString lockName = QFileInfo(path).fileName() + QLatin1String(".lock");
    if (lock.error() == QLockFile::LockFailedError)
        return QStringLiteral("another program holds its lock (%1)").arg(lockName);
    // The lock file could not be made or written; the lock does not say why,
    // the folder's file system does.
    int cause = lock.error() == QLockFile::PermissionError ? EACCES : 0;
    struct statvfs fs {};
    if (::statvfs(QFile::encodeName(QFileInfo(path).path()).constData(), &fs) == 0) {
        if (fs.f_flag & ST_RDONLY)
            cause = EROFS;
        else if (fs.f_bavail == 0 || fs.f_favail == 0)
            cause = ENOSPC;
    }
    const QString words = QStringLiteral("its lock file %1 cannot be made").arg(lockName);
    return cause ? words + QStringLiteral(": ") + errorText(cause) : words;
}

using Outcome = ChangeOutcome;
using Change = FileChange;

// The changes an open batch holds back for one file, and what the file
// looks like with them: the stored version and the writer's pending changes
// they were applied to, and the result, made again when either changes.
struct PendingFile {
    SharedFile base;
    quint64 generation = 0;
    std::shared_ptr<RegistryFile> view;
    std::vector<Change> changes;
};

// Changes held back by the open batches of this thread, by file.
struct PendingChanges {
    int depth = 0;
    // Whether the outermost batch hands its changes to the writer without
    // waiting for them.
    bool aside = false;
    std::map<QString, PendingFile> byFile;
};
thread_local PendingChanges t_pending;

bool applyLocked(const QString& path, const std::vector<Change>& changes, Outcome* last = nullptr);

// The one thread that writes the files of this process.
RegistryWriter& writer() {
    static RegistryWriter theWriter([](const QString& path, const std::vector<Change>& changes) {
        RegistryWriter::Result result;
        result.ok = applyLocked(path, changes, &result.last);
        if (!result.ok)
            result.failure = t_failure;
        return result;
    });
    return theWriter;
}

// What the file holds for this process: the stored file with the changes
// the writer has not written yet, and then this thread's held-back ones.
// The writer's changes are taken before the file is read: a write that
// lands in between is read with them, which they leave as it is.
RegistryFile& currentView(const QString& path, PendingFile& pending) {
    const RegistryWriter::Pending queued = writer().pending(path);
    const SharedFile stored = readFile(path);
    if (!pending.view || pending.base != stored || pending.generation != queued.generation) {
        pending.view = std::make_shared<RegistryFile>(stored ? *stored : RegistryFile());
        for (const Change& change : queued.changes)
            change(*pending.view);
        for (const Change& change : pending.changes)
            change(*pending.view);
        pending.base = stored;
        pending.generation = queued.generation;
    }
    return *pending.view;
}

// Views of files with changes the writer has not written yet, read outside
// a batch.
thread_local std::map<QString, PendingFile> t_queuedViews;

// Reads the location's file, or the machine table, for a query.
std::optional<std::pair<SharedFile, QStringList>> readKey(HKEY root, const QString& key) {
    if (root == HKEY_LOCAL_MACHINE)
        return std::make_pair(SharedFile(&machineTable(), [](const RegistryFile*) {}), splitKey(key));
    if (root != HKEY_CURRENT_USER)
        return std::nullopt;
    const std::optional<Location> where = locate(key);
    if (!where)
        return std::nullopt;
    const auto pending = t_pending.byFile.find(where->file);
    if (pending != t_pending.byFile.end()) {
        currentView(where->file, pending->second);
        return std::make_pair(SharedFile(pending->second.view), where->inner);
    }
    if (!writer().pending(where->file).changes.empty()) {
        PendingFile& queued = t_queuedViews[where->file];
        currentView(where->file, queued);
        return std::make_pair(SharedFile(queued.view), where->inner);
    }
    t_queuedViews.erase(where->file);
    SharedFile file = readFile(where->file);
    if (!file)
        return std::nullopt;
    return std::make_pair(std::move(file), where->inner);
}

// The file as it stands, for a writer holding its lock: false when it is
// there but is not a regular file, or cannot be read.
bool readForChange(const QString& path, SharedFile& stored, QByteArray& damagedBytes) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        if (errno != ENOENT)
            return fail(QString::fromLocal8Bit(std::strerror(errno)));
        stored = nullptr;
        return true;
    }
    if (!S_ISREG(st.st_mode))
        return fail(unreadableReason(path));
    stored = readFile(path);
    if (!stored)
        return fail(QStringLiteral("it cannot be read: %1").arg(errorText(errno)));
    if (stored->damaged())
        damagedBytes = readBytes(path);
    return true;
}

// Applies changes to a file under its lock and writes it once when any of
// them changed something. False when the file could not be written.
bool applyLocked(const QString& path, const std::vector<Change>& changes, Outcome* last) {
    if (const QString why = unwritableReason(path); !why.isEmpty())
        return fail(why);
    QLockFile lock(path + QLatin1String(".lock"));
    lock.setStaleLockTime(kStaleLockMs);
    if (!lock.tryLock(g_lockWaitMs))
        return fail(lockFailure(lock, path));
    RemoveLeftCopies(path);
    SharedFile stored;
    QByteArray damagedBytes;
    if (!readForChange(path, stored, damagedBytes))
        return false;
    RegistryFile file = stored ? *stored : RegistryFile();
    bool changed = false;
    for (const Change& change : changes) {
        const Outcome outcome = change(file);
        changed = changed || outcome == Outcome::Changed;
        if (last)
            *last = outcome;
    }
    if (!changed)
        return true;
    if (!damagedBytes.isEmpty() && KeepDamagedCopy(path, damagedBytes).isEmpty())
        return fail(QStringLiteral("a copy of the damaged file cannot be kept"));
    if (!replaceFile(path, file.serialize()))
        return false;
    file.markStored();
    // What was written is known: the next read or change need not parse it.
    std::optional<Identity> identity;
    if (const std::shared_ptr<QFile> handle = openRegular(path, identity))
        remember(path, handle, *identity, std::make_shared<const RegistryFile>(std::move(file)));
    return true;
}

// Makes a change to the file of a key below HKEY_CURRENT_USER: at once, or
// at the end of the open batch (judged now against what the batch sees).
bool changeKey(HKEY root, const QString& key,
               const std::function<Outcome(RegistryFile&, const QStringList&)>& change) {
    const std::optional<Location> where = root == HKEY_CURRENT_USER ? locate(key) : std::nullopt;
    if (!where)
        return fail(QStringLiteral("the key cannot be stored"));
    const Change bound = [change, inner = where->inner](RegistryFile& file) { return change(file, inner); };
    if (t_pending.depth > 0) {
        PendingFile& pending = t_pending.byFile[where->file];
        const Outcome outcome = bound(currentView(where->file, pending));
        if (outcome == Outcome::Changed)
            pending.changes.push_back(bound);
        return outcome != Outcome::Failed;
    }
    const RegistryWriter::Result result = writer().wait(writer().queue(where->file, {bound}, true));
    if (!result.ok)
        return fail(result.failure);
    return result.last != Outcome::Failed;
}

// Why changes to the file cannot be handed to the writer: what can be known
// without waiting for its lock or the disk.
QString handOverRefusal(const QString& path) {
    if (QString why = unwritableReason(path); !why.isEmpty())
        return why;
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) == 0 && !S_ISREG(st.st_mode))
        return unreadableReason(path);
    return QString();
}

} // namespace

QString Registry::storeFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString Registry::fileOf(const QString& key) {
    const std::optional<Location> where = locate(key);
    return where ? where->file : QString();
}

std::optional<RegValue> Registry::queryValue(HKEY root, const QString& key, const QString& name) {
    const auto found = readKey(root, key);
    return found ? found->first->value(found->second, name) : std::nullopt;
}

bool Registry::keyExists(HKEY root, const QString& key) {
    const auto found = readKey(root, key);
    return found && found->first->hasKey(found->second);
}

QStringList Registry::subKeys(HKEY root, const QString& key) {
    const auto found = readKey(root, key);
    return found ? found->first->subKeys(found->second) : QStringList();
}

QStringList Registry::valueNames(HKEY root, const QString& key) {
    const auto found = readKey(root, key);
    return found ? found->first->valueNames(found->second) : QStringList();
}

bool Registry::createKey(HKEY root, const QString& key) {
    return changeKey(root, key, [](RegistryFile& file, const QStringList& inner) {
        if (file.hasKey(inner) && !file.damaged())
            return Outcome::Unchanged;
        file.createKey(inner);
        return Outcome::Changed;
    });
}

bool Registry::setValue(HKEY root, const QString& key, const QString& name, const RegValue& value) {
    return changeKey(root, key, [name, value](RegistryFile& file, const QStringList& inner) {
        if (file.value(inner, name) == value && !file.damaged())
            return Outcome::Unchanged;
        file.setValue(inner, name, value);
        return Outcome::Changed;
    });
}

bool Registry::deleteValue(HKEY root, const QString& key, const QString& name) {
    return changeKey(root, key, [name](RegistryFile& file, const QStringList& inner) {
        return file.deleteValue(inner, name) ? Outcome::Changed : Outcome::Failed;
    });
}

bool Registry::deleteKey(HKEY root, const QString& key) {
    const std::optional<Location> where = root == HKEY_CURRENT_USER ? locate(key) : std::nullopt;
    if (!where)
        return false;
    if (!where->inner.isEmpty())
        return changeKey(root, key, [](RegistryFile& file, const QStringList& inner) {
            return file.deleteKey(inner) ? Outcome::Changed : Outcome::Failed;
        });
    // The program's root key is its whole file; changes held back for it
    // would be deleted with it, and those queued are written first.
    t_pending.byFile.erase(where->file);
    waitForWrites(RegistryWriter::endingLimitMs);
    QLockFile lock(where->file + QLatin1String(".lock"));
    lock.setStaleLockTime(kStaleLockMs);
    if (!QFile::exists(where->file) || !lock.tryLock(g_lockWaitMs))
        return false;
    return QFile::remove(where->file);
}

Registry::Batch::Batch(Writing writing) {
    if (t_pending.depth++ == 0)
        t_pending.aside = writing == Writing::Aside;
}

Registry::Batch::~Batch() {
    close();
}

bool Registry::Batch::close() {
    if (m_closed)
        return true;
    m_closed = true;
    if (--t_pending.depth > 0)
        return true;
    const auto byFile = std::exchange(t_pending.byFile, {});
    const bool aside = t_pending.aside;
    std::vector<quint64> tickets;
    QString failure;
    for (const auto& [path, pending] : byFile) {
        if (pending.changes.empty())
            continue;
        if (!aside)
            tickets.push_back(writer().queue(path, pending.changes, true));
        else if (const QString why = handOverRefusal(path); !why.isEmpty())
            failure = why;
        else
            writer().queue(path, pending.changes, false);
    }
    for (const quint64 ticket : tickets) {
        if (const RegistryWriter::Result result = writer().wait(ticket); !result.ok)
            failure = result.failure;
    }
    // A write handed over earlier that failed is told by the next batch
    // handed over, so that no failure passes as success.
    if (const QString unheard = aside ? writer().takeUnheardFailure() : QString(); !unheard.isEmpty())
        failure = unheard;
    t_failure = failure;
    return failure.isEmpty();
}

bool Registry::waitForWrites(int limitMs) {
    QString failure;
    if (writer().waitIdle(limitMs, &failure))
        return true;
    return fail(failure);
}

QString Registry::setAsideDamaged(const QString& key) {
    const std::optional<Location> where = locate(key);
    if (!where)
        return QString();
    const SharedFile stored = readFile(where->file);
    if (!stored || !stored->damaged())
        return QString();
    waitForWrites(RegistryWriter::endingLimitMs);
    QLockFile lock(where->file + QLatin1String(".lock"));
    lock.setStaleLockTime(kStaleLockMs);
    if (!lock.tryLock(g_lockWaitMs))
        return QString();
    SharedFile current;
    QByteArray damagedBytes;
    if (!readForChange(where->file, current, damagedBytes) || damagedBytes.isEmpty())
        return QString();
    const QString copy = KeepDamagedCopy(where->file, damagedBytes);
    if (copy.isEmpty() || !replaceFile(where->file, current->serialize()))
        return QString();
    return copy;
}

QString Registry::unreadable(const QString& key) {
    const std::optional<Location> where = locate(key);
    return where ? unreadableReason(where->file) : QString();
}

QString Registry::lastFailure() {
    return t_failure;
}

void Registry::setLockWait(int milliseconds) {
    g_lockWaitMs = milliseconds;
}

} // namespace platform
