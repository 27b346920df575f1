/*
 * Runs the six-page table wizard: data source, data format, setup, table attributes, cell
 * attributes and preview. cmdNext_Click moves through the pages and checks each one's input before
 * leaving it. Cells, the grid, and Selected, the position being edited, are shared by the pages
 * and by the sample grid, which reads both by reference. SelectCell first stores the cell editor
 * into the previously selected cell, so it is called before anything reads Cells. Reading, parsing
 * and writing markup run through LiveRun::AsideUnlessStopped on copies of the widgets' values, and
 * an empty result leaves the page as it was.
 */
#include "Dev/Plugins/TableWizard/frmTableWizard.h"

#include "Dev/Plugins/TableWizard/ImportData.h"
#include "Dev/Plugins/TableWizard/SampleGrid.h"
#include "Dev/Plugins/TableWizard/TableMarkup.h"
#include "Dev/Plugins/common/HostOutput.h"
#include "Dev/Plugins/common/IPluginHost.h"
#include "Dev/Plugins/common/PluginClass.h"
#include "Dev/Plugins/common/PreviewPage.h"
#include "Dev/Plugins/common/WizardText.h"
#include "Dev/Plugins/common/modPlugin.h"
#include "Dev/Plugins/common/modPluginGDI.h"
#include "controls/CharacterLimit.h"
#include "controls/HotButton.h"
#include "core/FileDialog.h"
#include "core/LiveRun.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>
#include <algorithm>
#include <optional>

namespace {

// The saved value defaults to "1" when read, so sample data is on the first time.
const QString kSetting = QStringLiteral("InsertSampleData");

// Lets the window catch up (paint, load) without taking the user's next
// click inside the step under way.
void LetPendingRun() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QCheckBox* AddCheck(QWidget* page, const QString& text, int left, int top, int width, int height) {
    auto* box = new QCheckBox(text, page);
    tq::frmPlugin::Place(box, left, top, width, height);
    return box;
}

QRadioButton* AddOption(QWidget* page, const QString& text, int left, int top, int width) {
    auto* option = new QRadioButton(text, page);
    // Every option has the same fixed height.
    tq::frmPlugin::Place(option, left, top, width, 360);
    return option;
}

QWidget* AddFrame(QWidget* page, const QString& caption, int left, int top, int width, int height) {
    auto* frame = new QFrame(page);
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    tq::frmPlugin::Place(frame, left, top, width, height);
    // The caption is created after the frame and fills its own background, so it covers the
    // frame's top line where it sits.
    auto* title = new QLabel(caption, page);
    title->setAutoFillBackground(true);
    tq::frmPlugin::Place(title, left + 120, top - 90, 0, 0);
    title->adjustSize();
    return frame;
}

HotButton* AddColorButton(QWidget* page, const QString& name, int color, int left, int top) {
    HotButton* button = modPluginGDI::NewColorButton(page, color);
    button->setObjectName(name);
    tq::frmPlugin::Place(button, left, top, 1125, 360);
    return button;
}

// Gives 1 or 0 for the cells' int flags and for the saved setting.
int Checked(const QCheckBox* box) {
    return box->isChecked() ? 1 : 0;
}

} // namespace

frmTableWizard::frmTableWizard() : frmPlugin(QStringLiteral("Table Wizard"), 6) {
    UsePageFont();
    BuildSourcePage();
    BuildFormatPage();
    BuildSetupPage();
    BuildTablePage();
    BuildCellPage();
    BuildPreviewPage();
    // The sample grid belongs to the form rather than to a page, so it can be shown over both the
    // setup page and the cell page.
    picSample = new SampleGrid(Cells, Selected, this);
    picSample->setObjectName(QStringLiteral("picSample"));
    Place(picSample, 2145, 480, 4365, 2280);
    picSample->hide();
    connect(picSample, &SampleGrid::CellPressed, this,
            [this](int column, int row) { modPlugin::Skip([&] { CellPressed(column, row); }); });
}

QLabel* frmTableWizard::AddLabel(QWidget* page, const QString& text, int left, int top, int width,
                                 int height) {
    auto* label = new QLabel(text, page);
    if (width > 0) {
        // A one-line label keeps its line whole rather than losing its end.
        label->setWordWrap(height > 270);
        Place(label, left, top, width, height);
    } else {
        // With no width given, the label takes the size of its text.
        Place(label, left, top, 0, 0);
        label->adjustSize();
    }
    return label;
}

