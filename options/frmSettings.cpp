/*
 * The tabbed Settings dialog. buildPages makes one page per tab caption and puts the syntax-scheme
 * page in the fifth slot. Form_Load fills each control from the settings table, the editor font,
 * the external-application slots and the spelling rules, with every part as its own step. OK
 * writes everything back in a single batch, applies the font and keeps the scheme page's changes.
 * The dialog closes only when no step failed. The scheme page's live changes are put back when the
 * dialog closes by any route, and OK first keeps them.
 */
#include "options/frmSettings.h"

#include "controls/IconResources.h"
#include "core/Dialogs.h"
#include "core/HtmlColors.h"
#include "editor/SyntaxScheme.h"
#include "mainwindow/StageSteps.h"
#include "options/PlainLabel.h"
#include "options/SettingsTable.h"
#include "options/SpellingOptions.h"
#include "options/SyntaxSchemePage.h"
#include "platform/UiSeam.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kGeneral = QStringLiteral("General");
const QString kEditor = QStringLiteral("Editor");
const QString kExternal = QStringLiteral("External Applications");
const QString kUndefinedApp = QStringLiteral("Undefined External Application");
// 1-based tab numbers, the numbers tsTabStrip_Click receives.
constexpr int kEditorTab = 4;
constexpr int kSyntaxTab = 5;
// Sizes below this count as invalid and become 10.
constexpr int kSmallestFontSize = 6;

// A group's heading: its text and an etched line to the page's right edge.
void addHeading(QVBoxLayout* layout, QWidget* page, const QString& text) {
    auto* row = new QHBoxLayout;
    row->addWidget(plainLabel(text, page));
    auto* line = new QFrame(page);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    row->addWidget(line, 1);
    layout->addLayout(row);
}

QLabel* note(QWidget* page, const QString& text) {
    auto* label = plainLabel(text, page);
    label->setWordWrap(true);
    return label;
}

QVBoxLayout* pageLayout(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(10, 8, 10, 8);
    return layout;
}

// The object name matters: the settings table finds controls by name with findChild.
QCheckBox* checkBox(QWidget* page, QVBoxLayout* layout, const QString& name, const QString& caption) {
    auto* box = new QCheckBox(caption, page);
    box->setObjectName(name);
    layout->addWidget(box);
    return box;
}

QLineEdit* labelledEdit(QWidget* page, QBoxLayout* layout, const QString& name, const QString& label) {
    auto* row = new QHBoxLayout;
    if (!label.isEmpty())
        row->addWidget(plainLabel(label, page));
    auto* edit = new QLineEdit(page);
    edit->setObjectName(name);
    row->addWidget(edit, 1);
    layout->addLayout(row);
    return edit;
}

} // namespace

