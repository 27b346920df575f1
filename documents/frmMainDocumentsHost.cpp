#include "documents/frmMainDocumentsHost.h"

#include "documents/DocumentTabStrip.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "mainwindow/MainMenuBar.h"
#include "mainwindow/MainWindowCommands.h"
#include "mainwindow/frmMain.h"

void frmMainDocumentsHost::SetWindowCaption(const QString& caption) {
    m_window.setWindowTitle(caption);
}

void frmMainDocumentsHost::AddRecentDocument(const QString& file) {
    m_window.commands().Recent.AddRecentDocument(file);
    m_window.menuBarView()->Sync();
}

void frmMainDocumentsHost::ShowDocumentControls() {
    m_tabs.show();
    m_window.rtbText()->show();
}

void frmMainDocumentsHost::HideDocumentControls() {
    m_tabs.hide();
    m_window.rtbText()->hide();
}
