/*
 * Tests the RTF colouriser: ColorizeRTF takes an RTF string, a document kind and a progress flag,
 * and gives back RTF with a new colour table and a scheme entry's switch prefix written around
 * each coloured piece. Most tests build input from kHeader, read the coloured part back with Body
 * and spell out the expected text with P(entry) prefixes. Other tests check invariants instead of
 * exact text: StripSwitches must give the input back, digests must stay fixed, ColorizeRuns must
 * give the runs that RtfReader reads from the RTF, and the rich-text box must show each character
 * in its entry's look. The scheme and the tag-case mode are global, so the fixture resets both
 * around every test.
 */
#include "editor/Colorizer.h"

#include "editor/SyntaxScheme.h"
#include "platform/RichTextBox.h"
#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"

#include <QCryptographicHash>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <random>

using modMain::ColorizeRTF;

// Compares texts as UTF-8, so a failure shows them readably.
#define EXPECT_TEXT(a, b) EXPECT_EQ(QString(a).toStdString(), QString(b).toStdString())

namespace {

// An RTF opening with a font table and no colour table, which ColorizeRTF must insert right after
// the font table's closing "}}".
const QString kHeader = R"({\rtf1\ansi{\fonttbl{\f0 Courier New;}})";

// Each test begins and ends with the default SyntaxScheme and tag-case mode 0, because both live
// in global state that ColorizeRTF reads and tests change.
class Colorize : public testing::Test {
protected:
    void SetUp() override {
        modMain::CurrentSyntaxScheme() = SyntaxScheme();
        modMain::TagCaseMode() = 0;
    }
    void TearDown() override { SetUp(); }

    // The switch string ColorizeRTF writes before a piece in the look of scheme entry `entry`, for
    // the current scheme.
    static QString P(int entry) { return modMain::CurrentSyntaxScheme()[entry].RTFPrefix; }

    // The coloured body: what follows the header, the new colour table and the first prefix.
    static QString Body(const QString& body, int docType) {
        // The progress flag is off here, so no progress target is shown during these calls.
        const QString out = ColorizeRTF(kHeader + body + "}", docType, false);
        const QString lead = kHeader + ColorTable() + P(0);
        EXPECT_TRUE(out.startsWith(lead)) << out.toStdString();
        EXPECT_TRUE(out.endsWith("}"));
        // Cuts off the lead and the final "}" that closes the document, leaving only what lies
        // between them.
        return out.mid(lead.size(), out.size() - lead.size() - 1);
    }

