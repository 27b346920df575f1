/*
 * Checks AnalyzeDocument, which scans a document's text into a DocumentSummary (counts, weights,
 * download times, script flags and a base URL). It also builds one DependencyRow per referenced
 * file, with its type, value, "line, column" position, icon, status and size. Sizes are looked up
 * in the folder passed in, and the call writes back to that folder string. writeBytes creates
 * files of exact sizes in temporary folders for those lookups. The last test fills a QTreeWidget
 * with FillDependencyList and checks that a sort applied with ListViewSortItems survives a refill.
 */
#include "panes/DocumentAnalysis.h"

#include "core/ListViewHelpers.h"
#include "core/TextHelpers.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTreeWidget>
#include <gtest/gtest.h>

using modMain::AnalyzeDocument;
using modMain::DependencyRow;

namespace {

// Holds everything one call gives back: the summary, the rows and the call's own result.
struct Analysed {
    DocumentSummary summary;
    QList<DependencyRow> rows;
    bool result = false;
};

// The folder is taken by value because AnalyzeDocument writes to it. Left empty, it is the
// never-saved case, in which no relative file is looked up.
Analysed analyse(const QString& text, QString folder = QString()) {
    Analysed a;
    a.result = AnalyzeDocument(text, folder, a.summary, a.rows);
    return a;
}

// Creates the parent folders, then a file of exactly `size` bytes. A failed open marks the test
// failed but returns only from this helper.
void writeBytes(const QString& path, qsizetype size) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(size, 'x'));
}

} // namespace

TEST(DocumentAnalysis, AnEmptyTextResetsTheRecordAndEmptiesTheRows) {
    DocumentSummary summary;
    // The summary and rows are filled first, to show that an empty text resets the one and empties
    // the other while the call returns false.
    summary.TagCount = 9;
    summary.BaseURL = QStringLiteral("old/");
    QList<DependencyRow> rows{DependencyRow()};
    QString folder;
    EXPECT_FALSE(AnalyzeDocument(QString(), folder, summary, rows));
    EXPECT_TRUE(rows.isEmpty()); // another document's rows never stay
    EXPECT_EQ(summary.DocumentWeight, "0.00KB");
    EXPECT_EQ(summary.TotalWeight, "0.00KB");
    EXPECT_EQ(summary.TagCount, 0);
    EXPECT_EQ(summary.DownloadTime128000, "0.00 seconds");
    EXPECT_TRUE(summary.BaseURL.isEmpty());
}

TEST(DocumentAnalysis, RowsTheirTypesValuesAndPositions) {
    const QString text = QStringLiteral("<IMG SRC='pics/a.gif'>\r\n"
                                        "  <a href=page.html>x</a> <a href = \"b.html\">\r\n"
                                        "<!-- <img src=\"hidden.gif\"> -->"
                                        "<script>if (a < b) x();</script>\r\n"
                                        "<map><area href=\"m.html\"><AREA HREF=\"n.html\"></map>\r\n"
                                        "<body background=bg.gif><bgsound src=s.wav><embed src=e.swf>"
                                        "<link href=s.css><table background=t.gif><td background=c.gif>"
                                        "<th background=h.gif><img src=\"\"><img alt=x>");
    const Analysed a = analyse(text);
    ASSERT_TRUE(a.result);
    QStringList got;
    for (const DependencyRow& row : a.rows)
        got << row.type + "|" + row.value + "|" + row.position + "|" + row.icon + "|" + row.status;
    EXPECT_EQ(got.join("\n").toStdString(),
              QStringList({
                              "Image|pics/a.gif|1, 0|image|000 - Unverified", // a value in single quotes is
                                                                              // read without them
                              "Anchor|page.html|2, 2|link|000 - Unverified",
                              "Anchor|b.html|2, 26|link|000 - Unverified", // blanks around "="
                              "Area|m.html|4, 5|link|000 - Unverified",
                              "Area|n.html|4, 25|link|000 - Unverified",
                              "Body Background|bg.gif|5, 0|image|000 - Unverified",
                              "Background Sound|s.wav|5, 24|notes|000 - Unverified",
                              "Embedded Object|e.swf|5, 43|shapes|000 - Unverified",
                              "Linked Document|s.css|5, 60|document|000 - Unverified",
                              "Table Background|t.gif|5, 77|image|000 - Unverified",
                              "Table Cell Background|c.gif|5, 101|image|000 - Unverified",
                              "Table Header Background|h.gif|5, 122|image|000 - Unverified",
                          })
                  .join("\n")
                  .toStdString());
    EXPECT_EQ(a.summary.CommentCount, 1);
    // The "<" of the comparison in the script counts as a tag up to the next ">".
    EXPECT_EQ(a.summary.TagCount, 19);
    // Anchors and areas make the 4 links, and the two areas are also the image-map links. No link
    // is counted as a dependency.
    EXPECT_EQ(a.summary.LinkCount, 4);
    EXPECT_EQ(a.summary.ImageMapLinkCount, 2);
    // The other 8 rows are dependencies, including the linked style sheet. The img, body, table,
    // td and th pictures make the 5 images.
    EXPECT_EQ(a.summary.DependencyCount, 8);
    EXPECT_EQ(a.summary.ImageCount, 5);
    EXPECT_EQ(a.summary.SoundCount, 1);
}

