// Reading toolbar definition lines, texts and files.
#include "controls/ToolbarDefinition.h"

#include "controls/Coolbar.h"
#include "platform/VbError.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>
#include <gtest/gtest.h>

using modMain::ParseToolbarButtonLine;

namespace {

// Writes the bytes as given, so tests control line ends and encoding exactly. A failed open makes
// the ASSERT return from this helper only.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QStringList keysOf(const Coolbar& bar) {
    // Coolbar items are numbered from 1 to Count.
    QStringList keys;
    for (int i = 1; i <= bar.Count(); ++i)
        keys << bar.Item(i)->Key;
    return keys;
}

int errorNumberOf(const std::function<void()>& action) {
    // Runs the action and gives back the number of any VbError it throws, or 0 if none. Other
    // exception types pass through.
    try {
        action();
    } catch (const platform::VbError& error) {
        return error.number();
    }
    return 0;
}

TEST(ToolbarLine, SkipsEmptyAndCommentLines) {
    // Blank lines, a line with an empty first field, and a line whose first non-blank character is
    // an apostrophe give no button, even with spaces before it.
    for (const char* line : {"", "   ", "|Key|Caption", "'Format: ", "   'CB_IMAGE|New"})
        EXPECT_FALSE(ParseToolbarButtonLine(QString::fromUtf8(line))) << line;
}

TEST(ToolbarLine, ReadsEveryFieldTrimmedButTheCaption) {
    // Fields in order are type, key, caption, image, tooltip, toggleable, toggled, toggle group,
    // disabled and lParam. An eleventh field is ignored.
    const auto line = ParseToolbarButtonLine(
        " CB_TEXT | Zoom | Zoom | zoom,zoomout | Zoom in | YES | YES | Zoom,Other | YES | 7 | ignored");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->ButtonType, CB_TEXT);
    EXPECT_EQ(line->Key, "Zoom");
    // Only the caption keeps its surrounding spaces. Every other field, the type word included, is
    // trimmed.
    EXPECT_EQ(line->Caption, " Zoom ");
    EXPECT_EQ(line->Image, "zoom,zoomout");
    EXPECT_EQ(line->ToolTip, "Zoom in");
    EXPECT_TRUE(line->Toggleable);
    EXPECT_TRUE(line->IsToggled);
    EXPECT_EQ(line->ToggleGroup, "Zoom,Other");
    EXPECT_TRUE(line->Disabled);
    EXPECT_EQ(line->lParam, 7);
}

TEST(ToolbarLine, MissingFieldsAreEmpty) {
    // A line that stops after the key still yields a button, with empty texts, false flags and
    // lParam 0.
    const auto line = ParseToolbarButtonLine("CB_SEPARATOR|bar1");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->ButtonType, CB_SEPARATOR);
    EXPECT_EQ(line->Key, "bar1");
    EXPECT_TRUE(line->Caption.isEmpty() && line->Image.isEmpty() && line->ToolTip.isEmpty());
    EXPECT_FALSE(line->Toggleable || line->IsToggled || line->Disabled);
    EXPECT_EQ(line->lParam, 0);
}

TEST(ToolbarLine, TypeWordsAreCaseSensitive) {
    // Any type word in the wrong case, or not known at all, gives 0, the same value as CB_IMAGE.
    const std::pair<const char*, int> cases[] = {{"CB_IMAGE", 0},    {"CB_IMAGETEXT", 1}, {"CB_TEXT", 2},
                                                 {"CB_SELECTOR", 3}, {"CB_SEPARATOR", 6}, {"CB_CAPTION", 7},
                                                 {"CB_OBJECT", 8},   {"CB_SPACE", 10},    {"cb_text", 0},
                                                 {"CB_Space", 0},    {"WHATEVER", 0}};
    for (const auto& [word, type] : cases)
        EXPECT_EQ(ParseToolbarButtonLine(QString::fromUtf8(word) + "|k")->ButtonType, type) << word;
}

TEST(ToolbarLine, OnlyCapitalYesIsTrue) {
    // Only YES in capitals, with spaces around it allowed, sets a flag.
    for (const char* flag : {"yes", "Yes", "Y", "TRUE", "1"})
        EXPECT_FALSE(ParseToolbarButtonLine(QString("CB_IMAGE|k||||%1").arg(flag))->Toggleable) << flag;
    EXPECT_TRUE(ParseToolbarButtonLine("CB_IMAGE|k|||| YES ")->Toggleable);
}

TEST(ToolbarLine, LParamIsTheLeadingNumberRoundedHalfToEven) {
    // Spaces inside the number are dropped, so 1 2 gives 12. Reading stops at the first other
    // character, so 12abc gives 12 and abc gives 0. Halves round to the even integer: 1.5 gives 2
    // and 2.5 gives 2. A four-digit &H value is taken as 16-bit signed, so &HFFFF gives -1.
    const std::pair<const char*, int> cases[] = {{"5", 5},
                                                 {"1.5", 2},
                                                 {"2.5", 2},
                                                 {"-2.5", -2},
                                                 {"3.7", 4},
                                                 {"abc", 0},
                                                 {"", 0},
                                                 {"12abc", 12},
                                                 {"1 2", 12},
                                                 {"1e3", 1000},
                                                 {"2.5E1", 25},
                                                 {"&H10", 16},
                                                 {"&HFFFF", -1},
                                                 {"&HFFFFFFFF", -1},
                                                 {"&O17", 15},
                                                 {"2147483647", 2147483647},
                                                 {"-2147483648", -2147483647 - 1}};
    for (const auto& [field, value] : cases)
        EXPECT_EQ(ParseToolbarButtonLine(QString("CB_SPACE|s||||||||%1").arg(field))->lParam, value) << field;
}