QLineEdit* frmTableWizard::AddText(QWidget* page, const QString& name, int left, int top, int width) {
    auto* box = new QLineEdit(page);
    box->setObjectName(name);
    Place(box, left, top, width, 315);
    return box;
}

QComboBox* frmTableWizard::AddCombo(QWidget* page, const QStringList& items, int left, int top) {
    auto* combo = new QComboBox(page);
    combo->setEditable(true);
    combo->addItems(items);
    combo->setCurrentIndex(0);
    Place(combo, left, top, 1215, 315);
    return combo;
}

QScrollBar* frmTableWizard::AddSpin(QWidget* page, int left, int top, QLabel*& label, int labelLeft,
                                    int labelTop) {
    auto* spin = new QScrollBar(Qt::Vertical, page);
    // The top end is the largest value: the upper arrow raises it.
    spin->setInvertedAppearance(true);
    spin->setSingleStep(1);
    // A page step of 1 makes a click on the trough move the value by one, the same as an arrow.
    spin->setPageStep(1);
    Place(spin, left, top, 195, 330);
    label = new QLabel(page);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    // The number is right-aligned and its label starts 150 to the left, so a value of up to three
    // digits grows leftward from the arrows.
    Place(label, labelLeft - 150, labelTop, 375, 195);
    return spin;
}

void frmTableWizard::BuildSourcePage() {
    QWidget* page = picFrame(0);
    AddLabel(page,
             QStringLiteral(
                 "The Table Wizard provides a graphical user interface for designing tables.  It has the "
                 "ability to import data from a variety of sources, allows for intuitive design of table "
                 "layouts and cell attributes, and lets you preview your table before you insert it."),
             0, -30, 5085, 795);
    AddLabel(page,
             QStringLiteral(
                 "The first step in the wizard is to import data for your table.  If you would like to "
                 "import data, select the import method below.  You can always manually enter or modify "
                 "data into each cell in the proceeding steps."),
             0, 765, 5085, 780);
    const QStringList captions = {
        QStringLiteral("Do not import data from any sources"),
        QStringLiteral("Import data from the selection in the current open document"),
        QStringLiteral("Import data from the clipboard"),
        QStringLiteral("Import data from the following file...")};
    // The option's index is the import choice that ImportChoice returns: 0 none, 1 the selection,
    // 2 the clipboard, 3 a file.
    for (int i = 0; i < 4; ++i) {
        opgImport[i] = AddOption(page, captions[i], 270, 1545 + 300 * i, 4770);
        opgImport[i]->setObjectName(QStringLiteral("opgImport%1").arg(i));
        connect(opgImport[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) {
                // Only the file option enables the path box and its browse button.
                txtFile->setEnabled(i == 3);
                cmdBrowse->setEnabled(i == 3);
            }
        });
    }
    txtFile = AddText(page, QStringLiteral("txtFile"), 855, 2805, 3735);
    CharacterLimit::Apply(txtFile, 250);
    txtFile->setEnabled(false);
    cmdBrowse = new QToolButton(page);
    cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
    cmdBrowse->setEnabled(false);
    Place(cmdBrowse, 4620, 2820, 315, 315);
    connect(cmdBrowse, &QToolButton::clicked, this, [this] { modPlugin::Skip([this] { Browse(); }); });
}

