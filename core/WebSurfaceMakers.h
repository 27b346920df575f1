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
    // Makes the window of `host` ready for the surfaces above (each maker
    // does it too): a window remade under the user's keys loses them.
    void (*readyWindow)(QWidget* host);
};

// The module's one entry point, by name: a function taking nothing and
// returning `const WebSurfaceMakers*`.
inline constexpr char kWebSurfaceMakersEntry[] = "tqWebSurfaceMakers";
// The entry of the window readying module: `void (*)(QWidget* host)`.
inline constexpr char kReadyWindowEntry[] = "tqReadyWindow";

extern "C" const WebSurfaceMakers* tqWebSurfaceMakers();
