#pragma once

#include "platform/Codec.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <functional>

// How an HTML page's bytes are read, and where in a page a numeric
// character reference is read as the character it stands for.
namespace modMain {

// What a page's own META element (charset, or http-equiv Content-Type with
// a charset in its content) declares, before the body starts.
enum class DeclaredCharset {
    None,
    Utf8,
    // windows-1252 under any of the names browsers read as it
    // (iso-8859-1, latin1, us-ascii, cp1252, ...).
    Windows1252,
    // One this program has no reader for: the bytes decide.
    Other,
};

DeclaredCharset DeclaredCharsetOf(QByteArrayView page);

// A page's text: a byte order mark decides first; then the page's own
// declaration, when its bytes are valid in it; otherwise as
// platform::decodeText reads any document (UTF-8 when valid, else
// Windows-1252). An all-ASCII page that declares windows-1252 stays
// Windows-1252, so that its next accented letter is saved as the page says.
platform::DecodedText DecodePage(QByteArrayView bytes);

// The index of the first character for which `needsReference` holds that
// stands where a reference would not be read as the character: in a
// comment or declaration, or in the text of an element whose content is no
// markup (script, style, xmp, iframe, noembed, noframes, plaintext); -1
// when there is none.
qsizetype FirstUnreferencedAt(QStringView page, const std::function<bool(QChar)>& needsReference);

} // namespace modMain
