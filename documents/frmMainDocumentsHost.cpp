#include "documents/frmMainDocumentsHost.h"

#include "controls/PropertySheet.h"
#include "mainwindow/MainMenuBar.h"
#include "mainwindow/MainWindowCommands.h"
#include "mainwindow/MainWindowControls.h"
#include "mainwindow/frmMain.h"

void frmMainDocumentsHost::SetWorkspaceView(int view, bool) {
    if (view != m_window.seams().state.WorkspaceView)
        m_controls.ShowWorkspaceView(view);
}

void frmMainDocumentsHost::SetWindowCaption(const QString& caption) {
    m_window.setWindowTitle(caption);
}

void frmMainDocumentsHost::AddRecentDocument(const QString& file) {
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