    // The colour table written for the default scheme, thirteen colours in order. Tests that reset
    // the scheme rely on this exact text.
    static QString ColorTable() {
        return "{\\colortbl\\red0\\green0\\blue0;\\red0\\green0\\blue128;\\red0\\green0\\blue255;"
               "\\red0\\green128\\blue0;\\red0\\green128\\blue128;\\red128\\green0\\blue128;"
               "\\red128\\green128\\blue0;\\red128\\green0\\blue0;\\red192\\green192\\blue192;"
               "\\red0\\green0\\blue128;\\red0\\green0\\blue128;\\red0\\green128\\blue0;"
               "\\red255\\green0\\blue0;}";
    }
};

// Removes every switch code the colouriser writes.
QString StripSwitches(const QString& coloured) {
    // Prefixes are tried in entry order at each backslash, and the first match is removed. A
    // backslash that starts no prefix, such as "\par", is copied through with the rest of the
    // text.
    QStringList prefixes;
    for (int i = 0; i < SyntaxScheme::EntryCount; ++i)
        prefixes << modMain::CurrentSyntaxScheme()[i].RTFPrefix;
    QString out;
    // The index moves either past a whole prefix or by one copied character, so every character of
    // the input is looked at exactly once.
    for (qsizetype i = 0; i < coloured.size();) {
        bool skipped = false;
        if (coloured[i] == u'\\') {
            for (const QString& p : prefixes) {
                if (QStringView(coloured).mid(i).startsWith(p)) {
                    i += p.size();
                    skipped = true;
                    break;
                }
            }
        }
        if (!skipped)
            out.append(coloured[i++]);
    }
    return out;
}

// Markup-like text made of atoms: tags whole and cut, comments, server
// script, style blocks, RTF escapes, braces and characters beyond ASCII.
const QString kMarkupAtoms[] = {"<",
                                ">",
                                "\"",
                                "<!--",
                                "-->",
                                "<!-->",
                                "<%",
                                "%>",
                                "{",
                                "}",
                                "\\{",
                                "\\}",
                                ":",
                                ";",
                                "#",
                                "\n",
                                "\r\n",
                                "\t",
                                " ",
                                "  ",
                                "\\",
                                "\\par\r\n",
                                "\\'e9",
                                "\\u8364?",
                                "\\tab ",
                                "<style>",
                                "</STYLE>",
                                "<Style type=\"text/css\">",
                                "<script language=\"VBScript\">",
                                "<SCRIPT>",
                                "</script>",
                                "<a ",
                                "<A HREF=\"x.html\">",
                                "<img src=",
                                "<td",
                                "<TR>",
                                "</ul>",
                                "<li>",
                                "<form",
                                "<input",
                                "<span ",
                                "<div>",
                                "<!",
                                "<?",
                                "<!DOCTYPE html>",
                                "</",
                                "<p>",
                                "<b>",
                                "=",
                                "\"x\"",
                                "color",
                                "p",
                                "x",
                                "\u00e9",
                                "\u20ac",
                                "\u017ftyle",
                                "\u212a",
                                "\u00df",
                                "&amp;",
                                "<br/>",
                                "<colgroup>",
                                "<caption>",
                                "<textarea",
                                "<OPTION>",
                                "<menu>",
                                "<dir>",
                                "<dl><dt><dd>",
                                "<select>",
                                "<thead><tbody><tfoot>",
                                "<th>",
                                "<col>",
                                "<ol>",
                                "<table border=1>",
                                "- ",
                                "--",
                                "%",
                                "a:b;",
                                "{ c: d }",
                                "<%= x %>",
                                "vbscript",
                                "<a\\par\r\nhref=\"y\">",
                                "<\\'e9>",
                                "<\\{>",
                                "\\{ m: n; \\}",
                                "<style><!--",
                                "<style>\\par\r\n<!-- p \\{ color: red; \\} -->",
                                "<%@ x %>"};

// Joins atomCount atoms picked by rng. std::mt19937 gives the same sequence for a seed on every
// platform, so a seed always yields the same documents, which the digest tests depend on.
QString MarkupText(std::mt19937& rng, int atomCount) {
    QString text;
    for (int i = 0; i < atomCount; ++i)
        text += kMarkupAtoms[rng() % std::size(kMarkupAtoms)];
    return text;
}

// The text as one run with the default format, written as RtfWriter writes it, so braces,
// backslashes and characters beyond ASCII come out escaped.
QString EscapedRtf(const QString& text) {
    platform::RtfDocument doc;
    doc.append(text, {});
    return platform::RtfWriter::Write(doc);
}

// A digest of what the colouriser writes for each document.
std::string OutputDigest(const std::vector<QString>& documents, int kind) {
    // One SHA-256 over the outputs of all documents for a single kind, with the progress flag off.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString& rtf : documents) {
        const QString out = ColorizeRTF(rtf, kind, false);
        // Hashes the UTF-16 code units as raw bytes in the host's byte order.
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(out.utf16()), out.size() * 2));
        // The "|" after each output keeps document boundaries in the digest, so moving text from
        // one output to the next changes the digest.
        hash.addData(QByteArrayView("|", 1));
    }
    return hash.result().toHex().toStdString();
}

TEST_F(Colorize, EmptyTextGivesEmptyText) {
    // Even with progress asked for, empty input gives empty output, with no header and no colour
    // table.
    EXPECT_EQ(ColorizeRTF("", 0, true), "");
}

// A colouring within a longer run tells it how far it is as it goes, in
// step with the text, and gives nothing once told to stop; told nothing, it
// gives what it gives without such a run.
TEST_F(Colorize, ALargeColouringTellsItsRunHowFarItIsAndStopsWhenTold) {
    // 20000 copies of the line give a body large enough for the callback to be called many times.
    const QString page = QStringLiteral("<p class=x>one &amp; two</p><!-- note -->\n").repeated(20000);
    for (const int kind : {0, 2}) {
        SCOPED_TRACE(kind);
        const QString rtf = EscapedRtf(page);
        std::vector<qint64> heard;
        // A callback that keeps the run going. It records each "done" value so the test can check
        // the values never go down.
        const modMain::RunProgress going = [&](qint64 done, qint64 total) {
            EXPECT_GT(total, 0);
            heard.push_back(done);
            return true;
        };
        // The fourth argument is true here and left out in the second call, and the results must
        // still match.
        EXPECT_EQ(ColorizeRTF(rtf, kind, false, true, going), ColorizeRTF(rtf, kind, false));
        ASSERT_GT(heard.size(), 5u);
        EXPECT_TRUE(std::is_sorted(heard.begin(), heard.end()));
        int calls = 0;
        // Returns true on calls 1 and 2 and false on call 3, so the colouring stops at the third
        // report.
        const modMain::RunProgress stopping = [&](qint64, qint64) { return ++calls < 3; };
        // A stopped colouring gives an empty QString, not partial output.
        EXPECT_EQ(ColorizeRTF(rtf, kind, false, true, stopping), QString());
        EXPECT_EQ(calls, 3) << "nothing more is heard once told to stop";
    }
}

