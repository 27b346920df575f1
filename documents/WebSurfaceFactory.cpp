#include "core/WebSurfaceMakers.h"
#include "documents/HTMLEditor.h"
#include "documents/InternalWebBrowser.h"
#include "documents/WizardPreviewView.h"

// The page scheme must be known before the engine makes its first page; the
// program asks for the makers before it makes any surface.
extern "C" Q_DECL_EXPORT const WebSurfaceMakers* tqWebSurfaceMakers() {
    static const WebSurfaceMakers makers = [] {
        HTMLEditor::RegisterUrlScheme();
        return WebSurfaceMakers{
            [](QWidget* parent) -> DesignSurface* { return new HTMLEditor(parent); },
            [](QWidget* parent) -> PreviewBrowser* { return new InternalWebBrowser(parent); },
            [](QWidget* parent) -> WizardPreview* { return new WizardPreviewView(parent); }};
    }();
    return &makers;
}
