/*
 * Finds and replaces a plain search text in a string view. FindDown and FindUp locate candidates
 * by plain comparison, and MatchesSearchText then applies the whole-word rule to the letters on
 * either side. ReplaceAllDown builds the new text in one pass, copying the stretches between
 * accepted occurrences. ReplaceAllUp reuses the downward pass over the same stretch and only
 * reorders its report, so both directions agree. A progress object is polled at each candidate and
 * can abandon a Replace All, leaving nothing changed.
 */
#include "tools/TextSearch.h"

#include "editor/WordLetters.h"

#include <algorithm>

namespace tools {

namespace {

Qt::CaseSensitivity sensitivity(const SearchOptions& options) {
    return options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

} // namespace

bool MatchesSearchText(QStringView candidate, bool letterBefore, bool letterAfter,
                       const SearchOptions& options) {
    if (candidate.compare(options.find, sensitivity(options)) != 0)
        return false;
    return !options.wholeWord || (!letterBefore && !letterAfter);
}

// Needs at plus the search text's length to lie within the text, as sliced requires.
bool MatchesSearchTextAt(QStringView text, qsizetype at, const SearchOptions& options) {
    const qsizetype length = options.find.size();
    return MatchesSearchText(text.sliced(at, length), editor::LetterBefore(text, at) > 0,
                             editor::LetterAt(text, at + length) > 0, options);
}

qsizetype FindDown(QStringView text, qsizetype from, const SearchOptions& options) {
    // An empty search text is refused: indexOf would find it at every position, and ReplaceAllDown
    // would then find the same position again and again without moving on.
    if (options.find.isEmpty() || from < 0 || from > text.size())
        return -1;
    return text.indexOf(options.find, from, sensitivity(options));
}

qsizetype FindUp(QStringView text, qsizetype limit, const SearchOptions& options) {
    // Clamping to the size minus the search length keeps a match from running past the end. With a
    // text of 10 and a search of 3, a limit of 20 starts at 7. A search longer than the text gives
    // a negative start, and so -1.
    const qsizetype from = std::min(limit - 1, text.size() - options.find.size());
    if (options.find.isEmpty() || from < 0)
        return -1;
    return text.lastIndexOf(options.find, from, sensitivity(options));
}

ReplaceAllResult ReplaceAllDown(QStringView text, qsizetype from, qsizetype capLast,
                                const SearchOptions& options, qsizetype watch,
                                const modMain::RunProgress& progress) {
    ReplaceAllResult result;
    const qsizetype length = options.find.size();
    QString out;
    qsizetype copied = 0;
    modMain::ProgressSteps steps(progress, text.size());
    for (qsizetype at = FindDown(text, from, options); at >= 0 && at <= capLast;
         at = FindDown(text, from, options)) {
        // Stopping discards everything gathered so far: the result carries only the flag.
        if (!steps.At(at))
            return ReplaceAllResult{.stopped = true};
        // Before the occurrence stands either original text or what the
        // last replacement put there.
        const bool letterBefore =
            at > copied ? editor::LetterBefore(text, at) > 0 : editor::LetterBefore(out, out.size()) > 0;
        const bool letterAfter = editor::LetterAt(text, at + length) > 0;
        // A candidate touching a letter is passed over by one character only, so an overlapping
        // occurrence that follows it can still count.
        if (!MatchesSearchText(text.sliced(at, length), letterBefore, letterAfter, options)) {
            from = at + 1;
            continue;
        }
        if (result.count == 0) {
            out.reserve(text.size() + text.size() / 8);
            result.firstChange = at;
        }
        out += text.sliced(copied, at - copied);
        out += options.replacement;
        copied = from = at + length;
        result.caret = out.size();
        result.unchangedTail = text.size() - copied;
        // For example, "ab" replaced by "xyz" twice before the watched position shifts it by 2.
        if (at < watch)
            result.watchShift += options.replacement.size() - length;
        result.starts.push_back(at);
        ++result.count;
    }
    if (result.count > 0) {
        out += text.sliced(copied);
        result.text = std::move(out);
    }
    return result;
}

ReplaceAllResult ReplaceAllUp(QStringView text, qsizetype limit, qsizetype capFirst,
                              const SearchOptions& options, qsizetype watch,
                              const modMain::RunProgress& progress) {
    // The occurrences the downward pass over the same stretch replaces, so
    // that no replacement is searched again and both directions give the
    // same text and count; only the order they are made in differs.
    ReplaceAllResult result =
        ReplaceAllDown(text, std::max<qsizetype>(capFirst, 0), limit - 1, options, watch, progress);
    if (result.count == 0)
        return result;
    std::reverse(result.starts.begin(), result.starts.end());
    // After the reverse, the last start is the lowest occurrence, which is the last one made going
    // upward. Nothing before it changed, so its original start plus the replacement's length is
    // the caret in the new text.
    result.caret = result.starts.back() + options.replacement.size();
    return result;
}

} // namespace tools