TEST(ToolbarLine, LParamOutsideThe32BitRangeIsAnOverflow) {
    // A value past either int32 limit, reached by exponent or nine hex digits alike, throws error
    // 6 instead of wrapping.
    for (const char* field : {"2147483648", "-2147483649", "1e20", "&H100000000"})
        EXPECT_EQ(errorNumberOf([&] { ParseToolbarButtonLine(QString("CB_SPACE|s||||||||%1").arg(field)); }),
                  6)
            << field;
}

TEST(ToolbarResource, MissingResourceChangesNothing) {
    Coolbar bar;
    bar.Add(CB_IMAGE, "Keep");
    // Error 326 comes out, and the button already on the bar stays.
    EXPECT_EQ(errorNumberOf([&] { modMain::LoadToolbarResource(bar, 7777, false); }), 326);
    EXPECT_EQ(keysOf(bar), QStringList{"Keep"});
}

TEST(ToolbarResource, AppendKeepsTheButtonsBefore) {
    Coolbar bar;
    bar.Add(CB_IMAGE, "Own");
    // Appending puts the resource's buttons after the existing ones. Loading with false replaces
    // them, so bar0 becomes item 1.
    modMain::LoadToolbarResource(bar, 8, true);
    EXPECT_EQ(bar.Item(1)->Key, "Own");
    EXPECT_EQ(bar.Item(2)->Key, "bar0");
    modMain::LoadToolbarResource(bar, 8, false);
    EXPECT_EQ(bar.Item(1)->Key, "bar0");
}

TEST(ToolbarFile, ReadsEveryKindOfLineEnd) {
    const QString dir = testenv::makeTempDir("tbr");
    // The same three buttons must come out with CRLF, CR or LF endings. The comment line and the
    // empty line give no button. The failure message prints the line end in hex.
    for (const QByteArray& end : {QByteArray("\r\n"), QByteArray("\r"), QByteArray("\n")}) {
        const QString path = dir + "/general.tbr";
        writeFile(path, "'comment" + end + "CB_IMAGE|A||a|First" + end + end + "CB_TEXT|B| Bee |||YES" + end +
                            "CB_SPACE|C||||||||4");
        Coolbar bar;
        modMain::LoadToolbarFile(bar, path, false);
        EXPECT_EQ(keysOf(bar), (QStringList{"A", "B", "C"})) << end.toHex().toStdString();
        EXPECT_EQ(bar.Item("B")->Caption, " Bee ");
        EXPECT_EQ(bar.Item("C")->lParam, 4);
    }
}

TEST(ToolbarFile, IsWindows1252Text) {
    const QString path = testenv::makeTempDir("tbr") + "/asp.tbr";
    // Neither byte is valid UTF-8 on its own. The expected strings show the file is decoded as
    // Windows-1252.
    writeFile(path, "CB_TEXT|Euro|\x80 sign||caf\xe9\r\n");
    Coolbar bar;
    modMain::LoadToolbarFile(bar, path, false);
    ASSERT_EQ(bar.Count(), 1);
    EXPECT_EQ(bar.Item(1)->Caption, QString::fromUtf8("\u20ac sign"));
    EXPECT_EQ(bar.Item(1)->ToolTip, QString::fromUtf8("caf\u00e9"));
}

TEST(ToolbarFile, AFileThatCannotBeOpenedLeavesTheToolbarAsItWas) {
    const QString dir = testenv::makeTempDir("tbr");
    Coolbar bar;
    bar.Add(CB_IMAGE, "Keep");
    // A missing file gives 53, a missing folder in the path 76, and a folder given as the file 70.
    // None of the three touches the bar.
    EXPECT_EQ(errorNumberOf([&] { modMain::LoadToolbarFile(bar, dir + "/missing.tbr", false); }), 53);
    EXPECT_EQ(errorNumberOf([&] { modMain::LoadToolbarFile(bar, dir + "/no/such/dir.tbr", false); }), 76);
    EXPECT_EQ(errorNumberOf([&] { modMain::LoadToolbarFile(bar, dir, false); }), 70);
    EXPECT_EQ(keysOf(bar), QStringList{"Keep"});
}

TEST(ToolbarFile, PlacedWindowLinesAreNotTakenFromAFile) {
    const QString path = testenv::makeTempDir("tbr") + "/forms.tbr";
    // The CB_OBJECT line is dropped, and the lines after it still load.
    writeFile(path, "CB_IMAGE|A\nCB_OBJECT|Box||||||||12345\nCB_IMAGE|B\n");
    Coolbar bar;
    modMain::LoadToolbarFile(bar, path, false);
    EXPECT_EQ(keysOf(bar), (QStringList{"A", "B"}));
}

TEST(ToolbarFile, AnOverflowEndsTheLoadAndKeepsTheEarlierButtons) {
    const QString path = testenv::makeTempDir("tbr") + "/text.tbr";
    writeFile(path, "CB_IMAGE|A\nCB_SPACE|S||||||||99999999999\nCB_IMAGE|B\n");
    Coolbar bar;
    bar.Add(CB_IMAGE, "Old");
    EXPECT_EQ(errorNumberOf([&] { modMain::LoadToolbarFile(bar, path, false); }), 6);
    EXPECT_EQ(keysOf(bar), QStringList{"A"});
}

} // namespace
