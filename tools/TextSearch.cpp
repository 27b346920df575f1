#include "tools/TextSearch.h"

#include <algorithm>

namespace tools {

namespace {

Qt::CaseSensitivity sensitivity(const SearchOptions& options) {
    return options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

bool sameChar(QChar a, QChar b, bool matchCase) {
    return matchCase ? a == b : a.toCaseFolded() == b.toCaseFolded();
}

QString reversed(QStringView text) {
    QString result(text.size(), Qt::Uninitialized);
    std::reverse_copy(text.begin(), text.end(), result.begin());
    return result;
}

// The text during an upward Replace All: the original text before the gap,
// and after it the tail, whose front part (the part the replacements made)
// is kept reversed so that text is put before it by appending.
class UpwardText {
public:
    UpwardText(QStringView text, qsizetype gap) : m_text(text), m_gap(gap), m_suffix(gap) {}

    qsizetype gap() const { return m_gap; }
    // Where the original text that no replacement reached begins.
    qsizetype suffix() const { return m_suffix; }
    qsizetype tailLength() const { return m_made.size() + (m_text.size() - m_suffix); }
    QChar tailChar(qsizetype i) const {
        if (i < m_made.size())
            return m_made[m_made.size() - 1 - i];
        return m_text[m_suffix + i - m_made.size()];
    }
    // The character at a position of the whole text, or a null QChar past its end.
    QChar at(qsizetype position) const {
        if (position < m_gap)
            return m_text[position];
        const qsizetype i = position - m_gap;
        return i < tailLength() ? tailChar(i) : QChar();
    }
    // Whether the occurrence beginning at s (before the gap, reaching past it) is there.
    bool straddles(qsizetype s, const SearchOptions& options) const {
        const qsizetype length = options.find.size();
        if (s + length - m_gap > tailLength())
            return false;
        for (qsizetype i = 0; i < length; ++i) {
            if (!sameChar(at(s + i), options.find[i], options.matchCase))
                return false;
        }
        return true;
    }
    // Replaces the occurrence at s (before the gap) and moves the gap to s.
    void replace(qsizetype s, const SearchOptions& options) {
        const qsizetype end = s + options.find.size();
        drop(std::max<qsizetype>(0, end - m_gap));
        if (end < m_gap)
            m_made += reversed(m_text.sliced(end, m_gap - end));
        m_made += reversed(options.replacement);
        m_gap = s;
    }
    QString whole() const {
        QString result = m_text.first(m_gap).toString();
        result += reversed(m_made);
        result += m_text.sliced(m_suffix);
        return result;
    }

private:
    void drop(qsizetype count) {
        if (count <= m_made.size()) {
            m_made.chop(count);
            return;
        }
        m_suffix += count - m_made.size();
        m_made.clear();
    }

    QStringView m_text;
    qsizetype m_gap;
    qsizetype m_suffix;
    QString m_made;
};

// The last occurrence beginning before limit in the upward text, or -1.
qsizetype findUp(const UpwardText& text, QStringView original, qsizetype limit,
                 const SearchOptions& options) {
    const qsizetype length = options.find.size();
    const qsizetype gap = text.gap();
    for (qsizetype s = std::min(limit, gap) - 1; s >= 0 && s + length > gap; --s) {
        if (text.straddles(s, options))
            return s;
    }
    const qsizetype from = std::min(limit - 1, gap - length);
    if (from < 0)
        return -1;
    return original.first(gap).lastIndexOf(options.find, from, sensitivity(options));
}

} // namespace

bool IsSearchWordChar(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9');
}

bool MatchesSearchText(QStringView candidate, QChar before, QChar after, const SearchOptions& options) {
    if (candidate.compare(options.find, sensitivity(options)) != 0)
        return false;
    if (!options.wholeWord)
        return true;
    return !IsSearchWordChar(before) && !IsSearchWordChar(after);
}

qsizetype FindDown(QStringView text, qsizetype from, const SearchOptions& options) {
    if (options.find.isEmpty() || from < 0 || from > text.size())
        return -1;
    return text.indexOf(options.find, from, sensitivity(options));
}

qsizetype FindUp(QStringView text, qsizetype limit, const SearchOptions& options) {
    const qsizetype from = std::min(limit - 1, text.size() - options.find.size());
    if (options.find.isEmpty() || from < 0)
        return -1;
    return text.lastIndexOf(options.find, from, sensitivity(options));
}

ReplaceAllResult ReplaceAllDown(QStringView text, qsizetype from, qsizetype capLast,
                                const SearchOptions& options, qsizetype watch) {
    ReplaceAllResult result;
    const qsizetype length = options.find.size();
    QString out;
    qsizetype copied = 0;
    for (qsizetype at = FindDown(text, from, options); at >= 0 && at <= capLast;
         at = FindDown(text, from, options)) {
        // Before the occurrence stands either original text or what the
        // last replacement put there.
        const QChar before = at > copied ? text[at - 1] : (out.isEmpty() ? QChar() : out.back());
        const QChar after = at + length < text.size() ? text[at + length] : QChar();
        if (!MatchesSearchText(text.sliced(at, length), before, after, options)) {
            from = at + 1;
            continue;
        }
        if (result.count == 0) {
            out.reserve(text.size() + text.size() / 8);
            result.firstChange = at;
        }
        out += text.sliced(copied, at - copied);
        out += options.replacement;
        copied = from = at + length;
        result.caret = out.size();
        result.unchangedTail = text.size() - copied;
        if (at < watch)
            result.watchShift += options.replacement.size() - length;
        result.starts.push_back(at);
        ++result.count;
    }
    if (result.count > 0) {
        out += text.sliced(copied);
        result.text = std::move(out);
    }
    return result;
}

ReplaceAllResult ReplaceAllUp(QStringView text, qsizetype limit, qsizetype capFirst,
                              const SearchOptions& options, qsizetype watch) {
    ReplaceAllResult result;
    const qsizetype length = options.find.size();
    if (length == 0)
        return result;
    UpwardText upward(text, std::clamp<qsizetype>(limit + length - 1, 0, text.size()));
    for (qsizetype at = findUp(upward, text, limit, options); at >= 0 && at >= capFirst;
         at = findUp(upward, text, limit, options)) {
        QString candidate(length, Qt::Uninitialized);
        for (qsizetype i = 0; i < length; ++i)
            candidate[i] = upward.at(at + i);
        const QChar before = at > 0 ? text[at - 1] : QChar();
        if (MatchesSearchText(candidate, before, upward.at(at + length), options)) {
            result.chained = result.chained || at + length > upward.gap();
            result.starts.push_back(at);
            upward.replace(at, options);
            result.caret = at + options.replacement.size();
            result.firstChange = at;
            if (at < watch)
                result.watchShift += options.replacement.size() - length;
            ++result.count;
        }
        limit = at;
    }
    if (result.count > 0) {
        result.text = upward.whole();
        result.unchangedTail = text.size() - upward.suffix();
    }
    return result;
}

} // namespace tools
