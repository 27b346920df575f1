#include "editor/Colorizer.h"

#include "editor/SyntaxScheme.h"
#include "platform/RichTextBox.h"
#include "platform/RtfWriter.h"

#include <gtest/gtest.h>
#include <random>

using modMain::ColorizeRTF;

// Compares texts as UTF-8, so a failure shows them readably.
#define EXPECT_TEXT(a, b) EXPECT_EQ(QString(a).toStdString(), QString(b).toStdString())

namespace {

const QString kHeader = R"({\rtf1\ansi{\fonttbl{\f0 Courier New;}})";

class Colorize : public testing::Test {
protected:
    void SetUp() override {
        modMain::CurrentSyntaxScheme() = SyntaxScheme();
        modMain::TagCaseMode() = 0;
    }
    void TearDown() override { SetUp(); }

    static QString P(int entry) { return modMain::CurrentSyntaxScheme()[entry].RTFPrefix; }

    // The coloured body: what follows the header, the new colour table and the first prefix.
    static QString Body(const QString& body, int docType) {
        const QString out = ColorizeRTF(kHeader + body + "}", docType, false);
        const QString lead = kHeader + ColorTable() + P(0);
        EXPECT_TRUE(out.startsWith(lead)) << out.toStdString();
        EXPECT_TRUE(out.endsWith("}"));
        return out.mid(lead.size(), out.size() - lead.size() - 1);
    }

