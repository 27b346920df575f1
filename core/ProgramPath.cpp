#include "core/ProgramPath.h"

#include "platform/ReplacingWrite.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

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

// The shipped files (links to files too) in the folder `relative` of `from` and in its folders that `to`
// lacks, as paths relative to both ("/config/Tags.dat"). Every start walks the whole shipped tree: one
// listing a folder and one look-up a file.
void collectMissingFiles(const QByteArray& from, const QByteArray& to, const QByteArray& relative,
                         QList<QByteArray>& missing) {
    DIR* folder = ::opendir((from + relative).constData());
    if (!folder)
        return;
    while (const dirent* entry = ::readdir(folder)) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        const QByteArray path = relative + '/' + name;
        const Kind kind = kindOf(from + path, entry->d_type);
        if (kind == Kind::Folder)
            collectMissingFiles(from, to, path, missing);
        else if (kind == Kind::File && ::access((to + path).constData(), F_OK) != 0)
            missing.append(path);
    }
    ::closedir(folder);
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

bool SeedDataFolder(const QString& from, const QString& to) {
    if (!QDir().mkpath(to))
        return false;
    // The configuration holds the saved servers with their passwords: the
    // user's eyes only.
    platform::MakePrivateFolder(to + QStringLiteral("/config"));
    if (!QFileInfo(from).isDir())
        return true;
    QList<QByteArray> missing;
    collectMissingFiles(QFile::encodeName(from), QFile::encodeName(to), QByteArray(), missing);
    bool ok = true;
    for (const QByteArray& relative : missing) {
        const QString file = from + QFile::decodeName(relative);
        const QString target = to + QFile::decodeName(relative);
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
