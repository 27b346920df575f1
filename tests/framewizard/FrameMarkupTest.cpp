// The attribute records of a frame tree and the markup written from them,
// byte for byte, and checked by tidy as a frames page.
#include "Dev/Plugins/FrameWizard/FrameMarkup.h"

#include "Dev/Plugins/FrameWizard/FrameSet.h"
#include "tests/support/TidyCheck.h"

#include <gtest/gtest.h>

namespace {

// Prefixed to each page so that tidy checks the markup against the HTML 4.01 frameset type.
const QString kFramesetDoctype =
    QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Frameset//EN\" "
                   "\"http://www.w3.org/TR/html4/frameset.dtd\">\r\n");

// Builds markup for the set's tree from the given attribute records; these tests always pass 0, 0
// for the last two arguments.
QString markupOf(const FrameSet& set, const std::vector<FrameInfo>& data) {
    return FrameMarkup::BuildFramesetMarkup(set.Tree(), data, 0, 0);
}

// Returns a set loaded from template n.
FrameSet fromTemplate(int n) {
    FrameSet set;
    set.LoadTemplate(n);
    return set;
}

} // namespace

// Template 1 gives two columns of 20% and 80%. The default records name the frames Frame1 and
// Frame2, with border 1, scrolling Yes and NORESIZE; each frame line is indented with a tab and
// ends in CRLF.
TEST(FrameMarkupTest, SingleSidepaneWithDefaultsIsFourLines) {
    const FrameSet set = fromTemplate(1);
    EXPECT_EQ(markupOf(set, FrameMarkup::DefaultFrameData(set.Tree())),
              "<FRAMESET COLS=\"20%, 80%\">\r\n"
              "\t<FRAME NAME=\"Frame1\" FRAMEBORDER=1 SCROLLING=\"Yes\" NORESIZE>\r\n"
              "\t<FRAME NAME=\"Frame2\" FRAMEBORDER=1 SCROLLING=\"Yes\" NORESIZE>\r\n"
              "</FRAMESET>\r\n");
}

// Each nesting level adds one tab, and frame numbers keep counting across the inner framesets
// (Frame3 and Frame4 in the second one).
TEST(FrameMarkupTest, NestedFramesetsGoOneTabDeeper) {
    const FrameSet set = fromTemplate(11);
    EXPECT_EQ(markupOf(set, FrameMarkup::DefaultFrameData(set.Tree())),
              "<FRAMESET ROWS=\"15%, 85%\">\r\n"
              "\t<FRAMESET COLS=\"50%, 50%\">\r\n"
              "\t\t<FRAME NAME=\"Frame1\" FRAMEBORDER=1 SCROLLING=\"Yes\" NORESIZE>\r\n"
              "\t\t<FRAME NAME=\"Frame2\" FRAMEBORDER=1 SCROLLING=\"Yes\" NORESIZE>\r\n"
              "\t</FRAMESET>\r\n"
              "\t<FRAMESET COLS=\"20%, 80%\">\r\n"
              "\t\t<FRAME NAME=\"Frame3\" FRAMEBORDER=1 SCROLLING=\"Yes\" NORESIZE>\r\n"
              "\t\t<FRAME NAME=\"Frame4\" FRAMEBORDER=1 SCROLLING=\"Yes\" NORESIZE>\r\n"
              "\t</FRAMESET>\r\n"
              "</FRAMESET>\r\n");
}

