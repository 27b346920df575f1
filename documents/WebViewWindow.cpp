#include "documents/WebViewWindow.h"

#include "documents/KeyboardHold.h"

#include <QQuickWidget>

namespace WebViewWindow {

namespace {
const char kReadyName[] = "webViewsReady";
} // namespace

void Ready(QWidget& host) {
    QWidget* window = host.window();
    if (window->findChild<QQuickWidget*>(QLatin1String(kReadyName)))
        return;
    // A widget of the kind the engine draws its pages in, that never shows.
    // Held by `host`, it goes wherever `host` goes: a window not made yet is
    // made for such widgets when it is first shown; one already shown is
    // remade now (where the platform draws such widgets through OpenGL), as
    // it would be for the engine's own later, with the keys typed into it
    // meanwhile held for the new one.
    KeyboardHold* hold = window->isActiveWindow() ? KeyboardHold::Start(*window) : nullptr;
    auto* ready = new QQuickWidget;
    ready->setObjectName(QLatin1String(kReadyName));
    ready->setParent(&host);
    ready->hide();
    // The window system gives the keyboard to no window of the program once
    // the old native window goes: the new one asks for it back at once.
    if (hold) {
        window->activateWindow();
        hold->EndOnceTheWindowHasTheKeyboard();
    }
}

} // namespace WebViewWindow
