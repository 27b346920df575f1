#include "IconResources.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QImage>
#include <QImageReader>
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

// A shipped picture, read as the format its suffix names and only by that
// format's reader: a reader left to tell the format from the content loads
// every image format plug-in the system has, to ask each one.
QImage readPicture(const QString& file) {
    QImageReader reader(file, QFileInfo(file).suffix().toLower().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// The pictures of one folder below the shipped images: their index, and pictures read ahead of their
// first use (ReadResourcesAhead), kept for names asked for again (a toolbar and a menu share a picture).
// Shared between the thread reading ahead and the threads asking for pictures.
struct PictureStore {
    explicit PictureStore(QString sub) : subFolder(std::move(sub)) {}

    const QString subFolder;
    std::mutex lock;
    QString folder; // the folder the index was read from
    QHash<QString, QString> files;
    QHash<QString, QImage> readAhead;
    QSet<QString> asked; // names asked for: a picture read ahead for one of them would not be used

    // The index of the folder below the program's images, read once. The folder is read with the lock
    // released: the thread reading ahead runs at the least share of the processors, and a window asking
    // for a picture must never wait while that thread reads a folder.
    void index(std::unique_lock<std::mutex>& guard, const QString& programFolder) {
        const QString wanted = programFolder + QStringLiteral("/data/images") + subFolder;
        if (folder == wanted)
            return;
        guard.unlock();
        QHash<QString, QString> found = indexPictures(wanted);
        guard.lock();
        if (folder == wanted)
            return;
        files = std::move(found);
        readAhead.clear();
        folder = wanted;
    }

    QStringList names(const QString& programFolder) {
        std::unique_lock<std::mutex> guard(lock);
        index(guard, programFolder);
        return files.keys();
    }

    void readAheadOne(const QString& programFolder, const QString& name) {
        QString file;
        {
            std::unique_lock<std::mutex> guard(lock);
            index(guard, programFolder);
            if (asked.contains(name))
                return;
            file = files.value(name);
        }
        QImage picture = readPicture(file);
        if (picture.isNull())
            return;
        const std::lock_guard<std::mutex> guard(lock);
        if (!asked.contains(name))
            readAhead.insert(name, std::move(picture));
    }

    // The file of the picture of that name ("" for none), and the picture when it was read ahead.
    std::pair<QString, QImage> take(const QString& name) {
        const QString key = name.trimmed().toLower();
        std::unique_lock<std::mutex> guard(lock);
        index(guard, QCoreApplication::applicationDirPath());
        asked.insert(key);
        return {files.value(key), readAhead.value(key)};
    }
};

PictureStore& icons() {
    static PictureStore store{QString()};
    return store;
}

PictureStore& cursors() {
    static PictureStore store{QStringLiteral("/cursors")};
    return store;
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

void ReadResourcesAhead(const QString& programFolder, const std::function<bool()>& stop) {
    // The splitters take their cursors as the main window is built, before any icon is drawn.
    for (PictureStore* store : {&cursors(), &icons()}) {
        for (const QString& name : store->names(programFolder)) {
            if (stop())
                return;
            store->readAheadOne(programFolder, name);
        }
    }
}

QPixmap LoadIconResource(const QString& name) {
    auto [file, readAhead] = icons().take(name);
    if (file.isEmpty())
        return {};
    return QPixmap::fromImage(readAhead.isNull() ? readPicture(file) : std::move(readAhead));
}

std::optional<QCursor> LoadCursorResource(const QString& name) {
    auto [file, picture] = cursors().take(name);
    if (file.isEmpty())
        return std::nullopt;
    if (picture.isNull())
        picture = readPicture(file);
    if (picture.isNull())
        return std::nullopt;
    const QPoint spot = hotSpot(picture);
    return QCursor(QPixmap::fromImage(picture), spot.x(), spot.y());
}

} // namespace controls
