/*
 * Runs the form wizard's pages: the FORM block setup (step 0), the control list (1), the preview
 * (2) and one attribute page for each family of controls (steps 3 to 7). Insert on the list takes
 * a kind from the drop-down, remembers its variant and opens that kind's page. Next on that page
 * validates it, turns its fields into an entry placed below the selected one, and returns to the
 * list. The entries and the selection live in m_list; the tree view only mirrors them, and
 * m_refreshing keeps the view's own selection signals from writing back during a rebuild. Finish
 * hands the joined markup to HostOutput::ReplaceSelection.
 */
#include "Dev/Plugins/FormWizard/frmFormWizard.h"

#include "Dev/Plugins/common/HostOutput.h"
#include "Dev/Plugins/common/PluginClass.h"
#include "Dev/Plugins/common/PreviewPage.h"
#include "Dev/Plugins/common/WizardText.h"
#include "Dev/Plugins/common/modPlugin.h"
#include "platform/UiSeam.h"
#include "platform/VbConvert.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <algorithm>

namespace {

using platform::VbTrim;

const QString kNameText = QStringLiteral(
    "The Name attribute is used to identify the form control's value when the form is processed.");
const QString kPressNextText = QStringLiteral("Press the Next button to add the control to the form or the "
                                              "Previous button to cancel adding the control.");
// Its '%' is filled in with a control's display name: when the text-field page is shown, through a
// template, and once at build time with "Text Area".
const QString kCaptionBefore = QStringLiteral(
    "You can add a caption for the control which will be placed in front of it.  Use the caption "
    "to tell surfers what to enter in the %.");

// Sets the object name and hands the same pointer back, so creating, naming and assigning a
// control fit in one expression.
template <class Control> Control* Named(Control* control, const QString& name) {
    control->setObjectName(name);
    return control;
}

QPushButton* AddButton(QWidget* page, const QString& caption, const QString& name, int left, int top) {
    auto* button = Named(new QPushButton(caption, page), name);
    button->setAutoDefault(false);
    // The width is capped so the button ends by the 5130 edge. At left 3930 it is 1200 wide, and a
    // button placed further right is narrower.
    tq::frmPlugin::Place(button, left, top, std::min(1200, 5130 - left), 345);
    return button;
}

void Warn(const char* text) {
    modPlugin::Warn(QString::fromLatin1(text));
}

} // namespace

// The pages are built in index order 0 to 7: setup, list, preview, then the five attribute pages,
// whose indexes equal their steps.
frmFormWizard::frmFormWizard() : frmPlugin(QStringLiteral("Form Wizard"), 8) {
    UsePageFont();
    BuildSetupPage();
    BuildListPage();
    BuildPreviewPage();
    BuildTextFieldPage();
    BuildButtonPage();
    BuildTextAreaPage();
    BuildCheckPage();
    BuildListControlPage();
}

void frmFormWizard::BuildSetupPage() {
    QWidget* page = picFrame(0);
    AddLabel(
        page,
        QStringLiteral("The Form Wizard creates data input forms for your web page, using text fields, "
                       "listboxes, and other standard input controls.  You specify which controls to use for "
                       "your form and the wizard will generate all the HTML necessary to enable it."),
        0, -30, 5085, 795);
    AddLabel(
        page,
        QStringLiteral("For a form to work, all input controls must be surrounded by a FORM tag block.  "
                       "Please indicate whether you'd like to insert this tag block upon wizard completion.  "
                       "If you do wish to insert it, configure the form below."),
        0, 795, 5085, 795);
    chkInsertForm = Named(new QCheckBox(QStringLiteral("Insert FORM tag block"), page), "chkInsertForm");
    // The box starts checked, matching FormBlock's default. Toggling it enables or disables the
    // method and action controls through chkInsertForm_Click.
    chkInsertForm->setChecked(true);
    Place(chkInsertForm, 0, 1620, 3000, 285);
    connect(chkInsertForm, &QCheckBox::toggled, this,
            [this] { modPlugin::Skip([this] { chkInsertForm_Click(); }); });

    auto* Frame1 = Named(new QGroupBox(QStringLiteral("Form Attributes"), page), "Frame1");
    Place(Frame1, 0, 1935, 5085, 1905);
    AddLabel(Frame1, QStringLiteral("Method"), 120, 330);
    const QString methods[] = {
        QStringLiteral("Post - Data is sent via an HTTP post transaction"),
        // Too long for one line of the frame: the button shows it on two.
        QStringLiteral("Get - Data is appended to the action URL and is\nopened as if it were an anchor")};
    for (int i = 0; i < 2; ++i) {
        opgMethod[i] = Named(new QRadioButton(methods[i], Frame1), QStringLiteral("opgMethod%1").arg(i));
        // The Get button is taller (450) to fit its two-line caption.
        Place(opgMethod[i], 840, 300 + i * 360, 4200, i == 0 ? 285 : 450);
    }
    opgMethod[0]->setChecked(true);
    AddLabel(Frame1, QStringLiteral("Action"), 120, 1335);
    cboAction = Named(new QComboBox(Frame1), "cboAction");
    cboAction->setEditable(true);
    // The combo is editable with NoInsert, so a typed action is read through currentText without
    // being added to the list.
    cboAction->setInsertPolicy(QComboBox::NoInsert);
    Place(cboAction, 840, 1275, 4080, 330);
}

