// The Context Information page drawn on a recording canvas whose text
// measures are fixed (6 pixels a character, 13-pixel lines at 8 points,
// 16-pixel lines at 10 points), so positions can be stated exactly.
#include "panes/ContextPage.h"

#include "TagTables.h"
#include "panes/PageCanvas.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Records each drawing call as one line of text and measures text with fixed numbers. DrawTextBox
// returns the number of lines times the current line height, plus one. DrawTextAt returns six
// pixels a character, plus one. Because of this the page's layout comes out in exact coordinates.
class RecordingCanvas : public PageCanvas {
public:
    QStringList ops;
    int lineHeight = 13;

    void SetFont(int pointSize, bool bold) override {
        // Only the point size picks the line height; bold text measures the same as plain text.
        lineHeight = pointSize == 10 ? 16 : 13;
        Q_UNUSED(bold);
    }
    void FillRect(int x1, int y1, int x2, int y2, int color) override {
        ops << QString("fill %1,%2-%3,%4 %5").arg(x1).arg(y1).arg(x2).arg(y2).arg(color);
    }
    void DrawRectangle(int x1, int y1, int x2, int y2, int color) override {
        ops << QString("rect %1,%2-%3,%4 %5").arg(x1).arg(y1).arg(x2).arg(y2).arg(color);
    }
    void DrawLine(int x1, int y1, int x2, int y2, int color) override {
        ops << QString("line %1,%2-%3,%4 %5").arg(x1).arg(y1).arg(x2).arg(y2).arg(color);
    }
    int DrawTextBox(int x1, int y1, int x2, int, const QString& text, int color, int format) override {
        // Measure-only calls still return a height but are never recorded, so ops list only text
        // that was actually drawn.
        const bool measureOnly = format & 0x400;
        const int width = std::max(1, x2 - x1);
        // When the 0x10 bit is set the text wraps: lines = ceil(characters × 6 / width), with at
        // least one line. For example, 62 characters in 186 pixels give (372 + 185) / 186 = 2
        // lines, so the call returns 2 × 13 + 1 = 27.
        const int lines = (format & 0x10) ? std::max<int>(1, (text.size() * 6 + width - 1) / width) : 1;
        if (!measureOnly)
            ops << QString("box %1,%2 '%3' %4").arg(x1).arg(y1).arg(text).arg(color);
        return lines * lineHeight + 1;
    }
    int DrawTextAt(int x, int y, const QString& text, int color) override {
        ops << QString("at %1,%2 '%3' %4").arg(x).arg(y).arg(text).arg(color);
        // The returned width places the value box beside its label. "ALIGN=" is 6 × 6 + 1 = 37
        // pixels wide, so its box starts at 7 + 37 = 44. "BGCOLOR=" is 49 pixels wide, which puts
        // its box at 56.
        return int(text.size()) * 6 + 1;
    }
    void DrawRotatedText(const QString& face, int x, int y, int w, int h, int weight, const QString& text,
                         int color) override {
        ops << QString("up %1 %2,%3 %4x%5 %6 '%7' %8")
                   .arg(face)
                   .arg(x)
                   .arg(y)
                   .arg(w)
                   .arg(h)
                   .arg(weight)
                   .arg(text)
                   .arg(color);
    }
    void DrawIcon(const QString& name, int x, int y, int size) override {
        ops << QString("icon %1 %2,%3 %4").arg(name).arg(x).arg(y).arg(size);
    }

    bool has(const QString& op) const { return ops.contains(op); }
    // The ops that draw a text, in order.
    QStringList texts() const { return ops.filter(QRegularExpression("^(box|at) ")); }
};

// A 200 by 500 page that reads tags from its own tables, with version 4.2. tables is declared
// first, so in.tags points at a database that is already built.
struct Page {
    TagTables tables;
    RecordingCanvas canvas;
    panes::ContextPageInput in;

    Page() {
        in.width = 200;
        in.height = 500;
        in.context = 1;
        in.tags = &tables.db;
        in.versionMajor = 4;
        in.versionMinor = 2;
    }
    // Each call appends to the same canvas without clearing it, so tests paint only once per Page.
    RecordingCanvas& paint(int context, const QString& tag = {}, int docType = 0) {
        in.context = context;
        in.currentTagName = tag;
        in.docType = docType;
        panes::PaintContextPage(canvas, in);
        return canvas;
    }
};

} // namespace

