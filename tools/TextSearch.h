#pragma once

#include "core/RunProgress.h"

#include <QString>
#include <QStringView>
#include <vector>

// The text side of find and replace, on plain text with 0-based positions:
// where an occurrence lies, whether it counts under the options, and a
// whole Replace All done in one pass over the text.
namespace tools {

struct SearchOptions {
    QString find;
    QString replacement;
    bool matchCase = false;
    bool wholeWord = false;
};

// Whether the candidate text is an occurrence: equal to the search text
// (with or without case) and, for whole words, with no letter of a word
// (editor::LetterAt: any script, or a reference to a letter) just before or
// after it.
bool MatchesSearchText(QStringView candidate, bool letterBefore, bool letterAfter,
                       const SearchOptions& options);
// The same for the occurrence at `at` in the text, between the text's own
// neighbours.
bool MatchesSearchTextAt(QStringView text, qsizetype at, const SearchOptions& options);

// The first occurrence beginning at from or later, or -1.
qsizetype FindDown(QStringView text, qsizetype from, const SearchOptions& options);
// The last occurrence beginning before limit and lying wholly inside the
// text, or -1.
qsizetype FindUp(QStringView text, qsizetype limit, const SearchOptions& options);

struct ReplaceAllResult {
    QString text;         // the whole text after the replacements
    int count = 0;        // replacements made
    qsizetype caret = -1; // just after the last replacement made; -1 for none
    // The texts differ only between these two bounds: firstChange from the
    // start, unchangedTail from the end, alike in both.
    qsizetype firstChange = -1;
    qsizetype unchangedTail = 0;
    // How far the replacements beginning before the watched position moved it.
    qsizetype watchShift = 0;
    // Where the replacements were made, in the original text, in the order made.
    std::vector<qsizetype> starts;
    // Told to stop by its progress before it was done: nothing is to change.
    bool stopped = false;
};

// Replaces every occurrence downward, beginning at from or later, each search
// going on after the replacement it made (so a replacement holding the search
// text cannot be found again); none beginning after capLast is replaced.
// It reports to `progress` as it goes, and stops when that answers false.
ReplaceAllResult ReplaceAllDown(QStringView text, qsizetype from, qsizetype capLast,
                                const SearchOptions& options, qsizetype watch = -1,
                                const modMain::RunProgress& progress = {});
// Replaces upward, from the last occurrence beginning before limit, the
// occurrences ReplaceAllDown finds between capFirst and limit: the same text
// and count, a replacement never searched again.
ReplaceAllResult ReplaceAllUp(QStringView text, qsizetype limit, qsizetype capFirst,
                              const SearchOptions& options, qsizetype watch = -1,
                              const modMain::RunProgress& progress = {});

} // namespace tools
