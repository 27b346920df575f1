/*
 * Writes small Tags.dat texts to fixture files and checks the tables that TagDatabase builds from
 * them: attribute records from the defaults section, and tag records with their flags and ID
 * lists. Other tests cover what happens on an unclosed definition, a repeated record or a missing
 * file. Reports go to a ScriptedReporter, whose recorded numbers and descriptions the tests
 * compare and whose scripted answers go back to the loader. The load helper writes and loads in
 * one step and returns the path, so a test can look for it in a report. The quiet load is checked
 * against a reported load of the same file.
 */
#include "mainwindow/TagDatabase.h"

#include "ScriptedReporter.h"
#include "TempFile.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Writes the text as Tags.dat, fills the database's tables from it with the reporter attached, and
// returns the written path.
QString load(TagDatabase& db, const QByteArray& text, ScriptedReporter& reporter) {
    const QString path = writeFixture(QStringLiteral("Tags.dat"), text);
    db.LoadTagDefinitions(path, reporter.reporter());
    return path;
}

// The IDs in the list's stored order, which the tests compare with the order of the file's lists.
QStringList ids(const KeyedTextList& list) {
    return list.Items();
}

} // namespace

TEST(TagDatabase, ReadsSectionsFlagsListsAndDefaults) {
    TagDatabase db;
    ScriptedReporter reporter;
    // The line before the lower-case section opener and the blank line inside it add nothing, and
    // the opener still pairs with the upper-case closer.
    load(db,
         "comment line outside\r\n"
         "<defaults>\r\n"
         "  <ATTRIBUTE NAME=\"href\" DESCRIPTION=\"Where to\" CATEGORY=\"Attributes\" STYLE=\"URL\" "
         "DEFAULTS=\"\">\r\n"
         "<ATTRIBUTE NAME=\"align\" CATEGORY=\"Appearance\" STYLE=\"Text\" DEFAULTS=\"left|right\" "
         "ID=\"align_img\">\r\n"
         "<EVENT NAME=\"onclick\" CATEGORY=\"Appearance\" STYLE=\"Text\">\r\n"
         "   \r\n"
         "</DEFAULTS>\r\n"
         "<TAGDEFS>\r\n"
         "<TAGDEF NAME=\"b\" LONGNAME=\"Bold\" CATEGORY=\"Physical Font\" GROUP=\"g\" W3C=\"html 4\" "
         "ENDTAG>\r\n"
         "<ATTRIBLIST IDS=\"href | name\">\r\n"
         "<ATTRIBLIST IDS=\"HREF|align_img\">\r\n"
         "<EVENTLIST IDS=\"onclick\">\r\n"
         "</TAGDEF>\r\n"
         "<TAGDEF NAME=\"P\" LONGNAME=\"Para\" ENDTAG=NO>\r\n</TAGDEF>\r\n"
         "<TAGDEF NAME=\"BR\" LONGNAME=\"Break\">\r\n</TAGDEF>\r\n"
         "<TAGDEF NAME=\"TD\" DESCRIPTION=\"a cell endtag maybe\" ENDTAGREQUIRED>\r\n</TAGDEF>\r\n"
         "</TAGDEFS>\r\n",
         reporter);
    // This file makes no report at all.
    EXPECT_TRUE(reporter.numbers.empty());
    // Three records: href, align (kept under its ID align_img) and onclick.
    ASSERT_EQ(db.AttributeDefinitions.Count(), 3);
    const clsAttribute* href = db.AttributeDefinitions.Item("HREF");
    ASSERT_TRUE(href);
    EXPECT_EQ(href->Name, "href");
    EXPECT_EQ(href->Desc, "Where to");
    EXPECT_EQ(href->Style, "URL");
    // An attribute is found by its ID in any case, not only by its name.
    EXPECT_EQ(db.AttributeDefinitions.Item("Align_Img")->Defaults, "left|right");
    // An EVENT record gets the category "Events" even though its CATEGORY says Appearance.
    EXPECT_EQ(db.AttributeDefinitions.Item("ONCLICK")->Category, "Events");

    ASSERT_EQ(db.TagDefinitions.Count(), 4);
    // At counts from 1 in file order, so b is the first tag; its name and W3C value are stored in
    // upper case.
    const clsTag* b = db.TagDefinitions.At(1);
    EXPECT_EQ(b->Name, "B");
    EXPECT_EQ(b->W3C, "HTML 4");
    EXPECT_TRUE(b->EndTag);
    EXPECT_FALSE(b->EndTagRequired);
    // Both ATTRIBLIST lines feed one list: "href | name" splits on the bars with blanks trimmed,
    // and the second line's HREF is not added twice, which gives three IDs.
    EXPECT_EQ(ids(b->Attributes), QStringList({"HREF", "NAME", "ALIGN_IMG"}));
    EXPECT_EQ(ids(b->Events), QStringList({"ONCLICK"}));
    // A flag counts with any value, and wherever a blank precedes its name.
    EXPECT_TRUE(db.TagDefinitions.Item("p")->EndTag);
    EXPECT_FALSE(db.TagDefinitions.Item("BR")->EndTag);
    EXPECT_TRUE(db.TagDefinitions.Item("TD")->EndTagRequired);
    EXPECT_EQ(db.TagByLongName("Break"), db.TagDefinitions.Item("BR"));
}