// Attributes are read as a browser reads them: on lines of their own, with
// blanks around "=", and never out of another attribute's quoted value.
TEST(DocumentAnalysis, AttributesAreReadAsABrowserReadsThem) {
    const Analysed a = analyse(QStringLiteral("<img\r\n  src=\"a.gif\">\r\n<td\tbackground=b.gif>"
                                              "<img src = \"c d.gif\"><img alt=\"src=x.gif\"/src=e.gif>"
                                              "<base href\r\n=\r\n'f/'>"));
    // The alt value holding "src=x.gif" gives no row, while "/src=e.gif" after the closing quote
    // does. base sets the base URL but adds no row, which leaves four rows.
    ASSERT_EQ(a.rows.size(), 4);
    EXPECT_EQ(a.rows[0].value, "a.gif");
    EXPECT_EQ(a.rows[1].type, "Table Cell Background");
    EXPECT_EQ(a.rows[2].value, "c d.gif");
    EXPECT_EQ(a.rows[3].value, "e.gif");
    EXPECT_EQ(a.summary.BaseURL, "f/");
    // Here language names VBScript, and the result follows it rather than the type that names
    // JavaScript.
    const Analysed b = analyse(QStringLiteral("<script language = \"VBScript\" type=\"text/javascript\">"));
    EXPECT_TRUE(b.summary.UsesVBScript);
    EXPECT_FALSE(b.summary.UsesJavaScript);
}

// A ">" inside a quoted value does not end the tag: what follows it is still
// the tag's, and its picture counts.
TEST(DocumentAnalysis, AQuotedGreaterThanSignKeepsTheTagWhole) {
    const Analysed a = analyse(QStringLiteral("<img alt=\"a > b\" src=\"a.gif\"><p title='x>y'>z</p>"));
    ASSERT_EQ(a.rows.size(), 1);
    EXPECT_EQ(a.rows[0].value, "a.gif");
    EXPECT_EQ(a.summary.TagCount, 3);
}

TEST(DocumentAnalysis, ScriptLanguagesAndTheLastBase) {
    const Analysed a = analyse(QStringLiteral("<script language=\"JavaScript1.2\"></script>"
                                              "<script language=VBS></script><base href=\"a/\">"
                                              "<base href=\"b/\"><base target=x>"));
    // JavaScript1.2 counts as JavaScript and VBS counts as nothing. The last base with an href
    // sets the base URL; a base without one leaves it unchanged.
    EXPECT_TRUE(a.summary.UsesJavaScript);
    EXPECT_FALSE(a.summary.UsesJScript);
    EXPECT_FALSE(a.summary.UsesVBScript);
    EXPECT_EQ(a.summary.BaseURL, "b/");
    const Analysed b = analyse(QStringLiteral("<SCRIPT LANGUAGE=jscript><script language=VBScript>"));
    EXPECT_TRUE(b.summary.UsesJScript);
    EXPECT_TRUE(b.summary.UsesVBScript);
}

