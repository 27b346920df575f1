#pragma once

#include <QString>

// Scanning style-sheet text by its structure, through its tokens
// (CssTokens): comments, quoted strings, escaped characters and unquoted
// url(...) are opaque, and (), [] and {} nest, so a brace, semicolon or
// blank inside them never ends a rule, a declaration or a selector part.
// Positions are 0-based; -1 means "not found". Each scan starts where a
// token begins.
namespace styleeditor {

// Whether a string cut off by a line end (a bad string) starts between
// `from` and `to`.
bool HoldsBadString(QStringView text, qsizetype from, qsizetype to);

// The first of `targets` at or after `from` that stands outside comments,
// strings, escapes, url(...) and every bracket opened after `from`.
qsizetype FindOutside(QStringView text, qsizetype from, QStringView targets);

// The bracket that closes the one ("{", "(" or "[") at `open`, counting the
// brackets nested in it; -1 when the text ends first.
qsizetype BlockEnd(QStringView text, qsizetype open);

// The end of the comment that starts at `at`, or -1 when none starts there.
qsizetype CommentAt(QStringView text, qsizetype at);

// The text as a style-sheet reader takes it, ready to be parsed and written
// back the same way again: every line end as CR LF, and what the end of the
// text leaves open (comment, string, url(, brackets) closed there, as CSS
// closes it. `repaired` tells whether the text had any of these faults, a
// string cut off by a line end (kept as written) or a backslash before a
// line end outside a string.
QString ReadableText(const QString& text, bool& repaired);

// The text on one line: each CR LF pair that separates (between tokens, in
// a comment, or ending an escape) becomes one blank. One that a backslash
// escapes (in a string or url(...), or after a backslash outside them)
// stays: a blank in its place would be an escaped blank. `trimmed` takes
// the blanks and TABs around each line end away with it, and those at
// either end of the text.
QString OnOneLine(QStringView text, bool trimmed);

// Whether the text holds nothing but blanks, TABs and line ends.
bool IsSpaceOnly(QStringView text);

} // namespace styleeditor
