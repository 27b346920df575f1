#pragma once

#include "documents/DocumentWorkspaceHost.h"

class MainWindowControls;
class frmMain;

// The main window as the open documents see it: its caption, its recent
// list, its layout, its views with the design surface and the preview
// browser, and the editing controls it shows only while a document is open.
// The attribute grid answers with the defaults until it exists.
class frmMainDocumentsHost : public DocumentWorkspaceHost {
public:
    frmMainDocumentsHost(frmMain& window, MainWindowControls& controls)
        : m_window(window), m_controls(controls) {}

    bool DesignBusy() const override;
    void SetWorkspaceView(int view, bool noFocus) override;
    bool ShowSourceAtSelection() override;
    void CopyDesignToSource() override;
    void DesignSaveDocument(const QString& file) override;
    void ShowDocumentInView(int view) override;
    void PreviewDocument(bool Internal) override;
    void PrintDocumentSummary() override;
    DesignSurface* Design() const override;
    PreviewBrowser* Browser() const override;
    void SetWindowCaption(const QString& caption) override;
    void AddRecentDocument(const QString& file) override;
    void ShowNewDocumentDialog() override;
    void CommitPendingEdits() override;
    bool StopDesignLoad() override;
    void SetNoItemsMessage(const QString& text) override;
    void SetAttributesMenuEnabled(bool enabled) override;
    void ShowDocumentControls() override;
    void HideDocumentControls() override;
    void LayOut() override;
    // The search state of the window's find and replace.
    void SetNewSearch() override;
    bool SearchInProgress() const override;

private:
    frmMain& m_window;
    MainWindowControls& m_controls;
};
