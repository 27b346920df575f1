// The shipped tag toolbars: every button inserts an element the program knows and shows a picture it has.
#include "ScriptedReporter.h"
#include "controls/Coolbar.h"
#include "controls/IconResources.h"
#include "controls/ToolbarDefinition.h"
#include "mainwindow/TagDatabase.h"
#include "mainwindow/TagToolbarStrip.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// The elements that insertion builds itself, before it looks a name up among the tags' long names.
const QStringList kBuiltInElements{"Anchor",
                                   "ASP Else",
                                   "ASP End If",
                                   "ASP If",
                                   "ASP Include",
                                   "ASP Output Tag",
                                   "ASP Request",
                                   "ASP Response.Write",
                                   "ASP Server Variables",
                                   "ASP Tag",
                                   "Button",
                                   "Checkbox",
                                   "Comment",
                                   "Document Type Declaration",
                                   "Drop-down List",
                                   "End Tag",
                                   "File Field",
                                   "Font Size +1",
                                   "Font Size -1",
                                   "Hidden Field",
                                   "Image",
                                   "Image Submit Button",
                                   "Interactive Form",
                                   "JavaScript Alert",
                                   "JavaScript Write",
                                   "Listbox",
                                   "Non-Breaking Space",
                                   "Password Field",
                                   "Radio Button",
                                   "Reset Button",
                                   "Right-Aligned Paragraph",
                                   "Start Tag",
                                   "Submit Button",
                                   "Text Field"};

// The names that insertion can resolve: the built-in elements plus the long name of every tag in
// the shipped Tags.dat, which must load without a single report. Tag definitions are indexed from
// 1 up to Count.
QSet<QString> insertableNames() {
    TagDatabase database;
    ScriptedReporter reporter;
    database.LoadTagDefinitions(testenv::shippedDataDir() + "/config/Tags.dat", reporter.reporter());
    EXPECT_TRUE(reporter.numbers.empty());
    QSet<QString> names(kBuiltInElements.begin(), kBuiltInElements.end());
    for (int i = 1; i <= database.TagDefinitions.Count(); ++i)
        names.insert(database.TagDefinitions.At(i)->LongName);
    return names;
}

TEST(TagToolbarFiles, EveryButtonInsertsAKnownElementAndShowsAnIcon) {
    const QSet<QString> insertable = insertableNames();
    // The set is larger than the built-in list only if Tags.dat added at least one long name of
    // its own.
    ASSERT_GT(insertable.size(), kBuiltInElements.size());
    // Each of the eight toolbar positions has its own file, named by GroupFile.
    for (int position = 1; position <= 8; ++position) {
        const QString file = TagToolbarStrip::GroupFile(position);
        const QString path = testenv::shippedDataDir() + "/config/" + file;
        Coolbar bar;
        modMain::LoadToolbarFile(bar, path, false);
        int buttons = 0;
        for (int i = 1; i <= bar.Count(); ++i) {
            const clsCoolbarItem* item = bar.Item(i);
            // Separators carry no element, so they skip the checks and do not count as buttons.
            if (item->ButtonType == CB_SEPARATOR)
                continue;
            ++buttons;
            const std::string where = (file + ": " + item->Key).toStdString();
            // The key is the element name that insertion looks up, so it must be a built-in or a
            // tag's long name.
            EXPECT_TRUE(insertable.contains(item->Key)) << where;
            EXPECT_EQ(item->ButtonType, CB_IMAGE) << where;
            EXPECT_FALSE(item->ToolTip.isEmpty()) << where;
            // The button's Image name must load as a non-null icon resource.
            EXPECT_FALSE(controls::LoadIconResource(item->Image).isNull())
                << where << " image " << item->Image.toStdString();
        }
        // Each file must hold at least four buttons besides its separators.
        EXPECT_GE(buttons, 4) << file.toStdString();
    }
}

// A line feed alone does not end a line in these files, and a key that is there twice would silently vanish.
TEST(TagToolbarFiles, LinesEndInCarriageReturnLineFeedAndNoKeyRepeats) {
    for (int position = 1; position <= 8; ++position) {
        const QString file = TagToolbarStrip::GroupFile(position);
        QFile data(testenv::shippedDataDir() + "/config/" + file);
        ASSERT_TRUE(data.open(QIODevice::ReadOnly)) << file.toStdString();
        const QByteArray bytes = data.readAll();
        // Every line feed must follow a carriage return; i > 0 keeps a feed in the first byte from
        // reading before the buffer.
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\n') {
                ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << file.toStdString() << " at " << i;
            }
        }
        // Each line that starts with "CB_" is one record; splitting on line feeds leaves the
        // carriage return at the end of each line, which the prefix test ignores.
        int lines = 0;
        for (const QByteArray& line : bytes.split('\n'))
            if (line.startsWith("CB_"))
                ++lines;
        Coolbar bar;
        modMain::LoadToolbarFile(bar, data.fileName(), false);
        // A repeated key would leave fewer items than record lines, so the two counts must match.
        EXPECT_EQ(bar.Count(), lines) << file.toStdString();
    }
}

} // namespace
