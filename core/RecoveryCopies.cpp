#include "core/RecoveryCopies.h"

#include "core/ProgramPath.h"
#include "platform/ReplacingWrite.h"
#include "platform/UiSeam.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QUrl>
#include <optional>

namespace modMain {

namespace {

// A copy's file: this line, the percent-encoded path (empty when
// untitled), the number of bytes of the work, then the work itself. The
// count tells a copy cut short from a whole one.
const QByteArray kHeader = QByteArrayLiteral("Tamvex recovery copy 1\n");
const QString kSuffix = QStringLiteral(".recovery");

QByteArray encodeCopy(const RecoveryCopy& copy) {
    return kHeader + QUrl::toPercentEncoding(copy.path) + '\n' + QByteArray::number(copy.bytes.size()) +
           '\n' + copy.bytes;
}

std::optional<RecoveryCopy> decodeCopy(const QByteArray& file) {
    if (!file.startsWith(kHeader))
        return std::nullopt;
    const qsizetype pathEnd = file.indexOf('\n', kHeader.size());
    const qsizetype countEnd = pathEnd < 0 ? -1 : file.indexOf('\n', pathEnd + 1);
    if (countEnd < 0)
        return std::nullopt;
    bool number = false;
    const qsizetype count = file.mid(pathEnd + 1, countEnd - pathEnd - 1).toLongLong(&number);
    if (!number || count != file.size() - countEnd - 1)
        return std::nullopt;
    return RecoveryCopy{QUrl::fromPercentEncoding(file.mid(kHeader.size(), pathEnd - kHeader.size())),
                        file.mid(countEnd + 1)};
}

QString nameOf(const RecoveryCopy& copy) {
    return copy.path.isEmpty() ? QStringLiteral("(untitled)") : copy.path;
}

void removeAll(const QStringList& files) {
    for (const QString& file : files)
        QFile::remove(file);
}

void tellUnreadable(const QStringList& files) {
    if (!files.isEmpty())
        platform::MsgBox(QStringLiteral("These copies of unsaved work are damaged or cut short and cannot be "
                                        "opened. They are left where they are:\n\n") +
                             files.join(u'\n'),
                         platform::vbOKOnly | platform::vbExclamation);
}

} // namespace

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
    const QDir dir(folder);
    std::vector<std::pair<QString, RecoveryCopy>> copies;
    QStringList unreadable;
    for (const QString& name : dir.entryList({u'*' + kSuffix}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        std::optional<RecoveryCopy> copy;
        if (file.open(QIODevice::ReadOnly))
            copy = decodeCopy(file.readAll());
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
                             names.join(u'\n') + QStringLiteral("\n\nOpen them now?"),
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
