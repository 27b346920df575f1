#include "Dev/TQStyleEditor/frmStyleEditor.h"

#include "Dev/TQStyleEditor/CssScan.h"
#include "Dev/TQStyleEditor/ReadSheet.h"
#include "Dev/TQStyleEditor/SelectorItems.h"
#include "Dev/TQStyleEditor/SheetSourceView.h"
#include "Dev/TQStyleEditor/SingleLineExchange.h"
#include "Dev/TQStyleEditor/StyleDeclarations.h"
#include "Dev/TQStyleEditor/StyleDefinitions.h"
#include "Dev/TQStyleEditor/StyleEditorKeys.h"
#include "Dev/TQStyleEditor/StylePreview.h"
#include "Dev/TQStyleEditor/StyleSheetParser.h"
#include "Dev/TQStyleEditor/StyleSheetWriter.h"
#include "controls/Coolbar.h"
#include "controls/IconMenu.h"
#include "controls/IconResources.h"
#include "controls/KeyPreview.h"
#include "controls/PropertySheet.h"
#include "controls/ToolbarDefinition.h"
#include "controls/WindowContainer.h"
#include "core/ChangedFileCheck.h"
#include "core/Dialogs.h"
#include "core/FileDialog.h"
#include "core/FileHelpers.h"
#include "core/FileIdentity.h"
#include "core/FileNames.h"
#include "core/FreeAside.h"
#include "core/HelpPageFailure.h"
#include "core/LiveRun.h"
#include "core/PageEncoding.h"
#include "core/Paths.h"
#include "core/ProgramPath.h"
#include "core/RecoveryCopies.h"
#include "core/Settings.h"
#include "core/SheetEscapes.h"
#include "core/StepRunner.h"
#include "core/StyleExchange.h"
#include "core/TextHelpers.h"
#include "core/TextWriteAside.h"
#include "core/UnsavedWork.h"
#include "core/frmAboutCompanion.h"
#include "documents/ConfinedPreviewPage.h"
#include "documents/WebViewWindow.h"
#include "platform/RegularFile.h"
#include "platform/Resources.h"
#include "platform/UiSeam.h"
#include "platform/VbConvert.h"
#include "platform/WindowedProgram.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <malloc.h>

using namespace styleeditor;

namespace {

const QString kTab = QStringLiteral("\t");
const QStringList kSelectorCommands = {
    QStringLiteral("Add an HTML Tag Selector"), QStringLiteral("Add a Class Selector"),
    QStringLiteral("Add an Id Selector"), QStringLiteral("Remove Selector")};
const char* const kDefaultSelectors[] = {"BODY", "P",  "A",      "A:Visited", "A:Active", "A:Hover", "B",
                                         "I",    "EM", "STRONG", "H1",        "H2",       "H3"};

QString resString(int id) {
    return platform::LoadResString(id, platform::Program::TQStyleEditor);
}

// The command of a menu caption: its first part, without "&" and "...".
QString menuCommand(const QString& caption) {
    QString design = caption;
    QString command = modMain::PopItem(design, QStringLiteral("|")).trimmed();
    command.remove(u'&');
    command.remove(QStringLiteral("..."));
    return command;
}

// A preview page shows no dialog boxes of its own.
class SilentPage : public ConfinedPreviewPage {
public:
    using ConfinedPreviewPage::ConfinedPreviewPage;

protected:
    void javaScriptAlert(const QUrl&, const QString&) override {}
    bool javaScriptConfirm(const QUrl&, const QString&) override { return false; }
    bool javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*) override { return false; }
};

QString folderOf(const QString& path) {
    return QFileInfo(path).absolutePath() + u'/';
}

// The settings section of the window ("Windows\\StyleEditor").
const int kWindowSection = 2020;

void place(QWidget* widget, int left, int top, int width, int height) {
    widget->setGeometry(left, top, width, height);
}

// A node named so that it is found again once the sheet has been read anew:
// its key and, for a rule, how many rules of its selector stand before it.
struct NodeAddress {
    QString key;
    int earlier = 0;
};

NodeAddress addressOf(const StyleSheetModel& model, int node) {
    if (!model.IsNode(node))
        return {QStringLiteral("root"), 0};
    return {model.Key(node), model.Node(node).rule ? model.SameSelectorRulesBefore(node) : 0};
}

// The source view's text in the line ends the sheet was read with.
QString linesAsRead(QString text, bool crLfLines) {
    if (!crLfLines)
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

// The node at the address, or the root when the sheet has none there.
int nodeAt(const StyleSheetModel& model, const NodeAddress& address) {
    int seen = 0;
    for (size_t i = 0; address.earlier > 0 && i < model.Items().size(); ++i) {
        const int node = model.Items()[i].node;
        if (node >= 0 && model.Key(node) == address.key && seen++ == address.earlier)
            return node;
    }
    const int found = model.Find(address.key);
    return found >= 0 ? found : int(StyleSheetModel::Root);
}

} // namespace

frmStyleEditor::frmStyleEditor(const QString& commandLine, QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Style Editor"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setWindowIcon(QIcon(controls::LoadIconResource(QStringLiteral("styleeditor"))));
    SingleLineMode = commandLine.trimmed().toLower() == QLatin1String("/singleline");
    createControls();
    createMenus();
    qApp->installEventFilter(this);
    new KeyPreview(*this, [this](QKeyEvent& key) { return handleKey(key); });
    // A file dialog handed no folder of its own starts beside the style sheet.
    modMain::SetDocumentFolderSource([this] { return StyleSheetFile; });
}

frmStyleEditor::~frmStyleEditor() {
    modMain::SetDocumentFolderSource(nullptr);
    qApp->removeEventFilter(this);
}

