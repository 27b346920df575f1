#include "platform/TextMarks.h"

#include "core/CharSearch.h"

#include <algorithm>

namespace platform {

TextMarks::TextMarks(std::vector<std::u16string> patterns) : m_patterns(std::move(patterns)) {
    for (const std::u16string& p : m_patterns) {
        m_longest = std::max(m_longest, p.size());
        const std::size_t key = p.find_first_not_of(u"<> ");
        m_keys.push_back(key == std::u16string::npos ? 0 : key);
    }
}

// Marks starting in [from, to), in order. Each pattern is found by the place
// of a character of it that markup seldom holds (not "<", ">" or a blank),
// searched for many characters a step: a large page holds few marks.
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
        for (const char16_t* at = FindChar(begin + from + key, end, p[key]); at < end;
             at = FindChar(at + 1, end, p[key])) {
            const std::size_t start = static_cast<std::size_t>(at - begin) - key;
            if (text.substr(start, p.size()) == p)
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
