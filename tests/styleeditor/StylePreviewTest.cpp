/*
 * Tests how a style sheet's text becomes an HTML preview. ComposeBuiltInPage wraps the sheet in a
 * fixed sample page. Its flag picks the short page with one `.Sample` rule or the long page that
 * holds the full sheet. ComposeUserPage puts a STYLE block into a page the user supplies.
 * StyleBlockText is the escaping that every composed page applies to the sheet. SelectedRuleRange
 * finds the text of one rule so it can be highlighted.
 */
#include "Dev/TQStyleEditor/StylePreview.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace styleeditor;

namespace {

TEST(StylePreview, BuiltInPagesAreConvertedAndStyled) {
    // With the flag set, the declarations go inside a `.Sample { ... }` rule and the page gets the
    // short sample body.
    const QString single = ComposeBuiltInPage(QStringLiteral("color : red ;\r\n"), true);
    EXPECT_TRUE(
        single.startsWith(QStringLiteral("<HTML><HEAD><TITLE>Style Sample</TITLE>\r\n<STYLE><!--\r\n.Sample "
                                         "{ color : red ;\r\n }\r\n--></STYLE></HEAD>\r\n"
                                         "<body> \r\n<h2>Style Preview Page</h2> \r\n")));
    EXPECT_TRUE(single.contains(QStringLiteral("<div class=\"sample\"> \r\n")));
    EXPECT_TRUE(single.endsWith(QStringLiteral("</body> \r\n</html>")));
    EXPECT_FALSE(single.contains(QStringLiteral("''")));

    // With the flag clear, the text goes in as written, and the page is the long sample that shows
    // anchors, headings, an image and several kinds of list.
    const QString sheet = ComposeBuiltInPage(QStringLiteral("P\r\n{\r\n}\r\n\r\n"), false);
    EXPECT_TRUE(
        sheet.contains(QStringLiteral("<STYLE><!--\r\nP\r\n{\r\n}\r\n\r\n--></STYLE></HEAD>\r\n<body>")));
    for (const char* part :
         {"<a name=\"top\">", "href=\"#dl\"", "&lt;H6&gt; Heading 6", "images/about.jpg", "<ol type=\"a\">",
          "&lt;LI&gt; List item b", "&lt;DD&gt; This is the definition of term 2"})
        EXPECT_TRUE(sheet.contains(QLatin1String(part))) << part;
}

// The STYLE block goes right after the first `</HEAD>`, even when a second one follows. A page
// with no head gets no page at all.
TEST(StylePreview, UserPagesTakeTheStyleAfterTheirHead) {
    const struct {
        const char* page;
        const char* composed;
    } cases[] = {
        {"<html><head><title>t</title></head><body>x</body></html>",
         "<html><head><title>t</title></head><STYLE TYPE=\"text/css\"><!--\r\n\r\nP { "
         "}\r\n--></STYLE><body>x</body></html>"},
        {"<HTML><HEAD></HEAD></HEAD>",
         "<HTML><HEAD></HEAD><STYLE TYPE=\"text/css\"><!--\r\n\r\nP { }\r\n--></STYLE></HEAD>"},
        {"<p>no head at all</p>", nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<QString> composed =
            ComposeUserPage(QString::fromUtf8(c.page), QStringLiteral("P { }"));
        // A null expected text marks a page that should yield an empty optional.
        if (!c.composed) {
            EXPECT_FALSE(composed) << c.page;
            continue;
        }
        ASSERT_TRUE(composed) << c.page;
        EXPECT_EQ(composed->toStdString(), c.composed);
    }
}

// A sheet whose text holds a STYLE end tag (a hostile STYLE attribute or a
// downloaded sheet) stays inside the block in every page it is put into, and
// means the same to the style sheet.
TEST(StylePreview, ASheetCannotEndItsStyleBlock) {
    const struct {
        const char* sheet;
        const char* inBlock;
    } cases[] = {
        {"color: red } </style><script>alert(1)</script><style> p {",
         "color: red } <\\/style><script>alert(1)</script><style> p {"},
        {"P { content: \"</STYLE >\" }", "P { content: \"<\\/STYLE >\" }"},
        {"P { } </sTyLe\r\n>", "P { } <\\/sTyLe\r\n>"},
        {"P { content: \"</styl\" } /* </ style> */", "P { content: \"</styl\" } /* </ style> */"},
    };
    // The only `</style` allowed in a page, matched in any case, is the block's own end. Each end
    // tag inside the sheet must come out as `<\/`. The last case shows that `</styl` and `</
    // style>` are left alone.
    const QRegularExpression end(QStringLiteral("</style"), QRegularExpression::CaseInsensitiveOption);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sheet);
        const QString sheet = QString::fromUtf8(c.sheet);
        EXPECT_EQ(StyleBlockText(sheet).toStdString(), c.inBlock);
        const QString pages[] = {
            ComposeBuiltInPage(sheet, true), ComposeBuiltInPage(sheet, false),
            *ComposeUserPage(QStringLiteral("<html><head></head><body></body></html>"), sheet)};
        for (const QString& page : pages) {
            EXPECT_EQ(page.count(end), 1) << page.toStdString();
            EXPECT_TRUE(page.contains(QString::fromUtf8(c.inBlock)));
        }
    }
}

// A rule counts only where its selector starts a line, so "LI" does not match inside "UL LI".
TEST(StylePreview, TheSelectedRuleIsFoundOnlyWhereALineBeginsWithIt) {
    const QString multi =
        QStringLiteral("UL\r\n{\r\n}\r\nUL LI\r\n{\r\n\tcolor : red ;\r\n}\r\nLI\r\n{\r\n}\r\n");
    const std::optional<TextRange> li = SelectedRuleRange(multi, QStringLiteral("LI"), false);
    ASSERT_TRUE(li);
    // The range runs from the selector to the closing brace and leaves out the line end after it.
    EXPECT_EQ(multi.mid(li->start, li->length), QStringLiteral("LI\r\n{\r\n}"));
    const std::optional<TextRange> ulli = SelectedRuleRange(multi, QStringLiteral("UL LI"), false);
    ASSERT_TRUE(ulli);
    EXPECT_EQ(multi.mid(ulli->start, ulli->length), QStringLiteral("UL LI\r\n{\r\n\tcolor : red ;\r\n}"));

    const QString single = QStringLiteral("UL LI { color : red ; }\r\nLI { }\r\n");
    const std::optional<TextRange> one = SelectedRuleRange(single, QStringLiteral("LI"), true);
    ASSERT_TRUE(one);
    // The single-line rule "LI { }" begins after the CRLF that ends the first line, so its start
    // is that CRLF's index plus 2.
    EXPECT_EQ(one->start, single.indexOf(QStringLiteral("\r\nLI {")) + 2);
    // Searched as the multi-line form, the same one-line text yields no range.
    EXPECT_FALSE(SelectedRuleRange(single, QStringLiteral("LI"), false));
    // A rule whose brace never closes yields no range.
    EXPECT_FALSE(SelectedRuleRange(QStringLiteral("P\r\n{ no end"), QStringLiteral("P"), false));
}

} // namespace
