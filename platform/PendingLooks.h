#pragma once

#include <QTextCharFormat>
#include <cstddef>
#include <vector>

class QTextCursor;
class QTextDocument;

namespace platform {

// Looks still to be laid over a document's text. A large coloured text is
// taken in with its commonest look in one piece, and its other runs follow:
// those on screen at once, the rest in idle chunks or when something reads
// or edits the text. Every run laid on a document costs a search in Qt's
// fragment tree, which outgrows the processor caches on large documents;
// taking the text in first keeps the time to show it in step with its size.
class PendingLooks {
public:
    // A run in Qt positions with the index of its look.
    struct Run {
        int start = 0;
        int length = 0;
        int look = 0;
    };

    // Runs in order of position, not overlapping.
    void reset(std::vector<Run> runs, std::vector<QTextCharFormat> looks);
    void clear();
    bool empty() const { return m_left == 0; }

    // Lays the runs that touch [from, to) on the document.
    void apply(QTextDocument* doc, int from, int to);
    // Lays up to `count` of the runs left on the document, first ones first.
    void applySome(QTextDocument* doc, std::size_t count);
    // The text changed at `position`: `removed` characters went, `added` came.
    void shift(int position, int removed, int added);

private:
    void applyRun(QTextCursor& cursor, Run& run);

    std::vector<Run> m_runs; // a run laid on already has length 0
    std::vector<QTextCharFormat> m_looks;
    std::size_t m_next = 0; // every run before this one is laid on
    std::size_t m_left = 0;
};

} // namespace platform
