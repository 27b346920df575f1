// The attribute sheet over a recording grid: when it rebuilds, refills or
// leaves the grid alone, which rows a tag gets, and what a rewritten tag keeps.
#include "panes/AttributeSheet.h"

#include "TagTables.h"
#include "controls/PropertySheetOutput.h"
#include "tests/support/ShippedTags.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Records what the sheet asks of the grid so tests can compare exact rows and call order. Clear
// and Add change the two row lists. Clear, Refresh, SetValue and SetSelectedItem append to calls,
// while SetTagName and Add leave calls alone.
class RecordingGrid : public AttributeGrid {
public:
    QStringList rows;                   // "type caption category value"
    std::vector<clsPropertyItem> items; // the same rows as the grid holds them
    // Holds "clear", "refresh", "value CAPTION=VALUE" and "select NAME" entries in the order the
    // sheet made the calls; tests clear it between steps so that they see only one step's calls.
    QStringList calls;
    QString tagName;
    QString selected;

    void Clear() override {
        rows.clear();
        items.clear();
        calls << "clear";
    }
    void Add(int type, const QString& caption, const QString&, const QString& category,
             const QString& defaults, const QString& value) override {
        // Each row reads type, caption, category, the listed values in brackets, then the value,
        // as in "4 LANG Attributes [en|de] en"; the third string argument is not recorded. The
        // item keeps only type, caption and value, which is what edit hands to
        // BuildPropertySheetOutput.
        rows << QString("%1 %2 %3 [%4] %5").arg(type).arg(caption, category, defaults, value);
        clsPropertyItem item;
        item.PropertyType = type;
        item.Caption = caption;
        item.Value = value;
        items.push_back(item);
    }
    void Refresh() override { calls << "refresh"; }
    void SetTagName(const QString& name) override { tagName = name; }
    void SetValue(const QString& caption, const QString& value) override {
        calls << "value " + caption + "=" + value;
    }
    void SetSelectedItem(const QString& name) override {
        selected = name;
        calls << "select " + name;
    }
};

// Tests set this host's answers directly: view is what SidePaneView reports and standalone is what
// StandaloneShown reports. contextRedraws counts RedrawContextPage calls, and the two captions
// keep what the sheet last set. frameCaption starts as "Attributes", which is also the text some
// outside-a-tag cases expect afterwards.
class RecordingHost : public AttributeSheetHost {
public:
    int view = 1;
    bool standalone = false;
    int contextRedraws = 0;
    QString frameCaption = "Attributes";
    QString paneCaption;

    int SidePaneView() const override { return view; }
    bool StandaloneShown() const override { return standalone; }
    void RedrawContextPage() override { ++contextRedraws; }
    QString FrameCaption() const override { return frameCaption; }
    void SetFrameCaption(const QString& caption) override { frameCaption = caption; }
    void SetSidePaneCaption(const QString& caption) override { paneCaption = caption; }
};

// Returns the tag text up to its first whitespace character: "BODY id=x" gives "BODY", "P\r\n
// ID=a" gives "P", and an empty tag gives an empty name.
QString nameOf(const QString& tag) {
    return tag.section(QRegularExpression("\\s"), 0, 0);
}

// Builds a sheet over an in-memory tag table that holds one BODY tag; each test gets its own
// Sheet.
struct Sheet {
    TagTables tables;
    RecordingGrid grid;
    RecordingHost host;
    // Declared after tables, grid and host because it binds to them, and members are built in
    // declaration order. The error callback answers every platform::VbError with
    // mainwindow::StepLeave.
    AttributeSheet sheet{tables.db, grid, host,
                         [](const platform::VbError&) { return int(mainwindow::StepLeave); }};

