#include "core/ChangedSpan.h"

#include <algorithm>

namespace modMain {

ChangedSpan ChangedSpanOf(QStringView before, QStringView after) {
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype head = 0;
    while (head < shorter && before[head] == after[head])
        ++head;
    // The common end never reaches back into the common start.
    qsizetype tail = 0;
    while (tail < shorter - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    return {head, before.size() - head - tail, after.mid(head, after.size() - head - tail).toString()};
}

QString CrLfLineEnds(QStringView text) {
    QString out;
    out.reserve(text.size() + text.size() / 16);
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        // The stretch up to the line end goes in at once: a page is a few
        // copies, not a call a character.
        out.append(text.mid(from, i - from)).append(u"\r\n");
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        from = i + 1;
    }
    return out.append(text.mid(from));
}

} // namespace modMain
