#include "platform/TextMarks.h"

#include <algorithm>

namespace platform {

TextMarks::TextMarks(std::vector<std::u16string> patterns) : m_patterns(std::move(patterns)) {
    for (const std::u16string& p : m_patterns)
        m_longest = std::max(m_longest, p.size());
}

// Marks starting in [from, to), in order.
void TextMarks::scan(std::u16string_view text, std::size_t from, std::size_t to,
                     std::vector<Mark>& out) const {
    to = std::min(to, text.size());
    for (std::size_t at = from; at < to; ++at) {
        for (std::size_t k = 0; k < m_patterns.size(); ++k) {
            const std::u16string& p = m_patterns[k];
            if (text[at] == p[0] && text.substr(at, p.size()) == p) {
                out.push_back({at, static_cast<int>(k)});
                break; // two patterns never start at one place in the uses here
            }
        }
    }
}

void TextMarks::rebuild(std::u16string_view text) {
    m_marks.clear();
    scan(text, 0, text.size(), m_marks);
}

void TextMarks::update(std::u16string_view text, std::size_t start, std::size_t oldEnd, std::size_t newEnd) {
    // A mark starting this far before the change may run into it.
    const std::size_t from = start >= m_longest ? start - m_longest + 1 : 0;
    const auto byPosition = [](const Mark& m, std::size_t p) { return m.position < p; };
    const auto first = std::lower_bound(m_marks.begin(), m_marks.end(), from, byPosition);
    const auto after = std::lower_bound(first, m_marks.end(), oldEnd, byPosition);
    for (auto it = after; it != m_marks.end(); ++it)
        it->position = it->position - oldEnd + newEnd;
    std::vector<Mark> fresh;
    scan(text, from, newEnd, fresh);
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
