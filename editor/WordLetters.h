#pragma once

#include <QString>
#include <QStringView>
#include <utility>
#include <vector>

// What a word is made of, for Whole Word, the spelling suggestions and the
// spell checker: the letters, digits and combining marks of every script,
// and the character references that stand for a letter ("caf&eacute;" is
// one word, read as "café").
namespace editor {

bool IsWordLetter(char32_t c);

// The longest reference a browser reads, "&" to ";": LetterBefore looks no
// further back than this.
constexpr qsizetype kLongestReference = 34;

// The length of the letter at text[at]: 2 for a letter outside the basic
// plane, a reference's whole length, 1 for any other letter; 0 when no
// letter starts there.
qsizetype LetterAt(QStringView text, qsizetype at);
// The length of the letter that ends just before text[end], or 0.
qsizetype LetterBefore(QStringView text, qsizetype end);

// The word whose letter covers text[at] (a position inside a reference
// counts), as [start, end); {at, at} when no letter covers it.
std::pair<qsizetype, qsizetype> WordAt(QStringView text, qsizetype at);

// A text as a reader reads it: each reference to a letter replaced by the
// letter. source[i] is where character i of the read text begins in the
// original; source[text.size()] is the original's length.
struct ReadText {
    QString text;
    std::vector<qsizetype> source;

    // The original stretch behind read characters [from, to).
    std::pair<qsizetype, qsizetype> Original(qsizetype from, qsizetype to) const {
        return {source[size_t(from)], source[size_t(to)]};
    }
    // Read characters [from, to) were replaced by `replacement`, and the
    // original stretch behind them by the same text.
    void Replace(qsizetype from, qsizetype to, const QString& replacement);
};
ReadText ReadLetters(QStringView text);

} // namespace editor
