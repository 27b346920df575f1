/*
 * Tests parsing of one special-character line and loading of a whole file. ParseSpecialCharacter
 * reads a "code|insert|description" line into a record, and LoadSpecialCharacters hands each
 * parsed record to a callback while sending a bad line's error to the step reporter. Blanks around
 * fields are trimmed, and extra fields are ignored. An empty or missing insert becomes "&#code;".
 * A code too big for 16 bits throws a VbError.
 */
#include "mainwindow/SpecialCharacters.h"

#include "ScriptedReporter.h"
#include "TempFile.h"

#include <gtest/gtest.h>

using mainwindow::ParseSpecialCharacter;

TEST(SpecialCharacters, FieldsOfALine) {
    struct Case {
        const char* line;
        const char* code;
        const char* insert;
        QString caption;
        const char* description;
    } cases[] = {
        {"169||Copyright sign", "169", "&#169;", QString(QChar(0xA9)), "Copyright sign"},
        {" 38 | &amp; | Ampersand | ignored", "38", "&amp;", "&", "Ampersand"},
        {"128|&euro;", "128", "&euro;", QString(QChar(0x20AC)), ""},
        {"abc|x|not a number", "0", "x", QString(QChar(0)), "not a number"},
        {"65.5", "65.5", "&#65.5;", "B", ""},
        // The code is written as the number it reads as.
        {"007|x|leading zeros", "7", "x", QString(QChar(7)), "leading zeros"},
        {"\t65abc", "65", "&#65;", "A", ""},
        {"65.|x", "65", "x", "A", ""},
        {"+66", "66", "&#66;", "B", ""},
        {"0066.50", "66.5", "&#66.5;", "B", ""},
    };
    for (const Case& c : cases) {
        const clsSpecialCharacter record = ParseSpecialCharacter(QString::fromLatin1(c.line));
        EXPECT_EQ(record.ASCIICode, c.code) << c.line;
        EXPECT_EQ(record.CharacterCode, c.insert) << c.line;
        EXPECT_EQ(record.Caption, c.caption) << c.line;
        EXPECT_EQ(record.Description, c.description) << c.line;
    }
}

// 65536 is the first value past 16 bits. Much longer digit strings throw too, rather than
// wrapping.
TEST(SpecialCharacters, CodesBeyondSixteenBitsOverflow) {
    for (const char* line : {"65536|x", "1234567890123456|x", "99999999999999999999"})
        EXPECT_THROW(ParseSpecialCharacter(QString::fromLatin1(line)), platform::VbError) << line;
}

TEST(SpecialCharacters, CodesWithoutACharacterFailTheirLineOnly) {
    ScriptedReporter reporter;
    std::vector<QString> added;
    const QString path =
        writeFixture("specchar.dat", "65|A|a\r\n129||undefined\r\n\r\n   \r\n300||too big\r\n66|B|b\r\n");
    mainwindow::LoadSpecialCharacters(path, reporter.reporter(),
                                      [&](const clsSpecialCharacter& c) { added.push_back(c.Caption); });
    // Two reports with number 5, for 129 and 300, and none for the empty or blank lines. Loading
    // goes on, so 66 still arrives after the failures.
    EXPECT_EQ(reporter.numbers, std::vector<int>({5, 5}));
    EXPECT_EQ(added, std::vector<QString>({"A", "B"}));
}

TEST(SpecialCharacters, MissingFileReportsFileNotFound) {
    ScriptedReporter reporter;
    int added = 0;
    mainwindow::LoadSpecialCharacters(testenv::makeTempDir("none") + "/specchar.dat", reporter.reporter(),
                                      [&](const clsSpecialCharacter&) { ++added; });
    // A missing file gives a single report, number 53, and the callback never runs.
    EXPECT_EQ(reporter.numbers, std::vector<int>({53}));
    EXPECT_EQ(added, 0);
}
