#pragma once

#include <QList>
#include <QString>

// Text measured and cut by the characters a reader sees: a letter with its
// combining marks, an emoji with its modifiers or joined sequence, a flag.
// A cut never falls between the halves of a surrogate pair or between a
// letter and its marks.
namespace platform::TextLimit {

// What a limit counts. Characters: each character as the reader sees it
// is one. CodeUnits: each UTF-16 unit of it is one, for fields stored a
// unit a byte (fixed-size Windows-1252 records, which write a unit that
// code page lacks as "?").
enum class Unit { Characters, CodeUnits };

// The starts of the text's characters, and its length at the end.
QList<qsizetype> CharacterStarts(QStringView text);

// Where a caret's step by one character from `at`, forward or back, lands,
// given where the toolkit's own step lands: there, where that passes whole
// characters (its syllables of some scripts hold several); at the next (or
// previous) character's start, where it would stop inside one: between the
// halves of a pair after Thai, Devanagari, Khmer or Myanmar letters, or
// between the marks of a Myanmar letter.
qsizetype CaretStep(QStringView text, qsizetype at, bool forward, qsizetype toolkitStep);

qsizetype Count(QStringView text, Unit unit = Unit::Characters);

// A stretch [from, to) of the text.
struct Span {
    qsizetype from = 0;
    qsizetype to = 0;
};

// What to take out of text that an edit left over the limit, with the
// caret at `caret` (the end of what was typed or pasted): whole characters
// just before the caret first, as a box with a limit keeps only what fits
// of an insertion; when those are not enough (the text was over the limit
// before), whole characters at its end. At most two stretches, the later
// one last; none when the text fits.
QList<Span> Excess(QStringView text, qsizetype caret, qsizetype limit, Unit unit = Unit::Characters);

// The text with its Excess taken out; `caret` moves with the text (to where
// the taken characters stood).
QString Fit(const QString& text, qsizetype& caret, qsizetype limit, Unit unit = Unit::Characters);

// The longest start of the text made of at most `limit` whole characters.
QString Left(const QString& text, qsizetype limit, Unit unit = Unit::Characters);

} // namespace platform::TextLimit
