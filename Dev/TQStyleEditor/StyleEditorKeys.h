#pragma once

#include <QString>
#include <Qt>

// The window's own keys, looked at before the control with the focus gets
// them.
namespace styleeditor {

// The command a key runs, or an empty text. Delete removes a selector only
// while the selector tree is active; in single-line mode the keys of the
// commands that work on the (hidden) tree do nothing. F1 opens the help
// topics in either mode, as the Help menu shows.
QString KeyCommand(Qt::KeyboardModifiers modifiers, int key, bool treeActive, bool singleLineMode);

} // namespace styleeditor
