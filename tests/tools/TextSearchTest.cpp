// Finding and replacing on plain text: where occurrences lie, when they
// count, and Replace All in one pass against the step-by-step replacement.
#include "tools/TextSearch.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace tools;

namespace {

SearchOptions opts(const QString& find, const QString& replacement = {}, bool matchCase = false,
                   bool wholeWord = false) {
    return {find, replacement, matchCase, wholeWord};
}

// Replace All one occurrence at a time on the whole text, as a user pressing
// Replace downward would: the reference the one-pass versions must agree
// with. The cap stands for a place in the text, so replacements before it
// move it; the search goes on after each replacement, never into it.
ReplaceAllResult stepwise(QString text, qsizetype position, qsizetype cap, const SearchOptions& o) {
    ReplaceAllResult r;
    const qsizetype length = o.find.size();
    const auto cs = o.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (;;) {
        const qsizetype at = text.indexOf(o.find, position, cs);
        if (at < 0 || at > cap)
            break;
        if (!MatchesSearchTextAt(text, at, o)) {
            position = at + 1;
            continue;
        }
        text.replace(at, length, o.replacement);
        cap += o.replacement.size() - length;
        if (r.count++ == 0)
            r.firstChange = at;
        r.caret = position = at + o.replacement.size();
    }
    r.text = text;
    return r;
}

// Upward, the same replacements over the stretch before the position; the
// caret ends after the first one, the last made.
ReplaceAllResult stepwiseUp(const QString& text, qsizetype position, qsizetype cap, const SearchOptions& o) {
    ReplaceAllResult r = stepwise(text, std::max<qsizetype>(cap, 0), position - 1, o);
    r.caret = r.firstChange + o.replacement.size();
    return r;
}

} // namespace

TEST(TextSearch, OccurrencesMayOverlapAndUpwardStaysBeforeTheLimit) {
    const SearchOptions aa = opts("aa");
    EXPECT_EQ(FindDown(u"aaaa", 0, aa), 0);
    EXPECT_EQ(FindDown(u"aaaa", 1, aa), 1);
    EXPECT_EQ(FindDown(u"aaaa", 2, aa), 2);
    EXPECT_EQ(FindDown(u"aaaa", 3, aa), -1);
    EXPECT_EQ(FindUp(u"aaaa", 5, aa), 2) << "from past the end: the last occurrence";
    EXPECT_EQ(FindUp(u"aaaa", 2, aa), 1);
    EXPECT_EQ(FindUp(u"aaaa", 0, aa), -1) << "nothing begins before position 0";
    EXPECT_EQ(FindUp(u"", 1, aa), -1);
    EXPECT_EQ(FindDown(u"", 0, aa), -1);
    EXPECT_EQ(FindDown(u"aaaa", 0, opts("")), -1) << "an empty search text finds nothing";
    EXPECT_EQ(FindDown(u"xAbC", 0, opts("abc")), 1);
    EXPECT_EQ(FindDown(u"xAbC", 0, opts("abc", {}, true)), -1);
}

// A whole word is bounded by no letter of any script, digit or combining
// mark, and by no reference standing for a letter.
TEST(TextSearch, WholeWordsAreBoundedByLettersOfEveryScriptAndLetterReferences) {
    const std::pair<const char16_t*, bool> cases[] = {
        {u"_word ", true},          {u" word_", true},        {u"word", true},        {u"-word.", true},
        {u"word&amp;", true},       {u"&lt;word&gt;", true},  {u"aword ", false},     {u" word1", false},
        {u"\u00e9word", false},     {u"word\u00e9", false},   {u"\u0436word", false}, {u"word\u0301", false},
        {u"word&eacute;", false},   {u"&eacute;word", false}, {u"&#233;word", false}, {u"word&#xE9;", false},
        {u"\U0001D400word", false}, {u"word&nbsp;", true},
    };
    for (const auto& [text, matches] : cases) {
        const QString t = QString::fromUtf16(text);
        EXPECT_EQ(MatchesSearchTextAt(t, t.indexOf("word"), opts("word", {}, false, true)), matches)
            << t.toStdString();
    }
    EXPECT_TRUE(MatchesSearchText(u"WORD", true, true, opts("word")));
    EXPECT_FALSE(MatchesSearchText(u"WORD", false, false, opts("word", {}, true)));
    const ReplaceAllResult dog =
        ReplaceAllDown(QStringLiteral("caf\u00e9 caf caf&eacute;"), 0, 100, opts("caf", "dog", false, true));
    EXPECT_EQ(dog.text, QStringLiteral("caf\u00e9 dog caf&eacute;"));
    EXPECT_EQ(dog.count, 1);
}

