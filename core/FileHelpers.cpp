#include "core/FileHelpers.h"

#include "core/FilePropertiesDialog.h"
#include "core/UnfinishedSaves.h"
#include "platform/Codec.h"
#include "platform/FileErrors.h"
#include "platform/RegularFile.h"
#include "platform/ReplacingWrite.h"
#include "platform/UiSeam.h"
#include "platform/VbError.h"
#include "projects/shared/DownloadCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <algorithm>
#include <sys/stat.h>

namespace modMain {

namespace {

// A file nobody may write to counts as read-only, for root too, as the
// read-only attribute does.
bool isReadOnly(const QFileInfo& info) {
    constexpr auto anyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return info.exists() && (!info.isWritable() || !(info.permissions() & anyWrite));
}

platform::VbError accessError(const QString& path) {
    return platform::VbError(75, platform::errorDescription(75), path);
}

// A folder at the name, or a real file that is read-only, is not replaced
// behind its owner's back.
void refuseUnwritable(const QString& path) {
    const QFileInfo existing(path);
    if (existing.isDir())
        throw accessError(path);
    if (isReadOnly(existing))
        throw platform::VbError(70, platform::errorDescription(70), path);
}

bool removeRecursively(const QString& path) {
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink())
        return QDir(path).removeRecursively();
    return QFile::remove(path);
}

// One file's bytes under a new name, with the source's permissions. A copy
// that replaces a file is synced before it takes the name, so a failure or
// a crash leaves the old file whole; a new file is linked in without waiting
// for the disk, since there is nothing older to lose (see DownloadCopy).
bool copyFile(const QString& from, const QString& to) {
    QFile source(from);
    struct stat st {};
    if (!source.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || ::fstat(source.handle(), &st) != 0)
        return false;
    DownloadCopy copy(to);
    if (!copy.open())
        return false;
    QByteArray buffer(qsizetype(std::clamp<qint64>(st.st_size, 1, 1 << 20)), Qt::Uninitialized);
    for (;;) {
        const qint64 n = source.read(buffer.data(), buffer.size());
        if (n < 0)
            return false;
        if (n == 0)
            break;
        if (!copy.write(buffer.constData(), n))
            return false;
    }
    return copy.commit() && ::chmod(QFile::encodeName(to).constData(), st.st_mode & 07777) == 0;
}

bool copyRecursively(const QString& from, const QString& to) {
    const QFileInfo info(from);
    if (!info.isDir())
        return copyFile(from, to);
    if (!QDir().mkpath(to))
        return false;
    bool ok = true;
    const QDir source(from);
    for (const QString& name :
         source.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        ok = copyRecursively(source.filePath(name), to + u'/' + name) && ok;
    return ok;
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

// Asks before anything standing at the target is replaced and makes room
// for the new entry. A file that a file copy replaces is left for the copy:
// it goes only once its replacement is whole. A link is removed, never
// followed, and a folder is removed as a whole, only ever for a folder: a
// file never takes the place of a folder and all it holds.
bool clearTarget(const QString& target, bool silent, bool fileCopy, bool sourceIsFolder) {
    // One look at the entry itself, a dangling link included.
    struct stat st {};
    if (::lstat(QFile::encodeName(target).constData(), &st) != 0)
        return true;
    if (S_ISDIR(st.st_mode) && !sourceIsFolder) {
        if (!silent)
            platform::MsgBox(
                QStringLiteral(
                    "'%1' is a folder. A file cannot replace a folder: the folder is left as it is.")
                    .arg(QDir::toNativeSeparators(target)),
                platform::vbOKOnly | platform::vbExclamation);
        return false;
    }
    if (!silent &&
        !confirmed(QStringLiteral("The file '%1' already exists.\r\n\r\nDo you want to replace it?")
                       .arg(QDir::toNativeSeparators(target))))
        return false;
    if (fileCopy && S_ISREG(st.st_mode))
        return true;
    return removeRecursively(target);
}

// The same file under both names, also when a link leads there: replacing
// the one would delete the other.
bool sameFile(const QString& a, const QString& b) {
    const QFileInfo first(a);
    const QFileInfo second(b);
    if (first.absoluteFilePath() == second.absoluteFilePath())
        return true;
    return second.exists() && first.canonicalFilePath() == second.canonicalFilePath();
}

bool transferOne(int operation, const QString& source, const QString& target, bool silent) {
    const QFileInfo info(source);
    if (!info.exists() || sameFile(source, target))
        return false;
    const bool fileCopy = operation == foCopy && !info.isDir();
    if (!QDir().mkpath(QFileInfo(target).absolutePath()) ||
        !clearTarget(target, silent, fileCopy, info.isDir() && !info.isSymLink()))
        return false;
    if (operation == foCopy)
        return fileCopy ? copyFile(source, target) : copyRecursively(source, target);
    if (QFile::rename(source, target) || QDir().rename(source, target))
        return true;
    // Across file systems a move is a copy followed by removing the source.
    return operation == foMove && copyRecursively(source, target) && removeRecursively(source);
}

// Qt, when it cannot make the user's trash folder, moves a file into a
// "files" folder below the working folder instead; a trash that cannot be
// made counts as none here.
bool trashAvailable() {
    const QString trash =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash");
    return QDir().mkpath(trash + QStringLiteral("/files")) && QDir().mkpath(trash + QStringLiteral("/info"));
}

bool exists(const QString& path) {
    return QFileInfo::exists(path) || QFileInfo(path).isSymLink();
}

// What a delete question names: the one entry, or how many there are.
QString deleteSubject(const QStringList& paths) {
    return paths.size() == 1 ? QStringLiteral("'%1'").arg(QDir::toNativeSeparators(paths.first()))
                             : QStringLiteral("these %1 items").arg(paths.size());
}

// One question for the whole selection, then one for what the trash
// refused, as a file manager asks: never one for every file.
bool deleteAll(const QStringList& sources, bool noUndo, bool silent) {
    QStringList paths;
    for (const QString& source : sources)
        if (exists(source))
            paths << source;
    if (paths.isEmpty())
        return false;
    if (!silent) {
        const QString question = noUndo ? QStringLiteral("Are you sure you want to delete %1 for good?")
                                        : QStringLiteral("Are you sure you want to move %1 to the trash?");
        if (!confirmed(question.arg(deleteSubject(paths))))
            return false;
    }
    bool ok = paths.size() == sources.size();
    QStringList refused;
    for (const QString& path : paths) {
        if (noUndo)
            ok = removeRecursively(path) && ok;
        else if (!(trashAvailable() && QFile::moveToTrash(path))) {
            if (exists(path))
                refused << path;
            else
                ok = false;
        }
    }
    if (refused.isEmpty())
        return ok;
    // Where no trash takes them, the files go for good only when the user says so.
    if (silent || !confirmed(QStringLiteral(
                                 "%1 cannot be moved to the trash.\r\n\r\nDo you want to delete %2 for good?")
                                 .arg(refused.size() == 1 ? deleteSubject(refused)
                                                          : QStringLiteral("%1 items").arg(refused.size()),
                                      refused.size() == 1 ? QStringLiteral("it") : QStringLiteral("them"))))
        return false;
    for (const QString& path : refused)
        ok = removeRecursively(path) && ok;
    return ok;
}

bool propertiesOverDBus(const QString& file) {
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return false;
    QProcess call;
    call.start(QStringLiteral("dbus-send"),
               {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                QStringLiteral("--dest=org.freedesktop.FileManager1"),
                QStringLiteral("/org/freedesktop/FileManager1"),
                QStringLiteral("org.freedesktop.FileManager1.ShowItemProperties"),
                QStringLiteral("array:string:") + QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded),
                QStringLiteral("string:")});
    return call.waitForFinished(5000) && call.exitStatus() == QProcess::NormalExit && call.exitCode() == 0;
}

} // namespace

bool ShellFileOperation(int Operation, const QString& sFrom, const QString& sTo, bool NoUndo, bool Silent) {
    const QStringList sources = sFrom.split(QChar(u'\0'), Qt::SkipEmptyParts);
    if (sources.isEmpty() || Operation < foMove || Operation > foRename)
        return false;
    if (Operation == foDelete)
        return deleteAll(sources, NoUndo, Silent);
    bool ok = true;
    for (const QString& source : sources) {
        if (Operation == foRename)
            ok = transferOne(foMove, source,
                             QFileInfo(sTo).isAbsolute() ? sTo : QFileInfo(source).dir().filePath(sTo),
                             Silent) &&
                 ok;
        else
            ok = transferOne(Operation, source, targetOf(source, sTo, sources.size() > 1), Silent) && ok;
    }
    return ok;
}

void ShowFileProperties(const QString& sFile, QWidget* owner) {
    if (propertiesOverDBus(sFile))
        return;
    FilePropertiesDialog dialog(sFile, owner);
    platform::ui().execDialog(dialog);
}

void RunAndWait(const QString& sCommandLine) {
    QStringList arguments = QProcess::splitCommand(sCommandLine);
    if (arguments.isEmpty())
        return;
    const QString program = arguments.takeFirst();
    RunAndWait(program, arguments);
}

bool RunAndWait(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted(-1))
        return false;
    process.waitForFinished(-1);
    return true;
}

