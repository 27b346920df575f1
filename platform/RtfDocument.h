#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace platform {

// The look of a stretch of rich text as the rich-text box keeps it: bold,
// italic and a colour value (red + 256 * green + 65536 * blue), or the
// control's automatic text colour.
struct RtfCharFormat {
    static constexpr std::int32_t AutoColor = -1;

    bool bold = false;
    bool italic = false;
    std::int32_t color = AutoColor;

    bool operator==(const RtfCharFormat&) const = default;
};

struct RtfRun {
    qsizetype length = 0;
    RtfCharFormat format;
};

// Rich text taken apart: the characters (a line break is one "\n") and the
// runs of equal look that cover them in order, with the one font it names.
struct RtfDocument {
    QString text;
    std::vector<RtfRun> runs;
    QString fontName;
    int fontSizeHalfPoints = 0; // 0 when the text names no size

    // Appends text in the given look, joining it to the last run when the look is the same.
    void append(QStringView piece, const RtfCharFormat& format) {
        text.append(piece);
        addRun(piece.size(), format);
    }
    // Covers the next length characters of text (already there) with a look.
    void addRun(qsizetype length, const RtfCharFormat& format) {
        if (length <= 0)
            return;
        if (!runs.empty() && runs.back().format == format)
            runs.back().length += length;
        else
            runs.push_back({length, format});
    }
};

} // namespace platform