void frmTableWizard::BuildFormatPage() {
    QWidget* page = picFrame(1);
    AddLabel(page,
             QStringLiteral(
                 "The raw data has been loaded into the text box below.  You may make changes to the data, "
                 "if necessary.  "),
             0, -30, 5085, 465);
    txtData = new QPlainTextEdit(page);
    txtData->setObjectName(QStringLiteral("txtData"));
    // Without wrapping, each line of data stays one line on screen, as it is one row in
    // line-delimited formats.
    txtData->setLineWrapMode(QPlainTextEdit::NoWrap);
    Place(txtData, 270, 465, 4575, 1560);
    AddLabel(page, QStringLiteral("Select the way the table data is formatted..."), 0, 2130, 5085, 270);
    const QStringList captions = {QStringLiteral("Comma delimited"), QStringLiteral("Line feed delimited"),
                                  QStringLiteral("Tab delimited")};
    const int lefts[] = {120, 1815, 3630};
    const int widths[] = {1680, 1785, 1500};
    for (int i = 0; i < 3; ++i) {
        opgDelimiter[i] = AddOption(page, captions[i], lefts[i], 2355, widths[i]);
        opgDelimiter[i]->setObjectName(QStringLiteral("opgDelimiter%1").arg(i));
        connect(opgDelimiter[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // The option's index is taken directly as the Format value, which relies on the enum
            // and the options sharing their order.
            if (on)
                WizardText::SetBoxText(txtDelimiter, ImportData::Example(ImportData::Format(i)));
        });
    }
    txtDelimiter = new QPlainTextEdit(page);
    txtDelimiter->setReadOnly(true);
    txtDelimiter->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtDelimiter->setBackgroundRole(QPalette::Button);
    Place(txtDelimiter, 270, 2745, 4575, 1095);
}

void frmTableWizard::BuildSetupPage() {
    QWidget* page = picFrame(2);
    AddLabel(page, QStringLiteral("Rows"), 4620, 1575);
    vsbRows = AddSpin(page, 4860, 1830, lblRows, 4575, 1890);
    AddLabel(page, QStringLiteral("Columns"), 2715, 2475);
    vsbColumns = AddSpin(page, 3645, 2415, lblColumns, 3360, 2475);
    AddLabel(page, QStringLiteral("Row Span"), 4575, 405, 495, 435);
    vsbRowspan = AddSpin(page, 4860, 870, lblRowspan, 4575, 930);
    AddLabel(page, QStringLiteral("Column Span"), 615, 2475);
    vsbColspan = AddSpin(page, 1890, 2415, lblColspan, 1605, 2475);
    AddLabel(page, QStringLiteral("Use the Rows/Columns arrows to set the number of rows and columns."), 0,
             2760, 5085, 390);
    AddLabel(
        page,
        QStringLiteral("Select a cell by clicking on it.  Once a cell is selected, use the Row/Column Span "
                       "arrows to set the Rowspan and Colspan of the cell."),
        0, 3180, 4830, 615);
    vsbRows->setObjectName(QStringLiteral("vsbRows"));
    vsbColumns->setObjectName(QStringLiteral("vsbColumns"));
    vsbColspan->setObjectName(QStringLiteral("vsbColspan"));
    vsbRowspan->setObjectName(QStringLiteral("vsbRowspan"));
    lblColspan->setObjectName(QStringLiteral("lblColspan"));
    lblRowspan->setObjectName(QStringLiteral("lblRowspan"));
    // Rows and columns run from 1 to kLargestSize and start at 2, matching the 2 by 2 grid that
    // Form_Load creates.
    for (QScrollBar* spin : {vsbRows, vsbColumns}) {
        spin->setRange(1, ImportData::kLargestSize);
        spin->setValue(2);
    }
    lblRows->setText(QStringLiteral("2"));
    lblColumns->setText(QStringLiteral("2"));
    // The span arrows begin with no room. UpdateSpanLimits widens them once a cell is selected.
    for (QScrollBar* spin : {vsbColspan, vsbRowspan}) {
        spin->setRange(1, 1);
        spin->setValue(1);
    }
    lblColspan->setText(QStringLiteral("1"));
    lblRowspan->setText(QStringLiteral("1"));
    // The handlers are connected only after the starting values are set, so setting up the page
    // runs none of them.
    const auto wire = [this](QScrollBar* spin, void (frmTableWizard::*handler)(int)) {
        connect(spin, &QScrollBar::valueChanged, this,
                [this, handler](int value) { modPlugin::Skip([&] { (this->*handler)(value); }); });
    };
    wire(vsbRows, &frmTableWizard::RowsChanged);
    wire(vsbColumns, &frmTableWizard::ColumnsChanged);
    wire(vsbColspan, &frmTableWizard::ColspanChanged);
    wire(vsbRowspan, &frmTableWizard::RowspanChanged);
}

