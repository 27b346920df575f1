#include "core/DataSeeding.h"

#include "platform/PieceWrite.h"
#include "platform/ReplacingWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace modMain {

namespace {

// The record of copies not yet known to be on the disk (in the folder the
// user's eyes seldom go, not among the folders a first look shows), and the
// start of the name of the folder each seeding process writes its copies in
// first.
constexpr char kRecord[] = "/config/.seeding";
constexpr char kStagingPrefix[] = ".seeding-";
// Far more than the paths of any shipped tree take.
constexpr qsizetype kLargestRecord = 1 << 20;

enum class Kind { File, Folder, Other };

// What a listed entry is: a folder (not a link to one: links are not followed down), a file or a link to
// one, or something else. The listing's type when it gives one, the entry itself when not.
Kind kindOf(const QByteArray& path, unsigned char listedType) {
    struct stat info {};
    switch (listedType) {
    case DT_DIR:
        return Kind::Folder;
    case DT_REG:
        return Kind::File;
    case DT_UNKNOWN:
        if (::lstat(path.constData(), &info) != 0)
            return Kind::Other;
        if (S_ISDIR(info.st_mode))
            return Kind::Folder;
        if (!S_ISLNK(info.st_mode))
            return S_ISREG(info.st_mode) ? Kind::File : Kind::Other;
        [[fallthrough]];
    case DT_LNK:
        return ::stat(path.constData(), &info) == 0 && S_ISREG(info.st_mode) ? Kind::File : Kind::Other;
    default:
        return Kind::Other;
    }
}

struct ShippedFiles {
    // Every shipped file (links to files too), as a path relative to both trees ("/config/Tags.dat").
    QSet<QByteArray> all;
    // Those the user's folder lacks, in the order found.
    QList<QByteArray> missing;
};

// Every start walks the whole shipped tree: one listing a folder and one look-up a file.
void collectShippedFiles(const QByteArray& from, const QByteArray& to, const QByteArray& relative,
                         ShippedFiles& files) {
    DIR* folder = ::opendir((from + relative).constData());
    if (!folder)
        return;
    while (const dirent* entry = ::readdir(folder)) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        const QByteArray path = relative + '/' + name;
        const Kind kind = kindOf(from + path, entry->d_type);
        if (kind == Kind::Folder) {
            collectShippedFiles(from, to, path, files);
        } else if (kind == Kind::File) {
            files.all.insert(path);
            if (::access((to + path).constData(), F_OK) != 0)
                files.missing.append(path);
        }
    }
    ::closedir(folder);
}

// The whole of a file, or nothing when it cannot be read. A link is followed
// only when asked: the shipped tree may link to its files, the user's folder
// is read as it stands.
std::optional<QByteArray> readFile(const QByteArray& path, bool followLink, qsizetype largest = -1,
                                   mode_t* mode = nullptr) {
    const int fd =
        ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | (followLink ? 0 : O_NOFOLLOW));
    if (fd < 0)
        return std::nullopt;
    struct stat info {};
    std::optional<QByteArray> bytes;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && (largest < 0 || info.st_size <= largest)) {
        bytes = QByteArray(qsizetype(info.st_size), Qt::Uninitialized);
        qsizetype done = 0;
        while (bytes && done < bytes->size()) {
            const ssize_t n = ::read(fd, bytes->data() + done, size_t(bytes->size() - done));
            if (n > 0)
                done += n;
            else if (n == 0 || errno != EINTR)
                bytes.reset();
        }
        if (mode)
            *mode = info.st_mode;
    }
    ::close(fd);
    return bytes;
}

// The paths the record names, none when there is no record; one that could
// reach outside the folder is no path a seeding wrote, and is left out.
std::optional<QList<QByteArray>> readRecord(const QByteArray& to) {
    const std::optional<QByteArray> record = readFile(to + kRecord, false, kLargestRecord);
    if (!record)
        return std::nullopt;
    QList<QByteArray> paths;
    for (const QByteArray& path : record->split('\0'))
        if (path.startsWith('/') && !path.contains("/../") && !path.endsWith("/.."))
            paths.append(path);
    return paths;
}

