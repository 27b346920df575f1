#include "documents/KeptDocuments.h"

#include "core/Paths.h"
#include "documents/DocumentFile.h"
#include "documents/DocumentOpener.h"
#include "documents/DocumentWorkspace.h"
#include "documents/DocumentWorkspaceHost.h"
#include "mainwindow/MainWindowState.h"

namespace KeptDocuments {

bool Keep(DocumentWorkspace& workspace) {
    // A value typed into the attribute grid without Enter is part of the
    // work; left for the close, it would mark the document unsaved again
    // and hold the ending up with a question.
    workspace.host().CommitPendingEdits();
    // The Design view's page is the text, as a save takes it.
    if (workspace.state().WorkspaceView == 2)
        workspace.host().CopyDesignToSource();
    Documents& documents = workspace.documents();
    std::vector<modMain::RecoveryCopy> work;
    std::vector<clsDocument*> kept;
    for (int index = 1; index <= documents.Count(); ++index) {
        const clsDocument& document = documents.Item(index);
        if (!document.Modified || !document.Text)
            continue;
        // Each document keeps its own text, the one shown in the editor too,
        // whole: a character its encoding cannot hold is asked about at the
        // save, not turned into something else here.
        // Read in its two pieces from the editor's buffer straight into the
        // string kept: the buffer's gap is not moved nor the page copied
        // twice, an ending may not wait on that for a large page.
        const platform::SplitText text = document.Text->crlfText().split();
        QString crlf;
        crlf.reserve(qsizetype(text.size()));
        crlf.append(QStringView(text.head.data(), qsizetype(text.head.size())));
        crlf.append(QStringView(text.tail.data(), qsizetype(text.tail.size())));
        // An untitled document's name has no folder and is no file of the user's.
        work.push_back({modMain::PathOnly(document.fileName).isEmpty() ? QString() : document.fileName,
                        DocumentFile::ConvertLineEnds(crlf, DocumentFile::SaveFormat()), document.Encoding,
                        document.FileState});
        work.back().file = document.KeptIn;
        kept.push_back(&documents.Item(index));
    }
    const bool written =
        modMain::WriteRecoveryCopies(modMain::RecoveryFolder(platform::Program::Tamvex), work);
    for (std::size_t i = 0; i < kept.size(); ++i)
        kept[i]->KeptIn = work[i].file;
    if (!written)
        return false;
    // Kept anew: the copies the documents came from are no longer their work.
    for (int index = 1; index <= documents.Count(); ++index) {
        documents.Item(index).Modified = false;
        modMain::KeptCopy::Remove(documents.Item(index).KeptCopy);
    }
    return true;
}

void Open(DocumentWorkspace& workspace, const modMain::RecoveryCopy& copy) {
    clsDocument* document = workspace.opener().OpenUnsavedWork(copy.path, {copy.text, copy.encoding});
    if (!document)
        return;
    document->KeptCopy = copy.kept;
    if (!copy.path.isEmpty() && document->fileName == copy.path)
        document->FileState = copy.fileState;
}

} // namespace KeptDocuments
