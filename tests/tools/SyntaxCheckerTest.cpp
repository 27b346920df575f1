// The syntax check over a small tag table: B, I, TABLE, SVG, SCRIPT, STYLE
// and TEXTAREA need their end tags, P may have one, BR has none.
#include "tools/SyntaxChecker.h"

#include "editor/clsTag.h"
#include "tests/support/ShippedTags.h"

#include <QHash>
#include <algorithm>
#include <gtest/gtest.h>

using tools::SyntaxProblem;

namespace {

const clsTag* lookup(const QString& name) {
    static const QHash<QString, clsTag> tags = [] {
        QHash<QString, clsTag> table;
        auto add = [&](const char* name, bool endTag, bool required) {
            clsTag tag;
            tag.Name = QString::fromLatin1(name);
            tag.EndTag = endTag;
            tag.EndTagRequired = required;
            table.insert(tag.Name, tag);
        };
        add("B", true, true);
        add("I", true, true);
        add("TABLE", true, true);
        add("P", true, false);
        add("BR", false, false);
        add("SVG", true, true);
        add("SCRIPT", true, true);
        add("STYLE", true, true);
        add("TEXTAREA", true, true);
        return table;
    }();
    const auto it = tags.constFind(name);
    return it == tags.constEnd() ? nullptr : &*it;
}

struct Row {
    const char* name;
    const char* icon;
    const char* tagText;
    const char* description;
};

const char* const kMissing = "This tag requires an end tag, but none was found.";
const char* const kNotUsed = "An end tag was found but this tag does not use an end tag.";
const char* const kNoStart =
    "No starting tag was found for this closing tag, or it was closed too many times.";
const char* const kUnknown = "This tag is unknown.";
const char* const kNesting = "Nesting error... check for mismatched tags.";

struct Case {
    const char* text;
    std::vector<Row> rows;
};

std::vector<Row> rowsOf(const QVector<SyntaxProblem>& problems) {
    std::vector<Row> rows;
    static std::vector<QByteArray> keep;
    for (const SyntaxProblem& p : problems) {
        keep.push_back(p.name.toUtf8());
        const char* name = keep.back().constData();
        keep.push_back(p.icon().toUtf8());
        const char* icon = keep.back().constData();
        keep.push_back(p.tagText().toUtf8());
        const char* tagText = keep.back().constData();
        keep.push_back(p.description().toUtf8());
        rows.push_back({name, icon, tagText, keep.back().constData()});
    }
    return rows;
}

std::string show(const std::vector<Row>& rows) {
    std::string out;
    for (const Row& r : rows)
        out += std::string(r.name) + " | " + r.icon + " | " + r.tagText + " | " + r.description + "\n";
    return out;
}

} // namespace

