#pragma once

#include <QString>

class DocumentWorkspace;
class clsDocument;

// Writes the current document's text from the source editor: to its own
// file, to a file chosen in the Save As dialog, as a template, and every
// open document in turn. A write that fails is reported and changes
// nothing: the document stays modified under its old name and the file on
// disk stays as it was.
class DocumentSaver {
public:
    explicit DocumentSaver(DocumentWorkspace& workspace) : m_workspace(workspace) {}

    // True when the document was written.
    bool SaveDocument();
    bool SaveDocumentAs();
    bool SaveDocumentAsTemplate();
    void SaveAllDocuments();

private:
    QString chooseSaveAsName(const clsDocument& document);
    QString askTemplateName();
    void designViewSteps();

    DocumentWorkspace& m_workspace;
};