void frmStyleEditor::createControls() {
    auto* client = new QWidget(this);
    client->setMinimumSize(kClientWidth, kClientHeight);
    setCentralWidget(client);

    cbrMain = new Coolbar(client);
    place(cbrMain, 3, 1, 351, 26);
    connect(cbrMain, &Coolbar::ButtonPress, this,
            [this](const QString& key, int, int) { ExecuteCommand(key); });

    wcSelectors = new WindowContainer(client);
    wcSelectors->setCaption(QStringLiteral("Selectors"));
    wcSelectors->setHideX(true);
    tvwSelectors = new QTreeWidget(client);
    tvwSelectors->setHeaderHidden(true);
    tvwSelectors->setIconSize(QSize(16, 16));
    // Every row is one picture and one line: a container of tens of
    // thousands of selectors is laid out without measuring each.
    tvwSelectors->setUniformRowHeights(true);
    m_icons = LoadSelectorIcons();
    connect(tvwSelectors, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { onTreeItemClicked(item); });
    connect(tvwSelectors, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* item) { FillSelectorChildren(item, m_model, m_icons); });
    tvwSelectors->viewport()->installEventFilter(this);

    wcStyle = new WindowContainer(client);
    wcStyle->setStyle(1);
    wcStyle->setHideX(true);
    tsTabStrip = new QTabBar(client);
    tsTabStrip->setExpanding(false);
    tsTabStrip->addTab(QStringLiteral("Source"));
    tsTabStrip->addTab(QStringLiteral("Preview"));
    connect(tsTabStrip, &QTabBar::tabBarClicked, this, [this](int tab) { onTabClicked(tab); });

    for (size_t i = 0; i < picFrame.size(); ++i)
        picFrame[i] = new QWidget(client);
    psStyle = new PropertySheet(picFrame[0], PropertySheetVariant::StyleEditor);
    psStyle->setOutputStyle(1);
    connect(psStyle, &PropertySheet::Change, this, [this](QString&, int&, int&) { onSheetChange(); });
    rtbCode = new SheetSourceView(picFrame[1]);
    connect(rtbCode, &SheetSourceView::TextEdited, this, [this] {
        m_sourceTyped = true;
        m_written.reset();
    });
    Label1 = new QLabel(QStringLiteral("Preview File"), picFrame[2]);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The caption is as wide as its text in the font in use; the file box
    // takes the rest of the row up to the browse button.
    const int captionWidth = Label1->sizeHint().width();
    place(Label1, 0, 6, captionWidth, 21);
    cboFile = new QComboBox(picFrame[2]);
    cboFile->setEditable(true);
    cboFile->setInsertPolicy(QComboBox::NoInsert);
    cboFile->move(captionWidth + 3, 6);
    cboFile->installEventFilter(this);
    cboFile->lineEdit()->installEventFilter(this);
    connect(cboFile, &QComboBox::activated, this, [this] { previewFileValidate(); });
    cmdBrowse = new QToolButton(picFrame[2]);
    cmdBrowse->setToolTip(QStringLiteral("Browse"));
    connect(cmdBrowse, &QToolButton::clicked, this, [this] { browsePreviewFile(); });
    brwWebBrowser = new QWidget(picFrame[2]);
    brwWebBrowser->setAutoFillBackground(true);
    // Made ready for the preview's web view before the window first shows:
    // readying it later, as the first preview starts, would remake its
    // native window while the click on the Preview tab is handled, and drop
    // the clicks and keys the window system had queued behind that click.
    WebViewWindow::Ready(*brwWebBrowser);
    layOutPanes(QSize(kClientWidth, kClientHeight));
    showPanes();

    IconMenuPopup = new IconMenu(this);
    connect(IconMenuPopup, &IconMenu::Click, this, [this](const QString& key) { ExecuteCommand(key); });
}

QMenu* frmStyleEditor::addMenu(const QString& caption, const QStringList& items) {
    QMenu* menu = menuBar()->addMenu(caption);
    for (const QString& item : items) {
        if (item == QLatin1String("-")) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(item);
        const QString command = menuCommand(item);
        connect(action, &QAction::triggered, this, [this, command] { ExecuteCommand(command); });
    }
    return menu;
}

void frmStyleEditor::createMenus() {
    mnuFile = addMenu(QStringLiteral("&File"),
                      {QStringLiteral("&New|Ctrl+N|new"), QStringLiteral("&Open...|Ctrl+O|open"),
                       QStringLiteral("&Save|Ctrl+S|save"), QStringLiteral("-"), QStringLiteral("E&xit")});
    mnuEdit = addMenu(QStringLiteral("&Edit"),
                      {QStringLiteral("Add an &HTML Tag Selector...|Ctrl+H|newaquadiamond"),
                       QStringLiteral("Add a C&lass Selector...|Ctrl+L|newgreendiamond"),
                       QStringLiteral("Add an &Id Selector...|Ctrl+I|newreddiamond"),
                       QStringLiteral("&Remove Selector|Del|delete"), QStringLiteral("-"),
                       QStringLiteral("Output Each Selector on a &Single Line")});
    mnuEdit->actions().at(5)->setCheckable(true);
    connect(mnuEdit, &QMenu::aboutToShow, this, [this] { updateEditMenu(); });
    mnuHelp = addMenu(QStringLiteral("&Help"), {QStringLiteral("&Help Topics|F1|help"), QStringLiteral("-"),
                                                QStringLiteral("&CSS Reference|Ctrl+F1"), QStringLiteral("-"),
                                                QStringLiteral("&About Tamvex Style Editor")});
    FormIconMenu = new IconMenu(this);
    FormIconMenu->LoadMenusFromForm(this);
}

bool frmStyleEditor::Load() {
    if (SingleLineMode)
        loadSingleLineMode();
    else
        loadSheetMode();
    return FormLoaded;
}

void frmStyleEditor::loadSheetMode() {
    modMain::StepRunner steps;
    FormLoaded = steps.run({
        [this] { modMain::LoadToolbarResource(*cbrMain, 1, true, platform::Program::TQStyleEditor); },
        [this] {
            wcSelectors->Refresh();
            wcStyle->Refresh();
        },
        [this] { loadPreviewFileBox(); },
        [this] { ExecuteCommand(QStringLiteral("New")); },
        [this] { loadPropertyTable(); },
        [this] { RefreshOutput(); },
        [this] { markSaved(QString()); },
    });
}

// The preview file box starts on the default page, its entry shown from
// the start.
void frmStyleEditor::loadPreviewFileBox() {
    cboFile->addItem(resString(1062));
    cboFile->setCurrentIndex(0);
    cboFile->lineEdit()->home(false);
    cmdBrowse->setIcon(QIcon(controls::LoadIconResource(QStringLiteral("open"))));
}

void frmStyleEditor::loadSingleLineMode() {
    modMain::StepRunner steps;
    FormLoaded = steps.run({
        [this] { readExchangeFile(); },
        [this] {
            for (int i : {0, 1, 2})
                mnuFile->actions().at(i)->setEnabled(false);
            for (int i : {0, 1, 2, 3, 5})
                mnuEdit->actions().at(i)->setEnabled(false);
            for (QWidget* hidden :
                 std::initializer_list<QWidget*>{tvwSelectors, wcStyle, tsTabStrip, cboFile, cmdBrowse})
                hidden->hide();
            wcSelectors->setCaption(QStringLiteral("Source"));
            wcSelectors->Refresh();
            layOutSingleLineMode();
        },
        [this] { modMain::LoadToolbarResource(*cbrMain, 2, true, platform::Program::TQStyleEditor); },
        [this] { loadPreviewFileBox(); },
        [this] { loadPropertyTable(); },
        [this] {
            ParseDeclarations(SingleLineText);
            psStyle->Refresh();
            RefreshOutput();
        },
    });
}

