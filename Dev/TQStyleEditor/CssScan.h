#pragma once

#include <QString>

// Scanning style-sheet text by its structure, as a CSS reader takes it:
// comments, quoted strings, escaped characters and unquoted url(...) are
// opaque, and (), [] and {} nest, so a brace, semicolon or blank inside them
// never ends a rule, a declaration or a selector part. Positions are 0-based;
// -1 means "not found".
namespace styleeditor {

// The position after the comment that starts at `at` ("/*"), or the end of
// the text for a comment that is never closed.
qsizetype CommentEnd(const QString& text, qsizetype at);

// The position after the quoted string that starts at `at` (its opening
// quote); a backslash escapes the next character, a line end included. A
// string cut off by a line end (a bad string) ends before that line end; an
// unclosed one at the end of the text.
qsizetype StringEnd(const QString& text, qsizetype at);

// Whether a string cut off by a line end (a bad string) starts between
// `from` and `to`.
bool HoldsBadString(const QString& text, qsizetype from, qsizetype to);

// Moves `at` past the opaque run that starts there (comment, string,
// escape, unquoted url(...)); false, with `at` unchanged, when none starts there.
bool SkipOpaque(const QString& text, qsizetype& at);

// The first of `targets` at or after `from` that stands outside comments,
// strings and every bracket opened after `from`.
qsizetype FindOutside(const QString& text, qsizetype from, QStringView targets);

// The bracket that closes the one ("{", "(" or "[") at `open`, counting the
// brackets nested in it; -1 when the text ends first.
qsizetype BlockEnd(const QString& text, qsizetype open);

// The text as a style-sheet reader takes it, ready to be parsed and written
// back the same way again: every line end as CR LF, and what the end of the
// text leaves open (comment, string, url(, brackets) closed there, as CSS
// closes it. `repaired` tells whether the text had any of these faults, a
// string cut off by a line end (kept as written) or a backslash before a
// line end outside a string.
QString ReadableText(const QString& text, bool& repaired);

// Whether the text holds nothing but blanks, TABs and line ends.
bool IsSpaceOnly(QStringView text);

} // namespace styleeditor
