#include "core/DataFiles.h"

#include "core/FileIdentity.h"
#include "core/ProgramPath.h"
#include "platform/Codec.h"
#include "platform/DamagedCopy.h"
#include "platform/FileErrors.h"
#include "platform/RegularFile.h"
#include "platform/UiSeam.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QThread>
#include <cerrno>
#include <cstring>
#include <optional>
#include <pwd.h>
#include <unistd.h>

namespace modMain {

namespace {

// Bytes of no text: control characters other than tab, line feed, form feed
// and carriage return.
bool noText(char byte) {
    const auto b = static_cast<unsigned char>(byte);
    return (b < 0x20 && b != '\t' && b != '\n' && b != '\f' && b != '\r') || b == 0x7F;
}

QString textDamage(const QByteArray& bytes) {
    int line = 1;
    bool blank = true;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char byte = bytes[i];
        if (noText(byte))
            return QStringLiteral("line %1 holds bytes that are no text").arg(line);
        if (byte == '\n' || (byte == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')))
            ++line;
        else if (byte != ' ' && byte != '\t' && byte != '\r' && byte != '\f')
            blank = false;
    }
    return blank ? QStringLiteral("it is empty") : QString();
}

QString userName() {
    if (const struct passwd* user = ::getpwuid(::geteuid()))
        return QString::fromLocal8Bit(user->pw_name);
    return QString::number(::geteuid());
}

// The user hears of each damaged file once a run (a toolbar file is read at
// every click of its tab), from the user-interface thread, whichever thread
// read it; a file damaged anew is told of anew.
void tellOnce(const QString& path, const QByteArray& bytes, const QString& why, const QString& message) {
    static QMutex mutex;
    static QSet<QString> told;
    const QString key = path + u'\n' + why + u'\n' + QString::number(qHash(bytes));
    {
        const QMutexLocker lock(&mutex);
        if (told.contains(key))
            return;
        told.insert(key);
    }
    const auto tell = [message] { platform::MsgBox(message, platform::vbOKOnly | platform::vbExclamation); };
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() == application->thread())
        tell();
    else
        QMetaObject::invokeMethod(application, tell, Qt::QueuedConnection);
}

// Why the file at path could not be opened or read, for the user.
QString unreadableWhy(const QString& path, const platform::VbError& error) {
    const QFileInfo info(path);
    if (info.isDir())
        return QStringLiteral("it is a folder");
    if (!info.exists() && !info.isSymLink())
        return QStringLiteral("it does not exist");
    if (!info.isFile())
        return QStringLiteral("it is no regular file (a pipe, device, socket or broken link)");
    if (error.number() == 70)
        return QStringLiteral("the user %1 may not read it (permission denied)").arg(userName());
    return QStringLiteral("it cannot be read (%1)").arg(error.description());
}

QString damageMessage(const QString& path, const DataFileKind& kind, const QString& why, bool shipped) {
    const QString head = QStringLiteral("The %1 %2 could not be read: %3. ")
                             .arg(kind.what, QDir::toNativeSeparators(path), why);
    const QString rest =
        shipped
            ? QStringLiteral("The copy shipped with the program is used in its place. ")
            : QStringLiteral("No sound copy shipped with the program can take its place, so what could be "
                             "read of it is used. ");
    return head + rest +
           QStringLiteral(
               "The file is left as it is: nothing is written over it without keeping a copy of it "
               "first.");
}

} // namespace

QStringList DataFileLines(const QString& text) {
    QString normal = text;
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QStringList lines = normal.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString DataFileDamage(const QByteArray& bytes, const DataFileKind& kind) {
    if (const QString why = textDamage(bytes); !why.isEmpty())
        return why;
    return kind.damage ? kind.damage(DataFileLines(platform::fromCp1252(bytes))) : QString();
}

QString ShippedCopyOf(const QString& path) {
    const QString data = ProgramPath();
    if (data.isEmpty() || !path.startsWith(data))
        return QString();
    const QString shipped = ShippedDataPath() + u'/' + path.mid(data.size());
    const QFileInfo copy(shipped);
    if (!copy.isFile() || SameFile(shipped, path))
        return QString();
    return shipped;
}

QString ReadDataFile(const QString& path, const DataFileKind& kind) {
    QByteArray bytes;
    std::optional<platform::VbError> unreadable;
    try {
        bytes = platform::ReadReferenceFile(path);
    } catch (const platform::VbError& error) {
        // A file that is not there at all is reported by its caller as before;
        // one that is there but cannot be read is told and stood in for.
        if (!QFileInfo::exists(path))
            throw;
        unreadable = error;
    }
    // The reader refused a file far too large to be one, and said so.
    const bool tooLarge =
        !unreadable && bytes.isEmpty() && QFileInfo(path).size() > platform::kLargestReferenceFile;
    const QString why = unreadable ? unreadableWhy(path, *unreadable)
                        : tooLarge ? QStringLiteral("it is far larger than such a file")
                                   : DataFileDamage(bytes, kind);
    if (why.isEmpty())
        return platform::fromCp1252(bytes);
    QByteArray shippedBytes;
    if (const QString shipped = ShippedCopyOf(path); !shipped.isEmpty()) {
        try {
            shippedBytes = platform::ReadReferenceFile(shipped);
        } catch (const platform::VbError&) {
            // An unreadable shipped copy takes nobody's place.
        }
    }
    const bool useShipped = !shippedBytes.isEmpty() && DataFileDamage(shippedBytes, kind).isEmpty();
    // A file that cannot be read at all and has no copy to stand in for it
    // fails as its reader failed, for the caller to report.
    if (unreadable && !useShipped)
        throw *unreadable;
    // The reader has told of a file far too large already.
    if (!tooLarge)
        tellOnce(path, bytes, why, damageMessage(path, kind, why, useShipped));
    return platform::fromCp1252(useShipped ? shippedBytes : bytes);
}

QStringList ReadDataFileLines(const QString& path, const DataFileKind& kind) {
    return DataFileLines(ReadDataFile(path, kind));
}

QString KeepDamagedDataFile(const QString& path, const DataFileKind& kind) {
    if (!QFileInfo(path).isFile())
        return QString();
    const QByteArray bytes = platform::ReadRegularFile(path);
    if (DataFileDamage(bytes, kind).isEmpty())
        return QString();
    const QString copy = platform::KeepDamagedCopy(path, bytes);
    if (copy.isEmpty()) {
        const int error = errno;
        throw platform::VbError(
            platform::errorNumberForErrno(error),
            QStringLiteral("No copy of the damaged %1 can be kept beside it (%2), so it is "
                           "not written over")
                .arg(kind.what, QString::fromLocal8Bit(std::strerror(error))),
            path);
    }
    return copy;
}

} // namespace modMain