void frmStyleEditor::layOutPanes(QSize client) {
    const int paneWidth = client.width() - 220;
    const int paneHeight = client.height() - 83;
    place(wcSelectors, 3, 30, 199, client.height() - 33);
    place(tvwSelectors, 4, 49, 197, client.height() - 53);
    place(wcStyle, 207, 30, paneWidth + 10, paneHeight + 51);
    place(tsTabStrip, 207, 51, paneWidth + 10, 24);
    for (size_t i = 0; i < picFrame.size(); ++i)
        place(picFrame[i], 212, i == 2 ? 75 : 76, paneWidth, i == 2 ? paneHeight + 1 : paneHeight);
    place(psStyle, 0, 0, paneWidth - 4, paneHeight - 4);
    place(rtbCode, -1, -1, paneWidth + 2, paneHeight + 2);
    place(cboFile, cboFile->x(), 6, paneWidth - 25 - cboFile->x(), 21);
    place(cmdBrowse, paneWidth - 22, 6, 22, 22);
    place(brwWebBrowser, 1, 32, paneWidth - 2, paneHeight - 32);
    if (m_browser)
        m_browser->setGeometry(brwWebBrowser->rect());
}

// The property grid on the left in a frame captioned "Source", as wide as
// it was designed; on the right a column with the source view over the
// preview, which takes the rest of the window.
void frmStyleEditor::layOutSingleLineMode() {
    constexpr int kGridWidth = 321;
    const QSize client = centralWidget()->size().expandedTo(QSize(kClientWidth, kClientHeight));
    const QRect frame(3, 30, kGridWidth + 2, client.height() - 33);
    wcSelectors->setGeometry(frame);
    const int top = frame.top() + wcSelectors->ClientTop;
    picFrame[0]->setGeometry(frame.left() + 1, top, kGridWidth, frame.height() - wcSelectors->ClientTop - 1);
    psStyle->setGeometry(0, 0, picFrame[0]->width(), picFrame[0]->height());
    const int right = frame.right() + 4;
    const int columnWidth = client.width() - (right + 3);
    picFrame[1]->setGeometry(right, frame.top(), columnWidth, 100);
    rtbCode->setGeometry(0, 0, columnWidth, 100);
    const int previewTop = frame.top() + 100 + 5;
    picFrame[2]->setGeometry(right, previewTop, columnWidth, client.height() - previewTop - 3);
    brwWebBrowser->setGeometry(0, 0, columnWidth, picFrame[2]->height());
    if (m_browser)
        m_browser->setGeometry(brwWebBrowser->rect());
    for (QWidget* shown : picFrame)
        shown->show();
    brwWebBrowser->raise();
}

void frmStyleEditor::readExchangeFile() {
    // A failure is shown, then the editor goes on with an empty block. A
    // file that is there but could not be read is left alone by Save and
    // Close unless the user edits, so that the caller's value is not
    // overwritten with nothing.
    modMain::StepRunner steps;
    steps([&] { SingleLineText = BlockFromExchange(StyleExchange::ReadExchangeFile(ExchangeFilePath())); });
    m_exchangeUnreadable = steps.lastError() != 0 && steps.lastError() != 53;
}

void frmStyleEditor::loadPropertyTable() {
    psStyle->Clear();
    psStyle->setStyleLineIndent(kTab);
    LoadStyleDefinitions(*psStyle);
    psStyle->Refresh();
}

void frmStyleEditor::ExecuteCommand(const QString& command) {
    if (command == QLatin1String("New")) {
        newStyleSheet();
    } else if (command == QLatin1String("Open")) {
        openStyleSheet();
    } else if (command == QLatin1String("Save")) {
        saveStyleSheet();
    } else if (command == QLatin1String("Add an HTML Tag Selector") ||
               command == QLatin1String("Add a Class Selector") ||
               command == QLatin1String("Add an Id Selector")) {
        addSelector(command);
    } else if (command == QLatin1String("Remove Selector")) {
        removeSelector();
    } else if (command == QLatin1String("Help Topics")) {
        openHelpPage(modMain::HelpFile());
    } else if (command == QLatin1String("CSS Reference")) {
        openHelpPage(modMain::ProgramPath() + QStringLiteral("help/css.html"));
    } else if (command == QLatin1String("SaveAndExit")) {
        saveAndExit();
    } else if (command == QLatin1String("Exit")) {
        exitProgram();
    } else if (command == QLatin1String("Output Each Selector on a Single Line")) {
        readBackSource();
        SingleLineOutput = !SingleLineOutput;
        if (clsCoolbarItem* button = cbrMain->Item(command)) {
            button->IsToggled = SingleLineOutput;
            cbrMain->Refresh();
        }
        RefreshOutput();
    } else if (command == QLatin1String("About Tamvex Style Editor")) {
        frmAboutCompanion about(platform::Program::TQStyleEditor, {}, this);
        platform::ui().execDialog(about);
    }
}

void frmStyleEditor::newStyleSheet() {
    if (FormLoaded && !SaveChangesFirst())
        return;
    m_model.Reset();
    for (const char* name : kDefaultSelectors) {
        QString container;
        m_model.MakeRule(AddSelectorNode(m_model, QLatin1String(name), container));
    }
    mirrorTree(MakeSelectorItems(m_model, StyleSheetModel::Root, m_icons));
    selectNode(m_model.Find(QStringLiteral("tags BODY")));
    setWindowTitle(QStringLiteral("Style Editor"));
    RefreshOutput();
    markSaved(QString());
}

bool frmStyleEditor::HasUnsavedChanges() const {
    // Text typed into the source view is what Save would write.
    return !SingleLineMode && (m_sheetHash != m_savedSheetHash || rtbCode->IsModified());
}

void frmStyleEditor::markSaved(const QString& fileState) {
    m_savedSheetHash = m_sheetHash;
    rtbCode->SetModified(false);
    m_fileState = fileState;
}

void frmStyleEditor::takeInPendingEdits() {
    readBackSource();
    psStyle->CommitPendingEdit();
}

bool frmStyleEditor::SaveChangesFirst() {
    // A value typed into the grid without Enter is part of the sheet asked about.
    psStyle->CommitPendingEdit();
    const bool goOn = !HasUnsavedChanges() ||
                      modMain::SaveChangesFirst(StyleSheetFile.isEmpty() ? QStringLiteral("The style sheet")
                                                                         : StyleSheetFile,
                                                [this] { return saveStyleSheet(); });
    // Saved or given up: the work's kept copy is no longer needed.
    if (goOn)
        modMain::KeptCopy::Remove(m_keptCopy);
    return goOn;
}

void frmStyleEditor::saveAndExit() {
    takeInPendingEdits();
    const QString text = ExchangeFromBlock(SingleLineText);
    const bool write = !m_exchangeUnreadable || m_singleLineEdited;
    // When the reporter says to leave, the window stays open with the edit.
    modMain::StepRunner steps;
    if (write && !steps([&] { StyleExchange::WriteExchangeFile(ExchangeFilePath(), text); }))
        return;
    exitProgram();
}

void frmStyleEditor::exitProgram() {
    QCoreApplication::processEvents();
    close();
}

void frmStyleEditor::ParseStyleSheet() {
    HighlightSelectedRule(false);
    loadSheet(rtbCode->Text());
}

