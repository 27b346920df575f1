#include "documents/DocumentWorkspace.h"

#include "core/ChangedFileCheck.h"
#include "core/FileIdentity.h"
#include "core/NameCase.h"
#include "core/Paths.h"
#include "core/StepRunner.h"
#include "core/WorkInFlight.h"
#include "documents/BusyScope.h"
#include "documents/DesignSurface.h"
#include "documents/DocumentCaptions.h"
#include "documents/DocumentTabStrip.h"
#include "documents/DocumentWorkspaceHost.h"
#include "documents/PreviewBrowser.h"
#include "editor/CaretContext.h"
#include "editor/EditorNameCase.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "mainwindow/MainWindowState.h"
#include "platform/Resources.h"
#include "platform/RichTextBox.h"

#include <QApplication>
#include <QDir>
#include <QScrollBar>
#include <QTextDocument>

namespace {

bool isHtmlKind(int docType) {
    return docType == editor::DocHtml || docType == editor::DocAsp;
}

} // namespace

DocumentWorkspace::DocumentWorkspace(MainWindowState& state, RTFEditor& editor, DocumentTabStrip& tabs,
                                     DocumentWorkspaceHost& host)
    : m_state(state), m_editor(editor), m_tabs(tabs), m_host(host), m_opener(*this), m_saver(*this),
      m_closer(*this), m_empty(new platform::RichTextBoxDocument(editor.textBox())) {
    QObject::connect(&m_tabs, &DocumentTabStrip::BeforeClick,
                     [this](bool& Cancel) { onBeforeClick(Cancel); });
    QObject::connect(&m_tabs, &DocumentTabStrip::Click, [this] { onClick(); });
    QObject::connect(&m_editor, &RTFEditor::Change, [this] { EditorChanged(); });
}

DocumentWorkspace::~DocumentWorkspace() {
    for (const QMetaObject::Connection& connection : m_connections)
        QObject::disconnect(connection);
    // The records' texts go with them: the editor must not keep showing one.
    if (m_empty)
        m_editor.textBox()->SetDocument(m_empty);
    // The window goes before the process ends: what was left to the end stays left.
    for (std::unique_ptr<platform::RichTextBoxDocument>& text : m_leftToTheEnd)
        static_cast<void>(text.release());
}

int DocumentWorkspace::SelectedDocumentTab() const {
    return m_documents.Count() ? m_tabs.SelectedItem() : 0;
}

void DocumentWorkspace::SelectDocumentTab(int index) {
    m_tabs.setSelectedItem(index);
}

bool DocumentWorkspace::ShowOpenDocument(const QString& sFile) {
    const int index = m_documents.IndexOf(sFile);
    if (index == 0)
        return false;
    SelectDocumentTab(index);
    return true;
}

void DocumentWorkspace::SetWorkspaceView(int view, bool NoFocus) {
    m_host.SetWorkspaceView(view, NoFocus);
}

bool DocumentWorkspace::ShowSourceAtSelection() {
    return m_host.ShowSourceAtSelection();
}

void DocumentWorkspace::NewDocument(const QString& sTemplate, bool CloseOpenDocument, bool CalledExternally) {
    m_opener.NewDocument(sTemplate, CloseOpenDocument, CalledExternally);
}

void DocumentWorkspace::ShowNewDocumentDialog() {
    if (ReadyForCommands())
        m_host.ShowNewDocumentDialog();
}

bool DocumentWorkspace::LoadCurrentDocumentText(const QString& text) {
    clsDocument* document = Current();
    return document && m_opener.TakeWholePage(
                           text, document->DocType, [document] { return document; }, 0);
}

void DocumentWorkspace::TakeWebAddress(const QString& address, platform::TextEncoding encoding) {
    clsDocument* document = Current();
    if (!document)
        return;
    document->BaseURL = address;
    document->Encoding = encoding;
    // Names of open documents never repeat: a second page of the same name
    // keeps its untitled one.
    const QString name = DocumentCaptions::WebPageName(address);
    if (!IsDocumentOpen(name))
        document->fileName = name;
    ShowCaptions(m_tabs.SelectedItem());
}

void DocumentWorkspace::FileRenamed(const QString& oldPath, const QString& newPath) {
    // A folder that moves takes the documents open from inside it along.
    const QString oldFolder = oldPath + u'/';
    for (int index = 1; index <= m_documents.Count(); ++index) {
        clsDocument& document = m_documents.Item(index);
        if (modMain::SameFile(document.fileName, oldPath))
            document.fileName = newPath;
        else if (document.fileName.startsWith(oldFolder))
            document.fileName = newPath + document.fileName.mid(oldPath.size());
        else
            continue;
        // Moved by this program, the file is no other program's change.
        if (!document.FileState.isEmpty())
            document.FileState = modMain::FileStateAfterMove(document.fileName, document.FileState);
        ShowCaptions(index);
    }
}

bool DocumentWorkspace::OpenDocument(const QString& sFile, bool InitialLoad, bool CloseOpenDocument,
                                     bool CalledExternally) {
    return m_opener.OpenDocument(sFile, InitialLoad, CloseOpenDocument, CalledExternally);
}