void frmFormWizard::BuildListPage() {
    QWidget* page = picFrame(1);
    AddLabel(page,
             QStringLiteral(
                 "Below is a list of the controls currently in your form.  To add a new control, select "
                 "it in the drop-down list and press Insert.  Press the Next button to preview what the "
                 "form looks like in a web browser."),
             0, -30, 5085, 720);
    lvwControls = Named(new QTreeWidget(page), "lvwControls");
    lvwControls->setHeaderLabels(
        {QStringLiteral("Name"), QStringLiteral("Caption"), QStringLiteral("Attributes")});
    lvwControls->setRootIsDecorated(false);
    // Only one row can be selected, because the list tracks a single selected entry and
    // lvwControls_SelectionChanged reads only the first selected item.
    lvwControls->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwControls->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvwControls->setIconSize(QSize(16, 16));
    Place(lvwControls, 0, 720, 5085, 2220);
    // Each change of the view's selection is copied into m_list, except while RefreshControls is
    // rebuilding the view.
    connect(lvwControls, &QTreeWidget::itemSelectionChanged, this,
            [this] { lvwControls_SelectionChanged(); });
    cmdUp = Named(new QPushButton(page), "cmdUp");
    Place(cmdUp, 0, 3000, 420, 345);
    cmdDown = Named(new QPushButton(page), "cmdDown");
    Place(cmdDown, 465, 3000, 420, 345);
    cmdRemove = AddButton(page, QStringLiteral("&Remove"), QStringLiteral("cmdRemove"), 3885, 3000);
    cboInsertControl = Named(new QComboBox(page), "cboInsertControl");
    Place(cboInsertControl, 0, 3465, 3000, 345);
    cmdInsert = AddButton(page, QStringLiteral("&Insert"), QStringLiteral("cmdInsert"), 3120, 3465);
    cmdUp->setAutoDefault(false);
    cmdDown->setAutoDefault(false);
    connect(cmdUp, &QPushButton::clicked, this, [this] { modPlugin::Skip([this] { cmdUp_Click(); }); });
    connect(cmdDown, &QPushButton::clicked, this, [this] { modPlugin::Skip([this] { cmdDown_Click(); }); });
    connect(cmdRemove, &QPushButton::clicked, this,
            [this] { modPlugin::Skip([this] { cmdRemove_Click(); }); });
    connect(cmdInsert, &QPushButton::clicked, this,
            [this] { modPlugin::Skip([this] { cmdInsert_Click(); }); });
}

void frmFormWizard::BuildPreviewPage() {
    QWidget* page = picFrame(2);
    AddLabel(
        page,
        QStringLiteral("A sample of what your form will look like is displayed below.  Please review it and "
                       "press Finish to insert the code into your document.  "),
        0, -30, 5070, 480);
    brwWebBrowser = new PreviewPage(page);
    // The preview is drawn by a widget that PreviewPage provides, placed and named like the other
    // controls.
    Place(Named(brwWebBrowser->Widget(), "brwWebBrowser"), 0, 465, 5085, 3375);
}

