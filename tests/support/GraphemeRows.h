#pragma once

// Short texts of many scripts, each given as the characters a reader sees in
// it, for the tests of everything that counts, cuts or colours text by
// characters. The rows put an emoji right after letters of the scripts whose
// letters once made a finder split the emoji's pair (Thai, Devanagari, Khmer,
// Myanmar), and hold letters with their marks, joined and modified emoji,
// flags and a character beyond the first plane.

#include <QString>
#include <QStringList>
#include <vector>

namespace testenv {

struct GraphemeRow {
    const char* script;
    QStringList characters;

    QString text() const { return characters.join(QString()); }
    // The first `count` characters.
    QString left(qsizetype count) const { return characters.first(count).join(QString()); }
};

inline const std::vector<GraphemeRow>& GraphemeRows() {
    static const QString grin = QStringLiteral("\U0001F600");
    static const std::vector<GraphemeRow> rows = {
        {"Thai", {"\u0E01", grin, "\u0E02"}},
        {"Thai with marks", {"\u0E01\u0E35\u0E48", grin}},
        {"Devanagari", {"\u0915\u093F", grin, "\u0928"}},
        {"Khmer", {"\u1780\u17B6", grin, "\u1781"}},
        {"Myanmar", {"\u1000\u102D\u102F", grin, "\u1001"}},
        {"Lao", {"\u0E81\u0EB5", grin, "\u0E82"}},
        {"Hangul", {"\u1100\u1161\u11A8", "\uD55C", grin}},
        {"CJK", {"\u6F22", "\U00020000", "\u5B57", grin}},
        {"emoji with modifiers", {"a", "\U0001F44D\U0001F3FD", "\U0001F469\U0001F3FF", "b"}},
        {"flags", {"\U0001F1EB\U0001F1F7", "\U0001F1E9\U0001F1EA", "\U0001F1EF\U0001F1F5"}},
        {"joined family", {"a", "\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466", "b"}},
        {"combining marks", {"e\u0301\u0323", "x", "a\u0308"}},
    };
    return rows;
}

} // namespace testenv