TEST(SyntaxChecker, ReportsEachCaseWithItsRows) {
    const std::vector<Case> cases = {
        {"<B>x</B>", {}},
        {"<B>x", {{"B", "webstop", "0,3", kMissing}}},
        {"<B>x</B></B>", {{"/B", "webstop", "8,4", kNoStart}}},
        {"<B><I>x</B></I>",
         {{"B", "tagexclamation", "0,3", kNesting},
          {"I", "webstop", "3,3", kMissing},
          {"/B", "tagexclamation", "7,4", kNesting},
          {"/I", "webstop", "11,4", kNoStart}}},
        {"<b>x</b>", {}},
        {"<i>x", {{"I", "webstop", "0,3", kMissing}}},
        {"<XYZ>a</XYZ>", {{"XYZ", "tagquestion", "0,5", kUnknown}, {"/XYZ", "tagquestion", "6,6", kUnknown}}},
        // A stray end tag is reported on its own; the enclosing pair stays correct.
        {"<B></BR></B>", {{"/BR", "webstop", "3,5", kNotUsed}}},
        {"<B></I></B>", {{"/I", "webstop", "3,4", kNoStart}}},
        {"<B><I><I>x</B></I>",
         {{"B", "tagexclamation", "0,3", kNesting},
          {"I", "webstop", "3,3", kMissing},
          {"I", "webstop", "6,3", kMissing},
          {"/B", "tagexclamation", "10,4", kNesting},
          {"/I", "webstop", "14,4", kNoStart}}},
        {"<P>a</P><P>b", {}},
        {"<BR>a<BR>", {}},
        // Attributes on their own lines: the name ends at the line break or tab.
        {"<TABLE\r\nBORDER=1>x</TABLE>", {}},
        {"<TABLE\tBORDER=1>x", {{"TABLE", "webstop", "0,16", kMissing}}},
        {"<B attr=1>x</B >", {}},
        {"<!-- <B> -->", {}},
        {"<!-- <B> --><B>", {{"B", "webstop", "12,3", kMissing}}},
        {"<B><!-- never closed </B>", {{"B", "webstop", "0,3", kMissing}}},
        {"<B>a<b", {{"B", "webstop", "0,3", kMissing}}},
        // A "<" not followed by a letter, "/", "!" or "?" is text.
        {"<% if a > b then %>", {}},
        {"<B>a < b, 1<2, <3</B>", {}},
        // Script, style and text-area content is text up to its end tag.
        {"<SCRIPT>if (a<b) x(); // <i></SCRIPT><B>x</B>", {}},
        {"<script>if(a<b&&c>d)</script><textarea>a < b <b></textarea>", {}},
        {"<STYLE>p>a{}</STYLE >", {}},
        // Without its end tag the walk goes on after the start tag.
        {"<TEXTAREA>a <b>", {{"TEXTAREA", "webstop", "0,10", kMissing}, {"B", "webstop", "12,3", kMissing}}},
        {"<SCRIPT>a</SCRIPTS>",
         {{"SCRIPT", "webstop", "0,8", kMissing}, {"/SCRIPTS", "tagquestion", "9,10", kUnknown}}},
        // End tags that only begin like the element's ("</SCRIPTS>") end no
        // content, whichever start tags stand before them; the first real
        // end tag after a start tag ends its content, and a start tag after
        // that looks for its own.
        {"<SCRIPT>a</SCRIPTS><SCRIPT>b</SCRIPTS>",
         {{"SCRIPT", "webstop", "0,8", kMissing},
          {"/SCRIPTS", "tagquestion", "9,10", kUnknown},
          {"SCRIPT", "webstop", "19,8", kMissing},
          {"/SCRIPTS", "tagquestion", "28,10", kUnknown}}},
        {"<TEXTAREA>a</TEXTAREAS><TEXTAREA>b</TEXTAREA>", {}},
        {"<STYLE>a</STYLEX><STYLE>b<I></STYLE><STYLE>c</STYLE-x>d<B>",
         {{"STYLE", "webstop", "36,7", kMissing},
          {"/STYLE-X", "webstop", "44,10", kNoStart},
          {"B", "webstop", "55,3", kMissing}}},
        {"<svg>a</svg-x><svg>b</svg-x>",
         {{"SVG", "webstop", "0,5", kMissing},
          {"/SVG-X", "webstop", "6,8", kNoStart},
          {"SVG", "webstop", "14,5", kMissing},
          {"/SVG-X", "webstop", "20,8", kNoStart}}},
        // A ">" inside a quoted value does not end the tag; an unclosed
        // quote leaves the first ">" to end it.
        {"<B title=\"a>b<I>\">x</B>", {}},
        {"<B title = 'a>'>x</B>", {}},
        {"<B title=\"x>y</B>", {}},
        // A ">" in a quoted value is the value's: the tag goes on to its own ">".
        {"<B TITLE=\"Price > 10\">x", {{"B", "webstop", "0,22", kMissing}}},
        {"<B TITLE='a > <I>' CLASS=\"c\">x</B>", {}},
        {"<I TITLE=\"<B>bold</B>\">x</I>", {}},
        // A name ends at "/" as well; processing instructions are no tags.
        {"<BR/><B>x</B/>", {}},
        {"<br />a<XYZ/>", {{"XYZ", "tagquestion", "7,6", kUnknown}}},
        {"<?xml version=\"1.0\"?><B>x</B>", {}},
        // Declarations are no tags either.
        {"<!DOCTYPE html><B>x</B>", {}},
        {"<!doctype html>\n<![CDATA[ x ]]>", {}},
        // "<x/>" is a whole element in XHTML only; in HTML it stays open.
        {"<?xml version=\"1.0\"?><B/><I>x</I>", {}},
        {"<html xmlns=\"http://www.w3.org/1999/xhtml\"><B />x", {{"HTML", "tagquestion", "0,43", kUnknown}}},
        {"<B/>x", {{"B", "webstop", "0,4", kMissing}}},
        // Custom elements need their end tags like any other.
        {"<my-card>x</my-card>", {}},
        {"<my-card><B>x</B>", {{"MY-CARD", "webstop", "0,9", kMissing}}},
        {"<-x>", {}},
        // A drawing's own markup is not looked up; its element is.
        {"<svg viewBox=\"0 0 8 8\"><path d=\"M0 0\"/><g></g></svg><B>x</B>", {}},
        {"<svg><path/>", {{"SVG", "webstop", "0,5", kMissing}, {"PATH", "tagquestion", "5,7", kUnknown}}},
        {"no tags at all", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        const auto rows = rowsOf(tools::CheckSyntaxText(QString::fromUtf8(c.text), lookup));
        EXPECT_EQ(show(rows), show(c.rows)) << "text: " << c.text;
    }
}

// The check tells how far it is as it walks a long page, and a stop asked
// for there ends it with no rows.
TEST(SyntaxChecker, ProgressRisesAndAStopEndsTheCheck) {
    const QString page = QStringLiteral("<B>x</B></I>").repeated(50000);
    std::vector<qint64> seen;
    const auto rows = tools::CheckSyntaxText(page, lookup, [&](qint64 done, qint64 total) {
        EXPECT_EQ(total, page.size());
        seen.push_back(done);
        return true;
    });
    EXPECT_FALSE(rows.isEmpty());
    ASSERT_GE(seen.size(), 5u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_LT(seen.back(), page.size());
    const auto stopped = tools::CheckSyntaxText(page, lookup, [](qint64, qint64) { return false; });
    EXPECT_TRUE(stopped.isEmpty());
}

namespace {

QVector<SyntaxProblem> checkWithShippedTags(const QString& text) {
    return tools::CheckSyntaxText(
        text, [](const QString& name) { return testenv::shippedTags().TagDefinitions.Item(name); });
}

const char* const kModernPage = R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Trail notes</title>
<link rel="stylesheet" href="site.css">
<script type="module" src="app.js" defer></script>
</head>
<body>
<header><nav><ul><li><a href="/">Home</a><li><a href="/about">About</a></ul></nav></header>
<main>
<article>
<hgroup><h1>Up the ridge</h1><p>A day in May</p></hgroup>
<section>
<p>We left at <time datetime="2024-05-17T06:30">half past six</time> and <mark>kept going</mark>.
<figure><picture><source srcset="ridge.webp" type="image/webp"><img src="ridge.jpg" alt="Ridge" loading="lazy"></picture>
<figcaption>The ridge at dawn</figcaption></figure>
<video controls width="320" poster="still.jpg"><source src="walk.mp4" type="video/mp4"><track kind="captions" src="walk.vtt" srclang="en" default></video>
<audio controls src="wind.ogg"></audio>
<canvas id="map" width="300" height="150"></canvas>
<svg viewBox="0 0 10 10" width="20"><circle cx="5" cy="5" r="4"/><path d="M0 0L10 10"/></svg>
</section>
<details open><summary>Gear</summary><p>Boots<wbr>and poles</details>
<form action="/send" method="post" autocomplete="on">
<label for="mail">Mail</label><input type="email" id="mail" name="mail" required placeholder="you@example.org">
<input type="date" name="day" min="2024-01-01"><input list="peaks" name="peak">
<datalist id="peaks"><option value="North"><option value="South"></datalist>
<output name="sum" for="mail">0</output><meter value="0.6">60%</meter><progress value="3" max="10"></progress>
<button type="submit" formnovalidate>Send</button>
</form>
<dialog id="thanks"><p>Thanks!</p></dialog>
<template id="row"><tr><td></td></tr></template>
<trail-map data-zoom="3"></trail-map>
<p><ruby>&#23665;<rp>(</rp><rt>yama</rt><rp>)</rp></ruby> <bdi>user&#1502;</bdi> <data value="7">seven</data>
</article>
<aside><p>Related walks</p></aside>
</main>
<footer><p><small>&copy; 2024</small></p></footer>
<!-- a comment with <b> inside -->
</body>
</html>
)";

const char* const kXhtmlPage = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.0 Strict//EN" "http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd">
<html xmlns="http://www.w3.org/1999/xhtml" xml:lang="en" lang="en">
<head><title>Notes</title><meta http-equiv="Content-Type" content="text/html; charset=utf-8"/>
<link rel="stylesheet" type="text/css" href="a.css" /></head>
<body>
<p><a name="top"/>Top<br/>next line<img src="a.png" alt="a" /></p>
<p><span class="x"/>Empty span</p>
<table><tr><td>a</td><td/></tr></table>
<form action="x"><p><input type="checkbox" checked="checked" /><textarea rows="2" cols="8"></textarea></p></form>
</body>
</html>
)";

} // namespace

