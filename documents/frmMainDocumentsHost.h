#pragma once

#include "documents/DocumentWorkspaceHost.h"

class DocumentTabStrip;
class frmMain;

// The main window as the open documents see it: its caption, its recent
// list, and the editor and tab strip that it shows only while a document is
// open. The views, the design editor and the attribute grid answer with the
// defaults until they exist.
class frmMainDocumentsHost : public DocumentWorkspaceHost {
public:
    frmMainDocumentsHost(frmMain& window, DocumentTabStrip& tabs) : m_window(window), m_tabs(tabs) {}

    void SetWindowCaption(const QString& caption) override;
    void AddRecentDocument(const QString& file) override;
    void ShowDocumentControls() override;
    void HideDocumentControls() override;

private:
    frmMain& m_window;
    DocumentTabStrip& m_tabs;
};
