#include "mainwindow/WorkspaceViews.h"

#include "controls/PropertySheet.h"
#include "core/FileHelpers.h"
#include "core/LiveRun.h"
#include "core/Paths.h"
#include "core/ProgramPath.h"
#include "core/WebEngineModule.h"
#include "core/WebSurfaceMakers.h"
#include "core/WorkAside.h"
#include "core/WorkInFlight.h"
#include "documents/ActivityTimer.h"
#include "documents/BusyScope.h"
#include "documents/DesignSelectionMarks.h"
#include "documents/DesignSurface.h"
#include "documents/DesignWriteBack.h"
#include "documents/DocumentCaptions.h"
#include "documents/DocumentFile.h"
#include "documents/DocumentSummaryReport.h"
#include "documents/DocumentWorkspace.h"
#include "documents/OutsidePreview.h"
#include "documents/PreviewBrowser.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "editor/SyntaxScheme.h"
#include "mainwindow/DocumentPrinter.h"
#include "mainwindow/MainToolbars.h"
#include "mainwindow/MainWindowCommands.h"
#include "mainwindow/MainWindowControls.h"
#include "mainwindow/MainWindowFields.h"
#include "mainwindow/PreviewBrowserEvents.h"
#include "mainwindow/PreviewBytes.h"
#include "mainwindow/SidePanesPort.h"
#include "mainwindow/StageSteps.h"
#include "mainwindow/TagToolbarStrip.h"
#include "mainwindow/frmMain.h"
#include "panes/WorkspacePage.h"
#include "platform/RichTextBox.h"
#include "platform/UiSeam.h"
#include "projects/shared/PublishedCopy.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTreeWidget>
#include <algorithm>
#include <thread>
#include <utility>

using mainwindow::StageSteps;

namespace {

const QString kBlankWebPage = QStringLiteral("<HTML><HEAD><TITLE>Tamvex Web Browser</TITLE></HEAD><BODY>") +
                              QStringLiteral("</BODY></HTML>");
const QString kNoDocumentPage =
    QStringLiteral("<HTML><HEAD><TITLE>No Open Documents</TITLE></HEAD><BODY>") +
    QStringLiteral("<BASEFONT FACE=\"Arial Narrow, Arial\"><FONT SIZE=-1>There are no open documents.  "
                   "Enter a URL in the Address Bar above.</FONT>") +
    QStringLiteral("</BODY></HTML>");

// The folder a document's relative references start from: its own, or for a
// document never saved the current folder.
QString baseFolder(const QString& fileName) {
    const QString folder = modMain::PathOnly(fileName);
    return folder.isEmpty() ? modMain::AddSlash(QDir::currentPath().trimmed()) : folder;
}

// The page shown instead of a preview whose copy could not be written
// beside the document: the browser would only say that a file is missing.
QString previewRefusedPage(const QString& previewFile) {
    const QString folder = QDir::toNativeSeparators(QFileInfo(previewFile).absolutePath()).toHtmlEscaped();
    return QStringLiteral(
               "<HTML><HEAD><TITLE>No Preview</TITLE></HEAD><BODY>"
               "<BASEFONT FACE=\"Arial Narrow, Arial\"><FONT SIZE=-1>The page cannot be previewed: a "
               "preview copy of it is made beside it, in the folder %1, and that folder takes no "
               "new file (you cannot write to it, or its disk is full).</FONT></BODY></HTML>")
        .arg(folder);
}

} // namespace

WorkspaceViews::WorkspaceViews(frmMain& window)
    : m_window(window), m_panels(*window.sbStatusBar()), m_summary(*window.controls()),
      m_activity(new ActivityTimer([&window] { return window.seams().state.WorkspaceView; },
                                   [this] { return m_panels.Panel(QStringLiteral("Image")); }, &window)),
      m_events(new PreviewBrowserEvents(window, *m_activity)) {
    SurfacesReplaced();
    connect(qApp, &QApplication::focusChanged, this, &WorkspaceViews::onFocusChanged);
}

