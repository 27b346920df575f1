/*
 * Tests the RTF writer and reader as a pair. It checks the writer's header, colour table and
 * escapes, and that text and per-character looks survive the writer, the reader and a RichTextBox.
 * It also checks progress callbacks that can cancel, and the reader's handling of its control-word
 * subset and of broken, deeply nested and randomly damaged input. Sample gives one document
 * holding every escape and colour kind. Looks flattens runs to one format per character, so two
 * documents compare equal however their runs are split.
 */
#include "platform/RichTextBox.h"
#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"

#include <gtest/gtest.h>
#include <random>

using platform::RichTextBox;
using platform::RtfCharFormat;
using platform::RtfDocument;
using platform::RtfReader;
using platform::RtfWriter;

namespace {

// Each character's look, for comparing documents character by character.
std::vector<RtfCharFormat> Looks(const RtfDocument& doc) {
    std::vector<RtfCharFormat> out;
    for (const auto& run : doc.runs)
        out.insert(out.end(), static_cast<std::size_t>(run.length), run.format);
    return out;
}

RtfDocument Sample() {
    RtfDocument doc;
    // Colours are stored with red in the low byte: 0x800000 is blue 128 and 255 is pure red, as
    // the colour table check below shows.
    doc.append(u"<p class=\"x\">", {false, false, 0x800000});
    // This run needs every kind of escape: é and € fit the ANSI code page, 中 does not, the grin is
    // a surrogate pair, and braces, backslash, tab and newline are RTF-special.
    doc.append(u"Caf\u00e9 \u20ac \u4e2d \U0001F600 {brace} back\\slash\ttab\n", {true, false, 255});
    doc.append(u"\u00a0nbsp\nnext line", {false, true, RtfCharFormat::AutoColor});
    doc.append(u"</p>", {true, true, 0});
    return doc;
}

TEST(Rtf, WriterFollowsTheColouriserConventions) {
    const QString rtf = RtfWriter::Write(Sample());
    EXPECT_TRUE(
        rtf.startsWith(R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fnil\fcharset0 Courier New;}})"));
    // The writer's table has no empty auto entry first, so index 0 is the first colour used
    // (0x800000) and the first run is written with \cf0.
    EXPECT_TRUE(rtf.contains(R"({\colortbl \red0\green0\blue128;\red255\green0\blue0;)"));
    EXPECT_TRUE(rtf.contains("\\par\r\n"));
    EXPECT_TRUE(rtf.contains("\\cf0 <p"));
    // € has no Latin-1 value but is byte 0x80 in code page 1252, so it is written as a hex escape.
    EXPECT_TRUE(rtf.contains("\\'80"));
    // 中 is U+4E2D, which is 20013 in decimal, written with one '?' as the fallback for readers
    // without Unicode.
    EXPECT_TRUE(rtf.contains("\\u20013?"));
    // The last run ends the document directly, with no closing paragraph mark.
    EXPECT_TRUE(rtf.endsWith("</p>}"));
    EXPECT_FALSE(RtfWriter::Write(RtfDocument{}).contains("colortbl"));
}

TEST(Rtf, WriterReaderRoundTripKeepsTextAndLooks) {
    const RtfDocument doc = Sample();
    // The second argument is the colour written for AutoColor text, so the round trip below must
    // see it in place of AutoColor.
    const RtfDocument back = RtfReader::Read(RtfWriter::Write(doc, 0x123456));
    EXPECT_EQ(back.text, doc.text);
    std::vector<RtfCharFormat> expected = Looks(doc);
    for (auto& f : expected) {
        if (f.color == RtfCharFormat::AutoColor)
            f.color = 0x123456; // auto text is written in the given colour
    }
    EXPECT_TRUE(Looks(back) == expected);
    EXPECT_EQ(back.fontName, "Courier New");
    // 20 half-points is a 10-point font.
    EXPECT_EQ(back.fontSizeHalfPoints, 20);
}

