/*
 * Exercises the expansion of TQ tags in page text: a DateTime tag becomes a stamp of the
 * environment's moment, an InsertFile tag becomes the named file's expanded text, and anything
 * else stays as written. Each test builds an environment whose clock, locale and warning sink are
 * fixed, so stamps are predictable and every warning lands in a list the test can inspect. The
 * same expansion is reached three ways: whole through ExpandTQTags, a stretch at a time through
 * TQTagExpansion::Step, and in pieces through ExpandTQTagsInPieces, which asks its caller between
 * pieces whether to go on. The last two must give exactly the text and warnings of the first.
 */
#include "projects/PublishingTags.h"

#include "projects/TQTagExpansion.h"
#include "projects/shared/TQTagSearch.h"
#include "tests/documents/WorkspaceFixture.h"

#include <QThread>
#include <gtest/gtest.h>

using modMain::ExpandTQTags;
using testdocs::writeBytes;

namespace {

// 5 March 2001, 14:07:09, a Monday, read in United States English.
modMain::PublishingTagsEnvironment fixedEnvironment(QStringList* warnings) {
    // The environment is the expansion's only view of the outside: now gives the moment stamped,
    // locale the month and weekday names, and warn receives the messages meant for the user.
    modMain::PublishingTagsEnvironment environment;
    environment.now = [] { return QDateTime(QDate(2001, 3, 5), QTime(14, 7, 9)); };
    environment.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    // The lambda keeps only the pointer, so the list must outlive the environment; every test here
    // keeps it on its own stack for the whole test.
    environment.warn = [warnings](const QString& text) { warnings->append(text); };
    return environment;
}

} // namespace

// Format names match in any case ("SHORT DATE", "long date"), and an unknown or empty FORMAT falls
// back to the same form as "Short Date Time". Note that "Short Date" gives the locale's short form
// 3/5/01, while "Short Date Time" gives 03/05/2001.
TEST(PublishingTags, DateAndTimeStampsInEveryForm) {
    QStringList warnings;
    const auto environment = fixedEnvironment(&warnings);
    const struct {
        const char* format;
        const char* stamp;
    } cases[] = {
        {"Short Date at Time", "3/5/01 at 14:07:09"},
        {"Long Date at Time", "March 5, 2001 at 14:07:09"},
        {"Day, Long Date at Time", "Monday, March 5, 2001 at 14:07:09"},
        {"Short Date Time", "03/05/2001 14:07:09"},
        {"SHORT DATE", "3/5/01"},
        {"long date", "March 5, 2001"},
        {"Day, Long Date", "Monday, March 5, 2001"},
        {"Time", "14:07:09"},
        {"Sometime", "03/05/2001 14:07:09"},
        {"", "03/05/2001 14:07:09"},
    };
    for (const auto& c : cases) {
        const QString tag = QStringLiteral("<TQ CONTENT=\"DateTime\" FORMAT=\"%1\">").arg(c.format);
        // The folder "/" is never read here because no InsertFile tag appears in these texts.
        EXPECT_EQ(ExpandTQTags("<p>" + tag + "</p>", "/", 0, environment),
                  QStringLiteral("<p>%1</p>").arg(c.stamp))
            << c.format;
    }
    EXPECT_EQ(ExpandTQTags("<TQ CONTENT=\"DateTime\">", "/", 0, environment), "03/05/2001 14:07:09")
        << "a missing FORMAT";
    // A DateTime tag never warns, not even for a format it does not know.
    EXPECT_TRUE(warnings.isEmpty());
}

