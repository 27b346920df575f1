/*
 * Tests TextMarks, which records where any of a set of UTF-16 patterns occurs and reports the last
 * occurrence that ends within a limit. A randomised test checks that updates given only the text
 * near each edit match a full rebuild for every limit. A fixed example pins down the rule that an
 * occurrence must end within the limit.
 */
#include "platform/TextMarks.h"

#include <gtest/gtest.h>
#include <random>

namespace {

using platform::TextMarks;

// Kept in step through random edits, seeing only the text around each, the
// marks answer as marks built anew from the edited text do, for every limit.
TEST(TextMarks, EditsKeepThemAsIfBuiltAnew) {
    // The alphabet is built from the patterns' own characters, so whole, overlapping and partial
    // matches are frequent.
    const std::vector<std::u16string> patterns = {u"<!--", u"-->"};
    const std::u16string alphabet = u"<!-->a-\r\n";
    // A fixed seed makes every round reproducible.
    std::mt19937 rng(12122026);
    const auto randomText = [&](int n) {
        std::u16string s;
        for (int i = 0; i < n; ++i)
            s += alphabet[rng() % alphabet.size()];
        return s;
    };
    for (int round = 0; round < 40; ++round) {
        std::u16string text = randomText(static_cast<int>(rng() % 80));
        TextMarks kept(patterns);
        kept.rebuild(text);
        for (int edit = 0; edit < 25; ++edit) {
            const std::size_t start = text.empty() ? 0 : rng() % (text.size() + 1);
            // The number of characters removed is capped so the edit stays inside the text.
            const std::size_t removed = std::min<std::size_t>(rng() % 6, text.size() - start);
            const std::u16string inserted = randomText(static_cast<int>(rng() % 6));
            text.replace(start, removed, inserted);
            // Only the stretch the marks may reach around the change is handed over.
            const std::size_t newEnd = start + inserted.size();
            // The slice starts reach() units before the edit, or at 0 when the edit is nearer the
            // start than that.
            const std::size_t from = start > kept.reach() ? start - kept.reach() : 0;
            const std::u16string_view around =
                std::u16string_view(text).substr(from, newEnd + kept.reach() - from);
            // The update gets the slice, its offset in the text, the edit's old range and the end
            // of the inserted text.
            kept.update(around, from, start, start + removed, newEnd);
            TextMarks fresh(patterns);
            fresh.rebuild(text);
            // Limits run one past the end of the text, so the case beyond the end is checked too.
            for (std::size_t limit = 0; limit <= text.size() + 1; ++limit) {
                const auto a = kept.lastWithin(limit);
                const auto b = fresh.lastWithin(limit);
                ASSERT_EQ(a.has_value(), b.has_value()) << "limit " << limit;
                if (a) {
                    ASSERT_EQ(a->position, b->position) << "limit " << limit;
                    ASSERT_EQ(a->pattern, b->pattern) << "limit " << limit;
                }
            }
        }
    }
}

TEST(TextMarks, TheLastMarkMustEndWithinTheLimit) {
    TextMarks marks({u"<!--", u"-->"});
    const std::u16string text = u"a<!--b-->c";
    marks.rebuild(text);
    // "<!--" takes positions 1 to 4, so no occurrence has ended by limit 4.
    EXPECT_FALSE(marks.lastWithin(4)); // "<!--" ends at 5
    EXPECT_EQ(marks.lastWithin(5)->position, 1u);
    // At limit 8, "-->" (positions 6 to 8) has not ended, so the last occurrence is still pattern
    // 0.
    EXPECT_EQ(marks.lastWithin(8)->pattern, 0); // "-->" not whole yet
    EXPECT_EQ(marks.lastWithin(9)->pattern, 1);
    EXPECT_EQ(marks.lastWithin(100)->position, 6u);
}

} // namespace