WorkspaceViews::~WorkspaceViews() = default;

DesignSurface& WorkspaceViews::Design() const {
    return *m_window.controls()->heDesign;
}

PreviewBrowser& WorkspaceViews::Browser() const {
    return *m_window.controls()->brwWebBrowser;
}

void WorkspaceViews::SurfacesReplaced() {
    for (const QMetaObject::Connection& connection : m_surfaceConnections)
        disconnect(connection);
    m_surfaceConnections = {
        connect(&Design(), &DesignSurface::DocumentComplete, this, &WorkspaceViews::onDesignComplete),
        connect(&Design(), &DesignSurface::LoadedHTMLReady, this,
                [this] { lineUp(Design().SourceHTML(), Design().LoadedHTML()); }),
        connect(&Design(), &DesignSurface::DisplayChanged, this, &WorkspaceViews::onDesignChanged),
        connect(&Design(), &DesignSurface::KeyRefused, this, &WorkspaceViews::onDesignKeyRefused)};
    m_events->Connect(Browser());
}

bool WorkspaceViews::documentOpen() const {
    return m_window.documents().DocumentCount() > 0;
}

QWidget* WorkspaceViews::viewEditor(int view) const {
    switch (view) {
    case 1:
        return m_window.rtbText()->textBox();
    case 2:
        return &Design();
    case 3:
        return &Browser();
    case 4:
        return m_window.controls()->cboBaseURL;
    default:
        return nullptr;
    }
}

bool WorkspaceViews::inHiddenView(const QWidget* widget) const {
    const MainWindowControls& controls = *m_window.controls();
    const QWidget* views[] = {controls.rtbText, controls.heDesign, controls.brwWebBrowser,
                              controls.cboBaseURL.Made(), controls.lvwData.Made()};
    return std::any_of(std::begin(views), std::end(views), [widget](const QWidget* view) {
        return view && !view->isVisible() && (view == widget || view->isAncestorOf(widget));
    });
}

// Qt gives the focus to a widget whose parent is hidden whatever its policy,
// so a control of a view not shown can be handed it (a focus put back after
// a box closes, a setFocus from a path that does not know the view changed):
// the keys would then go into a text the user does not see, and be lost when
// that text is replaced. The editor of the view shown takes the focus back;
// while it cannot yet (a Design page still loading), the keys wait for it.
void WorkspaceViews::onFocusChanged(QWidget*, QWidget* now) {
    if (m_switching || !m_switchedOnce || !now || now->window() != &m_window || now->isVisible() ||
        !inHiddenView(now))
        return;
    const int shown = m_window.seams().state.WorkspaceView;
    QWidget* editor = viewEditor(shown);
    if (editor && editor->isVisible())
        editor->setFocus(Qt::OtherFocusReason);
    else if (shown == 2 && documentOpen())
        m_keysForView.Await(&m_window, &Design());
}

// The first view to show a page has the window's native window remade (see
// WebViewWindow): the keys typed since the command are taken in first, by
// the view awaiting them, and the window is remade before the engine loads,
// so no key typed while it loads can queue for the native window that goes.
void WorkspaceViews::readyForWebViews() {
    if (m_webViewsReady)
        return;
    m_webViewsReady = true;
    WebEngineModule::ReadyWindow(&m_window);
    WebEngineModule::Makers();
}

