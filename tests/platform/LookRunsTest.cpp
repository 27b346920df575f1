#include "platform/LookRuns.h"

#include <gtest/gtest.h>
#include <random>

namespace {

using platform::LookRuns;

// The look of every character (-1 where no run lies), as the runs give it
// through both of their readers.
std::vector<int> Looks(const LookRuns& runs, int size) {
    std::vector<int> looks(static_cast<std::size_t>(size), -1);
    int last = 0;
    runs.forEach(0, size, [&](int start, int end, int look) {
        EXPECT_LE(last, start) << "runs out of order";
        last = end;
        for (int i = start; i < end; ++i)
            looks[static_cast<std::size_t>(i)] = look;
    });
    for (int i = 0; i < size; ++i)
        EXPECT_EQ(runs.lookAt(i), looks[static_cast<std::size_t>(i)]) << "at " << i;
    return looks;
}

// A page of runs of one to four characters, as colouring lays them: enough
// of them for many chunks.
struct Page {
    LookRuns runs;
    std::vector<int> model;

    explicit Page(int size) {
        std::vector<LookRuns::Run> laid;
        for (int at = 0, n = 0; at < size; ++n) {
            const int length = std::min(1 + n % 4, size - at);
            laid.push_back({at, length, n % 5});
            model.insert(model.end(), static_cast<std::size_t>(length), n % 5);
            at += length;
        }
        runs.reset(laid);
    }
    void shift(int position, int removed, int added) {
        runs.shift(position, removed, added);
        const auto at = model.begin() + position;
        model.insert(model.erase(at, at + removed), static_cast<std::size_t>(added), -1);
    }
    void replace(int from, int to, const std::vector<LookRuns::Run>& laid) {
        runs.replace(from, to, laid);
        std::fill(model.begin() + from, model.begin() + to, -1);
        for (const LookRuns::Run& r : laid) {
            for (int i = std::max(r.start, from); i < std::min(r.end(), to); ++i)
                model[static_cast<std::size_t>(i)] = r.look;
        }
    }
    int size() const { return static_cast<int>(model.size()); }
};

constexpr int kPageSize = 20000;

// Edits one after another at places far apart, each checked against the
// looks of every character: keys typed at one place, then at another, then
// removals that span chunks and what typing and colouring do there.
TEST(LookRuns, EditsInTurnAtPlacesFarApartKeepEveryLook) {
    struct Edit {
        const char* what;
        int position;
        bool fromEnd;
        int removed;
        int added;
    };
    const Edit edits[] = {
        {"a key in the middle", kPageSize / 2, false, 0, 1},
        {"the next key there", kPageSize / 2 + 1, false, 0, 1},
        {"a key at the start", 0, false, 0, 1},
        {"a key at the end", 0, true, 0, 1},
        {"back to the middle", kPageSize / 2 + 2, false, 0, 3},
        {"a backspace in the middle", kPageSize / 2 + 4, false, 1, 0},
        {"a removal over many chunks", 1000, false, 9000, 0},
        {"a paste after it", 1000, false, 0, 5000},
        {"a replacement near the end", 50, true, 30, 2},
        {"a removal from the start", 0, false, 700, 0},
        {"a key in the first chunk", 10, false, 0, 1},
    };
    Page page(kPageSize);
    for (Edit e : edits) {
        if (e.fromEnd)
            e.position = page.size() - e.position;
        page.shift(e.position, e.removed, e.added);
        ASSERT_EQ(Looks(page.runs, page.size()), page.model) << e.what;
        // Colour laid over what was typed, as the recolouring of a tag does.
        if (e.added > 0) {
            page.replace(e.position, e.position + e.added, {{e.position, e.added, 7}});
            ASSERT_EQ(Looks(page.runs, page.size()), page.model) << e.what << ", coloured";
        }
    }
}

// Random edits and recolourings anywhere give the looks of a plain array of
// looks edited the same way; removing all the text leaves no run.
TEST(LookRuns, RandomEditsMatchAnArrayOfLooks) {
    std::mt19937 rng(20261213);
    Page page(kPageSize);
    for (int step = 0; step < 400; ++step) {
        const int position = static_cast<int>(rng() % static_cast<unsigned>(page.size() + 1));
        if (step % 3 == 2) {
            const int to = std::min(page.size(), position + static_cast<int>(rng() % 40));
            page.replace(position, to,
                         {{position, (to - position) / 2, 6}, {position + (to - position) / 2, 5, 8}});
        } else {
            const int removed =
                std::min(page.size() - position, static_cast<int>(rng() % (step % 50 == 0 ? 3000 : 4)));
            page.shift(position, removed, static_cast<int>(rng() % 3));
        }
        if (step % 20 == 0 || step > 390) {
            ASSERT_EQ(Looks(page.runs, page.size()), page.model) << "step " << step;
        }
    }
    page.shift(0, page.size(), 0);
    EXPECT_EQ(Looks(page.runs, 0), std::vector<int>());
    EXPECT_EQ(page.runs.lookAt(0), -1);
    page.shift(0, 0, 10);
    page.replace(2, 6, {{2, 4, 3}});
    EXPECT_EQ(Looks(page.runs, page.size()), page.model);
}

// The edits of a Replace All, made from the last place back, given at once:
// the looks are those of the edits made in turn, wherever they fall (inside
// runs, over their edges, across chunks, at the very start and end), and the
// runs after them move by what they added and removed.
TEST(LookRuns, ManyEditsAtOnceGiveTheLooksOfTheEditsInTurn) {
    std::mt19937 rng(20261215);
    for (int round = 0; round < 20; ++round) {
        Page page(kPageSize);
        std::vector<LookRuns::Edit> edits;
        for (int at = round % 3 == 0 ? 0 : static_cast<int>(rng() % 7); at < kPageSize;) {
            const int removed = std::min(kPageSize - at, static_cast<int>(rng() % (round == 5 ? 900 : 5)));
            edits.push_back({at, removed, static_cast<int>(rng() % 4)});
            at += removed + static_cast<int>(rng() % 60);
        }
        if (round % 2 == 1)
            edits.push_back({kPageSize, 0, 3});
        LookRuns together = page.runs;
        together.shift(edits);
        for (auto e = edits.rbegin(); e != edits.rend(); ++e)
            page.shift(e->position, e->removed, e->added);
        ASSERT_EQ(Looks(together, page.size()), page.model) << "round " << round;
        // Later edits land where the looks now lie.
        together.shift(page.size() / 2, 3, 1);
        page.shift(page.size() / 2, 3, 1);
        ASSERT_EQ(Looks(together, page.size()), page.model) << "round " << round << ", edited after";
    }
}

} // namespace
