#include "core/WebEngineModule.h"

#include "core/WebSurfaceMakers.h"
#include "core/WorkInFlight.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QOpenGLContext>

QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
Q_GUI_EXPORT QOpenGLContext* qt_gl_global_share_context();
QT_END_NAMESPACE

namespace WebEngineModule {

namespace {

struct State {
    const WebSurfaceMakers* linked = nullptr;
    const WebSurfaceMakers* loaded = nullptr;
    bool requested = false;
    QString error;
};

State& state() {
    static State s;
    return s;
}

// The engine draws through a GL context shared with the windows, which it
// otherwise makes while the application object is built: made here, it is
// made only when the engine is about to be used.
void ensureShareContext() {
    if (qt_gl_global_share_context())
        return;
    auto* context = new QOpenGLContext(qApp);
    context->create();
    qt_gl_set_global_share_context(context);
}

const WebSurfaceMakers* load(QString& error) {
    ensureShareContext();
    // Never unloaded: the engine's objects live until the program ends.
    QLibrary module(ModulePath());
    module.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    using Entry = const WebSurfaceMakers* (*)();
    const auto entry = reinterpret_cast<Entry>(module.resolve(kWebSurfaceMakersEntry));
    if (!entry) {
        error = module.errorString();
        return nullptr;
    }
    return entry();
}

} // namespace

const WebSurfaceMakers* Makers(QString* error) {
    State& s = state();
    if (!s.requested) {
        s.requested = true;
        s.loaded = s.linked ? s.linked : load(s.error);
    }
    if (!s.loaded && error)
        *error = s.error;
    return s.loaded;
}

void ReadyWindow(QWidget* host) {
    using Ready = void (*)(QWidget*);
    static const Ready ready = [] {
        if (const WebSurfaceMakers* linked = state().linked)
            return linked->readyWindow;
        // The window's own context must share with the engine's, so the
        // shared context is made before the window is remade for it.
        ensureShareContext();
        QLibrary module(QCoreApplication::applicationDirPath() + QStringLiteral("/tamvex-webready.so"));
        return reinterpret_cast<Ready>(module.resolve(kReadyWindowEntry));
    }();
    // The keys typed meanwhile are taken in first: those still queued for
    // the native window that goes would be lost with it.
    WorkInFlight::LetMessagesRun();
    if (ready)
        ready(host);
}

void UseLinked(const WebSurfaceMakers* makers) {
    state().linked = makers;
}

bool Requested() {
    return state().requested;
}

QString ModulePath() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/tamvex-web.so");
}

} // namespace WebEngineModule
