#pragma once

class QEvent;
class QKeyEvent;
class QWidget;

namespace platform {

// Opens an editor with the key that asked for it (a grid whose typed
// character starts editing its value): the focus moves to the editor and the
// key is delivered to it at once, as if typed there. No event is handled in
// between, so keys typed faster than the program answers, already waiting
// behind this one, reach the editor after it, in the order typed.
void HandKeyToEditor(QWidget& editor, const QKeyEvent& key);

// Hands a key typed earlier and held meanwhile (a key press or release, an
// input method's text) to `to` as a key typed now: a press that makes a
// shortcut or an access key (Ctrl+S, Alt+F opening its menu) runs it, as it
// would have had it come then, and any other key reaches the widget. Every
// key the programs hold and hand over later goes through here.
void HandKeyOver(QWidget& to, const QEvent& typed);

// The widget a key typed to `window` now goes to: the one that grabbed the
// keyboard, an open pop-up menu (one an access key just opened), or the
// widget that has the window's keyboard.
QWidget* KeyReceiver(QWidget& window);

} // namespace platform