    Sheet() {
        // BODY gets eight attributes, added in the order ID, BGCOLOR, LANG, NOWRAP, ODD, SIZE,
        // BACKGROUND, TEXT, plus ONLOAD as an event only. ODD's Oddities category and SIZE's Unit
        // style are the two the first test expects to give no row. The "red|blue" and "en|de"
        // arguments appear as those rows' bracketed listed values.
        clsTag& body = tables.tag("BODY", "Body", "The body.");
        tables.attribute("ONLOAD", "ONLOAD", "Events", "Text");
        tables.attribute("BGCOLOR", "BGCOLOR", "Appearance", "Color");
        tables.attribute("ID", "ID", "Miscellaneous", "Text");
        tables.attribute("BACKGROUND", "BACKGROUND", "Appearance", "RelativeFile");
        tables.attribute("TEXT", "TEXT", "Appearance", "Color", "red|blue");
        tables.attribute("LANG", "LANG", "Attributes", "Text", "en|de");
        tables.attribute("NOWRAP", "NOWRAP", "Attributes", "Flag");
        tables.attribute("ODD", "ODD", "Oddities", "Text");
        tables.attribute("SIZE", "SIZE", "Appearance", "Unit");
        for (const char* id : {"ID", "BGCOLOR", "LANG", "NOWRAP", "ODD", "SIZE", "BACKGROUND", "TEXT"})
            body.AddAttribute(id);
        body.AddEvent("ONLOAD");
    }
    // Places the caret in `tag` and asks the sheet to refresh. The name is the tag's first word in
    // upper case, `attr` is the attribute the caret is on now and `oldAttr` the one it was on
    // before. `force` asks for a rebuild even when nothing changed.
    void at(const QString& tag, int start, const QString& attr = {}, const QString& oldAttr = {},
            bool force = false, int docType = 0) {
        CaretTag c;
        c.DocType = docType;
        c.CurrentTag = tag;
        c.CurrentTagName = nameOf(tag).toUpper();
        c.TagStart = start;
        c.CurrentAttrName = attr;
        c.OldCurrentAttrName = oldAttr;
        sheet.RefreshAttributeSheet(c, force);
    }
    // The tag as the grid writes it back after row `caption` took `value`.
    panes::RewrittenTag edit(const QString& tag, const QString& caption, const QString& value) {
        // Forced so that every edit starts from a freshly built grid, even when this Sheet already
        // showed the same tag and an unforced call would do nothing.
        at(tag, 5, {}, {}, true);
        // Holds the 1-based index of the edited row. It stays 0 if no row has that caption, which
        // the expectation below reports. If several rows share the caption, the last one wins.
        int selected = 0;
        for (size_t i = 0; i < grid.items.size(); ++i) {
            if (grid.items[i].Caption == caption) {
                grid.items[i].Value = value;
                selected = int(i) + 1;
            }
        }
        EXPECT_GT(selected, 0) << caption.toStdString();
        // The output and offset built from the edited items go to WriteIntoTag along with the tag
        // text wrapped in angle brackets.
        const PropertySheetOutput out =
            BuildPropertySheetOutput(grid.items, selected, {0, nameOf(tag).toUpper(), "", false});
        return sheet.WriteIntoTag(nameOf(tag), u'<' + tag + u'>', out.Output, out.Offset);
    }
};

} // namespace

TEST(AttributeSheet, RowsComeCategoryByCategoryThenEventsWithTheirValues) {
    Sheet s;
    // Lower-case names in the text still fill their rows. Rows come by category (Appearance,
    // Attributes, Miscellaneous, then Events), each in the order BODY added them, so BGCOLOR
    // precedes BACKGROUND and TEXT. A present NOWRAP without a value shows "[Specify]", while an
    // absent TEXT shows nothing. Quotes around values are dropped. LANG, a Text attribute with
    // listed values, is type 4, where ID is 0.
    s.at("BODY bgcolor=#FFFFFF nowrap lang=\"en\" onload='go()' background=\"a b.gif\"", 10);
    EXPECT_EQ(s.grid.rows, QStringList({
                               "6 BGCOLOR Appearance [] #FFFFFF",
                               "2 BACKGROUND Appearance [] a b.gif",
                               "6 TEXT Appearance [red|blue] ",
                               "4 LANG Attributes [en|de] en",
                               "8 NOWRAP Attributes [] [Specify]",
                               "0 ID Miscellaneous [] ",
                               "0 ONLOAD Events [] go()",
                           }))
        << "no row for a category or a style the grid does not know";
    EXPECT_EQ(s.grid.tagName, "BODY");
    // Both captions are the tag name followed by " Attributes".
    EXPECT_EQ(s.host.frameCaption, "BODY Attributes");
    EXPECT_EQ(s.host.paneCaption, "BODY Attributes");
    EXPECT_TRUE(s.grid.selected.isEmpty()) << "a rebuild selects no row";
}

