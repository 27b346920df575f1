#pragma once

#include <QString>

// Scanning style-sheet text by its structure: comments, quoted strings and
// parentheses are opaque, so a brace, semicolon or blank inside them never
// ends a rule, a declaration or a selector part. Positions are 0-based; -1
// means "not found".
namespace styleeditor {

// The position after the comment that starts at `at` ("/*"), or the end of
// the text for a comment that is never closed.
qsizetype CommentEnd(const QString& text, qsizetype at);

// The position after the quoted string that starts at `at` (its opening
// quote); a backslash escapes the next character. An unclosed string runs
// to the end of the line, as a style-sheet reader takes it.
qsizetype StringEnd(const QString& text, qsizetype at);

// The first of `targets` at or after `from` that stands outside comments,
// strings and parentheses.
qsizetype FindOutside(const QString& text, qsizetype from, QStringView targets);

// The "}" that closes the block opened by the "{" at `open`, counting the
// blocks nested in it; -1 when the text ends first.
qsizetype BlockEnd(const QString& text, qsizetype open);

// How many blocks are still open at the end of the text when the "{" at
// `open` is never closed (0 when it is).
int OpenBlocksAtEnd(const QString& text, qsizetype open);

// Whether the text from `from` on ends inside a comment that is never closed.
bool EndsInOpenComment(const QString& text, qsizetype from);

// Whether the text holds nothing but blanks, TABs and line ends.
bool IsSpaceOnly(QStringView text);

} // namespace styleeditor