TEST(TextSearch, ReplaceAllEndsWhenTheReplacementHoldsTheSearchText) {
    const ReplaceAllResult down = ReplaceAllDown(u"a-a-a", 0, 100, opts("a", "aa"));
    EXPECT_EQ(down.text, "aa-aa-aa");
    EXPECT_EQ(down.count, 3);
    EXPECT_EQ(down.caret, 8);
    const ReplaceAllResult up = ReplaceAllUp(u"a-a-a", 6, 0, opts("a", "aa"));
    EXPECT_EQ(up.text, "aa-aa-aa");
    EXPECT_EQ(up.count, 3);
    EXPECT_EQ(up.caret, 2) << "upward the caret ends after the first occurrence's replacement";
}

TEST(TextSearch, ReplaceAllKeepsToItsStartAndCap) {
    EXPECT_EQ(ReplaceAllDown(u"x x x x", 2, 100, opts("x", "y")).text, "x y y y");
    EXPECT_EQ(ReplaceAllDown(u"x x x x", 0, 4, opts("x", "y")).text, "y y y x") << "none beginning after 4";
    EXPECT_EQ(ReplaceAllUp(u"x x x x", 5, 0, opts("x", "y")).text, "y y y x") << "only before position 5";
    EXPECT_EQ(ReplaceAllUp(u"x x x x", 8, 3, opts("x", "y")).text, "x x y y") << "none beginning before 3";
    EXPECT_EQ(ReplaceAllDown(u"x x", 0, 100, opts("q", "y")).count, 0);
}

TEST(TextSearch, ReplacementsChangeWhatTheNextWholeWordTouches) {
    // The second "-" now follows the "a" the first replacement put there.
    EXPECT_EQ(ReplaceAllDown(u"--", 0, 100, opts("-", "a", false, true)).text, "a-");
    EXPECT_EQ(ReplaceAllUp(u"--", 3, 0, opts("-", "a", false, true)).text, "a-");
}

// What a replacement writes is never searched again, in either direction:
// both give the same text and count.
TEST(TextSearch, ReplaceAllNeverSearchesAReplacementAgain) {
    struct Case {
        const char16_t* text;
        const char* find;
        const char* replacement;
        const char16_t* replaced;
        int count;
    };
    const Case cases[] = {
        {u"aab aab xaab", "ab", "b", u"ab ab xab", 3},
        {u"aabb", "ab", "", u"ab", 1},
        {u"xaaa", "aa", "a", u"xaa", 1},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        const ReplaceAllResult down = ReplaceAllDown(text, 0, text.size(), opts(c.find, c.replacement));
        const ReplaceAllResult up = ReplaceAllUp(text, text.size() + 1, 0, opts(c.find, c.replacement));
        for (const ReplaceAllResult* r : {&down, &up}) {
            EXPECT_EQ(r->text, QString::fromUtf16(c.replaced)) << c.find << (r == &up ? " up" : " down");
            EXPECT_EQ(r->count, c.count) << c.find << (r == &up ? " up" : " down");
        }
    }
}

// Random texts over a tiny alphabet, so that occurrences overlap, touch
// replacements and run into word boundaries; every option and direction.
TEST(TextSearch, OnePassReplaceAllAgreesWithReplacingStepByStep) {
    QRandomGenerator random(30);
    const QString alphabet = QStringLiteral("aAb_ 1");
    const auto randomText = [&](int maxLength) {
        QString text;
        for (int i = int(random.bounded(maxLength + 1)); i > 0; --i)
            text += alphabet[int(random.bounded(int(alphabet.size())))];
        return text;
    };
    for (int round = 0; round < 4000; ++round) {
        const QString text = randomText(14);
        QString find = randomText(3);
        if (find.isEmpty())
            find = QStringLiteral("a");
        const SearchOptions o = opts(find, randomText(3), random.bounded(2) == 1, random.bounded(2) == 1);
        const bool down = random.bounded(2) == 1;
        const qsizetype position = random.bounded(int(text.size()) + 2);
        const qsizetype cap =
            down ? random.bounded(int(text.size()) + 2) : random.bounded(int(text.size()) + 1);
        const ReplaceAllResult expected =
            down ? stepwise(text, position, cap, o) : stepwiseUp(text, position, cap, o);
        const ReplaceAllResult actual =
            down ? ReplaceAllDown(text, position, cap, o) : ReplaceAllUp(text, position, cap, o);
        const auto where = [&] {
            return (text + " find " + find + " by " + o.replacement + (down ? " down " : " up ") +
                    QString::number(position) + " cap " + QString::number(cap) +
                    (o.matchCase ? " case" : "") + (o.wholeWord ? " word" : ""))
                .toStdString();
        };
        ASSERT_EQ(actual.count, expected.count) << where();
        if (expected.count == 0)
            continue;
        ASSERT_EQ(actual.text, expected.text) << where();
        ASSERT_EQ(actual.caret, expected.caret) << where();
        // The texts differ only between the bounds given.
        ASSERT_EQ(text.left(actual.firstChange), actual.text.left(actual.firstChange)) << where();
        ASSERT_EQ(text.right(actual.unchangedTail), actual.text.right(actual.unchangedTail)) << where();
    }
}
