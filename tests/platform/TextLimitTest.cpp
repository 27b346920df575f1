/*
 * Tests TextLimit's counting and cutting of text by whole user-perceived characters, so no limit
 * ever splits a surrogate pair, a combining mark, a joined emoji sequence or a flag. The same
 * whole-character rule holds when the limit is counted in UTF-16 units. The CharacterStarts and
 * Left results are checked against per-script rows from GraphemeRows. Fit, which trims text
 * inserted at a caret down to a limit, is checked through fixed cases.
 */
#include "platform/TextLimit.h"

#include "tests/support/GraphemeRows.h"

#include <gtest/gtest.h>

using namespace platform;
using Unit = TextLimit::Unit;

namespace {

// In UTF-16 units: grin is 2, thumb with skin tone is 4, the family is four emoji and three
// joiners (4×2+3 = 11), a flag is two regional indicators (4), and e with an acute mark is 2; each
// is one character.
const QString kGrin = "\U0001F600";
const QString kThumbMedium = "\U0001F44D\U0001F3FD";
const QString kFamily = "\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466";
const QString kFrance = "\U0001F1EB\U0001F1F7";
const QString kEAcute = "e\u0301";

} // namespace

TEST(TextLimit, ACutNeverSplitsACharacter) {
    struct Case {
        const char* kind;
        QString text;
        qsizetype limit;
        QString left;
    };
    const Case cases[] = {
        {"plain", "abcdef", 4, "abcd"},
        {"emoji on the limit", "abc" + kGrin + "d", 4, "abc" + kGrin},
        {"emoji past the limit", "abcd" + kGrin, 4, "abcd"},
        {"limit inside the pair's units", "abc" + kGrin, 3, "abc"},
        {"combining mark after the limit's letter", "abc" + kEAcute + "x", 4, "abc" + kEAcute},
        {"letter and mark past the limit", "abcd" + kEAcute, 4, "abcd"},
        {"skin-tone modifier", "ab" + kThumbMedium + "c", 3, "ab" + kThumbMedium},
        {"joined family", "a" + kFamily + "b", 2, "a" + kFamily},
        {"flags", kFrance + kFrance + kFrance, 2, kFrance + kFrance},
        {"CJK", "\u6F22\u5B57\u6F22", 2, "\u6F22\u5B57"},
        {"within the limit", "a" + kGrin, 5, "a" + kGrin},
        {"no room", kGrin, 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextLimit::Left(c.text, c.limit), c.left) << c.kind;
        // The cut keeps exactly as many characters as the limit allows, or all of them when the
        // text is shorter.
        EXPECT_EQ(TextLimit::Count(c.left), std::min(c.limit, TextLimit::Count(c.text))) << c.kind;
    }
}

// Every script's characters are found whole, and every limit, counted in
// characters or in units, cuts only between them.
TEST(TextLimit, TheCharactersOfEveryScriptAreFoundAndCutWhole) {
    for (const testenv::GraphemeRow& row : testenv::GraphemeRows()) {
        const QString text = row.text();
        QList<qsizetype> starts{0};
        for (const QString& character : row.characters)
            starts << starts.last() + character.size();
        EXPECT_EQ(TextLimit::CharacterStarts(text), starts) << row.script;
        for (qsizetype limit = 0; limit <= row.characters.size(); ++limit)
            EXPECT_EQ(TextLimit::Left(text, limit), row.left(limit)) << row.script << " " << limit;
        for (qsizetype units = 0; units <= text.size(); ++units) {
            // This is the number of whole characters within the first units: for starts {0, 1, 3}
            // and 2 units, upper_bound stops at 3, and the index minus one gives 1.
            const qsizetype whole =
                std::upper_bound(starts.cbegin(), starts.cend(), units) - starts.cbegin() - 1;
            EXPECT_EQ(TextLimit::Left(text, units, Unit::CodeUnits), row.left(whole))
                << row.script << " " << units;
        }
    }
}

TEST(TextLimit, CountingCodeUnitsKeepsWholeCharactersToo) {
    // Fields stored a UTF-16 unit a byte: a character of several units fits
    // only whole.
    EXPECT_EQ(TextLimit::Count(kFamily, Unit::CodeUnits), 11);
    // The grin would take units 4 and 5, so with a limit of 4 it is left out whole.
    EXPECT_EQ(TextLimit::Left("abc" + kGrin, 4, Unit::CodeUnits), "abc");
    EXPECT_EQ(TextLimit::Left("ab" + kGrin, 4, Unit::CodeUnits), "ab" + kGrin);
    EXPECT_EQ(TextLimit::Left("abc" + kEAcute, 4, Unit::CodeUnits), "abc");
    // "a" plus the 11-unit family is 12 units, one over the limit, so only "a" remains.
    EXPECT_EQ(TextLimit::Left("a" + kFamily, 11, Unit::CodeUnits), "a");
}

TEST(TextLimit, AnInsertionKeepsWhatFitsAtTheCaret) {
    struct Case {
        const char* kind;
        QString text;
        qsizetype caret;
        qsizetype limit;
        QString fitted;
        qsizetype caretAfter;
    };
    const Case cases[] = {
        // "XY" + grin pasted between "ab" and "cd" into a box of 5.
        {"paste in the middle", "abXY" + kGrin + "cd", 5, 5, "abXcd", 3},
        {"pair pasted on the limit", "ab" + kGrin + kGrin + "cd", 6, 5, "ab" + kGrin + "cd", 4},
        {"mark typed after a letter", "abcd" + kEAcute, 6, 5, "abcd" + kEAcute, 6},
        {"too long before the edit", "abcdefg" + kGrin, 9, 3, "abc", 3},
        {"caret at the start", kGrin + "abcdef", 0, 4, kGrin + "abc", 0},
    };
    for (const Case& c : cases) {
        // The caret is passed in and out. In the pair case, "ab" and "cd" already take 4 of the 5
        // characters, so one grin of the pasted pair fits and the caret ends after it at unit 4.
        // With the caret at 0, the text is cut from its end instead.
        qsizetype caret = c.caret;
        EXPECT_EQ(TextLimit::Fit(c.text, caret, c.limit), c.fitted) << c.kind;
        EXPECT_EQ(caret, c.caretAfter) << c.kind;
    }
}
