#include "core/WebSurfaceMakers.h"
#include "documents/HTMLEditor.h"
#include "documents/InternalWebBrowser.h"
#include "documents/WebEngineStart.h"
#include "documents/WizardPreviewView.h"

// The page scheme must be known before the engine makes its first page; the
// program asks for the makers before it makes any surface. Each surface's web
// view would start the engine: it is started first, with its own switches.
extern "C" Q_DECL_EXPORT const WebSurfaceMakers* tqWebSurfaceMakers() {
    static const WebSurfaceMakers makers = [] {
        HTMLEditor::RegisterUrlScheme();
        return WebSurfaceMakers{[](QWidget* parent) -> DesignSurface* {
                                    WebEngineStart::Start();
                                    return new HTMLEditor(parent);
                                },
                                [](QWidget* parent) -> PreviewBrowser* {
                                    WebEngineStart::Start();
                                    return new InternalWebBrowser(parent);
                                },
                                [](QWidget* parent) -> WizardPreview* {
                                    // The view starts the engine before its page's profile is made.
                                    WebEngineStart::Start();
                                    return new WizardPreviewView(parent);
                                }};
    }();
    return &makers;
}
