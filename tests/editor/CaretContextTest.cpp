/*
 * Tests editor::AnalyseCaret, which reports for a caret in a document a context code, a
 * sub-context, the span of the construct around it, its tag and attribute names and whether that
 * construct is closed. A table of edge cases, written with parseDoc's "|" caret marker, drives a
 * parameterised test, and further tests cover the current tag's text, carets outside the text, and
 * "<" inside script and style content, also checking that the TextMarks built over the text change
 * no answer. Ref, refHtml and refStyle restate the rules literally with 1-based searches over the
 * whole text. A seeded random test requires AnalyseCaret to agree with them at every caret, with
 * marks and on text handed over in two pieces.
 */
#include "editor/CaretContext.h"

#include <QRegularExpression>
#include <QString>
#include <gtest/gtest.h>
#include <random>

using editor::AnalyseCaret;
using editor::CaretContext;

namespace {

// A document with "|" marking the caret; "\n" stands for a CR LF break.
struct Doc {
    // UTF-16 text in which every line break is CR LF, as the analysis receives it.
    std::u16string text;
    // Number of code units before the caret, counted after the CR LF expansion.
    int caret = 0;
};

Doc parseDoc(const char* marked) {
    Doc d;
    QString s = QString::fromUtf8(marked);
    // Expanding before the caret is found makes each break count two units: "<IMG\nSRC=|>" gives
    // the text "<IMG\r\nSRC=>" with the caret at 10. A document without "|" is not handled.
    s.replace("\n", "\r\n");
    d.caret = s.indexOf('|');
    s.remove(d.caret, 1);
    d.text = s.toStdU16String();
    return d;
}

// One expected analysis. tagStart and tagEnd are 1-based, as in Ref: "<A HREF=|" expects 1 and 8,
// the positions of "<" and of the last character, and 0 where no construct is found.
struct Row {
    const char* name;
    // A document kind from editor, or a number outside them, as in the unknown-kind row.
    int kind;
    const char* doc;
    int context;
    int subContext;
    int tagStart;
    int tagEnd;
    const char* tagName;
    const char* attrName;
    // Expected currentTagComplete. Every row whose kind is text, Perl, style sheet or unknown
    // expects true, the value the test passes in.
    bool complete;
};

// Lets gtest print a row by its name instead of its raw bytes when a case fails.
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

class CaretTable : public ::testing::TestWithParam<Row> {};

TEST_P(CaretTable, MatchesExpectedContext) {
    const Row& row = GetParam();
    const Doc d = parseDoc(row.doc);
    // The fourth argument is the incoming completeness flag. HTML rows still expect false where no
    // closed construct is found, so it is not simply passed through for them.
    const CaretContext r = AnalyseCaret(d.text, d.caret, row.kind, true);
    EXPECT_EQ(r.context, row.context);
    EXPECT_EQ(r.subContext, row.subContext);
    EXPECT_EQ(r.tagStart, row.tagStart);
    EXPECT_EQ(r.tagEnd, row.tagEnd);
    EXPECT_EQ(r.currentTagName, QString::fromUtf8(row.tagName));
    EXPECT_EQ(r.currentAttrName, QString::fromUtf8(row.attrName));
    EXPECT_EQ(r.currentTagComplete, row.complete);
}

// Short aliases keep the table's kind column one character wide. The value 7 is used below as a
// kind matching none of them.
constexpr int H = editor::DocHtml, T = editor::DocText, P = editor::DocPerl, S = editor::DocStyleSheet,
              A = editor::DocAsp;

// clang-format off
const Row kRows[] = {
    // name                      kind doc                                  ctx sub  start end name        attr     complete
    {"start_of_document",        H, "|<p>x",                                0,  0,   0,  0,  "",          "",      false},
    {"unquoted_value",           H, "<A HREF=|",                            1,  128, 1,  8,  "A",         "HREF",  false},
    {"quoted_value_opened",      H, "<A HREF=\"|",                          1,  256, 1,  9,  "A",         "HREF",  false},
    {"before_equals_sign",       H, "<A HREF|=",                            1,  64,  1,  8,  "A",         "HREF",  false},
    {"blank_before_equals",      H, "<A HREF =|",                           1,  0,   1,  9,  "A",         "",      false},
    {"name_before_blank_equals", H, "<A HREF| =",                           1,  64,  1,  9,  "A",         "HREF",  false},
    {"attribute_on_new_line",    H, "<IMG\nSRC=|>",                         1,  128, 1,  11, "IMG",       "SRC",   true},
    {"closed_quoted_value",      H, "<A HREF=\"x\" |>",                     1,  0,   1,  13, "A",         "",      true},
    {"quoted_value_with_blank",  H, "<A TITLE=\"a b|\">",                   1,  256, 1,  15, "A",         "TITLE", true},
    {"unclosed_tag_at_end",      H, "<B| bold",                             1,  0,   1,  7,  "B",         "",      false},
    {"unclosed_tag_before_next", H, "<B| x <I>",                            1,  0,   1,  5,  "B",         "",      false},
    {"end_tag",                  H, "x </TD|>",                             1,  0,   3,  7,  "/TD",       "",      true},
    {"declaration",              H, "<!DOCTYPE ht|ml>",                     2,  64,  1,  15, "!DOCTYPE",  "HTML",  true},
    {"processing_instruction",   H, "<?xml| ?>",                            2,  0,   1,  8,  "?XML",      "",      true},
    {"after_closed_tag",         H, "<p>ab|c",                              0,  0,   0,  0,  "",          "",      false},
    {"line_after_a_stray_lt",    H, "<p>Price <5 EUR\n|",                  0,  0,   0,  0,  "",          "",      false},
    {"after_lt_and_blank",       H, "a < b <= c|",                          0,  0,   0,  0,  "",          "",      false},
    {"tag_after_a_stray_lt",     H, "x <5 <B|>",                            1,  0,   6,  8,  "B",         "",      true},
    {"lt_just_typed",            H, "x <5 <|",                              1,  0,   6,  6,  "",          "",      false},
    {"quoted_gt_before_caret",   H, "<P TITLE=\"Price > 10\" ST|YLE=\"red\">", 1,  64,  1,  34, "P",         "STYLE", true},
    {"caret_after_quoted_gt",    H, "<P TITLE=\"Price >| 10\">",               1,  256, 1,  22, "P",         "TITLE", true},
    {"text_after_quoted_gt",     H, "<A onclick=\"if (a > b) go()\">x|",       0,  0,   0,  0,  "",          "",      false},
    {"comment_unterminated",     H, "<!-- x|",                              4,  0,   1,  7,  "",          "",      false},
    {"comment_closed",           H, "<!-- a| -->",                          4,  0,   1,  10, "",          "",      true},
    {"comment_holding_lt",       H, "<!-- a < b| -->",                      4,  0,   1,  14, "",          "",      true},
    {"after_closed_comment",     H, "<!-- a --> x|",                        0,  0,   0,  0,  "",          "",      false},
    {"shortest_comment",         H, "<!-->|x",                              0,  0,   0,  0,  "",          "",      false},
    {"style_from_inside",        H, "<STYLE><!-- P {COLOR: |",              8,  1024,1,  23, "",          "",      false},
    {"style_from_outside",       H, "<STYLE><!-- A > B P {COLOR: |",        8,  1024,8,  29, "",          "",      false},
    {"style_property",           H, "<STYLE><!-- P {CO|LOR: red} -->",      8,  512, 1,  30, "",          "",      true},
    {"style_outside_braces",     H, "<STYLE><!-- P| {} -->",                8,  0,   1,  20, "",          "",      true},
    {"script_block",             H, "<SCRIPT><!-- |",                       16, 0,   9,  14, "",          "",      false},
    {"style_rules_not_comment",  H, "<STYLE> P {COLOR: |",                  0,  0,   0,  0,  "",          "",      false},
    {"asp_block_open",           A, "<% x |",                               32, 0,   1,  5,  "",          "",      false},
    {"asp_block_closed",         A, "<% x| %> y",                           32, 0,   1,  7,  "",          "",      true},
    {"asp_after_block",          A, "<% x %> y|",                           0,  0,   0,  0,  "",          "",      false},
    {"asp_text_is_tag_in_html",  H, "<% x |",                               1,  0,   1,  5,  "%",         "",      false},
    {"asp_tag_after_block",      A, "<% x %><B|>",                          1,  0,   8,  10, "B",         "",      true},
    {"perl_hash_after_string",   P, "print \"a#b\"; #| note",               4,  0,   15, 0,  "",          "",      true},
    {"perl_inside_string",       P, "print \"a#|b\"; # note",               0,  0,   0,  0,  "",          "",      true},
    {"perl_second_line",         P, "x\ny # c|",                            4,  0,   7,  0,  "",          "",      true},
    {"perl_caret_before_hash",   P, "y |# c",                               0,  0,   0,  0,  "",          "",      true},
    {"css_property",             S, "P { color: red; mar|",                 8,  512, 0,  0,  "",          "",      true},
    {"css_value",                S, "P { color: re|",                       8,  1024,0,  0,  "",          "",      true},
    {"css_closed_block",         S, "P { }|",                               8,  0,   0,  0,  "",          "",      true},
    {"plain_text_keeps_flag",    T, "<A HREF=|",                            0,  0,   0,  0,  "",          "",      true},
    {"unknown_kind_is_text",     7, "<A HREF=|",                            0,  0,   0,  0,  "",          "",      true},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(EdgeCases, CaretTable, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             // Each case is named after its row, so every name must stay unique
                             // and made of letters, digits and underscores.
                             return std::string(info.param.name);
                         });

// currentTag holds the construct's text without its delimiters. For a style block entered from
// inside, it runs from after the "<" of STYLE to the end of the text. In Perl it is the caret's
// line without its CR LF.
TEST(CaretContext, CurrentTagTextsFollowTheConstruct) {
    Doc d = parseDoc("<A HREF=\"x\"| TARGET=_top>rest");
    CaretContext r = AnalyseCaret(d.text, d.caret, editor::DocHtml);
    EXPECT_EQ(r.currentTag, "A HREF=\"x\" TARGET=_top");

    d = parseDoc("<STYLE><!-- P {COLOR: |");
    r = AnalyseCaret(d.text, d.caret, editor::DocHtml);
    EXPECT_EQ(r.currentTag, "STYLE><!-- P {COLOR: ");

    d = parseDoc("a\nprint 1; # x|\nnext");
    r = AnalyseCaret(d.text, d.caret, editor::DocPerl);
    EXPECT_EQ(r.currentTag, "print 1; # x");
}

// A caret before the start or past the end is clamped, not rejected, and an empty ASP text gives
// plain text instead of failing.
TEST(CaretContext, CaretOutsideTheTextIsClamped) {
    const std::u16string text = u"<B>";
    EXPECT_EQ(AnalyseCaret(text, -5, editor::DocHtml).context, editor::CtxText);
    EXPECT_EQ(AnalyseCaret(text, 99, editor::DocHtml).context, editor::CtxText);
    EXPECT_EQ(AnalyseCaret(u"", 0, editor::DocAsp).context, editor::CtxText);
}

// In script and style content a "<" begins no tag, only the block's end tag
// does; the analysis says which block holds a caret in such text, with the
// marks kept by the text box and without.
TEST(CaretContext, ALessThanSignInScriptOrStyleContentBeginsNoTag) {
    // Contexts compared to blockContent, the field naming the block whose content holds the caret.
    constexpr int Script = editor::CtxScriptBlock, Style = editor::CtxStyleBlock;
    // Each case gives the expected context, the block holding the caret (0 for none) and the tag
    // name. "<scripts>", a script start tag still open at "a<b", and a "<script>" inside a comment
    // all leave "<b" a tag. An end tag counts once its name is whole, so "</scri|</b>" is still
    // script content.
    const struct {
        int kind;
        const char* doc;
        int context;
        int block;
        const char* tagName;
    } cases[] = {
        {editor::DocHtml, "<script>if (i <| n)", 0, Script, ""},
        {editor::DocHtml, "<script>if (i < n|)", 0, Script, ""},
        {editor::DocHtml, "<SCRIPT type=\"x\">a<b|", 0, Script, ""},
        {editor::DocHtml, "<script>|", 0, Script, ""},
        {editor::DocHtml, "<style>\na<b|", 0, Style, ""},
        {editor::DocHtml, "<script>x = \"</style>\"; a<b|", 0, Script, ""},
        {editor::DocHtml, "<script>a</scr|ipt>", 1, 0, "/SCRIPT"},
        {editor::DocHtml, "<script>a</Script\n|>", 1, 0, "/SCRIPT"},
        {editor::DocHtml, "<script>a</script><b|>", 1, 0, "B"},
        {editor::DocHtml, "<script>a</script>x|", 0, 0, ""},
        {editor::DocHtml, "<script>a</script|</b>", 1, 0, "/SCRIPT"},
        {editor::DocHtml, "<script>a</scri|pt</b>", 1, 0, "/SCRIPT"},
        {editor::DocHtml, "<script>a</scri|</b>", 0, Script, ""},
        {editor::DocHtml, "<script|>", 1, 0, "SCRIPT"},
        {editor::DocHtml, "<script src=\"a<b|", 1, 0, "B"},
        {editor::DocHtml, "<scripts>a<b|", 1, 0, "B"},
        {editor::DocHtml, "<!-- <script> --> <p|>", 1, 0, "P"},
        {editor::DocHtml, "<script><!-- a<b|", editor::CtxScriptBlock, 0, ""},
        {editor::DocAsp, "<script><% x<y %>a<b|", 0, Script, ""},
        {editor::DocAsp, "<script><% x<y| %>", editor::CtxServerScript, 0, ""},
    };
    // Each case runs twice, with and without marks, so the cases check that the marks change no
    // answer as well as the answer itself.
    for (const auto& c : cases) {
        const Doc d = parseDoc(c.doc);
        // Marks rebuilt from the whole text before use, one set for comment markers and one for
        // block markers.
        platform::TextMarks comments(editor::CommentMarkers());
        platform::TextMarks blocks(editor::BlockMarkers());
        comments.rebuild(d.text);
        blocks.rebuild(d.text);
        const CaretContext r = AnalyseCaret(d.text, d.caret, c.kind);
        EXPECT_EQ(r.context, c.context) << c.doc;
        EXPECT_EQ(r.blockContent, c.block) << c.doc;
        EXPECT_EQ(r.currentTagName, QString::fromUtf8(c.tagName)) << c.doc;
        // The marks must not change any field. CaretContext is compared as a whole, here with the
        // completeness flag passed as false.
        EXPECT_EQ(AnalyseCaret(d.text, d.caret, c.kind, false, &comments, &blocks), r) << c.doc;
    }
}

// ---------------------------------------------------------------------------
// A literal, unoptimised rendering of the rules, searching all the text each
// time. The analysis under test bounds its backward searches; on random
// documents both must agree at every caret.

struct Ref {
    // The whole document. Every search scans it from the start, unlike the bounded searches under
    // test.
    std::u16string t;
    int len() const { return static_cast<int>(t.size()); }
    // 1-based position of the last match lying wholly inside the first `limit` units, or 0. In
    // "a<b", lastBefore("<", 3) is 2 and lastBefore("<", 1) is 0.
    int lastBefore(std::u16string_view pat, int limit) const {
        if (limit <= 0)
            return 0;
        const std::u16string_view v(t.data(), std::min(limit, len()));
        const size_t at = v.rfind(pat);
        return at == std::u16string_view::npos ? 0 : static_cast<int>(at) + 1;
    }
    // 1-based position of the first match starting at or after the 1-based `from`, or 0. A `from`
    // below 1 finds nothing.
    int firstFrom(std::u16string_view pat, int from) const {
        if (from < 1)
            return 0;
        const size_t at = std::u16string_view(t).find(pat, from - 1);
        return at == std::u16string_view::npos ? 0 : static_cast<int>(at) + 1;
    }
    // Inclusive 1-based substring, clamped to the text. It is empty when b < a, so mid(2, 3) of
    // "a<b" is "<b" and mid(3, 2) is empty.
    QString mid(int a, int b) const {
        a = std::max(a, 1);
        b = std::min(b, len());
        return b < a ? QString() : QString::fromStdU16String(t.substr(a - 1, b - a + 1));
    }
};

// Strips spaces only. Tabs and line breaks stay, as in the rules it restates.
QString trimBlanks(QString s) {
    while (s.startsWith(' '))
        s.remove(0, 1);
    while (s.endsWith(' '))
        s.chop(1);
    return s;
}

// Smallest positive value below `fallback`. Zeros, meaning "not found", are skipped: minFound({0,
// 5, 3}, 10) is 3 and minFound({0}, 10) is 10.
int minFound(std::initializer_list<int> ps, int fallback) {
    int m = fallback;
    for (int p : ps)
        if (p > 0 && p < m)
            m = p;
    return m;
}

// Sub-context for a caret k units into style text. Outside an open brace it is 0, and with neither
// brace found 0 < 0 fails. Inside, a ":" after both the "{" and the last ";" gives 1024, otherwise
// 512. "P { color: re" (k 13): "{" at 3, ":" at 10, no ";", so 1024. "P { color: red; mar": ";" at
// 15 is after ":" at 10, so 512.
int refStyle(const Ref& x, int k) {
    const int bo = x.lastBefore(u"{", k), bc = x.lastBefore(u"}", k);
    if (!(bc < bo))
        return 0;
    const int co = x.lastBefore(u":", k), sc = x.lastBefore(u";", k);
    return (sc < co && bo < co) ? 1024 : 512;
}

// The ">" that ends the tag at `lt`: the first after it outside a value
// opened by "=" and a quote; with that quote never closed, the first at all.
int refTagClose(const Ref& x, int lt) {
    // i is 0-based, so starting at lt begins just after the "<", which sits at 0-based lt - 1.
    for (int i = lt; i < x.len(); ++i) {
        if (x.t[i] == u'>')
            return i + 1;
        if (x.t[i] != u'=')
            continue;
        // Blanks between "=" and a quote are skipped. A quote not preceded by "=" is ordinary
        // text, so its ">" can close the tag.
        int q = i + 1;
        while (q < x.len() && std::u16string_view(u" \t\r\n\f").find(x.t[q]) != std::u16string_view::npos)
            ++q;
        if (q < x.len() && (x.t[q] == u'"' || x.t[q] == u'\'')) {
            const size_t close = x.t.find(x.t[q], size_t(q) + 1);
            // With the opening quote never closed, the tag ends at the first ">" after the "<",
            // quoted or not.
            if (close == std::u16string::npos)
                return x.firstFrom(u">", lt + 1);
            // Jumps to the closing quote, so the loop's ++i resumes after it. "<P TITLE=\"Price >
            // 10\" STYLE=\"red\">" therefore closes at 34, not at the ">" in the value.
            i = int(close);
        }
    }
    return 0;
}

// Reference for HTML and ASP, with c the count of units before the caret. Server blocks win first,
// then a closed tag or text, then an open tag, then comments.
CaretContext refHtml(const Ref& x, int c, bool asp) {
    CaretContext r;
    // A "<" before anything but a letter, "/", "!", "?" or "%" is text.
    int lt = x.lastBefore(u"<", c);
    // x.t[lt] is the unit right after the "<". It is checked only when that unit lies before the
    // caret, so a "<" just typed ("x <5 <|") still counts as a tag start, while "<5" is stepped
    // over.
    while (lt > 0 && lt < c && !QString(QChar(x.t[std::size_t(lt)])).contains(QRegularExpression("[A-Za-z/!?%]")))
        lt = x.lastBefore(u"<", lt - 1);
    // Last comment opening and closing wholly before the caret. Comparing them tells whether a
    // comment is still open.
    const int co = x.lastBefore(u"<!--", c), cc = x.lastBefore(u"-->", c);
    const int ao = asp ? x.lastBefore(u"<%", c) : 0, ac = asp ? x.lastBefore(u"%>", c) : 0;
    // Comment context from start s. tagEnd is the 1-based position of the ">" of "-->": "<!-- a|
    // -->" gives 8 + 2 = 10. Unclosed, it is one past the end. Then the tag name just before the
    // comment may turn it into a style block, restating tagStart, currentTag and the sub-context,
    // or into a script block.
    auto comment = [&](int s, bool inside) {
        r.currentTagComplete = true;
        r.context = 4;
        r.tagStart = s;
        const int f = x.firstFrom(u"-->", s);
        r.tagEnd = f ? f + 2 : x.len() + 1;
        r.currentTagComplete = f != 0;
        const int p = x.lastBefore(u"<", s - 1);
        if (!p)
            return;
        const int e = minFound(
            {x.firstFrom(u">", p), x.firstFrom(u" ", p), x.firstFrom(u"\r\n", p), x.firstFrom(u"\t", p)}, s);
        const QString name = trimBlanks(x.mid(p + 1, e - 1)).toUpper();
        if (name == "STYLE") {
            r.context = 8;
            if (inside)
                r.tagStart = p;
            r.currentTag = x.mid(r.tagStart + 1, r.tagEnd - 1);
            r.subContext = refStyle(Ref{r.currentTag.toStdU16String()}, c - r.tagStart);
        } else if (name == "SCRIPT") {
            r.context = 16;
        }
    };
    // An open server block is decided before tags and comments. "<% x| %> y" finds "%>" at 6, so
    // tagEnd is its ">" at 7. Unclosed, tagEnd is the text's length.
    if (ao > ac) {
        r.currentTagComplete = true;
        r.context = 32;
        r.tagStart = ao;
        const int f = x.firstFrom(u"%>", ao);
        r.tagEnd = f ? f + 1 : x.len();
        r.currentTagComplete = f != 0;
        return r;
    }
    // The nearest tag start that opens a comment is treated as a comment, not a tag.
    const bool ltComment = lt > 0 && x.t.compare(lt - 1, 4, u"<!--") == 0;
    const int close = lt == 0 || ltComment ? 0 : refTagClose(x, lt);
    // For a comment start, any ">" before the caret ends it. For a tag, only its own closing ">",
    // and only once it is at or before the caret.
    const int gt = ltComment ? x.lastBefore(u">", c) : (close > 0 && close <= c ? close : 0);
    // No "<", or a tag already closed before the caret: plain text, unless a comment is still
    // open. "<p>ab|c" closes at 3, before caret 5, so it is text.
    if (lt == 0 || (gt > 0 && gt >= lt)) {
        if (cc < co)
            comment(co, false);
        return r;
    }
    // Tag case: the "<" lies after the last comment opening and closing, and no comment is left
    // open.
    if (!ltComment && co < lt && cc < lt && co <= cc) {
        // n is the first "<" at or after the caret (1-based c + 1). A later "<" before the ">"
        // cuts the tag short: "<B| x <I>" has n 6 before the close at 9, so tagEnd is 5 and the
        // tag is incomplete.
        const int n = x.firstFrom(u"<", c + 1), g = close;
        r.tagStart = lt;
        if (g > 0 && !(n > 0 && n < g)) {
            r.currentTag = x.mid(lt + 1, g - 1);
            r.tagEnd = g;
            r.currentTagComplete = true;
        } else if (n > 0) {
            r.currentTag = x.mid(lt + 1, n - 1);
            r.tagEnd = n - 1;
        } else {
            r.currentTag = x.mid(lt + 1, x.len());
            r.tagEnd = x.len();
        }
        // indexOf is 0-based and -1 when absent, so + 1 turns it into a 1-based position and
        // "absent" into 0, which minFound skips.
        const int nameEnd = minFound({static_cast<int>(r.currentTag.indexOf(' ')) + 1,
                                      static_cast<int>(r.currentTag.indexOf('\t')) + 1,
                                      static_cast<int>(r.currentTag.indexOf("\r\n")) + 1,
                                      static_cast<int>(r.currentTag.indexOf('<')) + 1},
                                     r.currentTag.size() + 1);
        r.currentTagName = trimBlanks(r.currentTag.left(nameEnd - 1)).toUpper();
        // Names starting with "!" or "?" get context 2 instead of 1.
        r.context = (r.currentTagName.startsWith('!') || r.currentTagName.startsWith('?')) ? 2 : 1;
        // a is the 1-based position just after the caret, q the last quote before it, e the last
        // "=".
        const int a = c + 1, q = x.lastBefore(u"\"", c), e = x.lastBefore(u"=", c);
        bool quoted = false;
        // Inside a quoted value only when the first quote after the last "=" opens before the
        // caret and its partner does not close before it. "<A HREF=\"|" is inside. "<A HREF=\"x\"
        // |>" has its partner at 11 < 13, so it is outside.
        if (q > lt) {
            const int q1 = x.firstFrom(u"\"", e);
            const int q2 = q1 ? x.firstFrom(u"\"", q1 + 1) : 0;
            quoted = !(q1 >= a || q1 < 1 || (q2 > 0 && q2 < a));
        }
        // Inside quotes, the search for the attribute name starts before the "=", so a blank in
        // the value starts no new name. "<A TITLE=\"a b|\">" still finds TITLE.
        const int lim = quoted ? e - 1 : c;
        const int b = x.lastBefore(u" ", lim), tb = x.lastBefore(u"\t", lim), cr = x.lastBefore(u"\r\n", lim);
        const int sep = std::max({b, tb, cr});
        // A name after CR LF starts two units on, after a blank or tab one unit on.
        const int start = sep == 0 ? 0 : (sep == cr ? sep + 2 : sep + 1);
        // Only a word past the tag name can be an attribute. "<A HREF=|" starts at 4, past 1 + 1.
        if (start > r.tagStart + r.currentTagName.size()) {
            const int end = minFound({x.firstFrom(u" ", start), x.firstFrom(u"\r\n", start),
                                      x.firstFrom(u"\t", start), x.firstFrom(u"=", start)},
                                     r.currentTag.size() + r.tagStart + 1);
            r.currentAttrName = x.mid(start, end - 1).toUpper();
            if (!trimBlanks(r.currentAttrName).isEmpty()) {
                const int f = x.firstFrom(u"=", start);
                // An "=" right at the name's end and before the caret means a value, 256 quoted or
                // 128 not. Otherwise the name gives 64: "<A HREF|=" has its "=" at 8, not before a
                // = 8.
                r.subContext = (f > 0 && f < a && f == end) ? (quoted ? 256 : 128) : 64;
            }
        }
    } else if (ltComment || cc < co) {
        comment(ltComment ? lt : co, true);
    }
    return r;
}

TEST(CaretContext, AgreesWithLiteralRulesOnRandomDocuments) {
    // A fixed seed makes every run draw the same 60 documents, so a failure can be repeated.
    std::mt19937 rng(20261212);
    // With characters that share a byte with "-", "%" or "<" (the searches go by bytes).
    const std::u16string alphabet = u"<<>>!--%\"\"= \t\r\n{}:;#abSTYLEscript\u2D2D\u012D\u3C25";
    for (int doc = 0; doc < 60; ++doc) {
        std::u16string text;
        const int n = 20 + static_cast<int>(rng() % 120);
        for (int i = 0; i < n; ++i) {
            const char16_t ch = alphabet[rng() % alphabet.size()];
            // "\r" becomes CR LF and "\n" a blank, so line breaks are always CR LF, as parseDoc
            // writes them.
            text += ch == u'\r'   ? std::u16string(u"\r\n")
                    : ch == u'\n' ? std::u16string(u" ")
                                  : std::u16string(1, ch);
        }
        const Ref ref{text};
        platform::TextMarks comments(editor::CommentMarkers());
        comments.rebuild(text);
        platform::TextMarks blocks(editor::BlockMarkers());
        blocks.rebuild(text);
        for (int kind : {editor::DocHtml, editor::DocAsp, editor::DocStyleSheet}) {
            for (int c = 0; c <= ref.len(); ++c) {
                const CaretContext got = AnalyseCaret(text, c, kind);
                // The comment marks alone, then with the block marks, must leave the answer
                // unchanged.
                ASSERT_EQ(AnalyseCaret(text, c, kind, false, &comments), got) << "with the comment marks";
                ASSERT_EQ(AnalyseCaret(text, c, kind, false, &comments, &blocks), got)
                    << "with the block marks";
                // The text box hands the text over in two pieces, cut where it was last edited.
                const std::size_t cut = rng() % (text.size() + 1);
                // The same text as two views cut at a random point must give the same answer as
                // the whole text.
                const platform::SplitText split(std::u16string_view(text).substr(0, cut),
                                                std::u16string_view(text).substr(cut));
                ASSERT_EQ(AnalyseCaret(split, c, kind, false, &comments, &blocks), got) << "cut at " << cut;
                // A style sheet's expectation is context 8 with refStyle's sub-context and every
                // other field zero or empty. HTML and ASP come from refHtml, with server blocks
                // only for ASP.
                const CaretContext want = kind == editor::DocStyleSheet
                                              ? CaretContext{8, refStyle(ref, c), 0, 0, {}, {}, {}, false}
                                              : refHtml(ref, c, kind == editor::DocAsp);
                ASSERT_EQ(got, want) << "kind " << kind << " caret " << c << " in "
                                     << QString::fromStdU16String(text).toStdString();
            }
        }
        for (int c = 0; c <= ref.len(); ++c) {
            const std::size_t cut = rng() % (text.size() + 1);
            const platform::SplitText split(std::u16string_view(text).substr(0, cut),
                                            std::u16string_view(text).substr(cut));
            // Perl has no literal reference here. It is only checked to give the same answer on
            // split text as on whole text.
            ASSERT_EQ(AnalyseCaret(split, c, editor::DocPerl), AnalyseCaret(text, c, editor::DocPerl))
                << "Perl, cut at " << cut;
        }
    }
}

} // namespace