TEST(DocumentAnalysis, ExternalScriptsAreDependenciesAndTheirTypeNamesTheLanguage) {
    const Analysed a =
        analyse(QStringLiteral("<script src=\"app.js\"></script><SCRIPT SRC=lib/x.js TYPE=module>"));
    ASSERT_EQ(a.rows.size(), 2);
    // A script with src becomes a Script row with the script icon, and it counts as a dependency
    // but not as an image.
    EXPECT_EQ(a.rows[0].type + "|" + a.rows[0].value + "|" + a.rows[0].icon, "Script|app.js|script");
    EXPECT_EQ(a.summary.DependencyCount, 2);
    EXPECT_EQ(a.summary.ImageCount, 0);
    // Each entry gives the text, then the expected JavaScript, JScript and VBScript flags. An
    // external script counts as JavaScript, and so do the JavaScript and ECMAScript types; an
    // unknown type or language sets no flag.
    const std::tuple<const char*, bool, bool, bool> flags[] = {
        {"<script src=a.js></script>", true, false, false},
        {"<script type=\"text/javascript\">", true, false, false},
        {"<script type=application/ecmascript>", true, false, false},
        {"<script type=\"text/vbscript\">", false, false, true},
        {"<script type=text/jscript>", false, true, false},
        {"<script language=VBS>", false, false, false},
        {"<script type=text/template>", false, false, false},
        {"<p>no script</p>", false, false, false},
    };
    for (const auto& [text, js, jscript, vbs] : flags) {
        const Analysed b = analyse(QString::fromLatin1(text));
        EXPECT_EQ(b.summary.UsesJavaScript, js) << text;
        EXPECT_EQ(b.summary.UsesJScript, jscript) << text;
        EXPECT_EQ(b.summary.UsesVBScript, vbs) << text;
    }
}

TEST(DocumentAnalysis, AnUnclosedTagOrCommentEndsTheScan) {
    // The unclosed img is not counted, which leaves only <b>. An unclosed comment is not counted
    // either, and it hides the img that follows it.
    EXPECT_EQ(analyse(QStringLiteral("<b>x<img src=a.gif")).summary.TagCount, 1);
    const Analysed a = analyse(QStringLiteral("<i><!-- open <img src=a.gif>"));
    EXPECT_EQ(a.summary.CommentCount, 0);
    EXPECT_TRUE(a.rows.isEmpty());
}

TEST(DocumentAnalysis, SizesComeFromExactFilesBesideTheDocument) {
    const QString dir = testenv::makeTempDir("analysis");
    writeBytes(dir + "/pics/a.gif", 2500);
    writeBytes(dir + "/page.html", 4000);
    writeBytes(dir + "/star.gif", 100);
    QString folder = dir; // no trailing slash: the analysis adds it
    QList<DependencyRow> rows;
    DocumentSummary summary;
    const QString text =
        QStringLiteral("<img src=\"pics/a.gif\"><img src=\"pics/a.gif\"><a href=\"page.html\">"
                       "<img src=\"*.gif\"><img src=\"pics/a.gif#x\"><img src=\"pics\">");
    ASSERT_TRUE(AnalyzeDocument(text, folder, summary, rows));
    // The folder comes back with its trailing slash added.
    EXPECT_EQ(folder, dir + "/");
    QStringList sizes;
    for (const DependencyRow& row : rows)
        sizes << row.size;
    // Two rows of the same file are two rows; a fragment is no part of the
    // file; a wildcard names no file there (missing); a folder is no file.
    EXPECT_EQ(sizes, QStringList({"3KB", "3KB", "5KB", "Missing", "3KB", "Unknown"}));
    // The link is sized but neither counted nor weighed.
    EXPECT_EQ(summary.DependencyCount, 5);
    // The link's 4000 bytes, the missing wildcard and the folder add nothing. So 7500 is three
    // rows of the 2500-byte a.gif: two plain and one with a fragment.
    EXPECT_EQ(summary.DependencyWeight, modMain::SizeToKBText(7500));
    // The expected total adds the document's length in characters to the dependency bytes.
    EXPECT_EQ(summary.TotalWeight, modMain::SizeToKBText(text.size() + 7500));
}

