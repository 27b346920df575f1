#include "documents/DesignSelectionMarks.h"

#include "documents/MarkupUnits.h"

#include <vector>

namespace DesignSelectionMarks {

namespace {

qsizetype commonPrefix(QStringView a, QStringView b) {
    const qsizetype n = std::min(a.size(), b.size());
    qsizetype i = 0;
    while (i < n && a[i] == b[i])
        ++i;
    return i;
}

qsizetype commonSuffix(QStringView a, QStringView b, qsizetype limit) {
    qsizetype i = 0;
    while (i < limit && a[a.size() - 1 - i] == b[b.size() - 1 - i])
        ++i;
    return i;
}

using design::MarkupUnit;
using design::UnitKind;
using Units = std::vector<MarkupUnit>;

bool isBlank(const MarkupUnit& unit) {
    return unit.kind == UnitKind::Char &&
           (unit.key == ' ' || unit.key == '\t' || unit.key == '\n' || unit.key == '\r' || unit.key == '\f');
}

bool isTag(const MarkupUnit& unit) {
    return unit.kind == UnitKind::StartTag || unit.kind == UnitKind::EndTag;
}

// Whether a start tag of `next` ends an open `open` whose end tag the
// source may leave out, as a browser reads it.
bool endsOpen(const QString& open, const QString& next) {
    static const QStringList sameEnds = {"li", "p", "option", "tr", "dt", "dd", "td", "th"};
    static const QStringList cells = {"td", "th", "tr"};
    static const QStringList blocks = {"address", "blockquote", "div", "dl",    "form", "h1",
                                       "h2",      "h3",         "h4",  "h5",    "h6",   "hr",
                                       "ol",      "p",          "pre", "table", "ul"};
    if (open == next && sameEnds.contains(open))
        return true;
    if ((open == "td" || open == "th") && cells.contains(next))
        return true;
    if ((open == "dt" || open == "dd") && (next == "dt" || next == "dd"))
        return true;
    return open == "p" && blocks.contains(next);
}

class ElementWalk {
public:
    ElementWalk(const QString& source, const Units& units) : m_source(source), m_units(units) {}

    // Whether the units [from, to) start and end whole elements only.
    bool whole(size_t from, size_t to) {
        m_open.clear();
        for (size_t k = from; k < to; ++k)
            if (!take(m_units[k]))
                return false;
        return openOnesEndAt(to);
    }

private:
    QString name(const MarkupUnit& unit) const {
        return design::ParseTag(QStringView(m_source).mid(unit.begin, unit.end - unit.begin)).name;
    }

    bool take(const MarkupUnit& unit) {
        if (unit.kind == UnitKind::StartTag) {
            const design::ParsedTag tag =
                design::ParseTag(QStringView(m_source).mid(unit.begin, unit.end - unit.begin));
            if (tag.selfClosing || design::IsVoidElement(tag.name))
                return true;
            if (!m_open.isEmpty() && endsOpen(m_open.last(), tag.name))
                m_open.removeLast();
            m_open.append(tag.name);
            return true;
        }
        if (unit.kind != UnitKind::EndTag)
            return true;
        // An end tag ends what opened after its own start tag; one whose
        // start tag stands before the range ends an element the range only
        // reaches into.
        const qsizetype at = m_open.lastIndexOf(name(unit));
        if (at < 0)
            return false;
        m_open.resize(at);
        return true;
    }

    // Elements left open at the range's end end there when the next thing
    // after it (blanks aside) is an end tag or a start tag that ends them.
    bool openOnesEndAt(size_t k) {
        while (!m_open.isEmpty()) {
            while (k < m_units.size() && (isBlank(m_units[k]) || m_units[k].kind == UnitKind::Comment))
                ++k;
            if (k == m_units.size())
                return true;
            const MarkupUnit& next = m_units[k];
            if (!isTag(next))
                return false;
            const QString nextName = name(next);
            if (next.kind == UnitKind::EndTag && nextName == m_open.last()) {
                m_open.removeLast();
                ++k;
            } else if ((next.kind == UnitKind::EndTag && m_open.contains(nextName)) ||
                       (next.kind == UnitKind::StartTag && endsOpen(m_open.last(), nextName))) {
                m_open.removeLast();
            } else {
                return false;
            }
        }
        return true;
    }

    const QString& m_source;
    const Units& m_units;
    QStringList m_open;
};

} // namespace

std::optional<Range> WithinElements(const QString& source, const Range& range) {
    const Units units = design::MarkupUnitsOf(source);
    const qsizetype end = qsizetype(range.start) + range.length;
    size_t from = 0;
    while (from < units.size() && units[from].begin < range.start)
        ++from;
    size_t to = from;
    while (to < units.size() && units[to].end <= end)
        ++to;
    // A range that cuts a tag or a reference in two is no selection of the page.
    if ((from > 0 && units[from - 1].end > range.start) || (to < units.size() && units[to].begin < end))
        return std::nullopt;
    ElementWalk walk(source, units);
    if (walk.whole(from, to))
        return range;
    while (from < to && (isBlank(units[from]) || isTag(units[from])))
        ++from;
    while (to > from && (isBlank(units[to - 1]) || isTag(units[to - 1])))
        --to;
    if (from == to || !walk.whole(from, to))
        return std::nullopt;
    return Range{units[from].begin, units[to - 1].end - units[from].begin};
}

bool Selects(const QString& marked) {
    const qsizetype start = marked.indexOf(Start);
    return start >= 0 && marked.indexOf(End) > start + 1;
}

bool Unmarked(const QString& text) {
    return !text.contains(Start) && !text.contains(End);
}

std::optional<Range> InSource(const QString& source, const DesignWriteBack::Edit& marks) {
    const QString& text = marks.text;
    const qsizetype start = text.indexOf(Start);
    const qsizetype end = text.indexOf(End);
    if (start < 0 || end < start || text.indexOf(Start, start + 1) >= 0 || text.indexOf(End, end + 1) >= 0)
        return std::nullopt;
    if (marks.start < 0 || marks.length < 0 || marks.start + marks.length > source.size())
        return std::nullopt;
    // The edit's text without the marks, against the source it replaces: a
    // mark counts only within what the two share at either end, where each
    // of its characters is the source's own.
    QString plain = text;
    plain.remove(end, 1).remove(start, 1);
    const QStringView replaced = QStringView(source).mid(marks.start, marks.length);
    const qsizetype head = commonPrefix(plain, replaced);
    const qsizetype tail = commonSuffix(plain, replaced, std::min(plain.size(), replaced.size()) - head);
    const auto inSource = [&](qsizetype at) -> std::optional<int> {
        if (at <= head)
            return int(marks.start + at);
        if (at >= plain.size() - tail)
            return int(marks.start + replaced.size() - (plain.size() - at));
        return std::nullopt;
    };
    // The end mark stands after the start mark, one place further in the text.
    const std::optional<int> from = inSource(start);
    const std::optional<int> to = inSource(end - 1);
    if (!from || !to || *to < *from)
        return std::nullopt;
    return Range{*from, *to - *from};
}

} // namespace DesignSelectionMarks
