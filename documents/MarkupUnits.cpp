#include "documents/MarkupUnits.h"

#include "documents/HtmlEntities.h"

#include <QHash>

namespace design {
namespace {

constexpr quint64 kMarkupKey = quint64(1) << 63;

bool isAsciiLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}
bool isAsciiAlnum(QChar c) {
    return isAsciiLetter(c) || (c >= u'0' && c <= u'9');
}
bool isTagSpace(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

quint64 markupKey(UnitKind kind, QStringView canonical) {
    return kMarkupKey | (quint64(kind) << 56) | (quint64(qHash(canonical, 0x7a3c)) & 0x00FFFFFFFFFFFFFF);
}

// Line ends as a browser reads them: CR LF and a lone CR are one LF.
QString normalizedLines(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r') {
            out += u'\n';
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The characters browsers put for the C1 control codes in a numeric reference.
char32_t windows1252(char32_t c) {
    static const char16_t table[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                       0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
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

// A character reference at text[at] == '&': its length and characters, or
// 0 when the "&" stands for itself.
int characterReference(QStringView text, qsizetype at, bool inAttribute, char32_t& first, char32_t& second) {
    second = 0;
    qsizetype i = at + 1;
    if (i < text.size() && text[i] == u'#') {
        ++i;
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
    const int length = MatchEntity(text.mid(i), first, second);
    if (!length)
        return 0;
    // In an attribute a name without ";" before a letter, digit or "=" is plain text.
    if (inAttribute && text[i + length - 1] != u';' && i + length < text.size() &&
        (isAsciiAlnum(text[i + length]) || text[i + length] == u'='))
        return 0;
    return length + 1;
}

QString decoded(QStringView text, bool inAttribute) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        char32_t first = 0, second = 0;
        const int length = text[i] == u'&' ? characterReference(text, i, inAttribute, first, second) : 0;
        if (length) {
            out += QString::fromUcs4(&first, 1);
            if (second)
                out += QString::fromUcs4(&second, 1);
            i += length;
        } else {
            out += text[i++];
        }
    }
    return normalizedLines(out);
}

class Tokenizer {
public:
    explicit Tokenizer(QStringView text) : t(text) { units.reserve(size_t(text.size())); }

    std::vector<MarkupUnit> run() {
        while (i < t.size()) {
            if (t[i] == u'<' && markup())
                continue;
            character(true);
        }
        return std::move(units);
    }

private:
    void add(quint64 key, qsizetype begin, qsizetype end, UnitKind kind) {
        units.push_back({key, int(begin), int(end), kind});
    }

    // One character of text at i, decoded when references count there.
    void character(bool references) {
        const qsizetype begin = i;
        char32_t first = 0, second = 0;
        const int length = references && t[i] == u'&' ? characterReference(t, i, false, first, second) : 0;
        if (length) {
            i += length;
            add(first, begin, i, UnitKind::Char);
            if (second)
                add(second, i, i, UnitKind::Char);
            return;
        }
        char32_t c = t[i].unicode();
        ++i;
        if (c == u'\r') {
            c = u'\n';
            if (i < t.size() && t[i] == u'\n')
                ++i;
        } else if (QChar::isHighSurrogate(c) && i < t.size() && t[i].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(char16_t(c), t[i].unicode());
            ++i;
        }
        add(c, begin, i, UnitKind::Char);
    }

    // Where the ">" that ends a tag or declaration starting at from stands (its end when there is none).
    qsizetype closingBracket(qsizetype from, bool quotes) const {
        QChar quote;
        bool afterEquals = false;
        for (qsizetype j = from; j < t.size(); ++j) {
            const QChar c = t[j];
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
                continue;
            }
            if (quotes && afterEquals && (c == u'"' || c == u'\'')) {
                quote = c;
                afterEquals = false;
                continue;
            }
            if (c == u'>')
                return j;
            if (c == u'=')
                afterEquals = true;
            else if (!isTagSpace(c))
                afterEquals = false;
        }
        return t.size();
    }

    bool markup() {
        const qsizetype begin = i;
        const QStringView rest = t.mid(i);
        if (rest.startsWith(u"<!--")) {
            qsizetype close = t.indexOf(u"-->", i + 4);
            // "<!-->" and "<!--->" are whole, empty comments.
            if (rest.startsWith(u"<!-->"))
                close = i + 2;
            else if (rest.startsWith(u"<!--->"))
                close = i + 3;
            const qsizetype dataEnd = close < 0 ? t.size() : close;
            i = close < 0 ? t.size() : close + 3;
            comment(t.mid(begin + 4, std::max<qsizetype>(0, dataEnd - begin - 4)), begin);
            return true;
        }
        if (rest.startsWith(u"<!doctype", Qt::CaseInsensitive)) {
            i = std::min(closingBracket(i, false) + 1, t.size());
            add(markupKey(UnitKind::Doctype, u"doctype"), begin, i, UnitKind::Doctype);
            return true;
        }
        if (rest.startsWith(u"<!") || rest.startsWith(u"<?") ||
            (rest.startsWith(u"</") && rest.size() > 2 && !isAsciiLetter(rest[2]) && rest[2] != u'>')) {
            const qsizetype close = closingBracket(i, false);
            i = std::min(close + 1, t.size());
            const qsizetype dataBegin = begin + (t[begin + 1] == u'?' ? 1 : 2);
            comment(t.mid(dataBegin, close - dataBegin), begin);
            return true;
        }
        if (rest.size() < 2 || !(isAsciiLetter(rest[1]) || (rest[1] == u'/' && rest.size() > 2 &&
                                                            (isAsciiLetter(rest[2]) || rest[2] == u'>'))))
            return false;
        i = std::min(closingBracket(i, true) + 1, t.size());
        const ParsedTag tag = ParseTag(t.mid(begin, i - begin));
        QString canonical = (tag.endTag ? QStringLiteral("/") : QString()) + tag.name;
        for (const TagAttribute& attribute : tag.attributes)
            canonical += u'\x01' + attribute.name + u'\x02' + attribute.value;
        const UnitKind kind = tag.endTag ? UnitKind::EndTag : UnitKind::StartTag;
        add(markupKey(kind, canonical), begin, i, kind);
        if (!tag.endTag)
            rawContent(tag.name);
        return true;
    }

    void comment(QStringView data, qsizetype begin) {
        add(markupKey(UnitKind::Comment, normalizedLines(data)), begin, i, UnitKind::Comment);
    }

    // The text of an element whose content is no markup, up to its end tag.
    void rawContent(const QString& name) {
        static const QStringList raw = {"script", "style", "xmp", "iframe", "noembed", "noframes"};
        const bool references = name == u"textarea" || name == u"title";
        if (name == u"plaintext") {
            while (i < t.size())
                character(false);
            return;
        }
        if (!references && !raw.contains(name))
            return;
        const QString closing = QStringLiteral("</") + name;
        qsizetype end = i;
        for (;;) {
            end = t.indexOf(closing, end, Qt::CaseInsensitive);
            if (end < 0) {
                end = t.size();
                break;
            }
            const qsizetype after = end + closing.size();
            if (after >= t.size() || isTagSpace(t[after]) || t[after] == u'/' || t[after] == u'>')
                break;
            end = after;
        }
        while (i < end)
            character(references);
    }

    QStringView t;
    qsizetype i = 0;
    std::vector<MarkupUnit> units;
};

} // namespace

std::vector<MarkupUnit> MarkupUnitsOf(QStringView text) {
    return Tokenizer(text).run();
}

ParsedTag ParseTag(QStringView tag) {
    ParsedTag parsed;
    qsizetype i = 1;
    if (i < tag.size() && tag[i] == u'/') {
        parsed.endTag = true;
        ++i;
    }
    const qsizetype nameBegin = i;
    while (i < tag.size() && !isTagSpace(tag[i]) && tag[i] != u'/' && tag[i] != u'>')
        ++i;
    parsed.name = tag.mid(nameBegin, i - nameBegin).toString().toLower();
    while (i < tag.size()) {
        while (i < tag.size() && (isTagSpace(tag[i]) || tag[i] == u'/')) {
            if (tag[i] == u'/' && i + 1 < tag.size() && tag[i + 1] == u'>')
                parsed.selfClosing = true;
            ++i;
        }
        if (i >= tag.size() || tag[i] == u'>')
            break;
        TagAttribute attribute;
        attribute.begin = int(i);
        const qsizetype attributeName = i++;
        while (i < tag.size() && !isTagSpace(tag[i]) && tag[i] != u'/' && tag[i] != u'>' && tag[i] != u'=')
            ++i;
        attribute.name = tag.mid(attributeName, i - attributeName).toString().toLower();
        qsizetype j = i;
        while (j < tag.size() && isTagSpace(tag[j]))
            ++j;
        if (j < tag.size() && tag[j] == u'=') {
            i = j + 1;
            while (i < tag.size() && isTagSpace(tag[i]))
                ++i;
            if (i < tag.size() && (tag[i] == u'"' || tag[i] == u'\'')) {
                const QChar quote = tag[i];
                const qsizetype close = tag.indexOf(quote, i + 1);
                const qsizetype valueEnd = close < 0 ? tag.size() : close;
                attribute.value = decoded(tag.mid(i + 1, valueEnd - i - 1), true);
                i = close < 0 ? tag.size() : close + 1;
            } else {
                const qsizetype valueBegin = i;
                while (i < tag.size() && !isTagSpace(tag[i]) && tag[i] != u'>')
                    ++i;
                attribute.value = decoded(tag.mid(valueBegin, i - valueBegin), true);
            }
        }
        attribute.end = int(i);
        const bool seen = std::any_of(parsed.attributes.cbegin(), parsed.attributes.cend(),
                                      [&](const TagAttribute& a) { return a.name == attribute.name; });
        if (!seen && !parsed.endTag)
            parsed.attributes.append(attribute);
    }
    return parsed;
}

bool IsVoidElement(QStringView name) {
    static const QStringList voids = {"area",  "base",   "basefont", "bgsound", "br",     "col",  "embed",
                                      "frame", "hr",     "img",      "input",   "keygen", "link", "meta",
                                      "param", "source", "track",    "wbr",     "isindex"};
    return voids.contains(name.toString());
}

} // namespace design