void WorkspaceViews::SetWorkspaceView(int view, bool NoFocus) {
    if (m_switching || view < 1 || view > 4)
        return;
    MainWindowState& state = m_window.seams().state;
    if (m_switchedOnce && view == state.WorkspaceView)
        return;
    if (PropertySheet* grid = m_window.controls()->psEditor)
        grid->CommitPendingEdit();
    // Keys typed from here on are the new view's: whatever has the focus
    // while the views change over (the old view's editor, a toolbar box the
    // focus falls to) never takes them.
    if (!NoFocus)
        m_keysForView.Await(&m_window, viewEditor(view));
    else
        m_keysForView.Refuse();
    m_switching = true;
    if (view == 3 || (view == 2 && documentOpen()))
        readyForWebViews();
    const int old = m_switchedOnce ? state.WorkspaceView : 0;
    m_switchedOnce = true;
    m_focus = nullptr;
    StageSteps steps(m_window.seams().report);
    MainWindowControls& controls = *m_window.controls();
    controls.HoldBrowser(true);
    takeDown(old, steps);
    steps([&] { m_panels.Clear(); });
    steps([&] { state.WorkspaceView = view; });
    steps([&] { m_window.UpdateViewCommands(); });
    setUp(view, NoFocus, steps);
    controls.HoldBrowser(false);
    steps([&] { controls.Form_Resize(); });
    steps([&] { controls.picWorkspace->update(); });
    steps([&] {
        if (m_focus && m_focus->isVisible())
            m_focus->setFocus();
    });
    steps([&] { WorkInFlight::LetMessagesRun(); });
    // The message is painted; the load begins (see setUpDesign).
    if (std::exchange(m_loadDesignAfterSwitch, false)) {
        steps([&] { loadDesign(); });
        steps([&] { DesignState = 2; });
    }
    m_switching = false;
    onFocusChanged(nullptr, QApplication::focusWidget());
    // A Design page still loading takes them once it is ready; any other view has the keyboard now, or never.
    if (m_keysForView.Awaiting() && (view != 2 || controls.DesignEditorShown)) {
        m_keysForView.HandIfFocused();
        m_keysForView.Refuse();
    }
}

bool WorkspaceViews::ShowSourceAtSelection() {
    const MainWindowState& state = m_window.seams().state;
    const auto designShown = [&] { return state.WorkspaceView == 2 && DesignState == 2 && documentOpen(); };
    // The user sees the page, not the source: a page still loading is waited
    // for, and its selection taken once it is ready, never the one left in
    // the hidden source.
    if (designShown() && Design().Busy())
        m_window.documents().WaitForDesign();
    const bool fromDesign = designShown();
    // The page's selection is read while the page still shows it.
    const QString marked =
        fromDesign ? Design().SelectionMarkedHTML(DesignSelectionMarks::Start, DesignSelectionMarks::End)
                   : QString();
    SetWorkspaceView(1, false);
    if (state.WorkspaceView != 1)
        return false;
    if (!fromDesign)
        return true;
    const QString refusal = selectMarked(marked);
    if (refusal.isEmpty())
        return true;
    platform::MsgBox(refusal, platform::vbExclamation);
    return false;
}

QString WorkspaceViews::selectMarked(const QString& marked) {
    const QString notFound = QStringLiteral(
        "The place selected in the Design view could not be found in the document's source, so "
        "nothing was written there. Select the place in the Document Source view and start the "
        "command again.");
    RTFEditor& editor = *m_window.rtbText();
    const QString source = editor.Text();
    // The marks are found against the page the source holds now (the
    // write-back of leaving the view has rebased it).
    if (marked.isEmpty() || Design().SourceHTML() != source || !DesignSelectionMarks::Unmarked(source))
        return notFound;
    const std::optional<DesignWriteBack::Edit> marks = designedSource(marked).edit;
    const std::optional<DesignSelectionMarks::Range> range =
        marks ? DesignSelectionMarks::InSource(source, *marks) : std::nullopt;
    if (!range || (range->length == 0 && DesignSelectionMarks::Selects(marked)))
        return notFound;
    // What the command writes takes the selection's place: tags the user
    // did not select whole would go with it.
    const std::optional<DesignSelectionMarks::Range> within =
        DesignSelectionMarks::WithinElements(source, *range);
    if (!within)
        return QStringLiteral(
            "The selection in the Design view runs from one element into another (from one table cell into "
            "the next, or out of one text style into another), so nothing was written there: what the "
            "command writes in its place would remove the tags between. Select text within one element, or "
            "whole elements, and start the command again.");
    editor.SetSelection(within->start, within->length);
    return QString();
}