// FramesPage adds the head, a blank line on each side of the frameset and a NOFRAMES body after
// it, with no line break after </HTML>.
TEST(FrameMarkupTest, TheWholePageHasNoFramesAfterTheFrameset) {
    const FrameSet set = fromTemplate(2);
    EXPECT_EQ(FrameMarkup::FramesPage(markupOf(set, FrameMarkup::DefaultFrameData(set.Tree()))),
              "<HTML>\r\n"
              "<HEAD>\r\n"
              "\t<TITLE>Site Title</TITLE>\r\n"
              "</HEAD>\r\n"
              "\r\n"
              "<FRAMESET ROWS=\"15%, 85%\">\r\n"
              "\t<FRAME NAME=\"Frame1\" FRAMEBORDER=1 SCROLLING=\"Yes\" NORESIZE>\r\n"
              "\t<FRAME NAME=\"Frame2\" FRAMEBORDER=1 SCROLLING=\"Yes\" NORESIZE>\r\n"
              "</FRAMESET>\r\n"
              "\r\n"
              "<NOFRAMES><BODY>\r\n"
              "\t<!-- This will only be seen by browsers without frame support -->\r\n"
              "\t<H2>This is a frame-enhanced site</H2>\r\n"
              "\tPlease download a browser which supports frames before viewing this site.\r\n"
              "</BODY></NOFRAMES>\r\n"
              "</HTML>");
}

// Records follow the order in which frames were created, not their order on screen.
TEST(FrameMarkupTest, NamesFollowCreationOrderNotScreenOrder) {
    FrameSet set;
    // On a 101 by 101 area, a left click at height 40 splits the root into rows of 40% and 60%;
    // the right click at height 10 then splits the top row into two 50% columns.
    ASSERT_TRUE(set.ConstructionClick(FrameSet::LeftButton, 50, 40, 101, 101));  // frames 2 and 3
    ASSERT_TRUE(set.ConstructionClick(FrameSet::RightButton, 50, 10, 101, 101)); // frame 2 into 4 and 5
    const std::vector<FrameInfo> data = FrameMarkup::DefaultFrameData(set.Tree());
    ASSERT_EQ(data.size(), 5u);
    struct Row {
        QString key;
        bool hasChildren;
        bool isColumns;
        QString name;
        QString size;
    };
    // Every record with children is named Frame0, and the root has the bare size "%". The leaves
    // are numbered in creation order, so the lower row F03 is Frame1 even though F04 and F05 lie
    // above it.
    const Row rows[] = {
        {"F01", true, false, "Frame0", "%"},    {"F02", true, true, "Frame0", "40%"},
        {"F03", false, false, "Frame1", "60%"}, {"F04", false, true, "Frame2", "50%"},
        {"F05", false, true, "Frame3", "50%"},
    };
    for (std::size_t i = 0; i < data.size(); ++i) {
        EXPECT_EQ(data[i].Key, rows[i].key);
        EXPECT_EQ(data[i].HasChildren, rows[i].hasChildren) << i;
        EXPECT_EQ(data[i].IsColumns, rows[i].isColumns) << i;
        EXPECT_EQ(data[i].Name, rows[i].name) << i;
        EXPECT_EQ(data[i].Size, rows[i].size) << i;
        EXPECT_EQ(data[i].SRC, "") << i;
    }
}

