#include "Codec.h"

#include "platform/VbError.h"

#include <QDir>
#include <QStringDecoder>
#include <array>
#include <optional>

namespace platform {

namespace {

// Characters of the bytes 0x80 to 0x9F; the rest of the code page equals
// Latin-1.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Valid UTF-8 as text, every U+FEFF kept: one that starts the bytes given
// here is a character of the text (the mark, when there is one, was cut off
// before), never dropped as QString::fromUtf8 would.
QString fromUtf8(QByteArrayView bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

// UTF-16 code units taken as they stand (a lone surrogate too), so that
// the text gives back the very bytes it came from.
QString fromUtf16(QByteArrayView bytes, bool bigEndian) {
    QString text(bytes.size() / 2, Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        out[i / 2] = QChar(char16_t(bigEndian ? first << 8 | second : second << 8 | first));
    }
    return text;
}

QByteArray toUtf16(QStringView text, bool bigEndian, bool marked) {
    const qsizetype first = marked ? 1 : 0;
    QByteArray bytes(2 * (text.size() + first), Qt::Uninitialized);
    char* out = bytes.data();
    auto put = [&](qsizetype at, char16_t unit) {
        out[2 * at + (bigEndian ? 0 : 1)] = char(unit >> 8);
        out[2 * at + (bigEndian ? 1 : 0)] = char(unit & 0xFF);
    };
    if (marked)
        put(0, 0xFEFF);
    for (qsizetype i = 0; i < text.size(); ++i)
        put(i + first, text[i].unicode());
    return bytes;
}

// Whether the bytes are UTF-16 without a mark, read in that byte order: text
// of Latin letters and markup in it has every other byte NUL, which no
// UTF-8 or Windows-1252 text has. Each unit is a character (no NUL, no half
// of a pair alone) and most have a NUL high byte.
bool isUnmarkedUtf16(QByteArrayView bytes, bool bigEndian) {
    const qsizetype units = bytes.size() / 2;
    qsizetype narrow = 0;
    bool pairOpen = false;
    for (qsizetype i = 0; i < units; ++i) {
        const auto high = static_cast<unsigned char>(bytes[2 * i + (bigEndian ? 0 : 1)]);
        const auto low = static_cast<unsigned char>(bytes[2 * i + (bigEndian ? 1 : 0)]);
        const char16_t unit = char16_t(high << 8 | low);
        if (unit == 0 || QChar::isLowSurrogate(unit) != pairOpen)
            return false;
        pairOpen = QChar::isHighSurrogate(unit);
        narrow += high == 0 ? 1 : 0;
    }
    return !pairOpen && narrow * 2 > units;
}

// The byte order of UTF-16 bytes without a mark, when they are such text.
std::optional<bool> unmarkedUtf16Order(QByteArrayView bytes) {
    // Text without a NUL byte, as nearly every file is, is passed at once.
    if (bytes.size() < 2 || bytes.size() % 2 != 0 || !bytes.contains('\0'))
        return std::nullopt;
    for (const bool bigEndian : {false, true}) {
        if (isUnmarkedUtf16(bytes, bigEndian))
            return bigEndian;
    }
    return std::nullopt;
}

} // namespace

// Checked in steps that each end on a character boundary, so a large text
// is never decoded whole just to be judged.
bool isValidUtf8(QByteArrayView bytes) {
    constexpr qsizetype kStep = 1024 * 1024;
    for (qsizetype from = 0; from < bytes.size();) {
        qsizetype end = std::min(bytes.size(), from + kStep);
        for (int back = 0;
             back < 3 && end < bytes.size() && end > from + 1 && (uchar(bytes[end]) & 0xC0) == 0x80; ++back)
            --end;
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString ignored = decoder.decode(bytes.sliced(from, end - from));
        if (decoder.hasError())
            return false;
        from = end;
    }
    return true;
}

char16_t cp1252Char(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F)
        return kHighControls[byte - 0x80];
    return byte;
}

int cp1252Byte(char16_t ch) {
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF))
        return ch;
    for (size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == ch)
            return int(0x80 + i);
    }
    return -1;
}

QString fromCp1252(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = QChar(cp1252Char(static_cast<unsigned char>(bytes[i])));
    return text;
}

QByteArray toCp1252(QStringView text, bool* lossless) {
    QByteArray bytes(text.size(), Qt::Uninitialized);
    bool all = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int b = cp1252Byte(text[i].unicode());
        all = all && b >= 0;
        bytes[i] = char(b >= 0 ? b : '?');
    }
    if (lossless)
        *lossless = all;
    return bytes;
}

bool fitsCp1252(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return cp1252Byte(c.unicode()) >= 0; });
}

QByteArray toCp1252WithReferences(QStringView text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int b = cp1252Byte(text[i].unicode());
        if (b >= 0) {
            bytes += char(b);
            continue;
        }
        char32_t code = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        bytes += "&#" + QByteArray::number(uint(code)) + ';';
    }
    return bytes;
}

