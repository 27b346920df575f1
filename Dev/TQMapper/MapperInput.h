#pragma once

#include <QString>

// How the image-map editor's window turns keys and menu captions into
// command names for its dispatcher.
namespace MapperInput {

struct KeyRoute {
    // The command to run; empty for none.
    QString command;
    // The key goes no further than the window (no control receives it).
    bool swallow = false;
    // The user is asked before the selected area is deleted.
    bool confirmDelete = false;
};

// The route of a key (a virtual-key code and the Shift mask: 1 Shift,
// 2 Ctrl, 4 Alt). F1 with any shift state is help; Ctrl alone with C, N, O,
// P, S or V runs its command; Delete is kept from the controls and, with an
// area selected, asks before it deletes. While a text editor has the focus
// (the property grid's edit box), Delete and Ctrl+C/V are that editor's.
KeyRoute RouteKey(int keyCode, int shift, int selectedArea, bool textEditorFocused);

// The command of a menu item's caption ("&Open Image Map...|Ctrl+O|open"):
// the text before the first "|", trimmed, without "&" and "...".
QString MenuCommand(const QString& caption);

} // namespace MapperInput
