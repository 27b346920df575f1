// The snippet file: start text, the bytes FF 3C FF, end text; written as
// UTF-8, older files in Windows-1252 still read.
#include "panes/SnippetFile.h"

#include "../support/TestEnvironment.h"
#include "platform/VbError.h"

#include <QFile>
#include <gtest/gtest.h>

using panes::ParseSnippet;

// Each case is raw file bytes with the start and end texts they should read as. The cut is at the
// first FF 3C FF, and the rest, including any later separator, is end text kept byte for byte.
// Only spaces are trimmed from the start text: "  <P>\t " gives "<P>\t", while CR, LF and tab
// stay. Bytes with no separator are all start text. Lone FF bytes come back as U+00FF, and 80, 93
// and 94 as the Windows-1252 letters shown.
TEST(SnippetFile, ReadingSplitsAtTheFirstSeparatorAndTrimsOnlyTheStartTextsSpaces) {
    const struct {
        QByteArray bytes;
        QString start;
        QString end;
    } cases[] = {
        {QByteArray("<B>\xFF<\xFF</B>"), "<B>", "</B>"},
        {QByteArray("  <P>\t \xFF<\xFF  </P>  "), "<P>\t", "  </P>  "},
        {QByteArray("\r\n <UL>\r\n \xFF<\xFF</UL>"), "\r\n <UL>\r\n", "</UL>"},
        {QByteArray("a\xFF<\xFF"
                    "b\xFF<\xFF"
                    "c"),
         "a", QString("b") + QChar(0xFF) + "<" + QChar(0xFF) + "c"},
        {QByteArray("  no separator  "), "no separator", ""},
        {QByteArray(), "", ""},
        {QByteArray("\xFF<\xFF"), "", ""},
        {QByteArray("caf\xE9 \x80\xFF<\xFF\x93q\x94"), QString("caf\u00E9 \u20AC"), QString("\u201Cq\u201D")},
        {QByteArray("\xFF<x\xFF"), QString(QChar(0xFF)) + "<x" + QChar(0xFF), ""},
    };
    // The input's hex in each failure message tells which case failed.
    for (const auto& c : cases) {
        const panes::Snippet s = ParseSnippet(c.bytes);
        EXPECT_EQ(s.start, c.start) << c.bytes.toHex().constData();
        EXPECT_EQ(s.end, c.end) << c.bytes.toHex().constData();
    }
}

// The file holds the start text unchanged, leading space included, with é as the UTF-8 bytes C3
// A9. Reading it back trims that space but keeps the trailing "\r\n". The shown name goes by the
// cases below: "a.b.tqs" gives "a" and " table .tqs" gives "table".
TEST(SnippetFile, WritingKeepsBothTextsExactlyAndReadsBack) {
    const QString file = testenv::makeTempDir("snip") + "/a.b.tqs";
    panes::WriteSnippet(file, " <A HREF=\"\u00E9\">\r\n", " </A> ");
    QFile raw(file);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_EQ(raw.readAll(), QByteArray(" <A HREF=\"\xC3\xA9\">\r\n\xFF<\xFF </A> "));
    const panes::Snippet back = panes::ReadSnippet(file);
    EXPECT_EQ(back.start, "<A HREF=\"\u00E9\">\r\n");
    EXPECT_EQ(back.end, " </A> ");
    EXPECT_EQ(panes::SnippetShownName("a.b.tqs"), "a");
    EXPECT_EQ(panes::SnippetShownName(" table .tqs"), "table");
}

// No start text here begins or ends with a space, because reading trims those. U+00FF "<" U+00FF
// inside a text is written as C3 BF 3C C3 BF in UTF-8, so it never matches the FF 3C FF separator.
TEST(SnippetFile, EveryTextReadsBackAsItWasWritten) {
    const QString file = testenv::makeTempDir("snip") + "/round.tqs";
    const std::pair<QString, QString> cases[] = {
        {QString::fromUtf8("\u4E2D\u6587 \u2192 \u0416"), QString::fromUtf8("\U0001F600 end")},
        {QString::fromUtf8("ends in \u00FF<"), QString::fromUtf8("<\u00FF after")},
        {QString::fromUtf8("holds \u00FF\u2039\u00FF and \u00FF<\u00FF"), QString::fromUtf8("\u00FF<\u00FF")},
        {"", ""},
    };
    for (const auto& [start, end] : cases) {
        panes::WriteSnippet(file, start, end);
        const panes::Snippet back = panes::ReadSnippet(file);
        EXPECT_EQ(back.start, start);
        EXPECT_EQ(back.end, end);
    }
}

// A missing file must raise VbError number 53 rather than return an empty Snippet.
TEST(SnippetFile, AMissingFileIsAFileErrorNotAnEmptySnippet) {
    try {
        panes::ReadSnippet(testenv::makeTempDir("none") + "/gone.tqs");
        FAIL() << "no error";
    } catch (const platform::VbError& e) {
        EXPECT_EQ(e.number(), 53);
    }
}
