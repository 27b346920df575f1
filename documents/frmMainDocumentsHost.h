#pragma once

#include "documents/DocumentWorkspaceHost.h"

class MainWindowControls;
class frmMain;

// The main window as the open documents see it: its caption, its recent
// list, its layout, and the editing controls it shows only while a document
// is open. The views, the design editor and the attribute grid answer with
// the defaults until they exist.
class frmMainDocumentsHost : public DocumentWorkspaceHost {
public:
    frmMainDocumentsHost(frmMain& window, MainWindowControls& controls)
        : m_window(window), m_controls(controls) {}

    void SetWorkspaceView(int view, bool noFocus) override;
    void SetWindowCaption(const QString& caption) override;
    void AddRecentDocument(const QString& file) override;
    void SetNoItemsMessage(const QString& text) override;
    void SetAttributesMenuEnabled(bool enabled) override;
    void ShowDocumentControls() override;
    void HideDocumentControls() override;
    void LayOut() override;

private:
    frmMain& m_window;
    MainWindowControls& m_controls;
};
