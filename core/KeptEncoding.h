#pragma once

#include "platform/Codec.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace modMain {

// The bytes a file's text is written back as, in the encoding the file was
// read in. A Windows-1252 text holding a character the code page has no
// byte for keeps that encoding in an HTML file (`html`): the character is
// written as a numeric character reference, so the page's other accented
// letters and its declared charset stay right. Where a reference would not
// be read as the character (in a script, a style sheet or a comment), and
// in any other file, the text changes to UTF-8 (and `encoding` with it)
// only when the user agrees; when the user will not, nothing comes back and
// nothing is to be written.
std::optional<QByteArray> EncodeKept(const QString& text, platform::TextEncoding& encoding, bool html,
                                     const QString& fileName);

// The same without asking anyone (work kept while the program is told to
// end): where EncodeKept would ask, the text becomes UTF-8.
QByteArray EncodeKeptWithoutAsking(const QString& text, platform::TextEncoding& encoding, bool html);

} // namespace modMain
