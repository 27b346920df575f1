#include "platform/LookRuns.h"

#include <algorithm>

namespace platform {

namespace {

constexpr std::size_t kChunkRuns = 256;

} // namespace

void LookRuns::append(std::vector<Chunk>& chunks, const std::vector<Run>& runs) const {
    for (std::size_t at = 0; at < runs.size(); at += kChunkRuns) {
        Chunk chunk;
        chunk.start = runs[at].start;
        const std::size_t end = std::min(runs.size(), at + kChunkRuns);
        chunk.runs.reserve(end - at);
        for (std::size_t i = at; i < end; ++i)
            chunk.runs.push_back({runs[i].start - chunk.start, runs[i].length, runs[i].look});
        chunks.push_back(std::move(chunk));
    }
}

void LookRuns::reset(const std::vector<Run>& runs) {
    clear();
    std::vector<Run> kept;
    kept.reserve(runs.size());
    std::copy_if(runs.begin(), runs.end(), std::back_inserter(kept),
                 [](const Run& r) { return r.length > 0; });
    append(m_chunks, kept);
}

// The last chunk starting at or before `position`, or the first chunk.
std::size_t LookRuns::chunkFor(int position) const {
    std::size_t below = 0; // chunks before it start at or before `position`
    std::size_t count = m_chunks.size();
    while (count > 0) {
        const std::size_t half = count / 2;
        if (startOf(below + half) <= position) {
            below += half + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    return below == 0 ? 0 : below - 1;
}

void LookRuns::settle(std::size_t k) {
    for (; m_shiftFrom < k; ++m_shiftFrom)
        m_chunks[m_shiftFrom].start += m_shift;
    for (; m_shiftFrom > k; --m_shiftFrom)
        m_chunks[m_shiftFrom - 1].start -= m_shift;
}

int LookRuns::lookAt(int position) const {
    if (m_chunks.empty())
        return -1;
    const std::size_t k = chunkFor(position);
    const Chunk& chunk = m_chunks[k];
    const int offset = position - startOf(k);
    const auto it = std::upper_bound(chunk.runs.begin(), chunk.runs.end(), offset,
                                     [](int p, const Run& r) { return p < r.start; });
    if (it == chunk.runs.begin())
        return -1;
    const Run& run = *(it - 1);
    return offset < run.end() ? run.look : -1;
}

std::vector<LookRuns::Run> LookRuns::copy(int from, int to) const {
    std::vector<Run> out;
    // The runs of a whole page come to megabytes: grown by doubling, they
    // would be moved into fresh memory several times over in one go.
    out.reserve(runsAtMost(from, to));
    forEach(from, to, [&](int s, int e, int look) { out.push_back({s, e - s, look}); });
    return out;
}

std::size_t LookRuns::runsAtMost(int from, int to) const {
    std::size_t count = 0;
    if (from >= to || m_chunks.empty())
        return count;
    for (std::size_t k = chunkFor(from); k < m_chunks.size() && startOf(k) < to; ++k)
        count += m_chunks[k].runs.size();
    return count;
}

// Takes the runs of the chunks that may touch [from, to] out, lets `edit`
// change them (in absolute positions), puts them back in fresh chunks, and
// moves the chunks after them by `delta`.
template <class Change> void LookRuns::rewrite(int from, int to, int delta, Change edit) {
    std::size_t first = chunkFor(from);
    std::size_t last = first;
    while (last < m_chunks.size() && (last == first || startOf(last) <= to))
        ++last;
    if (first >= m_chunks.size()) { // no chunk yet
        first = last = 0;
    }
    settle(last);
    std::vector<Run> runs;
    for (std::size_t k = first; k < last; ++k) {
        for (const Run& r : m_chunks[k].runs)
            runs.push_back({m_chunks[k].start + r.start, r.length, r.look});
    }
    edit(runs);
    m_shift += delta;
    std::vector<Chunk> fresh;
    append(fresh, runs);
    // The chunks after them move in the vector only when their number changes.
    const auto at = m_chunks.begin() + static_cast<std::ptrdiff_t>(first);
    const std::size_t common = std::min(fresh.size(), last - first);
    std::move(fresh.begin(), fresh.begin() + static_cast<std::ptrdiff_t>(common), at);
    if (fresh.size() > common)
        m_chunks.insert(at + static_cast<std::ptrdiff_t>(common),
                        std::make_move_iterator(fresh.begin() + static_cast<std::ptrdiff_t>(common)),
                        std::make_move_iterator(fresh.end()));
    else
        m_chunks.erase(at + static_cast<std::ptrdiff_t>(common),
                       m_chunks.begin() + static_cast<std::ptrdiff_t>(last));
    m_shiftFrom = first + fresh.size();
}

void LookRuns::shift(int position, int removed, int added) {
    if (removed != 0 || added != 0)
        shift(std::vector<Edit>{{position, removed, added}});
}

void LookRuns::shift(const std::vector<Edit>& edits) {
    if (m_chunks.empty() || edits.empty())
        return;
    int delta = 0;
    for (const Edit& e : edits)
        delta += e.added - e.removed;
    const Edit& last = edits.back();
    rewrite(edits.front().position, last.position + last.removed, delta, [&](std::vector<Run>& runs) {
        std::vector<Run> out;
        out.reserve(runs.size() + edits.size());
        // Edits before `next` lie wholly at or before the current run's
        // start; `before` is how far they moved it.
        std::size_t next = 0;
        int before = 0;
        for (const Run& r : runs) {
            for (; next < edits.size() && edits[next].position + edits[next].removed <= r.start; ++next)
                before += edits[next].added - edits[next].removed;
            // The run loses what the edits inside it removed and is cut where
            // they added text.
            int from = r.start;
            int moved = before;
            for (std::size_t k = next; k < edits.size() && edits[k].position < r.end(); ++k) {
                const Edit& e = edits[k];
                if (e.position > from)
                    out.push_back({from + moved, e.position - from, r.look});
                from = std::max(from, e.position + e.removed);
                moved += e.added - e.removed;
            }
            if (r.end() > from)
                out.push_back({from + moved, r.end() - from, r.look});
        }
        runs = std::move(out);
    });
}

void LookRuns::replace(int from, int to, const std::vector<Run>& runs) {
    if (from >= to || (m_chunks.empty() && runs.empty()))
        return;
    rewrite(from, to, 0, [&](std::vector<Run>& current) {
        std::vector<Run> out;
        out.reserve(current.size() + runs.size() + 1);
        for (const Run& r : current) {
            if (r.end() <= from || r.start >= to) {
                out.push_back(r);
                continue;
            }
            if (r.start < from)
                out.push_back({r.start, from - r.start, r.look});
            if (r.end() > to)
                out.push_back({to, r.end() - to, r.look});
        }
        for (const Run& r : runs) {
            const int s = std::max(r.start, from);
            const int e = std::min(r.end(), to);
            if (s < e)
                out.push_back({s, e - s, r.look});
        }
        std::sort(out.begin(), out.end(), [](const Run& a, const Run& b) { return a.start < b.start; });
        current = std::move(out);
    });
}

} // namespace platform