ReadSheet frmStyleEditor::readAside(std::function<platform::DecodedText()> text) const {
    return modMain::LiveRun::Aside(QStringLiteral("Reading the style sheet..."),
                                   [text = std::move(text), form = sourceForm(), icons = m_icons] {
                                       ReadSheet read = ReadAndWriteSheet(text(), form);
                                       read.items =
                                           MakeSelectorItems(read.model, StyleSheetModel::Root, icons);
                                       return read;
                                   });
}

void frmStyleEditor::readBackSource(bool tellLater) {
    readBackSource(m_selected, tellLater);
}

void frmStyleEditor::readBackSource(int keep, bool tellLater) {
    if (!m_sourceTyped)
        return;
    m_sourceTyped = false;
    if (SingleLineMode) {
        SingleLineText = rtbCode->Text();
        m_singleLineEdited = true;
        psStyle->ClearValues();
        ParseDeclarations(SingleLineText);
        psStyle->Refresh();
        refreshPreview();
        return;
    }
    const ParseReport report = readSheet(rtbCode->Text(), keep);
    refreshPreview();
    QStringList told = report.warnings;
    if (report.syntaxErrors)
        told.prepend(QStringLiteral("The style sheet in the Source view has errors that browsers skip (an "
                                    "unclosed string, comment or bracket, or text outside a rule).  It has "
                                    "been kept as typed."));
    for (const QString& message : told) {
        if (tellLater)
            QTimer::singleShot(0, this, [message] { platform::MsgBox(message, platform::vbExclamation); });
        else
            platform::MsgBox(message, platform::vbExclamation);
    }
}

// A large sheet takes seconds to read: it is read into a model of its own,
// hashed and its tree's items made beside the window, which stays live
// meanwhile (and still shows the model it had). The old model and items go
// on a thread too.
ParseReport frmStyleEditor::readSheet(const QString& text, int shown) {
    struct Read {
        StyleSheetModel model;
        ParseReport report;
        size_t hash = 0;
        int kept = StyleSheetModel::Root;
        std::unique_ptr<QTreeWidgetItem> items;
    };
    const NodeAddress keep = addressOf(m_model, shown);
    Read read =
        modMain::LiveRun::Aside(QStringLiteral("Reading the style sheet..."), [text, keep, icons = m_icons] {
            Read read;
            read.report = styleeditor::ParseStyleSheet(text, read.model);
            read.hash = SheetHash(read.model);
            read.kept = nodeAt(read.model, keep);
            read.items = MakeSelectorItems(read.model, read.kept, icons);
            return read;
        });
    modMain::FreeAside(std::exchange(m_model, std::move(read.model)));
    m_sheetHash = read.hash;
    mirrorTree(std::move(read.items));
    selectNode(read.kept);
    return read.report;
}

void frmStyleEditor::loadSheet(const QString& text) {
    loadSheet(readAside([text] { return platform::DecodedText{text}; }));
}

// What the thread made goes in as it is: a sheet of megabytes is neither
// written nor searched for its lines again here.
void frmStyleEditor::loadSheet(ReadSheet read) {
    modMain::FreeAside(std::exchange(m_model, std::move(read.model)));
    mirrorTree(std::move(read.items));
    selectNode(StyleSheetModel::Root);
    m_sheetHash = read.written->Hash();
    if (rtbCode->TextLen() == 0) {
        HighlightSelectedRule(false);
        m_sourceTyped = false;
        rtbCode->SetText(std::move(read.shown));
    } else {
        showSource(read.shown.text());
    }
    m_written = std::move(read.written);
    refreshPreview();
    for (const QString& warning : read.report.warnings)
        platform::MsgBox(warning, platform::vbExclamation);
}

int frmStyleEditor::propertyRow(const QString& name) const {
    const PropertySheetModel& rows = psStyle->model();
    const int row = rows.find(name);
    return row > 0 && rows.item(row).PropertyType != ptCategory ? row : 0;
}

void frmStyleEditor::ParseDeclarations(const QString& text) {
    styleeditor::ParseDeclarations(text, [&](const QString& name, const QString& value) {
        if (const int row = propertyRow(name))
            psStyle->setValue(row, value);
    });
}

SheetForm frmStyleEditor::sourceForm() const {
    return SourceForm(SingleLineOutput);
}

void frmStyleEditor::RefreshOutput() {
    modMain::StepRunner steps;
    if (SingleLineMode)
        steps([&] { showSource(SingleLineText); });
    else
        steps([&] { writeSource(); });
    if (!SingleLineMode && KindOf(m_model, m_selected) == NodeKind::Selector)
        HighlightSelectedRule(true);
    refreshPreview();
}

void frmStyleEditor::refreshPreview() {
    modMain::StepRunner steps;
    const QString entry = modMain::GivenFileName(cboFile->currentText());
    if (SingleLineMode || entry.compare(DefaultPreviewEntry(), Qt::CaseInsensitive) == 0) {
        previewChanged(QUrl::fromLocalFile(modMain::AddSlash(modMain::ProgramPath())), QString(), QString());
        return;
    }
    steps([&] {
        QString page = modMain::DecodeDocument(entry, platform::ReadRegularFile(entry)).text;
        previewChanged(QUrl::fromLocalFile(folderOf(entry)), entry, std::move(page));
    });
}

void frmStyleEditor::writeSource() {
    if (m_written && m_written->Form() == sourceForm() && m_written->Size() == rtbCode->TextLen()) {
        const std::optional<WrittenSheet::Change> change = m_written->Update(m_model);
        HighlightSelectedRule(false);
        m_sourceTyped = false;
        if (change)
            rtbCode->ReplaceRange(change->start, change->length, change->text);
    } else {
        // Every rule written anew (the other output form, or text typed
        // before): megabytes written, and their lines found, beside the
        // window. The run holds the window, so the model stays as it is.
        struct Shown {
            SheetText text;
            std::optional<WrittenSheet> written;
        };
        Shown shown = modMain::LiveRun::Aside(QStringLiteral("Writing the style sheet..."),
                                              [&model = m_model, form = sourceForm()] {
                                                  Shown shown;
                                                  WriteSheet(model, form, shown.text, shown.written);
                                                  return shown;
                                              });
        HighlightSelectedRule(false);
        m_sourceTyped = false;
        modMain::FreeAside(rtbCode->TakeText(std::move(shown.text)));
        m_written = std::move(shown.written);
    }
    // Whatever the form, so that switching the output form is no change.
    m_sheetHash = m_written->Hash();
}

// An edit changes one rule of a sheet that may hold thousands: only the
// text between what the old and the new text share at their two ends is
// replaced, and the view keeps the rest.
void frmStyleEditor::showSource(const QString& source) {
    HighlightSelectedRule(false);
    m_sourceTyped = false;
    const QStringView old = rtbCode->text();
    const qsizetype oldSize = old.size();
    if (oldSize == 0 || source.isEmpty()) {
        rtbCode->SetText(source);
        return;
    }
    const qsizetype shorter = std::min(oldSize, source.size());
    qsizetype head = 0;
    while (head < shorter && old[head] == source[head])
        ++head;
    qsizetype tail = 0;
    while (tail < shorter - head && old[oldSize - 1 - tail] == source[source.size() - 1 - tail])
        ++tail;
    if (head == oldSize && head == source.size())
        return;
    rtbCode->ReplaceRange(head, oldSize - head - tail, source.mid(head, source.size() - head - tail));
}

