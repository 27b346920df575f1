#include "documents/KeptDocuments.h"

#include "core/Paths.h"
#include "documents/DocumentFile.h"
#include "documents/DocumentOpener.h"
#include "documents/DocumentWorkspace.h"

namespace KeptDocuments {

bool Keep(DocumentWorkspace& workspace) {
    Documents& documents = workspace.documents();
    std::vector<modMain::RecoveryCopy> work;
    for (int index = 1; index <= documents.Count(); ++index) {
        const clsDocument& document = documents.Item(index);
        if (!document.Modified || !document.Text)
            continue;
        // Each document keeps its own text, the one shown in the editor too.
        const std::u16string_view text = document.Text->crlfText().whole();
        platform::TextEncoding encoding = document.Encoding;
        // An untitled document's name has no folder and is no file of the user's.
        work.push_back({modMain::PathOnly(document.fileName).isEmpty() ? QString() : document.fileName,
                        DocumentFile::BytesToSave(QString::fromStdU16String(std::u16string(text)), encoding,
                                                  document.fileName)});
    }
    if (!modMain::WriteRecoveryCopies(modMain::RecoveryFolder(platform::Program::Tamvex), work))
        return false;
    for (int index = 1; index <= documents.Count(); ++index)
        documents.Item(index).Modified = false;
    return true;
}

void Open(DocumentWorkspace& workspace, const modMain::RecoveryCopy& copy) {
    workspace.opener().OpenUnsavedWork(copy.path, platform::decodeText(copy.bytes));
}

} // namespace KeptDocuments
