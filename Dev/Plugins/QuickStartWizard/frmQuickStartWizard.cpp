/*
 * Lays out the two-page quick start wizard, gathers its fields into a QuickStartInput and, on
 * Finish, writes the built page into a newly opened host document. The constructor places every
 * control on page 0 (title, background picture, colours, margins) and page 1 (doctype, meta
 * fields, refresh) in fixed units. Form_Load then sets the browse icon, shows step 0 and fills the
 * URL combo. GoToStep keeps m_currentStep matched to the page shown. Finish checks the seconds
 * box, opens a new document, replaces its selection and records the URL, stopping at the first
 * step that fails.
 */
#include "Dev/Plugins/QuickStartWizard/frmQuickStartWizard.h"

#include "Dev/Plugins/common/HostOutput.h"
#include "Dev/Plugins/common/WizardText.h"
#include "Dev/Plugins/common/modPlugin.h"
#include "Dev/Plugins/common/modPluginGDI.h"
#include "controls/CharacterLimit.h"
#include "controls/FileAddressNote.h"
#include "controls/HotButton.h"
#include "core/Dialogs.h"
#include "core/Paths.h"
#include "platform/VbConvert.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Sets the object name and returns the same pointer, so a control can be created, named and stored
// in one expression.
template <class T> T* named(T* control, const char* name) {
    control->setObjectName(QLatin1String(name));
    return control;
}

// Captions are not stored. Each one has a fixed height of 255.
QLabel* label(QWidget* page, const QString& text, int left, int top, int width) {
    auto* caption = new QLabel(text, page);
    tq::frmPlugin::Place(caption, left, top, width, 255);
    return caption;
}

QLineEdit* textBox(QWidget* page, const char* name, int left, int top, int width) {
    auto* box = named(new QLineEdit(page), name);
    // The height 315 matches the browse button and the combo boxes, so the controls on a row line
    // up.
    tq::frmPlugin::Place(box, left, top, width, 315);
    return box;
}

// A check box with the colour button beside it, on one row.
QCheckBox* colorCheck(QWidget* page, const char* name, const QString& caption, int left, int top) {
    auto* check = named(new QCheckBox(caption, page), name);
    // The width makes each check box reach its colour button. In the left column, 0 + 1830 meets
    // the button at 1830; in the right column, 2670 + 1600 meets the button at 4270.
    tq::frmPlugin::Place(check, left, top, left == 0 ? 1830 : 1600, 300);
    return check;
}

HotButton* colorButton(QWidget* page, const char* name, int color, int left, int top) {
    HotButton* button = named(modPluginGDI::NewColorButton(page, color), name);
    // Each button sits 15 units above its check box (1365 against 1380) and is 330 high, against
    // the check box's 300.
    tq::frmPlugin::Place(button, left, top, 840, 330);
    return button;
}

} // namespace

frmQuickStartWizard::frmQuickStartWizard() : frmPlugin(QStringLiteral("Quick Start Wizard"), 2) {
    // The pages are built here, so cmdBrowse0 and cboURL0 already exist when Form_Load uses them.
    buildPropertiesPage();
    buildMetaPage();
}