// The selected node's own rule: of several rules for one selector, the one
// the sheet holds as many places on as the node has rules of that selector
// before it.
std::optional<TextRange> frmStyleEditor::selectedRuleRange() const {
    const QStringView text = rtbCode->text();
    int earlier = m_model.SameSelectorRulesBefore(m_selected);
    qsizetype offset = 0;
    for (;;) {
        std::optional<TextRange> found =
            SelectedRuleRange(text.mid(offset), wcStyle->Caption(), SingleLineOutput);
        if (!found)
            return found;
        found->start += offset;
        if (earlier-- == 0)
            return found;
        offset = found->start + found->length;
    }
}

void frmStyleEditor::HighlightSelectedRule(bool mark) {
    modMain::StepRunner steps;
    steps([&] {
        const std::optional<TextRange> rule = mark ? selectedRuleRange() : std::nullopt;
        if (mark && !rule)
            return;
        // Only the marking makes text bold: one rule at a time.
        rtbCode->SetBoldRange(rule);
        rtbCode->SetSelection(rule ? long(rule->start) : 0, 0);
    });
}

void frmStyleEditor::previewChanged(const QUrl& base, const QString& page, QString pageText) {
    m_previewBase = base;
    m_previewPage = page;
    m_previewPageText = std::move(pageText);
    m_previewStale = true;
    // The engine starts, and the page is put together, only once the
    // preview is looked at.
    if (SingleLineMode || m_panes.visiblePane == 2)
        showPreview();
}

QString frmStyleEditor::composePreview() const {
    if (SingleLineMode)
        return ComposeBuiltInPage(SingleLineText, true);
    if (m_previewPage.isEmpty())
        return ComposeBuiltInPage(WriteSheetText(m_model, SheetForm::Preview), false);
    const std::optional<QString> styled =
        ComposeUserPage(m_previewPageText, WriteSheetText(m_model, sourceForm()));
    return styled ? *styled : m_previewPageText;
}

// The page goes to the browser directly, at a name in its folder (or the
// program folder), so nothing is written beside the user's page. Its
// scripts read what the user's page could read in the program's own
// preview; the built-in page reads nothing but its pictures.
void frmStyleEditor::showPreview() {
    m_previewStale = false;
    const QString html = composePreview();
    const QUrl& base = m_previewBase;
    const QString& page = m_previewPage;
    auto* confined = static_cast<ConfinedPreviewPage*>(ensureBrowser()->page());
    const QUrl actsFor = page.isEmpty() ? QUrl() : QUrl::fromLocalFile(page);
    const QStringList pictures = page.isEmpty() ? BuiltInPictures(base.toLocalFile()) : QStringList();
    SetNewTQTempLocation(QString());
    confined->ShowText(html, base, actsFor, pictures);
}

QWebEngineView* frmStyleEditor::ensureBrowser() {
    if (m_browser)
        return m_browser;
    m_browser = new QWebEngineView(brwWebBrowser);
    m_browser->setPage(new SilentPage(m_browser));
    m_browser->setGeometry(brwWebBrowser->rect());
    m_browser->show();
    return m_browser;
}

void frmStyleEditor::SetNewTQTempLocation(const QString& sFile) {
    if (!TempPreviewFile.isEmpty() && QFileInfo::exists(TempPreviewFile))
        QFile::remove(TempPreviewFile);
    TempPreviewFile = sFile;
}

// --- The preview-file box ------------------------------------------------

void frmStyleEditor::previewFileGotFocus() {
    m_previewFileTag = cboFile->currentText();
}

// What leaving the box does: false when the text names no file, which is
// then put back, the focus staying in the box.
bool frmStyleEditor::previewFileValidate() {
    const QString text = cboFile->currentText();
    if (text == m_previewFileTag)
        return true;
    const QString name = modMain::GivenFileName(text);
    if (name.isEmpty()) {
        cboFile->setCurrentText(DefaultPreviewEntry());
    } else if (name != DefaultPreviewEntry() && !QFileInfo(name).isFile()) {
        platform::MsgBox(
            QStringLiteral("The file ") + name +
                QStringLiteral(" does not exist.  Please enter a valid filename or select the default "
                               "style preview page from the dropdown list."),
            platform::vbExclamation);
        cboFile->setCurrentText(m_previewFileTag);
        cboFile->setFocus();
        return false;
    }
    m_previewFileTag = cboFile->currentText();
    readBackSource();
    RefreshOutput();
    return true;
}

void frmStyleEditor::browsePreviewFile() {
    readBackSource();
    QString file = cboFile->currentText() == DefaultPreviewEntry() ? QString() : cboFile->currentText();
    if (!modMain::ShowFileDialog(modMain::fdOpen | modMain::fdWebDocuments | modMain::fdAllFiles, file,
                                 QString(), modMain::ofnFileMustExist, QString(), this))
        return;
    cboFile->setCurrentText(file);
    RefreshOutput();
}

// --- Commands --------------------------------------------------------------

void frmStyleEditor::openStyleSheet() {
    if (!SaveChangesFirst())
        return;
    QString file = StyleSheetFile;
    if (!modMain::ShowFileDialog(modMain::fdOpen | modMain::fdStyleSheets | modMain::fdAllFiles, file,
                                 QString(), modMain::ofnFileMustExist, QString(), this))
        return;
    modMain::StepRunner steps;
    std::optional<ReadSheet> read;
    QString state;
    if (!steps([&] {
            // The state goes through the file's bytes too: noted beside the
            // window, before the read, so that a change made while the file
            // is read is taken for another program's at the save, never missed.
            read = readAside([file, &state] {
                state = modMain::FileStateOf(file);
                return platform::textOfFile(modMain::DecodeSheet(platform::ReadRegularFile(file)), file);
            });
        }) ||
        steps.lastError() != 0)
        return;
    openSheet(file, std::move(*read), true, state);
}

void frmStyleEditor::openSheet(const QString& file, ReadSheet read, bool saved, const QString& fileState) {
    m_encoding = read.encoding;
    m_crLfLines = read.crLfLines;
    // The view shows the sheet as the writer writes it: the file's text is
    // parsed as read, not put into the view first only to be replaced.
    HighlightSelectedRule(false);
    rtbCode->SetText(QString());
    StyleSheetFile = file;
    setWindowTitle(file.isEmpty() ? QStringLiteral("Style Editor")
                                  : QStringLiteral("Style Editor - [") + file + u']');
    loadSheet(std::move(read));
    markSaved(fileState);
    // Kept work is what Save would write, not what the file holds.
    rtbCode->SetModified(!saved);
    // Reading, parsing and writing a large sheet leave tens of megabytes of
    // freed working copies that the C library keeps for itself: given back.
    malloc_trim(0);
}

