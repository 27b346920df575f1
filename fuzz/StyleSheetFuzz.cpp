// libFuzzer target for the style-sheet editor's parser and writer: any text
// parses and writes, and a declaration block that the grid cannot show is
// kept whole, as often as it is kept again. (That real sheets lose nothing
// is checked against an independent parser in the tests and benchmark.) Built by
// CMake when clang++ is present (build/bin/fuzz_style_sheet); run e.g.
// `mkdir -p /tmp/css && cp tests/styleeditor/fixtures/*.css /tmp/css &&
// build/bin/fuzz_style_sheet -max_total_time=60 /tmp/css` (the fuzzer adds its
// findings to the folder it is given).

#include "Dev/TQStyleEditor/StyleDeclarations.h"
#include "Dev/TQStyleEditor/StyleSheetParser.h"
#include "Dev/TQStyleEditor/StyleSheetWriter.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace styleeditor;

// Any text parses and writes, and what was written parses again (the
// sanitizers watch every step).
void CheckSheet(const QString& input) {
    StyleSheetModel model;
    ParseStyleSheet(input, model);
    StyleSheetModel again;
    ParseStyleSheet(WriteStyleSheet(model, true).source + WriteStyleSheet(model, false).source, again);
}

// The text without what the keeping may add or drop: white space and
// semicolons.
QString Significant(const QString& text) {
    QString out;
    for (const QChar ch : text) {
        if (!ch.isSpace() && ch != u';')
            out += ch;
    }
    std::sort(out.begin(), out.end());
    return out;
}

void CheckBlock(const QString& input) {
    const auto none = [](const QString&) { return false; };
    const QString kept = KeptDeclarations(input, none);
    if (Significant(kept) != Significant(input) ||
        Significant(KeptDeclarations(kept, none)) != Significant(kept))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString input =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    CheckSheet(input);
    CheckBlock(input);
    return 0;
}