// Each case changes one attribute of data[1], the first frame (data[0] is the frameset's own
// record); the second frame's line and the closing tag must stay unchanged.
TEST(FrameMarkupTest, EachClearedAttributeChangesItsOwnPiece) {
    struct Case {
        const char* what;
        void (*change)(FrameInfo&);
        QString line;
    };
    // Cleared flags write FRAMEBORDER=0, SCROLLING="No" or no NORESIZE; a cleared name drops NAME
    // entirely. Quotes, ampersands and angle brackets are written as entities, so an already
    // written "&amp;" becomes "&amp;amp;".
    const Case cases[] = {
        {"name cleared", [](FrameInfo& f) { f.Name.clear(); },
         "\t<FRAME FRAMEBORDER=1 SCROLLING=\"Yes\" NORESIZE>\r\n"},
        {"source set", [](FrameInfo& f) { f.SRC = "left.html"; },
         "\t<FRAME NAME=\"Frame1\" SRC=\"left.html\" FRAMEBORDER=1 SCROLLING=\"Yes\" NORESIZE>\r\n"},
        {"border cleared", [](FrameInfo& f) { f.FrameBorder = 0; },
         "\t<FRAME NAME=\"Frame1\" FRAMEBORDER=0 SCROLLING=\"Yes\" NORESIZE>\r\n"},
        {"scrolling cleared", [](FrameInfo& f) { f.Scrolling = 0; },
         "\t<FRAME NAME=\"Frame1\" FRAMEBORDER=1 SCROLLING=\"No\" NORESIZE>\r\n"},
        {"no resizing cleared", [](FrameInfo& f) { f.NoResize = 0; },
         "\t<FRAME NAME=\"Frame1\" FRAMEBORDER=1 SCROLLING=\"Yes\">\r\n"},
        {"quotes in name and source",
         [](FrameInfo& f) {
             f.Name = "a\"b";
             f.SRC = "x.html?q=\"1\"";
         },
         "\t<FRAME NAME=\"a&quot;b\" SRC=\"x.html?q=&quot;1&quot;\" FRAMEBORDER=1 SCROLLING=\"Yes\" "
         "NORESIZE>\r\n"},
        {"ampersands and angle brackets in name and source",
         [](FrameInfo& f) {
             f.Name = "a&b<c>";
             f.SRC = "x.cgi?a=1&b=2&amp;";
         },
         "\t<FRAME NAME=\"a&amp;b&lt;c&gt;\" SRC=\"x.cgi?a=1&amp;b=2&amp;amp;\" FRAMEBORDER=1 "
         "SCROLLING=\"Yes\" NORESIZE>\r\n"},
    };
    const FrameSet set = fromTemplate(1);
    for (const Case& c : cases) {
        std::vector<FrameInfo> data = FrameMarkup::DefaultFrameData(set.Tree());
        c.change(data[1]);
        const QString markup = markupOf(set, data);
        EXPECT_EQ(markup.split("\r\n")[1] + "\r\n", c.line) << c.what;
        EXPECT_TRUE(markup.endsWith(
            "\t<FRAME NAME=\"Frame2\" FRAMEBORDER=1 SCROLLING=\"Yes\" NORESIZE>\r\n</FRAMESET>\r\n"))
            << c.what;
    }
}

// Every template from 1 upward must give a page with no tidy messages at all.
TEST(FrameMarkupTest, PagesOfEveryTemplateAndHostileNamesPassTidy) {
    for (int n = 1; n < FrameSet::TemplateNames().size(); ++n) {
        const FrameSet set = fromTemplate(n);
        const QString page =
            FrameMarkup::FramesPage(markupOf(set, FrameMarkup::DefaultFrameData(set.Tree())));
        EXPECT_EQ(testenv::TidyMessages(kFramesetDoctype + page).toStdString(), "") << n;
    }
    const FrameSet set = fromTemplate(9);
    std::vector<FrameInfo> data = FrameMarkup::DefaultFrameData(set.Tree());
    // The index suffix keeps every frame's name different while all of them carry the hostile
    // text.
    for (std::size_t i = 0; i < data.size(); ++i) {
        data[i].Name = testenv::kHostileText + QString::number(i);
        data[i].SRC = testenv::kHostileText;
    }
    const QString page = FrameMarkup::FramesPage(markupOf(set, data));
    // What tidy says of the typed text itself (not a usable address, not a
    // usable id) is the user's to mend; the markup around it must be whole,
    // its ampersands written as "&amp;".
    QStringList messages =
        testenv::TidyMessages(kFramesetDoctype + page, true).split(u'\n', Qt::SkipEmptyParts);
    // Messages about the typed text as an address or as a name kept as an id are removed; whatever
    // remains would come from the markup around it.
    messages.removeIf([](const QString& message) {
        return message.contains(QStringLiteral(" URI")) ||
               message.contains(QStringLiteral("name attribute to id"));
    });
    EXPECT_EQ(messages.join(u'\n').toStdString(), "");
    // The typed text stays inside its attribute: every frame line keeps
    // its attributes after the source.
    EXPECT_EQ(page.count(QStringLiteral("\" FRAMEBORDER=1 SCROLLING=\"Yes\" NORESIZE>")), 4);
}
