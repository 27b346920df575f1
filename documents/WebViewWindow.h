#pragma once

class QWidget;

namespace WebViewWindow {

// Makes the window holding `host` ready for web engine views. Qt remakes a
// shown window's native window the first time a widget drawn through OpenGL
// joins it, as each engine view's widget is once its page starts: the keys
// the window system had already queued for the old native window are then
// dropped unseen, and the window loses the keyboard for a moment. The caller
// chooses the moment here, once the input already queued has been handled;
// later views find the window ready. Does nothing to a window already ready.
void Ready(QWidget& host);

} // namespace WebViewWindow
