#pragma once

#include <QString>

struct WebSurfaceMakers;
class QWidget;

// The web engine lives in a module of its own (tamvex-web.so beside the
// program), loaded the first time a view needs it: linking the engine would
// map its libraries, and on a display the GL stack, into every start of the
// program, and its helper processes would start with the first surface. It
// is reached through the core so that the program and the plug-ins it loads
// (a wizard's preview) share the one module.
namespace WebEngineModule {

// The engine's surface makers, loading the module on the first call. Null
// when it cannot be loaded; `error` (when given) then says why.
const WebSurfaceMakers* Makers(QString* error = nullptr);
// Readies the window holding `host` for the engine's views (see
// WebViewWindow), before the engine itself is loaded, once the events
// already queued have been handled. Readies nothing when
// neither linked makers nor the readying module are found.
void ReadyWindow(QWidget* host);
// Makers linked into this program, used instead of the module's.
void UseLinked(const WebSurfaceMakers* makers);
// Whether the engine was asked for since the program started.
bool Requested();
// Where the module is looked for.
QString ModulePath();

} // namespace WebEngineModule