QLabel* frmFormWizard::AddTemplate(QWidget* page, int index, const QString& text, int step, int top,
                                   int height) {
    QLabel* label = Named(AddLabel(page, text, 0, top, 5085, height), QStringLiteral("Label1_%1").arg(index));
    // The raw text is kept with its '%' intact, along with the step, so ShowAttributePage can fill
    // in a different name each time the page is shown.
    m_templates.push_back({label, text, step});
    return label;
}

QLineEdit* frmFormWizard::AddField(QWidget* page, const QString& caption, const QString& name, int top,
                                   int width, QLabel** label) {
    // The caption label sits 30 below the box's top, and the box starts at 1440. The label pointer
    // is handed back only when the caller asks for it.
    QLabel* shown = AddLabel(page, caption, 0, top + 30);
    if (label)
        *label = shown;
    auto* box = Named(new QLineEdit(page), name);
    Place(box, 1440, top, width, 300);
    return box;
}

// The Name explanation and the Name box that every attribute page opens with.
void frmFormWizard::AddNameRows(int index, int top) {
    // Attribute pages are indexed from 0, and page index+3 is the step, so index 0 is step 3.
    QWidget* page = picFrame(index + 3);
    AddLabel(page, kNameText, 0, top, 5085, 450);
    // PageIsValid, ResetPage and PageFields all read the page's name from txtName[index].
    txtName[index] =
        AddField(page, QStringLiteral("Name"), QStringLiteral("txtName%1").arg(index), top + 480);
}

void frmFormWizard::BuildTextFieldPage() {
    QWidget* page = picFrame(3);
    // These templates carry step 3, so they take the name of whichever INPUT text kind opens the
    // page.
    AddTemplate(page, 4, QStringLiteral("Please enter the attributes for the % control..."), 3, -30, 300);
    AddNameRows(0, 270);
    txtValue[0] = AddField(page, QStringLiteral("Default Value"), QStringLiteral("txtValue0"), 1080);
    txtWidth0 = AddField(page, QStringLiteral("Width"), QStringLiteral("txtWidth0"), 1410, 720);
    AddLabel(page, QStringLiteral("pixels"), 2220, 1440);
    txtMaxLength0 =
        AddField(page, QStringLiteral("Maximum Length"), QStringLiteral("txtMaxLength0"), 1740, 720);
    AddLabel(page, QStringLiteral("characters"), 2220, 1770);
    AddTemplate(page, 15, kCaptionBefore, 3, 2100, 480);
    txtCaption[0] = AddField(page, QStringLiteral("Caption"), QStringLiteral("txtCaption0"), 2610);
    AddLabel(page, kPressNextText, 0, 3030, 5085, 480);
}

void frmFormWizard::BuildButtonPage() {
    QWidget* page = picFrame(4);
    AddTemplate(page, 28, QStringLiteral("Please enter the attributes for the %..."), 4, -30, 300);
    AddNameRows(1, 270);
    // The label beside the value box names it for the kind being entered.
    txtValue[1] =
        AddField(page, QStringLiteral("Button Text"), QStringLiteral("txtValue1"), 1080, 3600, &lblValue1);
    lblValue1->setObjectName(QStringLiteral("Label1_26"));
    AddLabel(page, kPressNextText, 0, 1530, 5085, 480);
}