TextEncoding TextEncoding::declared(CharsetForms forms) {
    TextEncoding encoding(Declared);
    encoding.m_forms = std::move(forms);
    return encoding;
}

DecodedText decodeText(QByteArrayView bytes) {
    static constexpr QByteArrayView kBom("\xEF\xBB\xBF");
    static constexpr QByteArrayView kUtf16Le("\xFF\xFE");
    static constexpr QByteArrayView kUtf16Be("\xFE\xFF");
    const bool wholePairs = bytes.size() % 2 == 0;
    if (wholePairs && bytes.startsWith(kUtf16Le))
        return {fromUtf16(bytes.sliced(2), false), TextEncoding::Utf16LeBom};
    if (wholePairs && bytes.startsWith(kUtf16Be))
        return {fromUtf16(bytes.sliced(2), true), TextEncoding::Utf16BeBom};
    if (const std::optional<bool> bigEndian = unmarkedUtf16Order(bytes))
        return {fromUtf16(bytes, *bigEndian), *bigEndian ? TextEncoding::Utf16Be : TextEncoding::Utf16Le};
    if (bytes.startsWith(kBom) && isValidUtf8(bytes.sliced(3)))
        return {fromUtf8(bytes.sliced(3)), TextEncoding::Utf8Bom};
    if (isValidUtf8(bytes))
        return {fromUtf8(bytes), TextEncoding::Utf8};
    return {fromCp1252(bytes), TextEncoding::Cp1252};
}

namespace {

// Bytes decoded at a time while the input gives its memory back.
constexpr qsizetype kDecodeStep = 4 * 1024 * 1024;

// The UTF-16 length of valid UTF-8: one unit a character, two for those
// beyond the basic plane (four-byte sequences).
qsizetype utf16Length(QByteArrayView utf8) {
    qsizetype units = 0;
    for (const char byte : utf8) {
        const uchar b = uchar(byte);
        units += ((b & 0xC0) != 0x80 ? 1 : 0) + (b >= 0xF0 ? 1 : 0);
    }
    return units;
}

} // namespace

DecodedText decodeTextConsuming(QByteArray&& bytes) {
    static constexpr QByteArrayView kBom("\xEF\xBB\xBF");
    const QByteArrayView view(bytes);
    if (bytes.size() % 2 == 0 &&
        (view.startsWith("\xFF\xFE") || view.startsWith("\xFE\xFF") || unmarkedUtf16Order(view)))
        return decodeText(std::exchange(bytes, QByteArray()));
    const bool marked = view.startsWith(kBom) && isValidUtf8(view.sliced(3));
    const bool utf8 = marked || isValidUtf8(view);
    const qsizetype start = marked ? kBom.size() : 0;
    DecodedText decoded{QString(), marked ? TextEncoding::Utf8Bom
                                   : utf8 ? TextEncoding::Utf8
                                          : TextEncoding::Cp1252};
    // The text is made at its full length but filled from its end, each step
    // of the input cut off once decoded: memory a page of text takes up is
    // given back by the bytes it came from, so the two together never hold
    // much more than the text alone.
    qsizetype filled = utf8 ? utf16Length(view.sliced(start)) : bytes.size() - start;
    decoded.text = QString(filled, Qt::Uninitialized);
    for (qsizetype end = bytes.size(); end > start;) {
        qsizetype from = std::max(start, end - kDecodeStep);
        while (utf8 && from > start && (uchar(bytes[from]) & 0xC0) == 0x80)
            --from;
        const QByteArrayView step = QByteArrayView(bytes).sliced(from, end - from);
        const QString piece = utf8 ? fromUtf8(step) : fromCp1252(step);
        filled -= piece.size();
        std::copy(piece.cbegin(), piece.cend(), decoded.text.data() + filled);
        end = from;
        bytes.truncate(end);
        bytes.squeeze();
    }
    return decoded;
}

QByteArray encodeText(QStringView text, TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Cp1252:
        return toCp1252(text);
    case TextEncoding::Utf8Bom:
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    case TextEncoding::Utf16LeBom:
        return toUtf16(text, false, true);
    case TextEncoding::Utf16BeBom:
        return toUtf16(text, true, true);
    case TextEncoding::Utf16Le:
        return toUtf16(text, false, false);
    case TextEncoding::Utf16Be:
        return toUtf16(text, true, false);
    case TextEncoding::Declared:
        // Any other charset would write the page under a label that says
        // something else.
        throw VbError(5, QStringLiteral("Invalid procedure call or argument"));
    default:
        return text.toUtf8();
    }
}

DecodedText decodeTextFile(QByteArrayView bytes, const QString& path) {
    return textOfFile(decodeText(bytes), path);
}

DecodedText textOfFile(DecodedText read, const QString& path) {
    if (read.text.contains(QChar(0)))
        throw VbError(321,
                      QStringLiteral("Invalid file format: %1 is no text in UTF-8, UTF-16 or Windows-1252.")
                          .arg(QDir::toNativeSeparators(path)),
                      path);
    return read;
}

} // namespace platform
