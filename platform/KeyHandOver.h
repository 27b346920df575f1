#pragma once

class QEvent;
class QKeyEvent;
class QWidget;
class QWindow;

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

// What a hold of keys typed earlier makes of an event: a key press or
// release or an input method's event is a Key, kept and handed over later
// through HandKeyOver; the shortcut offer that comes before a press is a
// ShortcutOffer, accepted here so that no shortcut or access key runs ahead of
// the keys held before it (HandKeyOver offers the press again in its turn).
// The hold eats both and lets anything else (None) pass.
enum class HeldInput { None, ShortcutOffer, Key };
HeldInput ForKeyHold(QEvent& event);

// Whether an event of this type is typed input a hold of keys takes.
bool IsTyped(int type);

// The widget a key typed to `window` now goes to: the one that grabbed the
// keyboard, an open pop-up menu (one an access key just opened), or the
// widget that has the window's keyboard.
QWidget* KeyReceiver(QWidget& window);

// Whether the modal box on top (the one the user sees) stands over
// `window`: a box modal to the application stands over every other window
// of the program, a box modal to its window over the windows it belongs to.
// Qt gives such a window neither keys nor clicks; the keys typed into it
// belong to the box.
bool BlockedByTheBox(const QWindow& window);

} // namespace platform