bool DocumentWorkspace::CloseDocument(bool UseCloseAllDialog, bool NoToAll) {
    return m_closer.CloseDocument(UseCloseAllDialog, NoToAll);
}

bool DocumentWorkspace::CloseAllDocuments() {
    return m_closer.CloseAllDocuments();
}

void DocumentWorkspace::SetProgramEnding(bool ending) {
    m_programEnding = ending;
    if (!ending)
        m_leftToTheEnd.clear();
}

void DocumentWorkspace::SaveDocument() {
    m_saver.SaveDocument();
}

bool DocumentWorkspace::SaveDocumentAs() {
    return m_saver.SaveDocumentAs();
}

bool DocumentWorkspace::SaveDocumentAsTemplate() {
    return m_saver.SaveDocumentAsTemplate();
}

void DocumentWorkspace::SaveAllDocuments() {
    m_saver.SaveAllDocuments();
}

QStringList DocumentWorkspace::ModifiedDocumentsIn(const QString& folder) const {
    const QString below = QDir::cleanPath(folder) + u'/';
    QStringList modified;
    for (int index = 1; index <= m_documents.Count(); ++index) {
        const clsDocument& document = m_documents.Item(index);
        if (document.Modified && QDir::cleanPath(document.fileName).startsWith(below))
            modified << document.fileName;
    }
    return modified;
}

bool DocumentWorkspace::SaveDocuments(const QStringList& files) {
    return m_saver.SaveDocuments(files);
}

void DocumentWorkspace::PreviewDocument(bool Internal) {
    m_host.PreviewDocument(Internal);
}

void DocumentWorkspace::PrintDocumentSummary() {
    m_host.PrintDocumentSummary();
}

void DocumentWorkspace::DesignExecCommand(int cmdID, int cmdExecOpt, const QString& Param) {
    if (DesignSurface* design = m_host.Design())
        design->ExecCommand(cmdID, cmdExecOpt, Param.isNull() ? QVariant() : QVariant(Param));
}

QString DocumentWorkspace::DesignDocumentHTML() const {
    // A surface the user has not changed holds the source text it was given;
    // one that cannot hold a document at all must not make it look empty.
    const DesignSurface* design = m_host.Design();
    if (design && design->IsDirty())
        return design->DocumentHTML();
    return m_documents.Count() ? m_editor.Text() : QString();
}

void DocumentWorkspace::BrowserPrintContents() {
    if (PreviewBrowser* browser = m_host.Browser())
        browser->PrintContents();
}

void DocumentWorkspace::BrowserRefresh() {
    if (PreviewBrowser* browser = m_host.Browser())
        browser->Refresh();
}

void DocumentWorkspace::BrowserGoBack() {
    if (PreviewBrowser* browser = m_host.Browser())
        browser->GoBack();
}

void DocumentWorkspace::BrowserGoForward() {
    if (PreviewBrowser* browser = m_host.Browser())
        browser->GoForward();
}

void DocumentWorkspace::BrowserStop() {
    if (PreviewBrowser* browser = m_host.Browser())
        browser->BrowseStop();
}

void DocumentWorkspace::SetBrowserResolution(int Resolution) {
    if (PreviewBrowser* browser = m_host.Browser())
        browser->SetResolution(Resolution);
}

clsDocument* DocumentWorkspace::Current() {
    const int index = m_tabs.SelectedItem();
    if (index < 1 || index > m_documents.Count())
        return nullptr;
    return &m_documents.Item(index);
}

void DocumentWorkspace::EditorChanged() {
    clsDocument* document = Current();
    if (!document || document->Modified || document->Busy)
        return;
    document->Modified = true;
    ShowCaptions(m_tabs.SelectedItem());
}

bool DocumentWorkspace::ReadyForCommands() {
    WaitForDesign();
    if (m_state.TabSwitching) {
        QApplication::beep();
        return false;
    }
    // Keys typed into the Design page just before the command (a close typed
    // behind them) may not have marked the document changed yet: the page
    // answers for them, so that no close takes the document as unchanged.
    const DesignSurface* design = m_host.Design();
    if (m_state.WorkspaceView == 2 && design && design->IsDirty())
        EditorChanged();
    return true;
}