TEST_F(Colorize, HtmlPieces) {
    // Each tag is a "<name" piece and a rest piece, both in the tag's entry. The plain-text prefix
    // P(0) follows each closing ">", and text between tags has no prefix of its own.
    EXPECT_TEXT(Body("<p>Hi</p>", 0), P(0) + P(1) + "<p>" + P(1) + P(0) + "Hi" + P(1) + "</p>" + P(1) + P(0));
    const QString anchor = "<a href=\"Page.html\">";
    // Mode 2 upper-cases the tag name and the attribute name but leaves the quoted value as
    // written. The quoted value is in the plain look.
    modMain::TagCaseMode() = 2;
    EXPECT_TEXT(Body(anchor, 0),
                P(0) + P(2) + "<A " + P(2) + "HREF=" + P(0) + "\"Page.html\"" + P(2) + ">" + P(0));
    // Mode 1 lower-cases the tag and attribute names. In the IMG case below it also lower-cases
    // the unquoted value "Pic.gif".
    modMain::TagCaseMode() = 1;
    EXPECT_TEXT(Body("<A HREF=\"Page.html\">", 0),
                P(0) + P(2) + "<a " + P(2) + "href=" + P(0) + "\"Page.html\"" + P(2) + ">" + P(0));
    EXPECT_TEXT(Body("<IMG SRC=Pic.gif>", 0), P(0) + P(3) + "<img " + P(3) + "src=pic.gif>" + P(0));
}

TEST_F(Colorize, ServerScriptCommentsAndDeclarations) {
    // In kind 0, "<%" opens an ordinary tag in entry 1. In kind 4, the whole block, and an
    // unclosed block up to the end of the text, takes entry 12.
    EXPECT_TEXT(Body("<% x %>", 0), P(0) + P(1) + "<% " + P(1) + "x %>" + P(0));
    EXPECT_TEXT(Body("a<% x %>b", 4), P(0) + "a" + P(12) + "<% x %>" + P(0) + "b");
    EXPECT_TEXT(Body("<% open", 4), P(0) + P(12) + "<% open" + P(0));
    // Declarations and comments take entry 8. An unclosed comment swallows every later tag.
    EXPECT_TEXT(Body("<!DOCTYPE HTML><?xml ?>", 0),
                P(0) + P(8) + "<!DOCTYPE HTML>" + P(0) + P(8) + "<?xml ?>" + P(0));
    EXPECT_TEXT(Body("<!-- a -->x", 0), P(0) + P(8) + "<!-- a -->" + P(0) + "x");
    EXPECT_TEXT(Body("<!-- open <b>", 0), P(0) + P(8) + "<!-- open <b>" + P(0));
}

TEST_F(Colorize, StyleBlocksAndStyleSheets) {
    // Inside a style block in kind 0, text is coloured as a style sheet only between "<!--" and
    // "-->". The selector stays plain, braces take entry 9, property names entry 10 and values
    // entry 11.
    const QString coloured = Body("<style><!-- P \\{ color: red; \\} --></style>", 0);
    EXPECT_TEXT(coloured, P(0) + P(7) + "<style>" + P(7) + P(0) + P(0) + P(8) + "<!--" + P(0) + " P " + P(9) +
                              "\\{" + P(10) + " color" + P(0) + ":" + P(11) + " red" + P(0) + ";" + P(0) +
                              " " + P(9) + "\\}" + P(0) + " " + P(8) + "-->" + P(0) + P(7) + "</style>" +
                              P(7) + P(0));
    // Without the comment markers the block's text stays plain.
    EXPECT_TEXT(Body("<style>P \\{ color: red; \\}</style>", 0), P(0) + P(7) + "<style>" + P(7) + P(0) +
                                                                     "P \\{ color: red; \\}" + P(7) +
                                                                     "</style>" + P(7) + P(0));
    // Kind 3 colours the whole body as a style sheet. The braces are RTF-escaped as "\{" and "\}"
    // because bare braces are RTF groups.
    EXPECT_TEXT(Body("H1 \\{ color: blue \\}", 3), P(0) + P(0) + "H1 " + P(9) + "\\{" + P(10) + " color" +
                                                       P(0) + ":" + P(11) + " blue " + P(0) + P(9) + "\\}" +
                                                       P(0));
}

