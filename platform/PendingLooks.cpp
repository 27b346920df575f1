/*
 * Keeps character formats still to be laid on a QTextDocument and lays them on when asked. reset
 * installs runs sorted by start. apply lays the runs that touch a range, applySome lays the next
 * ones in order from m_next, and shift moves runs not yet laid when the text is edited. m_left
 * counts the runs that still have a length, and clear releases both vectors once it reaches zero.
 */
#include "platform/PendingLooks.h"

#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace platform {

void PendingLooks::reset(std::vector<Run> runs, std::vector<QTextCharFormat> looks) {
    m_runs = std::move(runs);
    m_looks = std::move(looks);
    m_next = 0;
    m_left = m_runs.size();
}

void PendingLooks::clear() {
    reset({}, {});
}

void PendingLooks::applyRun(QTextCursor& cursor, Run& run) {
    if (run.length == 0)
        return;
    cursor.setPosition(run.start);
    cursor.setPosition(run.start + run.length, QTextCursor::KeepAnchor);
    cursor.setCharFormat(m_looks[static_cast<std::size_t>(run.look)]);
    // Zero length marks the run as laid, so every later pass skips it.
    run.length = 0;
    --m_left;
}

void PendingLooks::apply(QTextDocument* doc, int from, int to) {
    if (empty() || from >= to)
        return;
    // The first run that ends after `from`: runs are in order and do not overlap.
    auto it = std::upper_bound(m_runs.begin() + static_cast<std::ptrdiff_t>(m_next), m_runs.end(), from,
                               [](int position, const Run& run) { return position < run.start; });
    // upper_bound finds the first run that starts after from, but the run before it may still
    // cover from. With starts 0, 10 and 20 and from 15, it lands on 20 and steps back to 10.
    if (it != m_runs.begin() + static_cast<std::ptrdiff_t>(m_next))
        --it;
    const std::size_t first = static_cast<std::size_t>(it - m_runs.begin());
    std::size_t last = first;
    while (last < m_runs.size() && m_runs[last].start < to)
        ++last;
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    for (std::size_t i = first; i < last; ++i) {
        // The run taken by stepping back may end at or before from.
        if (m_runs[i].start + m_runs[i].length > from)
            applyRun(cursor, m_runs[i]);
    }
    cursor.endEditBlock();
    if (empty())
        clear();
}

void PendingLooks::applySome(QTextDocument* doc, std::size_t count) {
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    for (; count > 0 && m_next < m_runs.size(); ++m_next) {
        if (m_runs[m_next].length > 0) {
            applyRun(cursor, m_runs[m_next]);
            --count;
        }
    }
    cursor.endEditBlock();
    if (empty())
        clear();
}

void PendingLooks::shift(int position, int removed, int added) {
    const int removedEnd = position + removed;
    const int delta = added - removed;
    std::vector<Run> tails; // runs cut in two by the change
    for (std::size_t i = m_next; i < m_runs.size(); ++i) {
        Run& run = m_runs[i];
        if (run.length == 0)
            continue;
        const int end = run.start + run.length;
        if (run.start >= removedEnd) {
            run.start += delta;
        } else if (end <= position) {
            continue;
        } else if (run.start < position) {
            if (end > removedEnd)
                tails.push_back({position + added, end - removedEnd, run.look});
            // A run that spans the whole change is split in two. For run [5,15) with position 8,
            // removed 2 and added 3, the head is [5,8) and the tail starts at 11 with length 5.
            run.length = position - run.start;
        } else {
            run.start = position + added;
            run.length = std::max(0, end - removedEnd);
            if (run.length == 0)
                --m_left;
        }
    }
    for (const Run& tail : tails) {
        const auto at =
            std::lower_bound(m_runs.begin() + static_cast<std::ptrdiff_t>(m_next), m_runs.end(), tail.start,
                             [](const Run& run, int start) { return run.start < start; });
        m_runs.insert(at, tail);
        ++m_left;
    }
    if (empty())
        clear();
}

} // namespace platform
