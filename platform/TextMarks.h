#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Where a few short patterns occur in a text, kept in step with its edits,
// so that "the last one before here" is a binary search instead of a walk
// back over a large text that holds few of them. ASCII letters of a pattern
// match in either case, as tag names do.
class TextMarks {
public:
    struct Mark {
        std::size_t position = 0;
        int pattern = 0; // index into the patterns
    };

    explicit TextMarks(std::vector<std::u16string> patterns);
    const std::vector<std::u16string>& patterns() const { return m_patterns; }

    void rebuild(std::u16string_view text);
    // How far around a change update() reads: a mark may start this many
    // characters before the change, or run as many past it.
    std::size_t reach() const { return m_longest; }
    // [start, oldEnd) of the text became [start, newEnd). `around` is the
    // text from position `aroundStart` on, holding at least the new text
    // with reach() characters on either side (as far as the text goes).
    void update(std::u16string_view around, std::size_t aroundStart, std::size_t start, std::size_t oldEnd,
                std::size_t newEnd);
    // The last mark lying wholly within the first `limit` characters.
    std::optional<Mark> lastWithin(std::size_t limit) const;

private:
    // `text` starts at position `base`.
    void scan(std::u16string_view text, std::size_t base, std::size_t from, std::size_t to,
              std::vector<Mark>& out) const;

    std::vector<std::u16string> m_patterns;
    std::vector<std::size_t> m_keys; // per pattern, the place of the character searched for
    std::size_t m_longest = 0;
    std::vector<Mark> m_marks; // in order of position
};

} // namespace platform
