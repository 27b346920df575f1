// The Document Summary printout's text.
#include "documents/DocumentSummaryReport.h"

#include "panes/DocumentSummary.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using DocumentSummaryReport::Sources;

// Splitting on CR LF leaves an empty string after the final line break, and removing it leaves
// exactly the report's lines. The two checks make a bare LF fail the test here rather than show up
// as a stray character inside one line.
QStringList reportLines(const DocumentSummary& summary, const Sources& sources) {
    const QString text = DocumentSummaryReport::Text(summary, sources);
    EXPECT_TRUE(text.endsWith("\r\n"));
    EXPECT_FALSE(text.contains(QRegularExpression("[^\r]\n"))) << "every line ends with CR LF";
    QStringList lines = text.split("\r\n");
    lines.removeLast();
    return lines;
}

// The locale and creation moment are fixed so the output is the same on every machine. The header
// line then reads in US form with a 12-hour clock, and counts are grouped with commas: a TextLen
// of 1240000 prints as "1,240,000".
Sources english() {
    Sources sources;
    sources.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    sources.createdOn = QDateTime(QDate(2026, 12, 12), QTime(14, 5, 9));
    return sources;
}

// "Other dependencies" is derived, not set: 9 total minus 4 images minus 1 sound file gives 4. The
// three speeds left unset print "0.00 seconds". The empty size and status of b.css still print
// their labels.
TEST(DocumentSummaryReport, ReportsEveryFieldInItsLine) {
    DocumentSummary summary;
    summary.DocumentWeight = "1.21KB";
    summary.DependencyWeight = "10.00KB";
    summary.TotalWeight = "11.21KB";
    summary.TagCount = 1234;
    summary.CommentCount = 0;
    summary.DependencyCount = 9;
    summary.ImageCount = 4;
    summary.SoundCount = 1;
    summary.LinkCount = 10;
    summary.ImageMapLinkCount = 3;
    summary.DownloadTime14400 = "6.23 seconds";
    summary.DownloadTime128000 = "0.70 seconds";
    Sources sources = english();
    sources.fileName = "/site/index.html";
    sources.baseURL = "http://example.test/";
    sources.LineCount = 40;
    sources.TextLen = 1240000;
    sources.dependencies = {{"a.gif", "1.00KB", "200 - OK"}, {"b.css", "", ""}};
    // Each section is separated by a rule of 91 dashes.
    const QString rule(91, '-');
    const QStringList expected = {
        "TAMVEX DOCUMENT SUMMARY",
        "Created on: 12/12/26 2:05:09 PM",
        rule,
        "Filename: /site/index.html",
        "Base URL: http://example.test/",
        rule,
        "Contents:",
        "   40 lines, 1,240,000 characters",
        "   1,234 tags, 0 comments",
        "   10 links (3 from image maps)",
        "   4 images",
        "   1 sound files",
        "   4 other dependencies",
        "   9 total dependencies",
        "   Doesn't use scripting ",
        rule,
        "Weight Summary:",
        "       Document: 1.21KB",
        "   Dependencies: 10.00KB",
        "   Total Weight: 11.21KB",
        rule,
        "Download Times (Approximate):",
        "          14.4kbs: 6.23 seconds",
        "          28.8kbs: 0.00 seconds",
        "            56kbs: 0.00 seconds",
        "    64kbs (ISDN1): 0.00 seconds",
        "   128kbs (ISDN2): 0.70 seconds",
        rule,
        "Dependencies:",
        "   1) a.gif",
        "      Size: 1.00KB, Status: 200 - OK",
        "   2) b.css",
        "      Size: , Status: ",
    };
    EXPECT_EQ(reportLines(summary, sources), expected);
}

// The scripting line names the languages in a fixed order, JavaScript, JScript, VBScript, joined
// by ", ". With none set it reads "Doesn't use scripting " with a trailing space. The image-map
// part of the links line appears only when its count is not zero.
TEST(DocumentSummaryReport, ScriptingLinksAndAnEmptyList) {
    struct Case {
        bool js, jscript, vbs;
        int links, mapLinks;
        QString scripting, linkLine;
    };
    const Case cases[] = {
        {false, false, false, 0, 0, "   Doesn't use scripting ", "   0 links"},
        {true, false, true, 10, 0, "   Uses JavaScript, VBScript", "   10 links"},
        {true, true, true, 1, 1, "   Uses JavaScript, JScript, VBScript", "   1 links (1 from image maps)"},
        {false, true, false, 2, 0, "   Uses JScript", "   2 links"},
    };
    for (const Case& c : cases) {
        DocumentSummary summary;
        summary.UsesJavaScript = c.js;
        summary.UsesJScript = c.jscript;
        summary.UsesVBScript = c.vbs;
        summary.LinkCount = c.links;
        summary.ImageMapLinkCount = c.mapLinks;
        const QStringList lines = reportLines(summary, english());
        // A full report has 33 lines. With no dependencies it stops at the 29th line, the
        // "Dependencies:" heading, and no entries follow. Index 9 is the links line and index 14
        // is the scripting line.
        ASSERT_EQ(lines.size(), 29) << "an empty list ends the report at its heading";
        EXPECT_EQ(lines[14], c.scripting);
        EXPECT_EQ(lines[9], c.linkLine);
        EXPECT_EQ(lines.last(), "Dependencies:");
    }
}

} // namespace
