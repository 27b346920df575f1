#include "Dev/TQStyleEditor/StyleSheetParser.h"

#include "Dev/TQStyleEditor/StyleSheetWriter.h"

#include <gtest/gtest.h>

using namespace styleeditor;

namespace {

struct Parsed {
    StyleSheetModel model;
    ParseReport report;
    explicit Parsed(const QString& text) : report(ParseStyleSheet(text, model)) {}
    const StyleNode* node(const char* key) const {
        const int n = model.Find(QString::fromUtf8(key));
        return n < 0 ? nullptr : &model.Node(n);
    }
    QString source(bool singleLine = false) const { return WriteSheetText(model, SourceForm(singleLine)); }
};

QString crlf(const char* lines) {
    return QString::fromUtf8(lines).replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
}

TEST(StyleSheetParser, BuildsNodesWithKeysImagesAndBlocks) {
    const struct {
        const char* sheet;
        const char* key;
        const char* image;
        const char* tag;
    } cases[] = {
        {"A{x:y}B{x:z}", "tags B", "aquadiamond", "x:z\r\n"},
        {"UL LI { color : red ; }", "tags UL LI", "aquadiamond", "color : red ;\r\n"},
        {"UL LI { color : red ; }", "tags UL", "aquadiamond", ""},
        {"H1, H2 { x : y }", "tags H1, H2", "aquadiamond", "x : y\r\n"},
        {".menu { x : y }", "classes .menu", "greendiamond", "x : y\r\n"},
        {"#top { x : y }", "ids #top", "reddiamond", "x : y\r\n"},
        {"DIV#top { x : y }", "tags DIV#top", "aquadiamond", "x : y\r\n"},
        {"DIV #main { x : y }", "tags DIV #main", "reddiamond", "x : y\r\n"},
        {"P\n{\n\tmargin: 0;\n}\n", "tags P", "aquadiamond", "\tmargin: 0;\r\n"},
        {"* { margin: 0 }", "tags *", "aquadiamond", "margin: 0\r\n"},
        {"[hidden] { display: none }", "tags [hidden]", "aquadiamond", "display: none\r\n"},
        {":root { color: red }", "tags :root", "aquadiamond", "color: red\r\n"},
        {"a[title=\"x  y\"] b { c: d }", "tags a[title=\"x  y\"] b", "aquadiamond", "c: d\r\n"},
        {"a { content: \"}\"; b: c }", "tags a", "aquadiamond", "content: \"}\"; b: c\r\n"},
        {"a { background: url(x;y.png) }", "tags a", "aquadiamond", "background: url(x;y.png)\r\n"},
        {"a { /* } */ b: c }", "tags a", "aquadiamond", "/* } */ b: c\r\n"},
    };
    for (const auto& c : cases) {
        const Parsed parsed(QString::fromUtf8(c.sheet));
        const StyleNode* node = parsed.node(c.key);
        ASSERT_NE(node, nullptr) << c.sheet << " / " << c.key;
        EXPECT_EQ(node->image.toStdString(), c.image) << c.sheet;
        EXPECT_EQ(node->tag.toStdString(), c.tag) << c.sheet;
    }
}

TEST(StyleSheetParser, TextWithoutRulesLeavesTheFixedNodes) {
    const Parsed parsed(QStringLiteral("  just words, no braces  "));
    for (const int container : {StyleSheetModel::Tags, StyleSheetModel::Classes, StyleSheetModel::Ids})
        EXPECT_TRUE(parsed.model.Node(container).children.empty());
    EXPECT_EQ(parsed.source(), QStringLiteral("just words, no braces\r\n"));
    EXPECT_TRUE(parsed.report.syntaxErrors);
}

// Every rule is written once, where it stood, under the selector it was
// written with: a selector list over several lines is one rule, the first
// parts of a contextual selector are no rules of their own, and two rules
// for one selector stay two rules with the rules between them in between.
TEST(StyleSheetParser, RulesStayWhereAndAsTheyWereWritten) {
    const struct {
        const char* sheet;
        const char* written;
    } cases[] = {
        {"h1 small, .h1 small,\nh2 small, .h2 small {\n  color: gray;\n}\n",
         "h1 small, .h1 small, h2 small, .h2 small\n{\n  color: gray;\n}\n"},
        {"UL LI { color: red }", "UL LI\n{\ncolor: red\n}\n"},
        {"P { a: 1 }\nH1 { x: y }\nP { b: 2 }", "P\n{\na: 1\n}\nH1\n{\nx: y\n}\nP\n{\nb: 2\n}\n"},
        {"#id { a: 1 }\n.c { b: 2 }\nP { c: 3 }\n.c P { d: 4 }\n.c { e: 5 }",
         "#id\n{\na: 1\n}\n.c\n{\nb: 2\n}\nP\n{\nc: 3\n}\n.c P\n{\nd: 4\n}\n.c\n{\ne: 5\n}\n"},
        {"/* Head */ H1 { x : y }\n/* a { b } */\nH2 { z: w }\n/* end */\n",
         "/* Head */\nH1\n{\nx : y\n}\n/* a { b } */\nH2\n{\nz: w\n}\n/* end */\n"},
        {"@import url(\"a.css\");\nP { a: 1 }\n@media print { P { b: 2 } .x { c: 3 } }\n"
         "@font-face { font-family: F }\nH1 { d: 4 }",
         "@import url(\"a.css\");\nP\n{\na: 1\n}\n@media print { P { b: 2 } .x { c: 3 } }\n"
         "@font-face { font-family: F }\nH1\n{\nd: 4\n}\n"},
        {".a\\{ b { c: d }", ".a\\{ b\n{\nc: d\n}\n"},
        {"a:is(.x, .y) b[title=\"{ ; }\"] { c: url(a;b{.png) }",
         "a:is(.x, .y) b[title=\"{ ; }\"]\n{\nc: url(a;b{.png)\n}\n"},
    };
    for (const auto& c : cases) {
        const Parsed parsed(QString::fromUtf8(c.sheet));
        EXPECT_EQ(parsed.source().toStdString(), crlf(c.written).toStdString()) << c.sheet;
        EXPECT_FALSE(parsed.report.syntaxErrors) << c.sheet;
    }
    // The grid edits the rule the user chose: each rule has a node of its own.
    const Parsed twice(QStringLiteral("P { a: 1 }\nH1 { x: y }\nP { b: 2 }"));
    const std::vector<int>& tags = twice.model.Node(StyleSheetModel::Tags).children;
    ASSERT_EQ(tags.size(), 3u);
    EXPECT_EQ(twice.model.Node(tags[0]).tag, QStringLiteral("a: 1\r\n"));
    EXPECT_EQ(twice.model.Node(tags[2]).tag, QStringLiteral("b: 2\r\n"));
    EXPECT_EQ(twice.model.SelectorText(tags[2]), QStringLiteral("P"));
}

// A string cut off by a line end makes CSS drop the rule or declaration that
// holds it: such a rule stays as written, never a live rule of the grid. What
// the end of the text leaves open CSS closes. The sheet written reads back
// the same, so opening and saving again never changes it.
TEST(StyleSheetParser, BrokenTextIsReadAsCssReadsIt) {
    const struct {
        const char* sheet;
        const char* written;
    } cases[] = {
        {"\"\n{}e{", "\"\n{}\ne\n{\n}\n"},
        {"'\nP { a: 1 }", "'\nP { a: 1 }\n"},
        {"a { color: red }\n\"\nb { color: blue }", "a\n{\ncolor: red\n}\n\"\nb { color: blue }\n"},
        {"a { color: red } \" b { color: blue }\nc { color: green }\nd { e: f }",
         "a\n{\ncolor: red\n}\n\" b { color: blue }\nc { color: green }\nd\n{\ne: f\n}\n"},
        {"a { b: \"x\n; c: d }", "a { b: \"x\n; c: d }\n"},
        {"a { color: \"x\n red }", "a { color: \"x\n red }\n"},
        {"a[title=\"x\n] { color: blue }", "a[title=\"x\n] { color: blue }\n"},
        {"P { content: \"open", "P\n{\ncontent: \"open\"\n}\n"},
        {"P { content: \"open\\", "P\n{\ncontent: \"open\"\n}\n"},
        {"P { color: red", "P\n{\ncolor: red\n}\n"},
        {"P { a: 1 } /* never closed", "P\n{\na: 1\n}\n/* never closed*/\n"},
        {"P { b: calc(1px + (2px", "P\n{\nb: calc(1px + (2px))\n}\n"},
        {"}}}; P { a: 1 }", "}\n}\n}\n;\nP\n{\na: 1\n}\n"},
        {"@media screen { P { a: 1 }", "@media screen { P { a: 1 }}\n"},
    };
    for (const auto& c : cases) {
        const Parsed parsed(QString::fromUtf8(c.sheet));
        const QString written = parsed.source();
        EXPECT_EQ(written.toStdString(), crlf(c.written).toStdString()) << c.sheet;
        EXPECT_TRUE(parsed.report.syntaxErrors) << c.sheet;
        for (const bool singleLine : {false, true}) {
            const QString once = parsed.source(singleLine);
            EXPECT_EQ(Parsed(once).source(singleLine), once) << c.sheet;
        }
    }
}

// @charset counts only at the very start: there it stays; one that stands
// later moves there, with a warning, and the comments keep their places.
TEST(StyleSheetParser, OnlyAMisplacedCharsetMoves) {
    const Parsed first(QStringLiteral("@charset \"UTF-8\";\n/* banner */\nP { a: 1 }"));
    EXPECT_EQ(first.source(), crlf("@charset \"UTF-8\";\n/* banner */\nP\n{\na: 1\n}\n"));
    EXPECT_TRUE(first.report.warnings.isEmpty());
    const Parsed later(
        QStringLiteral("/* banner */\nP { a: 1 }\n/* before */\n@charset \"UTF-8\";\nH1 { b: 2 }"));
    EXPECT_EQ(later.source(),
              crlf("@charset \"UTF-8\";\n/* banner */\nP\n{\na: 1\n}\n/* before */\nH1\n{\nb: 2\n}\n"));
    ASSERT_EQ(later.report.warnings.size(), 1);
    EXPECT_TRUE(later.report.warnings[0].contains(QStringLiteral("@charset")));
    EXPECT_TRUE(Parsed(later.source()).report.warnings.isEmpty());
}

TEST(StyleSheetParser, HostileTextEndsSafely) {
    const struct {
        const char* sheet;
        const char* key;
        const char* tag;
    } cases[] = {
        {"P { color: red", "tags P", "color: red\r\n"},
        {"P { a: 1 } /* never closed", "tags P", "a: 1\r\n"},
        {"}}}; P { a: 1 }", "tags P", "a: 1\r\n"},
        {"@media screen { P { a: 1 }", "tags P", nullptr},
    };
    for (const auto& c : cases) {
        const Parsed parsed(QString::fromUtf8(c.sheet));
        const StyleNode* node = parsed.node(c.key);
        if (c.tag == nullptr) {
            EXPECT_EQ(node, nullptr) << c.sheet;
            continue;
        }
        ASSERT_NE(node, nullptr) << c.sheet;
        EXPECT_EQ(node->tag.toStdString(), c.tag) << c.sheet;
    }
    const QString withNul = QStringLiteral("P { a: 1 }") + QChar(0) + QStringLiteral("Q { b: 2 }");
    EXPECT_NE(Parsed(withNul).source().indexOf(QChar(0)), -1);
}

// Only selectors joined by blanks alone are taken apart: no part of a list,
// a combinator or an escape is shown or edited as a selector of its own.
TEST(StyleSheetParser, SelectorsSplitOnlyWherePartsAreSelectors) {
    const struct {
        const char* selector;
        QStringList parts;
    } cases[] = {
        {"UL  LI A", {"UL", "LI", "A"}},
        {"a:nth-child(2n + 1) b[title~=\"x y\"]", {"a:nth-child(2n + 1)", "b[title~=\"x y\"]"}},
        {"h1,\r\n  h2", {"h1, h2"}},
        {"ul > li", {"ul > li"}},
        {"h1 + p", {"h1 + p"}},
        {"h1 ~ p", {"h1 ~ p"}},
        {".\\31 x", {".\\31 x"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SelectorParts(QString::fromUtf8(c.selector)), c.parts) << c.selector;
    const Parsed parsed(QStringLiteral("h1, h2 { color: gray }\r\nul > li { margin: 0 }"));
    ASSERT_NE(parsed.node("tags h1, h2"), nullptr);
    EXPECT_TRUE(parsed.node("tags h1, h2")->rule);
    EXPECT_EQ(parsed.node("tags h1,"), nullptr);
    EXPECT_EQ(parsed.node("tags ul >"), nullptr);
    EXPECT_TRUE(parsed.source().contains(QStringLiteral("h1, h2\r\n{\r\ncolor: gray\r\n}")));
}

TEST(StyleSheetParser, DeepSelectorsStayShallow) {
    QString selector;
    for (int i = 0; i < 5000; ++i)
        selector += QStringLiteral("a ");
    const Parsed parsed(selector + QStringLiteral("{ b: c }"));
    int depth = 0;
    for (int n = StyleSheetModel::Tags; !parsed.model.Node(n).children.empty();
         n = parsed.model.Node(n).children[0])
        ++depth;
    EXPECT_LE(depth, 16);
    EXPECT_TRUE(parsed.source().contains(selector.trimmed() + QStringLiteral("\r\n{\r\nb: c\r\n}")));
}

TEST(StyleSheetWriter, WritesTheThreeForms) {
    StyleSheetModel model;
    QString container;
    model.MakeRule(AddSelectorNode(model, QStringLiteral("H1"), container));
    model.Node(model.Find(QStringLiteral("tags H1"))).tag =
        QStringLiteral("\tcolor : red ;\r\n\tfont-size : 12pt ;\r\n");
    container.clear();
    AddSelectorNode(model, QStringLiteral("UL"), container);
    model.MakeRule(AddSelectorNode(model, QStringLiteral("LI"), container));
    container.clear();
    model.MakeRule(AddSelectorNode(model, QStringLiteral(".menu"), container));
    model.Node(model.Find(QStringLiteral("classes .menu"))).tag = QStringLiteral("\tcolor : blue ;\r\n");

    EXPECT_EQ(WriteSheetText(model, SourceForm(false)),
              crlf("H1\n{\n\tcolor : red ;\n\tfont-size : 12pt ;\n}\nUL "
                   "LI\n{\n}\n.menu\n{\n\tcolor : blue ;\n}\n"));
    EXPECT_EQ(WriteSheetText(model, SourceForm(true)),
              crlf("H1 { color : red ; font-size : 12pt ; }\nUL LI { }\n.menu { color : blue ; }\n"));
    EXPECT_EQ(WriteSheetText(model, SheetForm::Preview),
              crlf("H1\n{\n\tcolor : red ;\n\tfont-size : 12pt ;\n}\n\nUL "
                   "LI\n{\n}\n\n.menu\n{\n\tcolor : "
                   "blue ;\n}\n\n"));
    // On one line only the indenting TABs and the line ends that separate
    // go: a TAB inside a value keeps two words apart, and a line end that a
    // backslash escapes stays one (a blank there would be an escaped blank).
    const struct {
        const char* tag;
        const char* line;
    } oneLine[] = {
        {"\tfont : 12pt\tserif ;\r\n", "H1 { font : 12pt\tserif ; }"},
        {"\tcontent : \"a\\\r\n  b\" ;\r\n\tcolor : red ;\r\n",
         "H1 { content : \"a\\\r\n  b\" ; color : red ; }"},
        {"\tb : x\\\r\n\ty ;\r\n", "H1 { b : x\\\r\n\ty ; }"},
        {"\t/* one\r\n\t   two */\r\n\tc : url(a\\\r\nb) ;\r\n", "H1 { /* one two */ c : url(a\\\r\nb) ; }"},
    };
    for (const auto& c : oneLine) {
        model.Node(model.Find(QStringLiteral("tags H1"))).tag = QString::fromUtf8(c.tag);
        const QString rule = QString::fromUtf8(c.line) + QStringLiteral("\r\n");
        EXPECT_EQ(WriteSheetText(model, SourceForm(true)).left(rule.size()).toStdString(),
                  rule.toStdString());
    }
}

// Escapes and line ends at the edges of what the writer lays out anew: the
// blank or line end that closes an escape ("\\18 "), an escaped blank
// ("\\ "), a backslash before a line end, a line end a string escapes. Each
// stays what it was (`kept` is written as it is), and a second round writes
// the text the first wrote, in both forms.
TEST(StyleSheetWriter, EscapesAndLineEndsAtTheEdgesAreWrittenTheSameTwice) {
    const struct {
        const char* sheet;
        const char* kept;
    } cases[] = {
        {".x { b: \"a\\\r\nb\"}\n\\18 \n", "\"a\\\r\nb\""},
        {"zb}$\n\\75 {rl fl }", nullptr},
        {".x { r7\\ \n", "r7\\ "},
        {"y . content:a\\\r\nurl(/img/*/a.png); color: red; {}", "a\\\r\nurl(/img/*/a.png)"},
        {"b\"}7\\\n\n\t", nullptr},
        {"@charndt:ba}\n la\\7", nullptr},
        {".y{content:}\"b\"\\a\r\n\r\n\\75 rl(/*a) ); c: red; } {}", "\\a  \\75 rl(/*a)"},
    };
    for (const auto& c : cases) {
        for (const bool singleLine : {false, true}) {
            const QString once = Parsed(QString::fromUtf8(c.sheet)).source(singleLine);
            if (c.kept)
                EXPECT_TRUE(once.contains(QString::fromUtf8(c.kept))) << c.sheet << "\n"
                                                                      << once.toStdString();
            EXPECT_EQ(Parsed(once).source(singleLine).toStdString(), once.toStdString())
                << c.sheet << (singleLine ? " on single lines" : "");
        }
    }
}

TEST(StyleSheetWriter, WrittenTextParsesBackToTheSameText) {
    const QString sheet = QStringLiteral(
        "@charset \"utf-8\";\n/* top */\nbody { margin: 0; font: 12px/1.5 \"Open Sans\", sans-serif }\n"
        "ul li > a:hover, a[href^='http'] { color: #c00 !important; }\n.x { background: url(\"a;b.png\") }\n"
        "#id .y::after { content: \"{;}\" }\n@media (min-width: 600px) { .x { float: left } }\n");
    const Parsed first(sheet);
    const QString written = first.source();
    const Parsed second(written);
    EXPECT_EQ(second.source(), written);
    EXPECT_EQ(Parsed(first.source(true)).source(true), first.source(true));
}

TEST(StyleSheetModel, RemoveDropsTheSubtreeAndItsKeys) {
    StyleSheetModel model;
    ParseStyleSheet(QStringLiteral("UL LI A { x: y } UL B { z: w } P { q: r }"), model);
    model.Remove(model.Find(QStringLiteral("tags UL")));
    EXPECT_EQ(model.Find(QStringLiteral("tags UL LI A")), -1);
    EXPECT_EQ(model.Find(QStringLiteral("tags UL B")), -1);
    EXPECT_EQ(WriteSheetText(model, SourceForm(true)), QStringLiteral("P { q: r }\r\n"));
    QString container;
    const int again = AddSelectorNode(model, QStringLiteral("UL"), container);
    EXPECT_EQ(model.SelectorText(again), QStringLiteral("UL"));
    model.Remove(StyleSheetModel::Tags);
    EXPECT_TRUE(model.IsNode(StyleSheetModel::Tags));
}

} // namespace
