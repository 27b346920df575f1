/*
 * Tests for reading style property definitions: each line's STYLEDEF tag becomes one row (name,
 * category, description, property type), and whole files of such lines are loaded into the style
 * editor's property grid. The first test feeds single lines through the helper `only`. The second
 * checks the shipped table against the category strings from resources. The last two set the
 * program path first, because `LoadStyleDefinitions` finds its file through it, and they check
 * what the user is told when the file is missing or cut short.
 */
#include "Dev/TQStyleEditor/StyleDefinitions.h"

#include "controls/PropertySheet.h"
#include "core/ProgramPath.h"
#include "platform/Codec.h"
#include "platform/RegularFile.h"
#include "platform/Resources.h"
#include "platform/UiSeam.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QSet>
#include <gtest/gtest.h>

using namespace styleeditor;

namespace {

// Reads one line on its own and returns its single row; with zero or several rows it returns a row
// of type -1, which fails any type check below.
StyleDefinition only(const char* line) {
    const QList<StyleDefinition> rows = ReadStyleDefinitions({QString::fromUtf8(line)});
    StyleDefinition none;
    none.propertyType = -1;
    return rows.size() == 1 ? rows.front() : none;
}

TEST(StyleDefinitions, ReadsTheLineForms) {
    // Only the name, description and type are checked here; in the second case the unquoted
    // DESCRIPTION keeps only "Where", so an unquoted value ends at the first space.
    const struct {
        const char* line;
        int type;
        const char* name;
        const char* description;
    } cases[] = {
        {"<STYLEDEF NAME=color CATEGORY=\"A B\" STYLE=Color DESCRIPTION=\"The text color.\">", 6, "color",
         "The text color."},
        {"<styledef name=\"float\" STYLE=\"Text\" DEFAULTS=\"left|right\" DESCRIPTION=Where it goes>", 4,
         "float", "Where"},
        {"<StyleDef NAME=\"width\" STYLE=\"Text\" DEFAULTS=\"\">", 0, "width", ""},
        {"<STYLEDEF NAME=\"cue-after\" STYLE=\"URL\">", 9, "cue-after", ""},
        {"<STYLEDEF NAME=\"font-family\" STYLE=\"Font\" />", 10, "font-family", ""},
        {"<STYLEDEF XNAME=\"wrong\" NAME=\"right\" STYLE=\"Text\">", 0, "right", ""},
    };
    // A non-empty DEFAULTS list turns a Text style from type 0 into type 4; XNAME is passed over
    // and NAME is used.
    for (const auto& c : cases) {
        const StyleDefinition row = only(c.line);
        EXPECT_EQ(row.propertyType, c.type) << c.line;
        EXPECT_EQ(row.name.toStdString(), c.name) << c.line;
        EXPECT_EQ(row.description.toStdString(), c.description) << c.line;
    }
    // Each of these yields no row: a lower-case STYLE value, a tag other than STYLEDEF, text with
    // no tag, a blank line, and an unknown STYLE.
    for (const char* skipped : {"<STYLEDEF NAME=\"x\" STYLE=\"text\">", "<OTHER NAME=\"x\" STYLE=\"Text\">",
                                "no tag at all", "   ", "<STYLEDEF NAME=\"x\" STYLE=\"Number\">"})
        EXPECT_TRUE(ReadStyleDefinitions({QString::fromUtf8(skipped)}).isEmpty()) << skipped;
}

TEST(StyleDefinitions, ShippedTableIsComplete) {
    const QString path = testenv::shippedDataDir() + QStringLiteral("/data/style.dat");
    const QByteArray bytes = platform::ReadRegularFile(path);
    // The shipped file is split on CR LF with empty pieces dropped, so each piece left must read
    // as exactly one row.
    const QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    const QList<StyleDefinition> rows = ReadStyleDefinitions(lines);
    EXPECT_EQ(rows.size(), lines.size()) << "every line defines a row";
    EXPECT_FALSE(bytes.contains("\n\n")) << "CR LF line ends only";

    QSet<QString> categories;
    // The accepted category names are resource strings 1026 through 1035; a row whose category is
    // not among them fails.
    for (int id = 1026; id <= 1035; ++id)
        categories.insert(platform::LoadResString(id));
    QSet<QString> names;
    for (const StyleDefinition& row : rows) {
        EXPECT_TRUE(categories.contains(row.category)) << row.name.toStdString();
        EXPECT_FALSE(names.contains(row.name)) << "twice: " << row.name.toStdString();
        EXPECT_FALSE(row.description.isEmpty()) << row.name.toStdString();
        names.insert(row.name);
    }
    for (const char* property :
         {"color", "background-image", "font-family", "margin-left", "border-top-style", "list-style-type",
          "border-collapse", "page-break-inside", "volume", "cursor", "z-index", "white-space",
          "outline-width", "max-height", "quotes"})
        EXPECT_TRUE(names.contains(QLatin1String(property))) << property;
    EXPECT_GE(names.size(), 115);
}

TEST(StyleDefinitions, LoadsIntoTheGridOrReportsAMissingFile) {
    platform::ScriptedUi ui;
    const QString home = testenv::makeTempDir(QStringLiteral("styledefs"));
    // The data folder exists but holds no style.dat, so the load fails with one message and leaves
    // the grid empty.
    modMain::SetProgramPath(home + u'/');
    QDir(home).mkpath(QStringLiteral("data"));
    PropertySheet sheet(nullptr, PropertySheetVariant::StyleEditor);
    EXPECT_FALSE(LoadStyleDefinitions(sheet));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_TRUE(ui.messages()[0].prompt.startsWith(QStringLiteral("File not found.")));
    EXPECT_EQ(sheet.Count(), 0);

    ASSERT_TRUE(
        testenv::writeFile(home + QStringLiteral("/data/style.dat"),
                           "<STYLEDEF NAME=\"b\" CATEGORY=\"Lists\" STYLE=\"Color\">\r\n"
                           "<STYLEDEF NAME=\"a\" CATEGORY=\"Mine\" STYLE=\"Text\" DEFAULTS=\"x|y\">\r\n"
                           "<STYLEDEF NAME=\"B\" CATEGORY=\"Lists\" STYLE=\"Text\">\r\n"));
    EXPECT_TRUE(LoadStyleDefinitions(sheet));
    // Two categories, each in front of its first property; the second "B" is refused.
    ASSERT_EQ(sheet.Count(), 4);
    // The category "Lists" carries a description and "Mine" carries none; row 4, "a", keeps type 4
    // from its DEFAULTS list.
    EXPECT_EQ(sheet.model().item(1).Caption, QStringLiteral("Lists"));
    EXPECT_FALSE(sheet.model().item(1).Desc.isEmpty());
    EXPECT_EQ(sheet.model().item(2).Caption, QStringLiteral("b"));
    EXPECT_EQ(sheet.model().item(3).Caption, QStringLiteral("Mine"));
    EXPECT_TRUE(sheet.model().item(3).Desc.isEmpty());
    EXPECT_EQ(sheet.model().item(4).PropertyType, 4);
}

} // namespace

