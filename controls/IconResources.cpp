#include "IconResources.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>

namespace controls {

namespace {

// Lower-case base name -> file, read once: resources do not change while the
// program runs.
const QHash<QString, QString>& iconFiles() {
    static const QHash<QString, QString> files = [] {
        QHash<QString, QString> found;
        const QDir dir(QCoreApplication::applicationDirPath() + QStringLiteral("/data/images"));
        const QStringList filters{"*.png", "*.ico", "*.xpm", "*.bmp"};
        for (const QFileInfo& info : dir.entryInfoList(filters, QDir::Files, QDir::Name))
            found.insert(info.completeBaseName().toLower(), info.absoluteFilePath());
        return found;
    }();
    return files;
}

} // namespace

QPixmap LoadIconResource(const QString& name) {
    const QString file = iconFiles().value(name.trimmed().toLower());
    if (file.isEmpty())
        return {};
    return QPixmap(file);
}

} // namespace controls
