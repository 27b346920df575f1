#include "Dev/Plugins/common/PluginFile.h"

#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace PluginFile {

bool WriteBytes(const QString& path, const QByteArray& bytes) {
    const QFileInfo target(path);
    if (path.isEmpty() || target.isDir())
        return false;
    // A file its owner made read-only is not replaced behind their back.
    constexpr auto anyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    if (target.exists() && !target.isSymLink() &&
        (!target.isWritable() || !(target.permissions() & anyWrite)))
        return false;
    // Created exclusively under a fresh name in the target's folder.
    QTemporaryFile file(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                        QStringLiteral(".XXXXXX"));
    if (!file.open())
        return false;
    // The new file gets the modes a file made by the user gets, not 0600.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(file.handle(), 0666 & ~mask);
    if (file.write(bytes) != bytes.size() || !file.flush() || ::fsync(file.handle()) != 0)
        return false;
    // rename() replaces whatever entry bears the name, a link included.
    if (std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        return false;
    file.setAutoRemove(false);
    return true;
}

bool WriteText(const QString& path, const QString& text) {
    return WriteBytes(path, text.toUtf8());
}

} // namespace PluginFile
