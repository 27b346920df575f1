/*
 * Lines up two sequences of markup units in two passes. MatchUnits turns each run of text
 * characters into one token keyed by a hash of the run, and each piece of markup into a token of
 * its own. It then finds the longest common subsequence of the token keys and pairs the units of
 * matched runs one for one. The stretches left between matched tokens, and the tail after the last
 * one, are then lined up unit by unit through matchStretch. Both passes use Subsequence, a
 * linear-space middle-snake search that charges every step to one budget for the whole comparison
 * and leaves a stretch unpaired once the budget runs out.
 */
#include "documents/UnitMatching.h"

#include <algorithm>

namespace design {
namespace {

// Myers' difference algorithm in linear space: the middle snake splits each
// stretch in two until nothing differs.
class Subsequence {
public:
    // The diagonal arrays are sized twice the total length plus a margin, so every index the
    // searches read stays inside them for any sub-stretch, the mirrored off + delta - k included.
    Subsequence(const std::vector<quint64>& a, const std::vector<quint64>& b, qint64 budget)
        : A(a), B(b), m_budget(budget) {
        const size_t size = a.size() + b.size() + 3;
        vf.resize(size * 2);
        vb.resize(size * 2);
    }

    // The pairs come out ascending in both indexes: solve emits the common prefix, then the left
    // half, the snake and the right half, and the common suffix last. The pairs are moved out, so
    // each object serves one call.
    std::vector<std::pair<int, int>> run() {
        solve(0, int(A.size()), 0, int(B.size()));
        return std::move(pairs);
    }

private:
    // Start and end of the diagonal run, relative to the stretch being split; found is false when
    // the budget ran out.
    struct Snake {
        int x0, y0, x1, y1;
        bool found;
    };

    void solve(int a0, int a1, int b0, int b1) {
        while (a0 < a1 && b0 < b1 && A[a0] == B[b0])
            pairs.emplace_back(a0++, b0++);
        // The suffix pairs are only counted here and emitted at the end, after everything that
        // lies before them.
        int tail = 0;
        while (a0 < a1 && b0 < b1 && A[a1 - 1] == B[b1 - 1])
            --a1, --b1, ++tail;
        // Example: A=[1,2,3] and B=[1,4,3] give (0,0) as prefix and tail 1, leaving [2] against
        // [4]. The middle snake is empty at (1,0), so both halves are empty on one side, and the
        // result is (0,0),(2,2). When no snake is found, the middle stays unpaired but the prefix
        // and suffix pairs are kept.
        if (a0 < a1 && b0 < b1) {
            const Snake s = middleSnake(a0, a1, b0, b1);
            if (s.found) {
                solve(a0, a0 + s.x0, b0, b0 + s.y0);
                for (int k = 0; k < s.x1 - s.x0; ++k)
                    pairs.emplace_back(a0 + s.x0 + k, b0 + s.y0 + k);
                solve(a0 + s.x1, a1, b0 + s.y1, b1);
            }
        }
        for (int k = 0; k < tail; ++k)
            pairs.emplace_back(a1 + k, b1 + k);
    }

    // Runs greedy paths on the diagonals k = x - y: forward from the top-left corner in vf, and
    // backward from the bottom-right over the reversed stretch in vb. It returns the last diagonal
    // run of the first path pair that meets.
    Snake middleSnake(int a0, int a1, int b0, int b1) {
        const int N = a1 - a0, M = b1 - b0, delta = N - M;
        const bool odd = delta & 1;
        // Half the largest possible edit distance, N+M, rounded up; the paths meet by this d.
        const int max = (N + M + 1) / 2;
        const int off = max + 1;
        // Seeds the start so that d=0 reads x=0 from diagonal 1.
        vf[off + 1] = 0;
        vb[off + 1] = 0;
        for (int d = 0; d <= max; ++d) {
            // Each round costs one step per diagonal in each direction, 2d+1 in all, drawn from
            // the budget of the whole comparison.
            m_budget -= qint64(d) * 2 + 1;
            if (m_budget < 0)
                return {0, 0, 0, 0, false};
            for (int k = -d; k <= d; k += 2) {
                // Step down from diagonal k+1 (keeping x) or right from k-1 (x+1), whichever has
                // reached further; the edge diagonals have only one choice.
                int x = (k == -d || (k != d && vf[off + k - 1] < vf[off + k + 1])) ? vf[off + k + 1]
                                                                                   : vf[off + k - 1] + 1;
                int y = x - k;
                const int x0 = x, y0 = y;
                while (x < N && y < M && A[a0 + x] == B[b0 + y])
                    ++x, ++y;
                vf[off + k] = x;
                // With an odd delta, the forward path on k can only meet a backward path of round
                // d-1, which lies on the mirrored diagonal delta - k. The two meet when their x
                // values together reach N.
                if (odd && k >= delta - (d - 1) && k <= delta + (d - 1) && x + vb[off + delta - k] >= N)
                    return {x0, y0, x, y, true};
            }
            for (int k = -d; k <= d; k += 2) {
                int x = (k == -d || (k != d && vb[off + k - 1] < vb[off + k + 1])) ? vb[off + k + 1]
                                                                                   : vb[off + k - 1] + 1;
                int y = x - k;
                const int x0 = x, y0 = y;
                while (x < N && y < M && A[a1 - 1 - x] == B[b1 - 1 - y])
                    ++x, ++y;
                vb[off + k] = x;
                if (!odd && delta - k >= -d && delta - k <= d && x + vf[off + delta - k] >= N)
                    return {N - x, M - y, N - x0, M - y0, true};
            }
        }
        return {0, 0, 0, 0, false};
    }

