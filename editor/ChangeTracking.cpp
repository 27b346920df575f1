/*
 * Records each change's kind, an active command's kind winning, and shrinks a completion word
 * after deletions.
 */
#include "editor/ChangeTracking.h"

void ChangeTracking::notice(int boxKind) {
    if (boxKind < 0)
        return;
    m_last = m_commandKind >= 0 ? m_commandKind : boxKind;
}

bool PopupSurvivesDeletion(PopupWord& word, bool backspace, int caret, int length) {
    word.end -= length;
    return backspace ? caret > word.start : caret < word.end;
}