// Script and style content is not markup: a "<" in it begins a tag only as
// the block's own end tag; comments and server-script blocks keep their looks.
TEST_F(Colorize, ScriptAndStyleContentHoldsNoTagsButTheEndTag) {
    // The pieces of an opening and closing script tag, which the table below reuses.
    const QString script = P(1) + "<script>" + P(1);
    const QString scriptEnd = P(1) + "</script>" + P(1);
    const struct {
        const char* body;
        int docType;
        QString coloured;
    } cases[] = {
        {"<script>if (i < n) x();</script>", 0, P(0) + script + P(0) + "if (i < n) x();" + scriptEnd + P(0)},
        {"<style>a<b \\{ \\}</style><p>", 0,
         P(0) + P(7) + "<style>" + P(7) + P(0) + "a<b \\{ \\}" + P(7) + "</style>" + P(7) + P(0) + P(1) +
             "<p>" + P(1) + P(0)},
        {"<SCRIPT>s = \"</style>\";</SCRIPT>", 0,
         P(0) + P(1) + "<SCRIPT>" + P(1) + P(0) + "s = \"</style>\";" + P(1) + "</SCRIPT>" + P(1) + P(0)},
        {"<script>a<b</Script >x", 0,
         P(0) + script + P(0) + "a<b" + P(1) + "</Script " + P(1) + ">" + P(0) + "x"},
        {"<script>a</scripts>b</script>", 0, P(0) + script + P(0) + "a</scripts>b" + scriptEnd + P(0)},
        {"<script>if (a<b) <!-- c --> x</script>", 0,
         P(0) + script + P(0) + "if (a<b) " + P(8) + "<!-- c -->" + P(0) + " x" + scriptEnd + P(0)},
        {"<script>var n = <%= n %>; if (i<n)</script>", 4,
         P(0) + script + P(0) + "var n = " + P(12) + "<%= n %>" + P(0) + "; if (i<n)" + scriptEnd + P(0)},
        {"<script>if (a<b) c", 0, P(0) + script + P(0) + "if (a<b) c"},
        {"<script>a</script<b>", 0,
         P(0) + script + P(0) + "a" + P(1) + "</script" + P(1) + P(0) + P(1) + "<b>" + P(1) + P(0)},
        {"<script>a<b</script\\par\r\n>", 0,
         P(0) + script + P(0) + "a<b" + P(1) + "</script" + P(1) + "\\par\r\n>" + P(0)},
    };
    for (const auto& c : cases)
        EXPECT_TEXT(Body(QString::fromUtf8(c.body), c.docType), c.coloured) << c.body;
}

TEST_F(Colorize, StyleSheetTextIsNeverLost) {
    // Sheets cut in odd places: unclosed braces, stray ":" and ";", and text outside braces. For
    // each, stripping the switches must give the input back unchanged.
    const char* const sheets[] = {"\\{ a; b: c \\}",
                                  "x \\{ a:",
                                  "\\{:",
                                  "\\{ a: b; c",
                                  "\\{;;:;\\} \\{",
                                  "a:b;c",
                                  "\\{ p: q \\} r \\{ s: t; u: v \\}",
                                  "\\{\\{\\}\\}:"};
    for (const char* sheet : sheets) {
        const QString body = QString::fromUtf8(sheet);
        EXPECT_EQ(StripSwitches(Body(body, 3)), body) << sheet;
    }
    // A declaration with no ":" before ";", here " a;", stays plain. The following " b" is still
    // taken as a property name.
    EXPECT_TEXT(Body("\\{ a; b: c \\}", 3), P(0) + P(0) + "" + P(9) + "\\{" + P(0) + " a;" + P(10) + " b" +
                                                P(0) + ":" + P(11) + " c " + P(0) + P(9) + "\\}" + P(0));
}

TEST_F(Colorize, PerlLines) {
    // In kind 2, a "#" inside double quotes is text. A "#" outside quotes starts an entry-8
    // comment that ends after the "\par\r\n", and the plain prefix returns at each line start.
    EXPECT_TEXT(Body("print \"a # b\"; # note\\par\r\nx = 1;\\par\r\nrest", 2),
                QString("print \"a # b\"; ") + P(8) + "# note\\par\r\n" + P(0) + "x = 1;\\par\r\n" + P(0) +
                    "rest");
}

TEST_F(Colorize, CutTagsAndOtherKinds) {
    // A "<" inside a quoted value closes the open tag there, with no ">", and starts a new tag
    // that runs on to the real ">".
    EXPECT_TEXT(Body("<a title=\"x<y\">", 0), P(0) + P(2) + "<a " + P(2) + "title=" + P(0) + "\"x" + P(2) +
                                                  P(0) + P(1) + "<y\">" + P(1) + P(0));
    // A tag cut off by the end of the text keeps its entry up to the end. A tag cut off by another
    // "<" ends where that "<" begins.
    EXPECT_TEXT(Body("text <B", 0), P(0) + "text " + P(1) + "<B" + P(1) + P(0));
    EXPECT_TEXT(Body("text <B and <i>more", 0),
                P(0) + "text " + P(1) + "<B " + P(1) + "and " + P(0) + P(1) + "<i>" + P(1) + P(0) + "more");
    // Kinds 7 and 1 leave markup plain: only the leading prefix is written.
    EXPECT_TEXT(Body("<p>x", 7), P(0) + "<p>x");
    EXPECT_TEXT(Body("<p>x", 1), P(0) + "<p>x");
}

