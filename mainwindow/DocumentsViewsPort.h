#pragma once

#include "platform/Codec.h"

#include <QString>
#include <QStringList>

// The documents-and-views services that the main window's commands call:
// the open documents and their tabs, the workspace views, the design editor
// and the preview browser. The documents subsystem fills it in; until then
// no document is ever open and the calls do nothing.
class DocumentsViewsPort {
public:
    virtual ~DocumentsViewsPort() = default;

    // Open documents, in tab order; the selected tab is 1-based (0: none).
    virtual int DocumentCount() const { return 0; }
    virtual int SelectedDocumentTab() const { return 0; }
    virtual void SelectDocumentTab(int) {}

    virtual void SetWorkspaceView(int, bool) {}
    // Shows the Document Source view for a command that works at the user's
    // selection there: coming from Design, the selection the user has in the
    // page is selected in the source. False when the view is not shown or
    // that place could not be found in the source (the user has been told).
    virtual bool ShowSourceAtSelection() {
        SetWorkspaceView(1, false);
        return true;
    }
    virtual void NewDocument(const QString&, bool, bool) {}
    // Puts a text into the current document as a load, not an edit: the
    // document stays unmodified. False when no document is open, or when
    // Cancel or an ending stopped the page's colouring (the document is
    // left as it was).
    virtual bool LoadCurrentDocumentText(const QString&) { return false; }
    // Colours a page ahead of its load, live (DocumentOpener::ColorAhead):
    // false when Cancel or an ending stopped it.
    virtual bool ColorAhead(const QString&, int) { return true; }
    // The current document came from a web address, which names its tab and
    // is the base of its relative links; its text is saved in the encoding
    // given (as it was read, see modMain::DecodeWebPage).
    virtual void TakeWebAddress(const QString&, platform::TextEncoding) {}
    // A file was renamed by other means than the documents' own commands
    // (old path, new path): a document open from it, or from inside a folder
    // that moved, follows it.
    virtual void FileRenamed(const QString&, const QString&) {}
    virtual bool OpenDocument(const QString&, bool, bool, bool) { return false; }
    // Selects the tab of the document open from that file; false when none is.
    virtual bool ShowOpenDocument(const QString&) { return false; }
    virtual bool CloseDocument(bool, bool) { return true; }
    virtual bool CloseAllDocuments() { return true; }
    // The program is ending (true) or goes on after all (false, a close
    // cancelled): what the documents closed meanwhile leave may wait for the
    // end of the process.
    virtual void SetProgramEnding(bool) {}
    virtual void SaveDocument() {}
    virtual bool SaveDocumentAs() { return false; }
    virtual bool SaveDocumentAsTemplate() { return false; }
    virtual void SaveAllDocuments() {}
    // The open documents with changes not saved whose files lie in the
    // folder or below it, in tab order.
    virtual QStringList ModifiedDocumentsIn(const QString&) const { return {}; }
    // Saves the open documents of these files as Save does, one tab after
    // another; false when one of them was not written.
    virtual bool SaveDocuments(const QStringList&) { return true; }
    virtual void PrintDocumentSummary() {}
    virtual void ShowNewDocumentDialog() {}
    virtual void PreviewDocument(bool) {}

    // The design editor: a command of the editing control (id, execution
    // option, parameter) and the page's HTML.
    virtual void DesignExecCommand(int, int = 0, const QString& = QString()) {}
    virtual QString DesignDocumentHTML() const { return QString(); }

    // The preview browser: it prints the page it shows with its print
    // dialog, reloads, goes back and forward in its history, stops loading,
    // and sizes its viewport (0 full size, 1 640x480, 2 800x600, 3 1024x768).
    virtual void BrowserPrintContents() {}
    virtual void BrowserRefresh() {}
    virtual void BrowserGoBack() {}
    virtual void BrowserGoForward() {}
    virtual void BrowserStop() {}
    virtual void SetBrowserResolution(int) {}
};
