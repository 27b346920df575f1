/*
 * Inline helpers that write input files to disk and read or set the top-level rows of a
 * QTreeWidget by their first-column text. Each writer creates the missing parent folders first and
 * returns the path it was given, so a call can sit inside another expression. The picture writers
 * make images of exactly the width and height asked for, so code that reads sizes back can be
 * checked against known numbers. The GIF is assembled by hand, byte by byte.
 */
#pragma once

// Files the side-pane tests generate: pictures with known sizes, a sound, pages.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>
#include <QTreeWidget>

namespace panetest {

inline QString writeFile(const QString& path, const QByteArray& bytes = {}) {
    // mkpath creates every missing folder, so a path such as site/img/logo.gif works before img
    // exists.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

// A one-colour GIF of that size (Qt reads GIF but cannot write it).
inline QString writeGif(const QString& path, int width, int height) {
    QByteArray gif("GIF89a");
    // Writes v as two bytes, low byte first: width 64 gives 0x40 then 0x00. Only values from 0 to
    // 65535 fit in the two bytes.
    const auto word = [&gif](int v) { gif.append(char(v & 0xFF)).append(char(v >> 8)); };
    word(width);
    word(height);
    gif.append(char(0x80)).append(char(0)).append(char(0));
    // The explicit length keeps the embedded zero bytes, which would otherwise end a plain C
    // string early.
    gif.append(QByteArray("\0\0\0\xFF\xFF\xFF", 6));
    gif.append(char(0x2C));
    word(0);
    word(0);
    word(width);
    word(height);
    gif.append(char(0));
    gif.append(QByteArray("\x02\x02\x44\x01\x00\x3B", 6));
    return writeFile(path, gif);
}

inline QString writeJpeg(const QString& path, int width, int height) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    image.save(path, "JPEG");
    return path;
}

// A picture in any format the picture reader writes ("PNG", "BMP", "ICO", "WEBP").
inline QString writePicture(const QString& path, int width, int height, const char* format) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::darkMagenta);
    image.save(path, format);
    return path;
}

// An SVG picture that declares its size.
inline QString writeSvg(const QString& path, int width, int height) {
    return writeFile(path,
                     QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\">"
                                    "<rect width=\"10\" height=\"10\" fill=\"red\"/></svg>")
                         .arg(width)
                         .arg(height)
                         .toUtf8());
}

inline QString writeWav(const QString& path) {
    // The size argument keeps the embedded zeros, so all 16 bytes are written.
    return writeFile(path, QByteArray("RIFF\x24\0\0\0WAVEfmt ", 16));
}

inline QStringList rowNames(const QTreeWidget& list) {
    QStringList names;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        names << list.topLevelItem(i)->text(0);
    // Sorted, so callers can compare names without depending on the list's row order.
    names.sort();
    return names;
}

inline void selectRows(QTreeWidget& list, const QStringList& names) {
    // Each row's selection is set from the name list: names that match no row select nothing, and
    // every row whose text appears, duplicates included, ends up selected.
    list.clearSelection();
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        list.topLevelItem(i)->setSelected(names.contains(list.topLevelItem(i)->text(0)));
}

} // namespace panetest
