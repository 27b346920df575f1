// The Design view's selection found in the page's source: the page as the
// engine writes it, with the two marks at the selection's ends, written
// back against the page as loaded.
#include "documents/DesignSelectionMarks.h"

#include <gtest/gtest.h>

namespace {

using DesignSelectionMarks::End;
using DesignSelectionMarks::Start;

// "[[" and "]]" in a row's page stand for the marks.
QString marked(const char* page) {
    return QString::fromUtf8(page).replace("[[", QString(Start)).replace("]]", QString(End));
}

struct Place {
    const char* name;
    const char* source;
    const char* loaded; // the engine's writing of the source
    const char* page;   // the same with the selection marked
    const char* selected;
    int start; // where the selection begins in the source
};

void PrintTo(const Place& p, std::ostream* os) {
    *os << p.name;
}

const char* const kUpper = "<HTML>\r\n<BODY>\r\n<P ALIGN=center>caf&eacute; colour three\r\n"
                           "<P>next &amp; word</BODY></HTML>";
const char* const kUpperLoaded = "<html><head></head><body>\n<p align=\"center\">caf\u00e9 colour three\n"
                                 "</p><p>next &amp; word</p></body></html>";

const Place kPlaces[] = {
    {"a word", "<html><body><p>colour three</p></body></html>",
     "<html><head></head><body><p>colour three</p></body></html>",
     "<html><head></head><body><p>[[colour]] three</p></body></html>", "colour", 15},
    {"a word after a reference the engine decoded", kUpper, kUpperLoaded,
     "<html><head></head><body>\n<p align=\"center\">caf\u00e9 [[colour]] three\n"
     "</p><p>next &amp; word</p></body></html>",
     "colour", 44},
    {"a reference selected", kUpper, kUpperLoaded,
     "<html><head></head><body>\n<p align=\"center\">caf\u00e9 colour three\n"
     "</p><p>next [[&amp; wo]]rd</p></body></html>",
     "&amp; wo", 66},
    {"across paragraphs whose end tag the source leaves out", kUpper, kUpperLoaded,
     "<html><head></head><body>\n<p align=\"center\">caf\u00e9 colour [[three\n"
     "</p><p>next]] &amp; word</p></body></html>",
     "three\r\n<P>next", 51},
    {"out of an element", "<html><body><p>one <b>two</b> three</p></body></html>",
     "<html><head></head><body><p>one <b>two</b> three</p></body></html>",
     "<html><head></head><body><p>one <b>tw[[o</b> three]]</p></body></html>", "o</b> three", 24},
    {"the caret", "<html><body><p>one <b>two</b> three</p></body></html>",
     "<html><head></head><body><p>one <b>two</b> three</p></body></html>",
     "<html><head></head><body><p>one[[]] <b>two</b> three</p></body></html>", "", 18},
    {"a picture taken whole", "<html><body><p>x <img src=a.png> y</p></body></html>",
     "<html><head></head><body><p>x <img src=\"a.png\"> y</p></body></html>",
     "<html><head></head><body><p>x [[<img src=\"a.png\">]] y</p></body></html>", "<img src=a.png>", 17},
    {"a cell of a table without its body tag",
     "<html><body><table><tr><td>c1</td><td>c2</td></tr></table></body></html>",
     "<html><head></head><body><table><tbody><tr><td>c1</td><td>c2</td></tr></tbody></table></body></html>",
     "<html><head></head><body><table><tbody><tr><td>c1</td><td>[[c2]]</td></tr></tbody></table></body>"
     "</html>",
     "c2", 38},
};

class MarkedPlaces : public ::testing::TestWithParam<Place> {};

TEST_P(MarkedPlaces, AreFoundInTheSource) {
    const Place& p = GetParam();
    const QString source = QString::fromUtf8(p.source);
    ASSERT_TRUE(DesignSelectionMarks::Unmarked(source));
    const std::optional<DesignWriteBack::Edit> marks =
        DesignWriteBack(source, QString::fromUtf8(p.loaded), marked(p.page), 0).Result();
    ASSERT_TRUE(marks.has_value());
    const std::optional<DesignSelectionMarks::Range> range = DesignSelectionMarks::InSource(source, *marks);
    ASSERT_TRUE(range.has_value());
    EXPECT_EQ(source.mid(range->start, range->length).toStdString(), p.selected);
    EXPECT_EQ(range->start, p.start);
}

INSTANTIATE_TEST_SUITE_P(Pages, MarkedPlaces, ::testing::ValuesIn(kPlaces),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// Marks that cannot be carried over to the source give no place, never a
// guessed one.
TEST(DesignSelectionMarks, MarksThatDoNotLineUpGiveNoPlace) {
    const QString source = "<p>one two three</p>";
    struct Row {
        const char* name;
        DesignWriteBack::Edit marks;
    };
    const Row rows[] = {
        {"no end mark", {3, 3, marked("[[one")}},
        {"a start mark twice", {3, 7, marked("[[one [[two]]")}},
        {"the end before the start", {3, 3, marked("]]one[[")}},
        {"marks inside text written anew", {3, 13, marked("ONE [[TWO]] THREE")}},
        {"an edit past the end of the source", {18, 10, marked("[[x]]")}},
    };
    for (const Row& row : rows)
        EXPECT_FALSE(DesignSelectionMarks::InSource(source, row.marks).has_value()) << row.name;
    // Text written anew around marks that stand where it agrees with the source.
    const auto kept = DesignSelectionMarks::InSource(source, {3, 13, marked("[[one]] TWO three")});
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(source.mid(kept->start, kept->length), "one");
    EXPECT_FALSE(DesignSelectionMarks::Unmarked(marked("<p>[[</p>")));
}

// A selection a command may write over only where it holds whole elements:
// "[[" and "]]" in a row's source stand where the selection begins and ends.
TEST(DesignSelectionMarks, ASelectionRunningFromOneElementIntoAnotherIsNoPlaceToWrite) {
    struct Row {
        const char* name;
        const char* source;
        const char* written; // what may be written over ("" for no place)
    };
    const Row rows[] = {
        {"a word", "<p>one [[two]] three</p>", "two"},
        {"a whole bold element", "<p>one [[<b>two</b>]] three</p>", "<b>two</b>"},
        {"a picture", "<p>x [[<img src=a.png>]] y</p>", "<img src=a.png>"},
        {"a whole list whose items leave out their end tags", "[[<ul><li>a<li>b</ul>]]",
         "<ul><li>a<li>b</ul>"},
        {"a paragraph whose end tag is left out, up to the next", "<body>[[<p>one\r\n]]<p>two</body>",
         "<p>one\r\n"},
        {"a paragraph with the end of its line into the next", "<p>[[one</p>\r\n<p>]]two</p>", "one"},
        {"from one cell into the next", "<tr><td>c[[1</td><td>c]]2</td></tr>", ""},
        {"out of bold into the italic after it", "<p><b>o[[ne</b> <i>tw]]o</i></p>", ""},
        {"out of bold into plain text", "<p><b>o[[ne</b> two]]</p>", ""},
        {"into a bold element", "<p>[[one <b>tw]]o</b></p>", ""},
        // Tags at the ends that would cross are left out when what is left holds.
        {"a paragraph's start and its first word", "<body>[[<p>one]] two</p></body>", "one"},
        {"the first of two list items with the list's start", "[[<ul><li>a]]</li><li>b</li></ul>", "a"},
        {"across paragraphs whose end tags are left out", "<p>one [[two\r\n<p>three]] four", ""},
    };
    for (const Row& row : rows) {
        QString source = QString::fromUtf8(row.source);
        const auto start = int(source.indexOf("[["));
        source.remove(start, 2);
        const auto end = int(source.indexOf("]]"));
        source.remove(end, 2);
        const auto within = DesignSelectionMarks::WithinElements(source, {start, end - start});
        if (!*row.written) {
            EXPECT_FALSE(within.has_value()) << row.name;
            continue;
        }
        ASSERT_TRUE(within.has_value()) << row.name;
        EXPECT_EQ(source.mid(within->start, within->length).toStdString(), row.written) << row.name;
    }
}

// A word the engine's reader moved out of its table stands somewhere else
// in the page than in the source: the write-back finds no text of the
// source between the marks, and a page that selects something there has no
// place in the source (never an empty place beside it).
TEST(DesignSelectionMarks, TextTheReaderMovedIsSelectedInThePageButNowhereInTheSource) {
    const QString source = "<html><body><table><tr><td>a</td>stray<td>b</td></tr></table></body></html>";
    const QString loaded = "<html><head></head><body>stray<table><tbody><tr><td>a</td><td>b</td></tr></tbody>"
                           "</table></body></html>";
    const QString page =
        marked("<html><head></head><body>[[stray]]<table><tbody><tr><td>a</td><td>b</td></tr>"
               "</tbody></table></body></html>");
    const std::optional<DesignWriteBack::Edit> marks = DesignWriteBack(source, loaded, page, 0).Result();
    ASSERT_TRUE(marks.has_value());
    const auto range = DesignSelectionMarks::InSource(source, *marks);
    ASSERT_TRUE(range.has_value());
    EXPECT_EQ(range->length, 0);
    EXPECT_TRUE(DesignSelectionMarks::Selects(page));
    EXPECT_FALSE(DesignSelectionMarks::Selects(marked("<p>one[[]] two</p>"))) << "a caret";
}

} // namespace