void frmTableWizard::BuildTablePage() {
    QWidget* page = picFrame(3);
    AddLabel(page, QStringLiteral("Enter attribute values for the table in the fields below."), 0, -30, 5085,
             255);
    QWidget* layout = AddFrame(page, QStringLiteral("Layout"), 0, 285, 5130, 1605);
    AddLabel(layout, QStringLiteral("Width"), 765, 300);
    txtWidth = AddText(layout, QStringLiteral("txtWidth"), 1290, 255, 495);
    AddLabel(layout, QStringLiteral("Cell Spacing"), 3045, 300);
    txtCellspacing = AddText(layout, QStringLiteral("txtCellspacing"), 4035, 255, 495);
    AddLabel(layout, QStringLiteral("Alignment"), 495, 675);
    // The blank first item leaves the attribute out. The combo is editable, so any other value can
    // also be typed.
    cboAlign = AddCombo(layout, {QString(), "Left", "Center", "Right"}, 1290, 615);
    cboAlign->setObjectName(QStringLiteral("cboAlign"));
    AddLabel(layout, QStringLiteral("Cell Padding"), 3045, 660);
    txtCellpadding = AddText(layout, QStringLiteral("txtCellpadding"), 4035, 615, 495);
    chkBGColor = AddCheck(layout, QStringLiteral("Background Color"), 1290, 1110, 2220, 300);
    chkBGColor->setObjectName(QStringLiteral("chkBGColor"));
    // This starting colour matches TableAttributes' default BGColor.
    hbBGColor = AddColorButton(layout, QStringLiteral("hbBGColor"), 0xC0C0C0, 2940, 1080);
    QWidget* border = AddFrame(page, QStringLiteral("Border"), 0, 1935, 5130, 1110);
    AddLabel(border, QStringLiteral("Size"), 375, 300);
    txtBorder = AddText(border, QStringLiteral("txtBorder"), 780, 255, 495);
    AddLabel(border, QStringLiteral("Frame"), 1590, 315);
    cboFrame = AddCombo(
        border, {QString(), "Border", "Void", "Above", "Below", "HSides", "LHS", "RHS", "VSides", "Box"},
        2130, 255);
    cboFrame->setObjectName(QStringLiteral("cboFrame"));
    AddLabel(border, QStringLiteral("Rules"), 1620, 675);
    cboRules = AddCombo(border, {QString(), "None", "Groups", "Rows", "Cols", "All"}, 2130, 615);
    cboRules->setObjectName(QStringLiteral("cboRules"));
    chkBorderColor = AddCheck(border, QStringLiteral("Color:"), 3660, 270, 1170, 300);
    chkBorderColor->setObjectName(QStringLiteral("chkBorderColor"));
    hbBorderColor = AddColorButton(border, QStringLiteral("hbBorderColor"), 0, 3660, 600);
}

void frmTableWizard::BuildCellPage() {
    QWidget* page = picFrame(4);
    // Beside the grid there is little room: the text ends at the page's edge
    // and is as wide as its longest word, so that no word loses its end.
    QLabel* help =
        AddLabel(page, QStringLiteral("Select a cell by clicking on it.  Enter its attributes below."), 4485,
                 420, 675, 1950);
    // The width is the larger of the label's own width and its longest word. Example: a 60-pixel
    // word in a 45-pixel label widens it to 60 and places it at Twips(5130) - 60.
    int widest = help->width();
    for (const QString& word : help->text().split(u' ', Qt::SkipEmptyParts))
        widest = std::max(widest, help->fontMetrics().horizontalAdvance(word));
    help->setGeometry(Twips(5130) - widest, help->y(), widest, help->height());
    AddLabel(page, QStringLiteral("Content"), 315, 2445);
    txtTDContent = AddText(page, QStringLiteral("txtTDContent"), 960, 2400, 2925);
    chkTDHeader = AddCheck(page, QStringLiteral("Header"), 4185, 2400, 1230, 315);
    chkTDHeader->setObjectName(QStringLiteral("chkTDHeader"));
    QWidget* alignment = AddFrame(page, QStringLiteral("Alignment"), 0, 2760, 2325, 1080);
    AddLabel(alignment, QStringLiteral("Horizontal"), 150, 315);
    cboTDAlign = AddCombo(alignment, {QString(), "Left", "Center", "Right"}, 960, 255);
    cboTDAlign->setObjectName(QStringLiteral("cboTDAlign"));
    AddLabel(alignment, QStringLiteral("Vertical"), 330, 675);
    cboTDVAlign = AddCombo(alignment, {QString(), "Top", "Middle", "Bottom", "Baseline"}, 960, 615);
    cboTDVAlign->setObjectName(QStringLiteral("cboTDVAlign"));
    QWidget* other = AddFrame(page, QStringLiteral("Other Attributes"), 2445, 2760, 2685, 1080);
    chkTDNoWrap = AddCheck(other, QStringLiteral("No Wrap"), 165, 270, 1140, 300);
    chkTDNoWrap->setObjectName(QStringLiteral("chkTDNoWrap"));
    AddLabel(other, QStringLiteral("Width"), 180, 660);
    txtTDWidth = AddText(other, QStringLiteral("txtTDWidth"), 705, 615, 495);
    chkTDBGColor = AddCheck(other, QStringLiteral("BG Color:"), 1425, 270, 1170, 300);
    chkTDBGColor->setObjectName(QStringLiteral("chkTDBGColor"));
    hbTDBGColor = AddColorButton(other, QStringLiteral("hbTDBGColor"), 0xC0C0C0, 1425, 600);
}

