#include "core/WebSurfaceMakers.h"
#include "documents/HTMLEditor.h"
#include "documents/InternalWebBrowser.h"
#include "documents/WebEngineStart.h"
#include "documents/WizardPreviewView.h"

namespace {

// A surface's web view would start the engine without its switches: the
// engine is started first.
template <typename Surface> Surface* madeOnTheEngine(QWidget* parent) {
    WebEngineStart::Start();
    return new Surface(parent);
}

} // namespace

// The page scheme must be known before the engine makes its first page; the
// program asks for the makers before it makes any surface.
extern "C" Q_DECL_EXPORT const WebSurfaceMakers* tqWebSurfaceMakers() {
    static const WebSurfaceMakers makers = [] {
        HTMLEditor::RegisterUrlScheme();
        return WebSurfaceMakers{
            [](QWidget* parent) -> DesignSurface* { return madeOnTheEngine<HTMLEditor>(parent); },
            [](QWidget* parent) -> PreviewBrowser* { return madeOnTheEngine<InternalWebBrowser>(parent); },
            [](QWidget* parent) -> WizardPreview* { return madeOnTheEngine<WizardPreviewView>(parent); }};
    }();
    return &makers;
}