// Today's elements get their attributes from the shipped database, boolean
// ones and those with listed values included.
TEST(AttributeSheet, TodaysElementsListTheirAttributesFromTheShippedDatabase) {
    // Each case checks only that some row begins with each listed prefix, so row order and any
    // extra rows don't matter; "[text|search|email|" matches a longer list of values.
    const TagDatabase& shipped = testenv::shippedTags();
    struct Case {
        const char* tag;
        std::vector<const char*> rowStarts;
    };
    const Case cases[] = {
        {"VIDEO controls src=\"walk.mp4\"",
         {"8 CONTROLS Attributes [] [Specify]", "8 AUTOPLAY Attributes [] ", "2 SRC Attributes [] walk.mp4",
          "4 PRELOAD Attributes [none|metadata|auto] "}},
        {"INPUT type=\"email\" required",
         {"4 TYPE Attributes [text|search|email|", "8 REQUIRED Attributes [] [Specify]",
          "0 PLACEHOLDER Attributes [] "}},
        {"SECTION class=\"intro\"", {"0 CLASS Appearance [] intro", "8 HIDDEN Appearance [] "}},
    };
    for (const Case& c : cases) {
        // A new grid, host and sheet for each case keep one tag's rows out of the next case.
        RecordingGrid grid;
        RecordingHost host;
        AttributeSheet sheet{shipped, grid, host,
                             [](const platform::VbError&) { return int(mainwindow::StepLeave); }};
        CaretTag caret;
        caret.CurrentTag = c.tag;
        // The tag strings already begin with an upper-case name, so the first word is used as it
        // is; DocType keeps its default.
        caret.CurrentTagName = QString(c.tag).section(' ', 0, 0);
        caret.TagStart = 1;
        sheet.RefreshAttributeSheet(caret, false);
        for (const char* start : c.rowStarts) {
            const bool found = std::any_of(grid.rows.begin(), grid.rows.end(),
                                           [&](const QString& row) { return row.startsWith(start); });
            EXPECT_TRUE(found) << c.tag << ": " << start << "\n" << grid.rows.join("\n").toStdString();
        }
    }
}

// For an empty tag the caption is the empty name followed by " Attributes". For an unknown tag the
// caption names the tag. With DocType 1 or 3 it reads "Attributes". In every case the grid is
// emptied and refreshed.
TEST(AttributeSheet, OutsideATagOrInAnUnknownOneTheGridIsEmpty) {
    const struct {
        QString tag;
        int docType;
        QString caption;
    } cases[] = {
        {"", 0, " Attributes"},
        {"BLINKX on", 0, "BLINKX Attributes"},
        {"BODY id=x", 1, "Attributes"},
        {"BODY id=x", 3, "Attributes"},
    };
    for (const auto& c : cases) {
        Sheet s;
        // A leftover row that must be gone afterwards, which shows that the grid was cleared.
        s.grid.rows << "stale";
        s.at(c.tag, 5, {}, {}, false, c.docType);
        EXPECT_TRUE(s.grid.rows.isEmpty()) << c.tag.toStdString();
        EXPECT_TRUE(s.grid.calls.contains("refresh"));
        EXPECT_EQ(s.host.frameCaption, c.caption) << c.tag.toStdString();
    }
}

