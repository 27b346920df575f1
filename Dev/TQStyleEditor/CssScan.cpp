#include "Dev/TQStyleEditor/CssScan.h"

#include <vector>

namespace styleeditor {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

bool isLineEnd(QChar ch) {
    return ch == u'\n' || ch == u'\r' || ch == u'\f';
}

bool isSpace(QChar ch) {
    return ch == u' ' || ch == u'\t' || isLineEnd(ch);
}

bool isQuote(QChar ch) {
    return ch == u'"' || ch == u'\'';
}

bool startsComment(const QString& text, qsizetype at) {
    return text[at] == u'/' && at + 1 < text.size() && text[at + 1] == u'*';
}

bool isIdentChar(QChar ch) {
    return ch.isLetterOrNumber() || ch == u'-' || ch == u'_' || ch.unicode() >= 0x80;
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

enum class Closed { Yes, CutByLineEnd, AtTextEnd };

// StringEnd with how the string ended.
qsizetype stringEnd(const QString& text, qsizetype at, Closed& closed) {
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
            closed = Closed::Yes;
            return i + 1;
        }
        if (isLineEnd(ch)) {
            closed = Closed::CutByLineEnd;
            return i;
        }
        ++i;
    }
    closed = Closed::AtTextEnd;
    return text.size();
}

// Whether an unquoted url(...) starts at `at`: the function name "url" in
// any case, then "(" and, after blanks, anything but a quote.
bool startsUnquotedUrl(const QString& text, qsizetype at) {
    if (text.size() - at < 4 || QStringView(text).mid(at, 4).compare(u"url(", Qt::CaseInsensitive) != 0)
        return false;
    if (at > 0 && (isIdentChar(text[at - 1]) || text[at - 1] == u'\\'))
        return false;
    qsizetype i = at + 4;
    while (i < text.size() && isSpace(text[i]))
        ++i;
    return i < text.size() && !isQuote(text[i]);
}

// The position after the unquoted url(...) at `at`: its ")" ends it, an
// escaped character does not. `closed` is false when the text ends first.
qsizetype urlEnd(const QString& text, qsizetype at, bool& closed) {
    qsizetype i = at + 4;
    while (i < text.size()) {
        if (text[i] == u')') {
            closed = true;
            return i + 1;
        }
        i += text[i] == u'\\' && i + 1 < text.size() && !isLineEnd(text[i + 1]) ? 2 : 1;
    }
    closed = false;
    return text.size();
}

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

// The brackets a scan is inside, as the closers it waits for.
class Brackets {
public:
    // Takes the bracket character at hand; false when it closes nothing open
    // and opens nothing.
    bool take(QChar ch) {
        if (const QChar closer = closerOf(ch); !closer.isNull()) {
            m_open.push_back(closer);
            return true;
        }
        if (!m_open.empty() && m_open.back() == ch) {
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

bool isCloser(QChar ch) {
    return ch == u'}' || ch == u')' || ch == u']';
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
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar ch = text[i];
        if (startsComment(text, i)) {
            const qsizetype end = CommentEnd(text, i);
            if (end - i < 4 || !QStringView(text).mid(i + 2, end - i - 2).endsWith(u"*/")) {
                copyTo(end);
                out += QStringLiteral("*/");
                repaired = true;
            }
            i = end;
        } else if (isQuote(ch)) {
            Closed closed;
            const qsizetype end = stringEnd(text, i, closed);
            if (closed == Closed::CutByLineEnd) {
                // Kept as written: CSS drops the declaration or rule that
                // holds it, and without the string its rest would read as
                // valid.
                repaired = true;
            } else if (closed == Closed::AtTextEnd) {
                // A backslash that the end of the text cuts off escapes nothing.
                copyTo(endsInLoneBackslash(QStringView(text).mid(i + 1, end - i - 1)) ? end - 1 : end);
                copied = end;
                out += ch;
                repaired = true;
            }
            i = end;
        } else if (ch == u'\\') {
            // An escape of the next character; before a line end or the end
            // of the text a backslash escapes nothing.
            const bool escapes = i + 1 < text.size() && !isLineEnd(text[i + 1]);
            repaired = repaired || !escapes;
            i += escapes ? 2 : 1;
        } else if ((ch == u'u' || ch == u'U') && startsUnquotedUrl(text, i)) {
            bool closed = false;
            const qsizetype end = urlEnd(text, i, closed);
            if (!closed) {
                copyTo(end);
                out += u')';
                repaired = true;
            }
            i = end;
        } else {
            if (!brackets.take(ch) && isCloser(ch))
                repaired = true;
            ++i;
        }
    }
    copyTo(text.size());
    if (!brackets.empty()) {
        out += brackets.closers();
        repaired = true;
    }
    return out;
}

} // namespace

qsizetype CommentEnd(const QString& text, qsizetype at) {
    const qsizetype close = text.indexOf(QLatin1String("*/"), at + 2);
    return close < 0 ? text.size() : close + 2;
}

qsizetype StringEnd(const QString& text, qsizetype at) {
    Closed closed;
    return stringEnd(text, at, closed);
}

bool HoldsBadString(const QString& text, qsizetype from, qsizetype to) {
    qsizetype i = from;
    while (i < to) {
        if (isQuote(text[i])) {
            Closed closed;
            i = stringEnd(text, i, closed);
            if (closed == Closed::CutByLineEnd)
                return true;
        } else if (!SkipOpaque(text, i)) {
            ++i;
        }
    }
    return false;
}

bool SkipOpaque(const QString& text, qsizetype& at) {
    const QChar ch = text[at];
    if (startsComment(text, at)) {
        at = CommentEnd(text, at);
        return true;
    }
    if (isQuote(ch)) {
        at = StringEnd(text, at);
        return true;
    }
    if (ch == u'\\' && at + 1 < text.size() && !isLineEnd(text[at + 1])) {
        at += 2;
        return true;
    }
    if ((ch == u'u' || ch == u'U') && startsUnquotedUrl(text, at)) {
        bool closed = false;
        at = urlEnd(text, at, closed);
        return true;
    }
    return false;
}

qsizetype FindOutside(const QString& text, qsizetype from, QStringView targets) {
    Brackets brackets;
    qsizetype i = from;
    while (i < text.size()) {
        if (SkipOpaque(text, i))
            continue;
        const QChar ch = text[i];
        if (brackets.empty() && targets.contains(ch))
            return i;
        brackets.take(ch);
        ++i;
    }
    return -1;
}

qsizetype BlockEnd(const QString& text, qsizetype open) {
    Brackets brackets;
    brackets.take(text[open]);
    qsizetype i = open + 1;
    while (i < text.size()) {
        if (SkipOpaque(text, i))
            continue;
        if (brackets.take(text[i]) && brackets.empty())
            return i;
        ++i;
    }
    return -1;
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

bool IsSpaceOnly(QStringView text) {
    for (const QChar ch : text) {
        if (!isSpace(ch))
            return false;
    }
    return true;
}

} // namespace styleeditor
