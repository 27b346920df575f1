#include "editor/EditorCommands.h"

#include <functional>
#include <gtest/gtest.h>

using namespace editor;

namespace {

// The caret marked with "|" in a piece of text.
struct Marked {
    QString text;
    int caret;
};

Marked marked(const QString& withCaret) {
    Marked m{withCaret, static_cast<int>(withCaret.indexOf(u'|'))};
    m.text.remove(m.caret, 1);
    return m;
}

TEST(EditorCommandsText, IndentAndUnindentBlocks) {
    EXPECT_EQ(IndentedBlock("a\r\nb\r\n", false), "\ta\r\n\tb\r\n");
    EXPECT_EQ(IndentedBlock("a\r\nb", true), "\ta\r\n\tb");
    // A block that ends with the empty last line gives that line its Tab too.
    EXPECT_EQ(IndentedBlock("a\r\n", true), "\ta\r\n\t");
    // A block cut at a wrapped line keeps every character.
    EXPECT_EQ(IndentedBlock("abc", false), "\tabc");

    EXPECT_EQ(UnindentedBlock("\ta\r\n b\r\nc\r\n"), "a\r\nb\r\nc\r\n");
    EXPECT_EQ(UnindentedBlock("\t\ta\r\n  b"), "\ta\r\n b");
    EXPECT_EQ(UnindentedBlock("a\r\n\r\n\tb"), "a\r\n\r\nb");
    // A lone line feed starts no line of the text.
    EXPECT_EQ(UnindentedBlock("\ta\n\tb\r\n"), "a\n\tb\r\n");
    EXPECT_EQ(CrlfLength(u"a\r\nb\nc\rd"), 10);
}

// Over a page of lines the work says how far it has gone, and gives
// nothing once told to stop.
TEST(EditorCommandsText, IndentingAPageIsHeardAndStops) {
    const QString page = QStringLiteral("\t<p>a line of the page</p>\r\n").repeated(20000);
    const std::function<std::optional<QString>(const modMain::RunProgress&)> works[] = {
        [&](const modMain::RunProgress& progress) { return IndentedBlock(page, false, progress); },
        [&](const modMain::RunProgress& progress) { return UnindentedBlock(page, progress); },
    };
    for (const auto& work : works) {
        qint64 heard = 0;
        const std::optional<QString> whole = work([&](qint64 done, qint64 total) {
            EXPECT_EQ(total, page.size());
            EXPECT_GT(done, heard);
            heard = done;
            return true;
        });
        ASSERT_TRUE(whole.has_value());
        EXPECT_GT(heard, page.size() / 2);
        EXPECT_EQ(*whole, *work({}));
        EXPECT_FALSE(work([](qint64, qint64) { return false; }).has_value());
    }
}

TEST(EditorCommandsText, TagNavigation) {
    struct Case {
        const char* before;
        int next;     // caret after GotoNextTag, -1 for none
        int previous; // caret after GotoPreviousTag, -1 for none
    };
    const Case cases[] = {
        {"|<a>x<b>", 1, -1}, // the "<" right after the caret is the next one
        {"<|a>x<b>", 5, -1}, // caret 1: nothing before the character in front
        {"<a>x<b>|", -1, 5}, // from the end back to the last tag
        {"<a>x<|b>", -1, 1}, // repeated calls step backwards
        {"plain| text", -1, -1},
    };
    for (const Case& c : cases) {
        const Marked m = marked(QString::fromUtf8(c.before));
        EXPECT_EQ(NextTagCaret(m.text, m.caret), c.next) << c.before;
        EXPECT_EQ(PreviousTagCaret(m.text, m.caret), c.previous) << c.before;
    }
}

TEST(EditorCommandsText, TagBlocks) {
    struct Case {
        const char* text;  // "|" is the caret
        const char* block; // the block selected, "" for none
    };
    const Case cases[] = {
        {"<TD>|x</TD>", "<TD>x</TD>"},
        {"<TD>x</T|D>", "<TD>x</TD>"},
        {"<T|D>x</TD>", "<TD>x</TD>"},
        {"<TD>x</TD>|", "<TD>x</TD>"}, // right after the end tag still counts
        {"a <!-- a| --> b", "<!-- a -->"},
        {"<!-- a -|-> b", "<!-- a -->"}, // a "-->" split by the caret closes the comment
        {"x <!-- open|", "<!-- open"},   // a comment never closed runs to the end
        {"<p>x <!-- a --> <i>|</i></p>", "<i></i>"},
        {"<td><b>x</b> y|</td>", "<td><b>x</b> y</td>"},
        {"<td class=a\r\n>x|</TD>", "<td class=a\r\n>x</TD>"},
        {"<UL><LI>a<UL><LI>b</UL>c|</UL>", ""}, // nesting of one name is not counted
        {"plain| <b>x</b>", ""},
        {"|<p>x</p>", ""},
        {"<br>|", ""},
        // Past the last comment before the caret without a block: that comment.
        {"<p><!-- c --> x|", "<!-- c -->"},
    };
    for (const Case& c : cases) {
        const Marked m = marked(QString::fromUtf8(c.text));
        const TextRange range = FindTagBlock(m.text, m.caret);
        EXPECT_EQ(m.text.mid(range.start, range.length), QString::fromUtf8(c.block)) << c.text;
    }
}

} // namespace

namespace {

// Whole pages in the shapes where every start tag before the caret has no
// end tag after it: the block around the caret is still the one found.
TEST(EditorCommandsText, TagBlocksOnLargePages) {
    QString lines, items;
    for (int i = 0; i < 20000; ++i) {
        lines += QString("line %1<BR>\r\n").arg(i);
        items += QString("<LI>item %1\r\n").arg(i);
    }
    const QString breaks = "<HTML><BODY>\r\n" + lines + "</BODY></HTML>";
    const QString list = "<OL><LI>first</LI>\r\n<UL>\r\n" + items + "</UL>\r\n<P>after</P></OL>";
    struct Case {
        QString text;
        int caret;
        QString block;
    };
    const int aboveEnd = int(breaks.lastIndexOf("line 19996"));
    const Case cases[] = {
        // Four lines above the end: the body.
        {breaks, aboveEnd, breaks.mid(6, breaks.size() - 13)},
        // On a <BR> itself: it has no end tag, so the body again.
        {breaks, aboveEnd + 12, breaks.mid(6, breaks.size() - 13)},
        // In the last item of the first list: the list.
        {list, int(list.indexOf("</UL>")) - 2, list.mid(20, list.indexOf("</UL>") + 5 - 20)},
        // Past the list: the paragraph, then the outer list (the first
        // item's end tag lies before the caret).
        {list, int(list.indexOf("after")), "<P>after</P>"},
        {list, int(list.indexOf("</OL>")) + 2, list},
    };
    for (const Case& c : cases) {
        const TextRange range = FindTagBlock(c.text, c.caret);
        EXPECT_EQ(c.text.mid(range.start, range.length).left(80).toStdString(),
                  c.block.left(80).toStdString());
        EXPECT_EQ(range.length, c.block.size());
    }
}

} // namespace
