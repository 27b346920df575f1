#pragma once

#include <cstddef>
#include <vector>

namespace platform {

// Looks laid over stretches of a text, by index into a table of looks, kept
// apart from the text itself. A large coloured page has a look run every
// few characters (1.6 million at 10 MB); as Qt character formats each would
// be a fragment of the document, costly to lay on and held in memory twice
// over. Here a run is twelve bytes, in chunks of a few hundred, so an edit
// touches one chunk. The starts of the chunks after it move by one shift
// held for all of them (as a gap buffer holds its gap at the last edit), so
// keys typed at one place cost the same on any size of page; an edit
// elsewhere first settles the chunks between the two places.
class LookRuns {
public:
    // A run in the text's positions; runs are in order and do not overlap.
    struct Run {
        int start = 0;
        int length = 0;
        int look = 0;

        int end() const { return start + length; }
        bool operator==(const Run&) const = default;
    };

    void reset(const std::vector<Run>& runs);
    void clear() {
        m_chunks.clear();
        m_shiftFrom = 0;
        m_shift = 0;
    }
    bool empty() const { return m_chunks.empty(); }

    // The look laid over the character at `position`, or -1.
    int lookAt(int position) const;
    // The runs over [from, to), cut to it.
    std::vector<Run> copy(int from, int to) const;
    // Calls f(start, end, look) for each run over [from, to), cut to it.
    template <class F> void forEach(int from, int to, F&& f) const;

    // A change of the text: at `position`, `removed` characters went and
    // `added` came.
    struct Edit {
        int position = 0;
        int removed = 0;
        int added = 0;
    };

    // The text changed at `position`: `removed` characters went, `added`
    // came. Runs over removed text go; added text has no run.
    void shift(int position, int removed, int added);
    // Many changes at once, in order of position, none overlapping another,
    // each at its place in the text before any of them (the edits of a
    // Replace All): one pass over the runs they span, however many there are.
    void shift(const std::vector<Edit>& edits);
    // The runs over [from, to) become `runs` (which lie inside it).
    void replace(int from, int to, const std::vector<Run>& runs);

private:
    // A chunk starts where its first run starts; its runs keep their starts
    // relative to it, so an edit before it moves only the chunk's start.
    struct Chunk {
        int start = 0;
        std::vector<Run> runs;
    };

    // Where chunk k starts in the text.
    int startOf(std::size_t k) const { return m_chunks[k].start + (k >= m_shiftFrom ? m_shift : 0); }
    std::size_t chunkFor(int position) const;
    // The runs of the chunks that hold [from, to): at least those copy gives.
    std::size_t runsAtMost(int from, int to) const;
    // Moves the held shift to start at chunk k.
    void settle(std::size_t k);
    template <class Change> void rewrite(int from, int to, int delta, Change edit);
    void append(std::vector<Chunk>& chunks, const std::vector<Run>& runs) const;

    std::vector<Chunk> m_chunks;
    // Chunks from m_shiftFrom on start m_shift later than their `start` says.
    std::size_t m_shiftFrom = 0;
    int m_shift = 0;
};

template <class F> void LookRuns::forEach(int from, int to, F&& f) const {
    if (from >= to || m_chunks.empty())
        return;
    for (std::size_t k = chunkFor(from); k < m_chunks.size(); ++k) {
        const int chunkStart = startOf(k);
        if (chunkStart >= to)
            return;
        for (const Run& run : m_chunks[k].runs) {
            const int start = chunkStart + run.start;
            if (start >= to)
                return;
            const int end = start + run.length;
            if (end > from)
                f(start < from ? from : start, end > to ? to : end, run.look);
        }
    }
}

} // namespace platform
