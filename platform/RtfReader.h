#pragma once

#include "core/RunProgress.h"
#include "platform/RtfDocument.h"

#include <QStringView>
#include <optional>

namespace platform {

// Reads the rich-text subset the rich-text box exchanges: one font table, a
// colour table, \b \i \cf \plain, \par \line \tab, \'hh (Windows-1252), \uN
// with its \ucN fallback, \\ \{ \}; other control words and destinations
// ("{\*...}", style sheets, pictures, ...) are skipped. Any input, however
// malformed, gives a result in one pass: group nesting and numbers are bounded
// and nothing is read twice.
class RtfReader {
public:
    static RtfDocument Read(QStringView rtf);
    // The same within a live run, told how far it has read as it goes;
    // nothing once told to stop.
    static std::optional<RtfDocument> Read(QStringView rtf, const modMain::RunProgress& live);
    // True when the text starts (after blanks and line breaks) with "{\rtf".
    static bool LooksLikeRtf(QStringView text);
};

} // namespace platform
