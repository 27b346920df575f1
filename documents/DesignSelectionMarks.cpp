#include "documents/DesignSelectionMarks.h"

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

} // namespace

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
