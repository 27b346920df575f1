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

// The source range between the marks of `marks`, the write-back of the
// marked page into `source`. None when a mark is missing, doubled or out of
// order, or stands in text the write-back does not copy from the source as
// it is (a stretch it had to write anew).
std::optional<Range> InSource(const QString& source, const DesignWriteBack::Edit& marks);

} // namespace DesignSelectionMarks