void WorkspaceViews::takeDown(int view, StageSteps& steps) {
    MainWindowControls& controls = *m_window.controls();
    switch (view) {
    case 2:
        steps([&] { controls.DesignEditorShown = false; });
        break;
    case 3:
        steps([&] { m_activity->Stop(); });
        steps([&] { m_window.pbProgress()->hide(); });
        break;
    case 4:
        steps([&] { m_activity->Stop(); });
        steps([&] { m_summary.TakeDown(); });
        break;
    default:
        break;
    }
}

void WorkspaceViews::setUp(int view, bool NoFocus, StageSteps& steps) {
    switch (view) {
    case 1:
        setUpSource(NoFocus, steps);
        break;
    case 2:
        setUpDesign(NoFocus, steps);
        break;
    case 3:
        setUpWeb(NoFocus, steps);
        break;
    default:
        setUpSummary(NoFocus, steps);
        break;
    }
}

void WorkspaceViews::showCaptionAndButton(int view) {
    if (view == 3)
        m_window.setWindowTitle(PreviewBrowserEvents::PageCaption(Browser().LocationName()));
    else
        m_window.setWindowTitle(DocumentCaptions::WindowCaption(m_window.documents().Current()));
    m_window.controls()->ToggleWorkspaceButton(view);
}

void WorkspaceViews::setUpSource(bool NoFocus, StageSteps& steps) {
    MainWindowControls& controls = *m_window.controls();
    const int progressWidth = m_window.pbProgress()->width() + 4;
    steps([&] { showCaptionAndButton(1); });
    if (documentOpen())
        steps([&] { Browser().SetResolution(0); });
    steps([&] { m_panels.Add(QStringLiteral("Coords"), 75); });
    steps([&] { m_panels.Add(QStringLiteral("Message"), StatusPanels::Stretch); });
    steps([&] { m_panels.Add(QStringLiteral("Caps"), 0, StatusPanels::Kind::CapsLock); });
    steps([&] { m_panels.Add(QStringLiteral("Insert"), 0, StatusPanels::Kind::InsertKey); });
    steps([&] { m_panels.Add(QStringLiteral("Progress"), progressWidth); });
    steps([&] { controls.TagStrip->tsDropDown_Click(); });
    steps([&] { m_window.seams().panes->SetSidePaneView(m_window.fields().DocSourceSidePaneView); });
    steps([&] { writeDesignBack(); });
    steps([&] { m_window.SourceSelChange(); });
    if (!NoFocus && documentOpen())
        m_focus = m_window.rtbText()->textBox();
}

void WorkspaceViews::setUpDesign(bool NoFocus, StageSteps& steps) {
    MainWindowControls& controls = *m_window.controls();
    steps([&] { showCaptionAndButton(2); });
    steps([&] {
        MainToolbars::LoadDesignFormatToolbar(*controls.cbrEditor, controls.cboBlockFormat,
                                              controls.cboFontName, controls.cboFontSize);
    });
    steps([&] {
        MainToolbars::LoadDesignInsertToolbar(*controls.cbrDesign, Design().ShowBorders(),
                                              Design().ShowDetails());
    });
    steps([&] {
        m_panels.Add(QStringLiteral("Message"), StatusPanels::Stretch)
            ->setText(QStringLiteral("Loading document in WYSIWYG editor..."));
    });
    steps([&] { m_window.seams().panes->SetSidePaneView(0); });
    m_focusDesignWhenLoaded = !NoFocus;
    // A page to load is handed over at the end of the switch, once the
    // window has painted the message with the new layout in one paint:
    // readied for web pages, the window paints through OpenGL, and a paint
    // of it left for after the handing over would hold up the page's load.
    m_loadDesignAfterSwitch = DesignState != 2;
    if (m_loadDesignAfterSwitch)
        return;
    steps([&] { WorkInFlight::LetMessagesRun(); });
    steps([&] {
        controls.DesignEditorShown = true;
        if (!NoFocus)
            m_focus = &Design();
    });
    steps([&] { DesignState = 2; });
}

