#pragma once

// Files for the FTP benchmarks: made of a pattern that differs with the
// seed, so that a file mixed up with another one does not compare equal.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <algorithm>

namespace ftpbench {

inline void writeBytes(const QString& path, qint64 size, int seed) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    QByteArray block(qsizetype(std::min<qint64>(size, 1 << 20)), '\0');
    for (qsizetype i = 0; i < block.size(); ++i)
        block[i] = char(i * 131 + i / 7 + seed);
    for (qint64 written = 0; written < size && !block.isEmpty(); written += block.size())
        file.write(block.constData(), std::min<qint64>(block.size(), size - written));
}

inline bool sameFile(const QString& a, const QString& b) {
    QFile x(a), y(b);
    if (!x.open(QIODevice::ReadOnly) || !y.open(QIODevice::ReadOnly) || x.size() != y.size())
        return false;
    while (!x.atEnd())
        if (x.read(1 << 20) != y.read(1 << 20))
            return false;
    return true;
}

} // namespace ftpbench