// A style property file cut short in the middle of a line is told by name,
// and the style editor's grid takes the shipped file's properties; the
// damaged file stays as it is.
TEST(StyleDefinitions, ACutFileIsToldAndTheShippedOneServes) {
    platform::ScriptedUi ui;
    // The real program path is used here; `whole` then gives the row count that a sound file
    // yields.
    modMain::SetProgramPath(modMain::ResolveProgramPath());
    const QString file = StyleDefinitionsPath();
    const QByteArray sound = testenv::readFile(modMain::ShippedDataPath() + "/data/style.dat");
    PropertySheet whole(nullptr, PropertySheetVariant::StyleEditor);
    ASSERT_TRUE(LoadStyleDefinitions(whole));
    const QByteArray cut = sound.left(sound.indexOf("\n", sound.indexOf("\n") + 1) + 10);
    ASSERT_TRUE(testenv::writeFile(file, cut));
    PropertySheet sheet(nullptr, PropertySheetVariant::StyleEditor);
    // The cut file still loads, because rows come from the shipped file, so the count matches
    // `whole`.
    EXPECT_TRUE(LoadStyleDefinitions(sheet));
    EXPECT_EQ(sheet.Count(), whole.Count());
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_TRUE(ui.messages()[0].prompt.startsWith("The style property file " + file +
                                                   " could not be read: line 3 is no whole property"))
        << ui.messages()[0].prompt.toStdString();
    // The damaged file is left byte for byte as written, not replaced by the shipped copy.
    EXPECT_EQ(testenv::readFile(file), cut);
}