TEST_F(Colorize, TagCaseLeavesControlWordsAlone) {
    modMain::TagCaseMode() = 2;
    EXPECT_TEXT(Body("<table\\par\r\nborder=1 \\'e9\\u8364?\\tab x>", 0),
                P(0) + P(4) + "<TABLE" + P(4) + "\\par\r\nBORDER=1 \\'e9\\u8364?\\tab X>" + P(0));
    EXPECT_EQ(modMain::ApplyTagCase("<a\\par>"), "<A\\PAR>");
    modMain::TagCaseMode() = 0;
    EXPECT_EQ(modMain::ApplyTagCase("<a>"), "<a>");
}

TEST_F(Colorize, ColourTableFollowsTheScheme) {
    SyntaxScheme scheme;
    // Colour values keep red in the low byte. 0x123456 gives red 0x56 = 86, green 0x34 = 52 and
    // blue 0x12 = 18, as the next check expects. The -1 of entry 12 has every byte at 255.
    scheme.SetEntry(0, true, false, 0x123456);
    scheme.SetEntry(12, false, true, -1);
    modMain::CurrentSyntaxScheme() = scheme;
    const QString out = ColorizeRTF(kHeader + "x}", 1, false);
    EXPECT_TRUE(out.contains("{\\colortbl\\red86\\green52\\blue18;")) << out.toStdString();
    EXPECT_TRUE(out.contains("\\red255\\green255\\blue255;}"));
    // Entry 0 is now bold and not italic with colour index 0. Its prefix is written twice: once
    // after the table and once at the start of the body.
    EXPECT_TRUE(out.endsWith("\\b\\i0\\cf0 \\b\\i0\\cf0 x}"));
}

TEST_F(Colorize, OldColourTableIsReplacedAndOddInputKeepsItsText) {
    const QString withTable = R"({\rtf1{\fonttbl{\f0 A;}}{\colortbl \red1\green2\blue3;}\cf0 <b>x</b>})";
    const QString out = ColorizeRTF(withTable, 0, false);
    // The input's own colour table is dropped, so only the new one remains.
    EXPECT_EQ(out.count("colortbl"), 1);
    EXPECT_FALSE(out.contains("\\red1\\"));
    EXPECT_TRUE(StripSwitches(out).contains("\\cf0 <b>x</b>}"));
    // Input with no RTF header still gets the colour table at its front and a closing "}", and its
    // text is kept.
    EXPECT_EQ(StripSwitches(ColorizeRTF("no rtf at all <b>", 0, false)).mid(ColorTable().size()),
              "no rtf at all <b>}");
}

// Records calls in order: Show as -1, Reset as -2, and each SetValue as its percent.
class FakeProgress : public ColorizerProgress {
public:
    void Show() override { events.push_back(-1); }
    void SetValue(int percent) override { events.push_back(percent); }
    void Reset() override { events.push_back(-2); }
    std::vector<int> events;
};

TEST_F(Colorize, ProgressMovesUpAndEndsHidden) {
    FakeProgress progress;
    modMain::SetColorizeProgressTarget(&progress);
    // With progress on, the first event is Show and the last is Reset. The percentages in between
    // never go down.
    ColorizeRTF(kHeader + QString("<p>text</p>").repeated(50) + "}", 0, true);
    ASSERT_GE(progress.events.size(), 4u);
    EXPECT_EQ(progress.events.front(), -1);
    EXPECT_EQ(progress.events.back(), -2);
    EXPECT_TRUE(std::is_sorted(progress.events.begin() + 1, progress.events.end() - 1));
    // Every percentage the scan passes is shown once, rounded half to even
    // (a tag starts every third character here, so halves are met).
    progress.events.clear();
    // The body is 400 "<b>" tags, 1200 characters. Progress is taken at each tag start, at
    // positions 0, 3, 6 and so on.
    ColorizeRTF(kHeader + QString("<b>").repeated(400) + "}", 0, true);
    std::vector<int> expected{-1};
    // Percent is position × 100 / 1200 = position / 12, rounded to nearest with halves to even.
    // Position 6 gives 0.5, which rounds to 0, and position 18 gives 1.5, which rounds to 2. Only
    // changed values are expected, so position 0 adds nothing.
    for (int position = 0, last = 0; position <= 1200; position += 3) {
        const int percent = static_cast<int>(std::nearbyint(100.0 * position / 1200));
        if (percent != last)
            expected.push_back(last = percent);
    }
    expected.push_back(-2);
    EXPECT_EQ(progress.events, expected);
    progress.events.clear();
    ColorizeRTF(kHeader + "<p>x</p>}", 0, false);
    // With progress off, only the Reset is expected.
    EXPECT_EQ(progress.events, std::vector<int>{-2}); // hidden and at 0 whatever ShowProgress says
    progress.events.clear();
    // Empty input with progress on still only resets the target.
    ColorizeRTF("", 0, true);
    EXPECT_EQ(progress.events, std::vector<int>{-2});
    // Detaches the fake so later tests do not write into this stack object.
    modMain::SetColorizeProgressTarget(nullptr);
}