bool frmStyleEditor::KeepWorkAndClose() {
    takeInPendingEdits();
    // Work that could not be kept stays open: closing would ask about it,
    // and an ending waits on no question.
    if (HasUnsavedChanges() &&
        !modMain::WriteRecoveryCopies(modMain::RecoveryFolder(platform::Program::TQStyleEditor),
                                      {{StyleSheetFile, sheetText(), m_encoding, m_fileState}}))
        return false;
    // Kept anew: the copy the work came from is no longer its work.
    modMain::KeptCopy::Remove(m_keptCopy);
    m_workKept = true;
    return close();
}

void frmStyleEditor::OfferKeptWork() {
    if (!SingleLineMode)
        modMain::OfferRecoveryCopies(
            modMain::RecoveryFolder(platform::Program::TQStyleEditor), modMain::OfferedCopies::Oldest,
            [this](const modMain::RecoveryCopy& copy) {
                const platform::DecodedText kept{copy.text, copy.encoding};
                openSheet(copy.path, readAside([kept] { return kept; }), false, copy.fileState);
                m_keptCopy = copy.kept;
            });
}

bool frmStyleEditor::saveStyleSheet() {
    // The sheet takes in the typing first: what is written is the text as typed.
    takeInPendingEdits();
    QString file = StyleSheetFile;
    // One question a save: the dialog's "replace?" for the sheet's own file,
    // changed by another program, is the question that tells so.
    bool askedInDialog = false;
    const modMain::ExistingFileQuestion ownFile([&](const QString& chosen) -> std::optional<bool> {
        if (chosen != StyleSheetFile || !modMain::FileChangedSince(chosen, m_fileState))
            return std::nullopt;
        askedInDialog = true;
        return modMain::AskToReplaceChangedFile(chosen);
    });
    if (!modMain::ShowFileDialog(modMain::fdSaveAs | modMain::fdStyleSheets | modMain::fdAllFiles, file,
                                 QStringLiteral("css"), modMain::ofnOverwritePrompt, QString(), this))
        return false;
    if (modMain::SameFile(file, StyleSheetFile) && !askedInDialog &&
        !modMain::MayReplaceFile(file, m_fileState))
        return false;
    // The line ends, the bytes, the write and the file's state after it
    // are made beside the window: a sheet of megabytes takes a while.
    std::optional<modMain::WrittenText> written;
    modMain::StepRunner steps;
    if (!steps([&] {
            written = modMain::WriteTextAside(
                file, [text = rtbCode->Text(), crLf = m_crLfLines] { return linesAsRead(text, crLf); },
                m_encoding, &styleeditor::SheetEscapes::Instance(), &modMain::SaveWholeBytes);
        }) ||
        steps.lastError() != 0 || !written)
        return false;
    m_encoding = written->encoding;
    StyleSheetFile = file;
    setWindowTitle(QStringLiteral("Style Editor - [") + file + u']');
    // The file as this save left it: a later change is another program's.
    markSaved(written->fileState);
    modMain::KeptCopy::Remove(m_keptCopy);
    return true;
}

QString frmStyleEditor::sheetText() const {
    return linesAsRead(rtbCode->Text(), m_crLfLines);
}

QString frmStyleEditor::askSelectorName(const QString& command) {
    QString prompt;
    QString proposal;
    if (command == QLatin1String("Add a Class Selector")) {
        prompt = QStringLiteral("Please enter the name of the class selector to add in the textbox "
                                "below.\r\n\r\nEnter a . before the "
                                "selector name to create a class.  Enter a . by itself to create a selector "
                                "which affects the entire "
                                "document, thus acting like a BASEFONT tag.  To create a class only for a "
                                "specific tag, enter the tag "
                                "name followed by a . and the class name\r\n(e.g. STRONG.menuheader).");
        proposal = QStringLiteral(".");
    } else if (command == QLatin1String("Add an Id Selector")) {
        prompt = QStringLiteral(
            "Please enter the name of the unique id selector to add in the textbox below.\r\n\r\nEnter a # "
            "before "
            "the selector name to create an id.  To create an id only for a specific tag, enter the tag name "
            "followed by a # and the id name\r\n(e.g. STRONG#menuitem1).");
        proposal = QStringLiteral("#");
    } else {
        prompt =
            QStringLiteral("Please enter the name of the HTML tag selector to add in the textbox below.");
    }
    QInputDialog dialog(this);
    dialog.setWindowTitle(platform::programTitle());
    dialog.setLabelText(prompt);
    // The long prompts wrap, so that the dialog fits a small screen.
    for (QLabel* label : dialog.findChildren<QLabel*>())
        label->setWordWrap(true);
    dialog.setTextValue(proposal);
    if (platform::ui().execDialog(dialog) != QDialog::Accepted)
        return QString();
    return dialog.textValue().trimmed();
}

// Whether the name is refused for the selected node, with the user told why.
bool frmStyleEditor::refusedSelectorName(const QString& name) {
    for (const int child : m_model.Node(m_selected).children) {
        if (m_model.Node(child).text.compare(name, Qt::CaseInsensitive) == 0) {
            platform::MsgBox(QStringLiteral("The selector ") + name +
                                 QStringLiteral(" already exists in this container."),
                             platform::vbExclamation);
            return true;
        }
    }
    QString refusal;
    // A brace would end the selector and start a rule of its own.
    bool leavesOpen = false;
    if (name.contains(u'{') || name.contains(u'}'))
        refusal = QStringLiteral(" holds a brace, which would end it, and cannot be added.");
    // Browsers drop a whole rule whose selector holds a semicolon, and a
    // string or comment left open swallows the rules after it.
    else if (FindOutside(name, 0, u";") >= 0)
        refusal = QStringLiteral(
            " holds a semicolon, for which browsers would drop the rule, and cannot be added.");
    else if (ReadableText(name, leavesOpen) != name || leavesOpen)
        refusal = QStringLiteral(" leaves a string or comment open, which would swallow what follows, and "
                                 "cannot be added.");
    else if (m_selected == StyleSheetModel::Tags && (name.startsWith(u'#') || name.startsWith(u'.')))
        refusal = QStringLiteral(" is not a tag selector and cannot be added to the tags container.");
    else if (m_selected == StyleSheetModel::Classes && !name.startsWith(u'.'))
        refusal = QStringLiteral(" is not a class selector and cannot be added to the classes container.");
    else if (m_selected == StyleSheetModel::Ids && !name.startsWith(u'#'))
        refusal = QStringLiteral(" is not an id selector and cannot be added to the unique ids container.");
    if (refusal.isEmpty())
        return false;
    platform::MsgBox(QStringLiteral("The selector ") + name + refusal, platform::vbExclamation);
    return true;
}

