/*
 * Finds word letters in markup text, where a character reference that stands for one letter counts
 * as that letter. LetterAt and LetterBefore measure one letter forward or back, taking a surrogate
 * pair or a whole reference as one unit. WordAt grows a word both ways by repeating them.
 * ReadLetters makes a reader's copy with an index back into the original, and Replace keeps that
 * index aligned after edits.
 */
#include "editor/WordLetters.h"

#include "documents/MarkupUnits.h"

#include <QChar>

namespace editor {

namespace {

// The letter a reference at text[at] stands for, with the reference's
// length; {0, 0} when it stands for no single letter.
std::pair<qsizetype, char32_t> referenceLetter(QStringView text, qsizetype at) {
    char32_t first = 0, second = 0;
    // CharacterReferenceAt gives 0 when no reference starts at `at`. A reference that yields two
    // code points (second set) stands for no single letter.
    const int length = design::CharacterReferenceAt(text, at, first, second);
    if (length == 0 || second != 0 || !IsWordLetter(first))
        return {0, 0};
    return {length, first};
}

} // namespace

bool IsWordLetter(char32_t c) {
    return QChar::isLetterOrNumber(c) || QChar::isMark(c);
}

qsizetype LetterAt(QStringView text, qsizetype at) {
    if (at < 0 || at >= text.size())
        return 0;
    const QChar c = text[at];
    if (c == u'&')
        return referenceLetter(text, at).first;
    if (c.isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate())
        return IsWordLetter(QChar::surrogateToUcs4(c, text[at + 1])) ? 2 : 0;
    return IsWordLetter(c.unicode()) ? 1 : 0;
}

qsizetype LetterBefore(QStringView text, qsizetype end) {
    if (end <= 0 || end > text.size())
        return 0;
    const QChar c = text[end - 1];
    if (c.isLowSurrogate() && end >= 2 && text[end - 2].isHighSurrogate())
        return LetterAt(text, end - 2) == 2 ? 2 : 0;
    if (IsWordLetter(c.unicode()))
        return 1;
    if (c != u';')
        return 0;
    // Only the nearest '&' within reach is tried. For "caf&eacute;" with end 11, amp is 3, and the
    // reference's length 8 equals 11 - 3, so 8 is returned.
    for (qsizetype amp = end - 2; amp >= 0 && end - amp <= kLongestReference; --amp) {
        if (text[amp] == u'&')
            return referenceLetter(text, amp).first == end - amp ? end - amp : 0;
    }
    return 0;
}

std::pair<qsizetype, qsizetype> WordAt(QStringView text, qsizetype at) {
    if (at < 0 || at >= text.size())
        return {at, at};
    // A position inside a reference belongs to the reference: a letter's is
    // part of a word, any other's ("&amp;") of none.
    qsizetype start = at;
    qsizetype end = at + LetterAt(text, at);
    // The nearest '&' before at decides. If its reference reaches past at, the word is measured
    // from the reference instead. The break stops at that first '&' either way.
    for (qsizetype amp = at - 1; amp >= 0 && at - amp < kLongestReference; --amp) {
        if (text[amp] != u'&')
            continue;
        char32_t first = 0, second = 0;
        if (amp + design::CharacterReferenceAt(text, amp, first, second) > at) {
            start = amp;
            end = amp + LetterAt(text, amp);
        }
        break;
    }
    if (end <= at)
        return {at, at};
    while (const qsizetype n = LetterBefore(text, start))
        start -= n;
    while (const qsizetype n = LetterAt(text, end))
        end += n;
    return {start, end};
}

ReadText ReadLetters(QStringView text) {
    ReadText read;
    read.text.reserve(text.size());
    read.source.reserve(size_t(text.size()) + 1);
    // A letter reference becomes its letter, one or two UTF-16 units, each mapped to the
    // reference's start. "caf&eacute;" reads "café" with source {0,1,2,3,11}.
    for (qsizetype i = 0; i < text.size();) {
        const auto [length, letter] =
            text[i] == u'&' ? referenceLetter(text, i) : std::pair<qsizetype, char32_t>{};
        if (length == 0) {
            read.text += text[i];
            read.source.push_back(i++);
            continue;
        }
        for (const QChar c : QChar::fromUcs4(letter)) {
            read.text += c;
            read.source.push_back(i);
        }
        i += length;
    }
    read.source.push_back(text.size());
    return read;
}

void ReadText::Replace(qsizetype from, qsizetype to, const QString& replacement) {
    // The tail of source from `to` on, end entry included, moves by the change in length. The
    // replaced entries become consecutive positions in the new original. For "café" with source
    // {0,1,2,3,11}, replacing [3,4) by "é" gives shift 1 - 8 = -7 and source {0,1,2,3,4}.
    const auto [start, end] = Original(from, to);
    const qsizetype shift = replacement.size() - (end - start);
    std::vector<qsizetype> placed;
    for (qsizetype i = 0; i < replacement.size(); ++i)
        placed.push_back(start + i);
    for (auto it = source.begin() + to; it != source.end(); ++it)
        *it += shift;
    source.erase(source.begin() + from, source.begin() + to);
    source.insert(source.begin() + from, placed.begin(), placed.end());
    text.replace(from, to - from, replacement);
}

} // namespace editor