void frmQuickStartWizard::buildPropertiesPage() {
    QWidget* page = picFrame(0);
    auto* intro =
        new QLabel(QStringLiteral("Please specify the properties of the page you'd like to create..."), page);
    intro->setWordWrap(true);
    Place(intro, 0, 0, 5100, 420);
    label(page, QStringLiteral("Document Title"), 0, 525, 1500);
    txtTitle = textBox(page, "txtTitle", 1550, 480, 3500);
    label(page, QStringLiteral("BG Image"), 0, 945, 1500);
    txtFile0 = textBox(page, "txtFile0", 1550, 900, 3100);
    cmdBrowse0 = named(new QPushButton(page), "cmdBrowse0");
    // This keeps the button from becoming the default while it has focus, so Enter does not open
    // the file dialog.
    cmdBrowse0->setAutoDefault(false);
    Place(cmdBrowse0, 4710, 900, 345, 315);
    connect(cmdBrowse0, &QPushButton::clicked, this,
            [this] { modPlugin::Skip([this] { cmdBrowse_Click(); }); });
    // The new page has no folder: a picture named by its full path would not
    // show in the program, and the user hears so beneath the page's fields.
    Place(FileAddressNote::Follow(page, txtFile0, false, BackgroundAddress), 0, 3150, 5100, 690);

    chkBGColor = colorCheck(page, "chkBGColor", QStringLiteral("BG Color"), 0, 1380);
    hbBGColor = colorButton(page, "hbBGColor", 0xFFFFFF, 1830, 1365);
    label(page, QStringLiteral("Left Margin"), 2700, 1410, 1300);
    txtLeftMargin = textBox(page, "txtLeftMargin", 4200, 1365, 900);
    label(page, QStringLiteral("Top Margin"), 2700, 1830, 1300);
    txtTopMargin = textBox(page, "txtTopMargin", 4200, 1785, 900);

    chkText = colorCheck(page, "chkText", QStringLiteral("Normal Text:"), 0, 2280);
    hbText = colorButton(page, "hbText", 0x000000, 1830, 2265);
    chkVLink = colorCheck(page, "chkVLink", QStringLiteral("Visited Links:"), 2670, 2280);
    hbVLink = colorButton(page, "hbVLink", 0x800080, 4270, 2265);
    chkLink = colorCheck(page, "chkLink", QStringLiteral("Unvisited Links:"), 0, 2760);
    hbLink = colorButton(page, "hbLink", 0xFF0000, 1830, 2745);
    chkALink = colorCheck(page, "chkALink", QStringLiteral("Active Links:"), 2670, 2760);
    hbALink = colorButton(page, "hbALink", 0x0000FF, 4270, 2745);
}

void frmQuickStartWizard::buildMetaPage() {
    QWidget* page = picFrame(1);
    auto* typeGroup = new QGroupBox(QStringLiteral("Document Type"), page);
    Place(typeGroup, 0, 0, 5100, 780);
    cboDocType = named(new QComboBox(typeGroup), "cboDocType");
    cboDocType->setEditable(true);
    cboDocType->addItems({QStringLiteral("HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\""),
                          QStringLiteral("HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\"")});
    // Clearing the index and the edit text starts the doctype blank. BuildQuickStartPage writes no
    // DOCTYPE line unless one is picked or typed.
    cboDocType->setCurrentIndex(-1);
    cboDocType->setEditText(QString());
    Place(cboDocType, 120, 330, 4860, 315);

    auto* metaGroup = new QGroupBox(QStringLiteral("Meta Information"), page);
    Place(metaGroup, 0, 900, 5100, 2100);
    label(metaGroup, QStringLiteral("Description"), 120, 375, 1800);
    txtDescription = textBox(metaGroup, "txtDescription", 1950, 330, 3030);
    CharacterLimit::Apply(txtDescription, 200);
    label(metaGroup, QStringLiteral("Keywords"), 120, 795, 1800);
    txtKeywords = textBox(metaGroup, "txtKeywords", 1950, 750, 3030);
    CharacterLimit::Apply(txtKeywords, 1000);
    label(metaGroup, QStringLiteral("Refresh page after"), 120, 1215, 1800);
    txtSeconds = textBox(metaGroup, "txtSeconds", 1950, 1170, 700);
    label(metaGroup, QStringLiteral("seconds"), 2730, 1215, 900);
    label(metaGroup, QStringLiteral("Jump to URL"), 120, 1635, 1800);
    cboURL0 = named(new QComboBox(metaGroup), "cboURL0");
    cboURL0->setEditable(true);
    Place(cboURL0, 1950, 1590, 3030, 315);
}

