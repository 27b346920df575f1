#include "core/TagText.h"

#include "editor/clsTag.h"

#include <gtest/gtest.h>

using modMain::AttrStyleFlag;
using modMain::GetAttributeValue;
using modMain::GetTagAttributes;
using modMain::SplitTag;

namespace {

struct AttributeCase {
    const char* tag;
    const char* name;
    int style;
    bool remove;
    const char* value;
    const char* tagAfter;
};

void PrintTo(const AttributeCase& c, std::ostream* os) {
    *os << c.tag << " / " << c.name << (c.remove ? " (remove)" : "");
}

class AttributeValue : public testing::TestWithParam<AttributeCase> {};

TEST_P(AttributeValue, ValueAndTagText) {
    const AttributeCase& c = GetParam();
    QString tag = QString::fromUtf8(c.tag);
    EXPECT_EQ(GetAttributeValue(QString::fromUtf8(c.name), tag, c.style, c.remove),
              QString::fromUtf8(c.value));
    EXPECT_EQ(tag, QString::fromUtf8(c.tagAfter));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AttributeValue,
    testing::Values(
        AttributeCase{"<A HREF=\"x y.html\" TARGET=_top>", "HREF", 0, false, "x y.html",
                      " <A HREF=\"x y.html\" TARGET=_top>"},
        AttributeCase{"<A HREF=\"x y.html\" TARGET=_top>", "href", 0, false, "x y.html",
                      " <A HREF=\"x y.html\" TARGET=_top>"},
        // An unquoted value at the end stops before the tag's closing ">".
        AttributeCase{"<A HREF=\"x y.html\" TARGET=_top>", "TARGET", 0, false, "_top",
                      " <A HREF=\"x y.html\" TARGET=_top>"},
        AttributeCase{"<A HREF=\"x y.html\" TARGET=_top>", "NAME", 0, false, "",
                      " <A HREF=\"x y.html\" TARGET=_top>"},
        AttributeCase{"<A HREF=\"x y.html\" TARGET=_top>", "HREF", 0, true, "x y.html", "<A TARGET=_top>"},
        // Removing the last attribute keeps the closing ">".
        AttributeCase{"<A HREF=\"x\" TARGET=_top>", "TARGET", 0, true, "_top", "<A HREF=\"x\" >"},
        AttributeCase{"<IMG SRC=a.gif/>", "SRC", 0, false, "a.gif", " <IMG SRC=a.gif/>"},
        AttributeCase{"<TD NOWRAP WIDTH=5>", "NOWRAP", AttrStyleFlag, false, "[Specify]",
                      " <TD NOWRAP WIDTH=5>"},
        AttributeCase{"<TD NOWRAP WIDTH=5>", "NOWRAP", AttrStyleFlag, true, "[Specify]", "<TD WIDTH=5>"},
        // A flag name matches only as a whole name.
        AttributeCase{"<DL COMPACTX>", "COMPACT", AttrStyleFlag, true, "", " <DL COMPACTX>"},
        AttributeCase{"<DL COMPACTX COMPACT>", "COMPACT", AttrStyleFlag, true, "[Specify]", "<DL COMPACTX >"},
        AttributeCase{"<DL COMPACT>", "compact", AttrStyleFlag, false, "[Specify]", " <DL COMPACT>"},
        AttributeCase{"<TD WIDTH= 5>", "WIDTH", 0, false, "", " <TD WIDTH= 5>"},
        AttributeCase{"<IMG\r\nSRC=a.gif>", "SRC", 0, false, "a.gif", " <IMG  SRC=a.gif>"},
        AttributeCase{"\r\n<B>  ", "X", 0, false, "", "   <B>"},
        AttributeCase{"<P ALIGN=\"left>", "ALIGN", 0, false, "left>", " <P ALIGN=\"left>"},
        AttributeCase{"<P A=x\"y B=1>", "A", 0, false, "x\"y", " <P A=x\"y B=1>"},
        AttributeCase{"HREF=first", "HREF", 0, false, "first", " HREF=first"},
        // Single quotes hold a value with double quotes whole.
        AttributeCase{"<P STYLE='font-family: \"Noto Sans\"; background: url(\"a b.png\")' ID=x>", "STYLE", 0,
                      true, "font-family: \"Noto Sans\"; background: url(\"a b.png\")", "<P ID=x>"},
        AttributeCase{"<P TITLE='it\"s' ALT=\"it's\">", "ALT", 0, false, "it's",
                      " <P TITLE='it\"s' ALT=\"it's\">"},
        AttributeCase{"<P TITLE='open>", "TITLE", 0, false, "open>", " <P TITLE='open>"},
        AttributeCase{"", "HREF", 0, true, "", " "}));

struct SplitCase {
    const char* tag;
    const char* name;
    const char* attributes;
    bool container;
    const char* inside;
};

class SplitTagCases : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitTagCases, Outputs) {
    const SplitCase& c = GetParam();
    QString text = QString::fromUtf8(c.tag);
    QString name = "stale";
    QString attributes = "stale";
    bool container = false;
    SplitTag(text, name, attributes, container);
    EXPECT_EQ(name, QString::fromUtf8(c.name));
    EXPECT_EQ(attributes, QString::fromUtf8(c.attributes));
    EXPECT_EQ(container, c.container);
    EXPECT_EQ(text, QString::fromUtf8(c.inside));
}

