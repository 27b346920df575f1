#include "documents/DocumentSaver.h"

#include "core/ChangedFileCheck.h"
#include "core/Dialogs.h"
#include "core/FileHelpers.h"
#include "core/FileIdentity.h"
#include "core/NameCase.h"
#include "core/Paths.h"
#include "core/ProgramPath.h"
#include "documents/BusyScope.h"
#include "documents/DocumentCloser.h"
#include "documents/DocumentFile.h"
#include "documents/DocumentTabStrip.h"
#include "documents/DocumentWorkspace.h"
#include "documents/DocumentWorkspaceHost.h"
#include "editor/CaretContext.h"
#include "editor/EditorNameCase.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "mainwindow/MainWindowState.h"
#include "platform/UiSeam.h"

#include <QDir>
#include <QFileInfo>
#include <QInputDialog>

namespace {

constexpr int SaveAsDialogMode =
    modMain::fdSaveAs | modMain::fdHtmlFiles | modMain::fdWebDocuments | modMain::fdAllFiles;

bool inDesignView(DocumentWorkspace& ws) {
    return ws.state().WorkspaceView == 2;
}

// A file at the chosen name is replaced only when the user says so.
bool mayWrite(const QString& path) {
    return !QFileInfo::exists(path) ||
           platform::MsgBox(QStringLiteral("Overwrite existing file:\r\n") + path + QStringLiteral("?"),
                            platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2) ==
               platform::vbYes;
}

} // namespace

bool DocumentSaver::SaveDocument() {
    DocumentWorkspace& ws = m_workspace;
    clsDocument* document = ws.ReadyForCommands() ? ws.Current() : nullptr;
    if (!document)
        return false;
    ws.host().CommitPendingEdits();
    if (modMain::PathOnly(document->fileName).isEmpty())
        return SaveDocumentAs();
    // A file renamed, moved or deleted by another program while open: a
    // save under the old name would make a file nobody asked for, and the
    // file under its new name would never get the edit.
    if (DocumentFile::GoneFromItsName(*document)) {
        platform::MsgBox(DocumentFile::GoneMessage(*document), platform::vbOKOnly | platform::vbExclamation);
        return SaveDocumentAs();
    }
    if (!modMain::MayReplaceFile(document->fileName, document->FileState))
        return false;
    if (inDesignView(ws))
        designViewSteps();
    if (!DocumentFile::SaveDocumentReported(*document, ws.editor().Text(), document->fileName))
        return false;
    ws.ShowCaptions(ws.tabs().SelectedItem());
    return true;
}

bool DocumentSaver::SaveDocumentAs() {
    DocumentWorkspace& ws = m_workspace;
    clsDocument* document = ws.ReadyForCommands() ? ws.Current() : nullptr;
    if (!document)
        return false;
    ws.host().CommitPendingEdits();
    const QString chosen = chooseSaveAsName(*document);
    if (chosen.isEmpty())
        return false;
    if (inDesignView(ws))
        designViewSteps();
    // The new name is taken only once the file is written: a failed write
    // leaves the document as it was, still modified, under its old name.
    if (!DocumentFile::SaveDocumentReported(*document, ws.editor().Text(), chosen))
        return false;
    DocumentFile::Rename(*document, chosen);
    ws.ShowDocumentKind(document->DocType);
    ws.editor().DocType = document->DocType;
    editor::SetNamesKeepCase(ws.editor(), modMain::NamesKeepCase(document->fileName));
    ws.ShowCaptions(ws.tabs().SelectedItem());
    if (document->DocType != editor::DocText) {
        const BusyScope busy(*document);
        ws.editor().RefreshColoring();
    }
    ws.host().AddRecentDocument(chosen);
    return true;
}

