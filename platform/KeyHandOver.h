#pragma once

class QKeyEvent;
class QWidget;

namespace platform {

// Opens an editor with the key that asked for it (a grid whose typed
// character starts editing its value): the focus moves to the editor and the
// key is delivered to it at once, as if typed there. No event is handled in
// between, so keys typed faster than the program answers, already waiting
// behind this one, reach the editor after it, in the order typed.
void HandKeyToEditor(QWidget& editor, const QKeyEvent& key);

} // namespace platform