void frmTableWizard::BuildPreviewPage() {
    QWidget* page = picFrame(5);
    AddLabel(
        page,
        QStringLiteral("A sample of what your table will look like is displayed below.  Please review it and "
                       "press Finish to insert the code into your document.  "),
        0, -30, 5070, 480);
    chkInsertSampleData =
        AddCheck(page, QStringLiteral("Insert sample data into empty cells (for previewing only)"), 270, 465,
                 4680, 270);
    chkInsertSampleData->setObjectName(QStringLiteral("chkInsertSampleData"));
    connect(chkInsertSampleData, &QCheckBox::toggled, this, [this] {
        // Setting the check in Form_Load fires this handler before Loaded is true, so no preview
        // is built then.
        if (Loaded)
            modPlugin::Skip([this] { ShowPreview(); });
    });
    brwWebBrowser = new PreviewPage(page);
    brwWebBrowser->Widget()->setObjectName(QStringLiteral("brwWebBrowser"));
    Place(brwWebBrowser->Widget(), 270, 855, 4560, 2985);
}

void frmTableWizard::Form_Load() {
    tq::IPluginHost* host = modPlugin::Host();
    modPlugin::Skip(
        [&] { cmdBrowse->setIcon(QIcon(host->Plugin_LoadResPicture(QStringLiteral("open"), 1))); });
    modPlugin::Skip([&] {
        const QString setting = host->Plugin_GetRegEntry(QString(), kSetting, QStringLiteral("1"));
        // Any nonzero whole number in the setting checks the box.
        chkInsertSampleData->setChecked(WizardText::WholeNumber(setting) != 0);
    });
    GoToPage(0);
    // The grid is replaced before SelectCell(0, 0), which clears the selection and disables the
    // span arrows.
    Cells = CellGrid(2, 2);
    SelectCell(0, 0);
    Redraw();
    modPlugin::Skip([&] {
        // Its length tells: the text of a page-long selection is read only
        // when it is imported.
        const bool hasSelection = host->Plugin_CurrentDocumentSelLength() > 0;
        opgImport[1]->setEnabled(hasSelection);
        // Without a selection, its option is disabled and "no import" is checked instead.
        opgImport[hasSelection ? 1 : 0]->setChecked(true);
    });
    // Checking the first delimiter fills in its example text through the option's handler.
    opgDelimiter[0]->setChecked(true);
    // This is set last, so the handlers guarded by Loaded stay quiet during loading.
    Loaded = true;
}

void frmTableWizard::Form_Unload() {
    modPlugin::Skip([this] {
        modPlugin::Host()->Plugin_SaveRegEntry(QString(), kSetting,
                                               QString::number(Checked(chkInsertSampleData)));
    });
    // The setting is saved first, then pending events are allowed to run before the form closes.
    LetPendingRun();
}