// The name chosen in the Save As dialog, or an empty text when nothing is to
// be written: the dialog was cancelled, the file is open in another tab, or
// the user would not overwrite it.
QString DocumentSaver::chooseSaveAsName(const clsDocument& document) {
    DocumentWorkspace& ws = m_workspace;
    QString chosen = document.fileName;
    if (!modMain::ShowFileDialog(SaveAsDialogMode, chosen, QStringLiteral(".html"), 0,
                                 QStringLiteral("Save ") + document.fileName + QStringLiteral(" As"),
                                 ws.editor().window()))
        return QString();
    const int openAt = ws.documents().IndexOf(chosen);
    if (openAt != 0 && &ws.documents().Item(openAt) != &document) {
        platform::MsgBox(QStringLiteral("The document ") + chosen +
                             QStringLiteral(" is already open in the workspace."),
                         platform::vbExclamation);
        return QString();
    }
    // One question: the overwrite question does not tell that the document's
    // own file was changed by another program meanwhile, which is asked instead.
    if (!modMain::MayReplaceChosenFile(chosen, document.fileName, document.FileState,
                                       [&] { return mayWrite(chosen); }))
        return QString();
    return chosen;
}

bool DocumentSaver::SaveDocumentAsTemplate() {
    DocumentWorkspace& ws = m_workspace;
    clsDocument* document = ws.ReadyForCommands() ? ws.Current() : nullptr;
    if (!document)
        return false;
    ws.host().CommitPendingEdits();
    const QString name = askTemplateName();
    if (name.isEmpty())
        return false;
    const QString path = DocumentFile::TemplatePath(name);
    if (!mayWrite(path))
        return false;
    if (inDesignView(ws))
        designViewSteps();
    const QString text = ws.editor().Text();
    const bool written = DocumentFile::WriteReported([&] {
        QDir().mkpath(modMain::PathOnly(path));
        DocumentFile::WriteDocumentAside(path, text, document->Encoding, DocumentFile::SaveFormat(),
                                         &modMain::WriteWholeBytes);
    });
    if (!written)
        return false;
    ws.host().AddRecentDocument(path);
    return true;
}

// Asks until the name is empty (also Cancel) or holds no refused character.
QString DocumentSaver::askTemplateName() {
    for (;;) {
        QInputDialog box(m_workspace.editor().window());
        box.setObjectName(QStringLiteral("InputBox"));
        box.setWindowTitle(platform::programTitle());
        box.setLabelText(QStringLiteral("Enter the name for this template:"));
        box.setTextValue(QString());
        if (platform::ui().execDialog(box) != QDialog::Accepted)
            return QString();
        const QString name = box.textValue().trimmed();
        if (name.isEmpty() || DocumentFile::IsValidTemplateName(name))
            return name;
        platform::MsgBox(
            QStringLiteral("Please enter a template name without any special characters, including periods."),
            platform::vbExclamation);
    }
}

void DocumentSaver::SaveAllDocuments() {
    QList<int> tabs;
    for (int index = 1; index <= m_workspace.DocumentCount(); ++index)
        tabs << index;
    saveTabs(tabs);
}

bool DocumentSaver::SaveDocuments(const QStringList& files) {
    QList<int> tabs;
    for (int index = 1; index <= m_workspace.DocumentCount(); ++index)
        if (files.contains(m_workspace.documents().Item(index).fileName))
            tabs << index;
    return saveTabs(tabs);
}

bool DocumentSaver::saveTabs(const QList<int>& tabs) {
    DocumentWorkspace& ws = m_workspace;
    if (tabs.isEmpty())
        return true;
    const int remembered = ws.tabs().SelectedItem();
    bool saved = true;
    for (const int index : tabs) {
        ws.tabs().setSelectedItem(index);
        ws.WaitForDesign();
        saved = SaveDocument() && saved;
    }
    if (ws.tabs().SelectedItem() != remembered)
        ws.tabs().setSelectedItem(remembered);
    return saved;
}

// In the Design view the design editor's page is the text: it goes back
// into the source editor, and the design editor saves it as the preview.
void DocumentSaver::designViewSteps() {
    DocumentWorkspace& ws = m_workspace;
    ws.host().CopyDesignToSource();
    ws.SetNewTQTempLocation(modMain::AddSlash(modMain::ProgramPath()) + QStringLiteral("~tqtemp.html"));
    ws.host().DesignSaveDocument(ws.CurrentPreviewFile());
}