// The rows pin what counts as a tag: lower-case names and unquoted values do, a "<" doubled before
// the tag stays as text, an unknown CONTENT keeps its tag, and a bare <TQ>, a longer name such as
// TQX, a missing ">" or a tab after TQ is no tag at all.
TEST(PublishingTags, TagsThatStayAsWritten) {
    QStringList warnings;
    const auto environment = fixedEnvironment(&warnings);
    const struct {
        const char* text;
        const char* expanded;
    } cases[] = {
        {"<p>No tags at all</p>", "<p>No tags at all</p>"},
        {"<tq content=datetime format=time >", "14:07:09"},
        {"<tq content=datetime>", "03/05/2001 14:07:09"},
        {"<<tQ content=datetime format=time>", "<14:07:09"},
        {"<TQ CONTENT=\"Counter\"> and <TQ CONTENT=\"DateTime\" FORMAT=\"Time\">",
         "<TQ CONTENT=\"Counter\"> and 14:07:09"},
        {"<TQ> <TQX CONTENT=\"DateTime\">", "<TQ> <TQX CONTENT=\"DateTime\">"},
        {"a <TQ CONTENT=\"DateTime\" never closed", "a <TQ CONTENT=\"DateTime\" never closed"},
        {"<TQ\tCONTENT=\"DateTime\">", "<TQ\tCONTENT=\"DateTime\">"},
        // A ">" in a quoted value leaves none of the tag behind in the page.
        {"<TQ CONTENT=\"DateTime\" FORMAT=\"Time\" TITLE=\"a > b\">.", "14:07:09."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExpandTQTags(c.text, "/", 0, environment), c.expanded) << c.text;
    EXPECT_TRUE(warnings.isEmpty());
}

// Each FILE is resolved against the folder of the text that holds the tag, so head.inc, which
// lives in parts/, finds deeper/name.inc under parts/ and not under the site folder.
TEST(PublishingTags, InsertedFilesResolveAgainstTheirOwnFolders) {
    QStringList warnings;
    const auto environment = fixedEnvironment(&warnings);
    const QString site = testenv::makeTempDir("site");
    ASSERT_TRUE(QDir(site).mkpath("parts/deeper"));
    writeBytes(site + "/parts/head.inc", "[head <TQ CONTENT=\"InsertFile\" FILE=\"deeper/name.inc\">]");
    writeBytes(site + "/parts/deeper/name.inc", "caf\xc3\xa9");
    // self.inc inserts itself, so only a depth limit ends its expansion.
    writeBytes(site + "/self.inc", "x<TQ CONTENT=\"InsertFile\" FILE=\"self.inc\">");

    // The nested tag inside head.inc expands too, so an inserted file's text is itself scanned for
    // tags.
    EXPECT_EQ(
        ExpandTQTags("<TQ CONTENT=\"InsertFile\" FILE=\"parts/head.inc\"> body", site + "/", 0, environment),
        QString::fromUtf8("[head café] body"));
    EXPECT_EQ(ExpandTQTags("<TQ CONTENT=\"InsertFile\" FILE=\"" + site + "/parts/deeper/name.inc\">",
                           "/nowhere/", 0, environment),
              QString::fromUtf8("café"))
        << "an absolute FILE ignores the folder";
    EXPECT_EQ(ExpandTQTags("<TQ CONTENT=\"InsertFile\" FILE=\"parts\\deeper\\name.inc\">", site + "/", 0,
                           environment),
              QString::fromUtf8("café"))
        << "backslashes separate folders too";
    EXPECT_EQ(ExpandTQTags("<TQ CONTENT=\"InsertFile\" FILE=\"self.inc\">", site + "/", 0, environment),
              "xxxxx")
        << "levels 1 to 5 each add one x; the sixth insertion adds nothing";

    const QString missing =
        "<TQ CONTENT=\"InsertFile\" FILE=\"gone.inc\"> <TQ CONTENT=\"DateTime\" FORMAT=\"Time\">";
    // The DateTime tag after the missing file still expands, and the warnings list stays empty.
    EXPECT_EQ(ExpandTQTags(missing, site + "/", 0, environment),
              "<TQ CONTENT=\"InsertFile\" FILE=\"gone.inc\"> 14:07:09")
        << "a missing file keeps its tag silently and the scan goes on";
    EXPECT_TRUE(warnings.isEmpty());
}

// FILE is read as a browser reads a value: the references a writer must use
// for a quote or an ampersand in a name stand for those characters.
TEST(PublishingTags, ReferencesInFileStandForTheirCharacters) {
    QStringList warnings;
    const auto environment = fixedEnvironment(&warnings);
    const QString site = testenv::makeTempDir("site");
    writeBytes(site + "/q\"uote.html", "quoted");
    writeBytes(site + "/R&D.html", "research");
    // This file's name holds the characters "&lt;" literally; the row that reaches it shows a
    // value is decoded once only, so "&amp;lt;" becomes "&lt;" and no further.
    writeBytes(site + "/a&lt;b.html", "literal");
    const struct {
        const char* file;
        const char* expanded;
    } rows[] = {
        {"q&quot;uote.html", "quoted"}, {"q&#34;uote.html", "quoted"},  {"q&#x22;uote.html", "quoted"},
        {"R&amp;D.html", "research"},   {"R&#38;D.html", "research"},   {"R&D.html", "research"},
        {"R&AMP;D.html", "research"},   {"a&amp;lt;b.html", "literal"},
    };
    for (const auto& row : rows) {
        const QString tag = QStringLiteral("<TQ CONTENT=\"InsertFile\" FILE=\"%1\">").arg(row.file);
        EXPECT_EQ(ExpandTQTags(tag, site + "/", 0, environment), row.expanded) << row.file;
    }
    // InsertedFilesIn lists the decoded FILE values of InsertFile tags, in page order and in any
    // letter case, and skips tags of other kinds.
    EXPECT_EQ(modMain::InsertedFilesIn(
                  "<TQ CONTENT=\"InsertFile\" FILE=\"q&quot;uote.html\"> <TQ CONTENT=\"DateTime\"> "
                  "<tq content=\"insertfile\" file=\"gone.inc\">"),
              QStringList({"q\"uote.html", "gone.inc"}));
    EXPECT_TRUE(warnings.isEmpty());
}

// A FILE that exists but is a folder cannot be read: it gives one warning and ends the scan of
// that text, so tags before it are expanded and tags after it stay as written.
TEST(PublishingTags, AFileThatCannotBeReadStopsTheScanWithOneWarning) {
    QStringList warnings;
    const auto environment = fixedEnvironment(&warnings);
    const QString site = testenv::makeTempDir("site");
    ASSERT_TRUE(QDir(site).mkpath("folder.inc"));
    writeBytes(site + "/outer.inc",
               "(<TQ CONTENT=\"InsertFile\" FILE=\"folder.inc\"> <TQ CONTENT=\"DateTime\">)");
    const QString text =
        "<TQ CONTENT=\"DateTime\" FORMAT=\"Time\"> <TQ CONTENT=\"InsertFile\" FILE=\"folder.inc\">"
        " <TQ CONTENT=\"DateTime\" FORMAT=\"Time\">";
    EXPECT_EQ(
        ExpandTQTags(text, site + "/", 0, environment),
        "14:07:09 <TQ CONTENT=\"InsertFile\" FILE=\"folder.inc\"> <TQ CONTENT=\"DateTime\" FORMAT=\"Time\">");
    ASSERT_EQ(warnings.size(), 1);
    // The warning names the full resolved path, built from the folder and FILE.
    EXPECT_EQ(warnings[0], "The file " + site + "/folder.inc to be inserted via an TQ tag was not found.");

    // Here the failing tag sits inside outer.inc: the DateTime inside that file stays unexpanded,
    // but the page's own DateTime after the insertion is still stamped.
    warnings.clear();
    EXPECT_EQ(
        ExpandTQTags(
            "[<TQ CONTENT=\"InsertFile\" FILE=\"outer.inc\">] <TQ CONTENT=\"DateTime\" FORMAT=\"Time\">",
            site + "/", 0, environment),
        "[(<TQ CONTENT=\"InsertFile\" FILE=\"folder.inc\"> <TQ CONTENT=\"DateTime\">)] 14:07:09")
        << "the inner failure ends the inner text only";
    EXPECT_EQ(warnings.size(), 1);
}

// A long page is expanded a stretch at a time: whatever the stretches, every
// tag is found, and the text and the warnings are those of one expansion
// without a break.
TEST(PublishingTags, AnExpansionInStretchesFindsEveryTagAndGivesTheTextOfOneWithoutABreak) {
    const QString site = testenv::makeTempDir("site");
    ASSERT_TRUE(QDir(site).mkpath("folder.inc"));
    writeBytes(site + "/part.inc", "[part <TQ CONTENT=\"DateTime\" FORMAT=\"Time\">]");
    const QString stamp = "<TQ CONTENT=\"DateTime\" FORMAT=\"Time\">";
    const QString part = "<TQ CONTENT=\"InsertFile\" FILE=\"part.inc\">";
    const QString gone = "<TQ CONTENT=\"InsertFile\" FILE=\"gone.inc\">";
    const QString folder = "<TQ CONTENT=\"InsertFile\" FILE=\"folder.inc\">";
    // The tag has no closing ">", so it and everything after it stay as written.
    const QString unclosed = "<TQ CONTENT=\"DateTime\"";
    // A search covers 64 K characters from the last tag on: tags that start
    // on either side of that edge, or whose "<TQ " it cuts.
    const auto at = [](qsizetype position, const QString& tag) { return QString(position, u'x') + tag; };
    // The expected text is the page with each stamp and each inserted part replaced by what it
    // expands to, including the stamp inside part.inc.
    const auto expanded = [&](QString text) {
        return text.replace(stamp, "14:07:09").replace(part, "[part 14:07:09]");
    };
    const QString folderWarning =
        "The file " + site + "/folder.inc to be inserted via an TQ tag was not found.";
    const struct {
        const char* name;
        QString text;
        QString expected;
        QStringList warnings;
    } pages[] = {
        {"no tags", QString(200000, u'p'), QString(200000, u'p'), {}},
        {"tags about an edge", {}, {}, {}},
        {"one tag after long text", at(300000, stamp) + "end", expanded(at(300000, stamp) + "end"), {}},
        {"missing and inserted files",
         gone + at(70000, part) + at(65530, gone) + stamp,
         expanded(gone + at(70000, part) + at(65530, gone) + stamp),
         {}},
        {"a file that ends the walk",
         stamp + at(70000, folder) + at(70000, stamp),
         "14:07:09" + at(70000, folder) + at(70000, stamp),
         {folderWarning}},
        {"a tag never closed",
         at(70000, stamp) + at(70000, unclosed) + at(70000, ""),
         expanded(at(70000, stamp)) + at(70000, unclosed) + at(70000, ""),
         {}},
        {"tags back to back", stamp.repeated(5000), QString("14:07:09").repeated(5000), {}},
    };
    // Each page is copied so the empty "tags about an edge" entry can be filled in here without
    // touching the table.
    for (auto page : pages) {
        if (page.text.isEmpty()) {
            // Tag starts from 65531 to 65538 lie just around 65536, so some tags begin before the
            // edge, some after it, and some have their "<TQ " cut by it; odd paddings get a stamp
            // and even ones a part.
            for (qsizetype before = 65531; before <= 65538; ++before)
                page.text += at(before, before % 2 ? stamp : part);
            page.expected = expanded(page.text);
        }
        QStringList whole, stretched;
        // The whole expansion is the reference that the stretched expansion below must match in
        // text and warnings.
        EXPECT_EQ(ExpandTQTags(page.text, site + "/", 0, fixedEnvironment(&whole)), page.expected)
            << page.name;
        EXPECT_EQ(whole, page.warnings) << page.name;
        modMain::TQTagExpansion expansion(page.text, site + "/", 0, fixedEnvironment(&stretched));
        int steps = 1;
        // A deadline of 0 has already expired, so each Step does the least work it allows; Step
        // returns true once the page is done, and steps counts every call made.
        for (; !expansion.Step(QDeadlineTimer(0)); ++steps)
            ASSERT_LT(steps, 100000) << page.name;
        EXPECT_EQ(expansion.Result(), page.expected) << page.name;
        EXPECT_EQ(stretched, page.warnings) << page.name;
        // More than two steps shows the page really was split, so the edge cases above were
        // crossed.
        EXPECT_GT(steps, 2) << page.name << ": taken in more than one stretch";
    }
}

// Between pieces of a page's expansion the caller is asked whether to go
// on: a stop ends it before the page's end, with no text.
TEST(PublishingTags, APageExpandedInPiecesStopsWhenTheCallerSaysSo) {
    QStringList warnings;
    auto environment = fixedEnvironment(&warnings);
    int stamped = 0;
    // Each stamp takes a millisecond: the page takes several pieces.
    environment.now = [&stamped] {
        ++stamped;
        QThread::msleep(1);
        return QDateTime(QDate(2001, 3, 5), QTime(14, 7, 9));
    };
    const QString page = QString("<p><TQ CONTENT=\"DateTime\" FORMAT=\"Time\"></p>\n").repeated(400);
    int asked = 0;
    // The callback says go on the first time and stop the second, so the expansion ends early and
    // returns an empty text.
    EXPECT_EQ(modMain::ExpandTQTagsInPieces(
                  page, "/", [&asked] { return ++asked < 2; }, environment),
              "");
    EXPECT_EQ(asked, 2);
    // Fewer than 400 stamps shows the stop came before the last tag was reached.
    EXPECT_LT(stamped, 400) << "the stop is heard before the page's end";

    stamped = asked = 0;
    // A callback that always says go on gives the same text as the whole expansion.
    EXPECT_EQ(modMain::ExpandTQTagsInPieces(
                  page, "/", [&asked] { return ++asked > 0; }, environment),
              ExpandTQTags(page, "/", 0, environment));
    // The caller was asked more than once, so the page really was expanded in several pieces.
    EXPECT_GT(asked, 1);
    EXPECT_TRUE(warnings.isEmpty());
}
