#include "core/ChangedSpan.h"

#include <algorithm>

namespace modMain {

namespace {

// A place between a CR and its LF, or inside a pair, is none to cut at.
bool inside(QStringView text, qsizetype at) {
    return at > 0 && at < text.size() &&
           (text[at - 1].isHighSurrogate() || (text[at - 1] == u'\r' && text[at] == u'\n'));
}

} // namespace

ChangedSpan ChangedSpanOf(QStringView before, QStringView after) {
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype head = 0;
    while (head < shorter && before[head] == after[head])
        ++head;
    while (inside(before, head) || inside(after, head))
        --head;
    // The common end never reaches back into the common start.
    qsizetype tail = 0;
    while (tail < shorter - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    while (inside(before, before.size() - tail) || inside(after, after.size() - tail))
        --tail;
    return {head, before.size() - head - tail, after.mid(head, after.size() - head - tail).toString()};
}

} // namespace modMain
