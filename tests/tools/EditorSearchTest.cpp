// Searching the source editor's text a piece at a time: every occurrence the
// whole text has, in both directions, however the pieces cut the page.
#include "tools/EditorSearch.h"

#include "tests/core/QtPrinters.h"
#include "tests/tools/FakeDocuments.h"

#include <gtest/gtest.h>

using tools::EditorSearch;
using tools::SearchOptions;

namespace {

// Where the editor's text is cut into pieces.
constexpr qsizetype P = qsizetype(1) << 20;

// A page of about 2.5 pieces of dots with the snippets at their places.
QString page(const std::vector<std::pair<qsizetype, QString>>& snippets) {
    QString text(P * 5 / 2, u'.');
    for (const auto& [at, snippet] : snippets)
        text.replace(at, snippet.size(), snippet);
    return text;
}

std::vector<qsizetype> downward(const EditorSearch& search, qsizetype size) {
    std::vector<qsizetype> found;
    for (qsizetype at = *search.Down(0, size, {}); at >= 0; at = *search.Down(at + 1, size, {}))
        found.push_back(at);
    return found;
}

std::vector<qsizetype> upward(const EditorSearch& search, qsizetype size) {
    std::vector<qsizetype> found;
    for (qsizetype at = *search.Up(size + 1, 0, {}); at >= 0; at = *search.Up(at, 0, {}))
        found.insert(found.begin(), at);
    return found;
}

} // namespace

TEST(EditorSearch, FindsWhatTheWholeTextHoldsWhereverThePiecesCutIt) {
    const QString zeros(300, u'0');
    struct Case {
        const char* what;
        std::vector<std::pair<qsizetype, QString>> snippets;
        SearchOptions options;
        std::vector<qsizetype> found;
    };
    const Case cases[] = {
        {"an occurrence across each piece boundary, any case",
         {{P - 1, "abc"}, {P + 10, "ABC"}, {2 * P - 2, "aBc"}},
         {"abc", {}, false, false},
         {P - 1, P + 10, 2 * P - 2}},
        {"matching case",
         {{P - 1, "ABC"}, {P + 5, "abc"}, {2 * P - 1, "Abc"}},
         {"abc", {}, true, false},
         {P + 5}},
        {"overlapping occurrences across a boundary",
         {{P - 2, "aaaa"}},
         {"aa", {}, false, false},
         {P - 2, P - 1, P}},
        {"whole words beside a letter's reference that a boundary cuts",
         {{P - 8, "&eacute;word"}, {P + 20, " word "}, {2 * P - 4, "word&eacute;"}, {2 * P + 9, "word&amp;"}},
         {"word", {}, false, true},
         {P + 21, 2 * P + 9}},
        {"whole words before a numeric reference running past what is read around them",
         {{P - 2, "word&#" + zeros + "233;"},
          {P + 1000, "word&#x" + zeros + "e9;"},
          {P + 2000, "word&#" + zeros + "32;"}},
         {"word", {}, false, true},
         {P + 2000}},
        {"at the page's two ends",
         {{0, "abc"}, {P * 5 / 2 - 3, "abc"}},
         {"abc", {}, false, true},
         {0, P * 5 / 2 - 3}},
    };
    for (const Case& c : cases) {
        toolstest::FakeEditor editor;
        editor.text = page(c.snippets);
        const EditorSearch search(editor, c.options);
        const qsizetype size = editor.text.size();
        EXPECT_EQ(downward(search, size), c.found) << c.what;
        EXPECT_EQ(upward(search, size), c.found) << c.what << " (upward)";
        // The check of one occurrence alone, as a replacement makes it.
        const auto cs = c.options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
        for (qsizetype at = editor.text.indexOf(c.options.find, 0, cs); at >= 0;
             at = editor.text.indexOf(c.options.find, at + 1, cs)) {
            const bool counts = std::find(c.found.begin(), c.found.end(), at) != c.found.end();
            EXPECT_EQ(search.CountsAt(at), counts) << c.what << " at " << at;
        }
    }
}

// The progress is told between pieces and never before the first: a search
// that ends in its first piece runs no progress at all. Told to stop, the
// search gives nothing.
TEST(EditorSearch, TellsItsProgressBetweenPiecesAndStopsWhenTold) {
    toolstest::FakeEditor editor;
    editor.text = page({{10, "abc"}, {2 * P + 10, "abc"}});
    const EditorSearch search(editor, {"abc", {}, false, false});
    int told = 0;
    const modMain::RunProgress stop = [&](qint64, qint64) {
        ++told;
        return false;
    };
    EXPECT_EQ(search.Down(0, editor.text.size(), stop), 10);
    EXPECT_EQ(search.Up(2 * P + 20, 0, stop), 2 * P + 10);
    EXPECT_EQ(told, 0);
    EXPECT_EQ(search.Down(11, editor.text.size(), stop), std::nullopt);
    EXPECT_EQ(search.Up(2 * P + 10, 0, stop), std::nullopt);
    EXPECT_EQ(told, 2);
}
