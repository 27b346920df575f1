/*
 * Splits page text into the units a browser would read, each with a 64-bit key, so that two pages
 * can be matched unit against unit. Tokenizer walks the text once. At each "<" it tries a comment,
 * a declaration, a bogus comment or a tag, and otherwise reads one text character; after a start
 * tag of a raw-text element it reads the content up to the matching end tag as characters. scanTag
 * is the one attribute walker, used both for tag keys and by ParseTag, so the two agree on what a
 * tag holds. A character's key is its code point, and a markup key has the top bit set.
 */
#include "documents/MarkupUnits.h"

#include "core/CharacterReferences.h"

#include <QHash>

namespace design {
namespace {

// The top bit marks a markup key, so no tag, comment or declaration key can equal a character's
// code point. Below that bit, the kind takes bits 56 to 62 and a hash takes the low 56 bits.
constexpr quint64 kMarkupKey = quint64(1) << 63;

bool isAsciiLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}
bool isTagSpace(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

// Keys a comment or declaration by its kind and a seeded hash of its text, laid out as kMarkupKey
// describes.
quint64 markupKey(UnitKind kind, QStringView canonical) {
    return kMarkupKey | (quint64(kind) << 56) | (quint64(qHash(canonical, 0x7a3c)) & 0x00FFFFFFFFFFFFFF);
}

// Line ends as a browser reads them: CR LF and a lone CR are one LF.
QString normalizedLines(QStringView text) {
    QString out;
    out.reserve(text.size());
    // Example: "a\r\nb\rc" becomes "a\nb\nc".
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

QString decoded(QStringView text, bool inAttribute) {
    // References are decoded first and line ends joined after; inAttribute is passed on to the
    // decoder unchanged.
    return normalizedLines(modMain::DecodeCharacterReferences(text, inAttribute));
}

// A tag's name as written.
QStringView tagName(QStringView tag) {
    // Starts past "<", or past "</" for an end tag; the name stops at a space, "/" or ">", so
    // "<br/>" gives "br".
    qsizetype i = tag.size() > 1 && tag[1] == u'/' ? 2 : 1;
    const qsizetype begin = i;
    while (i < tag.size() && !isTagSpace(tag[i]) && tag[i] != u'/' && tag[i] != u'>')
        ++i;
    return tag.mid(begin, i - begin);
}

struct TagShape {
    bool endTag = false;
    bool selfClosing = false;
};

// Walks a tag from its "<": hands on its name, then each attribute's name,
// value (as written, quotes left off) and span, in order.
template <typename OnName, typename OnAttribute>
TagShape scanTag(QStringView tag, OnName onName, OnAttribute onAttribute) {
    TagShape shape;
    qsizetype i = 1;
    if (i < tag.size() && tag[i] == u'/') {
        shape.endTag = true;
        ++i;
    }
    const qsizetype nameBegin = i;
    while (i < tag.size() && !isTagSpace(tag[i]) && tag[i] != u'/' && tag[i] != u'>')
        ++i;
    onName(tag.mid(nameBegin, i - nameBegin));
    while (i < tag.size()) {
        // Spaces and slashes between attributes are passed over; only a "/" right before ">" marks
        // the tag self-closing, so "<a / href=x>" is not.
        while (i < tag.size() && (isTagSpace(tag[i]) || tag[i] == u'/')) {
            if (tag[i] == u'/' && i + 1 < tag.size() && tag[i + 1] == u'>')
                shape.selfClosing = true;
            ++i;
        }
        if (i >= tag.size() || tag[i] == u'>')
            break;
        // The first character always goes into the name, even an "=", so "<a =x>" holds an
        // attribute named "=x" with an empty value.
        const qsizetype begin = i++;
        while (i < tag.size() && !isTagSpace(tag[i]) && tag[i] != u'/' && tag[i] != u'>' && tag[i] != u'=')
            ++i;
        const QStringView name = tag.mid(begin, i - begin);
        QStringView value;
        // The "=" is looked for past spaces on a second index, so an attribute without one ends at
        // its name and the spaces after it begin the next round.
        qsizetype j = i;
        while (j < tag.size() && isTagSpace(tag[j]))
            ++j;
        if (j < tag.size() && tag[j] == u'=') {
            i = j + 1;
            while (i < tag.size() && isTagSpace(tag[i]))
                ++i;
            if (i < tag.size() && (tag[i] == u'"' || tag[i] == u'\'')) {
                // A quoted value runs to the same quote character; with none, it runs to the end
                // of the tag text, which then includes the ">".
                const qsizetype close = tag.indexOf(tag[i], i + 1);
                const qsizetype valueEnd = close < 0 ? tag.size() : close;
                value = tag.mid(i + 1, valueEnd - i - 1);
                i = close < 0 ? tag.size() : close + 1;
            } else {
                const qsizetype valueBegin = i;
                // An unquoted value stops at a space or ">" but keeps any "/", so href=a/b reads
                // "a/b".
                while (i < tag.size() && !isTagSpace(tag[i]) && tag[i] != u'>')
                    ++i;
                value = tag.mid(valueBegin, i - valueBegin);
            }
        }
        // The span runs from the name's first character to just past the value or its closing
        // quote.
        onAttribute(name, value, int(begin), int(i));
    }
    return shape;
}

// FNV-1a, 64-bit: this is the offset basis, and mix multiplies by the prime.
constexpr quint64 kFnvBasis = 1469598103934665603ull;

quint64 mix(quint64 hash, char16_t c) {
    return (hash ^ c) * 1099511628211ull;
}

// ASCII letters in lower case, as names compare.
quint64 mixLower(quint64 hash, QStringView text) {
    for (const QChar c : text)
        hash = mix(hash, c >= u'A' && c <= u'Z' ? char16_t(c.unicode() + 32) : c.unicode());
    return hash;
}

quint64 mixText(quint64 hash, QStringView text) {
    for (const QChar c : text)
        hash = mix(hash, c.unicode());
    return hash;
}

// A tag's key: its name and, for a start tag, its attributes (the first of
// each name) with their decoded values.
quint64 tagKey(QStringView tag, UnitKind& kind) {
    quint64 hash = kFnvBasis;
    std::vector<quint64> names;
    const TagShape shape = scanTag(
        tag, [&](QStringView name) { hash = mixLower(hash, name); },
        [&](QStringView name, QStringView value, int, int) {
            // Only the first attribute of each name counts, as a browser keeps it; names are
            // compared by the hash of their lower-cased form.
            const quint64 nameKey = mixLower(kFnvBasis, name);
            if (std::find(names.begin(), names.end(), nameKey) != names.end())
                return;
            names.push_back(nameKey);
            // Marker 1 before a name and marker 2 between name and value keep splits apart: a="bc"
            // mixes 1,a,2,b,c while ab="c" mixes 1,a,b,2,c.
            hash = mixLower(mix(hash, 1), name);
            hash = mix(hash, 2);
            // Only a value holding "&" or CR is decoded; any other value is mixed as written.
            // Quotes never reach here, so href="x" and href=x key alike, while values keep their
            // case.
            hash = value.contains(u'&') || value.contains(u'\r') ? mixText(hash, decoded(value, true))
                                                                 : mixText(hash, value);
        });
    kind = shape.endTag ? UnitKind::EndTag : UnitKind::StartTag;
    // An end tag is its name alone.
    if (shape.endTag)
        hash = mixLower(kFnvBasis, tagName(tag));
    return kMarkupKey | (quint64(kind) << 56) | (hash & 0x00FFFFFFFFFFFFFF);
}

class Tokenizer {
public:
    explicit Tokenizer(QStringView text) : t(text) { units.reserve(size_t(text.size())); }

    std::vector<MarkupUnit> run() {
        while (i < t.size()) {
            // When markup() turns a "<" down ("a < b", "<3"), that "<" is read as one text
            // character and the walk goes on after it.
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
        // A reference counts only where references is true; a length of 0 means the "&" stands for
        // itself, and it falls through as a plain character.
        const int length =
            references && t[i] == u'&' ? modMain::CharacterReferenceAt(t, i, false, first, second) : 0;
        if (length) {
            i += length;
            add(first, begin, i, UnitKind::Char);
            // A reference that stands for two characters adds a second unit with an empty span at
            // the reference's end, so the spans still cover the text once.
            if (second)
                add(second, i, i, UnitKind::Char);
            return;
        }
        char32_t c = t[i].unicode();
        ++i;
        // CR LF and a lone CR become one LF unit spanning both, as normalizedLines joins them.
        if (c == u'\r') {
            c = u'\n';
            if (i < t.size() && t[i] == u'\n')
                ++i;
        } else if (QChar::isHighSurrogate(c) && i < t.size() && t[i].isLowSurrogate()) {
            // A surrogate pair becomes one unit keyed by its full code point; a lone surrogate
            // stays a unit of its own.
            c = QChar::surrogateToUcs4(char16_t(c), t[i].unicode());
            ++i;
        }
        add(c, begin, i, UnitKind::Char);
    }

    // Where the ">" that ends a tag or declaration starting at from stands (its end when there is none).
    qsizetype closingBracket(qsizetype from, bool quotes) const {
        // Quotes count only when quotes is set and they open a value, right after "=" with spaces
        // allowed between. So in <a title="x>y"> the second ">" ends the tag, while a quote in a
        // declaration is plain text.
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
        // With no ">", callers clamp the end to the text's size, so an open tag runs to the end of
        // the text.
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
            // Example for "<!-->": close is i+2, so i moves past all five characters and the data
            // length, i+2-begin-4, is clamped from -2 to 0. A comment never closed takes the rest
            // of the text.
            const qsizetype dataEnd = close < 0 ? t.size() : close;
            i = close < 0 ? t.size() : close + 3;
            comment(t.mid(begin + 4, std::max<qsizetype>(0, dataEnd - begin - 4)), begin);
            return true;
        }
        if (rest.startsWith(u"<!doctype", Qt::CaseInsensitive)) {
            i = std::min(closingBracket(i, false) + 1, t.size());
            // Every doctype gets the same key, whatever it names, so any two declarations match.
            add(markupKey(UnitKind::Doctype, u"doctype"), begin, i, UnitKind::Doctype);
            return true;
        }
        // Bogus comments are "<!" and "<?" past the two cases above, and "</" followed by neither
        // a letter nor ">". Each ends at the first ">", and quotes do not count.
        if (rest.startsWith(u"<!") || rest.startsWith(u"<?") ||
            (rest.startsWith(u"</") && rest.size() > 2 && !isAsciiLetter(rest[2]) && rest[2] != u'>')) {
            const qsizetype close = closingBracket(i, false);
            i = std::min(close + 1, t.size());
            // The data keeps the "?" of "<?", so "<?xml?>" gives "?xml?", but it starts after "<!"
            // or "</".
            const qsizetype dataBegin = begin + (t[begin + 1] == u'?' ? 1 : 2);
            comment(t.mid(dataBegin, close - dataBegin), begin);
            return true;
        }
        // Anything else needs a letter after "<" or "</". "</>" is taken as an end tag with an
        // empty name, and any other "<" goes back to being text.
        if (rest.size() < 2 || !(isAsciiLetter(rest[1]) || (rest[1] == u'/' && rest.size() > 2 &&
                                                            (isAsciiLetter(rest[2]) || rest[2] == u'>'))))
            return false;
        i = std::min(closingBracket(i, true) + 1, t.size());
        UnitKind kind = UnitKind::StartTag;
        const quint64 key = tagKey(t.mid(begin, i - begin), kind);
        add(key, begin, i, kind);
        // Only a start tag may open raw content, even one written with "/>".
        if (kind == UnitKind::StartTag)
            rawContent(tagName(t.mid(begin, i - begin)));
        return true;
    }

    void comment(QStringView data, qsizetype begin) {
        add(markupKey(UnitKind::Comment, normalizedLines(data)), begin, i, UnitKind::Comment);
    }

    // The text of an element whose content is no markup, up to its end tag.
    void rawContent(QStringView name) {
        auto is = [name](QStringView other) { return name.compare(other, Qt::CaseInsensitive) == 0; };
        // textarea and title decode references in their text, and plaintext takes the rest of the
        // text with no markup at all. script, style, xmp, iframe, noembed and noframes take their
        // text without references, and any other element returns at once.
        const bool references = is(u"textarea") || is(u"title");
        if (is(u"plaintext")) {
            while (i < t.size())
                character(false);
            return;
        }
        if (!references && !is(u"script") && !is(u"style") && !is(u"xmp") && !is(u"iframe") &&
            !is(u"noembed") && !is(u"noframes"))
            return;
        const QString closing = QStringLiteral("</") + name.toString();
        qsizetype end = i;
        for (;;) {
            end = t.indexOf(closing, end, Qt::CaseInsensitive);
            if (end < 0) {
                end = t.size();
                break;
            }
            const qsizetype after = end + closing.size();
            // The name must be followed by a space, "/", ">" or the text's end, so a "</scripts"
            // inside a script is passed over and the search goes on.
            if (after >= t.size() || isTagSpace(t[after]) || t[after] == u'/' || t[after] == u'>')
                break;
            end = after;
        }
        // The end tag itself is left for run() to read as a tag unit.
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
    // Names are lowered with toLower here, and each later attribute of a name goes to repeated.
    // Spans count from the tag's "<" because scanTag indexes the view it is given.
    const TagShape shape = scanTag(
        tag, [&](QStringView name) { parsed.name = name.toString().toLower(); },
        [&](QStringView name, QStringView value, int begin, int end) {
            const QString lower = name.toString().toLower();
            const bool seen = std::any_of(parsed.attributes.cbegin(), parsed.attributes.cend(),
                                          [&](const TagAttribute& a) { return a.name == lower; });
            (seen ? parsed.repeated : parsed.attributes).append({lower, decoded(value, true), begin, end});
        });
    parsed.endTag = shape.endTag;
    parsed.selfClosing = shape.selfClosing;
    // An end tag's attributes are scanned but never reported.
    if (parsed.endTag) {
        parsed.attributes.clear();
        parsed.repeated.clear();
    }
    return parsed;
}

bool IsVoidElement(QStringView name) {
    // Never destroyed: a line-up left running on its own thread may still
    // read it while the program ends.
    static const QStringList& voids = *new QStringList{
        "area",  "base",   "basefont", "bgsound", "br",    "col",    "embed", "frame", "hr",     "img",
        "input", "keygen", "link",     "meta",    "param", "source", "track", "wbr",   "isindex"};
    // The comparison is exact, so the name must already be in lower case.
    return voids.contains(name.toString());
}

int CharacterReferenceAt(QStringView text, qsizetype at, char32_t& first, char32_t& second) {
    // false: the reference is read as in text, not as in an attribute value.
    return modMain::CharacterReferenceAt(text, at, false, first, second);
}

QString AttributeValueAsRead(QStringView written) {
    // true: decoded as in an attribute value, then line ends joined.
    return decoded(written, true);
}

} // namespace design
