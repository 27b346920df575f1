/*
 * Reads character references in text and attribute values the way a browser does, and writes
 * attribute values that read back unchanged. DecodeCharacterReferences walks the text and asks
 * CharacterReferenceAt at each "&". That function sends "&#" forms to numericReference and named
 * ones to MatchEntity, and the decoder then appends the one or two code points returned.
 * EscapeAttributeValue goes the other way.
 */
#include "core/CharacterReferences.h"

#include "core/HtmlEntities.h"

#include <algorithm>

namespace modMain {

namespace {

bool isAsciiAlnum(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

// The characters browsers put for the C1 control codes in a numeric reference.
char32_t windows1252(char32_t c) {
    static const char16_t table[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                       0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
    // Only 0x80 to 0x9F go through the 32-entry table; every other code point passes unchanged.
    return c >= 0x80 && c <= 0x9F ? table[c - 0x80] : c;
}

int digitValue(QChar c, bool hex) {
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (hex && c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (hex && c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

// `at` is the "&", so at + 2 skips "&#". The ";" is optional. For example, "&#x41;" reads 41 as
// 65, takes the ";", and returns 6. "&#;" has no digits, returns 0, and the "&" stays literal.
int numericReference(QStringView text, qsizetype at, char32_t& first) {
    qsizetype i = at + 2;
    const bool hex = i < text.size() && (text[i] == u'x' || text[i] == u'X');
    if (hex)
        ++i;
    const qsizetype digits = i;
    quint64 value = 0;
    for (int digit; i < text.size() && (digit = digitValue(text[i], hex)) >= 0; ++i)
        value = std::min<quint64>(value * (hex ? 16 : 10) + quint64(digit), 0x110000);
    if (i == digits)
        return 0;
    if (i < text.size() && text[i] == u';')
        ++i;
    char32_t c = char32_t(value);
    if (c == 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        c = 0xFFFD;
    first = windows1252(c);
    return int(i - at);
}

} // namespace

int CharacterReferenceAt(QStringView text, qsizetype at, bool inAttribute, char32_t& first,
                         char32_t& second) {
    second = 0;
    const qsizetype i = at + 1;
    if (i < text.size() && text[i] == u'#')
        return numericReference(text, at, first);
    // MatchEntity sees the text after "&", so its length leaves out the "&"; 207 adds it back.
    const int length = MatchEntity(text.mid(i), first, second);
    if (!length)
        return 0;
    // For example, "&copy=1" in an attribute matches "copy" without ";" followed by "=", so it
    // returns 0.
    if (inAttribute && text[i + length - 1] != u';' && i + length < text.size() &&
        (isAsciiAlnum(text[i + length]) || text[i + length] == u'='))
        return 0;
    return length + 1;
}

QString DecodeCharacterReferences(QStringView text, bool inAttribute) {
    // Text without "&" is returned as is, without being walked.
    if (!text.contains(u'&'))
        return text.toString();
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        char32_t first = 0, second = 0;
        const int length = text[i] == u'&' ? CharacterReferenceAt(text, i, inAttribute, first, second) : 0;
        // A length of 0 copies the "&" (or any other character) as one character.
        if (!length) {
            out += text[i++];
            continue;
        }
        out += QString::fromUcs4(&first, 1);
        // `second` is zero except for names that stand for two characters; numeric references
        // never set it, since 197 clears it first.
        if (second)
            out += QString::fromUcs4(&second, 1);
        i += length;
    }
    return out;
}

QString EscapeAttributeValue(QStringView value, QChar quote) {
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        // Each input character is looked at once, so an "&" produced here is never escaped twice.
        if (c == u'&')
            out += QStringLiteral("&amp;");
        else if (c == u'<')
            out += QStringLiteral("&lt;");
        else if (c == quote)
            out += quote == u'"' ? QStringLiteral("&quot;") : QStringLiteral("&#39;");
        else
            out += c;
    }
    return out;
}

} // namespace modMain
