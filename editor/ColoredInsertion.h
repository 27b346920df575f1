#pragma once

#include "editor/CaretContext.h"
#include "platform/CrlfText.h"

#include <QString>
#include <string_view>

namespace editor {

// The scheme entry the next typed character gets, from the caret's context.
// `tagListShown`: this editor has its pop-up open showing tags;
// `listAttached`: the editor has a pop-up list at all.
int ChooseTypingColor(const CaretContext& caret, int docKind, bool syntaxHighlighting, bool tagListShown,
                      bool listAttached);

// How an insertion into the tag at the caret is carried out: the piece that
// replaces a range of the text (0-based), and where the caret goes after it.
// The tag is rebuilt around the inserted text so that the colouriser sees it
// whole; only the head is rebuilt when the selection reaches the tag's end.
struct TagRebuild {
    QString piece;
    int replaceStart = 0;
    int replaceLength = 0;
    int caretAfter = 0;
    bool wholeTag = false;
};

// `selStart`/`selLength` are the selection of the box (0-based); the tag's
// bounds come from the caret analysis (1-based).
TagRebuild PlanTagRebuild(const platform::SplitText& text, int selStart, int selLength,
                          const QString& inserted, int tagStart, int tagEnd, bool tagComplete);

} // namespace editor
