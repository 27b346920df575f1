#include "core/ProgramPath.h"

#include "core/DataSeeding.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <system_error>
#include <thread>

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

QString RunningProgramFolder() {
    const QFileInfo program(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")));
    return program.exists() ? program.canonicalPath() : QString();
}

QString ShippedDataPath() {
    // The program's own folder as the application object finds it, read here so that start-up can look
    // for its data on a thread of its own before that object is built.
    QString folder = RunningProgramFolder();
    if (folder.isEmpty())
        folder = QCoreApplication::applicationDirPath();
    return folder + QStringLiteral("/data");
}

QString ResolveProgramPath() {
    const QString target = DefaultProgramPath();
    const bool seeded = SeedDataFolder(ShippedDataPath(), target);
    // The copies reach the disk while the window is being made; a crash
    // before they do is mended at the next start.
    try {
        std::thread(SettleSeededCopies, target).detach();
    } catch (const std::system_error&) {
        SettleSeededCopies(target); // no thread to be had: the start waits for them instead
    }
    if (seeded || QFileInfo(target).isDir())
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