bool syncPath(const QByteArray& path) {
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// The record is on the disk, under its name, before the first copy is made:
// a crash can then leave no copy the next start would not know of.
bool writeRecord(const QByteArray& to, const QList<QByteArray>& paths) {
    const QByteArray record = to + kRecord;
    return platform::WriteReplacing(QFile::decodeName(record), paths.join('\0'),
                                    platform::FileAccess::Private) &&
           syncPath(record.left(record.lastIndexOf('/'))) && syncPath(to);
}

// Whether an unsettled copy is what a crash leaves of a copy not yet on the
// disk: the shipped bytes cut short (an emptied file too), or some of them
// read back as NULs where their blocks never reached the disk. A copy that
// has since been changed, or anything else standing at its name, is left
// as it is.
bool torn(const QByteArray& shipped, const QByteArray& copy) {
    const std::optional<QByteArray> original = readFile(shipped, true);
    const std::optional<QByteArray> left = readFile(copy, false);
    if (!original || !left || left->size() > original->size() || *left == *original)
        return false;
    for (qsizetype i = 0; i < left->size(); ++i)
        if (left->at(i) != original->at(i) && left->at(i) != '\0')
            return false;
    return true;
}

// Removes the staging folders that seeding processes now gone left behind
// (one of this process's number too: it is not made yet).
void removeLeftStaging(const QByteArray& to) {
    DIR* folder = ::opendir(to.constData());
    if (!folder)
        return;
    while (const dirent* entry = ::readdir(folder)) {
        const QByteArray name(entry->d_name);
        if (!name.startsWith(kStagingPrefix))
            continue;
        bool number = false;
        const pid_t pid = pid_t(name.mid(qsizetype(std::strlen(kStagingPrefix))).toLong(&number));
        const bool gone = pid == ::getpid() || (::kill(pid, 0) != 0 && errno == ESRCH);
        if (number && gone)
            QDir(QFile::decodeName(to + '/' + name)).removeRecursively();
    }
    ::closedir(folder);
}

// Copies the shipped file to `staged` and renames that over `copy`, whose
// folder is made first. The copy keeps the shipped file's mode, and the user
// may always write it, however the shipped tree was installed.
bool copyThrough(const QByteArray& shipped, const QByteArray& staged, const QByteArray& copy) {
    mode_t mode = 0;
    const std::optional<QByteArray> bytes = readFile(shipped, true, -1, &mode);
    if (!bytes || !QDir().mkpath(QFileInfo(QFile::decodeName(copy)).path()))
        return false;
    const int fd =
        ::open(staged.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, (mode & 0777) | S_IWUSR);
    if (fd < 0)
        return false;
    const bool written = platform::WritePieces(fd, *bytes);
    if (::close(fd) == 0 && written && ::rename(staged.constData(), copy.constData()) == 0)
        return true;
    ::unlink(staged.constData());
    return false;
}

} // namespace

bool SeedDataFolder(const QString& from, const QString& to) {
    if (!QDir().mkpath(to))
        return false;
    // The configuration holds the saved servers with their passwords: the
    // user's eyes only.
    platform::MakePrivateFolder(to + QStringLiteral("/config"));
    if (!QFileInfo(from).isDir())
        return true;
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    ShippedFiles shipped;
    collectShippedFiles(source, target, QByteArray(), shipped);
    const QList<QByteArray> unsettled = readRecord(target).value_or(QList<QByteArray>());
    if (shipped.missing.isEmpty() && unsettled.isEmpty())
        return true;
    removeLeftStaging(target);
    QList<QByteArray> record = unsettled;
    QList<QByteArray> copies = shipped.missing;
    for (const QByteArray& path : unsettled)
        if (shipped.all.contains(path) && !shipped.missing.contains(path) &&
            torn(source + path, target + path))
            copies.append(path);
    for (const QByteArray& path : shipped.missing)
        if (!unsettled.contains(path))
            record.append(path);
    if (record.size() > unsettled.size() && !writeRecord(target, record))
        return false;
    if (copies.isEmpty())
        return true;
    const QByteArray staging = target + '/' + kStagingPrefix + QByteArray::number(::getpid());
    if (::mkdir(staging.constData(), 0700) != 0)
        return false;
    bool ok = true;
    for (qsizetype i = 0; i < copies.size(); ++i)
        ok = copyThrough(source + copies[i], staging + '/' + QByteArray::number(i), target + copies[i]) && ok;
    ::rmdir(staging.constData());
    return ok;
}

void SettleSeededCopies(const QString& to) {
    const QByteArray folder = QFile::encodeName(to);
    const std::optional<QList<QByteArray>> copies = readRecord(folder);
    if (!copies)
        return;
    // The copies first, then the folders that name them.
    QSet<QByteArray> folders;
    for (const QByteArray& path : *copies) {
        syncPath(folder + path);
        for (qsizetype slash = path.lastIndexOf('/'); slash > 0; slash = path.lastIndexOf('/', slash - 1))
            folders.insert(path.left(slash));
    }
    for (const QByteArray& path : folders)
        syncPath(folder + path);
    syncPath(folder);
    ::unlink((folder + kRecord).constData());
}

} // namespace modMain