void frmFormWizard::BuildTextAreaPage() {
    QWidget* page = picFrame(5);
    AddLabel(page, QStringLiteral("Please enter the attributes for the Text Area control..."), 0, -30, 5085,
             300);
    AddNameRows(2, 270);
    txtValue[2] = AddField(page, QStringLiteral("Default Value"), QStringLiteral("txtValue2"), 1080);
    txtRows2 = AddField(page, QStringLiteral("Rows"), QStringLiteral("txtRows2"), 1410, 720);
    AddLabel(page, QStringLiteral("Columns"), 2400, 1440);
    txtCols2 = Named(new QLineEdit(page), "txtCols2");
    Place(txtCols2, 3120, 1410, 720, 300);
    AddLabel(page, QStringLiteral("Wrap"), 0, 1770);
    cboWrap2 = Named(new QComboBox(page), "cboWrap2");
    cboWrap2->setEditable(true);
    cboWrap2->setInsertPolicy(QComboBox::NoInsert);
    cboWrap2->addItems({QStringLiteral("soft"), QStringLiteral("hard"), QStringLiteral("off")});
    // The choices are offered, but the edit text starts empty, so a text area gets no WRAP unless
    // one is picked or typed.
    cboWrap2->setEditText(QString());
    Place(cboWrap2, 1440, 1740, 1440, 330);
    // The text area page serves only one kind, so its caption text is filled in once here instead
    // of through a template.
    AddLabel(page, QString(kCaptionBefore).replace(u'%', QStringLiteral("Text Area")), 0, 2130, 5085, 480);
    txtCaption[2] = AddField(page, QStringLiteral("Caption"), QStringLiteral("txtCaption2"), 2640);
    AddLabel(page, kPressNextText, 0, 3060, 5085, 480);
}

void frmFormWizard::BuildCheckPage() {
    QWidget* page = picFrame(6);
    AddTemplate(page, 43, QStringLiteral("Please enter the attributes for the % control..."), 6, -30, 300);
    AddNameRows(3, 270);
    txtValue[3] = AddField(page, QStringLiteral("Value"), QStringLiteral("txtValue3"), 1080);
    chkSelected3 = Named(new QCheckBox(QStringLiteral("Checked (Selected)"), page), "chkSelected3");
    Place(chkSelected3, 1440, 1410, 3000, 285);
    AddTemplate(
        page, 34,
        QStringLiteral("You can add a caption for the control which will be placed after it.  Use the "
                       "caption to tell surfers what the % stands for."),
        6, 1770, 480);
    txtCaption[3] = AddField(page, QStringLiteral("Caption"), QStringLiteral("txtCaption3"), 2310);
    AddLabel(page, kPressNextText, 0, 2730, 5085, 480);
}

void frmFormWizard::BuildListControlPage() {
    QWidget* page = picFrame(7);
    AddTemplate(page, 39, QStringLiteral("Please enter the attributes for the % control..."), 7, -30, 300);
    AddNameRows(4, 270);
    txtValue[4] = AddField(page, QStringLiteral("Value"), QStringLiteral("txtValue4"), 1080, 1320);
    chkMultiple4 = Named(new QCheckBox(QStringLiteral("Allow multiple selections"), page), "chkMultiple4");
    Place(chkMultiple4, 2880, 1090, 2250, 285);
    AddTemplate(
        page, 45,
        QStringLiteral("You can add a caption for the control which will be placed in front of it.  Use "
                       "the caption to tell surfers what the % stands for."),
        7, 1440, 480);
    txtCaption[4] = AddField(page, QStringLiteral("Caption"), QStringLiteral("txtCaption4"), 1950);
    AddLabel(page, QStringLiteral("Options"), 0, 2310);
    lstOptions4 = Named(new QListWidget(page), "lstOptions4");
    // The options are kept sorted, because cmdInsertOption_Click places each one at its sorted
    // position.
    Place(lstOptions4, 1440, 2280, 2400, 960);
    auto* cmdInsertOption =
        AddButton(page, QStringLiteral("&Insert"), QStringLiteral("cmdInsertOption"), 3930, 2280);
    auto* cmdRemoveOption =
        AddButton(page, QStringLiteral("&Remove"), QStringLiteral("cmdRemoveOption"), 3930, 2700);
    connect(cmdInsertOption, &QPushButton::clicked, this,
            [this] { modPlugin::Skip([this] { cmdInsertOption_Click(); }); });
    connect(cmdRemoveOption, &QPushButton::clicked, this,
            [this] { modPlugin::Skip([this] { cmdRemoveOption_Click(); }); });
    AddLabel(page, kPressNextText, 0, 3330, 5085, 480);
}

