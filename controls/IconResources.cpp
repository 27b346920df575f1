#include "IconResources.h"

#include "IconResourceWarmer.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QImage>
#include <QSet>
#include <mutex>

namespace controls {

namespace {

// Lower-case base name -> file of one folder below the shipped images, read
// once: resources do not change while the program runs.
QHash<QString, QString> indexPictures(const QString& folder) {
    QHash<QString, QString> found;
    const QDir dir(folder);
    const QStringList filters{"*.png", "*.ico", "*.xpm", "*.bmp"};
    for (const QFileInfo& info : dir.entryInfoList(filters, QDir::Files, QDir::Name))
        found.insert(info.completeBaseName().toLower(), info.absoluteFilePath());
    return found;
}

// The shipped icons: their index, and pictures read ahead of their first use
// (IconResourceWarmer), each handed out once. Shared between the warming
// thread and the threads asking for icons.
struct IconStore {
    std::mutex lock;
    QString folder; // the images folder the index was read from
    QHash<QString, QString> files;
    QHash<QString, QImage> readAhead;
    QSet<QString> asked; // names asked for: a picture read ahead for one of them would not be used
};

IconStore& iconStore() {
    static IconStore store;
    return store;
}

// Called with the store locked.
void indexIconsIn(IconStore& store, const QString& folder) {
    if (store.folder == folder)
        return;
    store.files = indexPictures(folder);
    store.readAhead.clear();
    store.folder = folder;
}

QString imagesFolder(const QString& programFolder) {
    return programFolder + QStringLiteral("/data/images");
}

const QHash<QString, QString>& cursorFiles() {
    static const QHash<QString, QString> files =
        indexPictures(imagesFolder(QCoreApplication::applicationDirPath()) + QStringLiteral("/cursors"));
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

QStringList IndexIconResources(const QString& programFolder) {
    IconStore& store = iconStore();
    const std::lock_guard<std::mutex> guard(store.lock);
    indexIconsIn(store, imagesFolder(programFolder));
    return store.files.keys();
}

void ReadIconResourceAhead(const QString& programFolder, const QString& name) {
    IconStore& store = iconStore();
    QString file;
    {
        const std::lock_guard<std::mutex> guard(store.lock);
        if (store.folder != imagesFolder(programFolder) || store.asked.contains(name))
            return;
        file = store.files.value(name);
    }
    QImage picture(file);
    if (picture.isNull())
        return;
    const std::lock_guard<std::mutex> guard(store.lock);
    if (store.folder == imagesFolder(programFolder) && !store.asked.contains(name))
        store.readAhead.insert(name, std::move(picture));
}

QPixmap LoadIconResource(const QString& name) {
    const QString key = name.trimmed().toLower();
    IconStore& store = iconStore();
    QString file;
    QImage readAhead;
    {
        const std::lock_guard<std::mutex> guard(store.lock);
        indexIconsIn(store, imagesFolder(QCoreApplication::applicationDirPath()));
        file = store.files.value(key);
        readAhead = store.readAhead.take(key);
        store.asked.insert(key);
    }
    if (file.isEmpty())
        return {};
    return readAhead.isNull() ? QPixmap(file) : QPixmap::fromImage(std::move(readAhead));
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
