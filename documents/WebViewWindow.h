#pragma once

class QWidget;

namespace WebViewWindow {

// Makes the window holding `host` ready for web engine views, now and in
// whatever window `host` later joins. Qt remakes a shown window's native
// window the first time a widget drawn through OpenGL joins it, as each
// engine view's widget is once its page starts: the keys the window system
// had already queued for the old native window are then dropped unseen, and
// the window loses the keyboard for a moment. Readied before it is first
// shown, the window is made with the surface the engine draws through from
// the start and is never remade. Does nothing to a window already ready.
void Ready(QWidget& host);

} // namespace WebViewWindow