void frmFormWizard::Form_Load() {
    tq::IPluginHost* host = modPlugin::Host();
    const auto icon = [host](const QString& key) {
        QIcon picture;
        // The icon starts empty and is returned empty unless the load inside assigns it.
        modPlugin::Skip([&] { picture = QIcon(host->Plugin_LoadResPicture(key, 1)); });
        return picture;
    };
    for (const FormControls::Kind& kind : FormControls::Kinds()) {
        const QString key = QString::fromLatin1(kind.key);
        // The item data is the kind key. cmdInsert_Click looks the kind up by it, and
        // RefreshControls finds each entry's icon by matching it to the entry's SmallIcon.
        cboInsertControl->addItem(icon(key), QString::fromLatin1(kind.displayName), key);
    }
    cboInsertControl->setCurrentIndex(0);
    cmdUp->setIcon(icon(QStringLiteral("up")));
    cmdDown->setIcon(icon(QStringLiteral("down")));
    modPlugin::Skip([&] { host->Plugin_ListView_SetFlatHeader(lvwControls); });
    FillURLCombo(cboAction);
    // The recent addresses are offered; none is taken until chosen.
    cboAction->setEditText(QString());
    GoToStep(0);
}

void frmFormWizard::Form_Unload() {
    RecordURLCombo(cboAction);
}

void frmFormWizard::GoToStep(int Step) {
    // Steps 0 to 2 are the fixed pages; every other step is an attribute page.
    switch (Step) {
    case 0:
        ShowStep(QStringLiteral("Form Setup"), false, true, false, 0);
        chkInsertForm->setFocus();
        break;
    case 1:
        ShowStep(QStringLiteral("Form Control List"), true, true, true, 1);
        cmdInsert->setFocus();
        break;
    case 2:
        ShowStep(QStringLiteral("Form Preview"), true, false, true, 2);
        cmdFinish()->setFocus();
        break;
    default:
        ShowAttributePage(Step);
        break;
    }
    // The step is recorded after the page is shown, even when ShowAttributePage found no kind.
    // cmdNext_Click and PageIsValid then read the step just entered.
    CurrentStep = Step;
}

void frmFormWizard::ShowAttributePage(int Step) {
    // The kind comes from the step and the variant that cmdInsert_Click left. When no kind is
    // found, nothing on screen changes.
    const FormControls::Kind* kind = FormControls::KindOf(Step, ControlVariant);
    if (!kind)
        return;
    const QString D = QString::fromLatin1(kind->displayName);
    for (const Template& shown : m_templates)
        if (shown.step == Step)
            shown.label->setText(QString(shown.text).replace(u'%', D));
    if (Step == 4)
        lblValue1->setText(ControlVariant == 2 ? QStringLiteral("Image SRC") : QStringLiteral("Button Text"));
    ResetPage(Step);
    ShowStep(QStringLiteral("Insert ") + D, true, true, false, Step);
    // Focus goes to the page's Name box, at index Step-3.
    txtName[Step - 3]->setFocus();
}

// Every page but the text area's starts empty each time it is entered.
void frmFormWizard::ResetPage(int Step) {
    if (Step == 5)
        return;
    const int index = Step - 3;
    txtName[index]->clear();
    txtValue[index]->clear();
    // The button page makes no caption box, so its slot is tested before use.
    if (txtCaption[index])
        txtCaption[index]->clear();
    if (Step == 3) {
        txtWidth0->clear();
        txtMaxLength0->clear();
    }
    if (Step == 6)
        chkSelected3->setChecked(false);
    if (Step == 7) {
        chkMultiple4->setChecked(false);
        lstOptions4->clear();
    }
}

void frmFormWizard::cmdNext_Click() {
    // The position is read before the switch: the new entry goes directly below the selected one,
    // or to the top when none is selected.
    const int P = m_list.InsertPosition();
    switch (CurrentStep) {
    case 0:
        GoToStep(1);
        return;
    case 1:
        // An empty list keeps the wizard on the list page with a warning instead of showing an
        // empty preview.
        if (m_list.Count() == 0) {
            Warn("No controls are currently listed in the form meaning that the Form Preview will be empty.  "
                 "Please add controls before continuing.");
            return;
        }
        // The preview is built from the current list and setup before its page is shown.
        PreviewForm();
        GoToStep(2);
        return;
    case 2:
        // The preview is the last page, so Next does nothing there.
        return;
    default:
        if (!PageIsValid())
            return;
        if (const FormControls::Kind* kind = FormControls::KindOf(CurrentStep, ControlVariant)) {
            // Insert selects the new entry, so the refreshed view shows it selected and the next
            // Insert goes below it.
            m_list.Insert(P, FormControls::MakeEntry(*kind, PageFields(CurrentStep)));
            RefreshControls();
        }
        // The wizard returns to the list whether or not a kind was found.
        GoToStep(1);
        return;
    }
}

