#pragma once

#include "documents/DocumentCloser.h"
#include "documents/DocumentOpener.h"
#include "documents/DocumentSaver.h"
#include "documents/Documents.h"
#include "documents/TempPreviewFile.h"
#include "mainwindow/DocumentsViewsPort.h"

#include <QPointer>
#include <memory>
#include <vector>

class DocumentTabStrip;
class DocumentWorkspaceHost;
class RTFEditor;
struct MainWindowState;

namespace platform {
class RichTextBoxDocument;
}

// The open documents of the main window: the records, one tab each, and the
// one source editor that shows the selected document while the others wait
// in their records. A change of tab swaps the documents (BeforeClick keeps
// the editor's place in the record it leaves, Click puts the chosen record
// into the editor); new, open, save and close go through the commands this
// class offers the main window. Works without the window: the host stands
// for everything around the editor and the tabs.
class DocumentWorkspace : public DocumentsViewsPort {
public:
    DocumentWorkspace(MainWindowState& state, RTFEditor& editor, DocumentTabStrip& tabs,
                      DocumentWorkspaceHost& host);
    ~DocumentWorkspace() override;
    DocumentWorkspace(const DocumentWorkspace&) = delete;
    DocumentWorkspace& operator=(const DocumentWorkspace&) = delete;

    // The commands of the main window.
    int DocumentCount() const override { return m_documents.Count(); }
    int SelectedDocumentTab() const override;
    void SelectDocumentTab(int index) override;
    bool ShowOpenDocument(const QString& sFile) override;
    // The views themselves are the window's; the documents only ask for them.
    void SetWorkspaceView(int view, bool NoFocus) override;
    bool ShowSourceAtSelection() override;
    void NewDocument(const QString& sTemplate, bool CloseOpenDocument, bool CalledExternally) override;
    bool LoadCurrentDocumentText(const QString& text) override;
    bool ColorAhead(const QString& text, int docType) override { return m_opener.ColorAhead(text, docType); }
    void TakeWebAddress(const QString& address, platform::TextEncoding encoding) override;
    void FileRenamed(const QString& oldPath, const QString& newPath) override;
    bool OpenDocument(const QString& sFile, bool InitialLoad, bool CloseOpenDocument,
                      bool CalledExternally) override;
    bool CloseDocument(bool UseCloseAllDialog, bool NoToAll) override;
    bool CloseAllDocuments() override;
    // While the program ends, the text of each document closed is left to
    // the end of the process, which follows at once: taking a large page's
    // text apart (its blocks, layouts and undo steps) takes seconds. A close
    // cancelled frees what was left.
    void SetProgramEnding(bool ending) override;
    void SaveDocument() override;
    bool SaveDocumentAs() override;
    bool SaveDocumentAsTemplate() override;
    void SaveAllDocuments() override;
    QStringList ModifiedDocumentsIn(const QString& folder) const override;
    bool SaveDocuments(const QStringList& files) override;
    void PreviewDocument(bool Internal) override;
    void ShowNewDocumentDialog() override;
    void PrintDocumentSummary() override;
    // The design surface and the preview browser of the window, reached through its host.
    void DesignExecCommand(int cmdID, int cmdExecOpt, const QString& Param) override;
    QString DesignDocumentHTML() const override;
    void BrowserPrintContents() override;
    void BrowserRefresh() override;
    void BrowserGoBack() override;
    void BrowserGoForward() override;
    void BrowserStop() override;
    void SetBrowserResolution(int Resolution) override;

    // True when a document of that name is open (blanks and case ignored).
    bool IsDocumentOpen(const QString& sFile) const { return m_documents.IsDocumentOpen(sFile); }
    // The records, in tab order.
    Documents& documents() { return m_documents; }
    // The selected document, or nullptr when none is open.
    clsDocument* Current();

    // The editor's text changed: the first change the user makes marks the
    // document modified.
    void EditorChanged();

    // The temporary preview file: registering a new one deletes the old.
    void SetNewTQTempLocation(const QString& sFile) { m_preview.SetNewTQTempLocation(sFile); }
    const QString& CurrentPreviewFile() const { return m_preview.Current(); }

    // Shared by the commands.
    MainWindowState& state() { return m_state; }
    RTFEditor& editor() { return m_editor; }
    DocumentTabStrip& tabs() { return m_tabs; }
    DocumentWorkspaceHost& host() { return m_host; }
    DocumentSaver& saver() { return m_saver; }
    DocumentCloser& closer() { return m_closer; }
    DocumentOpener& opener() { return m_opener; }

    // Whether a document command may start now. One given while the design
    // editor loads its page waits for the load and the keys typed before it,
    // then runs in its place, as one typed then does; one given while a
    // change of tab runs is refused with a beep, never dropped in silence.
    bool ReadyForCommands();
    // Waits while the design surface loads the page of a tab just chosen,
    // and until the keys typed meanwhile have gone to it: a command that goes
    // through every tab goes on with each, as the user would, instead of
    // finding the document commands refused meanwhile.
    void WaitForDesign();
    // Appends a record with a tab of that caption and selects it.
    clsDocument& AppendDocument(std::unique_ptr<clsDocument> document, const QString& caption);
    // Removes a record and its tab; the record must not be the one in the
    // editor unless it is the last.
    void RemoveDocument(int index);
    // The attribute grid's message and the "&Attributes" item for a kind.
    void ShowDocumentKind(int docType);
    void ShowCaptions(int index);
    // The window after the first document came or the last one went.
    void FirstDocumentLayout(bool CalledExternally, bool refreshPreview);
    void NoDocumentLayout();

private:
    void onBeforeClick(bool& Cancel);
    void onClick();
    void restoreEditor(clsDocument& document);
    void showInView();

    MainWindowState& m_state;
    RTFEditor& m_editor;
    DocumentTabStrip& m_tabs;
    DocumentWorkspaceHost& m_host;
    Documents m_documents;
    TempPreviewFile m_preview;
    DocumentOpener m_opener;
    DocumentSaver m_saver;
    DocumentCloser m_closer;
    int m_lastTabIndex = 0;
    // What the editor shows while no document is open; owned by the editor.
    QPointer<platform::RichTextBoxDocument> m_empty;
    std::vector<QMetaObject::Connection> m_connections;
    bool m_programEnding = false;
    std::vector<std::unique_ptr<platform::RichTextBoxDocument>> m_leftToTheEnd;
};
