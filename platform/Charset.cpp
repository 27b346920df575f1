#include "platform/Charset.h"

#include "platform/WebEncodings.h"

#include <QSet>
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

// Converters that read every character alone, from its own bytes: a
// character's form in a file can be told apart only in them.
bool readsCharactersAlone(UConverter* converter) {
    switch (ucnv_getType(converter)) {
    case UCNV_SBCS:
    case UCNV_DBCS:
    case UCNV_MBCS:
    case UCNV_LATIN_1:
    case UCNV_US_ASCII:
        return true;
    default:
        return false;
    }
}

// The converter's name for a label: the encoding browsers read under it when
// they know the label and the system has its converter, else the label.
QByteArray converterFor(QStringView label) {
    const WebEncoding* encoding = WebEncodingOfLabel(label);
    return encoding && encoding->converter ? QByteArray(encoding->converter) : label.toLatin1();
}

} // namespace

Charset::Charset(std::shared_ptr<UConverter> converter) : m_converter(std::move(converter)) {}

std::optional<Charset> Charset::named(QStringView name) {
    const QStringView trimmed = name.trimmed();
    // An empty name is the converters' default charset, which no text names.
    if (trimmed.isEmpty() ||
        std::any_of(trimmed.begin(), trimmed.end(), [](QChar c) { return c.unicode() >= 0x80; }))
        return std::nullopt;
    const QByteArray label = converterFor(trimmed);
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

QString Charset::converterName() const {
    UErrorCode error = U_ZERO_ERROR;
    return QString::fromLatin1(ucnv_getName(m_converter.get(), &error));
}

template <typename Take> bool Charset::bytesOf(QStringView text, const CharsetForms* forms, Take take) const {
    if (!forms || forms->bytes.isEmpty() || forms->converter != converterName())
        return fromUnicode(m_converter.get(), text, take);
    qsizetype run = 0;
    for (qsizetype i = 0; i < text.size();) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const char32_t character = pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
        const auto form = forms->bytes.constFind(character);
        const qsizetype next = i + (pair ? 2 : 1);
        if (form != forms->bytes.cend()) {
            if (!fromUnicode(m_converter.get(), text.sliced(run, i - run), take) ||
                !take(form->constData(), form->size()))
                return false;
            run = next;
        }
        i = next;
    }
    return fromUnicode(m_converter.get(), text.sliced(run), take);
}

std::optional<QHash<char32_t, QByteArray>> Charset::otherFormsIn(QByteArrayView bytes) const {
    UConverter* converter = m_converter.get();
    ucnv_resetToUnicode(converter);
    QHash<char32_t, QByteArray> own; // what the converter writes for each character met
    QHash<char32_t, QByteArray> other;
    QSet<char32_t> ownMet;
    const char* source = bytes.data();
    const char* const end = source + bytes.size();
    while (source < end) {
        const char* const start = source;
        UErrorCode error = U_ZERO_ERROR;
        const UChar32 character = ucnv_getNextUChar(converter, &source, end, &error);
        if (U_FAILURE(error) || source == start)
            return std::nullopt;
        const QByteArrayView read(start, source - start);
        const char32_t code = char32_t(character);
        auto written = own.find(code);
        if (written == own.end())
            written = own.insert(code, encode(QString::fromUcs4(&code, 1)).value_or(QByteArray()));
        // One character in two forms could not be written back as it stood.
        if (*written == read) {
            if (other.contains(code))
                return std::nullopt;
            ownMet.insert(code);
            continue;
        }
        const auto seen = other.constFind(code);
        if (seen != other.cend() ? *seen != read : ownMet.contains(code))
            return std::nullopt;
        other.insert(code, read.toByteArray());
    }
    return other;
}

std::optional<QString> Charset::decodeExact(QByteArrayView bytes, CharsetForms* forms) const {
    std::optional<QString> text = toUnicode(m_converter.get(), bytes);
    if (!text)
        return std::nullopt;
    CharsetForms found{converterName(), {}};
    const auto sameBytes = [&] {
        qsizetype compared = 0;
        const bool same = bytesOf(*text, &found, [&](const char* piece, qsizetype size) {
            if (bytes.size() - compared < size || bytes.sliced(compared, size) != QByteArrayView(piece, size))
                return false;
            compared += size;
            return true;
        });
        return same && compared == bytes.size();
    };
    if (!sameBytes()) {
        if (!forms || !readsCharactersAlone(m_converter.get()))
            return std::nullopt;
        std::optional<QHash<char32_t, QByteArray>> other = otherFormsIn(bytes);
        if (!other)
            return std::nullopt;
        found.bytes = std::move(*other);
        if (!sameBytes())
            return std::nullopt;
    }
    if (forms)
        *forms = std::move(found);
    return text;
}

std::optional<QByteArray> Charset::encode(QStringView text, const CharsetForms* forms) const {
    QByteArray bytes;
    bytes.reserve(text.size());
    const bool whole = bytesOf(text, forms, [&](const char* piece, qsizetype size) {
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
