#include "core/FileHelpers.h"

#include "core/FilePropertiesDialog.h"
#include "core/UnfinishedSaves.h"
#include "platform/Codec.h"
#include "platform/FileErrors.h"
#include "platform/KeysBehindABox.h"
#include "platform/RegularFile.h"
#include "platform/ReplacingWrite.h"
#include "platform/UiSeam.h"
#include "platform/VbError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <QUrl>
#include <cerrno>
#include <cstring>
#include <dirent.h>

namespace modMain {

namespace {

// The longest the file manager is given to answer before our own dialog shows.
constexpr int kFileManagerAnswerMs = 5000;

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

void showOurProperties(const QString& file, QWidget* owner) {
    FilePropertiesDialog dialog(file, owner);
    platform::ui().execDialog(dialog);
}

// The file manager shows the properties in a window of its own, on a call
// it may take seconds to answer (it may be started for it): the window
// stays live meanwhile, the keys typed behind the command go to the file
// manager's window, and our own dialog shows should the call fail or go
// unanswered. False when there is no session bus to call on.
bool propertiesOverDBus(const QString& file, QWidget* owner) {
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return false;
    auto* call = new QProcess(owner ? static_cast<QObject*>(owner) : QCoreApplication::instance());
    const auto answered = [call, file, owner = QPointer<QWidget>(owner)](bool shown) {
        call->deleteLater();
        if (!shown)
            showOurProperties(file, owner);
    };
    QObject::connect(call, &QProcess::finished, call, [answered](int code, QProcess::ExitStatus status) {
        answered(status == QProcess::NormalExit && code == 0);
    });
    QObject::connect(call, &QProcess::errorOccurred, call, [answered](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            answered(false);
    });
    QTimer::singleShot(kFileManagerAnswerMs, call, [call] { call->kill(); });
    call->start(QStringLiteral("dbus-send"),
                {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                 QStringLiteral("--dest=org.freedesktop.FileManager1"),
                 QStringLiteral("/org/freedesktop/FileManager1"),
                 QStringLiteral("org.freedesktop.FileManager1.ShowItemProperties"),
                 QStringLiteral("array:string:") + QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded),
                 QStringLiteral("string:")});
    KeysBehindABox::TypedForProgram(KeysBehindABox::kAnotherProgram);
    return true;
}

} // namespace

void ShowFileProperties(const QString& sFile, QWidget* owner) {
    if (!propertiesOverDBus(sFile, owner))
        showOurProperties(sFile, owner);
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

QString FolderReadFailure(const QString& folder) {
    DIR* listing = ::opendir(QFile::encodeName(folder).constData());
    if (listing) {
        ::closedir(listing);
        return QString();
    }
    const int error = errno;
    return QStringLiteral("The folder %1 cannot be read: %2.")
        .arg(folder, QString::fromLocal8Bit(std::strerror(error)));
}

} // namespace modMain