void WorkspaceViews::setUpWeb(bool NoFocus, StageSteps& steps) {
    QProgressBar& progress = *m_window.pbProgress();
    steps([&] { showCaptionAndButton(3); });
    steps([&] { m_panels.Add(QStringLiteral("Message"), StatusPanels::Stretch); });
    steps([&] { m_panels.Add(QStringLiteral("Progress"), progress.width() + 4); });
    // A page still loading: its progress stands over the panel.
    if (progress.value() > 0)
        steps([&] { m_events->ShowProgressBar(); });
    steps([&] { m_panels.Add(QStringLiteral("Image"), 20, StatusPanels::Kind::Picture); });
    steps([&] { m_window.seams().panes->SetSidePaneView(0); });
    steps([&] { writeDesignBack(); });
    if (!WebViewPrepared)
        steps([&] { prepareWebView(); });
    steps([&] { Browser().SetResolution(m_window.seams().state.WebResolution); });
    steps([&] { PreviewDocument(true); });
    if (!NoFocus)
        m_focus = &Browser();
}

void WorkspaceViews::setUpSummary(bool NoFocus, StageSteps& steps) {
    MainWindowControls& controls = *m_window.controls();
    steps([&] { showCaptionAndButton(4); });
    steps([&] { controls.cboBaseURL->show(); });
    steps([&] { m_summary.SetUpColumns(); });
    steps([&] { controls.lvwData->show(); });
    steps([&] { m_summary.ShowButtons(); });
    steps([&] { m_panels.Add(QStringLiteral("Message"), StatusPanels::Stretch); });
    steps([&] { m_panels.Add(QStringLiteral("Image"), 20, StatusPanels::Kind::Picture); });
    steps([&] { writeDesignBack(); });
    steps([&] { m_summary.SelectAllRows(); });
    steps([&] { m_summary.RefillBaseURL(); });
    steps([&] { analyzeSummary(); });
    steps([&] { m_window.seams().panes->SetSidePaneView(0); });
    if (!NoFocus)
        m_focus = controls.cboBaseURL;
}

// The page shows the current document as it is now: analysed at every entry and tab change.
void WorkspaceViews::analyzeSummary() {
    if (WorkspacePage* page = m_window.workspacePage())
        page->Analyze();
}

void WorkspaceViews::writeDesignBack() {
    if (DesignState == 2)
        CopyDesignToSource();
    DesignState = 1;
}

void WorkspaceViews::CopyDesignToSource() {
    DocumentWorkspace& documents = m_window.documents();
    clsDocument* document = documents.Current();
    if (!document)
        return;
    // A surface that reports no change holds nothing the source lacks: writing
    // its serialisation back would only reformat the user's text.
    if (!Design().IsDirty()) {
        unmarkUnchanged(*document);
        return;
    }
    const QString html = Design().DocumentHTML();
    // A page that could not be read back gives nothing: that never replaces the text.
    if (html.isEmpty())
        return;
    // The editor's text is read beside the page's, never copied whole: on a
    // large page the copy alone would hold the window.
    RTFEditor& editor = *m_window.rtbText();
    Designed designed{html, DesignWriteBack::Edit{0, editor.TextLen(), html}};
    // A whole page written back leaves the caret at the start.
    bool changesOnly = false;
    // Only what changed goes back, when the editor still holds the text the
    // surface last had from it or gave it; otherwise its whole page does.
    const QString source = Design().SourceHTML();
    if (!Design().LoadedHTML().isEmpty() && editor.HoldsText(source)) {
        designed = designedSource(html);
        changesOnly = true;
        // An ending heard meanwhile has written the change back already.
        if (!editor.HoldsText(source))
            return;
    }
    // Written back where it changed, the caret stands behind the change, where
    // the page's stood after what was typed there: the keys typed on follow.
    if (const std::optional<DesignWriteBack::Edit>& edit = designed.edit)
        writeBack(*document, *edit, changesOnly ? edit->start + int(edit->text.size()) : 0);
    else
        unmarkUnchanged(*document);
    // The page as it is now counts as unchanged until the next edit in it.
    // The editor may have written a whole page's line ends its own way.
    Design().Rebase(editor.HoldsText(designed.source) ? designed.source : editor.Text(), html);
}