// Read within a live run, a long text says how far the reading has gone,
// and reads the same as at once; told to stop, it gives nothing.
TEST(Rtf, ReadingWithinARunIsHeardAndStops) {
    RtfDocument doc;
    for (int i = 0; i < 20000; ++i) {
        doc.append(QStringLiteral("<p>"), {true, false, 0x800000});
        doc.append(QStringLiteral("line %1\n").arg(i), {});
    }
    const QString rtf = RtfWriter::Write(doc);
    qint64 heard = 0;
    const std::optional<RtfDocument> read = RtfReader::Read(rtf, [&](qint64 done, qint64 total) {
        // Reading progress is measured against the RTF string's length and must rise strictly with
        // each report.
        EXPECT_EQ(total, rtf.size());
        EXPECT_GT(done, heard);
        heard = done;
        return true;
    });
    ASSERT_TRUE(read.has_value());
    EXPECT_GT(heard, 0);
    EXPECT_EQ(read->text, RtfReader::Read(rtf).text);
    EXPECT_TRUE(Looks(*read) == Looks(RtfReader::Read(rtf)));
    // A callback that returns false cancels the read, and the call gives an empty optional rather
    // than a partial document.
    EXPECT_FALSE(RtfReader::Read(rtf, [](qint64, qint64) { return false; }).has_value());
}

// Written within a live run, a long text says how far the writing has gone
// and writes the same as at once; told to stop, it gives nothing.
TEST(Rtf, WritingWithinARunIsHeardAndStops) {
    RtfDocument doc;
    for (int i = 0; i < 20000; ++i) {
        doc.append(QStringLiteral("<p>"), {true, false, 0x800000});
        doc.append(QStringLiteral("line %1\n").arg(i), {});
    }
    qint64 heard = 0;
    const std::optional<QString> written = RtfWriter::Write(doc, 0, [&](qint64 done, qint64 total) {
        // Writing progress is measured against the document's text length, not the output length.
        EXPECT_EQ(total, doc.text.size());
        EXPECT_GT(done, heard);
        heard = done;
        return true;
    });
    ASSERT_TRUE(written.has_value());
    // Reports must reach past half the text, so progress is heard through most of the write and
    // not only at the start.
    EXPECT_GT(heard, doc.text.size() / 2);
    EXPECT_EQ(*written, RtfWriter::Write(doc));
    EXPECT_FALSE(RtfWriter::Write(doc, 0, [](qint64, qint64) { return false; }).has_value());
}

TEST(Rtf, BoxRoundTripThroughTextRtf) {
    RichTextBox a;
    RichTextBox b;
    const RtfDocument doc = Sample();
    a.SetTextRTF(RtfWriter::Write(doc));
    b.SetTextRTF(a.TextRTF());
    // The box gives line ends as CR LF where the document holds "\n".
    EXPECT_EQ(b.Text(), QString(doc.text).replace("\n", "\r\n"));
    EXPECT_EQ(b.TextRTF(), a.TextRTF());
    // The first three characters are "<p " from the dark red, non-bold run.
    b.SetSelection(0, 3);
    EXPECT_EQ(b.SelColor(), 0x800000);
    EXPECT_FALSE(b.SelBold());
    // The last two characters are "p>" from the final bold italic run.
    b.SetSelection(b.TextLen() - 2, 2);
    EXPECT_TRUE(b.SelBold());
    EXPECT_TRUE(b.SelItalic());
}

struct ReaderCase {
    const char* name;
    const char* rtf;
    const char16_t* text;
};

