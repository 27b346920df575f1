#pragma once

#include "platform/Codec.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <functional>

// How an HTML page's and a style sheet's bytes are read, and where in a
// page a numeric character reference is read as the character it stands
// for.
namespace modMain {

// The charset name the page's META declares before its body starts, as
// written (trimmed); empty when it declares none.
QString DeclaredLabelIn(QStringView page);

// The charset of a Content-Type value ("text/html; charset=KOI8-R"); empty
// when it names none.
QString CharsetInContentType(QStringView contentType);

// A page's text: a byte order mark decides first; then the page's own
// declaration, when its bytes are valid in it (any charset the system's
// converters know, read byte for byte: TextEncoding::Declared); otherwise
// as platform::decodeText reads any document (UTF-8 when valid, else
// Windows-1252). An all-ASCII page that declares a charset stays in it, so
// that its next letter beyond ASCII is saved as the page says.
platform::DecodedText DecodePage(QByteArrayView bytes);

// The charset name of the @charset rule a style sheet starts with, as
// written; empty when it starts with none. Browsers take the rule only at
// the very start and only as `@charset "name";`.
QString SheetLabelIn(QStringView sheet);

// A style sheet's text, as browsers read one: a byte order mark decides
// first; then the charset its @charset rule names, when its bytes are valid
// in it (TextEncoding::Declared for a charset other than UTF-8 and
// Windows-1252); otherwise as platform::decodeText reads any document.
platform::DecodedText DecodeSheet(QByteArrayView bytes);

// Whether a document of that name is a page (HTML or ASP): its own charset
// declaration decides how it is read, and its numeric character references
// stand for the characters its charset lacks.
bool IsPageDocument(const QString& path);

// Whether a document of that name is a style sheet (".css").
bool IsSheetDocument(const QString& path);

// A document's text as read: a page (IsPageDocument) as DecodePage reads it,
// a style sheet as DecodeSheet does, any other as platform::decodeText does.
platform::DecodedText DecodeDocument(const QString& path, QByteArrayView bytes);
// The same reading, chosen by the name (which the settings may decide) now:
// what it gives reads only the bytes it is handed, on any thread.
std::function<platform::DecodedText(QByteArrayView)> DocumentDecoder(const QString& path);

// A page downloaded with the server's Content-Type, read as browsers read
// it: a byte order mark first, then the server's charset (when the page's
// bytes are valid in it), then the page's own declaration as DecodePage
// reads it, then the bytes. Text read in the server's charset where the
// page declares none or another is to be saved as UTF-8, which a later
// reading finds, with a byte order mark when the page declares some other
// charset, so that no reader takes that declaration; never in two charsets.
platform::DecodedText DecodeWebPage(QByteArray&& bytes, QStringView contentType);

// The index of the first character (both halves of a pair taken as one)
// for which `needsReference` holds that stands where a reference would not
// be read as the character: in a comment or declaration, or in the text of
// an element whose content is no markup (script, style, xmp, iframe,
// noembed, noframes, plaintext); -1 when there is none.
qsizetype FirstUnreferencedAt(QStringView page, const std::function<bool(char32_t)>& needsReference);

// The page with each character for which `needsReference` holds written as
// a numeric character reference ("&#20013;", one for a whole pair).
QString WithReferences(QStringView page, const std::function<bool(char32_t)>& needsReference);

} // namespace modMain