// Colouring never loses or changes a character: over random markup-like
// documents of every kind, taking the switches out gives the body back.
TEST_F(Colorize, StrippingTheSwitchesGivesTheBodyBack) {
    // A smaller set of atoms than kMarkupAtoms, mixed freely with seed 99 in 400 documents of 1 to
    // 60 atoms.
    const QString atoms[] = {"<", ">",      "\"",   "<!--", "-->", "<%",     "%>",       "{",   "}",  ":",
                             ";", "#",      "\n",   "\t",   " ",   "\\",     "<style",   "<a ", "<!", "<?",
                             "é", "\u20ac", "href", "=",    "p",   "SCRIPT", "vbscript", "x",   "</"};
    std::mt19937 rng(99);
    for (int round = 0; round < 400; ++round) {
        platform::RtfDocument doc;
        QString text;
        const int atomsInDoc = 1 + static_cast<int>(rng() % 60);
        for (int i = 0; i < atomsInDoc; ++i)
            text += atoms[rng() % std::size(atoms)];
        doc.append(text, {});
        const QString rtf = platform::RtfWriter::Write(doc);
        // RtfWriter's header ends at the first "}}", where its font table closes. The body is what
        // follows, without the document's final "}".
        const QString body = rtf.mid(rtf.indexOf("}}") + 2).chopped(1);
        for (int docType : {0, 1, 2, 3, 4}) {
            const QString out = ColorizeRTF(rtf, docType, false);
            // The expected output is the input with the colour table added after the header and
            // nothing else changed, once the switches are gone.
            const QString expected = rtf.left(rtf.indexOf("}}") + 2) + ColorTable() + body + "}";
            ASSERT_EQ(StripSwitches(out), expected) << "round " << round << " kind " << docType;
        }
        // And the rich-text box reads the coloured text back to the same characters.
        platform::RichTextBox box;
        box.SetTextRTF(ColorizeRTF(rtf, round % 5, false));
        // The box reads each "\n" back as "\r\n".
        ASSERT_EQ(box.Text(), QString(text).replace("\n", "\r\n")) << round;
    }
}

// The colouriser's output for a varied set of documents, every kind and
// tag-case mode, pinned as digests taken from a straightforward earlier
// version of the scanner (HTML and ASP since script and style content holds
// no tags): a faster scanner must write the same bytes. The
// documents are made of markup atoms, both as the box writes them (escaped)
// and raw, so cut tags, odd escapes, style blocks and scripts all occur.
// The style sheets' digest was taken again when an unclosed last value
// stopped cutting the escape that ends the sheet in two (one document of
// the 300 ends so: read back, it showed "\b0" among its characters).
TEST_F(Colorize, OutputIsTheSameAsTheReferenceScannerWrote) {
    // One expected digest for each pair of kind and tag-case mode.
    struct Digest {
        int kind;
        int caseMode;
        const char* sha256;
    };
    const Digest expected[] = {
        {0, 0, "54c7312de9de531d0d278f9663103f40a5cd0f6f0c2fd37264dd34a0a1bafea3"},
        {0, 1, "c3accf23221c6bd6aed671eb25d9ea4e61e94eafd080243f90fbe5c3c741729f"},
        {0, 2, "ca78c44758a9b2dacdccc4c3589e957eebdeff41cd6c1b50edac433762901ca6"},
        {1, 0, "00953cf8767467d9b2227d871e33c6f93d8b17adefd315983ae758f3b11e6a23"},
        {1, 1, "00953cf8767467d9b2227d871e33c6f93d8b17adefd315983ae758f3b11e6a23"},
        {1, 2, "00953cf8767467d9b2227d871e33c6f93d8b17adefd315983ae758f3b11e6a23"},
        {2, 0, "5bea09e8ac232ae27727eb88fb64c36b9f893b66a294a6b2d68fd67225ed0c73"},
        {2, 1, "5bea09e8ac232ae27727eb88fb64c36b9f893b66a294a6b2d68fd67225ed0c73"},
        {2, 2, "5bea09e8ac232ae27727eb88fb64c36b9f893b66a294a6b2d68fd67225ed0c73"},
        {3, 0, "e6cd9cc83ea273c4ccb3493aea37b4df9de3e189aa0cff6df8d261765715e965"},
        {3, 1, "e6cd9cc83ea273c4ccb3493aea37b4df9de3e189aa0cff6df8d261765715e965"},
        {3, 2, "e6cd9cc83ea273c4ccb3493aea37b4df9de3e189aa0cff6df8d261765715e965"},
        {4, 0, "d4d3bff50a5e729f78d561499e3ccfa424ae859503771cdeeaf1bb2d72c4aeb0"},
        {4, 1, "f917cc93e16b6f5449f46c1e7ea7ef34da1bbc76bcaf3e297099b138690633ed"},
        {4, 2, "c1570f6f68d97adc20e8030239cb9e7217d79350a2305f681ae7635011b2cfb7"},
    };
    std::vector<QString> documents;
    std::mt19937 rng(18);
    // 300 documents of 1 to 120 atoms from seed 18. Even rounds are escaped through RtfWriter; odd
    // rounds are raw atoms after kHeader and an empty colour table.
    for (int round = 0; round < 300; ++round) {
        const QString text = MarkupText(rng, 1 + static_cast<int>(rng() % 120));
        documents.push_back(round % 2 == 0 ? EscapedRtf(text) : kHeader + "{\\colortbl ;}" + text + "}");
    }
    for (const Digest& d : expected) {
        // The mode is set before the digest is taken, because ColorizeRTF reads it from global
        // state.
        modMain::TagCaseMode() = d.caseMode;
        EXPECT_EQ(OutputDigest(documents, d.kind), d.sha256) << "kind " << d.kind << " case " << d.caseMode;
    }
}

