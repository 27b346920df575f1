#pragma once

#include <QList>
#include <QString>
#include <QStringList>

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
    // Saves the open documents of these files (exact paths), each in its
    // tab as Save does; false when one was not written.
    bool SaveDocuments(const QStringList& files);

private:
    // Saves the documents of these tabs in turn and selects the tab that
    // was selected before; false when one was not written.
    bool saveTabs(const QList<int>& tabs);
    QString chooseSaveAsName(const clsDocument& document);
    QString askTemplateName();
    void designViewSteps();

    DocumentWorkspace& m_workspace;
};
