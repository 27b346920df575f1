#include "documents/DocumentOpener.h"

#include "core/ChangedFileCheck.h"
#include "core/Dialogs.h"
#include "core/FileNames.h"
#include "core/LiveRun.h"
#include "core/NameCase.h"
#include "core/Paths.h"
#include "core/Settings.h"
#include "core/StepRunner.h"
#include "core/TextHelpers.h"
#include "documents/BusyScope.h"
#include "documents/DocumentFile.h"
#include "documents/DocumentTabStrip.h"
#include "documents/DocumentWorkspace.h"
#include "documents/DocumentWorkspaceHost.h"
#include "documents/StandardTemplate.h"
#include "editor/CaretContext.h"
#include "editor/EditorNameCase.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "mainwindow/MainWindowState.h"
#include "platform/RegularFile.h"
#include "platform/ReplacingWrite.h"
#include "platform/UiSeam.h"

#include <QFileInfo>
#include <optional>

namespace {

constexpr int OpenDialogMode =
    modMain::fdOpen | modMain::fdHtmlFiles | modMain::fdWebDocuments | modMain::fdAllFiles;
constexpr int OpenDialogFlags = 0x81200; // Explorer style, several files, each must exist

// An exact test: a name with wildcard characters names only itself.
bool fileExists(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

const QString& openingLabel() {
    static const QString label = QStringLiteral("Opening the document...");
    return label;
}

// The file's text, or nothing when reading failed and was reported or
// Cancel or an ending stopped it.
template <typename Read> auto readReported(const QString& path, Read read) {
    decltype(read(path, openingLabel())) result;
    modMain::StepRunner steps;
    steps([&] { result = read(path, openingLabel()); });
    return result;
}

void warn(const QString& text) {
    platform::MsgBox(text, platform::vbExclamation);
}

std::unique_ptr<clsDocument> newRecord(const QString& fileName, int docType) {
    auto record = std::make_unique<clsDocument>();
    record->fileName = fileName;
    record->DocType = docType;
    return record;
}

// Puts the text into the editor while the document is busy, so the load is
// not taken for an edit, and colours it unless it is plain text. The
// document stops being busy on every way out.
bool loadIntoEditor(RTFEditor& editor, clsDocument& document, const QString& text, int caret,
                    modMain::LiveRun& live) {
    document.Busy = false;
    const BusyScope busy(document);
    editor.DocType = document.DocType;
    editor::SetNamesKeepCase(editor, modMain::NamesKeepCase(document.fileName));
    if (!editor.LoadText(text, live))
        return false;
    editor.SetSelStart(caret);
    return true;
}

} // namespace

// ---- new documents ----

void DocumentOpener::NewDocument(const QString& sTemplate, bool CloseOpenDocument, bool CalledExternally) {
    DocumentWorkspace& ws = m_workspace;
    if (!ws.ReadyForCommands())
        return;
    ws.host().SetWorkspaceView(1, false);
    // A template file is read before anything changes, so a failed read
    // leaves the workspace as it was.
    const QString templateName = modMain::GivenFileName(sTemplate);
    const bool standard =
        templateName == StandardTemplate::Marker() || (!templateName.isEmpty() && !fileExists(templateName));
    std::optional<platform::DecodedText> content = platform::DecodedText{};
    if (standard)
        content->text = StandardTemplate::Text();
    else if (!templateName.isEmpty())
        content = readReported(templateName, DocumentFile::ReadDocumentFileLive);
    if (!content)
        return;
    const auto make = [&]() -> clsDocument& {
        const QString name = untitledName(CloseOpenDocument);
        ws.host().SetNewSearch();
        ws.host().SetNoItemsMessage(QString());
        return ws.AppendDocument(newRecord(name, editor::DocHtml), name);
    };
    if (!openNew(content->text, editor::DocHtml, make, standard ? StandardTemplate::CaretOffset : 0))
        return;
    if (ws.DocumentCount() == 1)
        ws.FirstDocumentLayout(CalledExternally, true);
}

// A new document in place of the current one takes the current number,
// unless the current one stayed open or another document already carries
// that name: names of open documents never repeat.
QString DocumentOpener::untitledName(bool CloseOpenDocument) {
    Documents& records = m_workspace.documents();
    if (!CloseOpenDocument)
        return records.NextUntitledName();
    bool noToAll = false;
    const bool closed = m_workspace.closer().CloseDocument(false, noToAll);
    if (!closed || records.UntitledCounter() == 0 || records.IsDocumentOpen(records.CurrentUntitledName()))
        return records.NextUntitledName();
    return records.CurrentUntitledName();
}

// ---- opening files ----

bool DocumentOpener::OpenDocument(QString sFile, bool InitialLoad, bool CloseOpenDocument,
                                  bool CalledExternally) {
    DocumentWorkspace& ws = m_workspace;
    if (!ws.ReadyForCommands())
        return false;
    ws.host().SetWorkspaceView(1, false);
    sFile = modMain::GivenFileName(sFile);
    if (sFile.isEmpty() && !InitialLoad)
        return openChosenFiles(CloseOpenDocument);
    if (!fileExists(sFile)) {
        if (InitialLoad)
            NewDocument(StandardTemplate::Marker(), false, false);
        else
            warn(QStringLiteral("The document ") + sFile + QStringLiteral(" was not found."));
        return false;
    }
    if (ws.IsDocumentOpen(sFile)) {
        warn(QStringLiteral("The document ") + sFile + QStringLiteral(" is already open in the workspace."));
        return false;
    }
    return openFile(sFile, CalledExternally);
}

bool DocumentOpener::openChosenFiles(bool CloseOpenDocument) {
    // The dialog starts beside the current document, when it has a file.
    const clsDocument* current = m_workspace.Current();
    QString answer = current ? modMain::PathOnly(current->fileName) : QString();
    if (!modMain::ShowFileDialog(OpenDialogMode, answer, QString(), OpenDialogFlags, QString(),
                                 m_workspace.editor().window()))
        return false;
    if (CloseOpenDocument) {
        bool noToAll = false;
        m_workspace.closer().CloseDocument(false, noToAll);
    }
    // The chosen names exactly: a blank at either end belongs to the name.
    const QString first = modMain::PopItem(answer, QString(QChar(0)), false, true);
    if (answer.isEmpty()) {
        OpenDocument(first, false, false, false);
        return false;
    }
    while (!answer.isEmpty()) {
        const QString name = modMain::PopItem(answer, QString(QChar(0)), false, true);
        if (!name.isEmpty())
            OpenDocument(modMain::AddSlash(first) + name, false, false, false);
    }
    return false;
}

bool DocumentOpener::openFile(const QString& sFile, bool CalledExternally) {
    // Read before the record exists: a file that cannot be read opens no
    // half-loaded document whose later save would cut the file short.
    const std::optional<DocumentFile::ReadWithState> read =
        readReported(sFile, DocumentFile::ReadDocumentFileWithStateLive);
    clsDocument* document = read ? openText(sFile, read->content, CalledExternally) : nullptr;
    if (!document)
        return false;
    document->FileState = read->state;
    // What a save of this file, killed while writing, left beside it.
    platform::RemoveLeftCopies(platform::SavedFileOf(sFile));
    // One write of the settings file for the whole open: each write waits
    // for the disk.
    modMain::SaveRegEntries([&] {
        modMain::SaveRegEntry(2000, QStringLiteral("LastFile"), sFile);
        m_workspace.host().AddRecentDocument(sFile);
    });
    return true;
}

clsDocument* DocumentOpener::OpenUnsavedWork(const QString& sFile, const platform::DecodedText& content) {
    DocumentWorkspace& ws = m_workspace;
    const QString name =
        sFile.isEmpty() || ws.IsDocumentOpen(sFile) ? ws.documents().NextUntitledName() : sFile;
    clsDocument* document = openText(name, content, false);
    if (!document)
        return nullptr;
    document->Modified = true;
    ws.ShowCaptions(ws.tabs().SelectedItem());
    return document;
}

clsDocument* DocumentOpener::openText(const QString& name, const platform::DecodedText& content,
                                      bool CalledExternally) {
    DocumentWorkspace& ws = m_workspace;
    const int docType = modMain::GetDocumentType(name);
    clsDocument* made = nullptr;
    const auto make = [&]() -> clsDocument& {
        closeUntouchedFirstDocument();
        auto record = newRecord(name, docType);
        record->Encoding = content.encoding;
        ws.host().SetNewSearch();
        ws.ShowDocumentKind(record->DocType);
        made = &ws.AppendDocument(std::move(record), modMain::FileOnly(name));
        return *made;
    };
    if (!openNew(content.text, docType, make, 0))
        return nullptr;
    clsDocument& document = *made;
    if (ws.state().ShowSplitBrowser)
        ws.host().PreviewDocument(true);
    if (ws.DocumentCount() == 1)
        ws.FirstDocumentLayout(CalledExternally, false);
    return &document;
}

bool DocumentOpener::ColorAhead(const QString& text, int docType) {
    // A run is begun only for a page with something to colour.
    if (text.isEmpty() || m_workspace.editor().ColoredAhead(text, docType))
        return true;
    const auto color = [&](const modMain::RunProgress& progress) {
        return colorAhead(text, docType, progress);
    };
    return modMain::RunWholePage(openingLabel(), color, [] {});
}

// A page a command made and coloured on its way here is not coloured twice.
bool DocumentOpener::colorAhead(const QString& text, int docType, const modMain::RunProgress& progress) {
    RTFEditor& editor = m_workspace.editor();
    return text.isEmpty() || editor.ColoredAhead(text, docType) ||
           editor.ColorPageAhead(text, docType, progress);
}

bool DocumentOpener::TakeWholePage(const QString& text, int docType,
                                   const std::function<clsDocument*()>& document, int caret) {
    const auto color = [&](const modMain::RunProgress& progress) {
        return colorAhead(text, docType, progress);
    };
    bool loaded = false;
    modMain::StepRunner steps;
    steps([&] {
        loaded = modMain::RunWholePage(openingLabel(), color, [&](modMain::LiveRun& live) {
            clsDocument* into = document();
            return into && loadIntoEditor(m_workspace.editor(), *into, text, caret, live);
        });
    });
    return loaded;
}

// A load that fails or is stopped closes the half-opened document rather
// than leave a part of the text that a later save would write over the file.
bool DocumentOpener::openNew(const QString& text, int docType, const std::function<clsDocument&()>& make,
                             int caret) {
    bool made = false;
    if (TakeWholePage(
            text, docType,
            [&] {
                made = true;
                return &make();
            },
            caret))
        return true;
    if (made) {
        bool noToAll = true;
        m_workspace.closer().CloseDocument(false, noToAll);
    }
    return false;
}

// The untouched first untitled document that start-up made gives way to
// the first file opened.
void DocumentOpener::closeUntouchedFirstDocument() {
    Documents& records = m_workspace.documents();
    if (records.Count() != 1)
        return;
    const clsDocument& only = records.Item(1);
    if (only.fileName != QStringLiteral("document1.html") || only.Modified)
        return;
    bool noToAll = false;
    m_workspace.closer().CloseDocument(false, noToAll);
}
