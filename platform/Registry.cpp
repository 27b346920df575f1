#include "Registry.h"

#include "platform/RegistryFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLockFile>
#include <QMutex>
#include <QSaveFile>
#include <QStandardPaths>
#include <functional>
#include <map>
#include <memory>
#include <sys/stat.h>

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

struct CachedFile {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    SharedFile file;
};

// A file is parsed again whenever its identity, size or time changed; every
// write replaces the file, so a change always shows in its inode.
SharedFile readFile(const QString& path) {
    static QMutex mutex;
    static QHash<QString, CachedFile> cache;
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return nullptr;
    QMutexLocker locker(&mutex);
    auto it = cache.find(path);
    if (it != cache.end() && it->device == st.st_dev && it->inode == st.st_ino && it->size == st.st_size &&
        it->modified.tv_sec == st.st_mtim.tv_sec && it->modified.tv_nsec == st.st_mtim.tv_nsec)
        return it->file;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return nullptr;
    CachedFile entry{st.st_dev, st.st_ino, st.st_size, st.st_mtim,
                     std::make_shared<const RegistryFile>(RegistryFile::parse(f.readAll()))};
    cache.insert(path, entry);
    return entry.file;
}

bool keepDamagedCopy(const QString& path, const QByteArray& bytes) {
    const QString stamp = QDateTime::currentDateTimeUtc().toString(u"yyyyMMdd-hhmmsszzz");
    QString copy = path + QLatin1String(".damaged-") + stamp;
    for (int n = 1; QFile::exists(copy); ++n)
        copy = path + QLatin1String(".damaged-") + stamp + u'-' + QString::number(n);
    QFile out(copy);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.flush();
}

// What a change did to a file's contents.
enum class Outcome { Failed, Unchanged, Changed };
using Change = std::function<Outcome(RegistryFile&)>;

// Changes held back by the open batches of this thread, by file.
struct PendingChanges {
    int depth = 0;
    std::map<QString, std::vector<Change>> byFile;
};
thread_local PendingChanges t_pending;

// What the file holds for this thread: the file with its held-back changes.
RegistryFile currentView(const QString& path) {
    const SharedFile stored = readFile(path);
    RegistryFile view = stored ? *stored : RegistryFile();
    const auto it = t_pending.byFile.find(path);
    if (it != t_pending.byFile.end()) {
        for (const Change& change : it->second)
            change(view);
    }
    return view;
}

// Reads the location's file, or the machine table, for a query.
std::optional<std::pair<SharedFile, QStringList>> readKey(HKEY root, const QString& key) {
    if (root == HKEY_LOCAL_MACHINE)
        return std::make_pair(SharedFile(&machineTable(), [](const RegistryFile*) {}), splitKey(key));
    if (root != HKEY_CURRENT_USER)
        return std::nullopt;
    const std::optional<Location> where = locate(key);
    if (!where)
        return std::nullopt;
    if (t_pending.byFile.count(where->file))
        return std::make_pair(std::make_shared<const RegistryFile>(currentView(where->file)), where->inner);
    SharedFile file = readFile(where->file);
    if (!file)
        return std::nullopt;
    return std::make_pair(std::move(file), where->inner);
}

// Applies changes to a file under its lock and writes it once when any of
// them changed something. False when the file could not be written.
bool applyLocked(const QString& path, const std::vector<Change>& changes, Outcome* last = nullptr) {
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    QLockFile lock(path + QLatin1String(".lock"));
    lock.setStaleLockTime(30000);
    if (!lock.tryLock(10000))
        return false;
    QByteArray original;
    QFile in(path);
    const bool existed = in.open(QIODevice::ReadOnly);
    if (existed)
        original = in.readAll();
    RegistryFile file = existed ? RegistryFile::parse(original) : RegistryFile();
    bool changed = false;
    for (const Change& change : changes) {
        const Outcome outcome = change(file);
        changed = changed || outcome == Outcome::Changed;
        if (last)
            *last = outcome;
    }
    if (!changed)
        return true;
    if (existed && file.damaged() && !original.isEmpty() && !keepDamagedCopy(path, original))
        return false;
    QSaveFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(file.serialize()) >= 0 && out.commit();
}

// Makes a change to the file of a key below HKEY_CURRENT_USER: at once, or
// at the end of the open batch (judged now against what the batch sees).
bool changeKey(HKEY root, const QString& key,
               const std::function<Outcome(RegistryFile&, const QStringList&)>& change) {
    const std::optional<Location> where = root == HKEY_CURRENT_USER ? locate(key) : std::nullopt;
    if (!where)
        return false;
    const Change bound = [change, inner = where->inner](RegistryFile& file) { return change(file, inner); };
    if (t_pending.depth > 0) {
        RegistryFile view = currentView(where->file);
        const Outcome outcome = bound(view);
        if (outcome == Outcome::Changed)
            t_pending.byFile[where->file].push_back(bound);
        return outcome != Outcome::Failed;
    }
    Outcome outcome = Outcome::Failed;
    return applyLocked(where->file, {bound}, &outcome) && outcome != Outcome::Failed;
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
    // would be deleted with it.
    t_pending.byFile.erase(where->file);
    QLockFile lock(where->file + QLatin1String(".lock"));
    if (!QFile::exists(where->file) || !lock.tryLock(10000))
        return false;
    return QFile::remove(where->file);
}

Registry::Batch::Batch() {
    ++t_pending.depth;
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
    bool ok = true;
    for (const auto& [path, changes] : byFile)
        ok = applyLocked(path, changes) && ok;
    return ok;
}

} // namespace platform
