#include "core/WebSurfaceMakers.h"
#include "documents/WebViewWindow.h"

#include <QtGlobal>

// The readying module's entry (see WebEngineModule::ReadyWindow).
extern "C" Q_DECL_EXPORT void tqReadyWindow(QWidget* host) {
    if (host)
        WebViewWindow::Ready(*host);
}