void WorkspaceViews::writeBack(clsDocument& document, const DesignWriteBack::Edit& edit, int caret) {
    RTFEditor& editor = *m_window.rtbText();
    // The page reports its changes asynchronously: one made just before the
    // view was left may not have marked the document yet, and a change
    // written back unmarked would be closed without a prompt.
    m_window.documents().EditorChanged();
    m_markedByDesign = false;
    const BusyScope busy(document);
    editor.Freeze();
    // A failure on the way must not leave the editor blind or the document deaf to the user's edits.
    const auto unfreeze = qScopeGuard([&] { editor.Unfreeze(); });
    editor.SetSelStart(edit.start);
    editor.SetSelLength(edit.length);
    editor.InsertTextBlock(edit.text, QString(), true);
    editor.SetSelStart(caret);
}

// Changes made in the page and then undone, or thrown away, leave the text
// as it was before they marked it: it is as unmodified as it was then.
void WorkspaceViews::unmarkUnchanged(clsDocument& document) {
    if (!m_markedByDesign)
        return;
    m_markedByDesign = false;
    document.Modified = false;
    m_window.documents().ShowCaptions(m_window.documents().SelectedDocumentTab());
}

// The line-up runs on a thread of its own that nobody joins: a write-back
// waits for its result, but a page replaced or a program ending with nothing
// to write back must not sit out the line-up of a large page (a future of
// std::async would wait for it when dropped).
void WorkspaceViews::lineUp(const QString& source, const QString& loaded) {
    m_linedUp = {};
    if (loaded.isEmpty())
        return;
    using Result = std::shared_ptr<const DesignWriteBack::LinedUp>;
    auto result = std::make_shared<std::promise<Result>>();
    m_linedUp = result->get_future().share();
    std::thread([result, source, loaded] {
        try {
            result->set_value(DesignWriteBack::LineUp(source, loaded));
        } catch (...) {
            result->set_exception(std::current_exception());
        }
    }).detach();
}

// Every change since the page was loaded is written into the source it was
// loaded from, whatever earlier write-backs (saves) wrote meanwhile: a tag is
// always lined up with the text that wrote it, never with a write-back's
// version of it, and a change undone in the page gives back the text as it
// was written. The page as loaded was lined up with its source once the load
// ended: that work is taken, waiting for its end if need be.
WorkspaceViews::Designed WorkspaceViews::designedSource(const QString& html) {
    // On a large page this takes seconds: the window stays live meanwhile.
    return modMain::LiveRun::Aside(
        QStringLiteral("Writing the Design view's changes into the source..."),
        [linedUp = m_linedUp, source = Design().SourceHTML(), loaded = Design().LoadedHTML(), html,
         tagCase = modMain::TagCaseMode()] {
            std::shared_ptr<const DesignWriteBack::LinedUp> page =
                linedUp.valid() ? linedUp.get() : DesignWriteBack::LineUp(source, loaded);
            QString written = DesignWriteBack(std::move(page), html, tagCase).Written();
            std::optional<DesignWriteBack::Edit> edit = DesignWriteBack::Between(source, written);
            return Designed{std::move(written), std::move(edit)};
        });
}

