#pragma once

#include "platform/Charset.h"
#include "platform/Codec.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>

namespace platform {

// The charset a text declares, its label resolved once through the web's
// table (WebEncodingOfLabel) as browsers read a page's own declaration:
// UTF-8 (a declared UTF-16 too, whose markup could not have been read to
// find the declaration), Windows-1252 (iso-8859-1, ascii, latin1,
// x-user-defined, ...: our byte-exact codec), or another charset of the
// system's converters (TextEncoding::Declared). Reading, writing and what
// it can hold all go through this one value: pages, style sheets, maps,
// kept and published copies.
class WebCharset {
public:
    // Nothing for an empty label, or one that names no charset the system
    // has for markup (platform::Charset::named).
    static std::optional<WebCharset> named(QStringView label);
    static WebCharset windows1252();

    // How a text that declares `label` is written as UTF-8: with a byte
    // order mark, which readers follow before the declaration, when the
    // label is any but UTF-8's (one the system has no charset for too);
    // without one when it declares none or UTF-8.
    static TextEncoding utf8Under(QStringView label);

    // As the user knows it: "UTF-8", "Windows-1252", else the label.
    const QString& name() const { return m_name; }

    // The text of the bytes and how it was read (Utf8, Cp1252, or Declared
    // with the forms of its characters that need it, see
    // Charset::decodeExact), when the bytes are valid in the charset and
    // come back from the text byte for byte; nothing otherwise. UTF-8 bytes
    // keep a byte order mark they start with as a character.
    std::optional<DecodedText> decode(QByteArrayView bytes) const;

    // The bytes of the text (its characters in the forms `read` carries,
    // where they are this charset's), or nothing when it holds a character
    // the charset has no bytes for.
    std::optional<QByteArray> encode(QStringView text, const TextEncoding& read = TextEncoding()) const;

    // How a text written by encode() is noted: Utf8, Cp1252, or Declared
    // with the forms `read` carries where they are this charset's.
    TextEncoding written(const TextEncoding& read) const;

    // Whether the charset has bytes for the character.
    bool holds(char32_t character) const;

private:
    enum class Kind { Utf8, Windows1252, Converter };
    WebCharset(Kind kind, QString name, std::optional<Charset> converter = std::nullopt);

    Kind m_kind;
    QString m_name;
    std::optional<Charset> m_converter;
};

} // namespace platform
