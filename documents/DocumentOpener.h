#pragma once

#include "core/RunProgress.h"
#include "platform/Codec.h"

#include <QString>
#include <functional>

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
    // Opens text kept from an earlier run as unsaved work of the file sFile
    // (of a new untitled document when sFile is empty or already open):
    // Save writes it there, Close asks first. The document opened, or none.
    clsDocument* OpenUnsavedWork(const QString& sFile, const platform::DecodedText& content);
    // Every page that comes into the editor whole (a file, a template, kept
    // work, a page from the web, a plug-in's text) is coloured here first,
    // before anything changes, while the window stays live: it is drawn,
    // shows progress past a second and offers Cancel; the load that follows
    // takes these colours and holds the window only to lay the page in.
    // False when Cancel or an ending stopped it: the caller opens nothing.
    bool ColorAhead(const QString& text, int docType);
    // The one way such a page goes in: coloured ahead, then `document`
    // gives the document it goes into (none: it goes nowhere), and the page
    // goes in over the run's loop turns with the caret at `caret`. False
    // when Cancel, an ending or a failure stopped it: a document `document`
    // gave is then as it was before the page began to go in.
    bool TakeWholePage(const QString& text, int docType, const std::function<clsDocument*()>& document,
                       int caret);

private:
    QString untitledName(bool CloseOpenDocument);
    bool openChosenFiles(bool CloseOpenDocument);
    bool openFile(const QString& sFile, bool CalledExternally);
    // A new document of that name with the text, shown; none when it could
    // not be loaded.
    clsDocument* openText(const QString& name, const platform::DecodedText& content, bool CalledExternally);
    void closeUntouchedFirstDocument();
    // A page going into a document made for it: one it stopped closes again.
    bool openNew(const QString& text, int docType, const std::function<clsDocument&()>& make, int caret);
    bool colorAhead(const QString& text, int docType, const modMain::RunProgress& progress);

    DocumentWorkspace& m_workspace;
};