TEST(AttributeSheet, MovingBetweenAttributesRefillsBothRowsAndSelectsTheNewOne) {
    Sheet s;
    const QString tag = "BODY id=main lang=en";
    // The first call builds the grid; its calls are then cleared so that the next expectation sees
    // only the move.
    s.at(tag, 10);
    s.grid.calls.clear();
    // Moving from ID to LANG sets the new attribute's row first, then the old one's, then
    // refreshes and selects the new row.
    s.at(tag, 10, "LANG", "ID");
    EXPECT_EQ(s.grid.calls, QStringList({"value LANG=en", "value ID=main", "refresh", "select LANG"}));
    s.grid.calls.clear();
    // Leaving LANG for no attribute refills only LANG and selects an empty name.
    s.at(tag, 10, {}, "LANG");
    EXPECT_EQ(s.grid.calls, QStringList({"value LANG=en", "refresh", "select "}));
    s.grid.calls.clear();
    s.at(tag, 10);
    EXPECT_TRUE(s.grid.calls.isEmpty()) << "no attribute now or before: nothing to do";
}

TEST(AttributeSheet, ATagChangedByOtherMeansIsRebuiltSoNoStaleValueIsWrittenBack) {
    Sheet s;
    s.at("BODY id=main lang=en", 10, "ID");
    // An undo or a paste changes LANG without the caret passing over it.
    s.at("BODY id=main lang=de", 10, "ID");
    // A different tag text with the same caret attribute causes a rebuild, so LANG now shows "de"
    // instead of "en".
    EXPECT_TRUE(s.grid.rows.contains("4 LANG Attributes [en|de] de"));
    EXPECT_EQ(s.grid.selected, "ID") << "the caret stays on its attribute's row";
}

TEST(AttributeSheet, AHiddenGridIsNotFilledButTheTagAdvancesAndForceRebuilds) {
    Sheet s;
    // View 4 hides the grid: no grid calls are made, yet the sheet remembers the tag it saw.
    s.host.view = 4;
    s.at("BODY id=main", 10);
    EXPECT_EQ(s.host.contextRedraws, 1) << "the Context Information page follows the tag";
    EXPECT_TRUE(s.grid.calls.isEmpty());
    s.host.view = 1;
    s.at("BODY id=main", 10);
    EXPECT_TRUE(s.grid.calls.isEmpty()) << "the same tag counts as unchanged";
    // Forcing rebuilds the grid with seven rows: BODY's eight attributes plus ONLOAD, less ODD and
    // SIZE. With view 1 the context page is not redrawn again.
    s.at("BODY id=main", 10, {}, {}, true);
    EXPECT_EQ(s.grid.rows.size(), 7);
    EXPECT_EQ(s.host.contextRedraws, 1);

    // View 2 with a standalone window shown fills the grid again for the new tag text.
    s.host.view = 2;
    s.host.standalone = true;
    s.at("BODY id=other", 30);
    EXPECT_TRUE(s.grid.rows.contains("0 ID Miscellaneous [] other")) << "a grid of its own is filled";
}

TEST(AttributeSheet, ARewrittenTagKeepsTheAttributesThatHaveNoRow) {
    Sheet s;
    // Only the id changes, becoming id="b". data-x, the row-less ODD and size, onclick, the bare
    // custom and the closing slash all stay exactly as typed.
    EXPECT_EQ(s.edit("BODY data-x=\"1 2\" id=a ODD=3 size=5 onclick=f() custom /", "ID", "b").text,
              "<BODY data-x=\"1 2\" id=\"b\" ODD=3 size=5 onclick=f() custom />");
    // BLINKX has no rows, so WriteIntoTag returns the tag text it was given.
    EXPECT_EQ(s.sheet.WriteIntoTag("BLINKX", "<BLINKX a=1>", "BLINKX", 0).text, "<BLINKX a=1>")
        << "an unknown tag has no rows to rewrite";
}