void frmStyleEditor::addSelector(const QString& command) {
    readBackSource();
    if (m_selected == StyleSheetModel::Root) {
        platform::MsgBox(
            QStringLiteral("You may not add any selectors to the Style Sheet container.  Please select "
                           "another container or selector."),
            platform::vbExclamation);
        return;
    }
    const QString name = askSelectorName(command);
    if (name.isEmpty() || refusedSelectorName(name))
        return;
    const QString image = name.contains(u'.')   ? QStringLiteral("greendiamond")
                          : name.contains(u'#') ? QStringLiteral("reddiamond")
                                                : QStringLiteral("aquadiamond");
    const int node = m_model.Add(m_selected, name, image);
    m_model.MakeRule(node);
    // Only the new item joins the tree: what the user had unfolded stays
    // unfolded, and a container of thousands is not made anew.
    if (QTreeWidgetItem* up = itemOf(m_selected)) {
        const QSignalBlocker quiet(tvwSelectors);
        if (up->childCount() > 0)
            up->addChild(NewSelectorItem(m_model, node, m_icons));
        else
            up->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }
    selectNode(node);
    RefreshOutput();
}

void frmStyleEditor::removeSelector() {
    readBackSource();
    if (KindOf(m_model, m_selected) != NodeKind::Selector) {
        platform::MsgBox(
            QStringLiteral("You may not remove this item since it is a container, not a selector."),
            platform::vbExclamation);
        return;
    }
    if (platform::MsgBox(QStringLiteral("Do you want to remove the selector ") +
                             m_model.Node(m_selected).text +
                             QStringLiteral(" and all selectors it contains?"),
                         platform::vbQuestion | platform::vbYesNo) != platform::vbYes)
        return;
    const int parent = m_model.Node(m_selected).parent;
    // Only the removed item leaves the tree: what the user had unfolded
    // stays unfolded.
    QTreeWidgetItem* gone = itemOf(m_selected);
    m_model.Remove(m_selected);
    if (gone) {
        const QSignalBlocker quiet(tvwSelectors);
        QTreeWidgetItem* up = gone->parent();
        delete gone;
        if (up && m_model.Node(parent).children.empty())
            up->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    }
    selectNode(parent);
    RefreshOutput();
}

// A page that cannot be shown is said so, not passed over in silence.
void frmStyleEditor::openHelpPage(const QString& page) {
    if (!QFileInfo::exists(page) || !platform::OpenWithTheDesktop(QUrl::fromLocalFile(page)))
        platform::MsgBox(modMain::HelpPageFailure(page), platform::vbExclamation);
}

// --- The selector tree ---------------------------------------------------

// A sheet has hundreds of thousands of nodes: the items of a new sheet
// were made beside the window; the old ones go on a thread, without the
// tree letting go of them one by one.
void frmStyleEditor::mirrorTree(std::unique_ptr<QTreeWidgetItem> root) {
    const QSignalBlocker quiet(tvwSelectors);
    if (tvwSelectors->topLevelItemCount() > 0)
        modMain::FreeAside(std::unique_ptr<QTreeWidgetItem>(tvwSelectors->takeTopLevelItem(0)));
    QTreeWidgetItem* shown = root.release();
    tvwSelectors->addTopLevelItem(shown);
    shown->setExpanded(true);
}

QTreeWidgetItem* frmStyleEditor::itemOf(int node) {
    if (!m_model.IsNode(node) || tvwSelectors->topLevelItemCount() == 0)
        return nullptr;
    std::vector<int> chain;
    for (int up = node; up != StyleSheetModel::Root; up = m_model.Node(up).parent)
        chain.push_back(up);
    QTreeWidgetItem* item = tvwSelectors->topLevelItem(0);
    for (auto child = chain.rbegin(); child != chain.rend(); ++child) {
        const std::vector<int>& siblings = m_model.Node(m_model.Node(*child).parent).children;
        FillSelectorChildren(item, m_model, m_icons);
        item = item->child(int(std::find(siblings.begin(), siblings.end(), *child) - siblings.begin()));
    }
    return item;
}

void frmStyleEditor::selectNode(int node) {
    if (QTreeWidgetItem* item = itemOf(node)) {
        const QSignalBlocker quiet(tvwSelectors);
        tvwSelectors->setCurrentItem(item);
        tvwSelectors->scrollToItem(item);
    }
    NodeClick(node);
}

void frmStyleEditor::onTreeItemClicked(QTreeWidgetItem* item) {
    if (!item)
        return;
    const int node = item->data(0, kNodeRole).toInt();
    if (!m_sourceTyped) {
        NodeClick(node);
        return;
    }
    // The tree is made anew from the text typed once it is done with this click.
    QTimer::singleShot(0, this, [this, node] {
        if (m_sourceTyped)
            readBackSource(node, false);
        else if (m_model.IsNode(node))
            NodeClick(node);
    });
}

void frmStyleEditor::NodeClick(int node) {
    if (SingleLineMode || !m_model.IsNode(node))
        return;
    m_selected = node;
    modMain::StepRunner steps;
    steps([&] {
        psStyle->ClearValues();
        ParseDeclarations(m_model.Node(node).tag);
        psStyle->Refresh();
    });
    steps([&] { wcStyle->SetCaption(NodeCaption(m_model, node), m_model.Node(node).image); });
    const NodeKind kind = KindOf(m_model, node);
    setSelectorCommands(CommandsFor(m_model, node));
    const PaneState before = m_panes;
    m_panes = AfterNodeClick(m_panes, kind);
    if (before.threeTabs != m_panes.threeTabs) {
        const QSignalBlocker quiet(tsTabStrip);
        if (m_panes.threeTabs)
            tsTabStrip->insertTab(0, QStringLiteral("Selector Style Properties"));
        else
            tsTabStrip->removeTab(0);
    }
    showPanes();
    HighlightSelectedRule(kind == NodeKind::Selector);
}

void frmStyleEditor::setSelectorCommands(const SelectorCommands& enabled) {
    for (size_t i = 0; i < enabled.size(); ++i) {
        if (clsCoolbarItem* button = cbrMain->Item(kSelectorCommands[int(i)]))
            button->Enabled = enabled[i];
    }
    cbrMain->Refresh();
}

void frmStyleEditor::showPanes() {
    if (SingleLineMode)
        return;
    for (size_t i = 0; i < picFrame.size(); ++i)
        picFrame[i]->setVisible(int(i) == m_panes.visiblePane);
    const QSignalBlocker quiet(tsTabStrip);
    tsTabStrip->setCurrentIndex(m_panes.selectedTab);
    if (m_panes.visiblePane == 2 && m_previewStale)
        showPreview();
}

void frmStyleEditor::onTabClicked(int tab) {
    if (tab < 0)
        return;
    readBackSource();
    m_panes = AfterTabClick(m_panes, tab);
    showPanes();
}

