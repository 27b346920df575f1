#pragma once

#include <QByteArray>
#include <QString>

// A code snippet file: the start text, the three bytes 0xFF "<" 0xFF, and the
// end text, with nothing before or after. Written as UTF-8, which never holds
// the byte 0xFF, so the user's text cannot be taken for the separator; files
// in Windows-1252 (older ones) still read.
namespace panes {

struct Snippet {
    QString start;
    QString end;
};

// Split at the first separator; the start text loses its leading and
// trailing spaces (only spaces), the end text stays as it is. No separator:
// all of it is start text.
Snippet ParseSnippet(const QByteArray& bytes);
QByteArray ComposeSnippet(const QString& start, const QString& end);

// Reading and writing whole files; file errors reach the caller as platform::VbError.
Snippet ReadSnippet(const QString& path);
void WriteSnippet(const QString& path, const QString& start, const QString& end);

// The name shown for a snippet file: its name up to the first dot, blanks trimmed.
QString SnippetShownName(const QString& fileName);

} // namespace panes