TEST(ContextPage, PlainTextShowsTheBlockPageWithTheProductNameUpward) {
    Page page;
    const RecordingCanvas& c = page.paint(0);
    // The first op paints the whole page. The title's 17 measured pixels are one 16-pixel line at
    // 10 points, plus one.
    EXPECT_EQ(c.ops.first(), "fill 0,0-200,500 -21");
    EXPECT_TRUE(c.has("up Arial 140,500 25x60 900 'Tamvex' -16"));
    EXPECT_TRUE(c.has("up Arial 185,225 6x10 400 'VERSION 4.2' -20"));
    EXPECT_TRUE(c.has("icon tamvexshadow 5,5 32"));
    // The title (17 pixels measured) is centred on the 32-pixel icon: (32 - 17) / 2 rounded down, plus 3.
    EXPECT_EQ(c.texts(), QStringList({"box 40,10 'Not in a Tag' -20", "box 7,49 'Description' -20",
                                      "box 7,73 'The cursor is not currently within a tag.' -15"}));
    // The rule under the Description heading runs from x 7 to x 193, 7 pixels in from each side of
    // the 200-pixel page.
    EXPECT_TRUE(c.has("line 7,66-193,66 -16"));
}

TEST(ContextPage, EachBlockHasItsIconTitleAndDescription) {
    const struct {
        int context;
        int docType;
        const char* icon;
        const char* title;
        const char* text;
    } cases[] = {
        {32, 0, "asp", "ASP Code Block",
         "ASP code blocks denote text which should be interpreted by a web server as Active Server Page "
         "code."},
        {8, 0, "stylesheet", "Style Spec.",
         "Style specifications denote text that is used to define a style sheet for your page."},
        {4, 0, "comment", "Comment", "Comments denote text which should be ignored by browsers."},
        {4, 2, "perlcomment", "Comment", "Comments denote text which should be ignored by servers."},
        {16, 0, "comment", "Comment",
         "Script code blocks denote text which should be interpreted as script."},
        {16, 2, "perlcomment", "Comment",
         "Script code blocks denote text which should be interpreted as script."},
    };
    for (const auto& k : cases) {
        Page page;
        // Each case uses a new Page. With docType 2 the comment icon becomes perlcomment and
        // "browsers" becomes "servers" in the text. Context 16 keeps the title "Comment" but shows
        // the script description.
        const RecordingCanvas& c = page.paint(k.context, {}, k.docType);
        EXPECT_TRUE(c.has(QString("icon %1 5,5 32").arg(k.icon))) << k.context << " " << k.docType;
        EXPECT_TRUE(c.has(QString("box 40,10 '%1' -20").arg(k.title))) << k.context;
        EXPECT_TRUE(c.has(QString("box 7,73 '%1' -15").arg(k.text))) << k.context;
    }
}

TEST(ContextPage, AStartTagShowsItsDescriptionAttributesAndPlatformSupport) {
    Page page;
    // P is set up so that its description says the end tag is not required. Its IE text, all
    // blanks, is drawn as "None", while the Netscape text " 4.0 " is drawn as typed.
    clsTag& p = page.tables.tag("P", "Paragraph", "A paragraph.", true, false);
    p.W3C = "HTML 4.0";
    p.IE = "   ";
    p.Netscape = " 4.0 ";
    page.tables.attribute("ALIGN_P", "ALIGN", "Appearance", "Text");
    page.tables.attribute("NOWRAP", "NOWRAP", "Appearance", "Flag");
    page.tables.attribute("BGCOLOR", "BGCOLOR", "Appearance", "Color");
    page.tables.attribute("HREF", "HREF", "Attributes", "URL");
    page.tables.attribute("WIDTH", "WIDTH", "Appearance", "Number");
    // GONE has no attribute definition and, as expected below, draws no row. The remaining rows
    // are 15 pixels apart, from y 136 to y 196.
    for (const char* id : {"ALIGN_P", "GONE", "NOWRAP", "BGCOLOR", "HREF", "WIDTH"})
        p.AddAttribute(id);

    // With a tag name the heading has two lines, the name at y 5 and the long name at y 22, where
    // a block's single title sits at y 10.
    const RecordingCanvas& c = page.paint(1, "P");
    const QStringList expected = {
        "box 40,5 'P' -20",
        "box 40,22 'Paragraph' -20",
        "box 7,49 'Description' -20",
        "box 7,73 'A paragraph.  This tag has an end tag, but it is not required.' -15",
        // 62 characters at 6 pixels in a 186-pixel box: two lines of 13, so y = 42 + 27 + 43.
        "box 7,112 'Attributes' -20",
        "at 7,136 'ALIGN=' -20",
        "box 44,136 '\"Text\"' -15",
        // The id without a definition draws no row.
        "at 7,151 'NOWRAP' -20",
        "box 44,151 ' ' -15",
        "at 7,166 'BGCOLOR=' -20",
        "box 56,166 'Color' -15",
        "at 7,181 'HREF=' -20",
        "box 38,181 '\"URL\"' -15",
        "at 7,196 'WIDTH=' -20",
        "box 44,196 'Number' -15",
        "box 7,222 'Platform Support' -20",
        "at 26,247 'W3C' -20",
        "at 26,267 'Internet Explorer' -20",
        "at 26,287 'Netscape' -20",
        "at 133,247 'HTML 4.0' -15",
        "at 133,267 'None' -15",
        "at 133,287 ' 4.0 ' -15",
    };
    EXPECT_EQ(c.texts(), expected);
    EXPECT_TRUE(c.has("line 7,129-193,129 -16"));
    // The Internet Explorer row gets a 16-pixel icon at x 7, beside its label at x 26.
    EXPECT_TRUE(c.has("icon ie 7,266 16"));
}

