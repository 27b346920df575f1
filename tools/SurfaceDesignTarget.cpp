/*
 * Forwards each element-insertion command to the Design view's surface, fetched anew through
 * m_surface at every call; when it gives null, the call does nothing.
 */
#include "tools/SurfaceDesignTarget.h"

#include "documents/DesignSurface.h"

void SurfaceDesignTarget::ExecCommand(int commandId, int option) {
    if (DesignSurface* surface = m_surface())
        surface->ExecCommand(commandId, option);
}

// Flips whatever the surface shows now by reading the setting back first, so two calls restore it.
void SurfaceDesignTarget::ToggleShowBorders() {
    if (DesignSurface* surface = m_surface())
        surface->SetShowBorders(!surface->ShowBorders());
}

void SurfaceDesignTarget::ToggleShowDetails() {
    if (DesignSurface* surface = m_surface())
        surface->SetShowDetails(!surface->ShowDetails());
}

void SurfaceDesignTarget::InsertTextBlock(const QString& sStart, const QString& sEnd, bool replaceSelection) {
    if (DesignSurface* surface = m_surface())
        surface->InsertTextBlock(sStart, sEnd, replaceSelection);
}

// Clears by giving the surface an empty HTML text.
void SurfaceDesignTarget::ClearDocument() {
    if (DesignSurface* surface = m_surface())
        surface->SetDocumentHTML(QString());
}