// Pages written as today's HTML and as XHTML pass the shipped tag database
// without a finding; real faults in such pages are still found.
TEST(SyntaxCheckerShippedTags, ValidPagesPassAndFaultsAreStillFound) {
    EXPECT_EQ(show(rowsOf(checkWithShippedTags(QString::fromUtf8(kModernPage)))), "");
    EXPECT_EQ(show(rowsOf(checkWithShippedTags(QString::fromUtf8(kXhtmlPage)))), "");
    const std::vector<Case> faults = {
        {"<section><p>x</div></section>", {{"/DIV", "webstop", "13,6", kNoStart}}},
        {"<nav><a href=\"/\">Home</nav>",
         {{"NAV", "tagexclamation", "0,5", kNesting},
          {"A", "webstop", "5,12", kMissing},
          {"/NAV", "tagexclamation", "21,6", kNesting}}},
        {"<video controls><source src=\"a.mp4\">", {{"VIDEO", "webstop", "0,16", kMissing}}},
        {"<main><br></br></main>", {{"/BR", "webstop", "10,5", kNotUsed}}},
        {"<!DOCTYPE html><secton>x</secton>",
         {{"SECTON", "tagquestion", "15,8", kUnknown}, {"/SECTON", "tagquestion", "24,9", kUnknown}}},
        // Outside XHTML "<div/>" does not close the division.
        {"<!DOCTYPE html><div/><p>x</p>", {{"DIV", "webstop", "15,6", kMissing}}},
        {"<details><summary>x</details>",
         {{"DETAILS", "tagexclamation", "0,9", kNesting},
          {"SUMMARY", "webstop", "9,9", kMissing},
          {"/DETAILS", "tagexclamation", "19,10", kNesting}}},
    };
    for (const Case& c : faults)
        EXPECT_EQ(show(rowsOf(checkWithShippedTags(QString::fromUtf8(c.text)))), show(c.rows)) << c.text;
}