TEST(Rtf, ReaderHandlesTheSubsetAndMalformedInput) {
    const ReaderCase cases[] = {
        {"escapes", R"({\rtf1 a\\b\{c\}d\'e9\'80\tab e\par f})", u"a\\b{c}d\u00e9\u20ac\te\nf"},
        {"unicode fallback", R"({\rtf1\uc1 x\u8364?y\u-10179?\u-8704?z})", u"x\u20acy\U0001F600z"},
        {"uc2 skips two", R"({\rtf1\uc2 \u8364\'80\'80w})", u"\u20acw"},
        {"skipped destinations", R"({\rtf1{\*\generator Riched20;}{\info{\title t}}{\stylesheet{x;}}body})",
         u"body"},
        {"unterminated group", R"({\rtf1 abc{\b def)", u"abcdef"},
        {"stray closing braces", R"({\rtf1 a}}}b)", u"a"},
        {"bad hex", R"({\rtf1 a\'zzb\'4})", u"azzb4"},
        {"huge numbers", R"({\rtf1\cf99999999999999999 a\u99999999999999 b\fs-5 c})", u"a\uffffc"},
        {"huge binary", R"({\rtf1 a\bin999999999 xyz)", u"a"},
        {"control word at end", R"({\rtf1 a\)", u"a"},
        {"empty", "", u""},
        {"line and specials", R"({\rtf1 a\line b\~c\lquote\rquote})", u"a\nb\u00a0c\u2018\u2019"},
        {"newlines ignored", "{\\rtf1 a\r\nb\\\r\nc}", u"ab\nc"},
    };
    for (const ReaderCase& c : cases)
        EXPECT_EQ(RtfReader::Read(QString::fromUtf8(c.rtf)).text, QString::fromUtf16(c.text)) << c.name;

    const RtfDocument colours =
        RtfReader::Read(uR"({\rtf1{\colortbl ;\red255\green0\blue0;}\cf1 r\cf0 a\cf7 b\plain\b c\b0\i d})");
    const std::vector<RtfCharFormat> looks = Looks(colours);
    // Five characters: r, a, b, c and d, one per format change.
    ASSERT_EQ(looks.size(), 5u);
    EXPECT_EQ(looks[0].color, 255);
    EXPECT_EQ(looks[1].color, RtfCharFormat::AutoColor); // the empty "auto" entry
    EXPECT_EQ(looks[2].color, RtfCharFormat::AutoColor); // no such entry
    EXPECT_TRUE(looks[3].bold);
    EXPECT_TRUE(looks[4].italic && !looks[4].bold);
}

TEST(Rtf, DeepNestingIsBoundedAndTheTextSurvives) {
    const QString deep =
        "{\\rtf1 " + QString("{").repeated(200000) + "x" + QString("}").repeated(200000) + "y}";
    EXPECT_EQ(RtfReader::Read(deep).text, "xy");
}

// Random damage to real rich text and plain noise: the reader always returns,
// and never makes up more characters than it was given.
TEST(Rtf, RandomizedMalformedInputNeverBreaksTheReader) {
    const QString seed = RtfWriter::Write(Sample());
    // Characters with meaning to RTF, so edits make plausible broken control words. std::size
    // counts the terminating null, hence the minus one when picking.
    const char16_t alphabet[] = u"{}\\'*;0123456789abcdefuxrtbicfpar -\r\n\u20ac";
    // A fixed seed makes every round reproducible from its number.
    std::mt19937 rng(20240601);
    for (int round = 0; round < 3000; ++round) {
        QString input = seed;
        const int edits = 1 + static_cast<int>(rng() % 12);
        for (int e = 0; e < edits && !input.isEmpty(); ++e) {
            const auto at = static_cast<qsizetype>(rng() % static_cast<unsigned>(input.size()));
            // Each edit deletes up to eight characters, inserts one, or truncates at the chosen
            // point.
            switch (rng() % 3) {
            case 0:
                input.remove(at, 1 + static_cast<qsizetype>(rng() % 8));
                break;
            case 1:
                input.insert(at, QChar(alphabet[rng() % (std::size(alphabet) - 1)]));
                break;
            default:
                input.truncate(at);
                break;
            }
        }
        // Every fourth round replaces the damaged RTF with 200 characters of pure noise.
        if (round % 4 == 0) {
            input.clear();
            for (int i = 0; i < 200; ++i)
                input.append(QChar(alphabet[rng() % (std::size(alphabet) - 1)]));
        }
        const RtfDocument doc = RtfReader::Read(input);
        qsizetype covered = 0;
        for (const auto& run : doc.runs)
            covered += run.length;
        // The runs must cover the text exactly, with no gaps or overlaps.
        ASSERT_EQ(covered, doc.text.size()) << round;
        // Output length is compared in UTF-16 units against the input.
        ASSERT_LE(doc.text.size(), input.size()) << round;
    }
}

} // namespace
