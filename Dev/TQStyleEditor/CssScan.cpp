#include "Dev/TQStyleEditor/CssScan.h"

#include "core/CssTokens.h"

#include <vector>

namespace styleeditor {

namespace {

using Kind = CssToken::Kind;
using End = CssToken::End;

const QString kCrLf = QStringLiteral("\r\n");

bool isSpace(QChar ch) {
    return ch == u' ' || ch == u'\t' || ch == u'\n' || ch == u'\r' || ch == u'\f';
}

QChar closerOf(QChar open) {
    switch (open.unicode()) {
    case u'{':
        return u'}';
    case u'(':
        return u')';
    case u'[':
        return u']';
    default:
        return QChar();
    }
}

bool isCloser(QChar ch) {
    return ch == u'}' || ch == u')' || ch == u']';
}

// The brackets a scan is inside, as the closers it waits for.
class Brackets {
public:
    // Takes the token at hand; false when it is no bracket, or closes
    // nothing open.
    bool take(const CssToken& token) {
        if (token.kind != Kind::Char)
            return false;
        if (const QChar closer = closerOf(token.ch); !closer.isNull()) {
            m_open.push_back(closer);
            return true;
        }
        if (!m_open.empty() && m_open.back() == token.ch) {
            m_open.pop_back();
            return true;
        }
        return false;
    }
    bool empty() const { return m_open.empty(); }
    QString closers() const {
        QString text;
        for (auto closer = m_open.rbegin(); closer != m_open.rend(); ++closer)
            text += *closer;
        return text;
    }

private:
    std::vector<QChar> m_open;
};

// Appends text with every line end (CR LF, CR or LF) as CR LF.
void appendLines(QString& out, QStringView text) {
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (ch != u'\r' && ch != u'\n')
            continue;
        out += text.mid(from, i - from);
        out += kCrLf;
        if (ch == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        from = i + 1;
    }
    out += text.mid(from);
}

bool isLineBlank(QChar ch) {
    return ch == u' ' || ch == u'\t';
}

// Appends `piece` with each CR LF pair as one blank; with `trimmed`, the
// blanks and TABs around it go too, and so do the empty lines after it.
void appendJoined(QString& out, QStringView piece, bool trimmed) {
    qsizetype from = 0;
    for (qsizetype at = piece.indexOf(kCrLf); at >= 0; at = piece.indexOf(kCrLf, from)) {
        qsizetype before = at;
        qsizetype after = at + 2;
        while (trimmed && before > from && isLineBlank(piece[before - 1]))
            --before;
        while (trimmed && after < piece.size()) {
            if (isLineBlank(piece[after]))
                ++after;
            else if (piece.sliced(after).startsWith(kCrLf))
                after += 2;
            else
                break;
        }
        out += piece.sliced(from, before - from);
        out += u' ';
        from = after;
    }
    out += piece.sliced(from);
}

// Whether the text (a string's body) ends in a backslash that escapes nothing.
bool endsInLoneBackslash(QStringView text) {
    qsizetype count = 0;
    while (count < text.size() && text[text.size() - 1 - count] == u'\\')
        ++count;
    return count % 2 == 1;
}

// One pass of ReadableText over text whose line ends are CR LF. What needs
// no repair is copied in runs.
QString readableOnce(const QString& text, bool& repaired) {
    QString out;
    out.reserve(text.size() + 8);
    qsizetype copied = 0;
    const auto copyTo = [&](qsizetype at) {
        out += QStringView(text).mid(copied, at - copied);
        copied = at;
    };
    Brackets brackets;
    CssTokens tokens(text);
    for (CssToken token; tokens.next(token);) {
        const bool cut = token.ending == End::AtTextEnd;
        switch (token.kind) {
        case Kind::Comment:
            if (cut) {
                copyTo(token.end);
                out += QStringLiteral("*/");
            }
            break;
        case Kind::String:
            if (cut) {
                // A backslash that the end of the text cuts off escapes nothing.
                const QStringView body = QStringView(text).sliced(token.begin + 1, token.size() - 1);
                copyTo(endsInLoneBackslash(body) ? token.end - 1 : token.end);
                copied = token.end;
                out += text[token.begin];
            }
            // A string cut off by a line end is kept as written: CSS drops
            // the declaration or rule that holds it, and without the string
            // its rest would read as valid.
            repaired = repaired || token.ending == End::CutByLineEnd;
            break;
        case Kind::Url:
            if (cut) {
                copyTo(token.end);
                out += u')';
            }
            break;
        case Kind::Char:
            // A backslash before a line end or the end of the text escapes nothing.
            if (token.is(u'\\') || (!brackets.take(token) && isCloser(token.ch)))
                repaired = true;
            break;
        case Kind::Word:
        case Kind::Blank:
            break;
        }
        repaired = repaired || cut;
    }
    copyTo(text.size());
    if (!brackets.empty()) {
        out += brackets.closers();
        repaired = true;
    }
    return out;
}

} // namespace

bool HoldsBadString(QStringView text, qsizetype from, qsizetype to) {
    CssTokens tokens(text, from);
    for (CssToken token; tokens.next(token) && token.begin < to;) {
        if (token.kind == Kind::String && token.ending == End::CutByLineEnd)
            return true;
    }
    return false;
}

qsizetype FindOutside(QStringView text, qsizetype from, QStringView targets) {
    Brackets brackets;
    CssTokens tokens(text, from);
    for (CssToken token; tokens.next(token);) {
        if (token.kind == Kind::Char && brackets.empty() && targets.contains(token.ch))
            return token.begin;
        brackets.take(token);
    }
    return -1;
}

qsizetype BlockEnd(QStringView text, qsizetype open) {
    Brackets brackets;
    CssTokens tokens(text, open);
    for (CssToken token; tokens.next(token);) {
        if (brackets.take(token) && brackets.empty())
            return token.begin;
    }
    return -1;
}

qsizetype CommentAt(QStringView text, qsizetype at) {
    CssToken token;
    return CssTokens(text, at).next(token) && token.kind == Kind::Comment ? token.end : -1;
}

QString ReadableText(const QString& text, bool& repaired) {
    repaired = false;
    QString lines;
    lines.reserve(text.size() + text.size() / 16);
    appendLines(lines, text);
    QString out = readableOnce(lines, repaired);
    // A repair can make text that reads another way (a url( whose quoted
    // argument was dropped): read again until the text stays as it is.
    for (int pass = 0; repaired && pass < 4; ++pass) {
        bool again = false;
        QString next = readableOnce(out, again);
        if (next == out)
            break;
        out = std::move(next);
    }
    return out;
}

QString OnOneLine(QStringView text, bool trimmed) {
    QString out;
    out.reserve(text.size());
    bool afterBackslash = false;
    CssTokens tokens(text);
    for (CssToken token; tokens.next(token);) {
        QStringView piece = text.sliced(token.begin, token.size());
        if (afterBackslash && token.kind == Kind::Blank && piece.startsWith(kCrLf)) {
            out += kCrLf;
            piece = piece.sliced(2);
        }
        afterBackslash = token.is(u'\\');
        const bool atAnEnd = token.begin == 0 || token.end == text.size();
        if (token.kind == Kind::Blank && trimmed && atAnEnd)
            continue;
        if (token.kind == Kind::Blank || token.kind == Kind::Comment || token.kind == Kind::Word)
            appendJoined(out, piece, trimmed);
        else
            out += piece;
    }
    return out;
}

bool IsSpaceOnly(QStringView text) {
    for (const QChar ch : text) {
        if (!isSpace(ch))
            return false;
    }
    return true;
}

} // namespace styleeditor