void WorkspaceViews::loadDesign() {
    DocumentWorkspace& documents = m_window.documents();
    const clsDocument* document = documents.Current();
    m_window.controls()->DesignEditorShown = false;
    m_markedByDesign = false;
    m_linedUp = {};
    Design().SetDocumentHTML(m_window.rtbText()->Text());
    Design().SetBaseURL(baseFolder(document ? document->fileName : QString()));
    Design().SetDocumentFolder(modMain::PathOnly(document ? document->fileName : QString()));
}

bool WorkspaceViews::designLoading() const {
    return m_window.seams().state.WorkspaceView == 2 && Design().Busy();
}

void WorkspaceViews::onDesignComplete() {
    MainWindowControls& controls = *m_window.controls();
    if (m_window.seams().state.WorkspaceView != 2)
        return;
    controls.DesignEditorShown = true;
    controls.Form_Resize();
    if (m_focusDesignWhenLoaded) {
        Design().setFocus();
        m_keysForView.HandIfFocused();
    } else {
        m_keysForView.Refuse();
    }
    m_panels.SetText(QStringLiteral("Message"), QString());
}

// The beep says a key went nowhere; the status bar says why, while the
// Design view shows.
void WorkspaceViews::onDesignKeyRefused() {
    if (m_window.seams().state.WorkspaceView == 2)
        m_panels.SetText(
            QStringLiteral("Message"),
            QStringLiteral("A key typed was not taken: the caret stood where the page takes no "
                           "text, or the page was not ready for keys. Click where the text goes."));
}

void WorkspaceViews::onDesignChanged() {
    DocumentWorkspace& documents = m_window.documents();
    const clsDocument* document = documents.Current();
    // The surface holds the current document only while DesignState is 2.
    if (DesignState != 2 || !document || document->Modified || document->Busy)
        return;
    if (Design().IsDirty()) {
        documents.EditorChanged();
        m_markedByDesign = true;
    }
}

void WorkspaceViews::prepareWebView() {
    DocumentWorkspace& documents = m_window.documents();
    documents.SetNewTQTempLocation(modMain::AddSlash(modMain::ProgramPath()) +
                                   QStringLiteral("~tqtemp.html"));
    writePreview(documents.CurrentPreviewFile(), kBlankWebPage);
    Browser().Navigate(documents.CurrentPreviewFile());
    WebViewPrepared = true;
    WorkInFlight::LetMessagesRun();
}

bool WorkspaceViews::writePreview(const QString& file, const QString& text) {
    const clsDocument* document = m_window.documents().Current();
    const platform::TextEncoding encoding = document ? document->Encoding : platform::TextEncoding();
    try {
        DocumentFile::WriteDocumentFile(file, text, encoding, DocumentFile::SaveFormat());
        return true;
    } catch (const std::exception&) {
        tellPreviewUnwritten(file);
        return false;
    }
}

// The status bar says why the page is not the document.
void WorkspaceViews::tellPreviewUnwritten(const QString& file) {
    m_panels.SetText(QStringLiteral("Message"), QStringLiteral("The preview file could not be written: ") +
                                                    QDir::toNativeSeparators(file));
}

bool WorkspaceViews::writeExpandedPreview(const QString& file, const clsDocument& document) {
    modMain::LiveRun live(QStringLiteral("Preparing the preview..."), {}, false);
    const modMain::BetweenSteps between = [&live] { return live.Waiting(); };
    const std::optional<QByteArray> bytes = modMain::PreviewBytes(
        *m_window.rtbText(), modMain::PathOnly(document.fileName), document.Encoding, file, live);
    if (!bytes)
        return true;
    const std::optional<bool> written = modMain::RunAside(
        [file, bytes = *bytes] {
            try {
                modMain::WriteWholeBytes(file, bytes);
                return true;
            } catch (const std::exception&) {
                return false;
            }
        },
        between);
    if (written && !*written)
        tellPreviewUnwritten(file);
    return !written || *written;
}

