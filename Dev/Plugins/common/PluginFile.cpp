#include "Dev/Plugins/common/PluginFile.h"

#include "platform/ReplacingWrite.h"

#include <QFileInfo>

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
    // A new file under a name of the programs' own in the target's folder,
    // renamed over the name: what a write killed halfway leaves is known
    // as theirs and never taken into a site.
    return platform::WriteReplacing(path, bytes);
}

bool WriteText(const QString& path, const QString& text) {
    return WriteBytes(path, text.toUtf8());
}

} // namespace PluginFile
