#include "core/CssTokens.h"

#include <QString>
#include <algorithm>

namespace styleeditor {

namespace {

using Kind = CssToken::Kind;
using End = CssToken::End;

bool isLineEnd(QChar ch) {
    return ch == u'\n' || ch == u'\r' || ch == u'\f';
}

bool isBlank(QChar ch) {
    return ch == u' ' || ch == u'\t' || isLineEnd(ch);
}

bool isQuote(QChar ch) {
    return ch == u'"' || ch == u'\'';
}

bool isHexDigit(QChar ch) {
    const char16_t c = ch.unicode();
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

bool isNameChar(QChar ch) {
    const char16_t c = ch.unicode();
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-' ||
           c == u'_' || c >= 0x80;
}

// Whether a backslash at `at` escapes what follows: anything but a line end.
bool escapesAt(QStringView text, qsizetype at) {
    return text[at] == u'\\' && at + 1 < text.size() && !isLineEnd(text[at + 1]);
}

// The length of the escape at `at` (see escapesAt): up to six hexadecimal
// digits and the one blank (or CR LF) that ends them, else the one
// character escaped, both halves of a pair.
qsizetype escapeLength(QStringView text, qsizetype at) {
    qsizetype i = at + 1;
    if (!isHexDigit(text[i]))
        return text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 3 : 2;
    const qsizetype digitsEnd = std::min(text.size(), i + 6);
    while (i < digitsEnd && isHexDigit(text[i]))
        ++i;
    if (i + 1 < text.size() && text[i] == u'\r' && text[i + 1] == u'\n')
        return i + 2 - at;
    return i < text.size() && isBlank(text[i]) ? i + 1 - at : i - at;
}

// The character an escape stands for.
char32_t escapedCharacter(QStringView escape) {
    QStringView body = escape.sliced(1);
    if (!isHexDigit(body[0]))
        return body.size() > 1 ? QChar::surrogateToUcs4(body[0], body[1]) : body[0].unicode();
    qsizetype digits = 0;
    while (digits < body.size() && isHexDigit(body[digits]))
        ++digits;
    return char32_t(body.first(digits).toUInt(nullptr, 16));
}

// Whether the word, its escapes read, is `name` (lower-case ASCII) in any case.
bool spells(QStringView word, QStringView name) {
    qsizetype k = 0;
    for (qsizetype i = 0; i < word.size(); ++k) {
        char32_t ch = word[i].unicode();
        if (escapesAt(word, i)) {
            const qsizetype length = escapeLength(word, i);
            ch = escapedCharacter(word.sliced(i, length));
            i += length;
        } else {
            ++i;
        }
        if (ch >= u'A' && ch <= u'Z')
            ch += u'a' - u'A';
        if (k >= name.size() || ch != char32_t(name[k].unicode()))
            return false;
    }
    return k == name.size();
}

qsizetype commentEnd(QStringView text, qsizetype at, End& ending) {
    const qsizetype close = text.indexOf(u"*/", at + 2);
    ending = close < 0 ? End::AtTextEnd : End::Closed;
    return close < 0 ? text.size() : close + 2;
}

qsizetype stringEnd(QStringView text, qsizetype at, End& ending) {
    const QChar quote = text[at];
    qsizetype i = at + 1;
    while (i < text.size()) {
        const QChar ch = text[i];
        if (ch == u'\\') {
            // An escaped CR LF is one line end continued.
            const bool crLf = i + 2 < text.size() && text[i + 1] == u'\r' && text[i + 2] == u'\n';
            i += crLf ? 3 : 2;
            continue;
        }
        if (ch == quote) {
            ending = End::Closed;
            return i + 1;
        }
        if (isLineEnd(ch)) {
            ending = End::CutByLineEnd;
            return i;
        }
        ++i;
    }
    ending = End::AtTextEnd;
    return text.size();
}

qsizetype wordEnd(QStringView text, qsizetype at) {
    qsizetype i = at;
    while (i < text.size()) {
        if (isNameChar(text[i]))
            ++i;
        else if (escapesAt(text, i))
            i += escapeLength(text, i);
        else
            break;
    }
    return i;
}

// Whether the word [at, end) and what follows it make an unquoted url(...):
// its name is "url", "(" follows at once, then, after blanks, no quote
// (with a quote it is a function whose argument is a string).
bool startsUrl(QStringView text, qsizetype at, qsizetype end) {
    if (end >= text.size() || text[end] != u'(' || !spells(text.sliced(at, end - at), u"url"))
        return false;
    qsizetype i = end + 1;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    return i >= text.size() || !isQuote(text[i]);
}

// The end of the url(...) whose "(" is at `open`: its ")" ends it (a bad
// address, with blanks or quotes inside, runs to it as well), an escaped
// character does not.
qsizetype urlEnd(QStringView text, qsizetype open, End& ending) {
    for (qsizetype i = open + 1; i < text.size(); i += escapesAt(text, i) ? 2 : 1) {
        if (text[i] == u')') {
            ending = End::Closed;
            return i + 1;
        }
    }
    ending = End::AtTextEnd;
    return text.size();
}

} // namespace

bool CssTokens::next(CssToken& token) {
    const QStringView text = m_text;
    const qsizetype at = m_at;
    if (at >= text.size())
        return false;
    const QChar ch = text[at];
    token = CssToken{Kind::Char, at, at + 1, End::Closed, QChar()};
    if (ch == u'/' && at + 1 < text.size() && text[at + 1] == u'*') {
        token.kind = Kind::Comment;
        token.end = commentEnd(text, at, token.ending);
    } else if (isQuote(ch)) {
        token.kind = Kind::String;
        token.end = stringEnd(text, at, token.ending);
    } else if (isBlank(ch)) {
        qsizetype i = at + 1;
        while (i < text.size() && isBlank(text[i]))
            ++i;
        token.kind = Kind::Blank;
        token.end = i;
    } else if (isNameChar(ch) || escapesAt(text, at)) {
        token.end = wordEnd(text, at);
        token.kind = Kind::Word;
        if (startsUrl(text, at, token.end)) {
            token.kind = Kind::Url;
            token.end = urlEnd(text, token.end, token.ending);
        }
    } else {
        token.ch = ch;
    }
    m_at = token.end;
    return true;
}

} // namespace styleeditor
