#pragma once

// What other programs do to a file without changing its bytes (a touch, a
// chmod, a backup restoring times, a tool writing the same bytes anew and
// renaming them over the name), and the smallest change that is one: what a
// program's save must tell apart before it asks "was changed by another
// program".

#include <QByteArray>
#include <QFile>
#include <QString>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <vector>

namespace testenv {

struct FileChange {
    const char* what;
    std::function<void(const QString& path)> make;
};

inline QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void putBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

// Changes of state alone: the bytes stay those the program read.
inline const std::vector<FileChange>& sameBytesChanges() {
    static const std::vector<FileChange> changes = {
        {"touched",
         [](const QString& path) {
             struct timespec later[2] = {{0, UTIME_NOW}, {0, 0}};
             ::clock_gettime(CLOCK_REALTIME, &later[1]);
             later[1].tv_sec += 60;
             ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), later, 0);
         }},
        {"its mode changed", [](const QString& path) { ::chmod(QFile::encodeName(path).constData(), 0640); }},
        {"the same bytes renamed over the name",
         [](const QString& path) {
             putBytes(path + ".tmp", fileBytes(path));
             ::rename(QFile::encodeName(path + ".tmp").constData(), QFile::encodeName(path).constData());
         }},
        {"the same bytes written in place", [](const QString& path) { putBytes(path, fileBytes(path)); }},
    };
    return changes;
}

// One byte other, the size and times as they were.
inline void changeOneByte(const QString& path) {
    struct stat before {};
    ::stat(QFile::encodeName(path).constData(), &before);
    QByteArray bytes = fileBytes(path);
    bytes[0] = bytes[0] == 'x' ? 'y' : 'x';
    QFile file(path);
    if (file.open(QIODevice::ReadWrite))
        file.write(bytes);
    file.close();
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0);
}

} // namespace testenv