QString ReadWholeFile(const QString& sPath) {
    return platform::fromCp1252(platform::ReadRegularFile(sPath));
}

void WriteWholeFile(const QString& sPath, const QString& sText) {
    WriteWholeBytes(sPath, platform::toCp1252(sText));
}

void WriteWholeBytes(const QString& sPath, const QByteArray& bytes) {
    // A link at the name is replaced, not followed: what it points at is no
    // concern of this write. A real file that is read-only is not replaced
    // behind its owner's back.
    if (!QFileInfo(sPath).isSymLink())
        refuseUnwritable(sPath);
    if (!platform::WriteReplacing(sPath, bytes))
        throw platform::fileError(sPath, errno);
}

void SaveWholeBytes(const QString& sPath, const QByteArray& bytes) {
    const QString file = platform::SavedFileOf(sPath);
    refuseUnwritable(file);
    bool journalRefused = false;
    if (platform::SaveKeepingIdentity(sPath, bytes, UnfinishedSavesFolder(), &journalRefused))
        return;
    const int error = errno;
    // The page's own disk may have room: the folder that has none is named,
    // with why this save needs it.
    if (journalRefused) {
        const platform::VbError cause = platform::fileError(UnfinishedSavesFolder(), error);
        throw platform::VbError(
            cause.number(), cause.description(), cause.file(),
            QStringLiteral(
                "Saving %1 writes into the file itself (it has other names, or its folder takes no "
                "new file), so its old text is first kept in this folder until the new text is "
                "safely written.")
                .arg(QDir::toNativeSeparators(file)));
    }
    // A new file in a folder the user may not write: the folder is what to
    // mend, so the message names it.
    const QString folder = QFileInfo(file).absolutePath();
    if ((error == EACCES || error == EPERM) && !QFileInfo(folder).isWritable())
        throw platform::VbError(70, platform::errorDescription(70), QDir(folder).path() + u'/');
    throw platform::fileError(file, error);
}

} // namespace modMain
