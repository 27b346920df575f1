#include "core/SheetEscapes.h"

#include "core/CssTokens.h"
#include "core/PageEncoding.h"

#include <vector>

namespace styleeditor {

namespace {

struct Span {
    qsizetype begin;
    qsizetype end; // one past
};

// The sheet's comments, found as CSS reads its tokens: a "/*" inside a
// string, an unquoted url(...) or an escape starts none.
std::vector<Span> commentsOf(QStringView text) {
    std::vector<Span> comments;
    CssTokens tokens(text);
    for (CssToken token; tokens.next(token);) {
        if (token.kind == CssToken::Kind::Comment)
            comments.push_back({token.begin, token.end});
    }
    return comments;
}

bool isLineEnd(QChar c) {
    return c == u'\n' || c == u'\r' || c == u'\f';
}

qsizetype characterLength(QStringView text, qsizetype at) {
    return text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate() ? 2 : 1;
}

char32_t characterAt(QStringView text, qsizetype at) {
    return characterLength(text, at) == 2 ? QChar::surrogateToUcs4(text[at], text[at + 1])
                                          : text[at].unicode();
}

// The hexadecimal digits of an escape and the blank that ends it, which CSS
// takes as part of the escape, so the character after it stays as it was.
QString hexDigits(char32_t character) {
    return QString::number(uint(character), 16).toUpper() + u' ';
}

// Text outside comments with each unheld character escaped. A character
// that is itself escaped ("\" before it) keeps that backslash and takes the
// digits only.
void appendEscaped(QString& out, QStringView text, const modMain::TextEscapes::Unheld& unheld) {
    for (qsizetype i = 0; i < text.size();) {
        const bool escaping = text[i] == u'\\' && i + 1 < text.size() && !isLineEnd(text[i + 1]);
        const qsizetype at = escaping ? i + 1 : i;
        const qsizetype length = characterLength(text, at);
        const char32_t character = characterAt(text, at);
        if (unheld(character))
            out += QStringLiteral("\\") + hexDigits(character);
        else
            out += text.sliced(i, at + length - i);
        i = at + length;
    }
}

} // namespace

const SheetEscapes& SheetEscapes::Instance() {
    static const SheetEscapes escapes;
    return escapes;
}

qsizetype SheetEscapes::FirstUnescapedAt(QStringView text, const Unheld& unheld) const {
    for (const Span& comment : commentsOf(text)) {
        for (qsizetype i = comment.begin; i < comment.end; i += characterLength(text, i)) {
            if (unheld(characterAt(text, i)))
                return i;
        }
    }
    return -1;
}

QString SheetEscapes::Escaped(QStringView text, const Unheld& unheld) const {
    QString out;
    out.reserve(text.size() + 64);
    qsizetype from = 0;
    for (const Span& comment : commentsOf(text)) {
        appendEscaped(out, text.sliced(from, comment.begin - from), unheld);
        out += text.sliced(comment.begin, comment.end - comment.begin);
        from = comment.end;
    }
    appendEscaped(out, text.sliced(from), unheld);
    return out;
}

QString SheetEscapes::DeclaredLabel(QStringView text) const {
    return modMain::SheetLabelIn(text);
}

QString SheetEscapes::WhereUnread() const {
    return QStringLiteral("in a comment");
}

QString SheetEscapes::EscapeName() const {
    return QStringLiteral("an escape");
}

} // namespace styleeditor