void frmTableWizard::GoToPage(int Page) {
    struct Step {
        const char* header;
        bool previous, next, finish;
    };
    // Indexed by page: the header and whether Previous, Next and Finish are enabled. Finish is
    // enabled from the setup page onward.
    static const Step steps[] = {
        {"Table Data Source", false, true, false},   {"Table Data Format", true, true, false},
        {"Table Setup", true, true, true},           {"Table Attributes", true, true, true},
        {"Table Cell Attributes", true, true, true}, {"Table Preview", true, false, true}};
    const Step& step = steps[Page];
    ShowStep(QString::fromLatin1(step.header), step.previous, step.next, step.finish, Page);
    // The grid is raised so that it lies above the page frame it is shown over.
    picSample->setVisible(Page == 2 || Page == 4);
    picSample->raise();
    // The control to focus on each page; page 0 focuses nothing.
    QWidget* focus[] = {nullptr, txtData, cmdNext(), txtWidth, cmdNext(), cmdFinish()};
    if (focus[Page] != nullptr)
        focus[Page]->setFocus();
    CurrentPage = Page;
}

void frmTableWizard::cmdNext_Click() {
    switch (CurrentPage) {
    case 0:
        // With no import, the format page is skipped; cmdPrevious_Click skips it the same way
        // going back.
        if (opgImport[0]->isChecked())
            GoToPage(2);
        else if (LoadImportData())
            GoToPage(1);
        break;
    case 1:
        if (ParseImportData())
            GoToPage(2);
        break;
    case 2:
        GoToPage(3);
        break;
    case 3:
        // The table's numbers must read as numbers before the cell page opens.
        if (!NumbersRead(CheckTableNumbers(TableFields())))
            break;
        // The cell page needs a selected cell, so when there is none the top-left cell is
        // selected.
        if (Selected.x() == 0) {
            SelectCell(1, 1);
            Redraw();
        }
        GoToPage(4);
        break;
    case 4:
        // The preview page opens only when a preview could be built.
        if (ShowPreview())
            GoToPage(5);
        break;
    default:
        break;
    }
}

void frmTableWizard::cmdPrevious_Click() {
    if (CurrentPage == 2)
        GoToPage(opgImport[0]->isChecked() ? 0 : 1);
    else if (CurrentPage > 0)
        GoToPage(CurrentPage - 1);
}

void frmTableWizard::cmdFinish_Click() {
    // Selecting the same cell again stores the editor's last edits into Cells before the markup is
    // written.
    SelectCell(Selected.x(), Selected.y());
    // The inserted markup never carries sample data, whatever the preview check says.
    const std::optional<CheckedMarkup> made = MarkupAside(false);
    if (!made || !NumbersRead(made->warning))
        return;
    // If the host takes no text, the wizard stays open with its work intact.
    if (!HostOutput::ReplaceSelection(made->markup)) {
        modPlugin::Warn(QStringLiteral("Please open a document that can take the text."));
        return;
    }
    Finish();
}

bool frmTableWizard::NumbersRead(const QString& warning) {
    if (warning.isEmpty())
        return true;
    modPlugin::Warn(warning);
    return false;
}

int frmTableWizard::ImportChoice() const {
    // Returns the first checked option from 1 to 3, or 0 when none of them is checked.
    for (int i = 1; i < 4; ++i)
        if (opgImport[i]->isChecked())
            return i;
    return 0;
}

bool frmTableWizard::LoadImportData() {
    ImportData::Loaded given;
    const int choice = ImportChoice();
    switch (choice) {
    case 1:
        // The selection's text is read only at this point, not when the page is shown.
        given.text = modPlugin::Host()->Plugin_CurrentDocumentSelText();
        break;
    case 2:
        given = ImportData::FromClipboard(ImportData::ClipboardText(QApplication::clipboard()->mimeData()));
        break;
    case 3:
        // The file is read inside the aside run below, not here.
        break;
    default:
        // Returns false without any warning.
        return false;
    }
    // Data no format can take is refused before the box lays it out, which
    // for a megabyte can take seconds. Reading and sizing a megabyte take a
    // tenth of a second: beside the window, which stays live and offers
    // Cancel, which leaves the page as it was.
    const std::optional<ImportData::Loaded> read = modMain::LiveRun::AsideUnlessStopped(
        QStringLiteral("Reading the data..."),
        [given = std::move(given), path = choice == 3 ? std::optional(txtFile->text()) : std::nullopt] {
            ImportData::Loaded loaded = path ? ImportData::ReadFile(*path) : given;
            if (loaded.warning.isEmpty())
                loaded.warning = ImportData::CheckSize(loaded.text);
            return loaded;
        });
    if (!read)
        return false;
    const ImportData::Loaded& loaded = *read;
    // A path that names no file or no text file, or data refused as too
    // large, leaves the data box as it was.
    if (loaded.warning != ImportData::kNoFile && loaded.warning != ImportData::kNotText &&
        loaded.warning != ImportData::kTooLarge)
        WizardText::SetBoxText(txtData, loaded.text);
    if (!loaded.warning.isEmpty()) {
        modPlugin::Warn(loaded.warning);
        return false;
    }
    // Lets the filled box paint before the page changes.
    LetPendingRun();
    return true;
}