frmSettings::frmSettings(SettingsDialogContext context, QWidget* parent)
    : QDialog(parent), c(std::move(context)) {
    setObjectName(QStringLiteral("frmSettings"));
    setWindowTitle(QStringLiteral("Settings"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(680, 540);
    buildPages();
}

frmSettings::~frmSettings() {
    // Put back the scheme page's live tag case and colours again, also for a dialog deleted
    // without being closed.
    schemes->Restore();
}

const QStringList& frmSettings::TabCaptions() {
    static const QStringList captions = {
        "General",      "Startup", "Files", "Editor", "Syntax Highlighting", "Netscape / Ext. Apps.",
        "Spell Checker"};
    return captions;
}

// ---- building ----

void frmSettings::buildPages() {
    tsTabStrip = new QTabBar(this);
    tsTabStrip->setObjectName(QStringLiteral("tsTabStrip"));
    tsTabStrip->setExpanding(false);
    tsTabStrip->setUsesScrollButtons(false);
    for (const QString& caption : TabCaptions())
        tsTabStrip->addTab(caption);
    // The slots follow TabCaptions, so tab n shows picFrame[n-1]. Slot 4 stays empty until the
    // scheme page exists, which is made after the other pages.
    picFrame = {buildGeneralPage(),  buildStartupPage(), buildFilesPage(), buildEditorPage(), nullptr,
                buildExternalPage(), buildSpellingPage()};
    schemes = new SyntaxSchemePage(this);
    picFrame[4] = schemes;
    for (std::size_t i = 0; i < picFrame.size(); ++i) {
        picFrame[i]->setObjectName(QStringLiteral("picFrame_%1").arg(i));
        picFrame[i]->setAutoFillBackground(true);
        // Only the General page shows at first; tsTabStrip_Click shows the others.
        picFrame[i]->setVisible(i == 0);
    }
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(tsTabStrip, &QTabBar::currentChanged, this,
            [this](int index) { tsTabStrip_Click(m_tab, index + 1); });
    placePages();
}

// Button ids follow caption order starting at 0, so a stored number selects a button directly and
// checkedId() gives the number back. The page must already have a QVBoxLayout, which pageLayout
// gives it. The group is registered by name for loadTable, writeTable and the click handlers.
QButtonGroup* frmSettings::optionGroup(QWidget* page, const QString& name, const QStringList& captions) {
    auto* group = new QButtonGroup(page);
    group->setObjectName(name);
    auto* layout = qobject_cast<QVBoxLayout*>(page->layout());
    for (int i = 0; i < captions.size(); ++i) {
        auto* option = new QRadioButton(captions[i], page);
        option->setObjectName(name + QStringLiteral("_%1").arg(i));
        group->addButton(option, i);
        layout->addWidget(option);
    }
    m_groups.insert(name, group);
    return group;
}

QToolButton* frmSettings::browseButton(QWidget* page, const QString& icon) {
    auto* button = new QToolButton(page);
    button->setIcon(QIcon(controls::LoadIconResource(icon)));
    button->setToolTip(QStringLiteral("Browse"));
    return button;
}

QWidget* frmSettings::buildGeneralPage() {
    auto* page = new QWidget(this);
    QVBoxLayout* layout = pageLayout(page);
    addHeading(layout, page, QStringLiteral("User Interface  "));
    checkBox(page, layout, QStringLiteral("chkPropertySheetSidebar"),
             QStringLiteral("View the attributes property sheet as an element of the sidebar"));
    layout->addWidget(
        note(page, QStringLiteral("Note: Turning off this option will make the property sheet a "
                                  "standalone part of the workspace")));
    checkBox(page, layout, QStringLiteral("chkHideTabstrip"),
             QStringLiteral("Auto-hide the editor toolbar tabstrip when not in use"));
    layout->addWidget(
        note(page, QStringLiteral("Tip: When the toolbar tabstrip is hidden, move the mouse over the "
                                  "visible bottom portions of the tabs to make the tabstrip scroll "
                                  "into view")));
    addHeading(layout, page, QStringLiteral("Color Attributes  "));
    checkBox(page, layout, QStringLiteral("chkUseColorNames"),
             QStringLiteral("Use color names instead of hex codes for basic colors"));
    checkBox(page, layout, QStringLiteral("chkQuotedColors"),
             QStringLiteral("Insert color values specified in hex codes surrounded by quotes"));
    addHeading(layout, page, QStringLiteral("Quick Table Options  "));
    checkBox(page, layout, QStringLiteral("chkQTInsertComments"),
             QStringLiteral("Insert row/column comment markers"));
    labelledEdit(page, layout, QStringLiteral("txtQTTable"), QStringLiteral("<TABLE> Attributes"));
    labelledEdit(page, layout, QStringLiteral("txtQTTD"), QStringLiteral("<TD> Attributes"));
    layout->addStretch(1);
    return page;
}

QWidget* frmSettings::buildStartupPage() {
    auto* page = new QWidget(this);
    QVBoxLayout* layout = pageLayout(page);
    addHeading(layout, page, QStringLiteral("Startup Document  "));
    QButtonGroup* document =
        optionGroup(page, QStringLiteral("opgStartupDocument"),
                    {QStringLiteral("Create a blank document"),
                     QStringLiteral("Create a doument with the standard markups"),
                     QStringLiteral("Open a file..."), QStringLiteral("Open the last file opened ")});
    auto* fileRow = new QHBoxLayout;
    txtFile[0] = labelledEdit(page, fileRow, QStringLiteral("txtFile_0"), QStringLiteral("File"));
    cmdBrowse[0] = browseButton(page, QStringLiteral("open"));
    fileRow->addWidget(cmdBrowse[0]);
    layout->addLayout(fileRow);
    checkBox(page, layout, QStringLiteral("chkStartupDocumentOpenAsTemplate"),
             QStringLiteral("Open as Template"));
    addHeading(layout, page, QStringLiteral("Startup Folder  "));
    QButtonGroup* folder =
        optionGroup(page, QStringLiteral("opgStartupFolder"),
                    {QStringLiteral("Start in the last folder from which a file was opened"),
                     QStringLiteral("Always begin in this folder...")});
    auto* folderRow = new QHBoxLayout;
    txtFolder = labelledEdit(page, folderRow, QStringLiteral("txtFolder_0"), QStringLiteral("Folder"));
    cmdFolderBrowse = browseButton(page, QStringLiteral("folderbrowse"));
    folderRow->addWidget(cmdFolderBrowse);
    layout->addLayout(folderRow);
    addHeading(layout, page, QStringLiteral("Start Page  "));
    checkBox(page, layout, QStringLiteral("chkStartPage"),
             QStringLiteral("Show the Start Page when Tamvex begins"));
    layout->addStretch(1);
    // idToggled fires for the button being switched off and for the one switched on, so each
    // handler reads the group's checked id and not the signal's.
    connect(document, &QButtonGroup::idToggled, this, [this] { opgStartupDocument_Click(); });
    connect(folder, &QButtonGroup::idToggled, this, [this] { opgStartupFolder_Click(); });
    connect(cmdBrowse[0], &QToolButton::clicked, this, [this] { cmdBrowse_Click(0); });
    connect(cmdFolderBrowse, &QToolButton::clicked, this, [this] { cmdFolderBrowse_Click(); });
    return page;
}

QWidget* frmSettings::buildFilesPage() {
    auto* page = new QWidget(this);
    QVBoxLayout* layout = pageLayout(page);
    addHeading(layout, page, QStringLiteral("Web Document Extensions  "));
    layout->addWidget(
        note(page, QStringLiteral("Web documents are ASCII file types that you edit using Tamvex.")));
    layout->addWidget(
        note(page, QStringLiteral("Please enter all web document file extensions in the format:  "
                                  "*.extension;")));
    labelledEdit(page, layout, QStringLiteral("txtWebDocumentExtensions"), QString());
    addHeading(layout, page, QStringLiteral("HTML-like Document Extensions  "));
    layout->addWidget(
        note(page, QStringLiteral("HTML-like documents are those in which HTML syntax highlighting "
                                  "should be applied.")));
    layout->addWidget(note(page, QStringLiteral("Please enter all HTML-like document file extensions in the "
                                                "format:  *.extension;")));
    labelledEdit(page, layout, QStringLiteral("txtHTMLDocumentExtensions"), QString());
    addHeading(layout, page, QStringLiteral("File Save Format  "));
    optionGroup(
        page, QStringLiteral("opgSaveFormat"),
        {QStringLiteral("Windows"), QStringLiteral("UNIX (No CR)"), QStringLiteral("Macintosh (No LF)")});
    layout->addStretch(1);
    return page;
}

QWidget* frmSettings::buildEditorPage() {
    auto* page = new QWidget(this);
    QVBoxLayout* layout = pageLayout(page);
    addHeading(layout, page, QStringLiteral("Editor Font  "));
    auto* grid = new QGridLayout;
    cboEditorFont = new QComboBox(page);
    cboEditorFont->setObjectName(QStringLiteral("cboEditorFont"));
    cboEditorFontSize = new QComboBox(page);
    cboEditorFontSize->setObjectName(QStringLiteral("cboEditorFontSize"));
    cboEditorFontSize->setEditable(true);
    cboEditorFontSize->setInsertPolicy(QComboBox::NoInsert);
    // The list order is taken as it stands: "8" is offered last.
    cboEditorFontSize->addItems({"10", "12", "14", "16", "18", "20", "22", "24", "8"});
    grid->addWidget(plainLabel(QStringLiteral("Font Face"), page), 0, 0);
    grid->addWidget(cboEditorFont, 0, 1);
    grid->addWidget(plainLabel(QStringLiteral("Font Size"), page), 1, 0);
    grid->addWidget(cboEditorFontSize, 1, 1);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    layout->addStretch(1);
    connect(cboEditorFont, &QComboBox::activated, this, [this] { cboEditorFont_Click(); });
    // Editing the text and choosing from the list both update the sample.
    connect(cboEditorFontSize, &QComboBox::editTextChanged, this, [this] { cboEditorFontSize_Change(); });
    connect(cboEditorFontSize, &QComboBox::activated, this, [this] { cboEditorFontSize_Change(); });
    // Focus from the keyboard or the mouse leaves the box, which hands the
    // event to its edit directly, past the edit's own filters: both are watched.
    cboEditorFontSize->installEventFilter(this);
    cboEditorFontSize->lineEdit()->installEventFilter(this);
    return page;
}

QWidget* frmSettings::buildExternalPage() {
    auto* page = new QWidget(this);
    QVBoxLayout* layout = pageLayout(page);
    addHeading(layout, page, QStringLiteral("Netscape  "));
    layout->addWidget(
        note(page, QStringLiteral("Please specify the exact path to the Netscape executable...")));
    auto* netscapeRow = new QHBoxLayout;
    txtFile[1] = labelledEdit(page, netscapeRow, QStringLiteral("txtFile_1"), QString());
    cmdBrowse[1] = browseButton(page, QStringLiteral("open"));
    netscapeRow->addWidget(cmdBrowse[1]);
    layout->addLayout(netscapeRow);
    addHeading(layout, page, QStringLiteral("Other External Applications  "));
    layout->addWidget(note(page, QStringLiteral("Set up additional browsers, browser versions, or other "
                                                "applications as external applications.")));
    lstExtApps = new QListWidget(page);
    lstExtApps->setObjectName(QStringLiteral("lstExtApps"));
    lstExtApps->setFixedHeight(96);
    layout->addWidget(lstExtApps);
    txtExtAppName =
        labelledEdit(page, layout, QStringLiteral("txtExtAppName"), QStringLiteral("Name (for Tooltip)"));
    auto* fileRow = new QHBoxLayout;
    txtFile[2] = labelledEdit(page, fileRow, QStringLiteral("txtFile_2"), QStringLiteral("Executable File"));
    cmdBrowse[2] = browseButton(page, QStringLiteral("open"));
    fileRow->addWidget(cmdBrowse[2]);
    layout->addLayout(fileRow);
    txtExtAppParam =
        labelledEdit(page, layout, QStringLiteral("txtExtAppParam"), QStringLiteral("Parameters"));
    layout->addWidget(
        note(page, QStringLiteral("TIP:  Enter %1 in the Parameters textbox to automatically insert "
                                  "the current document file path.")));
    layout->addStretch(1);
    connect(cmdBrowse[1], &QToolButton::clicked, this, [this] { cmdBrowse_Click(1); });
    connect(cmdBrowse[2], &QToolButton::clicked, this, [this] { cmdBrowse_Click(2); });
    connect(lstExtApps, &QListWidget::currentRowChanged, this, [this] { lstExtApps_Click(); });
    return page;
}

QWidget* frmSettings::buildSpellingPage() {
    auto* page = new QWidget(this);
    QVBoxLayout* layout = pageLayout(page);
    addHeading(layout, page, QStringLiteral("General Options  "));
    static const char* const names[] = {"chkSCAllCaps",     "chkSCMixedCase",   "chkSCCapped",
                                        "chkSCDomainNames", "chkSCMixedDigits", "chkSCNonAlpha"};
    // One check box per spelling rule: chkSpelling[i] goes with options::SpellingRules()[i], for
    // its caption now and its option in Form_Load and OK.
    for (std::size_t i = 0; i < chkSpelling.size(); ++i) {
        chkSpelling[i] = checkBox(page, layout, QString::fromLatin1(names[i]),
                                  QString::fromLatin1(options::SpellingRules()[i].Caption));
    }
    layout->addStretch(1);
    return page;
}

void frmSettings::placePages() {
    const int margin = 8;
    // The tab bar spans the dialog's width at its natural height. The pages fill the space between
    // it and the button row, with three margins taken off the height.
    tsTabStrip->setGeometry(margin, margin, width() - 2 * margin, tsTabStrip->sizeHint().height());
    const int top = tsTabStrip->geometry().bottom() + 1;
    const int buttonHeight = 26;
    const QRect area(margin, top, width() - 2 * margin, height() - top - buttonHeight - 3 * margin);
    for (QWidget* page : picFrame)
        page->setGeometry(area);
    // The Editor page stops where the sample starts, so the sample shows beneath the font boxes.
    schemes->layout()->activate();
    // At least 80 pixels high, even if the sample starts higher.
    picFrame[3]->setGeometry(area.left(), area.top(), area.width(), qMax(80, schemes->SampleTop() - 2));
    cmdCancel->setGeometry(width() - margin - 90, height() - margin - buttonHeight, 90, buttonHeight);
    cmdOK->setGeometry(cmdCancel->x() - margin - 90, cmdCancel->y(), 90, buttonHeight);
}

void frmSettings::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    placePages();
}

// ---- load ----

void frmSettings::Form_Load() {
    mainwindow::StageSteps steps(c.report);
    // Saves the scheme page's current state before loading, so Restore can go back to it.
    steps([&] { schemes->Remember(); });
    loadTable(steps);
    steps([&] { loadEditorFont(); });
    steps([&] {
        schemes->Load(
            options::NumericValue(c.setting(kGeneral, QStringLiteral("TagCase"), QStringLiteral("0"))),
            c.editorFont);
    });
    steps([&] {
        txtFile[1]->setText(c.setting(kExternal, QStringLiteral("NetscapePath"), QString()).trimmed());
    });
    steps([&] { loadExternalApps(); });
    // When there are no spelling rules to read from, every box starts unchecked.
    for (std::size_t i = 0; i < chkSpelling.size(); ++i) {
        steps([&] {
            const int value =
                c.spelling ? c.spelling->GetOption(SpellCheckSessionId, options::SpellingRules()[i].Option)
                           : 0;
            chkSpelling[i]->setChecked(value != 0);
        });
    }
    // Pages left unfilled must not be written back over the stored values.
    cmdOK->setEnabled(!steps.left());
    // Enables the startup file and folder controls to match the loaded options.
    opgStartupDocument_Click();
    opgStartupFolder_Click();
}

// Each row of the settings table runs as its own step. Text rows are trimmed and shown from their
// start. Option rows check the button whose id options::ControlValue gives for the stored text.
// Check rows are ticked when that value is 1.
void frmSettings::loadTable(mainwindow::StageSteps& steps) {
    for (const options::SettingRow& row : options::SettingsTable()) {
        steps([&] {
            const QString stored = c.setting(row.Section, row.Name, row.Default);
            if (row.Kind == options::SettingKind::Text) {
                auto* edit = findChild<QLineEdit*>(row.Control);
                edit->setText(stored.trimmed());
                edit->setCursorPosition(0);
            } else if (row.Kind == options::SettingKind::Option) {
                m_groups.value(row.Control)->button(options::ControlValue(row, stored))->setChecked(true);
            } else {
                findChild<QCheckBox*>(row.Control)->setChecked(options::ControlValue(row, stored) == 1);
            }
        });
    }
}

void frmSettings::loadEditorFont() {
    QStringList families;
    // The same family can be listed more than once, so duplicates are dropped and the rest sorted
    // without regard to case.
    modMain::EnumFonts([&](const QString& family) { families << family; });
    families.removeDuplicates();
    families.sort(Qt::CaseInsensitive);
    cboEditorFont->clear();
    cboEditorFont->addItems(families);
    // The size is shown as a whole number: 10.5 points gives "10".
    cboEditorFontSize->setEditText(QString::number(int(c.editorFont.pointSizeF())));
    // Matching ignores case and outer spaces, so a stored " arial" finds "Arial".
    const auto find = [&](const QString& face) {
        const QString wanted = face.trimmed().toUpper();
        for (int i = 0; i < families.size(); ++i) {
            if (families[i].trimmed().toUpper() == wanted)
                return i;
        }
        return -1;
    };
    // A face the system lists under another name (a substitute) is shown by that name; one it does not know
    // at all is kept as it is, so OK never writes or applies an empty face.
    int index = find(c.editorFont.family());
    if (index < 0)
        index = find(QFontInfo(c.editorFont).family());
    if (index < 0 && !c.editorFont.family().trimmed().isEmpty()) {
        cboEditorFont->insertItem(0, c.editorFont.family());
        index = 0;
    }
    cboEditorFont->setCurrentIndex(index);
}

void frmSettings::loadExternalApps() {
    // Signals are blocked while the list fills, so the rows being added do not reach
    // lstExtApps_Click. The setCurrentRow(0) after that does reach it and shows the first slot.
    lstExtApps->blockSignals(true);
    lstExtApps->clear();
    for (int n = 1; n <= options::ExternalAppSlots; ++n) {
        // m_extApps is used from index 1, so slot n is at m_extApps[n] and in list row n-1.
        m_extApps[std::size_t(n)] = options::ReadExternalApp(c.setting, n);
        const options::ExternalAppSlot& slot = m_extApps[std::size_t(n)];
        lstExtApps->addItem(slot.File.isEmpty() ? kUndefinedApp : slot.Name);
    }
    lstExtApps->blockSignals(false);
    lstExtApps->setCurrentRow(0);
}

// ---- handlers ----

void frmSettings::SelectTab(int tab) {
    tsTabStrip->setCurrentIndex(tab - 1);
}

int frmSettings::SelectedTab() const {
    return m_tab;
}

void frmSettings::tsTabStrip_Click(int previous, int tab) {
    // Leaving the Editor tab also hides the scheme page shown under it.
    if (previous >= 1 && previous <= 7)
        picFrame[std::size_t(previous - 1)]->hide();
    if (previous == kEditorTab)
        picFrame[kSyntaxTab - 1]->hide();
    m_tab = tab;
    // m_tab is stored even for a number out of range; only showing a page is skipped.
    if (tab < 1 || tab > 7)
        return;
    QWidget* page = picFrame[std::size_t(tab - 1)];
    const QList<QWidget*> schemeControls = schemes->SchemeControls();
    // On the Editor tab the scheme page shows as the sample below the font boxes. Its controls
    // lose keyboard focus there, and each earlier policy is saved so that the Syntax tab can give
    // it back.
    if (tab == kEditorTab) {
        for (QWidget* control : schemeControls) {
            m_schemeFocus.insert(control, control->focusPolicy());
            control->setFocusPolicy(Qt::NoFocus);
        }
        picFrame[kSyntaxTab - 1]->show();
        picFrame[kSyntaxTab - 1]->raise();
    } else if (tab == kSyntaxTab) {
        for (QWidget* control : schemeControls)
            control->setFocusPolicy(m_schemeFocus.value(control, control->focusPolicy()));
    }
    page->show();
    page->raise();
}

void frmSettings::opgStartupDocument_Click() {
    // The file controls work only for "Open a file...", the button with id 2.
    const bool openFile = m_groups.value(QStringLiteral("opgStartupDocument"))->checkedId() == 2;
    txtFile[0]->setEnabled(openFile);
    cmdBrowse[0]->setEnabled(openFile);
    findChild<QCheckBox*>(QStringLiteral("chkStartupDocumentOpenAsTemplate"))->setEnabled(openFile);
}

void frmSettings::opgStartupFolder_Click() {
    // The folder box works only for "Always begin in this folder...", the button with id 1.
    const bool fixed = m_groups.value(QStringLiteral("opgStartupFolder"))->checkedId() == 1;
    txtFolder->setEnabled(fixed);
    cmdFolderBrowse->setEnabled(fixed);
}

// index picks the path box: 0 the startup file, 1 the browser, 2 the selected external
// application. The browser box suggests a default file name when empty. The box changes only when
// the dialog returns true with a name.
void frmSettings::cmdBrowse_Click(int index) {
    QString name = txtFile[std::size_t(index)]->text();
    QString title;
    int mode = 257;
    if (index == 0) {
        mode = 577;
    } else if (index == 1) {
        if (name.trimmed().isEmpty())
            name = QStringLiteral("Netscape.exe");
        title = QStringLiteral("Locate the Netscape Executable File");
    } else {
        title = QStringLiteral("Locate the External Application Executable File");
    }
    if (modMain::ShowFileDialog(mode, name, QString(), modMain::ofnFileMustExist, title, this) &&
        !name.isEmpty())
        txtFile[std::size_t(index)]->setText(name);
}

void frmSettings::cmdFolderBrowse_Click() {
    const QString folder = modMain::BrowseForFolder(this);
    if (!folder.isEmpty())
        txtFolder->setText(folder);
}

// First stores the slot shown until now from its edit boxes and renames its list line, which shows
// the undefined text when no file is set. It then loads the newly current slot into the boxes.
// CurrentExtApp is 1-based; no current row gives 0, and nothing is loaded then.
void frmSettings::lstExtApps_Click() {
    if (CurrentExtApp >= 1 && CurrentExtApp <= options::ExternalAppSlots) {
        options::ExternalAppSlot& slot = m_extApps[std::size_t(CurrentExtApp)];
        slot.Name = txtExtAppName->text().trimmed();
        slot.File = txtFile[2]->text().trimmed();
        slot.Param = txtExtAppParam->text().trimmed();
        if (QListWidgetItem* line = lstExtApps->item(CurrentExtApp - 1))
            line->setText(slot.File.isEmpty() ? kUndefinedApp : slot.Name);
    }
    CurrentExtApp = lstExtApps->currentRow() + 1;
    if (CurrentExtApp < 1 || CurrentExtApp > options::ExternalAppSlots) {
        CurrentExtApp = 0;
        return;
    }
    const options::ExternalAppSlot& slot = m_extApps[std::size_t(CurrentExtApp)];
    txtExtAppName->setText(slot.Name);
    txtFile[2]->setText(slot.File);
    txtExtAppParam->setText(slot.Param);
}

QString frmSettings::fontSizeText() const {
    const QString text = cboEditorFontSize->currentText();
    // Example: "4" gives "10", while "12" is kept as typed.
    return options::NumericValue(text) < kSmallestFontSize ? QStringLiteral("10") : text;
}

void frmSettings::cboEditorFont_Click() {
    QFont font = schemes->SampleFont();
    font.setFamily(cboEditorFont->currentText());
    schemes->SetSampleFont(font);
}

void frmSettings::cboEditorFontSize_Change() {
    const int size = options::NumericValue(cboEditorFontSize->currentText());
    // An invalid size leaves the sample's font as it is until focus leaves the box.
    if (size < kSmallestFontSize)
        return;
    QFont font = schemes->SampleFont();
    font.setPointSize(size);
    schemes->SetSampleFont(font);
}

void frmSettings::cboEditorFontSize_LostFocus() {
    if (options::NumericValue(cboEditorFontSize->currentText()) < kSmallestFontSize)
        cboEditorFontSize->setEditText(QStringLiteral("10"));
    cboEditorFontSize_Change();
}

bool frmSettings::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == cboEditorFontSize || watched == cboEditorFontSize->lineEdit()) &&
        event->type() == QEvent::FocusOut)
        cboEditorFontSize_LostFocus();
    return QDialog::eventFilter(watched, event);
}