// The surface ends every load, a page that never finishes included, within
// its own time limit. The keys held while it loaded go to it from the
// loop's next turn, which is let run here: they come before what the caller
// does next.
void DocumentWorkspace::WaitForDesign() {
    if (!m_host.DesignBusy())
        return;
    WorkInFlight::LetMessagesRunUntil([this] { return !m_host.DesignBusy(); },
                                      QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    QCoreApplication::sendPostedEvents();
}

clsDocument& DocumentWorkspace::AppendDocument(std::unique_ptr<clsDocument> document,
                                               const QString& caption) {
    if (!document->Text)
        document->Text = std::make_unique<platform::RichTextBoxDocument>();
    clsDocument& added = m_documents.Add(std::move(document));
    const int index = m_tabs.Add(caption, DocumentCaptions::TabToolTip(added));
    m_tabs.setSelectedItem(index);
    return added;
}

void DocumentWorkspace::RemoveDocument(int index) {
    if (m_documents.Count() == 1 && m_empty)
        m_editor.textBox()->SetDocument(m_empty);
    m_tabs.Remove(index);
    if (m_programEnding)
        m_leftToTheEnd.push_back(std::move(m_documents.Item(index).Text));
    m_documents.Remove(index);
    if (m_documents.Count() == 0)
        m_lastTabIndex = 0;
}

void DocumentWorkspace::ShowDocumentKind(int docType) {
    m_host.SetAttributesMenuEnabled(isHtmlKind(docType));
    m_host.SetNoItemsMessage(isHtmlKind(docType) ? QString() : platform::LoadResString(1061));
}

void DocumentWorkspace::ShowCaptions(int index) {
    if (index < 1 || index > m_documents.Count())
        return;
    const clsDocument& document = m_documents.Item(index);
    m_tabs.SetCaption(index, DocumentCaptions::TabCaption(document));
    m_tabs.SetToolTip(index, DocumentCaptions::TabToolTip(document));
    if (index == m_tabs.SelectedItem())
        m_host.SetWindowCaption(DocumentCaptions::WindowCaption(&document));
}

void DocumentWorkspace::FirstDocumentLayout(bool CalledExternally, bool refreshPreview) {
    m_host.LayOut();
    m_host.ShowDocumentControls();
    if (refreshPreview && m_state.ShowSplitBrowser)
        m_host.PreviewDocument(true);
    m_host.SetWindowCaption(DocumentCaptions::WindowCaption(Current()));
    if (m_editor.isVisible() && !CalledExternally)
        m_editor.textBox()->setFocus();
}

void DocumentWorkspace::NoDocumentLayout() {
    m_host.SetWindowCaption(DocumentCaptions::WindowCaption(nullptr));
    // The program's ending closes the window next: the views are not laid
    // out again for no document (a fifth of a second and more from Design).
    if (m_programEnding)
        return;
    m_host.HideDocumentControls();
    if (m_state.WorkspaceView == 2 || m_state.WorkspaceView == 4)
        m_host.SetWorkspaceView(1, false);
    else
        m_host.LayOut();
}

// ---- the change of tab ----

void DocumentWorkspace::onBeforeClick(bool& Cancel) {
    clsDocument* document = Current();
    if (!document || document->Busy)
        return;
    // The page loading into Design may still take keys typed before the
    // click, and a change of tab under way ends first: the click is refused
    // aloud, the tab shown stays.
    if (m_host.DesignBusy() || m_state.TabSwitching) {
        Cancel = true;
        QApplication::beep();
        return;
    }
    m_state.TabSwitching = true;
    modMain::StepRunner steps(modMain::StepRunner::Mode::Silent);
    steps.run({
        [&] {
            if (m_state.WorkspaceView == 2)
                m_host.CopyDesignToSource();
        },
        [&] { document->Line = m_editor.FirstVisibleLine(); },
        [&] { document->SelStart = m_editor.SelStart(); },
        [&] { document->SelLength = m_editor.SelLength(); },
    });
}

void DocumentWorkspace::onClick() {
    const int index = m_tabs.SelectedItem();
    if (index != m_lastTabIndex && index >= 1 && index <= m_documents.Count()) {
        m_state.TabSwitching = true;
        m_tabs.setEnabled(false);
        clsDocument& document = m_documents.Item(index);
        m_lastTabIndex = index;
        modMain::StepRunner steps(modMain::StepRunner::Mode::Silent);
        {
            const BusyScope busy(document);
            steps.run({
                [&] {
                    if (!m_host.SearchInProgress())
                        m_host.SetNewSearch();
                },
                [&] { ShowDocumentKind(document.DocType); },
                [&] { restoreEditor(document); },
                [&] { m_host.SetWindowCaption(DocumentCaptions::WindowCaption(&document)); },
            });
        }
        steps([&] { showInView(); });
    }
    m_state.TabSwitching = false;
    m_tabs.setEnabled(true);
}

void DocumentWorkspace::restoreEditor(clsDocument& document) {
    platform::RichTextBox& box = *m_editor.textBox();
    // The editor's font may have changed while the document waited. Set,
    // even unchanged, it has the whole page laid out again.
    if (document.Text->textDocument()->defaultFont() != box.font())
        document.Text->textDocument()->setDefaultFont(box.font());
    box.SetDocument(document.Text.get());
    m_editor.DocType = document.DocType;
    editor::SetNamesKeepCase(m_editor, modMain::NamesKeepCase(document.fileName));
    // The document brings back its own scroll position; setting the
    // selection, which runs the caret analysis, must not move it.
    const int vertical = box.verticalScrollBar()->value();
    m_editor.SetSelStart(document.SelStart);
    m_editor.SetSelLength(document.SelLength);
    box.verticalScrollBar()->setValue(vertical);
}

void DocumentWorkspace::showInView() {
    if (m_state.WorkspaceView == 1) {
        if (m_editor.isVisible() && !m_host.SearchInProgress())
            m_editor.textBox()->setFocus();
        return;
    }
    m_host.ShowDocumentInView(m_state.WorkspaceView);
}
