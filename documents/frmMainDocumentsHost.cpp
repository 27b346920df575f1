/*
 * Relays the documents' requests to the main window: each method passes straight to the window's
 * views, commands or shared search state, or to one of its controls (the design surface, the
 * browser or the property sheet). Changes to the recent list and to the attributes menu are
 * followed by a menu-bar Sync so the menus show them. Showing or hiding the document controls sets
 * DocumentOpen and then lays the form out again.
 */
#include "documents/frmMainDocumentsHost.h"

#include "controls/PropertySheet.h"
#include "documents/DesignSurface.h"
#include "mainwindow/MainMenuBar.h"
#include "mainwindow/MainWindowCommands.h"
#include "mainwindow/MainWindowControls.h"
#include "mainwindow/WorkspaceViews.h"
#include "mainwindow/frmMain.h"

bool frmMainDocumentsHost::DesignBusy() const {
    return m_controls.heDesign->Busy();
}

bool frmMainDocumentsHost::StopDesignLoad() {
    return m_controls.heDesign->StopLoad();
}

void frmMainDocumentsHost::CommitPendingEdits() {
    // The property sheet may not exist; when it does, an edit still open in it is committed.
    if (m_controls.psEditor)
        m_controls.psEditor->CommitPendingEdit();
}

void frmMainDocumentsHost::SetWorkspaceView(int view, bool noFocus) {
    m_window.views().SetWorkspaceView(view, noFocus);
}

bool frmMainDocumentsHost::ShowSourceAtSelection() {
    return m_window.views().ShowSourceAtSelection();
}

void frmMainDocumentsHost::CopyDesignToSource() {
    m_window.views().CopyDesignToSource();
}

void frmMainDocumentsHost::DesignSaveDocument(const QString& file) {
    m_controls.heDesign->SaveDocument(file);
}

void frmMainDocumentsHost::ShowDocumentInView(int view) {
    m_window.views().ShowDocumentInView(view);
}

void frmMainDocumentsHost::PreviewDocument(bool Internal) {
    m_window.views().PreviewDocument(Internal);
}

void frmMainDocumentsHost::PrintDocumentSummary() {
    m_window.views().PrintDocumentSummary();
}

DesignSurface* frmMainDocumentsHost::Design() const {
    return m_controls.heDesign;
}

PreviewBrowser* frmMainDocumentsHost::Browser() const {
    return m_controls.brwWebBrowser;
}

void frmMainDocumentsHost::SetWindowCaption(const QString& caption) {
    m_window.setWindowTitle(caption);
}

void frmMainDocumentsHost::ShowNewDocumentDialog() {
    m_window.ShowNewDocumentDialog();
}

void frmMainDocumentsHost::AddRecentDocument(const QString& file) {
    // The menu bar is synced after each change so the recent list shows the new entry.
    m_window.commands().Recent.AddRecentDocument(file);
    m_window.menuBarView()->Sync();
}

void frmMainDocumentsHost::SetNoItemsMessage(const QString& text) {
    m_controls.psEditor->setNoItemsMessage(text);
}

void frmMainDocumentsHost::SetAttributesMenuEnabled(bool enabled) {
    m_window.commands().Menus.SetAttributesEnabled(enabled);
    m_window.menuBarView()->Sync();
}

void frmMainDocumentsHost::ShowDocumentControls() {
    // Form_Resize lays the controls out again after DocumentOpen is set.
    m_controls.DocumentOpen = true;
    m_controls.Form_Resize();
}

void frmMainDocumentsHost::HideDocumentControls() {
    m_controls.DocumentOpen = false;
    m_controls.Form_Resize();
}

void frmMainDocumentsHost::LayOut() {
    m_controls.Form_Resize();
}

void frmMainDocumentsHost::SetNewSearch() {
    // Marks the next search as a new one.
    m_window.seams().state.Search.NewSearch = true;
}

bool frmMainDocumentsHost::SearchInProgress() const {
    return m_window.seams().state.Search.Searching;
}