// A page large enough for the output's pages to be faulted in on a second
// thread while the colouriser writes them.
TEST_F(Colorize, LargePageOutputIsTheSameAsTheReferenceScannerWrote) {
    std::mt19937 rng(1818);
    QString text;
    // Appends 100-atom chunks until the text has at least 700000 characters.
    while (text.size() < 700000)
        text += MarkupText(rng, 100);
    const std::vector<QString> page{EscapedRtf(text)};
    // One expected digest for each kind from 0 to 4, in order.
    const char* const expected[] = {"c23a48c73a1e901747244277d286d02ddb1e5f99ac6347aa439fcdbd3a9c830e",
                                    "90450671c7c30d927fe26e081a478f4f4c465693ca58e099310db605e70e0cac",
                                    "b7c1e64f17048a4d0fd40c3e5ef37105e225af4b37c88117810b31e314591901",
                                    "40134f6b77147a9f6cf0953112d8e45dd3faeaeeb5b762169ca3b6f6a23c9318",
                                    "f3e7a8fa836b5546629313fa8578de4a00ae3e15699e37a583791fe42ab9e048"};
    for (int kind = 0; kind < 5; ++kind)
        EXPECT_EQ(OutputDigest(page, kind), expected[kind]) << "kind " << kind;
}

// The looks a page's text takes through its RTF: written as the editor
// writes a page (all in the plain look), coloured, and read back.
platform::RtfDocument LooksThroughRtf(const QString& text, int kind, bool inTagCase) {
    // The whole page is written in the Text entry's look, so any other look in the runs read back
    // comes from the colouriser.
    const SyntaxSchemeEntry& plain = modMain::CurrentSyntaxScheme()[SyntaxScheme::Text];
    platform::RtfDocument doc;
    doc.append(text, {plain.Bold, plain.Italic, plain.Color});
    // The colouriser runs with the progress flag off and the given tag-case flag, and its RTF is
    // read back as runs.
    return platform::RtfReader::Read(ColorizeRTF(platform::RtfWriter::Write(doc, 0), kind, false, inTagCase));
}

// Runs as "length:bold italic colour" for a readable failure.
std::string RunsText(const std::vector<platform::RtfRun>& runs) {
    // Lengths and looks are joined into one string, so that a mismatch shows every run at once.
    std::string out;
    for (const platform::RtfRun& run : runs)
        out += std::to_string(run.length) + ":" + (run.format.bold ? "b" : "") +
               (run.format.italic ? "i" : "") + std::to_string(run.format.color) + " ";
    return out;
}

