#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// A text in two pieces, read as one: what lies before and what lies after a
// place where the text is being edited. Reading it never moves the text.
struct SplitText {
    std::u16string_view head;
    std::u16string_view tail;

    SplitText() = default;
    // A text of one piece.
    SplitText(std::u16string_view whole) : head(whole) {}
    SplitText(const std::u16string& whole) : head(whole) {}
    SplitText(const char16_t* whole) : head(whole) {}
    SplitText(std::u16string_view before, std::u16string_view after) : head(before), tail(after) {}

    std::size_t size() const { return head.size() + tail.size(); }
    char16_t operator[](std::size_t i) const { return i < head.size() ? head[i] : tail[i - head.size()]; }
    // Whether `pattern` starts at `at` (and lies wholly within the text).
    bool matches(std::size_t at, std::u16string_view pattern) const;
    // The index of the last `c` at or before `from`; npos when there is none.
    std::size_t lastIndexOf(char16_t c, std::size_t from) const;
    // The characters [from, to), copied.
    std::u16string copy(std::size_t from, std::size_t to) const;
    // How many CR-LF pairs have their LF in [from, to).
    std::size_t breaksIn(std::size_t from, std::size_t to) const;
};

// The box's CR-LF text, kept with a gap at the place of the last edit: an
// edit costs what it inserts and removes plus the distance from the last one,
// never the length of the text after it, so typing anywhere in a large page
// costs the same. Readers take it in two pieces (split), or one contiguous
// stretch, made by moving the gap out of the way only when asked for.
class CrlfText {
public:
    std::size_t size() const { return m_capacity - gapLength(); }
    bool empty() const { return size() == 0; }
    char16_t operator[](std::size_t i) const {
        return i < m_gapStart ? m_buffer[i] : m_buffer[i + gapLength()];
    }

    SplitText split() const;
    // The whole text as one string: the gap goes to the end (a cost that
    // grows with the text after it), until the next edit elsewhere.
    std::u16string_view whole() const;
    // [from, to) as one string (clamped to the text): the gap leaves the
    // stretch if it lies inside it.
    std::u16string_view piece(std::size_t from, std::size_t to) const;

    // Replaces [start, start + length) (clamped to the text) with `text`.
    void replace(std::size_t start, std::size_t length, std::u16string_view text);
    // Replaces the whole text; the gap goes to its end.
    void assign(std::u16string text);
    // Makes the text `size` characters long, with room to type in after it,
    // and hands out the buffer to write it in. The old text stays at the
    // front until written over, so the writer can tell what changed.
    char16_t* rewrite(std::size_t size);
    // Room for `size` characters in all without a new buffer: made ahead of
    // a large text going in a piece at a time, it is the only copy of the
    // text before it (see replace).
    void reserve(std::size_t size);
    // Moves the gap to `at` (clamped to the text) ahead of an edit there.
    void moveGapTo(std::size_t at) const { moveGap(std::min(at, size())); }

private:
    std::size_t gapLength() const { return m_gapEnd - m_gapStart; }
    void moveGap(std::size_t to) const;
    std::u16string_view all() const { return {m_buffer.get(), m_capacity}; }
    // A new buffer of `capacity` holding [0, keep) at its front, and the
    // text after the gap at its end.
    void regrow(std::size_t capacity, std::size_t keep);

    // Reading moves the gap but never changes the text. The buffer's room
    // is never written ahead of use: a fresh buffer's pages are first
    // touched as the text fills them, a piece at a time, not all at once.
    mutable std::unique_ptr<char16_t[]> m_buffer;
    std::size_t m_capacity = 0;
    mutable std::size_t m_gapStart = 0;
    mutable std::size_t m_gapEnd = 0;
};

} // namespace platform
