#pragma once

#include <QString>

class DocumentWorkspace;
class clsDocument;

// Closes the current document, asking first whether unsaved changes are to
// be saved, or every document from the last tab to the first.
class DocumentCloser {
public:
    explicit DocumentCloser(DocumentWorkspace& workspace) : m_workspace(workspace) {}

    // False when nothing was closed: a command is blocked, no document is
    // open, the question was cancelled, or the save it asked for did not
    // happen. NoToAll skips the question; the answer "No to All" sets it.
    bool CloseDocument(bool UseCloseAllDialog, bool& NoToAll);
    // False when a close was cancelled; the documents up to it stay open.
    bool CloseAllDocuments();

    // The question asked before a modified document is closed.
    static QString SaveQuestion(const clsDocument& document);

private:
    int askToSave(const clsDocument& document, bool UseCloseAllDialog);

    DocumentWorkspace& m_workspace;
};
