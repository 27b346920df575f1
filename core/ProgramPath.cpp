#include "core/ProgramPath.h"

#include "platform/ReplacingWrite.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace modMain {

namespace {

QString& pathStore() {
    static QString path;
    return path;
}

QString withSlash(const QString& folder) {
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

// Empty until a start-up names its program's own help file.
QString& helpFileStore() {
    static QString path;
    return path;
}

} // namespace

QString ProgramPath() {
    if (pathStore().isEmpty())
        pathStore() = withSlash(DefaultProgramPath());
    return pathStore();
}

void SetProgramPath(const QString& folder) {
    pathStore() = folder.isEmpty() ? QString() : withSlash(folder);
}

QString HelpFile() {
    if (!helpFileStore().isEmpty())
        return helpFileStore();
    return ProgramPath() + QStringLiteral("help/index.html");
}

void SetHelpFile(const QString& path) {
    helpFileStore() = path;
}

QString DefaultProgramPath() {
    const QString home = qEnvironmentVariable("TAMVEX_HOME");
    if (!home.isEmpty())
        return QDir::cleanPath(home);
    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    if (data.isEmpty())
        data = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir::cleanPath(data + QStringLiteral("/Tamvex"));
}

QString ShippedDataPath() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/data");
}

bool SeedDataFolder(const QString& from, const QString& to) {
    if (!QDir().mkpath(to))
        return false;
    // The configuration holds the saved servers with their passwords: the
    // user's eyes only.
    platform::MakePrivateFolder(to + QStringLiteral("/config"));
    const QDir source(from);
    if (!source.exists())
        return true;
    bool ok = true;
    QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + u'/' + source.relativeFilePath(file);
        if (QFileInfo::exists(target))
            continue;
        // A shipped tree installed read-only must still give the user files he can edit.
        const bool copied = QDir().mkpath(QFileInfo(target).path()) && QFile::copy(file, target);
        if (copied)
            QFile(target).setPermissions(QFile(target).permissions() | QFileDevice::WriteOwner);
        ok = copied && ok;
    }
    return ok;
}

QString ResolveProgramPath() {
    const QString target = DefaultProgramPath();
    if (SeedDataFolder(ShippedDataPath(), target) || QFileInfo(target).isDir())
        return withSlash(target);
    return withSlash(ShippedDataPath());
}

QString ImageFile(const QString& name) {
    const QString base = ProgramPath() + QStringLiteral("images/") + name;
    if (!QFileInfo(name).suffix().isEmpty() || QFileInfo::exists(base))
        return base;
    return base + QStringLiteral(".png");
}

QString LargeIconFile(const QString& name) {
    const QString large = ProgramPath() + QStringLiteral("images/32/") + name + QStringLiteral(".png");
    return QFileInfo::exists(large) ? large : ImageFile(name);
}

} // namespace modMain