// The page's name and, for check boxes and radio buttons, its caption must
// be given; the first that is missing is asked for.
bool frmFormWizard::PageIsValid() {
    const int index = CurrentStep - 3;
    // Step 4 (the buttons) may be left without a name; every other page needs one.
    if (CurrentStep != 4 && VbTrim(txtName[index]->text()).isEmpty()) {
        Warn("Please enter a name for this control first.");
        txtName[index]->setFocus();
        return false;
    }
    if (CurrentStep == 6 && VbTrim(txtCaption[3]->text()).isEmpty()) {
        Warn("Please enter a caption for this control first.");
        txtCaption[3]->setFocus();
        return false;
    }
    return NumbersRead();
}

// The boxes of the page that the markup writes as numbers hold numbers.
bool frmFormWizard::NumbersRead() {
    const std::pair<QLineEdit*, const char*> boxes[] = {
        {txtWidth0, "Width"}, {txtMaxLength0, "Maximum Length"}, {txtRows2, "Rows"}, {txtCols2, "Columns"}};
    for (const auto& [box, caption] : boxes)
        if (box->parentWidget() == picFrame(CurrentStep) &&
            !WizardText::CheckNumberBox(box, QLatin1String(caption), WizardText::NumberKind::Whole))
            return false;
    return true;
}

FormControls::Fields frmFormWizard::PageFields(int Step) const {
    const int index = Step - 3;
    FormControls::Fields fields;
    // Every box is read whatever the step. Fill uses only the boxes that belong to the kind's
    // page, so leftover values from other pages have no effect.
    fields.name = txtName[index]->text();
    fields.value = txtValue[index]->text();
    if (txtCaption[index])
        fields.caption = txtCaption[index]->text();
    fields.width = txtWidth0->text();
    fields.maxLength = txtMaxLength0->text();
    fields.rows = txtRows2->text();
    fields.cols = txtCols2->text();
    fields.wrap = cboWrap2->currentText();
    fields.checked = chkSelected3->isChecked();
    fields.multiple = chkMultiple4->isChecked();
    // The options are taken in the list's order, which cmdInsertOption_Click keeps sorted.
    for (int row = 0; row < lstOptions4->count(); ++row)
        fields.options << lstOptions4->item(row)->text();
    return fields;
}

void frmFormWizard::cmdPrevious_Click() {
    // From the list, Previous goes to the setup page. Every other step, the setup page included,
    // goes to the list; on an attribute page this drops what was typed without adding an entry.
    GoToStep(CurrentStep == 1 ? 0 : 1);
}

void frmFormWizard::cmdFinish_Click() {
    // With no FORM block and no controls the output would be empty, so Finish refuses.
    if (!chkInsertForm->isChecked() && m_list.Count() == 0) {
        Warn("You have selected not to create a FORM tag block and no controls are currently listed in the "
             "form.  "
             "Please allow the FORM tag block to be created or add controls before continuing.");
        return;
    }
    // The markup is built with ForPreview false, so the FORM block is written only when the box is
    // checked. When the host does not take the text, the method returns before Finish.
    if (!HostOutput::ReplaceSelection(BuildFormHTML(false))) {
        modPlugin::Warn(QStringLiteral("Please open a document that can take the text."));
        return;
    }
    Finish();
}

QString frmFormWizard::BuildFormHTML(bool ForPreview) const {
    FormBlock block;
    block.insertForm = chkInsertForm->isChecked();
    block.post = opgMethod[0]->isChecked();
    block.action = cboAction->currentText();
    // The global BuildFormHTML does the work; this member only gathers the setup page's answers.
    return ::BuildFormHTML(block, m_list, ForPreview);
}

