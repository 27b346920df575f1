#include "editor/EditorCommands.h"

#include <algorithm>

namespace editor {

namespace {

const QString kLineBreak = QStringLiteral("\r\n");
const QString kCommentOpen = QStringLiteral("<!--");
const QString kCommentClose = QStringLiteral("-->");

bool isIndentCharacter(QChar ch) {
    return ch == u'\t' || ch == u' ';
}

// The element name of the tag whose "<" stands at `open`: up to a blank,
// ">", CR or LF.
QStringView tagNameAt(QStringView text, int open) {
    int end = open + 1;
    while (end < text.size() && !QStringView(u" >\r\n").contains(text.at(end)))
        ++end;
    return text.mid(open + 1, end - open - 1);
}

// The position just after the block that starts at `open`: after the "-->"
// of a comment or the ">" of the element's first end tag; 0 when the element
// has no end tag, -1 for a comment that is never closed.
int blockEndAt(QStringView text, int open) {
    if (text.mid(open).startsWith(kCommentOpen)) {
        const int close = text.indexOf(kCommentClose, open + 2);
        return close < 0 ? -1 : close + 3;
    }
    const QString endTag = QStringLiteral("</") + tagNameAt(text, open).toString();
    const int at = text.indexOf(endTag, open + 1, Qt::CaseInsensitive);
    if (at < 0)
        return 0;
    const int close = text.indexOf(u'>', at + endTag.size());
    return close < 0 ? 0 : close + 1;
}

} // namespace

QString IndentedBlock(const QString& block, bool reachesEnd) {
    // A block cut at a wrapped line has no break of its own to keep at the end.
    const bool keepBreak = !reachesEnd && block.endsWith(kLineBreak);
    QString body = keepBreak ? block.chopped(2) : block;
    body.replace(kLineBreak, QStringLiteral("\r\n\t"));
    return QStringLiteral("\t") + body + (keepBreak ? kLineBreak : QString());
}

QString UnindentedBlock(const QString& block) {
    QString out;
    out.reserve(block.size());
    bool lineStart = true;
    for (int i = 0; i < block.size(); ++i) {
        const QChar ch = block.at(i);
        if (lineStart && isIndentCharacter(ch)) {
            lineStart = false;
            continue;
        }
        lineStart = ch == u'\n' && i > 0 && block.at(i - 1) == u'\r';
        out.append(ch);
    }
    return out;
}

int CrlfLength(QStringView text) {
    int length = static_cast<int>(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        const bool crlf = ch == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n';
        if (crlf)
            ++i;
        else if (ch == u'\r' || ch == u'\n')
            ++length;
    }
    return length;
}

int NextTagCaret(QStringView text, int caret) {
    const int at = text.indexOf(u'<', std::max(0, caret));
    return at < 0 ? -1 : at + 1;
}

int PreviousTagCaret(QStringView text, int caret) {
    if (caret < 2)
        return -1;
    const int at = text.lastIndexOf(u'<', std::min<int>(caret - 2, static_cast<int>(text.size()) - 1));
    return at < 0 ? -1 : at + 1;
}

TextRange FindTagBlock(QStringView text, int caret) {
    const int length = static_cast<int>(text.size());
    caret = std::clamp(caret, 0, length);
    // The text up to and including the character after the caret.
    const QStringView head = text.left(caret + 1);
    const int commentOpen = head.lastIndexOf(kCommentOpen);
    const int commentClose = head.lastIndexOf(kCommentClose);
    if (commentOpen >= 0 && commentClose <= commentOpen) {
        // Inside a comment. A "-->" that the caret splits still closes it.
        const int close = text.indexOf(kCommentClose, std::max(commentOpen + 2, caret - 2));
        return {commentOpen, (close < 0 ? length : close + 3) - commentOpen};
    }
    if (caret == 0)
        return {};
    int open = text.lastIndexOf(u'<', caret - 1);
    for (; open >= 0 && open >= commentOpen; open = open > 0 ? text.lastIndexOf(u'<', open - 1) : -1) {
        if (open + 1 < length && text.at(open + 1) == u'/')
            continue;
        const int end = blockEndAt(text, open);
        if (end < 0)
            return {open, length - open};
        if (end > 0 && end >= caret)
            return {open, end - open};
    }
    // The walk went past the last comment before the caret: that comment.
    if (open >= 0)
        return {commentOpen, commentClose + 3 - commentOpen};
    return {};
}

} // namespace editor
