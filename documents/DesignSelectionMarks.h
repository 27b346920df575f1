#pragma once

#include "documents/DesignWriteBack.h"

#include <QString>
#include <optional>

// The selection the user has in the Design view's page, found in the page's
// source. The surface writes its page with a mark where the selection begins
// and one where it ends; written back against the page as it stands, the two
// marks are the only change, and where the write-back puts them in the
// source is where the selection stands there.
namespace DesignSelectionMarks {

// Unicode noncharacters: no page holds them, so each mark is found once.
inline constexpr QChar Start = QChar(0xFDD0);
inline constexpr QChar End = QChar(0xFDD1);

struct Range {
    int start = 0;
    int length = 0;
};

// Whether a text may take the marks: it holds neither already.
bool Unmarked(const QString& text);

// Whether the page written with the marks holds anything between them: a
// selection, not a caret. Such a selection that InSource finds as an empty
// range stands nowhere in the source (a word the engine's reader moved out
// of its table): it has no place there.
bool Selects(const QString& marked);

// The source range between the marks of `marks`, the write-back of the
// marked page into `source`. None when a mark is missing, doubled or out of
// order, or stands in text the write-back does not copy from the source as
// it is (a stretch it had to write anew).
std::optional<Range> InSource(const QString& source, const DesignWriteBack::Edit& marks);

// The range of the source a command may write over in place of the user's
// selection without taking structure the user did not select whole: the
// range itself when every element it starts ends in it and every element
// it ends starts in it (elements whose end the source leaves out count as
// ending where the next tag ends them); else, when that holds once the tags
// and blanks at its two ends are left out (a paragraph selected with the
// end of its line, which reaches into the next), that smaller range; none
// when the selection runs from one element into another (from one table
// cell into the next, from bold text into the italic after it).
std::optional<Range> WithinElements(const QString& source, const Range& range);

} // namespace DesignSelectionMarks
