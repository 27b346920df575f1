#include "Codec.h"

#include <QStringDecoder>
#include <array>

namespace platform {

namespace {

// Characters of the bytes 0x80 to 0x9F; the rest of the code page equals
// Latin-1.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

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

QByteArray toUtf16(QStringView text, bool bigEndian) {
    QByteArray bytes(2 * (text.size() + 1), Qt::Uninitialized);
    char* out = bytes.data();
    auto put = [&](qsizetype at, char16_t unit) {
        out[2 * at + (bigEndian ? 0 : 1)] = char(unit >> 8);
        out[2 * at + (bigEndian ? 1 : 0)] = char(unit & 0xFF);
    };
    put(0, 0xFEFF);
    for (qsizetype i = 0; i < text.size(); ++i)
        put(i + 1, text[i].unicode());
    return bytes;
}

} // namespace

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

DecodedText decodeText(QByteArrayView bytes) {
    static constexpr QByteArrayView kBom("\xEF\xBB\xBF");
    static constexpr QByteArrayView kUtf16Le("\xFF\xFE");
    static constexpr QByteArrayView kUtf16Be("\xFE\xFF");
    const bool wholePairs = bytes.size() % 2 == 0;
    if (wholePairs && bytes.startsWith(kUtf16Le))
        return {fromUtf16(bytes.sliced(2), false), TextEncoding::Utf16LeBom};
    if (wholePairs && bytes.startsWith(kUtf16Be))
        return {fromUtf16(bytes.sliced(2), true), TextEncoding::Utf16BeBom};
    if (bytes.startsWith(kBom) && isValidUtf8(bytes.sliced(3)))
        return {QString::fromUtf8(bytes.sliced(3)), TextEncoding::Utf8Bom};
    if (isValidUtf8(bytes))
        return {QString::fromUtf8(bytes), TextEncoding::Utf8};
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
    if (bytes.size() % 2 == 0 && (view.startsWith("\xFF\xFE") || view.startsWith("\xFE\xFF")))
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
        const QString piece = utf8 ? QString::fromUtf8(step) : fromCp1252(step);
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
        return toUtf16(text, false);
    case TextEncoding::Utf16BeBom:
        return toUtf16(text, true);
    default:
        return text.toUtf8();
    }
}

} // namespace platform
