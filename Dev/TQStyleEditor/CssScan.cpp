#include "Dev/TQStyleEditor/CssScan.h"

namespace styleeditor {

namespace {

bool startsComment(const QString& text, qsizetype at) {
    return text[at] == u'/' && at + 1 < text.size() && text[at + 1] == u'*';
}

bool isQuote(QChar ch) {
    return ch == u'"' || ch == u'\'';
}

// Moves past the opaque run (comment or string) that starts at `at`, if any.
bool skipOpaque(const QString& text, qsizetype& at) {
    if (startsComment(text, at)) {
        at = CommentEnd(text, at);
        return true;
    }
    if (isQuote(text[at])) {
        at = StringEnd(text, at);
        return true;
    }
    return false;
}

} // namespace

qsizetype CommentEnd(const QString& text, qsizetype at) {
    const qsizetype close = text.indexOf(QLatin1String("*/"), at + 2);
    return close < 0 ? text.size() : close + 2;
}

qsizetype StringEnd(const QString& text, qsizetype at) {
    const QChar quote = text[at];
    qsizetype i = at + 1;
    while (i < text.size()) {
        const QChar ch = text[i];
        if (ch == u'\\') {
            i += 2;
            continue;
        }
        if (ch == quote)
            return i + 1;
        if (ch == u'\n' || ch == u'\r')
            return i;
        ++i;
    }
    return text.size();
}

qsizetype FindOutside(const QString& text, qsizetype from, QStringView targets) {
    int depth = 0;
    qsizetype i = from;
    while (i < text.size()) {
        if (skipOpaque(text, i))
            continue;
        const QChar ch = text[i];
        if (depth == 0 && targets.contains(ch))
            return i;
        if (ch == u'(')
            ++depth;
        else if (ch == u')' && depth > 0)
            --depth;
        ++i;
    }
    return -1;
}

namespace {

// The closing "}" of the block at `open`, or -1 with `depth` the blocks
// left open at the end.
qsizetype scanBlock(const QString& text, qsizetype open, int& depth) {
    depth = 0;
    qsizetype i = open;
    while (i < text.size()) {
        if (skipOpaque(text, i))
            continue;
        const QChar ch = text[i];
        if (ch == u'{') {
            ++depth;
        } else if (ch == u'}') {
            if (--depth == 0)
                return i;
        }
        ++i;
    }
    return -1;
}

} // namespace

qsizetype BlockEnd(const QString& text, qsizetype open) {
    int depth = 0;
    return scanBlock(text, open, depth);
}

int OpenBlocksAtEnd(const QString& text, qsizetype open) {
    int depth = 0;
    return scanBlock(text, open, depth) < 0 ? depth : 0;
}

bool EndsInOpenComment(const QString& text, qsizetype from) {
    qsizetype i = from;
    while (i < text.size()) {
        const qsizetype start = i;
        if (!skipOpaque(text, i)) {
            ++i;
            continue;
        }
        const bool comment = text[start] == u'/';
        if (comment && i == text.size() && !QStringView(text).mid(start + 2).endsWith(u"*/"))
            return true;
    }
    return false;
}

bool IsSpaceOnly(QStringView text) {
    for (const QChar ch : text) {
        if (ch != u' ' && ch != u'\t' && ch != u'\r' && ch != u'\n')
            return false;
    }
    return true;
}

} // namespace styleeditor