void WorkspaceViews::PreviewDocument(bool Internal) {
    if (!Internal) {
        OutsidePreview(m_window.documents()).Preview(m_window.fields().NetscapePath);
        return;
    }
    MainWindowState& state = m_window.seams().state;
    if (state.WorkspaceView != 1 && state.WorkspaceView != 3) {
        // Setting the Web View up previews the document itself.
        SetWorkspaceView(3, false);
        if (state.WorkspaceView == 3)
            return;
    }
    const QString file = writeDocumentPreview();
    if (state.WorkspaceView == 1) {
        // The command turns the split browser on and previews once more.
        if (!state.ShowSplitBrowser)
            m_window.FunctionDispatch(QStringLiteral("Split-Screen Browser"));
        Browser().Navigate(file);
    } else {
        SetWorkspaceView(3, false);
        m_events->NavigateTo(file);
    }
}

QString WorkspaceViews::writeDocumentPreview() {
    DocumentWorkspace& documents = m_window.documents();
    const clsDocument* document = documents.Current();
    if (!document) {
        documents.SetNewTQTempLocation(TempPreviewFile::NoDocumentPreviewFile());
        writePreview(documents.CurrentPreviewFile(), kNoDocumentPage);
        return documents.CurrentPreviewFile();
    }
    documents.SetNewTQTempLocation(TempPreviewFile::PreviewFileFor(document->fileName));
    if (!writeExpandedPreview(documents.CurrentPreviewFile(), *document)) {
        const QString refused = previewRefusedPage(documents.CurrentPreviewFile());
        documents.SetNewTQTempLocation(TempPreviewFile::NoDocumentPreviewFile());
        writePreview(documents.CurrentPreviewFile(), refused);
    }
    WorkInFlight::LetMessagesRun();
    return documents.CurrentPreviewFile();
}

void WorkspaceViews::PrintDocumentSummary() {
    StageSteps steps(m_window.seams().report);
    MainWindowControls& controls = *m_window.controls();
    DocumentSummaryReport::Sources sources;
    steps([&] {
        const clsDocument* document = m_window.documents().Current();
        sources.fileName = document ? document->fileName : QString();
    });
    steps([&] { sources.LineCount = m_window.rtbText()->LineCount(); });
    steps([&] { sources.TextLen = m_window.rtbText()->TextLen(); });
    steps([&] { sources.baseURL = controls.cboBaseURL->currentText(); });
    steps([&] {
        QTreeWidget& list = *controls.lvwData;
        for (int row = 0; row < list.topLevelItemCount(); ++row) {
            const QTreeWidgetItem& item = *list.topLevelItem(row);
            sources.dependencies.append({item.text(1), item.text(3), item.text(4)});
        }
    });
    steps([&] { sources.createdOn = QDateTime::currentDateTime(); });
    QString report;
    steps([&] { report = DocumentSummaryReport::Text(m_window.workspacePage()->summary(), sources); });
    // The report lines its values up in columns: a fixed-pitch font.
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSizeF(9.75);
    steps([&] {
        DocumentPrinter(nullptr, [&sources] { return sources.fileName; }).PrintPlainText(report, font);
    });
}

void WorkspaceViews::ShowDocumentInView(int view) {
    MainWindowControls& controls = *m_window.controls();
    switch (view) {
    case 2:
        loadDesign();
        break;
    case 3:
        PreviewDocument(true);
        if (Browser().isVisible())
            Browser().setFocus();
        break;
    case 4:
        analyzeSummary();
        controls.picWorkspace->update();
        if (controls.cboBaseURL->isVisible())
            controls.cboBaseURL->setFocus();
        break;
    default:
        break;
    }
}