INSTANTIATE_TEST_SUITE_P(Cases, SplitTagCases,
                         testing::Values(SplitCase{"<BR/>", "BR", "", false, "BR"},
                                         SplitCase{"<HR SIZE=2>", "HR", "SIZE=2", true, "HR SIZE=2"},
                                         SplitCase{"no tag", "", "", true, "no tag"},
                                         SplitCase{"</>", "/", "", true, "/"},
                                         SplitCase{"x<img\tsrc=a />y", "IMG", "src=a ", false, "img\tsrc=a "},
                                         SplitCase{"<td\r\nwidth=1>", "TD", "width=1", true, "td\r\nwidth=1"},
                                         SplitCase{"<td\nwidth=1", "TD\nWIDTH=1", "", true, "td\nwidth=1"},
                                         SplitCase{"<", "", "", true, ""}));

TEST(TagAttributes, Cases) {
    const std::pair<const char*, const char*> cases[] = {
        {"<IMG SRC=a.gif />", "SRC=a.gif "},
        {"<BR>", ""},
        {"<BR >", ""},
        {"<HR\r\nNOSHADE>", "\nNOSHADE"},
        {"<A  />", ""},
        {"<A HREF=x>", "HREF=x"},
        {"<P >>", ">"},
        {"<P X=/>", "X="},
    };
    for (const auto& [tag, attributes] : cases)
        EXPECT_EQ(GetTagAttributes(QString::fromUtf8(tag)), QString::fromUtf8(attributes)) << tag;
}

TEST(TagRecord, DuplicateIdsAreIgnoredWithoutRegardToCase) {
    clsTag tag;
    tag.AddAttribute("HREF");
    tag.AddAttribute("NAME");
    tag.AddAttribute("HREF");
    tag.AddAttribute("href");
    tag.AddEvent("ONCLICK");
    tag.AddEvent("ONCLICK");
    EXPECT_EQ(tag.Attributes.Items(), (QStringList{"HREF", "NAME"}));
    EXPECT_EQ(tag.Events.Count(), 1);
    EXPECT_EQ(tag.Attributes.Item(2), "NAME");
    EXPECT_EQ(tag.Attributes.Item(3), "");
}

} // namespace

// A ">" inside a quoted value is part of the value, wherever the program
// looks for a tag's end; a quote never closed hides nothing.
TEST(TagCloseAt, QuotedValuesHideTheirAngleBrackets) {
    struct Case {
        const char* text;
        qsizetype end;
    };
    const Case cases[] = {
        {"<AREA HREF=x>", 12},
        {"<AREA ALT=\"a>b\">", 15},
        {"<AREA ALT=a\"b>c\">", 13},
        {"<AREA ALT=\"a>b", 12},
        {"<AREA ALT=\"ab", -1},
        {"<AREA", -1},
        {"<AREA ALT='a>b'>", 15},
        {"<AREA ALT = 'a>b'>", 17},
        {"<AREA ALT=it's>b'>", 14},
        {"<P TITLE=\"Price > 10\" STYLE=\"color: red\">", 40},
        {"<A onclick=\"if (a > b) go()\">x</A>", 28},
        {"x <B TITLE='>'>", 14},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(modMain::TagCloseAt(QStringView(text), text.indexOf(u'<')), c.end) << c.text;
    }
}

// A walk over a text's tags that hands each search what the ones before
// learnt (where a quote or a ">" is missing) finds every tag's end where a
// search on its own finds it, whether the quotes close or not.
TEST(TagCloseAt, AWalkThatRemembersWhatIsMissingFindsEachEndAsASearchAlone) {
    const char* texts[] = {
        "<a b=\"x> <c d='y> <e f=\"g\"> <h i='j'>",
        "<a b=\"x> <c d=\"y> <e f=\"z> tail",
        "<a b='1> <a b='2> <a b='3> <a b=\"4\">",
        "<a b=\"x> <c> < d e=\"",
        "<a b=\"x <c d='y <e",
        "<p>plain</p><a href='x'>y</a>",
        "<b <b <b <b a=\"1\" <b",
    };
    for (const char* raw : texts) {
        const QString text = QString::fromLatin1(raw);
        modMain::TagCloseMemo memo;
        for (qsizetype open = text.indexOf(u'<'); open >= 0; open = text.indexOf(u'<', open + 1)) {
            EXPECT_EQ(modMain::TagCloseAt(QStringView(text), open, &memo),
                      modMain::TagCloseAt(QStringView(text), open))
                << raw << " at " << open;
        }
    }
}

TEST(SplitTag, AQuotedGreaterThanSignStaysInTheValue) {
    QString tag = QStringLiteral("<P TITLE=\"Price > 10\" STYLE=\"color: red\">");
    QString name;
    QString attributes;
    bool container = false;
    modMain::SplitTag(tag, name, attributes, container);
    EXPECT_EQ(name, QStringLiteral("P"));
    EXPECT_EQ(attributes, QStringLiteral("TITLE=\"Price > 10\" STYLE=\"color: red\""));
}
