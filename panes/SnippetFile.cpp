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
    // Split on the bytes before decoding. The byte 0xFF never occurs in
    // UTF-8, so in a file written as UTF-8 the first separator is the one.
    const qsizetype at = bytes.indexOf(separator());
    const QByteArray startBytes = at < 0 ? bytes : bytes.left(at);
    const QByteArray endBytes = at < 0 ? QByteArray() : bytes.mid(at + separator().size());
    // Both halves valid UTF-8: written as UTF-8 (plain ASCII reads the same
    // either way); otherwise an older file in Windows-1252.
    const platform::TextEncoding encoding = platform::decodeText(startBytes + endBytes).encoding;
    if (encoding != platform::TextEncoding::Utf8 && encoding != platform::TextEncoding::Utf8Bom)
        return {trimSpaces(platform::fromCp1252(startBytes)), platform::fromCp1252(endBytes)};
    QString start = QString::fromUtf8(startBytes);
    if (start.startsWith(QChar(0xFEFF)))
        start.remove(0, 1);
    return {trimSpaces(start), QString::fromUtf8(endBytes)};
}

QByteArray ComposeSnippet(const QString& start, const QString& end) {
    return start.toUtf8() + separator() + end.toUtf8();
}

// The Windows-1252 codec maps each byte to one character and back, so the whole-file helpers carry the bytes
// exactly.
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
