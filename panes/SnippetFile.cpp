#include "panes/SnippetFile.h"

#include "platform/Codec.h"
#include "platform/FileErrors.h"
#include "platform/VbError.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace panes {

namespace {

const QByteArray& separator() {
    static const QByteArray bytes("\xFF<\xFF", 3);
    return bytes;
}

QString trimSpaces(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == u' ')
        ++first;
    while (last > first && text.at(last - 1) == u' ')
        --last;
    return text.mid(first, last - first);
}

} // namespace

Snippet ParseSnippet(const QByteArray& bytes) {
    // Split on the bytes before decoding: 0xFF is a character of its own in Windows-1252.
    const qsizetype at = bytes.indexOf(separator());
    if (at < 0)
        return {trimSpaces(platform::fromCp1252(bytes)), QString()};
    return {trimSpaces(platform::fromCp1252(bytes.left(at))),
            platform::fromCp1252(bytes.mid(at + separator().size()))};
}

QByteArray ComposeSnippet(const QString& start, const QString& end) {
    return platform::toCp1252(start) + separator() + platform::toCp1252(end);
}

Snippet ReadSnippet(const QString& path) {
    if (QFileInfo(path).isDir())
        throw platform::VbError(75, platform::errorDescription(75));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw platform::fileError(file, false);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw platform::fileError(file, false);
    return ParseSnippet(bytes);
}

void WriteSnippet(const QString& path, const QString& start, const QString& end) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw platform::fileError(file, true);
    const QByteArray bytes = ComposeSnippet(start, end);
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw platform::fileError(file, true);
}

QString SnippetShownName(const QString& fileName) {
    return fileName.section(u'.', 0, 0).trimmed();
}

} // namespace panes
