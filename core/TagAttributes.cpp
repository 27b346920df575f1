/*
 * Finds where each attribute of one tag's text stands and reads attributes by name.
 * TagAttributeSpans walks the text once, stepping over a leading tag name, and records name and
 * value offsets, with readValue handling what follows "=". TagAttributes keeps those spans with a
 * view of the text, matches names through SameMarkupName and decodes a value only when asked.
 */
#include "core/TagAttributes.h"

#include "core/CharacterReferences.h"

namespace modMain {

namespace {

bool isSpace(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

bool isQuote(QChar c) {
    return c == u'"' || c == u'\'';
}

bool isNameChar(QChar c) {
    // NUL and the markup signs end a name, so "a=b" yields the name "a" and "/" never starts one.
    return !isSpace(c) && !isQuote(c) && c != u'=' && c != u'>' && c != u'<' && c != u'/' && c != QChar(0);
}

// Fills the value of `a` from `from` (just after "=" and any blanks) and
// returns where the scan goes on after it.
qsizetype readValue(QStringView tag, qsizetype from, TagAttributeSpan& a) {
    if (from < tag.size() && isQuote(tag[from])) {
        a.quote = tag[from];
        a.valueBegin = from + 1;
        const qsizetype close = tag.indexOf(a.quote, from + 1);
        if (close >= 0) {
            a.valueEnd = close;
            return close + 1;
        }
        // An unclosed quote ends at the next ">" and returns that position, so the outer scan
        // still meets the ">".
        const qsizetype end = tag.indexOf(u'>', from + 1);
        a.valueEnd = end < 0 ? tag.size() : end;
        return a.valueEnd;
    }
    qsizetype end = from;
    while (end < tag.size() && !isSpace(tag[end]) && tag[end] != u'>' && tag[end] != QChar(0))
        ++end;
    a.valueBegin = from;
    a.valueEnd = end;
    return end;
}

QChar asciiUpper(QChar c) {
    return c >= u'a' && c <= u'z' ? QChar(c.unicode() - 32) : c;
}

} // namespace

std::vector<TagAttributeSpan> TagAttributeSpans(QStringView tag) {
    std::vector<TagAttributeSpan> found;
    qsizetype i = 0;
    if (!tag.isEmpty() && tag[0] == u'<') {
        i = 1;
        while (i < tag.size() && isNameChar(tag[i]))
            ++i;
    }
    // A text without "<" is attributes alone, so a name may start at 0; after a tag's name only a
    // blank or "/" lets one start.
    bool nameMayStart = i == 0;
    while (i < tag.size()) {
        const QChar c = tag[i];
        if (isQuote(c)) {
            const qsizetype close = tag.indexOf(c, i + 1);
            // Quoted text outside a value is skipped whole, and no name may follow it until a
            // blank or "/".
            i = close < 0 ? tag.size() : close + 1;
            nameMayStart = false;
            continue;
        }
        if (!isNameChar(c) || !nameMayStart) {
            nameMayStart = isSpace(c) || c == u'/';
            ++i;
            continue;
        }
        TagAttributeSpan a;
        a.nameBegin = i;
        while (i < tag.size() && isNameChar(tag[i]))
            ++i;
        // A bare name ends with its name: `<input checked>` gives checked with valueBegin -1.
        a.nameEnd = a.end = i;
        qsizetype j = i;
        while (j < tag.size() && isSpace(tag[j]))
            ++j;
        if (j < tag.size() && tag[j] == u'=') {
            ++j;
            while (j < tag.size() && isSpace(tag[j]))
                ++j;
            i = a.end = readValue(tag, j, a);
            // After a value a name may start at once, so in `a="1"b=2` b is a second attribute.
            nameMayStart = true;
        }
        found.push_back(a);
    }
    return found;
}

bool SameMarkupName(QStringView a, QStringView b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (asciiUpper(a[i]) != asciiUpper(b[i]))
            return false;
    return true;
}

const TagAttributeSpan* TagAttributes::find(QStringView name) const {
    // Spans are searched in written order, so for `a=1 A=2` find("a") gives the first.
    for (const TagAttributeSpan& a : m_spans)
        if (SameMarkupName(this->name(a), name))
            return &a;
    return nullptr;
}

QStringView TagAttributes::written(const TagAttributeSpan& a) const {
    return a.hasValue() ? m_tag.mid(a.valueBegin, a.valueEnd - a.valueBegin) : QStringView();
}

QString TagAttributes::value(const TagAttributeSpan& a) const {
    return DecodeCharacterReferences(written(a), true);
}

QString TagAttributes::value(QStringView name) const {
    const TagAttributeSpan* a = find(name);
    return a ? value(*a) : QString();
}

} // namespace modMain