TEST(DocumentAnalysis, ANeverSavedDocumentLooksUpNoRelativeFile) {
    const QString dir = testenv::makeTempDir("cwd");
    writeBytes(dir + "/a.gif", 2000);
    const QString before = QDir::currentPath();
    // The current folder holds a.gif, yet with no folder given the relative src stays Unknown;
    // only the absolute path is sized. The current folder is restored before any assertion can
    // return early.
    QDir::setCurrent(dir);
    const Analysed a = analyse(QStringLiteral("<img src=a.gif><img src=\"%1/a.gif\">").arg(dir));
    QDir::setCurrent(before);
    ASSERT_EQ(a.rows.size(), 2);
    EXPECT_EQ(a.rows[0].size, "Unknown");
    EXPECT_EQ(a.rows[1].size, "3KB");
}

TEST(DocumentAnalysis, ByteTotalsBeyondFourGigabytesAreKept) {
    const QString dir = testenv::makeTempDir("sparse");
    QFile file(dir + "/big.bin");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(qint64(5) * 1000 * 1000 * 1000)); // sparse: no real disk space
    file.close();
    QString folder = dir;
    QList<DependencyRow> rows;
    DocumentSummary summary;
    // Five billion bytes do not fit in 32 bits; the expected weight keeps them all, written with
    // thousands separators.
    AnalyzeDocument(QStringLiteral("<embed src=big.bin>"), folder, summary, rows);
    EXPECT_EQ(summary.DependencyWeight, "5,000,001KB");
}

TEST(DocumentAnalysis, DownloadTimes) {
    // The expected texts fit eight bits a byte over each rate. 14400 × 8 / 14400 gives 8 seconds.
    // 8,000,000 / 14400 gives 555.6 seconds, or 9.26 minutes. 8,000,000 / 128000 gives 62.5
    // seconds, or 1.04 minutes.
    EXPECT_EQ(analyse(QString(14400, u'x')).summary.DownloadTime14400, "8.00 seconds");
    const Analysed million = analyse(QString(1000000, u'x'));
    EXPECT_EQ(million.summary.DownloadTime14400, "9.26 minutes");
    EXPECT_EQ(million.summary.DownloadTime128000, "1.04 minutes");
    // 5400 seconds is shown as 1.50 hours, and large hour counts get thousands separators.
    EXPECT_EQ(modMain::DownloadTimeText(5400), "1.50 hours");
    EXPECT_EQ(modMain::DownloadTimeText(3600.0 * 1234), "1,234.00 hours");
}

TEST(DocumentAnalysis, TheListIsRefilledAndKeepsTheUsersSortOrder) {
    QTreeWidget list;
    list.setColumnCount(5);
    const Analysed a = analyse(QStringLiteral("<img src=b.gif>\n<img src=a.gif>"));
    // The rows go into the list in the order given, so b.gif comes first.
    modMain::FillDependencyList(&list, a.rows);
    ASSERT_EQ(list.topLevelItemCount(), 2);
    EXPECT_EQ(list.topLevelItem(0)->text(1), "b.gif");
    modMain::ListViewSortItems(&list, 1, false, true);
    // After the sort on column 1, the refill keeps that order, so a.gif comes first; column 4
    // holds the status.
    modMain::FillDependencyList(&list, a.rows);
    ASSERT_EQ(list.topLevelItemCount(), 2);
    EXPECT_EQ(list.topLevelItem(0)->text(1), "a.gif");
    EXPECT_EQ(list.topLevelItem(0)->text(4), "000 - Unverified");
}
