#include "platform/TextLimit.h"

#include <QTextBoundaryFinder>

namespace platform::TextLimit {

namespace {

qsizetype weight(QStringView character, Unit unit) {
    return unit == Unit::Characters ? 1 : character.size();
}

} // namespace

QList<qsizetype> CharacterStarts(QStringView text) {
    QList<qsizetype> starts{0};
    if (text.isEmpty())
        return starts;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary())
        starts << at;
    return starts;
}

qsizetype Count(QStringView text, Unit unit) {
    if (unit == Unit::CodeUnits)
        return text.size();
    return CharacterStarts(text).size() - 1;
}

QList<Span> Excess(QStringView text, qsizetype caret, qsizetype limit, Unit unit) {
    limit = std::max<qsizetype>(limit, 0);
    // Every character weighs at least one unit: a text of no more units
    // than the limit always fits, without looking for its characters.
    if (text.size() <= limit)
        return {};
    const QList<qsizetype> starts = CharacterStarts(text);
    const qsizetype count = starts.size() - 1;
    const auto weightOf = [&](qsizetype k) {
        return weight(text.sliced(starts[k], starts[k + 1] - starts[k]), unit);
    };
    qsizetype over = -limit;
    for (qsizetype k = 0; k < count; ++k)
        over += weightOf(k);
    if (over <= 0)
        return {};
    // The character that holds the unit before the caret ends at `end`.
    qsizetype end = 0;
    while (end < count && starts[end] < caret)
        ++end;
    qsizetype from = end;
    while (over > 0 && from > 0)
        over -= weightOf(--from);
    qsizetype tail = count;
    while (over > 0 && tail > end)
        over -= weightOf(--tail);
    QList<Span> spans;
    if (from < end)
        spans << Span{starts[from], starts[end]};
    if (tail < count)
        spans << Span{starts[tail], starts[count]};
    return spans;
}

QString Fit(const QString& text, qsizetype& caret, qsizetype limit, Unit unit) {
    const QList<Span> spans = Excess(text, caret, limit, unit);
    QString fitted = text;
    for (auto span = spans.crbegin(); span != spans.crend(); ++span) {
        fitted.remove(span->from, span->to - span->from);
        if (caret > span->from)
            caret = std::max(span->from, caret - (span->to - span->from));
    }
    return fitted;
}

QString Left(const QString& text, qsizetype limit, Unit unit) {
    qsizetype caret = text.size();
    return Fit(text, caret, limit, unit);
}

} // namespace platform::TextLimit