    static QString ColorTable() {
        return "{\\colortbl\\red0\\green0\\blue0;\\red0\\green0\\blue128;\\red0\\green0\\blue255;"
               "\\red0\\green128\\blue0;\\red0\\green128\\blue128;\\red128\\green0\\blue128;"
               "\\red128\\green128\\blue0;\\red128\\green0\\blue0;\\red192\\green192\\blue192;"
               "\\red0\\green0\\blue128;\\red0\\green0\\blue128;\\red0\\green128\\blue0;"
               "\\red255\\green0\\blue0;}";
    }
};

// Removes every switch code the colouriser writes.
QString StripSwitches(const QString& coloured) {
    QStringList prefixes;
    for (int i = 0; i < SyntaxScheme::EntryCount; ++i)
        prefixes << modMain::CurrentSyntaxScheme()[i].RTFPrefix;
    QString out;
    for (qsizetype i = 0; i < coloured.size();) {
        bool skipped = false;
        if (coloured[i] == u'\\') {
            for (const QString& p : prefixes) {
                if (QStringView(coloured).mid(i).startsWith(p)) {
                    i += p.size();
                    skipped = true;
                    break;
                }
            }
        }
        if (!skipped)
            out.append(coloured[i++]);
    }
    return out;
}

TEST_F(Colorize, EmptyTextGivesEmptyText) {
    EXPECT_EQ(ColorizeRTF("", 0, true), "");
}

TEST_F(Colorize, HtmlPieces) {
    EXPECT_TEXT(Body("<p>Hi</p>", 0), P(0) + P(1) + "<p>" + P(1) + P(0) + "Hi" + P(1) + "</p>" + P(1) + P(0));
    const QString anchor = "<a href=\"Page.html\">";
    modMain::TagCaseMode() = 2;
    EXPECT_TEXT(Body(anchor, 0),
                P(0) + P(2) + "<A " + P(2) + "HREF=" + P(0) + "\"Page.html\"" + P(2) + ">" + P(0));
    modMain::TagCaseMode() = 1;
    EXPECT_TEXT(Body("<A HREF=\"Page.html\">", 0),
                P(0) + P(2) + "<a " + P(2) + "href=" + P(0) + "\"Page.html\"" + P(2) + ">" + P(0));
    EXPECT_TEXT(Body("<IMG SRC=Pic.gif>", 0), P(0) + P(3) + "<img " + P(3) + "src=pic.gif>" + P(0));
}

TEST_F(Colorize, ServerScriptCommentsAndDeclarations) {
    EXPECT_TEXT(Body("<% x %>", 0), P(0) + P(1) + "<% " + P(1) + "x %>" + P(0));
    EXPECT_TEXT(Body("a<% x %>b", 4), P(0) + "a" + P(12) + "<% x %>" + P(0) + "b");
    EXPECT_TEXT(Body("<% open", 4), P(0) + P(12) + "<% open" + P(0));
    EXPECT_TEXT(Body("<!DOCTYPE HTML><?xml ?>", 0),
                P(0) + P(8) + "<!DOCTYPE HTML>" + P(0) + P(8) + "<?xml ?>" + P(0));
    EXPECT_TEXT(Body("<!-- a -->x", 0), P(0) + P(8) + "<!-- a -->" + P(0) + "x");
    EXPECT_TEXT(Body("<!-- open <b>", 0), P(0) + P(8) + "<!-- open <b>" + P(0));
}

TEST_F(Colorize, StyleBlocksAndStyleSheets) {
    const QString coloured = Body("<style><!-- P \\{ color: red; \\} --></style>", 0);
    EXPECT_TEXT(coloured, P(0) + P(7) + "<style>" + P(7) + P(0) + P(0) + P(8) + "<!--" + P(0) + " P " + P(9) +
                              "\\{" + P(10) + " color" + P(0) + ":" + P(11) + " red" + P(0) + ";" + P(0) +
                              " " + P(9) + "\\}" + P(0) + " " + P(8) + "-->" + P(0) + P(7) + "</style>" +
                              P(7) + P(0));
    // Without the comment markers the block's text stays plain.
    EXPECT_TEXT(Body("<style>P \\{ color: red; \\}</style>", 0), P(0) + P(7) + "<style>" + P(7) + P(0) +
                                                                     "P \\{ color: red; \\}" + P(7) +
                                                                     "</style>" + P(7) + P(0));
    EXPECT_TEXT(Body("H1 \\{ color: blue \\}", 3), P(0) + P(0) + "H1 " + P(9) + "\\{" + P(10) + " color" +
                                                       P(0) + ":" + P(11) + " blue " + P(0) + P(9) + "\\}" +
                                                       P(0));
}

TEST_F(Colorize, StyleSheetTextIsNeverLost) {
    const char* const sheets[] = {"\\{ a; b: c \\}",
                                  "x \\{ a:",
                                  "\\{:",
                                  "\\{ a: b; c",
                                  "\\{;;:;\\} \\{",
                                  "a:b;c",
                                  "\\{ p: q \\} r \\{ s: t; u: v \\}",
                                  "\\{\\{\\}\\}:"};
    for (const char* sheet : sheets) {
        const QString body = QString::fromUtf8(sheet);
        EXPECT_EQ(StripSwitches(Body(body, 3)), body) << sheet;
    }
    EXPECT_TEXT(Body("\\{ a; b: c \\}", 3), P(0) + P(0) + "" + P(9) + "\\{" + P(0) + " a;" + P(10) + " b" +
                                                P(0) + ":" + P(11) + " c " + P(0) + P(9) + "\\}" + P(0));
}

TEST_F(Colorize, PerlLines) {
    EXPECT_TEXT(Body("print \"a # b\"; # note\\par\r\nx = 1;\\par\r\nrest", 2),
                QString("print \"a # b\"; ") + P(8) + "# note\\par\r\n" + P(0) + "x = 1;\\par\r\n" + P(0) +
                    "rest");
}

TEST_F(Colorize, CutTagsAndOtherKinds) {
    EXPECT_TEXT(Body("<a title=\"x<y\">", 0), P(0) + P(2) + "<a " + P(2) + "title=" + P(0) + "\"x" + P(2) +
                                                  P(0) + P(1) + "<y\">" + P(1) + P(0));
    EXPECT_TEXT(Body("text <B", 0), P(0) + "text " + P(1) + "<B" + P(1) + P(0));
    EXPECT_TEXT(Body("text <B and <i>more", 0),
                P(0) + "text " + P(1) + "<B " + P(1) + "and " + P(0) + P(1) + "<i>" + P(1) + P(0) + "more");
    EXPECT_TEXT(Body("<p>x", 7), P(0) + "<p>x");
    EXPECT_TEXT(Body("<p>x", 1), P(0) + "<p>x");
}

TEST_F(Colorize, TagCaseLeavesControlWordsAlone) {
    modMain::TagCaseMode() = 2;
    EXPECT_TEXT(Body("<table\\par\r\nborder=1 \\'e9\\u8364?\\tab x>", 0),
                P(0) + P(4) + "<TABLE" + P(4) + "\\par\r\nBORDER=1 \\'e9\\u8364?\\tab X>" + P(0));
    EXPECT_EQ(modMain::ApplyTagCase("<a\\par>"), "<A\\PAR>");
    modMain::TagCaseMode() = 0;
    EXPECT_EQ(modMain::ApplyTagCase("<a>"), "<a>");
}

TEST_F(Colorize, ColourTableFollowsTheScheme) {
    SyntaxScheme scheme;
    scheme.SetEntry(0, true, false, 0x123456);
    scheme.SetEntry(12, false, true, -1);
    modMain::CurrentSyntaxScheme() = scheme;
    const QString out = ColorizeRTF(kHeader + "x}", 1, false);
    EXPECT_TRUE(out.contains("{\\colortbl\\red86\\green52\\blue18;")) << out.toStdString();
    EXPECT_TRUE(out.contains("\\red255\\green255\\blue255;}"));
    EXPECT_TRUE(out.endsWith("\\b\\i0\\cf0 \\b\\i0\\cf0 x}"));
}

TEST_F(Colorize, OldColourTableIsReplacedAndOddInputKeepsItsText) {
    const QString withTable = R"({\rtf1{\fonttbl{\f0 A;}}{\colortbl \red1\green2\blue3;}\cf0 <b>x</b>})";
    const QString out = ColorizeRTF(withTable, 0, false);
    EXPECT_EQ(out.count("colortbl"), 1);
    EXPECT_FALSE(out.contains("\\red1\\"));
    EXPECT_TRUE(StripSwitches(out).contains("\\cf0 <b>x</b>}"));
    EXPECT_EQ(StripSwitches(ColorizeRTF("no rtf at all <b>", 0, false)).mid(ColorTable().size()),
              "no rtf at all <b>}");
}

class FakeProgress : public ColorizerProgress {
public:
    void Show() override { events.push_back(-1); }
    void SetValue(int percent) override { events.push_back(percent); }
    void Reset() override { events.push_back(-2); }
    std::vector<int> events;
};

TEST_F(Colorize, ProgressMovesUpAndEndsHidden) {
    FakeProgress progress;
    modMain::SetColorizeProgressTarget(&progress);
    ColorizeRTF(kHeader + QString("<p>text</p>").repeated(50) + "}", 0, true);
    ASSERT_GE(progress.events.size(), 4u);
    EXPECT_EQ(progress.events.front(), -1);
    EXPECT_EQ(progress.events.back(), -2);
    EXPECT_TRUE(std::is_sorted(progress.events.begin() + 1, progress.events.end() - 1));
    progress.events.clear();
    ColorizeRTF(kHeader + "<p>x</p>}", 0, false);
    EXPECT_EQ(progress.events, std::vector<int>{-2}); // hidden and at 0 whatever ShowProgress says
    progress.events.clear();
    ColorizeRTF("", 0, true);
    EXPECT_EQ(progress.events, std::vector<int>{-2});
    modMain::SetColorizeProgressTarget(nullptr);
}

// Colouring never loses or changes a character: over random markup-like
// documents of every kind, taking the switches out gives the body back.
TEST_F(Colorize, StrippingTheSwitchesGivesTheBodyBack) {
    const QString atoms[] = {"<", ">",      "\"",   "<!--", "-->", "<%",     "%>",       "{",   "}",  ":",
                             ";", "#",      "\n",   "\t",   " ",   "\\",     "<style",   "<a ", "<!", "<?",
                             "é", "\u20ac", "href", "=",    "p",   "SCRIPT", "vbscript", "x",   "</"};
    std::mt19937 rng(99);
    for (int round = 0; round < 400; ++round) {
        platform::RtfDocument doc;
        QString text;
        const int atomsInDoc = 1 + static_cast<int>(rng() % 60);
        for (int i = 0; i < atomsInDoc; ++i)
            text += atoms[rng() % std::size(atoms)];
        doc.append(text, {});
        const QString rtf = platform::RtfWriter::Write(doc);
        const QString body = rtf.mid(rtf.indexOf("}}") + 2).chopped(1);
        for (int docType : {0, 1, 2, 3, 4}) {
            const QString out = ColorizeRTF(rtf, docType, false);
            const QString expected = rtf.left(rtf.indexOf("}}") + 2) + ColorTable() + body + "}";
            ASSERT_EQ(StripSwitches(out), expected) << "round " << round << " kind " << docType;
        }
        // And the rich-text box reads the coloured text back to the same characters.
        platform::RichTextBox box;
        box.SetTextRTF(ColorizeRTF(rtf, round % 5, false));
        ASSERT_EQ(box.Text(), QString(text).replace("\n", "\r\n")) << round;
    }
}

TEST_F(Colorize, RichTextBoxShowsEachPieceInItsEntrysLook) {
    platform::RichTextBox box;
    box.SetText("Hi <a href=\"x\">link</a> <!-- c -->");
    box.SetTextRTF(ColorizeRTF(box.TextRTF(), 0, false));
    const int expected[] = {0, 0, 0, 2, 2, 2, 2, 2, 2, 2, 2, 0, 0, 0, 2, 0, 0,
                            0, 0, 2, 2, 2, 2, 0, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8};
    const SyntaxScheme& scheme = modMain::CurrentSyntaxScheme();
    ASSERT_EQ(box.TextLen(), static_cast<long>(std::size(expected)));
    for (long i = 0; i < box.TextLen(); ++i) {
        box.SetSelection(i, 1);
        const int entry = expected[i];
        EXPECT_EQ(box.SelColor(), scheme[entry].Color) << i;
        EXPECT_EQ(box.SelBold(), scheme[entry].Bold) << i;
        EXPECT_EQ(box.SelItalic(), scheme[entry].Italic) << i;
    }
}

} // namespace
