// libFuzzer target for the style-sheet editor's parser and writer: any text
// parses and writes; what was written once is written again unchanged
// (write(parse(write(parse(x)))) == write(parse(x)), in both output forms);
// for a text without syntax errors the written sheet holds the same rules,
// in the same order, with the same declarations (the writer's layout of
// blanks and line ends aside); and a declaration block that the grid cannot
// show is kept whole, as often as it is kept again. (That real sheets read
// the same to an independent parser is checked in the tests and benchmark.)
// Built by CMake when clang++ is present (build/bin/fuzz_style_sheet); run
// e.g. `mkdir -p /tmp/css && cp tests/styleeditor/fixtures/*.css /tmp/css &&
// build/bin/fuzz_style_sheet -max_total_time=60 /tmp/css` (the fuzzer adds
// its findings to the folder it is given).

#include "Dev/TQStyleEditor/StyleDeclarations.h"
#include "Dev/TQStyleEditor/StyleSheetParser.h"
#include "Dev/TQStyleEditor/StyleSheetWriter.h"

#include <QStringList>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace styleeditor;

// Blanks, TABs and line ends as one blank, none at either end.
QString squeezed(const QString& text) {
    return text.simplified();
}

// The sheet as a list of its pieces in order: each rule's selector and
// declarations, each kept text.
QStringList Pieces(const StyleSheetModel& model) {
    QStringList pieces;
    for (const SheetItem& item : model.Items()) {
        if (item.node < 0) {
            pieces.append(QStringLiteral("text ") + squeezed(item.text));
            continue;
        }
        QString rule = QStringLiteral("rule ") + squeezed(model.SelectorText(item.node));
        for (const Declaration& d : SplitDeclarations(model.Node(item.node).tag))
            rule += u'|' + squeezed(d.name) + u':' + squeezed(d.value) + u'|' + squeezed(d.text);
        pieces.append(rule);
    }
    return pieces;
}

void fail(const char* what, const QString& first, const QString& second) {
    std::fprintf(stderr, "%s\n--- first\n%s\n--- second\n%s\n", what, qPrintable(first), qPrintable(second));
    std::abort();
}

void CheckSheet(const QString& input) {
    StyleSheetModel model;
    const ParseReport report = ParseStyleSheet(input, model);
    for (const bool singleLine : {false, true}) {
        const QString written = WriteSheetText(model, SourceForm(singleLine));
        StyleSheetModel again;
        ParseStyleSheet(written, again);
        const QString rewritten = WriteSheetText(again, SourceForm(singleLine));
        if (rewritten != written)
            fail("a second round changed the text", written, rewritten);
        if (!report.syntaxErrors && Pieces(again) != Pieces(model))
            fail("the written sheet reads otherwise", Pieces(model).join(u'\n'), Pieces(again).join(u'\n'));
    }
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
    const QString kept = MergeGridValues(input, {});
    if (Significant(kept) != Significant(input) ||
        Significant(MergeGridValues(kept, {})) != Significant(kept))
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
