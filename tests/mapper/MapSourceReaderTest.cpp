#include "Dev/TQMapper/MapSourceReader.h"

#include "platform/VbError.h"
#include "tests/mapper/MapperTestSupport.h"

#include <gtest/gtest.h>

using MapSourceReader::NextCoordinate;
using MapSourceReader::ReadTagAttribute;

TEST(ReadTagAttribute, ValuesAsTheTagHoldsThem) {
    struct Case {
        const char* name;
        const char* tag;
        const char* kind;
        const char* value;
    };
    const Case cases[] = {
        {"HREF", "<AREA href=\"A Page.html\">", "", "A Page.html"},
        {"HREF", "<AREA HREF=page.html ALT=x>", "", "page.html"},
        {"HREF", "<AREA HREF=page.html>", "", "page.html"},
        // Blanks around "=" belong to neither name nor value, as in HTML.
        {"ALT", "<AREA ALT = \"x\">", "", "x"},
        {"ALT", "<AREA ALT= \"x\">", "", "x"},
        {"ALT", "<AREA ALT =\"x\">", "", "x"},
        {"ALT", "<AREA\n  ALT\n=\n'x'>", "", "x"},
        {"ALT", "<AREA ALT>", "", ""},
        // Single quotes hold a value whole, double quotes and all.
        {"ALT", "<AREA ALT='two words'>", "", "two words"},
        {"HREF", "<AREA HREF='single \"double\" quoted' ALT=x>", "", "single \"double\" quoted"},
        {"ALT", "<AREA HREF='a ALT=b' ALT=\"it's\">", "", "it's"},
        {"ALT", "<AREA ALT=it's HREF=x>", "", "it's"},
        // Character references read as the characters they stand for, as a
        // browser reads them in a value.
        {"ALT", "<AREA ALT=\"a &lt;b&gt;\">", "", "a <b>"},
        {"HREF", "<AREA HREF=\"a.html?x=1&amp;y=2\">", "", "a.html?x=1&y=2"},
        {"ALT", "<AREA ALT='Tom &amp; Jerry'>", "", "Tom & Jerry"},
        {"ALT", "<AREA ALT=\"&#22259;&#x56f3;&copy;\">", "", "\u56f3\u56f3\u00a9"},
        {"HREF", "<AREA HREF=a.html?x=1&copy=2&y>", "", "a.html?x=1&copy=2&y"},
        {"ALT", "<AREA ALT=\"&nosuch; & &#;\">", "", "&nosuch; & &#;"},
        // Names on lines of their own, as real pages write them.
        {"HREF", "<AREA SHAPE=rect\r\n\tHREF=\"a.html\">", "", "a.html"},
        {"TITLE", "<AREA TITLE=\"t\"HREF=\"a.html\">", "", "t"},
        {"HREF", "<AREA TITLE=\"t\"HREF=\"a.html\">", "", "a.html"},
        {"ALT", "<AREA ALT=a\"b\" HREF=x>", "", "a\"b\""},
        {"NAME", "<AREA HREF=x>", "", ""},
        // A "/" between attributes parts them as a blank does.
        {"ALT", "<AREA HREF=x /ALT=y>", "", "y"},
        {"ALT", "<AREA/ALT=y>", "", "y"},
        // A name inside another attribute's quoted value is no attribute.
        {"ID", "<AREA ALT=\"see ID=7\" ID=\"9\">", "", "9"},
        {"ID", "<AREA onClick=\"var id=3\">", "", ""},
        {"NOHREF", "<AREA ALT=\"a nohref word\">", "FLAG", ""},
        {"NOHREF", "<AREA\tALT=\"a nohref\" NOHREF>", "FLAG", "TRUE"},
        {"HREF", "<AREA ALT=a\"b HREF=c\">", "", "c\""},
        {"NOHREF", "<AREA NOHREF>", "FLAG", "TRUE"},
        {"NOHREF", "<AREA HREF=x>", "FLAG", ""},
        // A ">" inside quotes is part of the value; a quote entity is a quote.
        {"ONCLICK", "<AREA onClick=\"if (a > b) go()\">", "", "if (a > b) go()"},
        {"ALT", "<AREA ALT=\"say &quot;hi&quot;\">", "", "say \"hi\""},
        // A quote never closed runs to the tag's end.
        {"ALT", "<AREA ALT=\"open> HREF=x", "", "open"},
        {"ALT", "<AREA ALT=\"open", "", "open"},
        {"ALT", "<AREA ALT=", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadTagAttribute(c.name, QString::fromUtf8(c.tag, qsizetype(strlen(c.tag))), c.kind),
                  QString::fromUtf8(c.value))
            << c.tag;
    EXPECT_EQ(ReadTagAttribute("ALT", QString::fromLatin1("<AREA ALT=ab\0cd>", 16)), "ab");
}

TEST(NextCoordinate, ReadsCommaSeparatedNumbers) {
    struct Case {
        const char* text;
        std::vector<std::pair<qint32, qint32>> reads; // value, Start after
    };
    const Case cases[] = {
        {"10,20", {{10, 4}, {20, 0}}},
        {"", {{0, 0}}},
        {"5,", {{5, 3}, {0, 0}}},
        {" 1 2 , \t-3", {{12, 7}, {-3, 0}}},
        {"10.5,11.5,-2.5,abc,7x", {{10, 6}, {12, 11}, {-2, 16}, {0, 20}, {7, 0}}},
        {"&H10,&O17,1e3", {{16, 6}, {15, 11}, {1000, 0}}},
        {"2147483647,-2147483648", {{2147483647, 12}, {-2147483647 - 1, 0}}},
    };
    for (const Case& c : cases) {
        qint32 start = 1;
        for (const auto& [value, after] : c.reads) {
            EXPECT_EQ(NextCoordinate(c.text, start), value) << c.text;
            EXPECT_EQ(start, after) << c.text;
        }
    }
}

TEST(NextCoordinate, ANumberBeyondThirtyTwoBitsIsAnOverflow) {
    for (const char* text : {"2147483648", "-2147483649", "1e30", "99999999999999999999999"}) {
        qint32 start = 1;
        try {
            NextCoordinate(text, start);
            ADD_FAILURE() << text;
        } catch (const platform::VbError& error) {
            EXPECT_EQ(error.number(), 6) << text;
        }
    }
}
