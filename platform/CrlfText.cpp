#include "platform/CrlfText.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace platform {

namespace {

// An insertion at least this long grows the room with the text (see replace).
constexpr std::size_t kLargeInsertion = 64 * 1024;

// The index of the last `c` at or before `from` in `text`; npos when none.
// The byte search of the C library runs many characters a step.
std::size_t lastIndexIn(std::u16string_view text, char16_t c, std::size_t from) {
    if (text.empty())
        return std::u16string_view::npos;
    from = std::min(from, text.size() - 1);
    if constexpr (std::endian::native == std::endian::little) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
        const auto low = static_cast<unsigned char>(c & 0xFF);
        const auto high = static_cast<unsigned char>(c >> 8);
        for (std::size_t n = (from + 1) * 2; n > 0;) {
            const void* hit = memrchr(bytes, low, n);
            if (!hit)
                return std::u16string_view::npos;
            const auto i = static_cast<std::size_t>(static_cast<const unsigned char*>(hit) - bytes);
            if (i % 2 == 0 && bytes[i + 1] == high)
                return i / 2;
            n = i;
        }
        return std::u16string_view::npos;
    }
    for (std::size_t i = from + 1; i > 0; --i) {
        if (text[i - 1] == c)
            return i - 1;
    }
    return std::u16string_view::npos;
}

} // namespace

bool SplitText::matches(std::size_t at, std::u16string_view pattern) const {
    if (at > size() || pattern.size() > size() - at)
        return false;
    if (at + pattern.size() <= head.size())
        return head.compare(at, pattern.size(), pattern) == 0;
    if (at >= head.size())
        return tail.compare(at - head.size(), pattern.size(), pattern) == 0;
    for (std::size_t k = 0; k < pattern.size(); ++k) {
        if ((*this)[at + k] != pattern[k])
            return false;
    }
    return true;
}

std::size_t SplitText::lastIndexOf(char16_t c, std::size_t from) const {
    if (from >= head.size() && !tail.empty()) {
        const std::size_t hit = lastIndexIn(tail, c, from - head.size());
        if (hit != std::u16string_view::npos)
            return head.size() + hit;
        if (head.empty())
            return std::u16string_view::npos;
        from = head.size() - 1;
    }
    return lastIndexIn(head, c, from);
}

std::u16string SplitText::copy(std::size_t from, std::size_t to) const {
    to = std::min(to, size());
    std::u16string out;
    if (from >= to)
        return out;
    out.reserve(to - from);
    if (from < head.size())
        out.append(head.substr(from, std::min(to, head.size()) - from));
    if (to > head.size()) {
        const std::size_t start = std::max(from, head.size()) - head.size();
        out.append(tail.substr(start, to - head.size() - start));
    }
    return out;
}

// Each piece is read as one run of characters, with no test of which piece
// a character lies in: a whole page is counted in a few milliseconds.
std::size_t SplitText::breaksIn(std::size_t from, std::size_t to) const {
    to = std::min(to, size());
    std::size_t breaks = 0;
    const auto count = [&](std::u16string_view piece, std::size_t offset) {
        const std::size_t begin = std::clamp(from, offset, offset + piece.size()) - offset;
        const std::size_t end = std::clamp(to, offset, offset + piece.size()) - offset;
        if (begin >= end)
            return;
        // The first may pair with the last of the piece before.
        if (offset + begin > 0 && piece[begin] == u'\n' && (*this)[offset + begin - 1] == u'\r')
            ++breaks;
        for (std::size_t i = begin + 1; i < end; ++i)
            breaks += std::size_t(piece[i] == u'\n') & std::size_t(piece[i - 1] == u'\r');
    };
    count(head, 0);
    count(tail, head.size());
    return breaks;
}

SplitText CrlfText::split() const {
    return {all().substr(0, m_gapStart), all().substr(m_gapEnd)};
}

std::u16string_view CrlfText::whole() const {
    moveGap(size());
    return all().substr(0, size());
}

std::u16string_view CrlfText::piece(std::size_t from, std::size_t to) const {
    to = std::min(to, size());
    from = std::min(from, to);
    if (m_gapStart > from && m_gapStart < to)
        moveGap(to);
    const std::size_t at = from < m_gapStart ? from : from + gapLength();
    return all().substr(at, to - from);
}

void CrlfText::moveGap(std::size_t to) const {
    if (to == m_gapStart)
        return;
    char16_t* data = m_buffer.get();
    if (to < m_gapStart) {
        // The characters [to, gapStart) go to the end of the gap.
        const std::size_t count = m_gapStart - to;
        std::memmove(data + m_gapEnd - count, data + to, count * sizeof(char16_t));
        m_gapStart -= count;
        m_gapEnd -= count;
    } else {
        const std::size_t count = to - m_gapStart;
        std::memmove(data + m_gapStart, data + m_gapEnd, count * sizeof(char16_t));
        m_gapStart += count;
        m_gapEnd += count;
    }
}

void CrlfText::reserve(std::size_t wanted) {
    if (wanted > m_capacity)
        regrow(wanted, m_gapStart);
}

void CrlfText::regrow(std::size_t capacity, std::size_t keep) {
    // Left unset (not zeroed): the room is written before it is read.
    std::unique_ptr<char16_t[]> grown(new char16_t[capacity]);
    const std::size_t after = m_capacity - m_gapEnd;
    std::copy_n(m_buffer.get(), keep, grown.get());
    std::copy_n(m_buffer.get() + m_gapEnd, after, grown.get() + capacity - after);
    m_gapStart = keep;
    m_gapEnd = capacity - after;
    m_buffer = std::move(grown);
    m_capacity = capacity;
}

void CrlfText::replace(std::size_t start, std::size_t length, std::u16string_view text) {
    start = std::min(start, size());
    length = std::min(length, size() - start);
    moveGap(start);
    m_gapEnd += length;
    if (gapLength() < text.size()) {
        // A large insertion is mostly one of a text going in a piece at a
        // time: the room then grows with the text, so that the copying of
        // the whole text on each growth stays in step with its length.
        const std::size_t needed = size() + text.size();
        const bool large = text.size() >= kLargeInsertion;
        reserve(needed + (large ? needed / 2 : std::max<std::size_t>(needed / 32, 4096)));
    }
    std::copy(text.begin(), text.end(), m_buffer.get() + m_gapStart);
    m_gapStart += text.size();
}

void CrlfText::assign(std::u16string text) {
    m_buffer.reset();
    m_capacity = m_gapStart = m_gapEnd = 0;
    regrow(text.size(), 0);
    std::copy(text.begin(), text.end(), m_buffer.get());
    m_gapStart = m_gapEnd = m_capacity;
}

char16_t* CrlfText::rewrite(std::size_t size) {
    whole();
    const std::size_t room = size + std::max<std::size_t>(size / 32, 4096);
    // The old text stays at the front; the rest of the room is the gap.
    const std::size_t keep = std::min(size, m_gapStart);
    if (room > m_capacity || m_capacity > 2 * room) {
        m_gapStart = m_gapEnd = m_capacity; // nothing after the gap
        regrow(room, keep);
    }
    m_gapStart = size;
    m_gapEnd = m_capacity;
    return m_buffer.get();
}

} // namespace platform