bool frmTableWizard::ParseImportData() {
    int format = 0;
    // The last checked option wins; with none checked, the format is comma-delimited.
    for (int i = 0; i < 3; ++i)
        if (opgDelimiter[i]->isChecked())
            format = i;
    // A megabyte of data takes a tenth of a second to cut into cells: beside
    // the window, which stays live and offers Cancel, which leaves the cells
    // as they were.
    std::optional<ImportData::Imported> imported = modMain::LiveRun::AsideUnlessStopped(
        QStringLiteral("Reading the data's cells..."), [text = txtData->toPlainText(), format] {
            return ImportData::Import(text, ImportData::Format(format));
        });
    if (!imported)
        return false;
    if (!imported->warning.isEmpty()) {
        modPlugin::Warn(imported->warning);
        return false;
    }
    // The old cells are gone: the editor is not stored into the new ones.
    Selected = QPoint();
    Cells = std::move(imported->grid);
    // setValue fires RowsChanged and ColumnsChanged only when the count differs; Selected is
    // already cleared, so nothing is stored then. The labels are set below in case the value did
    // not change.
    vsbRows->setValue(Cells.Rows());
    vsbColumns->setValue(Cells.Columns());
    lblRows->setText(QString::number(Cells.Rows()));
    lblColumns->setText(QString::number(Cells.Columns()));
    SelectCell(0, 0);
    Redraw();
    return true;
}

void frmTableWizard::Browse() {
    modMain::FileDialog dialog(this, QStringLiteral("Open data file"), txtFile->text());
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("HTML Files (*.txt)"), QStringLiteral("All Files (*)")});
    // A cancelled dialog returns an empty list, so value(0) is empty and the box is left
    // unchanged.
    const QString path = dialog.Run().value(0);
    if (!path.isEmpty())
        txtFile->setText(path);
}

void frmTableWizard::StoreEditor() {
    // Nothing is stored when there is no selection, or when resizing has left the selected
    // position outside the grid.
    if (Selected.x() <= 0 || !Cells.Contains(Selected.x(), Selected.y()))
        return;
    TableCell& cell = Cells.Cell(Selected.x(), Selected.y());
    cell.Content = txtTDContent->text();
    cell.Header = Checked(chkTDHeader);
    // The combos are editable, so currentText carries typed values as well as listed ones.
    cell.Align = cboTDAlign->currentText();
    cell.VAlign = cboTDVAlign->currentText();
    cell.NoWrap = Checked(chkTDNoWrap);
    cell.Width = txtTDWidth->text();
    cell.BGColorOn = Checked(chkTDBGColor);
    cell.BGColor = hbTDBGColor->Color();
}

void frmTableWizard::UpdateSpanLimits(QScrollBar* spin, QLabel* label, int largest, int value) {
    label->setText(QString::number(value));
    // QScrollBar pulls the value into the new range. Example: a span of 3 with a largest span of 2
    // is shown as 2 by the arrows, even though the label reads 3.
    spin->setRange(1, largest);
    spin->setValue(value);
    spin->setEnabled(true);
}