void frmQuickStartWizard::Form_Load() {
    modPlugin::Skip([this] {
        // With no host, the browse button is left without an icon. Form_Unload clears the icon
        // again.
        if (tq::IPluginHost* host = modPlugin::Host())
            cmdBrowse0->setIcon(QIcon(host->Plugin_LoadResPicture(QStringLiteral("open"), 1)));
    });
    GoToStep(0);
    FillURLCombo(cboURL0);
    // The list is filled, but the field starts empty, so a refresh gets no URL part unless one is
    // chosen.
    cboURL0->setEditText(QString());
}

void frmQuickStartWizard::Form_Unload() {
    cmdBrowse0->setIcon(QIcon());
}

void frmQuickStartWizard::GoToStep(int n) {
    // Any n other than 0 shows page 1. Focus goes to the first field of the page shown.
    if (n == 0) {
        ShowStep(QStringLiteral("Page Properties"), false, true, false, 0);
        txtTitle->setFocus();
    } else {
        ShowStep(QStringLiteral("Document Type and Meta Information"), true, false, true, 1);
        cboDocType->setFocus();
    }
    m_currentStep = n;
}

void frmQuickStartWizard::cmdNext_Click() {
    // A click on the wrong step does nothing, so there are only ever the steps 0 and 1.
    if (m_currentStep == 0)
        GoToStep(1);
}

void frmQuickStartWizard::cmdPrevious_Click() {
    if (m_currentStep == 1)
        GoToStep(0);
}

void frmQuickStartWizard::cmdBrowse_Click() {
    // The trimmed text seeds the dialog. When the dialog is cancelled, the text box keeps what it
    // had.
    QString file = platform::VbTrim(txtFile0->text());
    if (!modMain::ShowFileDialog(modMain::fdOpen | modMain::fdImageFiles | modMain::fdAllFiles, file,
                                 QString(), modMain::ofnFileMustExist, QStringLiteral("Open"), this))
        return;
    // A new page has no folder to be relative to: the file's full address.
    txtFile0->setText(modMain::FileAddress(file, QString()));
}

QuickStartInput frmQuickStartWizard::Input() const {
    // The text is copied untrimmed, because BuildQuickStartPage trims it. Colours are read even
    // when their box is unticked; the builder then leaves them out.
    QuickStartInput in;
    in.title = txtTitle->text();
    in.docType = cboDocType->currentText();
    in.description = txtDescription->text();
    in.keywords = txtKeywords->text();
    in.seconds = txtSeconds->text();
    in.url = cboURL0->currentText();
    in.background = txtFile0->text();
    in.leftMargin = txtLeftMargin->text();
    in.topMargin = txtTopMargin->text();
    in.bgColorOn = chkBGColor->isChecked();
    in.bgColor = hbBGColor->Color();
    in.textOn = chkText->isChecked();
    in.text = hbText->Color();
    in.linkOn = chkLink->isChecked();
    in.link = hbLink->Color();
    in.vlinkOn = chkVLink->isChecked();
    in.vlink = hbVLink->Color();
    in.alinkOn = chkALink->isChecked();
    in.alink = hbALink->Color();
    return in;
}

void frmQuickStartWizard::cmdFinish_Click() {
    // A seconds value that fails the whole-number check stops Finish before any page is built or
    // any document opened.
    if (!WizardText::CheckNumberBox(txtSeconds, QStringLiteral("Refresh page after"),
                                    WizardText::NumberKind::Whole))
        return;
    const QString page = BuildQuickStartPage(Input());
    // Without a new document the page would land in the user's own one.
    if (!HostOutput::NewDocument()) {
        modPlugin::Warn(QStringLiteral("No new document could be opened, so the page was not written."));
        return;
    }
    if (!HostOutput::ReplaceSelection(page)) {
        modPlugin::Warn(QStringLiteral("The page could not be written into the new document."));
        return;
    }
    // The URL is recorded only after the page has been written, so a failed attempt leaves the URL
    // list as it was. Finish comes last.
    RecordURLCombo(cboURL0);
    Finish();
}