TEST(ContextPage, EndTagsAndUnknownTagsShowNoneAndNoPlatformSupport) {
    const struct {
        const char* name;
        const char* longName;
        const char* description;
    } cases[] = {
        {"/B", "Bold", "Bold text.  This is the end of the tag block."},
        {"/I", "Italic",
         "Italic text.  This is the end of the tag block, however the end tag is not required."},
        {"/BR", "Line Break", "This tag is not recognized by Tamvex."},
        {"BLINKX", "Unknown Tag", "This tag is not recognized by Tamvex."},
    };
    for (const auto& k : cases) {
        Page page;
        page.tables.tag("B", "Bold", "Bold text.", true, true).AddAttribute("ID");
        page.tables.tag("I", "Italic", "Italic text.", true, false);
        page.tables.tag("BR", "Line Break", "A line break.", false, false);
        page.tables.attribute("ID", "ID", "Miscellaneous", "Text");
        const RecordingCanvas& c = page.paint(1, k.name);
        const QStringList texts = c.texts();
        // Stops this case before texts[3] could be read out of range.
        ASSERT_GE(texts.size(), 6) << k.name;
        EXPECT_EQ(texts[0], QString("box 40,5 '%1' -20").arg(k.name));
        EXPECT_EQ(texts[1], QString("box 40,22 '%1' -20").arg(k.longName));
        EXPECT_EQ(texts[3].section('\'', 1, 1), k.description);
        EXPECT_EQ(texts.last().section('\'', 1, 1), "None") << k.name;
        // The six texts are the name, the long name, the Description heading, the description, the
        // Attributes heading and "None". B's ID attribute is not listed for its end tag.
        EXPECT_EQ(texts.size(), 6) << "no attribute rows, no Platform Support for " << k.name;
    }
}

TEST(ContextPage, ATagWithoutAttributesHasPlatformSupport35PixelsBelowTheHeading) {
    Page page;
    page.tables.tag("HR", "Horizontal Rule", "A rule.", false, false);
    // Context 2 with a tag also shows the tag page. HR has no attributes, so only the 35-pixel gap
    // separates the two headings.
    const RecordingCanvas& c = page.paint(2, "HR");
    const QStringList texts = c.texts();
    EXPECT_EQ(texts[3].section('\'', 1, 1), "A rule.  This tag has no end tag.");
    // Reads the y value out of a "box 7,Y 'Attributes' -20" op.
    const int attributes = texts[4].section(',', 1).section(' ', 0, 0).toInt();
    EXPECT_EQ(texts[4].section('\'', 1, 1), "Attributes");
    EXPECT_EQ(texts[5], QString("box 7,%1 'Platform Support' -20").arg(attributes + 35));
}

TEST(ContextPage, ADescriptionTallerThanItsBoxStillMovesTheAttributesDown) {
    Page page;
    page.tables.tag("X", "Long", QString(2000, 'w'), false, false);
    // The Attributes heading follows the description's measured height, not the part the box
    // shows: 73 + 66 × 13 + 1 + 12 = 944. This uses the same 12-pixel gap as 73 + 27 + 12 = 112
    // for P.
    const RecordingCanvas& c = page.paint(1, "X");
    // 2030 characters at 6 pixels in 186 pixels: 66 lines of 13 pixels, far more than the 369 the box shows.
    EXPECT_TRUE(c.has("box 7,944 'Attributes' -20")) << c.texts().join('\n').toStdString();
}
