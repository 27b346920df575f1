#include "panes/SnippetFile.h"

#include "core/FileHelpers.h"
#include "platform/Codec.h"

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

// The Windows-1252 codec maps each byte to one character and back, so the file's text splits as its bytes do.
Snippet ReadSnippet(const QString& path) {
    return ParseSnippet(platform::toCp1252(modMain::ReadWholeFile(path)));
}

void WriteSnippet(const QString& path, const QString& start, const QString& end) {
    modMain::WriteWholeFile(path, platform::fromCp1252(ComposeSnippet(start, end)));
}

QString SnippetShownName(const QString& fileName) {
    return fileName.section(u'.', 0, 0).trimmed();
}

} // namespace panes
