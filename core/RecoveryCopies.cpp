#include "core/RecoveryCopies.h"

#include "core/ProgramPath.h"
#include "platform/ReplacingWrite.h"
#include "platform/UiSeam.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <optional>
#include <sys/stat.h>

namespace modMain {

namespace {

// A copy's file: this line, the percent-encoded path (empty when
// untitled), the state of the file when the work was kept, the number of
// bytes of the work, then the work itself. The count tells a copy cut short
// from a whole one.
const QByteArray kHeader = QByteArrayLiteral("Tamvex recovery copy 2\n");
// Copies kept before the file's state was noted: no state line.
const QByteArray kHeaderWithoutState = QByteArrayLiteral("Tamvex recovery copy 1\n");
const QString kSuffix = QStringLiteral(".recovery");
// The state of a name where no file stands, and one no file has.
const QString kNoFile = QStringLiteral("none");
const QString kUnknown = QStringLiteral("unknown");

QByteArray encodeCopy(const RecoveryCopy& copy) {
    const QString state = copy.fileState.isEmpty() ? FileStateOf(copy.path) : copy.fileState;
    return kHeader + QUrl::toPercentEncoding(copy.path) + '\n' + state.toLatin1() + '\n' +
           QByteArray::number(copy.bytes.size()) + '\n' + copy.bytes;
}

// The lines of a copy's file up to the work, and where the work starts;
// nothing when the file is no whole copy.
std::optional<std::pair<QList<QByteArray>, qsizetype>> splitCopy(const QByteArray& file, int lines) {
    QList<QByteArray> fields;
    qsizetype at = 0;
    for (int line = 0; line < lines; ++line) {
        const qsizetype end = file.indexOf('\n', at);
        if (end < 0)
            return std::nullopt;
        fields << file.mid(at, end - at);
        at = end + 1;
    }
    bool number = false;
    if (fields.last().toLongLong(&number) != file.size() - at || !number)
        return std::nullopt;
    return std::pair(fields, at);
}

// A copy kept before states were noted counts as changed where its file
// is newer than the copy itself.
QString stateOfUnnotedCopy(const QString& path, const QFileInfo& copy) {
    const QFileInfo file(path);
    return file.exists() && file.lastModified() > copy.lastModified() ? kUnknown : FileStateOf(path);
}

std::optional<RecoveryCopy> decodeCopy(const QByteArray& file, const QFileInfo& copyFile) {
    const bool noted = file.startsWith(kHeader);
    if (!noted && !file.startsWith(kHeaderWithoutState))
        return std::nullopt;
    const auto split = splitCopy(file, noted ? 4 : 3);
    if (!split)
        return std::nullopt;
    const auto& [fields, workStart] = *split;
    RecoveryCopy copy{QUrl::fromPercentEncoding(fields[1]), file.mid(workStart)};
    copy.fileState = noted ? QString::fromLatin1(fields[2]) : stateOfUnnotedCopy(copy.path, copyFile);
    return copy;
}

QString nameOf(const RecoveryCopy& copy) {
    if (copy.path.isEmpty())
        return QStringLiteral("(untitled)");
    return KeptFileChanged(copy.path, copy.fileState)
               ? copy.path + QStringLiteral(" (changed by another program since the copy was kept)")
               : copy.path;
}

void removeAll(const QStringList& files) {
    for (const QString& file : files)
        QFile::remove(file);
}

// Saving over a file changed since its copy was kept asks first: said
// before the user chooses.
QString changedNote(const std::vector<std::pair<QString, RecoveryCopy>>& copies) {
    for (const auto& [file, copy] : copies)
        if (KeptFileChanged(copy.path, copy.fileState))
            return QStringLiteral("The first save over a file changed since asks before it replaces "
                                  "the file.\n\n");
    return QString();
}

void tellUnreadable(const QStringList& files) {
    if (!files.isEmpty())
        platform::MsgBox(QStringLiteral("These copies of unsaved work are damaged or cut short and cannot be "
                                        "opened. They are left where they are:\n\n") +
                             files.join(u'\n'),
                         platform::vbOKOnly | platform::vbExclamation);
}

} // namespace

QString FileStateOf(const QString& path) {
    struct stat st {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0)
        return kNoFile;
    // The change time moves with every write, even one that sets the
    // modification time back; a file written anew and renamed over the name
    // is another file.
    return QStringLiteral("%1:%2:%3:%4.%5:%6.%7")
        .arg(st.st_dev)
        .arg(st.st_ino)
        .arg(st.st_size)
        .arg(st.st_mtim.tv_sec)
        .arg(st.st_mtim.tv_nsec)
        .arg(st.st_ctim.tv_sec)
        .arg(st.st_ctim.tv_nsec);
}

bool KeptFileChanged(const QString& path, const QString& keptState) {
    if (path.isEmpty() || keptState.isEmpty())
        return false;
    const QString now = FileStateOf(path);
    return now != kNoFile && now != keptState;
}

bool AskToReplaceChangedFile(const QString& path) {
    return platform::MsgBox(path + QStringLiteral(" was changed by another program after this work was kept "
                                                  "when the program was ended.\n\nReplace it with the work "
                                                  "as edited here? No leaves the file as it is."),
                            platform::vbYesNo | platform::vbExclamation | platform::vbDefaultButton2) ==
           platform::vbYes;
}

QString RecoveryFolder(platform::Program program) {
    static const char* const kNames[] = {"tamvex", "tqftp", "tqmapper", "tqstyleeditor"};
    return ProgramPath() + QStringLiteral("recovery/") + QLatin1String(kNames[int(program)]);
}

bool WriteRecoveryCopies(const QString& folder, const std::vector<RecoveryCopy>& work) {
    if (work.empty())
        return true;
    if (!platform::MakePrivateFolder(folder))
        return false;
    // Oldest first by name; the process id keeps two copies of the same
    // moment (two windows ended by one logout) apart.
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-hhmmsszzz-")) +
                          QString::number(QCoreApplication::applicationPid());
    bool written = true;
    for (size_t i = 0; i < work.size(); ++i)
        written = platform::WriteReplacing(folder + u'/' + stamp + u'-' + QString::number(i) + kSuffix,
                                           encodeCopy(work[i]), platform::FileAccess::Private) &&
                  written;
    return written;
}

void OfferRecoveryCopies(const QString& folder, OfferedCopies offered,
                         const std::function<void(const RecoveryCopy&)>& open) {
    platform::RemoveLeftCopiesIn(folder, kSuffix);
    const QDir dir(folder);
    std::vector<std::pair<QString, RecoveryCopy>> copies;
    QStringList unreadable;
    for (const QString& name : dir.entryList({u'*' + kSuffix}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        std::optional<RecoveryCopy> copy;
        if (file.open(QIODevice::ReadOnly))
            copy = decodeCopy(file.readAll(), QFileInfo(file));
        if (copy)
            copies.emplace_back(file.fileName(), *copy);
        else
            unreadable << file.fileName();
    }
    tellUnreadable(unreadable);
    if (copies.empty())
        return;
    if (offered == OfferedCopies::Oldest)
        copies.resize(1);
    QStringList names;
    QStringList files;
    for (const auto& [file, copy] : copies) {
        names << nameOf(copy);
        files << file;
    }
    if (platform::MsgBox(QStringLiteral("The program was ended with work that was not saved. Copies were "
                                        "kept of:\n\n") +
                             names.join(u'\n') + QStringLiteral("\n\n") + changedNote(copies) +
                             QStringLiteral("Open them now?"),
                         platform::vbYesNo | platform::vbQuestion) == platform::vbYes) {
        for (const auto& [file, copy] : copies) {
            open(copy);
            QFile::remove(file);
        }
        return;
    }
    if (platform::MsgBox(QStringLiteral("Remove the copies of the unsaved work? No keeps them for the next "
                                        "start, in ") +
                             QDir::toNativeSeparators(folder) + u'.',
                         platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2) ==
        platform::vbYes)
        removeAll(files);
}

} // namespace modMain