// ---- OK ----

void frmSettings::writeTable() {
    // Writes back every row that loadTable filled, in the table's order, each as text: trimmed
    // text, the checked button's id, or options::StoredText of 1 or 0 for a check box.
    const QList<options::SettingRow>& rows = options::SettingsTable();
    for (int i = 0; i < rows.size(); ++i) {
        const options::SettingRow& row = rows[i];
        QString text;
        if (row.Kind == options::SettingKind::Text) {
            text = findChild<QLineEdit*>(row.Control)->text().trimmed();
        } else if (row.Kind == options::SettingKind::Option) {
            const int selected = m_groups.value(row.Control)->checkedId();
            // A group with nothing selected keeps what is stored.
            text = selected >= 0 ? QString::number(selected) : c.setting(row.Section, row.Name, row.Default);
        } else {
            text = options::StoredText(row, findChild<QCheckBox*>(row.Control)->isChecked() ? 1 : 0);
        }
        c.write(row.Section, row.Name, text);
        if (row.Name == u"AlwaysShowDropDownTabstrip")
            modGDI::SetUseColorNames(findChild<QCheckBox*>(QStringLiteral("chkUseColorNames"))->isChecked());
    }
}

void frmSettings::applyFont(mainwindow::StageSteps& steps) {
    const QString face = cboEditorFont->currentText();
    const QString size = fontSizeText();
    // The box shows the size that is applied and stored, for example "10" in place of "4".
    cboEditorFontSize->setEditText(size);
    steps([&] { c.applyEditorFont(face, options::NumericValue(size)); });
    steps([&] { c.write(kEditor, QStringLiteral("FontName"), face); });
    steps([&] { c.write(kEditor, QStringLiteral("FontSize"), size); });
}

