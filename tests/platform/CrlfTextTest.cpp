#include "platform/CrlfText.h"

#include <gtest/gtest.h>
#include <random>

namespace {

using platform::CrlfText;
using platform::SplitText;

std::u16string Joined(const SplitText& t) {
    return std::u16string(t.head) + std::u16string(t.tail);
}

// Random edits anywhere, read back in every way between them and the gap
// sent ahead (which moves the gap about), leave the text as a plain string
// edited the same way.
TEST(CrlfText, EditsAndReadsInAnyOrderKeepTheText) {
    std::mt19937 rng(20261212);
    const std::u16string alphabet = u"<p>a\r\n-!";
    CrlfText text;
    std::u16string model;
    const auto randomText = [&](std::size_t n) {
        std::u16string s;
        for (std::size_t i = 0; i < n; ++i)
            s += alphabet[rng() % alphabet.size()];
        return s;
    };
    for (int step = 0; step < 3000; ++step) {
        const std::size_t start = rng() % (model.size() + 2); // past the end is clamped
        const std::size_t length = rng() % 7;
        const std::u16string inserted =
            randomText(step % 500 == 0 ? 6000 : rng() % 5); // now and then more than the gap holds
        text.replace(start, length, inserted);
        const std::size_t at = std::min(start, model.size());
        model.replace(at, std::min(length, model.size() - at), inserted);
        ASSERT_EQ(text.size(), model.size()) << "step " << step;
        // Reads fall about the edit (where the gap lies) as often as anywhere.
        const std::size_t a =
            rng() % 2 ? rng() % (model.size() + 1) : at - std::min<std::size_t>(at, rng() % 10);
        const std::size_t b = a + rng() % 20;
        switch (rng() % 5) {
        case 0:
            ASSERT_EQ(Joined(text.split()), model) << "step " << step;
            break;
        case 1:
            ASSERT_EQ(text.piece(a, b), std::u16string_view(model).substr(a, b - a)) << "step " << step;
            break;
        case 2:
            ASSERT_EQ(text.whole(), model) << "step " << step;
            break;
        case 3: // the gap sent ahead of an edit, past the end too
            text.moveGapTo(b);
            ASSERT_EQ(Joined(text.split()), model) << "step " << step;
            ASSERT_EQ(text.split().head.size(), std::min(b, model.size())) << "step " << step;
            break;
        default:
            if (!model.empty()) {
                ASSERT_EQ(text[a % model.size()], model[a % model.size()]) << "step " << step;
            }
        }
    }
    EXPECT_EQ(Joined(text.split()), model);
}

// Room made ahead of an edit, a text set whole and one rewritten in place
// (which finds the old text at its front, to tell what changed) keep the
// text wherever the gap lay, with edits between them.
TEST(CrlfText, RoomMadeAheadAndTextsSetAnewKeepTheText) {
    std::mt19937 rng(20261216);
    CrlfText text;
    std::u16string model;
    const auto randomText = [&](std::size_t n) {
        std::u16string s;
        for (std::size_t i = 0; i < n; ++i)
            s += u"ab\r\n<>"[rng() % 6];
        return s;
    };
    for (int step = 0; step < 2000; ++step) {
        switch (rng() % 4) {
        case 0: { // an edit anywhere, leaving the gap there
            const std::size_t at = rng() % (model.size() + 1);
            const std::u16string inserted = randomText(rng() % 40);
            text.replace(at, 3, inserted);
            model.replace(at, std::min<std::size_t>(3, model.size() - at), inserted);
            break;
        }
        case 1: // room ahead of a large insertion, more or less than the text
            text.reserve(model.size() / 2 + rng() % (2 * model.size() + 100));
            break;
        case 2: { // rewritten in place, longer or shorter
            const std::size_t size = rng() % (2 * model.size() + 50);
            char16_t* to = text.rewrite(size);
            const std::size_t kept = std::min(size, model.size());
            ASSERT_EQ(std::u16string_view(to, kept), std::u16string_view(model).substr(0, kept))
                << "step " << step;
            model = randomText(size);
            std::copy(model.begin(), model.end(), to);
            break;
        }
        default:
            if (rng() % 8 == 0) {
                model = randomText(rng() % 300);
                text.assign(model);
            }
        }
        ASSERT_EQ(text.size(), model.size()) << "step " << step;
        ASSERT_EQ(Joined(text.split()), model) << "step " << step;
    }
    EXPECT_EQ(text.whole(), model);
}

// A text in two pieces answers as the same text in one, wherever it is cut.
TEST(CrlfText, SplitTextReadsAcrossTheCut) {
    const std::u16string whole = u"<!-- a -->\r\n<p>x</p><!--";
    const std::u16string_view view(whole);
    for (std::size_t cut = 0; cut <= whole.size(); ++cut) {
        const SplitText split(view.substr(0, cut), view.substr(cut));
        for (std::size_t at = 0; at <= whole.size() + 1; ++at) {
            for (std::u16string_view pattern : {u"<!--", u"-->", u"\r\n", u"<", u"p>x"}) {
                const bool expected = at <= whole.size() && view.substr(at).starts_with(pattern);
                ASSERT_EQ(split.matches(at, pattern), expected) << "cut " << cut << " at " << at;
            }
            for (char16_t c : {u'<', u'-', u'\n', u'z'}) {
                const std::size_t from = std::min(at, whole.size() - 1);
                ASSERT_EQ(split.lastIndexOf(c, at), view.substr(0, from + 1).rfind(c)) << "cut " << cut;
            }
            ASSERT_EQ(split.copy(at, at + 5), std::u16string(view.substr(std::min(at, whole.size()), 5)));
        }
    }
    EXPECT_EQ(SplitText().lastIndexOf(u'a', 3), std::u16string_view::npos);
    EXPECT_FALSE(SplitText().matches(0, u"a"));
}

// The CR-LF pairs in a stretch, wherever the text is cut: a pair split by
// the cut counts once, a lone CR or LF never, and a pair counts by its LF.
TEST(CrlfText, SplitTextCountsLineBreaksAcrossTheCut) {
    const std::u16string whole = u"\n<p>\r\n\r\r\nx\n\r</p>\r\n\r\n\r";
    const auto expected = [&whole](std::size_t from, std::size_t to) {
        std::size_t breaks = 0;
        for (std::size_t i = std::max<std::size_t>(from, 1); i < std::min(to, whole.size()); ++i)
            breaks += whole[i] == u'\n' && whole[i - 1] == u'\r';
        return breaks;
    };
    const std::u16string_view view(whole);
    for (std::size_t cut = 0; cut <= whole.size(); ++cut) {
        const SplitText split(view.substr(0, cut), view.substr(cut));
        for (std::size_t from = 0; from <= whole.size() + 1; ++from)
            for (std::size_t to = from; to <= whole.size() + 2; ++to)
                ASSERT_EQ(split.breaksIn(from, to), expected(from, to))
                    << "cut " << cut << " from " << from << " to " << to;
    }
}

} // namespace
