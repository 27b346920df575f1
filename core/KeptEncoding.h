#pragma once

#include "core/TextEscapes.h"
#include "platform/Codec.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace modMain {

// How a document of that name writes a character its charset cannot hold:
// a page as a numeric character reference, a style sheet as an escape;
// null for any other file.
const TextEscapes* DocumentEscapes(const QString& path);

// The bytes a file's text is written back as, in the encoding the file was
// read in. A text read in the charset it declares (TextEncoding::Declared:
// a page's META, a sheet's @charset, as `escapes` finds it) is written in
// the charset its text declares now, so the declaration and the bytes
// always agree, its characters in the forms they were read in. A text in a
// charset that lacks a character it now holds keeps that charset where its
// kind has escapes (`escapes`: a page's numeric character references, a
// style sheet's escapes): the character is written as one, so the other
// letters and the declared charset stay right. Where an escape would not be
// read as the character (in a page's script, style sheet or comment; in a
// sheet's comment), and in any text without escapes, the text changes to
// UTF-8 (and `encoding` with it) only when the user agrees; when the user
// will not, nothing comes back and nothing is to be written. Text that
// declares a charset other than UTF-8 becomes UTF-8 with a byte order mark,
// which readers follow before the declaration.
std::optional<QByteArray> EncodeKept(const QString& text, platform::TextEncoding& encoding,
                                     const TextEscapes* escapes, const QString& fileName);

// What EncodeKept gives without a question: the bytes in the encoding the
// text was read in (`encoding` becoming the one written), or nothing where
// only UTF-8 would hold the text. It asks nothing and reads no setting, so
// it may run on a thread of its own.
std::optional<QByteArray> EncodeAsRead(const QString& text, platform::TextEncoding& encoding,
                                       const TextEscapes* escapes);

// The same for the file of that name, with the escapes of its kind
// (DocumentEscapes).
std::optional<QByteArray> EncodeKept(const QString& text, platform::TextEncoding& encoding,
                                     const QString& fileName);

// The bytes of a text that is written without a question: a copy made from
// a file for others to read (a published copy), which leaves the file itself
// as it is, or an image map, whose encoding never changes by a word of the
// user's. Written as EncodeKept writes them, but where the encoding cannot
// hold the text it is UTF-8 without a question (with a byte order mark
// where the text declares another charset), never a text with characters
// lost. `encoding` becomes the one written.
QByteArray EncodeCopy(const QString& text, platform::TextEncoding& encoding, const TextEscapes* escapes);

} // namespace modMain
