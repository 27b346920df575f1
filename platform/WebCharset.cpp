/*
 * Resolves a declared charset label into one of three codecs: built-in UTF-8, the byte-exact
 * Windows-1252 codec or a system converter. Decoding, encoding, the noted encoding and character
 * coverage all branch on that kind. named() builds the converter kind only with a converter
 * present, which is why the default branches may dereference it.
 */
#include "platform/WebCharset.h"

#include "platform/WebEncodings.h"

namespace platform {

WebCharset::WebCharset(Kind kind, QString name, std::optional<Charset> converter)
    : m_kind(kind), m_name(std::move(name)), m_converter(std::move(converter)) {}

// The web table collapses aliases: "latin1" becomes Windows-1252 and "utf-16le" becomes UTF-8. Any
// other label, whether the table knows it or not, goes to Charset::named as trimmed, and that text
// becomes the name.
std::optional<WebCharset> WebCharset::named(QStringView label) {
    const QString trimmed = label.trimmed().toString();
    if (trimmed.isEmpty())
        return std::nullopt;
    if (const WebEncoding* encoding = WebEncodingOfLabel(trimmed)) {
        const QByteArrayView name(encoding->name);
        if (name == "UTF-8" || name == "UTF-16BE" || name == "UTF-16LE")
            return WebCharset(Kind::Utf8, QStringLiteral("UTF-8"));
        if (name == "windows-1252" || name == "x-user-defined")
            return windows1252();
    }
    std::optional<Charset> converter = Charset::named(trimmed);
    if (!converter)
        return std::nullopt;
    return WebCharset(Kind::Converter, trimmed, std::move(converter));
}

WebCharset WebCharset::windows1252() {
    return WebCharset(Kind::Windows1252, QStringLiteral("Windows-1252"));
}

TextEncoding WebCharset::utf8Under(QStringView label) {
    if (label.trimmed().isEmpty())
        return TextEncoding::Utf8;
    const std::optional<WebCharset> charset = named(label);
    // A label with no charset at all also gets the mark, because named() is then empty.
    return charset && charset->m_kind == Kind::Utf8 ? TextEncoding::Utf8 : TextEncoding::Utf8Bom;
}

std::optional<DecodedText> WebCharset::decode(QByteArrayView bytes) const {
    switch (m_kind) {
    case Kind::Utf8: {
        if (!isValidUtf8(bytes))
            return std::nullopt;
        // As any document's UTF-8 is read; bytes that read as something
        // else there (UTF-16 without a mark) are not taken as UTF-8 here.
        DecodedText read = decodeText(bytes);
        return read.encoding == TextEncoding::Utf8 ? std::optional(std::move(read)) : std::nullopt;
    }
    case Kind::Windows1252:
        // Every byte has a character in it.
        return DecodedText{fromCp1252(bytes), TextEncoding::Cp1252};
    default: {
        CharsetForms forms;
        // The forms record how characters were written, and declared() keeps them so that encode()
        // can write them back the same way.
        std::optional<QString> text = m_converter->decodeExact(bytes, &forms);
        if (!text)
            return std::nullopt;
        return DecodedText{std::move(*text), TextEncoding::declared(std::move(forms))};
    }
    }
}

std::optional<QByteArray> WebCharset::encode(QStringView text, const TextEncoding& read) const {
    switch (m_kind) {
    case Kind::Utf8:
        return text.toUtf8();
    case Kind::Windows1252: {
        bool lossless = false;
        QByteArray bytes = toCp1252(text, &lossless);
        // One character that Windows-1252 cannot hold fails the whole text; nothing is replaced.
        return lossless ? std::optional(std::move(bytes)) : std::nullopt;
    }
    default:
        return m_converter->encode(text, &read.forms());
    }
}

TextEncoding WebCharset::written(const TextEncoding& read) const {
    switch (m_kind) {
    case Kind::Utf8:
        return TextEncoding::Utf8;
    case Kind::Windows1252:
        return TextEncoding::Cp1252;
    default:
        // Forms read under another converter mean nothing to this one, so a plain Declared is
        // noted instead.
        return read.forms().converter == m_converter->converterName() ? read
                                                                      : TextEncoding(TextEncoding::Declared);
    }
}

bool WebCharset::holds(char32_t character) const {
    switch (m_kind) {
    case Kind::Utf8:
        return true;
    case Kind::Windows1252:
        // Characters above U+FFFF never fit, and a negative cp1252Byte marks a character with no
        // byte.
        return character <= 0xFFFF && cp1252Byte(char16_t(character)) >= 0;
    default:
        return m_converter->holds(character);
    }
}

} // namespace platform
