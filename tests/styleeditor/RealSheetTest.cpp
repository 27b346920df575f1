#include "Dev/TQStyleEditor/StyleSheetParser.h"
#include "Dev/TQStyleEditor/StyleSheetWriter.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

using namespace styleeditor;

namespace {

// Reads a sheet, writes it in either form and has an independent parser
// confirm that every declaration, @-rule and comment is still there.
TEST(RealSheet, OpenThenSaveLosesNothing) {
    const QString input = testenv::sourceDir() + QStringLiteral("/styleeditor/fixtures/site.css");
    QFile file(input);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString sheet = QString::fromUtf8(file.readAll());
    for (const bool singleLine : {false, true}) {
        StyleSheetModel model;
        ParseStyleSheet(sheet, model);
        const QString written = WriteStyleSheet(model, singleLine).source;
        const QString output = testenv::makeTempDir(QStringLiteral("written")) + QStringLiteral("/out.css");
        ASSERT_TRUE(testenv::writeFile(output, written.toUtf8()));
        QProcess compare;
        compare.start(QStringLiteral("/usr/bin/python3"),
                      {testenv::sourceDir() + QStringLiteral("/styleeditor/css_compare.py"), input, output});
        ASSERT_TRUE(compare.waitForFinished(testenv::kWaitMs));
        EXPECT_EQ(compare.exitCode(), 0)
            << compare.readAllStandardOutput().toStdString() << written.toStdString();

        StyleSheetModel again;
        ParseStyleSheet(written, again);
        EXPECT_EQ(WriteStyleSheet(again, singleLine).source, written) << "a second round changes nothing";
    }
}

} // namespace
