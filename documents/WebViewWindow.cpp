#include "documents/WebViewWindow.h"

#include "documents/KeyboardHold.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWidget>
#include <QQuickWindow>

namespace {

const char kReadyName[] = "webViewsReady";

// The renderer the system's OpenGL names; empty where there is none.
QByteArray glRenderer() {
    QOpenGLContext own;
    QOpenGLContext* context = QOpenGLContext::globalShareContext();
    if (!context) {
        if (!own.create())
            return {};
        context = &own;
    }
    QOffscreenSurface surface;
    surface.setFormat(context->format());
    surface.create();
    if (!context->makeCurrent(&surface))
        return {};
    const QByteArray renderer(reinterpret_cast<const char*>(context->functions()->glGetString(GL_RENDERER)));
    context->doneCurrent();
    return renderer;
}

// Mesa's rasterisers that draw on the processor, as on a machine without a
// graphics driver or under a virtual X server.
bool softwareRasteriser(const QByteArray& renderer) {
    const QByteArray name = renderer.toLower();
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (name.contains(software))
            return true;
    return false;
}

// Qt Quick's own software drawing outruns its scene graph drawn through an
// OpenGL that is itself drawn on the processor, and the engine, which follows
// Qt Quick's choice, then composites its pages without that OpenGL too. The
// choice holds for the whole process and for the windows made after it: it
// is made once, before the first view's widget. A drawing the user chose
// for Qt Quick stands.
void chooseDrawing() {
    // Marked on the application: the program's modules each hold a copy of this code.
    static const char kChosen[] = "webViewDrawingChosen";
    if (qApp->property(kChosen).toBool())
        return;
    qApp->setProperty(kChosen, true);
    if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND") && !qEnvironmentVariableIsSet("QSG_RHI_BACKEND") &&
        softwareRasteriser(glRenderer()))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

} // namespace

namespace WebViewWindow {

void Ready(QWidget& host) {
    chooseDrawing();
    // Drawn in software, the views' widgets draw into the window's own
    // picture: its native window stays as it is.
    if (QQuickWindow::graphicsApi() == QSGRendererInterface::Software)
        return;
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