// A ">" inside a quoted value is part of the value, as in every tag the
// program reads.
TEST(TagDatabase, UnclosedDefinitionSwallowsFollowingDefinitionsAndAQuotedGreaterThanStaysInItsValue) {
    TagDatabase db;
    ScriptedReporter reporter;
    load(db,
         "<TAGDEFS>\r\n"
         "<TAGDEF NAME=\"A\" DESCRIPTION=\"x > y\" LONGNAME=\"Anchor\">\r\n"
         "<TAGDEF NAME=\"B\">\r\n"
         "<ATTRIBLIST IDS=\"X\">\r\n"
         "</TAGDEF>\r\n"
         "<TAGDEF NAME=\"C\">\r\n",
         reporter);
    // Only A and C are kept: B's line falls inside A's open definition, and C counts although
    // neither its TAGDEF nor the section is closed.
    ASSERT_EQ(db.TagDefinitions.Count(), 2);
    const clsTag* a = db.TagDefinitions.Item("A");
    EXPECT_EQ(a->LongName, "Anchor");
    // The list under B's line goes to A, and LongName still reads as Anchor past the quoted "x >
    // y".
    EXPECT_EQ(ids(a->Attributes), QStringList({"X"}));
    EXPECT_FALSE(db.TagDefinitions.Contains("B"));
    EXPECT_TRUE(db.TagDefinitions.Contains("C"));
}

TEST(TagDatabase, DuplicateTagOnIgnoreSendsItsListsToTheDroppedRecord) {
    TagDatabase db;
    ScriptedReporter reporter;
    load(db,
         "<TAGDEFS>\r\n<TAGDEF NAME=\"B\">\r\n<ATTRIBLIST IDS=\"ONE\">\r\n</TAGDEF>\r\n"
         "<TAGDEF NAME=\"b\">\r\n<ATTRIBLIST IDS=\"TWO\">\r\n</TAGDEF>\r\n"
         "<TAGDEF NAME=\"I\">\r\n</TAGDEF>\r\n</TAGDEFS>\r\n",
         reporter);
    EXPECT_EQ(reporter.numbers, std::vector<int>({457}));
    EXPECT_EQ(ids(db.TagDefinitions.Item("B")->Attributes), QStringList({"ONE"}));
    EXPECT_TRUE(db.TagDefinitions.Contains("I"));
}

// One report for the whole file, naming it and the lines, whatever its
// answer; everything else of the file loads.
TEST(TagDatabase, RepeatedRecordsAreReportedOnceWithFileAndLinesAndTheRestLoads) {
    // Both scripted answers must give the same single report and the same tables.
    for (const int answer : {mainwindow::StepLeave, mainwindow::StepGoOn}) {
        TagDatabase db;
        ScriptedReporter reporter;
        reporter.answers = {answer};
        const QString path =
            load(db,
                 "<DEFAULTS>\r\n<A NAME=\"X\">\r\n<A NAME=\"x\">\r\n<A NAME=\"Y\">\r\n"
                 "<A NAME=\"X\">\r\n</DEFAULTS>\r\n<TAGDEFS>\r\n<TAGDEF NAME=\"B\">\r\n</TAGDEF>\r\n"
                 "<TAGDEF NAME=\"b\">\r\n</TAGDEF>\r\n<TAGDEF NAME=\"I\">\r\n</TAGDEFS>\r\n",
                 reporter);
        EXPECT_EQ(reporter.numbers, std::vector<int>({457}));
        const QString text = reporter.descriptions.value(0);
        EXPECT_TRUE(text.contains(path)) << text.toStdString();
        // In the text X sits on the second line, x on the third, Y on the fourth, X again on the
        // fifth and b on the tenth; each repeat is named in upper case.
        EXPECT_TRUE(text.contains("line 3 (\"X\"), line 5 (\"X\"), line 10 (\"B\")")) << text.toStdString();
        EXPECT_EQ(db.AttributeDefinitions.Count(), 2);
        EXPECT_EQ(db.TagDefinitions.Count(), 2);
        EXPECT_TRUE(db.TagDefinitions.Contains("I"));
    }
}