void frmTableWizard::SelectCell(int Column, int Row) {
    StoreEditor();
    // Column 0 or an off-grid position means no selection: the span labels read 0 and the arrows
    // are disabled.
    if (Column <= 0 || !Cells.Contains(Column, Row)) {
        Selected = QPoint();
        lblColspan->setText(QStringLiteral("0"));
        lblRowspan->setText(QStringLiteral("0"));
        vsbColspan->setEnabled(false);
        vsbRowspan->setEnabled(false);
        return;
    }
    // The editor and both span arrows refer to the position that Cells.OwnerOf returns, not
    // necessarily the one that was pressed.
    Selected = Cells.OwnerOf(Column, Row);
    const TableCell& cell = Cells.Cell(Selected.x(), Selected.y());
    // Changing the arrows' range and value emits valueChanged. These flags make the span handlers
    // return, so they don't set a span again and re-enter SelectCell.
    SkipColspanChange = SkipRowspanChange = true;
    UpdateSpanLimits(vsbColspan, lblColspan, Cells.MaxColspan(Selected.x(), Selected.y()), cell.Colspan);
    UpdateSpanLimits(vsbRowspan, lblRowspan, Cells.MaxRowspan(Selected.x(), Selected.y()), cell.Rowspan);
    SkipColspanChange = SkipRowspanChange = false;
    txtTDContent->setText(cell.Content);
    chkTDHeader->setChecked(cell.Header != 0);
    cboTDAlign->setEditText(cell.Align);
    cboTDVAlign->setEditText(cell.VAlign);
    chkTDNoWrap->setChecked(cell.NoWrap != 0);
    txtTDWidth->setText(cell.Width);
    chkTDBGColor->setChecked(cell.BGColorOn != 0);
    hbTDBGColor->setColor(cell.BGColor);
}

void frmTableWizard::Redraw() {
    // The repaint reads Cells and Selected directly, so it must follow any change to them.
    picSample->update();
}

void frmTableWizard::ColspanChanged(int value) {
    if (SkipColspanChange)
        return;
    lblColspan->setText(QString::number(value));
    // With no cell selected, only the label changes.
    if (Selected.x() == 0)
        return;
    Cells.SetColspan(Selected.x(), Selected.y(), value);
    // Selecting the cell again stores the editor and recomputes both span limits, since a new
    // colspan changes the room left for the rowspan.
    SelectCell(Selected.x(), Selected.y());
    Redraw();
}

void frmTableWizard::RowspanChanged(int value) {
    if (SkipRowspanChange)
        return;
    lblRowspan->setText(QString::number(value));
    if (Selected.y() == 0)
        return;
    Cells.SetRowspan(Selected.x(), Selected.y(), value);
    SelectCell(Selected.x(), Selected.y());
    Redraw();
}

void frmTableWizard::ColumnsChanged(int value) {
    lblColumns->setText(QString::number(value));
    if (Selected.x() > value) {
        // The selected cell goes with its column: nothing to store it into.
        Selected = QPoint();
    }
    Cells.SetColumns(value);
    // A selection that is kept is reloaded, because its span limits may have changed with the new
    // column count.
    SelectCell(Selected.x(), Selected.y());
    Redraw();
}

void frmTableWizard::RowsChanged(int value) {
    lblRows->setText(QString::number(value));
    if (Selected.y() > value)
        Selected = QPoint();
    Cells.SetRows(value);
    SelectCell(Selected.x(), Selected.y());
    Redraw();
}

void frmTableWizard::CellPressed(int column, int row) {
    SelectCell(column, row);
    Redraw();
    // Only on the cell page does a press move focus to the content box.
    if (CurrentPage == 4)
        txtTDContent->setFocus();
}

TableAttributes frmTableWizard::TableFields() const {
    // The values follow TableAttributes' field order: Border comes first, then Width.
    return {txtBorder->text(),           txtWidth->text(),        cboAlign->currentText(),
            txtCellspacing->text(),      txtCellpadding->text(),  cboFrame->currentText(),
            cboRules->currentText(),     chkBGColor->isChecked(), hbBGColor->Color(),
            chkBorderColor->isChecked(), hbBorderColor->Color()};
}

std::optional<CheckedMarkup> frmTableWizard::MarkupAside(bool Preview) const {
    return modMain::LiveRun::AsideUnlessStopped(
        QStringLiteral("Writing the table..."),
        [cells = Cells, table = TableFields(), sample = Preview && chkInsertSampleData->isChecked()] {
            return CheckedTableHTML(cells, table, sample);
        });
}

bool frmTableWizard::ShowPreview() {
    // Stores the editor's last edits before the markup is written.
    SelectCell(Selected.x(), Selected.y());
    const std::optional<CheckedMarkup> made = MarkupAside(true);
    if (!made || !NumbersRead(made->warning))
        return false;
    // If the preview can't be shown, the page does not change.
    return brwWebBrowser->ShowSample(QStringLiteral("Table"), made->markup);
}

TQ_WIZARD_PLUGIN(frmTableWizard)