// The grid reads a value as a browser does (blanks around "=", either
// quote, references decoded) and writes back only the attribute whose row
// changed, with "&", "<" and '"' as references; every other character of
// the tag stays as typed.
TEST(AttributeSheet, AnEditWritesItsAttributeAndLeavesTheRestAsTyped) {
    Sheet s;
    // P gets ID, TITLE, CLASS and NOWRAP. A new attribute goes before ">" after one space, named
    // by the row's caption. A typed name keeps its case, and blanks around "=" are dropped only
    // from the edited attribute. Of two ids, the first one typed is rewritten. An empty value
    // removes the attribute. "'" is written as is, while "&" and '"' become references.
    clsTag& p = s.tables.tag("P", "Paragraph", "A paragraph.");
    s.tables.attribute("TITLE", "TITLE", "Attributes", "Text");
    s.tables.attribute("CLASS", "CLASS", "Attributes", "Text");
    for (const char* id : {"ID", "TITLE", "CLASS", "NOWRAP"})
        p.AddAttribute(id);
    // Each case gives the tag text, the row to edit, its new value, the whole tag as written back,
    // and the text the returned selection must cover.
    struct Case {
        const char* tag;
        const char* row;
        const char* value;
        const char* written;
        const char* selected;
    } cases[] = {
        {"P", "TITLE", "a < b", "<P TITLE=\"a &lt; b\">", "TITLE=\"a &lt; b\""},
        {"P TITLE=\"a &lt; b\"", "ID", "z", "<P TITLE=\"a &lt; b\" ID=\"z\">", "ID=\"z\""},
        {"P class=  spaced", "TITLE", "t", "<P class=  spaced TITLE=\"t\">", "TITLE=\"t\""},
        {"P id =  \"x\" class=a", "ID", "y", "<P id=\"y\" class=a>", "id=\"y\""},
        {"P title='Tom &amp; \"J\"'  ID=a", "ID", "b", "<P title='Tom &amp; \"J\"'  ID=\"b\">", "ID=\"b\""},
        {"P title=\"Tom &amp; Jerry\"", "TITLE", "Tom & \"Jerry's\" & Co",
         "<P title=\"Tom &amp; &quot;Jerry's&quot; &amp; Co\">",
         "title=\"Tom &amp; &quot;Jerry's&quot; &amp; Co\""},
        {"P ID=a data-x=\"1 2\" TITLE=t", "TITLE", "", "<P ID=a data-x=\"1 2\">", ""},
        {"P\r\n  ID=a\r\n  NOWRAP", "ID", "b", "<P\r\n  ID=\"b\"\r\n  NOWRAP>", "ID=\"b\""},
        {"P onclick=\"if (a<b) x()\" id=q", "ID", "r", "<P onclick=\"if (a<b) x()\" id=\"r\">", "id=\"r\""},
        {"P NOWRAP=nowrap id=q", "ID", "", "<P NOWRAP=nowrap>", ""},
        {"P id=a ID=b", "ID", "c", "<P id=\"c\" ID=b>", "id=\"c\""},
        {"P /ID=a TITLE=\"x\"/", "ID", "b", "<P /ID=\"b\" TITLE=\"x\"/>", "ID=\"b\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // One Sheet serves all cases; because edit forces a rebuild, no case sees the grid left by
        // the one before.
        const panes::RewrittenTag written = s.edit(c.tag, c.row, c.value);
        EXPECT_EQ(written.text, c.written);
        // selectionStart and selectionLength index into the written text. They cover the rewritten
        // attribute, or nothing when an empty value removed it.
        EXPECT_EQ(written.text.mid(written.selectionStart, written.selectionLength), c.selected);
    }
}

// A value in single quotes that holds double quotes (a STYLE value naming a
// font) is read whole, and the rewritten tag keeps nothing of it twice.
TEST(AttributeSheet, ASingleQuotedValueIsReadWhole) {
    Sheet s;
    clsTag& p = s.tables.tag("P", "Paragraph", "A paragraph.");
    s.tables.attribute("STYLE", "STYLE", "Attributes", "Style");
    p.AddAttribute("STYLE");
    p.AddAttribute("ID");
    const QString tag = "P STYLE='font-family: \"Noto Sans\"; background: url(\"a b.png\")' id=x";
    // STYLE has the Style type, shown as 11, and its row value keeps the inner double quotes and
    // spaces.
    s.at(tag, 5);
    EXPECT_EQ(s.grid.rows,
              QStringList({
                  "11 STYLE Attributes [] font-family: \"Noto Sans\"; background: url(\"a b.png\")",
                  "0 ID Miscellaneous [] x",
              }));
    // Setting ID to the "x" it already holds returns the tag as typed, including the unquoted
    // id=x.
    EXPECT_EQ(s.edit(tag, "ID", "x").text, u'<' + tag + u'>') << "an unchanged grid changes nothing";
}
