#pragma once

class DesignSurface;
class PreviewBrowser;
class QWidget;
class WizardPreview;

// How the program makes the surfaces that need the web engine: the module
// holding the engine hands these out (see WebEngineModule).
struct WebSurfaceMakers {
    DesignSurface* (*design)(QWidget* parent);
    PreviewBrowser* (*browser)(QWidget* parent);
    WizardPreview* (*wizardPreview)(QWidget* parent);
};

// The module's one entry point, by name: a function taking nothing and
// returning `const WebSurfaceMakers*`.
inline constexpr char kWebSurfaceMakersEntry[] = "tqWebSurfaceMakers";

extern "C" const WebSurfaceMakers* tqWebSurfaceMakers();
