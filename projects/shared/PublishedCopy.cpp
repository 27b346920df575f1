/*
 * Expands the text's tags on the calling thread, then hands line ends, the list of missing inserts
 * and the encoding to RunAside as one job, calling between while it runs.
 */
#include "projects/shared/PublishedCopy.h"

#include "core/TextHelpers.h"
#include "core/WorkAside.h"
#include "projects/shared/TQTagSearch.h"

namespace modMain {

std::optional<PublishedCopy> MakePublishedCopy(const QString& text, platform::TextEncoding encoding,
                                               int lineFormat, const ExpandInPieces& expand,
                                               const EncodeAside& encode, const BetweenSteps& between) {
    QString expanded = expand(text, between);
    // Empty from a non-empty text means failed or stopped; an empty text passes on and gives an
    // empty copy.
    if (expanded.isEmpty() && !text.isEmpty())
        return std::nullopt;
    return RunAside(
        [expanded = std::move(expanded), encoding, lineFormat, encode] {
            PublishedCopy copy;
            copy.missingInserts = InsertedFilesIn(expanded);
            copy.text = ConvertLineEnds(expanded, lineFormat);
            copy.encoding = encoding;
            copy.bytes = encode(copy.text, copy.encoding);
            return copy;
        },
        between);
}

} // namespace modMain