    const std::vector<quint64>& A;
    const std::vector<quint64>& B;
    qint64 m_budget;
    std::vector<int> vf, vb;
    std::vector<std::pair<int, int>> pairs;
};

// A run of text characters, or one piece of markup.
struct Token {
    // The unit's own key for markup; for a text run, its hash shifted right by one.
    quint64 key;
    // Half-open: last is one past the run's final unit.
    int first; // its units
    int last;
};

// Example: units [char, char, markup, char] give three tokens, covering units 0..2, 2..3 and 3..4.
std::vector<Token> tokensOf(const std::vector<MarkupUnit>& units) {
    std::vector<Token> tokens;
    for (int i = 0; i < int(units.size());) {
        if (units[i].kind != UnitKind::Char) {
            tokens.push_back({units[i].key, i, i + 1});
            ++i;
            continue;
        }
        // Equal runs get equal keys, but different runs can collide; pairToken rejects collisions
        // only when the lengths differ.
        quint64 hash = 1469598103934665603ull;
        const int first = i;
        for (; i < int(units.size()) && units[i].kind == UnitKind::Char; ++i)
            hash = (hash ^ units[i].key) * 1099511628211ull;
        // Kept apart from the keys of markup, whose top bit is set.
        tokens.push_back({hash >> 1, first, i});
    }
    return tokens;
}

std::vector<quint64> keysOf(const std::vector<Token>& tokens) {
    std::vector<quint64> keys;
    keys.reserve(tokens.size());
    for (const Token& token : tokens)
        keys.push_back(token.key);
    return keys;
}

// Effort allowed for one comparison: enough for pages whose markup the
// browser mended in thousands of places, bounded on pages that share little.
constexpr qint64 kBudget = 200'000'000;

// Pairs the units of two stretches that differ as token runs.
void matchStretch(const std::vector<MarkupUnit>& a, int a0, int a1, const std::vector<MarkupUnit>& b, int b0,
                  int b1, std::vector<int>& match) {
    // Stretches whose length product exceeds the budget are not tried: for example, 20000 by 20000
    // is 4e8 steps, and those units stay -1.
    if (a0 >= a1 || b0 >= b1 || qint64(a1 - a0) * (b1 - b0) > kBudget)
        return;
    std::vector<quint64> ka, kb;
    for (int i = a0; i < a1; ++i)
        ka.push_back(a[i].key);
    for (int j = b0; j < b1; ++j)
        kb.push_back(b[j].key);
    // The pair indexes are relative to the stretch and are shifted back by a0 and b0.
    for (const auto& [i, j] : CommonSubsequence(ka, kb, kBudget))
        match[a0 + i] = b0 + j;
}

} // namespace

std::vector<std::pair<int, int>> CommonSubsequence(const std::vector<quint64>& a,
                                                   const std::vector<quint64>& b, qint64 budget) {
    return Subsequence(a, b, budget).run();
}

std::vector<int> MatchUnits(const std::vector<MarkupUnit>& a, const std::vector<MarkupUnit>& b) {
    std::vector<int> match(a.size(), -1);
    const std::vector<Token> ta = tokensOf(a), tb = tokensOf(b);
    // A gap handed to matchStretch runs from these indexes up to the next paired token, so pairs
    // stay ordered.
    int nextA = 0, nextB = 0; // the first units not yet lined up
    auto pairToken = [&](const Token& x, const Token& y) {
        // Runs of different lengths only share a hash: they are no pair.
        if (x.last - x.first != y.last - y.first)
            return;
        // The gap before this token is matched character by character before the token's own
        // units, so each match stays increasing.
        matchStretch(a, nextA, x.first, b, nextB, y.first, match);
        for (int k = 0; k < x.last - x.first; ++k)
            match[x.first + k] = y.first + k;
        // A rejected token does not move these, so its units fall into the next gap and may still
        // be paired there.
        nextA = x.last;
        nextB = y.last;
    };
    for (const auto& [i, j] : CommonSubsequence(keysOf(ta), keysOf(tb), kBudget))
        pairToken(ta[i], tb[j]);
    // The units after the last paired token.
    matchStretch(a, nextA, int(a.size()), b, nextB, int(b.size()), match);
    return match;
}

} // namespace design
