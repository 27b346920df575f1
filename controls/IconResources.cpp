#include "IconResources.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QImage>

namespace controls {

namespace {

// Lower-case base name -> file of one folder below the shipped images, read
// once: resources do not change while the program runs.
QHash<QString, QString> indexPictures(const QString& subFolder) {
    QHash<QString, QString> found;
    const QDir dir(QCoreApplication::applicationDirPath() + QStringLiteral("/data/images") + subFolder);
    const QStringList filters{"*.png", "*.ico", "*.xpm", "*.bmp"};
    for (const QFileInfo& info : dir.entryInfoList(filters, QDir::Files, QDir::Name))
        found.insert(info.completeBaseName().toLower(), info.absoluteFilePath());
    return found;
}

const QHash<QString, QString>& iconFiles() {
    static const QHash<QString, QString> files = indexPictures({});
    return files;
}

const QHash<QString, QString>& cursorFiles() {
    static const QHash<QString, QString> files = indexPictures(QStringLiteral("/cursors"));
    return files;
}

// "x,y" inside the picture, or its centre.
QPoint hotSpot(const QImage& picture) {
    const QStringList parts = picture.text(QStringLiteral("HotSpot")).split(QLatin1Char(','));
    if (parts.size() == 2) {
        bool xOk = false, yOk = false;
        const QPoint spot(parts[0].trimmed().toInt(&xOk), parts[1].trimmed().toInt(&yOk));
        if (xOk && yOk && picture.rect().contains(spot))
            return spot;
    }
    return picture.rect().center();
}

} // namespace

QPixmap LoadIconResource(const QString& name) {
    const QString file = iconFiles().value(name.trimmed().toLower());
    if (file.isEmpty())
        return {};
    return QPixmap(file);
}

std::optional<QCursor> LoadCursorResource(const QString& name) {
    const QString file = cursorFiles().value(name.trimmed().toLower());
    const QImage picture(file);
    if (file.isEmpty() || picture.isNull())
        return std::nullopt;
    const QPoint spot = hotSpot(picture);
    return QCursor(QPixmap::fromImage(picture), spot.x(), spot.y());
}

} // namespace controls
