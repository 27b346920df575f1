#pragma once

#include <QString>

class DocumentWorkspace;
class clsDocument;

// Brings documents into the workspace: new untitled ones (empty, from the
// standard template or from a template file) and files opened from disk,
// one by name or several from the Open dialog.
class DocumentOpener {
public:
    explicit DocumentOpener(DocumentWorkspace& workspace) : m_workspace(workspace) {}

    void NewDocument(const QString& sTemplate, bool CloseOpenDocument, bool CalledExternally);
    // True only when this very call opened the named file.
    bool OpenDocument(QString sFile, bool InitialLoad, bool CloseOpenDocument, bool CalledExternally);

private:
    QString untitledName(bool CloseOpenDocument);
    bool openChosenFiles(bool CloseOpenDocument);
    bool openFile(const QString& sFile, bool CalledExternally);
    void closeUntouchedFirstDocument();
    bool load(clsDocument& document, const QString& text, int caret);

    DocumentWorkspace& m_workspace;
};