TEST(TagDatabase, ManyRepeatsAreCountedNotAllListed) {
    QByteArray text = "<DEFAULTS>\r\n";
    for (int i = 0; i < 40; ++i)
        text += "<A NAME=\"same\">\r\n";
    TagDatabase db;
    ScriptedReporter reporter;
    load(db, text, reporter);
    ASSERT_EQ(reporter.numbers, std::vector<int>({457}));
    // Forty records fill the second to the forty-first lines; the first is kept and 39 repeat, so
    // five are named (the third to the seventh) and 39 − 5 = 34 are counted.
    EXPECT_TRUE(reporter.descriptions[0].contains("line 3 (\"SAME\"), line 4"))
        << reporter.descriptions[0].toStdString();
    EXPECT_TRUE(reporter.descriptions[0].contains("line 7 (\"SAME\") and 34 more"));
    EXPECT_EQ(db.AttributeDefinitions.Count(), 1);
}

TEST(TagDatabase, MissingFileIsReportedAndLeavesTablesEmpty) {
    TagDatabase db;
    ScriptedReporter reporter;
    db.LoadTagDefinitions(testenv::makeTempDir("none") + "/Tags.dat", reporter.reporter());
    // A path in a fresh folder that was never written draws one report, numbered 53, and loads
    // nothing.
    EXPECT_EQ(reporter.numbers, std::vector<int>({53}));
    EXPECT_EQ(db.TagDefinitions.Count(), 0);
    EXPECT_EQ(db.AttributeDefinitions.Count(), 0);
}

// Read with no one to ask, a file counts only when it read without a fault;
// the window then reads it again with its reporter.
TEST(TagDatabase, AQuietReadHoldsOnlyForAFileWithoutFaults) {
    const QByteArray clean = "<DEFAULTS>\r\n<A NAME=\"X\">\r\n</DEFAULTS>\r\n<TAGDEFS>\r\n"
                             "<TAGDEF NAME=\"B\">\r\n<ATTRIBLIST IDS=\"X\">\r\n</TAGDEF>\r\n</TAGDEFS>\r\n";
    const QByteArray repeated = "<TAGDEFS>\r\n<TAGDEF NAME=\"B\">\r\n</TAGDEF>\r\n<TAGDEF NAME=\"b\">\r\n"
                                "</TAGDEF>\r\n</TAGDEFS>\r\n";
    const QString cleanPath = writeFixture(QStringLiteral("Tags.dat"), clean);
    TagDatabase quiet;
    // With no reporter, the load returns true only for a file that read without any fault.
    ASSERT_TRUE(quiet.LoadTagDefinitionsQuietly(cleanPath));
    TagDatabase reported;
    ScriptedReporter reporter;
    reported.LoadTagDefinitions(cleanPath, reporter.reporter());
    EXPECT_EQ(quiet.TagDefinitions.Count(), reported.TagDefinitions.Count());
    EXPECT_EQ(quiet.AttributeDefinitions.Count(), reported.AttributeDefinitions.Count());
    EXPECT_EQ(ids(quiet.TagDefinitions.Item("B")->Attributes), QStringList({"X"}));

    // A repeated tag, a missing file and a folder path each make the quiet load return false.
    EXPECT_FALSE(TagDatabase().LoadTagDefinitionsQuietly(writeFixture(QStringLiteral("Tags.dat"), repeated)))
        << "a repeated record is for the user to hear of";
    EXPECT_FALSE(TagDatabase().LoadTagDefinitionsQuietly(cleanPath + QStringLiteral(".missing")));
    EXPECT_FALSE(TagDatabase().LoadTagDefinitionsQuietly(QFileInfo(cleanPath).path())) << "a folder";
}
