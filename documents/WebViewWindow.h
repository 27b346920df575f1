#pragma once

class QWidget;

namespace WebViewWindow {

// Makes the window holding `host` ready for web engine views, and any window
// `host` later joins. Qt remakes a shown window's native window the first
// time a widget drawn through OpenGL joins it, as each engine view's widget
// is once its page starts: the keys the window system sends meanwhile, to
// the native window that goes or to none, would be lost, and the window
// would lose the keyboard. Every view is made after this has been called
// for its place, so every such remake happens here: a window not yet shown
// is made for the engine's views when it first shows, and an active window
// is remade with its keys held for it (see KeyboardHold). Does nothing to a
// window already ready. Where the system's OpenGL draws on the processor,
// the first call has every view of the process drawn by Qt's own software
// drawing instead, which needs no remake: no window is remade then.
void Ready(QWidget& host);

} // namespace WebViewWindow
