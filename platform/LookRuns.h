#pragma once

#include <cstddef>
#include <vector>

namespace platform {

// Looks laid over stretches of a text, by index into a table of looks, kept
// apart from the text itself. A large coloured page has a look run every
// few characters (1.6 million at 10 MB); as Qt character formats each would
// be a fragment of the document, costly to lay on and held in memory twice
// over. Here a run is twelve bytes, in chunks of a few hundred, so an edit
// touches one chunk and moves the starts of the chunks after it.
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
    void clear() { m_chunks.clear(); }
    bool empty() const { return m_chunks.empty(); }

    // The look laid over the character at `position`, or -1.
    int lookAt(int position) const;
    // The runs over [from, to), cut to it.
    std::vector<Run> copy(int from, int to) const;
    // Calls f(start, end, look) for each run over [from, to), cut to it.
    template <class F> void forEach(int from, int to, F&& f) const;

    // The text changed at `position`: `removed` characters went, `added`
    // came. Runs over removed text go; added text has no run.
    void shift(int position, int removed, int added);
    // The runs over [from, to) become `runs` (which lie inside it).
    void replace(int from, int to, const std::vector<Run>& runs);

private:
    // A chunk starts where its first run starts; its runs keep their starts
    // relative to it, so an edit before it moves only the chunk's start.
    struct Chunk {
        int start = 0;
        std::vector<Run> runs;
    };

    std::size_t chunkFor(int position) const;
    template <class Edit> void rewrite(int from, int to, int delta, Edit edit);
    void append(std::vector<Chunk>& chunks, const std::vector<Run>& runs) const;

    std::vector<Chunk> m_chunks;
};

template <class F> void LookRuns::forEach(int from, int to, F&& f) const {
    if (from >= to || m_chunks.empty())
        return;
    for (std::size_t k = chunkFor(from); k < m_chunks.size(); ++k) {
        const Chunk& chunk = m_chunks[k];
        if (chunk.start >= to)
            return;
        for (const Run& run : chunk.runs) {
            const int start = chunk.start + run.start;
            if (start >= to)
                return;
            const int end = start + run.length;
            if (end > from)
                f(start < from ? from : start, end > to ? to : end, run.look);
        }
    }
}

} // namespace platform
