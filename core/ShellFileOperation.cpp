#include "core/ShellFileOperation.h"

#include "core/ErrorReporter.h"
#include "core/FileIdentity.h"
#include "platform/FileErrors.h"
#include "platform/RegularFile.h"
#include "platform/UiSeam.h"
#include "projects/shared/DownloadCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace modMain {

namespace {

// How many entries one reason of a failure names before it only counts the rest.
constexpr int kEntriesNamed = 10;

QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

// One look at the entry itself: a link is not followed, a dangling one is there.
bool entryAt(const QString& path, struct stat& st) {
    return ::lstat(native(path).constData(), &st) == 0;
}

bool entryAt(const QString& path) {
    struct stat st {};
    return entryAt(path, st);
}

QString folderOf(const QString& path) {
    return QFileInfo(path).absolutePath();
}

// Whether this process may take entries out of a folder and put new ones
// in, asked with the ids the file system itself goes by; errno says why not.
bool folderTakesChanges(const QString& folder) {
    return ::faccessat(AT_FDCWD, native(folder).constData(), W_OK | X_OK, AT_EACCESS) == 0;
}

bool refusedAccess(int error) {
    return error == EACCES || error == EPERM || error == EROFS;
}

bool syncFolder(const QString& folder) {
    const int fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

bool confirmed(const QString& question) {
    return platform::MsgBox(question, platform::vbYesNo | platform::vbQuestion) == platform::vbYes;
}

// The target of one source: into sTo when it is a folder (or several files
// go there), otherwise sTo itself.
QString targetOf(const QString& source, const QString& sTo, bool many) {
    if (many || QFileInfo(sTo).isDir())
        return QDir(sTo).filePath(QFileInfo(source).fileName());
    return sTo;
}

// Qt, when it cannot make the user's trash folder, moves a file into a
// "files" folder below the working folder instead; a trash that cannot be
// made counts as none here.
bool trashAvailable() {
    const QString trash =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash");
    return QDir().mkpath(trash + QStringLiteral("/files")) && QDir().mkpath(trash + QStringLiteral("/info"));
}

// What a delete question names: the one entry, or how many there are.
QString deleteSubject(const QStringList& paths) {
    return paths.size() == 1 ? QStringLiteral("'%1'").arg(QDir::toNativeSeparators(paths.first()))
                             : QStringLiteral("these %1 items").arg(paths.size());
}

// One shell operation from its first entry to its last: the entries it
// could not handle are kept with the system's reason and told together at
// the end, so that a failure never passes for success.
class FileOperationRun {
public:
    explicit FileOperationRun(bool silent) : m_silent(silent) {}

    bool transfer(int operation, const QString& source, const QString& target);
    bool deleteAll(const QStringList& sources, bool noUndo);
    void tellFailures() const;

private:
    struct Failure {
        QString path;
        int error;
    };

    // Keeps why the entry failed and answers false.
    bool fail(const QString& path, int error);
    bool clearTarget(const QString& target, bool sourceIsFolder, bool replaceInPlace);
    bool moveAcross(const QString& source, const QString& target);
    bool copyEntry(const QString& from, const QString& to, bool synced);
    bool copyFolder(const QString& from, const QString& to, bool synced);
    bool copyFile(const QString& from, const QString& to, bool synced);
    bool copyLink(const QString& from, const QString& to);
    bool checkCopy(const QString& to, qint64 size, bool synced);
    bool removeTree(const QString& path, bool told);
    bool deleteForGood(const QStringList& paths);

    bool m_silent;
    QList<Failure> m_failures;
};

bool FileOperationRun::fail(const QString& path, int error) {
    m_failures.append({path, error != 0 ? error : EIO});
    return false;
}

void FileOperationRun::tellFailures() const {
    if (m_silent || m_failures.isEmpty())
        return;
    // One paragraph a reason, in the order the reasons came up.
    QList<int> reasons;
    QHash<int, QStringList> entries;
    for (const Failure& failure : m_failures) {
        const int number = platform::errorNumberForErrno(failure.error);
        if (!entries.contains(number))
            reasons << number;
        QStringList& named = entries[number];
        const QString shown = QDir::toNativeSeparators(failure.path);
        if (!named.contains(shown))
            named << shown;
    }
    QStringList paragraphs;
    for (const int number : reasons) {
        QString text = FixedErrorText(number);
        if (text.isEmpty())
            text = platform::errorDescription(number) + u'.';
        const QStringList& named = entries[number];
        text += QStringLiteral("\r\n\r\n") + named.mid(0, kEntriesNamed).join(QStringLiteral("\r\n"));
        if (named.size() > kEntriesNamed)
            text += QStringLiteral("\r\n... and %1 more").arg(named.size() - kEntriesNamed);
        paragraphs << text;
    }
    platform::MsgBox(paragraphs.join(QStringLiteral("\r\n\r\n")),
                     platform::vbOKOnly | platform::vbExclamation);
}

// Asks before anything standing at the target is replaced and makes room
// for the new entry. A file that a file replaces is left where it is: the
// new one takes its name only once it is whole. A link is removed, never
// followed, and a folder is removed as a whole, only ever for a folder: a
// file never takes the place of a folder and all it holds.
bool FileOperationRun::clearTarget(const QString& target, bool sourceIsFolder, bool replaceInPlace) {
    struct stat st {};
    if (!entryAt(target, st))
        return true;
    if (S_ISDIR(st.st_mode) && !sourceIsFolder) {
        if (!m_silent)
            platform::MsgBox(
                QStringLiteral(
                    "'%1' is a folder. A file cannot replace a folder: the folder is left as it is.")
                    .arg(QDir::toNativeSeparators(target)),
                platform::vbOKOnly | platform::vbExclamation);
        return false;
    }
    if (!m_silent &&
        !confirmed(QStringLiteral("The file '%1' already exists.\r\n\r\nDo you want to replace it?")
                       .arg(QDir::toNativeSeparators(target))))
        return false;
    if (replaceInPlace && S_ISREG(st.st_mode))
        return true;
    return removeTree(target, true);
}

bool FileOperationRun::transfer(int operation, const QString& source, const QString& target) {
    struct stat st {};
    if (!entryAt(source, st))
        return fail(source, errno);
    // The same file under both names, also when a link leads there:
    // replacing the one would delete the other.
    if (SameFile(QFileInfo(source).absoluteFilePath(), QFileInfo(target).absoluteFilePath()))
        return false;
    const bool sourceIsFolder = S_ISDIR(st.st_mode);
    const QString targetFolder = folderOf(target);
    if (!QDir().mkpath(targetFolder))
        return fail(targetFolder + u'/', errno);
    // A source that cannot leave its folder is refused before anything at
    // the target goes or a copy is made.
    if (operation == foMove && !folderTakesChanges(folderOf(source)))
        return fail(source, errno);
    if (!clearTarget(target, sourceIsFolder, !sourceIsFolder && !S_ISLNK(st.st_mode)))
        return false;
    if (operation == foCopy)
        return QFileInfo(source).isDir() ? copyFolder(source, target, false)
                                         : copyFile(source, target, false);
    if (::rename(native(source).constData(), native(target).constData()) == 0)
        return true;
    const int error = errno;
    if (error == EXDEV)
        return moveAcross(source, target);
    if (refusedAccess(error) && !folderTakesChanges(targetFolder))
        return fail(targetFolder + u'/', error);
    return fail(source, error);
}

// A move to another file system: a whole, synced copy first, then the
// source goes. A copy that fails goes again, and so does the copy of a file
// whose source cannot be removed: the move then changed nothing.
bool FileOperationRun::moveAcross(const QString& source, const QString& target) {
    const bool replacing = entryAt(target);
    if (!copyEntry(source, target, true)) {
        if (!replacing)
            removeTree(target, false);
        return false;
    }
    struct stat st {};
    const bool folder = entryAt(source, st) && S_ISDIR(st.st_mode);
    if (removeTree(source, true))
        return true;
    // A folder left in part keeps its whole copy: nothing is lost either way.
    if (!replacing && !folder)
        removeTree(target, false);
    return false;
}

// Links are copied as links, never followed: a link to a folder above
// would copy without end.
bool FileOperationRun::copyEntry(const QString& from, const QString& to, bool synced) {
    struct stat st {};
    if (!entryAt(from, st))
        return fail(from, errno);
    if (S_ISLNK(st.st_mode))
        return copyLink(from, to);
    if (S_ISDIR(st.st_mode))
        return copyFolder(from, to, synced);
    return copyFile(from, to, synced);
}

bool FileOperationRun::copyFolder(const QString& from, const QString& to, bool synced) {
    struct stat st {};
    if (::stat(native(from).constData(), &st) != 0)
        return fail(from, errno);
    if (::faccessat(AT_FDCWD, native(from).constData(), R_OK | X_OK, AT_EACCESS) != 0)
        return fail(from, errno);
    // Made open to its owner until it is filled, whatever the source allows.
    if (::mkdir(native(to).constData(), 0700) != 0)
        return fail(refusedAccess(errno) ? folderOf(to) + u'/' : to, errno);
    bool ok = true;
    const QDir source(from);
    for (const QString& name :
         source.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        ok = copyEntry(source.filePath(name), to + u'/' + name, synced) && ok;
    if (::chmod(native(to).constData(), st.st_mode & 07777) != 0)
        return fail(to, errno);
    if (ok && synced && !syncFolder(to))
        return fail(to, errno);
    return ok;
}

// One file's bytes under a new name, with the source's permissions. A copy
// that replaces a file takes the name only once it is whole and synced, so
// a failure or a crash leaves the old file (see DownloadCopy).
bool FileOperationRun::copyFile(const QString& from, const QString& to, bool synced) {
    QFile source;
    struct stat st {};
    if (!platform::OpenRegularFile(source, from, &st))
        return fail(from, errno);
    DownloadCopy copy(to);
    if (!copy.open())
        return fail(refusedAccess(copy.error()) ? folderOf(to) + u'/' : to, copy.error());
    QByteArray buffer(qsizetype(std::clamp<qint64>(st.st_size, 1, 1 << 20)), Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        errno = 0;
        const qint64 n = source.read(buffer.data(), buffer.size());
        if (n < 0)
            return fail(from, errno);
        if (n == 0)
            break;
        if (!copy.write(buffer.constData(), n))
            return fail(to, copy.error());
        total += n;
    }
    // A file that grew or shrank while it was read is in use: its copy
    // would be neither version.
    if (total != st.st_size)
        return fail(from, EBUSY);
    if (!copy.commit())
        return fail(to, copy.error());
    if (::chmod(native(to).constData(), st.st_mode & 07777) != 0)
        return fail(to, errno);
    return checkCopy(to, total, synced);
}

// The copy holds as many bytes as were read; a synced one has them on the
// disk, its name too, before the source may go.
bool FileOperationRun::checkCopy(const QString& to, qint64 size, bool synced) {
    const int fd = ::open(native(to).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return fail(to, errno);
    struct stat st {};
    const bool ok = (!synced || ::fsync(fd) == 0) && ::fstat(fd, &st) == 0;
    const int error = errno;
    ::close(fd);
    if (!ok)
        return fail(to, error);
    if (st.st_size != size)
        return fail(to, EIO);
    if (synced && !syncFolder(folderOf(to)))
        return fail(to, errno);
    return true;
}

bool FileOperationRun::copyLink(const QString& from, const QString& to) {
    QByteArray text(PATH_MAX, Qt::Uninitialized);
    const ssize_t n = ::readlink(native(from).constData(), text.data(), size_t(text.size()));
    if (n < 0)
        return fail(from, errno);
    text.truncate(qsizetype(n));
    if (::symlink(text.constData(), native(to).constData()) != 0)
        return fail(refusedAccess(errno) ? folderOf(to) + u'/' : to, errno);
    return true;
}

// Everything below a folder, then the folder; a link is removed, never
// followed. Told unless it clears away what a failed copy left.
bool FileOperationRun::removeTree(const QString& path, bool told) {
    const auto failed = [&](const QString& entry) { return told ? fail(entry, errno) : false; };
    struct stat st {};
    if (!entryAt(path, st))
        return failed(path);
    if (S_ISDIR(st.st_mode)) {
        // A folder that cannot be read would seem empty, and only its
        // removal would then fail, for a reason that is none.
        if (::faccessat(AT_FDCWD, native(path).constData(), R_OK | W_OK | X_OK, AT_EACCESS) != 0)
            return failed(path);
        bool ok = true;
        const QDir folder(path);
        for (const QString& name :
             folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            ok = removeTree(folder.filePath(name), told) && ok;
        if (!ok)
            return false;
        return ::rmdir(native(path).constData()) == 0 || failed(path);
    }
    return ::unlink(native(path).constData()) == 0 || failed(path);
}

// One question for the whole selection, then one for what the trash
// refused, as a file manager asks: never one for every file. An entry its
// folder does not let go is told, not offered for good.
bool FileOperationRun::deleteAll(const QStringList& sources, bool noUndo) {
    QStringList paths;
    bool ok = true;
    for (const QString& source : sources) {
        if (entryAt(source))
            paths << source;
        else
            ok = fail(source, errno);
    }
    if (paths.isEmpty())
        return false;
    if (!m_silent) {
        const QString question = noUndo ? QStringLiteral("Are you sure you want to delete %1 for good?")
                                        : QStringLiteral("Are you sure you want to move %1 to the trash?");
        if (!confirmed(question.arg(deleteSubject(paths))))
            return false;
    }
    QStringList refused;
    for (const QString& path : paths) {
        if (!folderTakesChanges(folderOf(path)))
            ok = fail(path, errno);
        else if (noUndo)
            ok = removeTree(path, true) && ok;
        else if (!(trashAvailable() && QFile::moveToTrash(path))) {
            if (entryAt(path))
                refused << path;
            else
                ok = false;
        }
    }
    return deleteForGood(refused) && ok;
}

// Where no trash takes them, the files go for good only when the user says so.
bool FileOperationRun::deleteForGood(const QStringList& paths) {
    if (paths.isEmpty())
        return true;
    if (m_silent ||
        !confirmed(
            QStringLiteral("%1 cannot be moved to the trash.\r\n\r\nDo you want to delete %2 for good?")
                .arg(paths.size() == 1 ? deleteSubject(paths) : QStringLiteral("%1 items").arg(paths.size()),
                     paths.size() == 1 ? QStringLiteral("it") : QStringLiteral("them"))))
        return false;
    bool ok = true;
    for (const QString& path : paths)
        ok = removeTree(path, true) && ok;
    return ok;
}

} // namespace

bool ShellFileOperation(int Operation, const QString& sFrom, const QString& sTo, bool NoUndo, bool Silent) {
    const QStringList sources = sFrom.split(QChar(u'\0'), Qt::SkipEmptyParts);
    if (sources.isEmpty() || Operation < foMove || Operation > foRename)
        return false;
    FileOperationRun run(Silent);
    bool ok = true;
    if (Operation == foDelete) {
        ok = run.deleteAll(sources, NoUndo);
    } else {
        for (const QString& source : sources) {
            const QString target =
                Operation == foRename
                    ? (QFileInfo(sTo).isAbsolute() ? sTo : QFileInfo(source).dir().filePath(sTo))
                    : targetOf(source, sTo, sources.size() > 1);
            ok = run.transfer(Operation == foRename ? foMove : Operation, source, target) && ok;
        }
    }
    run.tellFailures();
    return ok;
}

} // namespace modMain