void frmSettings::writeExternalApps() {
    // Clearing the current row runs lstExtApps_Click, which stores the edits of the slot shown
    // before all slots are written.
    lstExtApps->setCurrentRow(-1);
    for (int n = 1; n <= options::ExternalAppSlots; ++n) {
        const options::ExternalAppSlot& slot = m_extApps[std::size_t(n)];
        const QString number = QString::number(n);
        // Keys are numbered from 1: Name1, File1 and Param1 up to the last slot.
        c.write(kExternal, QStringLiteral("Name") + number, slot.Name);
        c.write(kExternal, QStringLiteral("File") + number, slot.File);
        c.write(kExternal, QStringLiteral("Param") + number, slot.Param);
    }
}

void frmSettings::cmdOK_Click() {
    ChangesSaved = true;
    mainwindow::StageSteps steps(c.report);
    // Every write runs inside c.batch. A non-empty result is a message that is shown while the
    // dialog stays open.
    const QString failed = c.batch([&] {
        steps([&] { writeTable(); });
        applyFont(steps);
        steps([&] { c.write(kGeneral, QStringLiteral("TagCase"), QString::number(schemes->TagCase())); });
        // Keeps the scheme page's changes, so the Restore in done() and in the destructor does not
        // undo them.
        steps([&] { schemes->Keep(); });
        steps([&] {
            c.write(kGeneral, QStringLiteral("SyntaxSchemes"), modMain::CurrentSyntaxScheme().ToStoredText());
        });
        steps([&] { c.write(kExternal, QStringLiteral("NetscapePath"), txtFile[1]->text().trimmed()); });
        steps([&] { writeExternalApps(); });
        for (std::size_t i = 0; i < chkSpelling.size(); ++i) {
            steps([&] {
                if (c.spelling)
                    c.spelling->SetOption(SpellCheckSessionId, options::SpellingRules()[i].Option,
                                          chkSpelling[i]->isChecked() ? 1 : 0);
            });
        }
    });
    if (!failed.isEmpty()) {
        platform::MsgBox(failed, platform::vbExclamation | platform::vbOKOnly);
        return;
    }
    // If a step failed the dialog stays open, and its report has already been made through
    // c.report.
    if (!steps.left())
        accept();
}

void frmSettings::done(int result) {
    // Every way out but OK undoes the page's live tag case and colours; OK has kept them first.
    schemes->Restore();
    QDialog::done(result);
}