void frmFormWizard::PreviewForm() {
    // ForPreview true always wraps the controls in a FORM block, so the sample shows a form even
    // when the block will not be inserted.
    brwWebBrowser->ShowSample(QStringLiteral("Form"), BuildFormHTML(true));
}

void frmFormWizard::chkInsertForm_Click() {
    const bool enabled = chkInsertForm->isChecked();
    opgMethod[0]->setEnabled(enabled);
    opgMethod[1]->setEnabled(enabled);
    cboAction->setEnabled(enabled);
}

void frmFormWizard::cmdInsert_Click() {
    // The kind is found by the key stored as item data, not by the name shown.
    const FormControls::Kind* kind = FormControls::FindKind(cboInsertControl->currentData().toString());
    if (!kind)
        return;
    // The text area's variant of -1 leaves ControlVariant as it was, and KindOf ignores the
    // variant for step 5.
    if (kind->variant >= 0)
        ControlVariant = kind->variant;
    GoToStep(kind->step);
}

void frmFormWizard::cmdRemove_Click() {
    Answer(m_list.Remove());
}

void frmFormWizard::cmdUp_Click() {
    Answer(m_list.MoveUp());
}

void frmFormWizard::cmdDown_Click() {
    Answer(m_list.MoveDown());
}

void frmFormWizard::Answer(FormControlList::Outcome outcome) {
    // Nothing, from an empty list or a move past either end, is passed over silently.
    if (outcome == FormControlList::Outcome::NoSelection)
        Warn("Please select a control first.");
    else if (outcome == FormControlList::Outcome::Done)
        RefreshControls();
}

void frmFormWizard::cmdInsertOption_Click() {
    QInputDialog dialog(this);
    dialog.setWindowTitle(modPlugin::Title());
    dialog.setLabelText(QStringLiteral("Enter an option to add to the list:"));
    dialog.setTextValue(QString());
    if (platform::ui().execDialog(dialog) != QDialog::Accepted)
        return;
    // A blank option is dropped after trimming.
    const QString option = VbTrim(dialog.textValue());
    if (option.isEmpty())
        return;
    QStringList options;
    for (int row = 0; row < lstOptions4->count(); ++row)
        options << lstOptions4->item(row)->text();
    // The widget's rows are copied, the option is placed in the copy, and the same position is
    // used in the widget, so both stay in one sorted order. Equal texts go after those already
    // there.
    lstOptions4->insertItem(FormControls::InsertSorted(options, option), option);
}

void frmFormWizard::cmdRemoveOption_Click() {
    if (lstOptions4->count() == 0)
        return;
    QListWidgetItem* selected = lstOptions4->currentItem();
    // A current item that is not selected does not count, so the user must pick one.
    if (!selected || !selected->isSelected()) {
        Warn("Select an option first.");
        return;
    }
    // Deleting a QListWidgetItem removes it from its list.
    delete selected;
}

// Shows the list's entries and its selected entry.
void frmFormWizard::RefreshControls() {
    // Clearing and refilling the view fires its selection signal. The flag keeps
    // lvwControls_SelectionChanged from turning that into Select(-1) and losing the list's
    // selection.
    m_refreshing = true;
    lvwControls->clear();
    for (const FormControls::Entry& entry : m_list.Entries()) {
        auto* item = new QTreeWidgetItem(lvwControls, {entry.Text, entry.Caption, entry.Attributes});
        item->setIcon(0, cboInsertControl->itemIcon(cboInsertControl->findData(entry.SmallIcon)));
    }
    // topLevelItem gives nullptr for -1, so when nothing is selected in the list, nothing is
    // selected in the view.
    if (QTreeWidgetItem* selected = lvwControls->topLevelItem(m_list.Selected())) {
        lvwControls->setCurrentItem(selected);
        selected->setSelected(true);
    }
    m_refreshing = false;
}

void frmFormWizard::lvwControls_SelectionChanged() {
    if (m_refreshing)
        return;
    const QList<QTreeWidgetItem*> selected = lvwControls->selectedItems();
    // An empty selection deselects, which moves the next insert to the top.
    m_list.Select(selected.isEmpty() ? -1 : lvwControls->indexOfTopLevelItem(selected.first()));
}

TQ_WIZARD_PLUGIN(frmFormWizard)