// The runs given straight from a page's text are the looks its RTF gives,
// character for character, and the text is the same (tag case and all):
// a table of pages of each kind, then pages made of markup atoms, in
// every kind, tag-case mode and with and without the tag case.
TEST_F(Colorize, RunsOfAPageAreTheLooksItsRtfGives) {
    struct Page {
        const char* what;
        QString text;
    };
    // Pages chosen to hit the harder cases. These include style sheets cut after a non-ASCII, a
    // backslash or a line break, surrogate pairs and other characters that RTF writes as control
    // words, CR LF and lone CR, and cut tags.
    const Page pages[] = {
        {"html", "<html><head><title>T</title></head>\n<body bgcolor=\"#fff\"><p>Hi <a href=\"x.html\">x</a>"
                 "<img src=\"a.gif\"><table><tr><td>1</td></tr></table><ul><li>i</ul><form><input></form>"
                 "<span>s</span><div>d</div></body></html>"},
        {"asp", "<%@ Language=VBScript %>\n<p><%= Now() %></p><% If x Then %>\n<b>y</b><% End If"},
        {"css", "body { color: red; background: #fff }\np{margin:0;padding:1px}\n{ lone; } a:b; {x:y"},
        {"css in a comment", "<!-- p { color: red } -->"},
        {"css cut after \u00e9", "p{x:\u00e9"},
        {"css cut after a backslash", "p{x:\\"},
        {"css cut after a line break", "p{x:y\n"},
        {"css cut after \u212a", "p{x:\u212a"},
        {"perl", "#!/usr/bin/perl\nmy $x = \"a # b\"; # comment\nprint \"<p>\\n\";\n# last"},
        {"comments", "<!-- one -->x<!----><!--->y<!-->z<!-- open\n<p>still comment"},
        {"scripts", "<script>if (a < b && c > d) x = '</p>';</script><SCRIPT language=\"VBScript\">"
                    "If a < b Then</script ><script>var s = \"<!-- x -->\";</script\n>"},
        {"style blocks", "<style>\n<!--\np { color: red; }\nh1{font:bold}\n-->\n</style><STYLE><!-- a:b "
                         "--></style><style><!-- x{y:z"},
        {"entities", "&amp; &lt;p&gt; &#169; &copy; &nbsp;<p title=\"&quot;\">&eacute;</p>"},
        {"pairs and emoji", "<p>\U0001F600 \U0001F44D\U0001F3FD</p><\U0001F600 a=\"\U0001F600\">"
                            "<a\u00e9 href=\"x\">\u20ac \u00df \u017ftyle</a><\u017ftyle>x</\u017ftyle>"},
        {"names cut where RTF writes a control word",
         "<a\u0416 href=\"x\">y</a><b\U0001F600>z</b\u0416><style>a</\u017ftyle><i>c</style><i>"},
        {"CR LF", "<p>\r\n<a\r\nhref=\"x\">y</a>\r\n<style>\r\np{a:b}\r\n</style\r\n>\r\n"},
        {"lone CR and controls", "<p\rx>\r<b\x01>\x7f<i\tclass=\"x\"></i\n>"},
        {"braces and backslashes", "<p{x}>\\<b\\>{}\\{ <style>\\{ a:b \\} {c:d}</style>"},
        {"cut tags", "<a href=\"x <b>y</b><p <<>> <\"open"},
        {"svg", "<svg viewBox=\"0 0 1 1\"><linearGradient id=\"g\"/></svg><SVG><Path d=\"M\"/></SVG>"},
    };
    // The table is followed by 200 atom pages from seed 116. Every page is checked in all 3 modes,
    // 5 kinds and both tag-case flags.
    std::vector<Page> all(std::begin(pages), std::end(pages));
    std::mt19937 rng(116);
    for (int round = 0; round < 200; ++round)
        all.push_back({"atoms", MarkupText(rng, 1 + static_cast<int>(rng() % 80))});
    for (int caseMode : {0, 1, 2}) {
        modMain::TagCaseMode() = caseMode;
        for (const Page& page : all) {
            for (int kind = 0; kind < 5; ++kind) {
                for (bool inTagCase : {true, false}) {
                    const platform::RtfDocument expected = LooksThroughRtf(page.text, kind, inTagCase);
                    const std::optional<platform::RtfDocument> runs =
                        modMain::ColorizeRuns(page.text, kind, false, inTagCase);
                    // ColorizeRuns must give a value for every page here. Its text must equal the
                    // RTF's text read back, so tag case is applied the same way on both paths.
                    ASSERT_TRUE(runs.has_value());
                    ASSERT_EQ(runs->text.toStdString(), expected.text.toStdString())
                        << page.what << " kind " << kind << " case " << caseMode << " " << inTagCase;
                    ASSERT_EQ(RunsText(runs->runs), RunsText(expected.runs))
                        << page.what << " kind " << kind << " case " << caseMode << " " << inTagCase << ": "
                        << page.text.toStdString();
                }
            }
        }
    }
}

TEST_F(Colorize, RichTextBoxShowsEachPieceInItsEntrysLook) {
    platform::RichTextBox box;
    // The text is 34 characters: "Hi " (3), `<a href="x">` (12), "link" (4), "</a>" (4), a space
    // and "<!-- c -->" (10).
    box.SetText("Hi <a href=\"x\">link</a> <!-- c -->");
    box.SetTextRTF(ColorizeRTF(box.TextRTF(), 0, false));
    // Per character: "<a href=" in entry 2, the quoted "x" plain, ">" in entry 2, "link" plain,
    // "</a>" in entry 2, the space plain and the comment in entry 8.
    const int expected[] = {0, 0, 0, 2, 2, 2, 2, 2, 2, 2, 2, 0, 0, 0, 2, 0, 0,
                            0, 0, 2, 2, 2, 2, 0, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8};
    const SyntaxScheme& scheme = modMain::CurrentSyntaxScheme();
    ASSERT_EQ(box.TextLen(), static_cast<long>(std::size(expected)));
    for (long i = 0; i < box.TextLen(); ++i) {
        // Selecting one character at a time reads back that character's colour, bold and italic
        // from the box.
        box.SetSelection(i, 1);
        const int entry = expected[i];
        EXPECT_EQ(box.SelColor(), scheme[entry].Color) << i;
        EXPECT_EQ(box.SelBold(), scheme[entry].Bold) << i;
        EXPECT_EQ(box.SelItalic(), scheme[entry].Italic) << i;
    }
}

} // namespace
