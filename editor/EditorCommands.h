#pragma once

#include "core/RunProgress.h"

#include <QString>
#include <optional>

// The text work behind the source editor's editing commands, apart from any
// window: the editor hands in its CR-LF text and selection and applies what
// comes back. Positions are 0-based; a line break counts as two characters.
namespace editor {

// A range of the text to select; an empty length means "nothing found".
struct TextRange {
    int start = 0;
    int length = 0;

    bool found() const { return length > 0; }
    bool operator==(const TextRange&) const = default;
};

// The replacement for a block of whole lines, each given one leading Tab.
// `block` runs from the start of its first line either to the end of the
// text (`reachesEnd`) or through the line break of its last line. Nothing
// once `progress` says to stop.
std::optional<QString> IndentedBlock(const QString& block, bool reachesEnd,
                                     const modMain::RunProgress& progress = {});

// The block with one leading Tab or blank taken from each of its lines.
// Nothing once `progress` says to stop.
std::optional<QString> UnindentedBlock(const QString& block, const modMain::RunProgress& progress = {});

// The length of a piece of text once the box has it: every line break (CR LF,
// CR or LF) counts as CR LF.
int CrlfLength(QStringView text);

// Where the caret goes to stand just after the next "<" after the caret, or
// -1 when there is none.
int NextTagCaret(QStringView text, int caret);

// Where the caret goes to stand just after the last "<" before the character
// in front of the caret, or -1 when there is none.
int PreviousTagCaret(QStringView text, int caret);

// The comment, or the element from its start tag to the end of its first end
// tag, around the caret. The end tag is the first "</name" after the start
// tag; nesting of one element name is not counted.
TextRange FindTagBlock(QStringView text, int caret);

} // namespace editor
