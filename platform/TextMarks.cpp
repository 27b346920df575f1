#include "platform/TextMarks.h"

#include "core/CharSearch.h"

#include <algorithm>

namespace platform {

namespace {

char16_t lowerAscii(char16_t c) {
    return c >= u'A' && c <= u'Z' ? c + 32 : c;
}

char16_t upperAscii(char16_t c) {
    return c >= u'a' && c <= u'z' ? c - 32 : c;
}

bool matches(std::u16string_view text, std::size_t start, const std::u16string& pattern) {
    if (start + pattern.size() > text.size())
        return false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (lowerAscii(text[start + i]) != lowerAscii(pattern[i]))
            return false;
    }
    return true;
}

// How often running text holds a letter, least often first; any other
// character (but the markup's "<", ">", "/" and blank) is rarer still.
constexpr std::u16string_view kLettersByUse = u"zqxjkvbpygfwmucldrhsnioate";

std::size_t rarity(char16_t c) {
    const std::size_t rank = kLettersByUse.find(lowerAscii(c));
    return rank == std::u16string_view::npos ? 0 : rank + 1;
}

// The place of the pattern's character that a page holds least often: the
// scan looks for that character and tries the pattern around it.
std::size_t keyOf(const std::u16string& pattern) {
    std::size_t key = std::u16string::npos;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (std::u16string_view(u"<>/ ").find(pattern[i]) != std::u16string_view::npos)
            continue;
        if (key == std::u16string::npos || rarity(pattern[i]) < rarity(pattern[key]))
            key = i;
    }
    return key == std::u16string::npos ? 0 : key;
}

} // namespace

TextMarks::TextMarks(std::vector<std::u16string> patterns) : m_patterns(std::move(patterns)) {
    for (const std::u16string& p : m_patterns) {
        m_longest = std::max(m_longest, p.size());
        m_keys.push_back(keyOf(p));
    }
}

// Marks starting in [from, to), in order. Each pattern is found by the place
// of its key character (in either case), searched for many characters a
// step: a large page holds few marks.
void TextMarks::scan(std::u16string_view text, std::size_t base, std::size_t from, std::size_t to,
                     std::vector<Mark>& out) const {
    from = std::max(from, base) - base;
    to = std::min(to - std::min(to, base), text.size());
    if (from >= to)
        return;
    const std::size_t first = out.size();
    for (std::size_t k = 0; k < m_patterns.size(); ++k) {
        const std::u16string& p = m_patterns[k];
        const std::size_t key = m_keys[k];
        const char16_t* begin = text.data();
        const char16_t* end = begin + std::min(text.size(), to + key);
        const char16_t lower = lowerAscii(p[key]);
        const char16_t upper = upperAscii(p[key]);
        const auto next = [&](const char16_t* at) { return FindEither(at, end, lower, upper); };
        for (const char16_t* at = next(begin + from + key); at < end; at = next(at + 1)) {
            const std::size_t start = static_cast<std::size_t>(at - begin) - key;
            if (matches(text, start, p))
                out.push_back({base + start, static_cast<int>(k)});
        }
    }
    const auto byPlace = [](const Mark& a, const Mark& b) {
        return a.position != b.position ? a.position < b.position : a.pattern < b.pattern;
    };
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(), byPlace);
    // Two patterns starting at one place: the first counts.
    out.erase(std::unique(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                          [](const Mark& a, const Mark& b) { return a.position == b.position; }),
              out.end());
}

void TextMarks::rebuild(std::u16string_view text) {
    m_marks.clear();
    scan(text, 0, 0, text.size(), m_marks);
}

void TextMarks::update(std::u16string_view around, std::size_t aroundStart, std::size_t start,
                       std::size_t oldEnd, std::size_t newEnd) {
    // A mark starting this far before the change may run into it.
    const std::size_t from = start >= m_longest ? start - m_longest + 1 : 0;
    const auto byPosition = [](const Mark& m, std::size_t p) { return m.position < p; };
    const auto first = std::lower_bound(m_marks.begin(), m_marks.end(), from, byPosition);
    const auto after = std::lower_bound(first, m_marks.end(), oldEnd, byPosition);
    for (auto it = after; it != m_marks.end(); ++it)
        it->position = it->position - oldEnd + newEnd;
    std::vector<Mark> fresh;
    scan(around, aroundStart, from, newEnd, fresh);
    const auto at = m_marks.erase(first, after);
    m_marks.insert(at, fresh.begin(), fresh.end());
}

std::optional<TextMarks::Mark> TextMarks::lastWithin(std::size_t limit) const {
    auto it = std::lower_bound(m_marks.begin(), m_marks.end(), limit,
                               [](const Mark& m, std::size_t p) { return m.position < p; });
    // A mark starting just before the limit may still run past it.
    while (it != m_marks.begin()) {
        --it;
        if (it->position + m_patterns[static_cast<std::size_t>(it->pattern)].size() <= limit)
            return *it;
    }
    return std::nullopt;
}

} // namespace platform
