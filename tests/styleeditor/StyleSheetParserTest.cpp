#include "Dev/TQStyleEditor/StyleSheetParser.h"

#include "Dev/TQStyleEditor/StyleSheetWriter.h"

#include <gtest/gtest.h>

using namespace styleeditor;

namespace {

struct Parsed {
    StyleSheetModel model;
    explicit Parsed(const QString& text) { ParseStyleSheet(text, model); }
    const StyleNode* node(const char* key) const {
        const int n = model.Find(QString::fromUtf8(key));
        return n < 0 ? nullptr : &model.Node(n);
    }
    QString source(bool singleLine = false) const { return WriteStyleSheet(model, singleLine).source; }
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
    EXPECT_EQ(parsed.model.trailingText, QStringLiteral("just words, no braces"));
    EXPECT_TRUE(parsed.source().contains(QStringLiteral("just words, no braces")));
}

TEST(StyleSheetParser, SecondRuleForASelectorAddsItsBlock) {
    const Parsed parsed(
        QStringLiteral("P { a: 1 }\nH1 { x: y }\nP { b: 2 }\nP { c: 3; /* x */ }\nP { d: 4 }"));
    // A block that ends without ";" gets one, or the next block's first
    // declaration would run into its last value.
    EXPECT_EQ(parsed.node("tags P")->tag, QStringLiteral("a: 1;\r\nb: 2;\r\nc: 3; /* x */\r\nd: 4\r\n"));
    EXPECT_EQ(parsed.model.Node(StyleSheetModel::Tags).children.size(), 2u);
}

TEST(StyleSheetParser, CommentsTravelWithTheRuleAfterThem) {
    const Parsed parsed(QStringLiteral("/* Head */ H1 { x : y }\n/* a { b } */\nH2 { z: w }\n/* end */\n"));
    EXPECT_EQ(parsed.node("tags H1")->comments, QStringLiteral("/* Head */\r\n"));
    EXPECT_EQ(parsed.node("tags H2")->comments, QStringLiteral("/* a { b } */\r\n"));
    EXPECT_EQ(parsed.node("tags Head"), nullptr);
    EXPECT_EQ(parsed.model.trailingText, QStringLiteral("/* end */"));
    EXPECT_EQ(parsed.source(),
              crlf("/* Head */\nH1\n{\nx : y\n}\n/* a { b } */\nH2\n{\nz: w\n}\n/* end */\n"));
}

TEST(StyleSheetParser, AtRulesAreKeptVerbatimInTheirPlaces) {
    const Parsed parsed(
        QStringLiteral("@import url(\"a.css\");\nP { a: 1 }\n@media print { P { b: 2 } .x { c: 3 } }\n"
                       "@charset \"utf-8\";\n@font-face { font-family: F; src: url(f.woff) }\nH1 { d: 4 }"));
    EXPECT_EQ(parsed.model.leadingAtRules, QStringList({QStringLiteral("@import url(\"a.css\");"),
                                                        QStringLiteral("@charset \"utf-8\";")}));
    ASSERT_EQ(parsed.model.trailingAtRules.size(), 2);
    EXPECT_EQ(parsed.model.trailingAtRules[0], QStringLiteral("@media print { P { b: 2 } .x { c: 3 } }"));
    EXPECT_EQ(parsed.node("tags P")->tag, QStringLiteral("a: 1\r\n"));
    const QString source = parsed.source();
    EXPECT_TRUE(source.startsWith(QStringLiteral("@import url(\"a.css\");\r\n@charset \"utf-8\";\r\nP\r\n")));
    EXPECT_TRUE(source.endsWith(QStringLiteral("@font-face { font-family: F; src: url(f.woff) }\r\n")));
}

TEST(StyleSheetParser, HostileTextEndsSafely) {
    const struct {
        const char* sheet;
        const char* key;
        const char* tag;
    } cases[] = {
        {"P { color: red", "tags P", "color: red\r\n"},
        {"P { a: 1 } /* never closed", "tags P", "a: 1\r\n"},
        {"P { content: \"open", "tags P", "content: \"open\r\n"},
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
    AddSelectorNode(model, QStringLiteral("H1"), container);
    model.Node(model.Find(QStringLiteral("tags H1"))).tag =
        QStringLiteral("\tcolor : red ;\r\n\tfont-size : 12pt ;\r\n");
    container.clear();
    AddSelectorNode(model, QStringLiteral("UL"), container);
    AddSelectorNode(model, QStringLiteral("LI"), container);
    container.clear();
    AddSelectorNode(model, QStringLiteral(".menu"), container);
    model.Node(model.Find(QStringLiteral("classes .menu"))).tag = QStringLiteral("\tcolor : blue ;\r\n");

    EXPECT_EQ(WriteStyleSheet(model, false).source,
              crlf("H1\n{\n\tcolor : red ;\n\tfont-size : 12pt ;\n}\nUL\n{\n}\nUL "
                   "LI\n{\n}\n.menu\n{\n\tcolor : blue ;\n}\n"));
    EXPECT_EQ(WriteStyleSheet(model, true).source,
              crlf("H1 { color : red ; font-size : 12pt ; }\nUL { }\nUL LI { }\n.menu { color : blue ; }\n"));
    EXPECT_EQ(WriteStyleSheet(model, true).preview,
              crlf("H1\n{\n\tcolor : red ;\n\tfont-size : 12pt ;\n}\n\nUL\n{\n}\n\nUL "
                   "LI\n{\n}\n\n.menu\n{\n\tcolor : "
                   "blue ;\n}\n\n"));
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
    EXPECT_EQ(WriteStyleSheet(model, true).source, QStringLiteral("P { q: r }\r\n"));
    QString container;
    const int again = AddSelectorNode(model, QStringLiteral("UL"), container);
    EXPECT_EQ(model.SelectorText(again), QStringLiteral("UL"));
    model.Remove(StyleSheetModel::Tags);
    EXPECT_TRUE(model.IsNode(StyleSheetModel::Tags));
}

} // namespace
