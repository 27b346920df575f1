/*
 * Holds the sheet as one string whose every break is CR LF, beside a sorted table of where each
 * line starts, so a position finds its line by binary search. setText normalizes the breaks and
 * rebuilds the table in one pass. replace takes text already in that form and patches only the
 * table entries from the edit on. lineEnd and clamp look back from an LF to a CR so that no line
 * end or caret falls inside a pair.
 */
#include "Dev/TQStyleEditor/SheetText.h"

#include <algorithm>

namespace styleeditor {

// One pass: a CR followed by LF skips that LF, and any other CR or LF is lone. "a\r\nb" gives
// false, while "a\rb" and a final "\r" give true.
bool SheetText::HasLoneBreak(QStringView text) {
    const auto* chars = text.utf16();
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        if (chars[i] == u'\r' && i + 1 < size && chars[i + 1] == u'\n')
            ++i; // a CR LF pair
        else if (chars[i] == u'\r' || chars[i] == u'\n')
            return true;
    }
    return false;
}

// An empty text still has one line starting at 0, so lineCount is never zero and lineStart(0) is
// always valid.
SheetText::SheetText() : m_lineStarts{0} {}

QString SheetText::NormalBreaks(QString text) {
    // Text already all CR LF comes back as it came, with no second string built.
    if (!HasLoneBreak(text))
        return text;
    QString out;
    // Each lone break grows by one character; a sixteenth more is reserved for that.
    out.reserve(text.size() + text.size() / 16);
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            out += QLatin1String("\r\n");
            // A CR LF pair is written once, its LF skipped: "a\r\n\nb" becomes "a\r\n\r\nb".
            if (c == u'\r' && i + 1 < size && text[i + 1] == u'\n')
                ++i;
        } else {
            out += c;
        }
    }
    return out;
}

void SheetText::setText(QString text) {
    m_text = NormalBreaks(std::move(text));
    m_lineStarts.assign(1, 0);
    const auto* chars = m_text.utf16();
    const qsizetype size = m_text.size();
    for (qsizetype i = 0; i < size; ++i) {
        if (chars[i] == u'\n')
            m_lineStarts.push_back(std::int32_t(i + 1));
    }
    m_lineStarts.shrink_to_fit();
}

qsizetype SheetText::lineEnd(qsizetype line) const {
    // The last line has no break after it and runs to the end of the text.
    if (line + 1 >= lineCount())
        return m_text.size();
    const qsizetype next = m_lineStarts[size_t(line + 1)];
    // next is just past the LF; the break begins at the CR before it, or at the LF itself. In
    // "ab\r\ncd" the starts are {0, 4}, and lineEnd(0) is 2.
    return next >= 2 && m_text[next - 2] == u'\r' ? next - 2 : next - 1;
}

QStringView SheetText::lineText(qsizetype line) const {
    const qsizetype start = lineStart(line);
    return QStringView(m_text).mid(start, lineEnd(line) - start);
}

qsizetype SheetText::lineOf(qsizetype position) const {
    const auto after = std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), std::int32_t(position));
    return qsizetype(after - m_lineStarts.begin()) - 1;
}

qsizetype SheetText::clamp(qsizetype position) const {
    position = std::clamp<qsizetype>(position, 0, m_text.size());
    // A position between CR and LF moves back to the CR; in "ab\r\ncd", 3 becomes 2.
    if (position > 0 && position < m_text.size() && m_text[position] == u'\n' &&
        m_text[position - 1] == u'\r')
        return position - 1;
    return position;
}

void SheetText::replace(qsizetype start, qsizetype length, const QString& with) {
    start = std::clamp<qsizetype>(start, 0, m_text.size());
    length = std::clamp<qsizetype>(length, 0, m_text.size() - start);
    m_text.replace(start, length, with);
    // The lines that start inside the old text go; those after it move.
    const auto first = std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), std::int32_t(start));
    const auto last = std::upper_bound(first, m_lineStarts.end(), std::int32_t(start + length));
    const auto shift = std::int32_t(with.size() - length);
    for (auto it = last; it != m_lineStarts.end(); ++it)
        *it += shift;
    std::vector<std::int32_t> added;
    for (qsizetype i = 0; i < with.size(); ++i) {
        if (with[i] == u'\n')
            added.push_back(std::int32_t(start + i + 1));
    }
    const auto at = m_lineStarts.erase(first, last);
    m_lineStarts.insert(at, added.begin(), added.end());
}

} // namespace styleeditor
