#include "tools/TextConversions.h"

#include <gtest/gtest.h>

TEST(SelectionToList, EachLineWithTextBecomesOneItem) {
    struct Case {
        const char* selection;
        int ordered;
        const char* list;
    } cases[] = {
        {"", 0, "<UL>\r\n</UL>\r\n"},
        {"one\r\n  two  \r\nthree", 1, "<OL>\r\n<LI>one\r\n<LI>two\r\n<LI>three\r\n</OL>\r\n"},
        // Lines of blanks give no item, a Tab is not a blank, and trailing
        // blank lines end the list.
        {"a\r\n   \r\n\t\r\nb\r\n\r\n  \r\n", 0, "<UL>\r\n<LI>a\r\n<LI>\t\r\n<LI>b\r\n</UL>\r\n"},
        {"<b>x</b>", 0, "<UL>\r\n<LI><b>x</b>\r\n</UL>\r\n"},
        {"a", 2, ""},
        {"a", -1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tools::SelectionToList(QString::fromUtf8(c.selection), c.ordered),
                  QString::fromUtf8(c.list))
            << c.selection;
}

TEST(StripTags, RemovesTagsCommentsAndScriptBlocks) {
    struct Case {
        const char* text;
        const char* stripped;
    } cases[] = {
        {"", ""},
        {"<b>Hello</b>", "Hello"},
        {"a<!-- <b>x</b> -->b<% if x > 1 %>c", "abc"},
        // Unclosed comment or script block: the rest of the text goes.
        {"keep<!-- never closed <b>", "keep"},
        {"keep<% never closed", "keep"},
        // A "<" with no ">" at all: dropped up to the next "<", the rest kept as it stands.
        {"a<b c<d e", "a<d e"},
        {"a<b c", "a"},
        // A "<" followed by another before any ">": the second starts the next tag.
        {"x<y <i>z</i>", "xz"},
        {"&nbsp;<p>\r\nline</p>\r\n", "&nbsp;\r\nline\r\n"},
        {"<!-->x", "x"},
        // A ">" inside a quoted value is part of the tag.
        {"<p title=\"a > b\" class='c>d'>text</p>", "text"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tools::StripTags(QString::fromUtf8(c.text)), QString::fromUtf8(c.stripped)) << c.text;
}

TEST(TextFileToPage, EveryLineEndCountsAndTheTextShowsAsItStands) {
    const QString head = QStringLiteral("<HTML>\r\n<HEAD>\r\n\t<TITLE>Document Title</TITLE>\r\n</HEAD>\r\n"
                                        "<BODY BGCOLOR=#FFFFFF>\r\n\r\n");
    const QString tail = QStringLiteral("\r\n\r\n</BODY>\r\n</HTML>");
    struct Case {
        const char* text;
        const char* body;
    } cases[] = {
        {"", ""},
        {"one\r\ntwo", "one<BR>\r\ntwo"},
        {"one\ntwo\n", "one<BR>\r\ntwo<BR>\r\n"},
        {"one\rtwo\r\r\nthree", "one<BR>\r\ntwo<BR>\r\n<BR>\r\nthree"},
        {"a < b > \"c\" &amp; d", "a &lt; b &gt; &quot;c&quot; &amp;amp; d"},
        {"\t caf\xc3\xa9 ", "\t caf\xc3\xa9 "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tools::TextFileToPage(QString::fromUtf8(c.text)), head + QString::fromUtf8(c.body) + tail)
            << c.text;
}

// A stop asked for while a page is converted gives nothing to put in: the
// document stays as it was.
TEST(TextConversions, AStopGivesNothingToPutIn) {
    const QString page = QStringLiteral("<p>one</p>\r\n").repeated(20000);
    const auto stop = [](qint64, qint64) { return false; };
    EXPECT_FALSE(tools::StripTags(page, stop).has_value());
    EXPECT_EQ(tools::SelectionToList(page, 0, stop), QString());
    const auto go = [](qint64, qint64) { return true; };
    EXPECT_EQ(tools::StripTags(page, go), QStringLiteral("one\r\n").repeated(20000));
    EXPECT_TRUE(tools::SelectionToList(page, 1, go).startsWith(QStringLiteral("<OL>\r\n<LI><p>one</p>\r\n")));
    // A text file made a page is told its progress as it goes, and stops when told.
    EXPECT_FALSE(tools::TextFileToPage(page, stop).has_value());
    qint64 last = 0;
    const auto heard = [&last](qint64 done, qint64) {
        last = done;
        return true;
    };
    EXPECT_EQ(tools::TextFileToPage(page, heard), tools::TextFileToPage(page));
    EXPECT_GT(last, page.size() / 2) << "progress told through the text";
}
