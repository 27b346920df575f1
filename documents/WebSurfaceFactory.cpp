/*
 * Exports the table of makers for the web-engine surfaces (design editor, preview browser and
 * wizard preview) plus a window readier. Each maker first readies its parent's window for web
 * views, and skips that step when the parent is null.
 */
#include "core/WebSurfaceMakers.h"
#include "documents/HTMLEditor.h"
#include "documents/InternalWebBrowser.h"
#include "documents/WebViewWindow.h"
#include "documents/WizardPreviewView.h"

namespace {
QWidget* readied(QWidget* parent) {
    if (parent)
        WebViewWindow::Ready(*parent);
    return parent;
}
} // namespace

extern "C" Q_DECL_EXPORT const WebSurfaceMakers* tqWebSurfaceMakers() {
    // Static, so the returned pointer stays valid for the whole process.
    static const WebSurfaceMakers makers{
        [](QWidget* parent) -> DesignSurface* { return new HTMLEditor(readied(parent)); },
        [](QWidget* parent) -> PreviewBrowser* { return new InternalWebBrowser(readied(parent)); },
        [](QWidget* parent) -> WizardPreview* { return new WizardPreviewView(readied(parent)); },
        [](QWidget* host) { WebViewWindow::Ready(*host); }};
    return &makers;
}
