#include "editor/EditorCommands.h"

#include "core/TextHelpers.h"

#include <QHash>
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

// The ends of the blocks whose start tags a walk back over the text meets.
// The walk asks from ever earlier places, so each element name's first end
// tag after a place is looked for only in the stretch before the place last
// asked about: the walk reads the text once per element name, not once per
// start tag (a page with a <BR> on every line has no "</BR" to find).
class BlockEnds {
public:
    explicit BlockEnds(QStringView text) : m_text(text) {}

    // The position just after the block that starts at `open`: after the
    // "-->" of a comment or the ">" of the element's first end tag; 0 when
    // the element has no end tag, -1 for a comment that is never closed.
    int at(int open) {
        if (m_text.mid(open).startsWith(kCommentOpen)) {
            const int close = m_text.indexOf(kCommentClose, open + 2);
            return close < 0 ? -1 : close + 3;
        }
        const QString endTag = QStringLiteral("</") + tagNameAt(m_text, open).toString();
        const auto known = m_ends.find(endTag.toCaseFolded());
        const bool walkingBack = known != m_ends.end() && known->from > open;
        // Only an end tag that starts before the place asked last can be nearer.
        const QStringView stretch =
            walkingBack ? m_text.left(std::min<qsizetype>(known->from + endTag.size() - 1, m_text.size()))
                        : m_text;
        const int found = stretch.indexOf(endTag, open + 1, Qt::CaseInsensitive);
        End end{open + 1, found, 0};
        if (found < 0 && walkingBack)
            end = End{open + 1, known->found, known->blockEnd};
        else if (found >= 0) {
            const int close = m_text.indexOf(u'>', found + endTag.size());
            end.blockEnd = close < 0 ? 0 : close + 1;
        }
        m_ends.insert(endTag.toCaseFolded(), end);
        return end.blockEnd;
    }

private:
    struct End {
        int from = 0;     // looked for from here on
        int found = -1;   // the end tag's "<", or -1
        int blockEnd = 0; // as at() gives it
    };

    QStringView m_text;
    QHash<QString, End> m_ends;
};

} // namespace

// Made in one pass into one string, a line at a time: a page's copies are
// costly in memory first touched, far more than in the time to copy.
std::optional<QString> IndentedBlock(const QString& block, bool reachesEnd,
                                     const modMain::RunProgress& progress) {
    // A block cut at a wrapped line has no break of its own to keep at the end.
    const bool keepBreak = !reachesEnd && block.endsWith(kLineBreak);
    const QStringView body = keepBreak ? QStringView(block).chopped(2) : QStringView(block);
    QString out;
    out.reserve(block.size() + body.count(kLineBreak) + 1);
    out.append(u'\t');
    modMain::ProgressSteps steps(progress, block.size());
    qsizetype from = 0;
    for (qsizetype at = body.indexOf(kLineBreak); at >= 0; at = body.indexOf(kLineBreak, from)) {
        if (!steps.At(at))
            return std::nullopt;
        out.append(body.sliced(from, at - from)).append(u"\r\n\t");
        from = at + 2;
    }
    out.append(body.sliced(from));
    if (keepBreak)
        out.append(kLineBreak);
    return out;
}

std::optional<QString> UnindentedBlock(const QString& block, const modMain::RunProgress& progress) {
    const QStringView text(block);
    QString out;
    out.reserve(block.size());
    modMain::ProgressSteps steps(progress, text.size());
    qsizetype from = 0;
    while (from <= text.size()) {
        if (!steps.At(from))
            return std::nullopt;
        const qsizetype at = text.indexOf(kLineBreak, from);
        const qsizetype end = at < 0 ? text.size() : at + 2;
        const qsizetype start = from < end && isIndentCharacter(text.at(from)) ? from + 1 : from;
        out.append(text.sliced(start, end - start));
        if (at < 0)
            break;
        from = end;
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
    BlockEnds blockEnds(text);
    int open = text.lastIndexOf(u'<', caret - 1);
    for (; open >= 0 && open >= commentOpen; open = open > 0 ? text.lastIndexOf(u'<', open - 1) : -1) {
        if (open + 1 < length && text.at(open + 1) == u'/')
            continue;
        const int end = blockEnds.at(open);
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