void frmStyleEditor::BuildContextMenu() {
    clsMenus& menus = IconMenuPopup->Menus();
    menus.Clear();
    const std::shared_ptr<clsMenu> menu = menus.Add(QString());
    const SelectorCommands enabled = CommandsFor(m_model, m_selected);
    const struct {
        const char* caption;
        const char* image;
    } items[] = {{"Add an HTML &Tag Selector", "newaquadiamond"},
                 {"Add a &Class Selector", "newgreendiamond"},
                 {"Add an Id &Selector", "newreddiamond"},
                 {"&Remove Selector", "delete"}};
    for (size_t i = 0; i < enabled.size(); ++i)
        menu->Add(kSelectorCommands[int(i)], QLatin1String(items[i].caption), QString(),
                  QLatin1String(items[i].image), false, false, !enabled[i]);
}

void frmStyleEditor::onTreeMouseUp(const QPoint& at) {
    if (!tvwSelectors->currentItem())
        return;
    BuildContextMenu();
    const QPoint client = tvwSelectors->viewport()->mapTo(this, at);
    IconMenuPopup->PopupMenu(this, client.x(), client.y());
}

QList<GridRow> frmStyleEditor::gridRows() const {
    QList<GridRow> rows;
    for (const clsPropertyItem& row : psStyle->model().rows()) {
        if (row.PropertyType != ptCategory)
            rows.append({row.Caption, row.Value});
    }
    return rows;
}

QString* frmStyleEditor::gridBlock() {
    if (SingleLineMode)
        return &SingleLineText;
    return KindOf(m_model, m_selected) == NodeKind::Selector ? &m_model.Node(m_selected).tag : nullptr;
}

void frmStyleEditor::onSheetChange() {
    QList<GridRow> rows = gridRows();
    if (m_sourceTyped) {
        // The grid was edited over the block as it stood before the typing
        // in the view: the typing is taken in, and only what the grid
        // changed goes on top of it.
        if (const QString* before = gridBlock())
            rows = EditedRows(*before, rows);
        readBackSource();
    }
    if (QString* block = gridBlock()) {
        if (refuseValueThatEndsDeclaration(*block, rows))
            return;
        // One STYLE value goes back on one line: its pieces are not indented.
        *block =
            SingleLineMode ? MergeGridValues(*block, rows, QStringView()) : MergeGridValues(*block, rows);
        if (SingleLineMode) {
            m_singleLineEdited = true;
        } else {
            // A node that stood only for the first parts of a contextual
            // selector becomes a rule of its own once it is given
            // declarations.
            m_model.MakeRule(m_selected);
        }
    }
    RefreshOutput();
}

bool frmStyleEditor::refuseValueThatEndsDeclaration(const QString& block, const QList<GridRow>& rows) {
    for (const GridRow& row : EditedRows(block, rows)) {
        if (!EndsItsDeclaration(row.value))
            continue;
        platform::MsgBox(
            QStringLiteral("%1 : %2\r\nA value cannot hold \";\" or \"}\" outside quotes and "
                           "brackets, nor leave a quote, comment or bracket open: it would end its "
                           "declaration or rule. The value was not written.")
                .arg(row.name, row.value),
            platform::vbOKOnly | platform::vbExclamation);
        psStyle->ClearValues();
        ParseDeclarations(block);
        psStyle->Refresh();
        return true;
    }
    return false;
}

void frmStyleEditor::updateEditMenu() {
    if (SingleLineMode)
        return;
    const QList<QAction*> actions = mnuEdit->actions();
    for (int i = 0; i < kSelectorCommands.size(); ++i) {
        if (clsCoolbarItem* button = cbrMain->Item(kSelectorCommands[i]))
            actions.at(i)->setEnabled(button->Enabled);
    }
    actions.at(5)->setChecked(SingleLineOutput);
}

// --- Window events -------------------------------------------------------

bool frmStyleEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tvwSelectors->viewport() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::RightButton)
            return false;
        // The menu is that of the selected node: a right click selects nothing.
        if (event->type() == QEvent::MouseButtonRelease)
            onTreeMouseUp(mouse->position().toPoint());
        return true;
    }
    if (watched == rtbCode && event->type() == QEvent::FocusOut) {
        // A menu or another window only borrows the focus; the tree takes
        // in the typing itself once its selection changes.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason &&
            QApplication::focusWidget() != tvwSelectors)
            readBackSource(true);
        return false;
    }
    if ((watched == cboFile || watched == cboFile->lineEdit()) &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        auto* focus = static_cast<QFocusEvent*>(event);
        const bool withinBox = focus->reason() == Qt::PopupFocusReason;
        if (event->type() == QEvent::FocusIn && !withinBox)
            previewFileGotFocus();
        else if (event->type() == QEvent::FocusOut && !withinBox)
            previewFileValidate();
        return false;
    }
    return false;
}

bool frmStyleEditor::handleKey(QKeyEvent& event) {
    const QString command = KeyCommand(event.modifiers(), event.key(),
                                       QApplication::focusWidget() == tvwSelectors, SingleLineMode);
    if (command.isEmpty())
        return false;
    // The key goes no further: the control behind a dialog the command
    // opens never takes it for a key of its own.
    modMain::StepRunner steps;
    steps([&] { ExecuteCommand(command); });
    return true;
}

void frmStyleEditor::closeEvent(QCloseEvent* event) {
    if (!m_workKept && !SaveChangesFirst()) {
        event->ignore();
        return;
    }
    storeSize();
    psStyle->Clear();
    SetNewTQTempLocation(QString());
    event->accept();
}

void frmStyleEditor::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    cbrMain->setGeometry(0, 0, centralWidget()->width(), cbrMain->height());
    cbrMain->Refresh();
    if (SingleLineMode)
        layOutSingleLineMode();
    else
        layOutPanes(centralWidget()->size().expandedTo(QSize(kClientWidth, kClientHeight)));
}

// The size is kept in twips, as the other companions keep theirs.
void frmStyleEditor::RestoreSize() {
    const double twipsPerPixel = 1440.0 / qMax(1, logicalDpiX());
    const int width =
        int(platform::Val(modMain::GetRegEntry(kWindowSection, QStringLiteral("Width"))) / twipsPerPixel);
    const int height =
        int(platform::Val(modMain::GetRegEntry(kWindowSection, QStringLiteral("Height"))) / twipsPerPixel);
    if (width > 0 && height > 0)
        resize(QSize(width, height).expandedTo(minimumSizeHint()));
}

void frmStyleEditor::storeSize() {
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))
        return;
    const double twipsPerPixel = 1440.0 / qMax(1, logicalDpiX());
    modMain::StepRunner steps(modMain::StepRunner::Mode::Silent);
    // One write of the settings file for both; a failure stays as silent as each write's was.
    modMain::SaveRegEntries([&] {
        steps([&] {
            modMain::SaveRegEntry(kWindowSection, QStringLiteral("Width"), qRound(width() * twipsPerPixel));
            modMain::SaveRegEntry(kWindowSection, QStringLiteral("Height"), qRound(height() * twipsPerPixel));
        });
    });
}
