#pragma once

#include <QScopeGuard>

// The kind of the latest change of the editor's text, as the host reads it
// through LastChangeType: 1 typing, 2 Delete, 3 Backspace, 5 cut, 6 paste,
// 0 any other change. The text box names the kind of each change it is
// about to make; changes made by one of the editor's own commands (its cut,
// paste and delete, which replace the selection like typing does) count as
// the command's kind. The value keeps its last state until the next change.
class ChangeTracking {
public:
    int LastChangeType() const { return m_last; }

    // A notice from the box before a change, with the kind the box gave it;
    // a change of look alone (boxKind < 0) leaves the value.
    void notice(int boxKind);

    // While the returned guard lives, every change counts as `kind`.
    [[nodiscard]] auto commandScope(int kind) {
        m_commandKind = kind;
        return qScopeGuard([this] { m_commandKind = -1; });
    }

private:
    int m_last = 0;
    int m_commandKind = -1;
};

// The typed word of an open completion list, from just after the "<" or
// blank that opened it (start) to the end of what was typed since (end).
struct PopupWord {
    int start = 0;
    int end = 0;
};

// Shrinks the word by a deletion of `length` characters by Backspace or
// Delete with the caret at `caret`; false when the list is to close because
// the deletion reaches what opened it (Backspace) or the word's end (Delete).
bool PopupSurvivesDeletion(PopupWord& word, bool backspace, int caret, int length);
