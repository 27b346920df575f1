#include "platform/Charset.h"

#include <algorithm>
#include <array>
#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

namespace platform {

namespace {

// Units converted at a time, so a large text never needs a second copy of
// itself in the other form just to be compared.
constexpr int32_t kStep = 16 * 1024;

// The bytes whose meaning markup needs: TAB, the line ends, form feed and
// every printable ASCII character.
QByteArray markupBytes() {
    QByteArray bytes("\t\n\f\r");
    for (char c = 0x20; c < 0x7F; ++c)
        bytes += c;
    return bytes;
}

bool isMarkupByte(char32_t c) {
    return (c >= 0x20 && c < 0x7F) || c == u'\t' || c == u'\n' || c == u'\f' || c == u'\r';
}

// Runs the converter from `text`, handing each piece of bytes to `take`,
// which may stop the run by returning false. False when a character had no
// bytes or `take` stopped it.
template <typename Take> bool fromUnicode(UConverter* converter, QStringView text, Take take) {
    ucnv_resetFromUnicode(converter);
    std::array<char, kStep> buffer;
    const UChar* source = reinterpret_cast<const UChar*>(text.utf16());
    const UChar* const end = source + text.size();
    for (;;) {
        UErrorCode error = U_ZERO_ERROR;
        char* target = buffer.data();
        ucnv_fromUnicode(converter, &target, buffer.data() + buffer.size(), &source, end, nullptr, true,
                         &error);
        if (target != buffer.data() && !take(buffer.data(), qsizetype(target - buffer.data())))
            return false;
        if (error != U_BUFFER_OVERFLOW_ERROR)
            return U_SUCCESS(error);
    }
}

// The text of the bytes, or nothing when a byte sequence is not valid.
std::optional<QString> toUnicode(UConverter* converter, QByteArrayView bytes) {
    ucnv_resetToUnicode(converter);
    QString text;
    text.reserve(bytes.size());
    std::array<UChar, kStep> buffer;
    const char* source = bytes.data();
    const char* const end = source + bytes.size();
    for (;;) {
        UErrorCode error = U_ZERO_ERROR;
        UChar* target = buffer.data();
        ucnv_toUnicode(converter, &target, buffer.data() + buffer.size(), &source, end, nullptr, true,
                       &error);
        text.append(reinterpret_cast<const QChar*>(buffer.data()), qsizetype(target - buffer.data()));
        if (error == U_BUFFER_OVERFLOW_ERROR)
            continue;
        if (U_FAILURE(error))
            return std::nullopt;
        return text;
    }
}

} // namespace

Charset::Charset(std::shared_ptr<UConverter> converter) : m_converter(std::move(converter)) {}

std::optional<Charset> Charset::named(QStringView name) {
    const QStringView trimmed = name.trimmed();
    // An empty name is the converters' default charset, which no text names.
    if (trimmed.isEmpty() ||
        std::any_of(trimmed.begin(), trimmed.end(), [](QChar c) { return c.unicode() >= 0x80; }))
        return std::nullopt;
    const QByteArray label = trimmed.toLatin1();
    UErrorCode error = U_ZERO_ERROR;
    std::shared_ptr<UConverter> converter(ucnv_open(label.constData(), &error), ucnv_close);
    if (U_FAILURE(error) || !converter)
        return std::nullopt;
    // Stopping at the first character without bytes, or bytes without a
    // character, rather than putting a substitute in.
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &error);
    ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &error);
    if (U_FAILURE(error))
        return std::nullopt;
    Charset charset(std::move(converter));
    const QByteArray markup = markupBytes();
    if (charset.decodeExact(markup) != QString::fromLatin1(markup))
        return std::nullopt;
    return charset;
}

std::optional<QString> Charset::decodeExact(QByteArrayView bytes) const {
    std::optional<QString> text = toUnicode(m_converter.get(), bytes);
    if (!text)
        return std::nullopt;
    qsizetype compared = 0;
    const bool same = fromUnicode(m_converter.get(), *text, [&](const char* piece, qsizetype size) {
        if (bytes.size() - compared < size || bytes.sliced(compared, size) != QByteArrayView(piece, size))
            return false;
        compared += size;
        return true;
    });
    if (!same || compared != bytes.size())
        return std::nullopt;
    return text;
}

std::optional<QByteArray> Charset::encode(QStringView text) const {
    QByteArray bytes;
    bytes.reserve(text.size());
    const bool whole = fromUnicode(m_converter.get(), text, [&](const char* piece, qsizetype size) {
        bytes.append(piece, size);
        return true;
    });
    if (!whole)
        return std::nullopt;
    return bytes;
}

bool Charset::holds(char32_t character) const {
    if (isMarkupByte(character))
        return true;
    const QString text = QString::fromUcs4(&character, 1);
    return fromUnicode(m_converter.get(), text, [](const char*, qsizetype) { return true; });
}

} // namespace platform
