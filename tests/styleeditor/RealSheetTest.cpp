#include "Dev/TQStyleEditor/StyleSheetParser.h"
#include "Dev/TQStyleEditor/StyleSheetWriter.h"
#include "OutsideParser.h"

#include <gtest/gtest.h>

using namespace styleeditor;

namespace {

// Whole framework sheets as Debian ships them (libjs-bootstrap5,
// node-normalize.css), laid out and minified, and a small sheet of our own.
const QStringList& RealSheets() {
    static const QStringList sheets = {
        QStringLiteral("/usr/share/javascript/bootstrap5/css/bootstrap.css"),
        QStringLiteral("/usr/share/javascript/bootstrap5/css/bootstrap.min.css"),
        QStringLiteral("/usr/share/javascript/bootstrap5/css/bootstrap-grid.css"),
        QStringLiteral("/usr/share/javascript/bootstrap5/css/bootstrap-reboot.css"),
        QStringLiteral("/usr/share/nodejs/normalize.css/normalize.css"),
        testenv::sourceDir() + QStringLiteral("/styleeditor/fixtures/site.css"),
    };
    return sheets;
}

// Opened and saved unedited, in either output form, a real sheet reads the
// same to an independent parser: the same rules with the same selectors in
// the same order, each with its declarations, the same @-rules and comments
// in their places; and a second round changes nothing.
TEST(RealSheet, OpenThenSaveKeepsEveryRuleInItsPlace) {
    for (const QString& input : RealSheets()) {
        const QString sheet = ReadUtf8(input);
        ASSERT_FALSE(sheet.isEmpty()) << input.toStdString() << " (installed by scripts/install-deps.sh)";
        StyleSheetModel model;
        EXPECT_FALSE(ParseStyleSheet(sheet, model).syntaxErrors) << input.toStdString();
        for (const bool singleLine : {false, true}) {
            const QString written = WriteSheetText(model, SourceForm(singleLine));
            EXPECT_EQ(OutsideParserDifferences(input, written), QString())
                << input.toStdString() << (singleLine ? " on single lines" : "");
            StyleSheetModel again;
            ParseStyleSheet(written, again);
            EXPECT_EQ(WriteSheetText(again, SourceForm(singleLine)), written)
                << "a second round changes nothing";
        }
    }
}

} // namespace
