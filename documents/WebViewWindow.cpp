#include "documents/WebViewWindow.h"

#include <QQuickWidget>

namespace WebViewWindow {

namespace {
const char kReadyName[] = "webViewsReady";
} // namespace

void Ready(QWidget& host) {
    QWidget* window = host.window();
    if (window->findChild<QQuickWidget*>(QLatin1String(kReadyName), Qt::FindDirectChildrenOnly))
        return;
    // A widget of the kind the engine draws its pages in, that never shows:
    // taking it in remakes the native window now (where the platform draws
    // such widgets through OpenGL), as the engine's own would later.
    const bool active = window->isActiveWindow();
    auto* ready = new QQuickWidget;
    ready->setObjectName(QLatin1String(kReadyName));
    ready->setParent(window);
    ready->hide();
    // The window system gives the keyboard to no window of the program once
    // the old native window goes: the new one asks for it back at once.
    if (active)
        window->activateWindow();
}

} // namespace WebViewWindow
