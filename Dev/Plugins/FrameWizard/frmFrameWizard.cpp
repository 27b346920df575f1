/*
 * Drives a three-step wizard over one FrameSet. Step 0 picks a template, step 1 divides frames by
 * clicks in the shared sample box, and step 2 edits a record per frame in m_frameData. Pages are
 * built once in the constructor. The sample box is added after them and raised on every redraw so
 * it stays on top. Going to step 2 rebuilds the records from the tree. SelectFrame saves the
 * controls into the outgoing frame's record before showing the next one. Finish therefore
 * deselects first, then writes the markup through HostOutput.
 */
#include "Dev/Plugins/FrameWizard/frmFrameWizard.h"

#include "Dev/Plugins/FrameWizard/SampleBox.h"
#include "Dev/Plugins/common/HostOutput.h"
#include "Dev/Plugins/common/PluginClass.h"
#include "Dev/Plugins/common/modPlugin.h"
#include "platform/UiSeam.h"
#include "platform/VbConvert.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Creates a label on the page that wraps and is anchored to its top left, at the position and size
// that Place takes.
QLabel* newLabel(QWidget* page, const QString& text, int left, int top, int width, int height) {
    auto* label = new QLabel(text, page);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    tq::frmPlugin::Place(label, left, top, width, height);
    return label;
}

// Every check box sits on the same row with the same size; only its left edge differs.
QCheckBox* newCheckBox(QWidget* page, const char* name, const QString& text, int left) {
    auto* box = new QCheckBox(text, page);
    box->setObjectName(QString::fromLatin1(name));
    tq::frmPlugin::Place(box, left, 3480, 1650, 300);
    return box;
}

// The long explanations below the sample box fit its page in a smaller
// type.
QFont smallFont(const QWidget* page) {
    QFont small = page->font();
    // For example, a 10-point page font gives 8.5 points.
    small.setPointSizeF(small.pointSizeF() * 0.85);
    return small;
}

int checkValue(const QCheckBox* box) {
    return box->isChecked() ? 1 : 0;
}

// The pages stand below the sample box, which covers their upper part.
constexpr int kBelowSample = 2340;

} // namespace

frmFrameWizard::frmFrameWizard() : frmPlugin(modPlugin::Name(), 3) {
    buildTemplatePage();
    buildConstructionPage();
    buildAttributePage();
    // Created after the pages so it is a later sibling. It holds a reference to m_frames, which
    // the form owns.
    picSample = new SampleBox(m_frames, this);
    picSample->setObjectName(QStringLiteral("picSample"));
    Place(picSample, 2145, 480, 4365, 2280);
    // Stays hidden until LoadTemplate first shows it.
    picSample->hide();
    connect(picSample, &SampleBox::MouseDown, this, [this](int button, double x, double y) {
        modPlugin::Skip([&] { picSample_MouseDown(button, x, y); });
    });
}

void frmFrameWizard::buildTemplatePage() {
    QWidget* page = picFrame(0);
    QLabel* intro =
        newLabel(page,
                 QStringLiteral("The Frame Wizard allows you to visually design a frameset in three simple "
                                "steps.  The first step is to select a frameset template with which to "
                                "begin.  If you would prefer not to use a template, select Blank "
                                "Frameset.  Any of these templates may be altered in the next step."),
                 0, kBelowSample, 5130, 900);
    const QFont small = smallFont(page);
    intro->setFont(small);
    newLabel(page, QStringLiteral("Select a frameset template from which to base your frame set."), 0, 3240,
             5130, 240)
        ->setFont(small);
    cboTemplates = new QComboBox(page);
    cboTemplates->setObjectName(QStringLiteral("cboTemplates"));
    cboTemplates->addItems(FrameSet::TemplateNames());
    Place(cboTemplates, 0, 3480, 3600, 330);
    // Choosing an entry again reloads it, so the box always previews it.
    connect(cboTemplates, &QComboBox::activated, this,
            [this](int index) { modPlugin::Skip([&] { LoadTemplate(index); }); });
}

void frmFrameWizard::buildConstructionPage() {
    QWidget* page = picFrame(1);
    cmdClear = new QPushButton(QStringLiteral("C&lear"), page);
    cmdClear->setObjectName(QStringLiteral("cmdClear"));
    Place(cmdClear, 4440, 0, 690, 345);
    // Clear always reloads template 0, the single frame, whatever the combo box shows.
    connect(cmdClear, &QPushButton::clicked, this, [this] { modPlugin::Skip([&] { LoadTemplate(0); }); });
    newLabel(page, QStringLiteral("Design your frameset in the box to the left."), 0, kBelowSample, 5130,
             300);
    newLabel(
        page,
        QStringLiteral("To add a horizontal separator, left click in a frame.  Right click to add a vertical "
                       "separator.  Press the Clear button to remove all frames from the frameset."),
        0, 2700, 5130, 1100);
}

void frmFrameWizard::buildAttributePage() {
    QWidget* page = picFrame(2);
    newLabel(page, QStringLiteral("Select a frame by clicking on it.  Enter its attributes below."), 0,
             kBelowSample, 5130, 300)
        ->setFont(smallFont(page));
    newLabel(page, QStringLiteral("Name"), 0, 2700, 600, 300);
    txtName = new QLineEdit(page);
    txtName->setObjectName(QStringLiteral("txtName"));
    Place(txtName, 600, 2670, 2400, 315);
    lblWidthHeight = newLabel(page, QStringLiteral("Width"), 3150, 2700, 750, 300);
    lblWidthHeight->setObjectName(QStringLiteral("lblWidthHeight"));
    txtWidthHeight = new QLineEdit(page);
    txtWidthHeight->setObjectName(QStringLiteral("txtWidthHeight"));
    txtWidthHeight->setReadOnly(true);
    Place(txtWidthHeight, 3900, 2670, 1230, 315);
    newLabel(page, QStringLiteral("Source URL"), 0, 3090, 1080, 300);
    cboSRC = new QComboBox(page);
    cboSRC->setObjectName(QStringLiteral("cboSRC"));
    cboSRC->setEditable(true);
    Place(cboSRC, 1080, 3060, 4050, 330);
    chkScrolling = newCheckBox(page, "chkScrolling", QStringLiteral("Scrolling"), 0);
    chkNoResize = newCheckBox(page, "chkNoResize", QStringLiteral("No Resizing"), 1740);
    chkFrameBorder = newCheckBox(page, "chkFrameBorder", QStringLiteral("Border"), 3480);
}

void frmFrameWizard::Form_Load() {
    // GoToStep draws the current tree first. LoadTemplate then rebuilds the tree from the combo's
    // first entry and shows the box.
    GoToStep(0);
    cboTemplates->setCurrentIndex(0);
    LoadTemplate(0);
}

void frmFrameWizard::Form_Unload() {
    // Drops the attribute records. PrepareFrameAttributes rebuilds them the next time step 2 is
    // reached.
    m_frameData.clear();
}

void frmFrameWizard::LoadTemplate(int n) {
    m_frames.LoadTemplate(n);
    // Shown before the repaint, because the box starts hidden.
    picSample->show();
    showSample();
}

void frmFrameWizard::showSample() {
    // The selection key is passed on every redraw, so the highlight always follows
    // m_selectedFrameKey.
    picSample->SetSelectedKey(m_selectedFrameKey);
    // Raising keeps the box above the step pages, which were created earlier and cover the same
    // area.
    picSample->raise();
    picSample->Repaint();
}

void frmFrameWizard::GoToStep(int n) {
    struct Step {
        const char* title;
        bool previous, next, finish;
    };
    static const Step steps[] = {{"Frameset Template Selection", false, true, false},
                                 {"Frame Construction", true, true, false},
                                 {"Frame Attributes", true, false, true}};
    // Any step outside 0 to 2 is ignored, and nothing changes.
    if (n < 0 || n > 2)
        return;
    const Step& step = steps[n];
    ShowStep(QString::fromLatin1(step.title), step.previous, step.next, step.finish, n);
    // Indexed by step: the template list on step 0, Next on step 1, Finish on step 2.
    QWidget* focus[] = {cboTemplates, cmdNext(), cmdFinish()};
    focus[n]->setFocus();
    m_currentStep = n;
    showSample();
}

void frmFrameWizard::cmdNext_Click() {
    if (m_currentStep == 0) {
        GoToStep(1);
        return;
    }
    // A count below 2 means only the root exists, so no frame has been divided yet.
    if (m_frames.Tree().Count() < 2) {
        modPlugin::Warn(QStringLiteral("Please add some frames to the frameset first."));
        return;
    }
    // The records must be rebuilt from the current tree before step 2 is shown.
    PrepareFrameAttributes();
    GoToStep(2);
}

void frmFrameWizard::cmdPrevious_Click() {
    if (m_currentStep == 1) {
        // Going back to step 0 reloads the chosen template, which discards the construction done
        // on step 1.
        LoadTemplate(cboTemplates->currentIndex());
        GoToStep(0);
        return;
    }
    // In the steps table only steps 1 and 2 enable Previous, so this path is step 2.
    const int answer = modPlugin::MsgBox(
        QStringLiteral(
            "Returning to the Frame Construction step will erase any settings you have set in this step.  "
            "Would you like to continue?"),
        platform::vbQuestion | platform::vbYesNo);
    if (answer != platform::vbYes)
        return;
    // Saves the shown frame's edits and clears the selection. Returning to step 2 then rebuilds
    // every record through PrepareFrameAttributes.
    SelectFrame(QString());
    GoToStep(1);
}

void frmFrameWizard::picSample_MouseDown(int button, double x, double y) {
    const QSize area = picSample->InnerSize();
    if (m_currentStep == 1) {
        // The limit is checked here only to warn. ConstructionClick itself also refuses once the
        // limit is reached.
        if (m_frames.NextFrameNumber() >= FrameSet::kFrameLimit) {
            modPlugin::Warn(QStringLiteral("You may not enter any more frames."));
            return;
        }
        // The result is not checked, and the box is redrawn either way.
        m_frames.ConstructionClick(button, x, y, area.width(), area.height());
        showSample();
    } else if (m_currentStep == 2) {
        // Hit testing starts at the root's rectangle for the current inner size, with the click
        // rounded to whole pixels.
        const FrameHit hit = m_frames.FindFrameAt(0, FrameSet::RootRect(area.width(), area.height()),
                                                  platform::RoundHalfEven(x), platform::RoundHalfEven(y));
        // Number 0 means the point lies outside every frame.
        if (hit.Number == 0)
            return;
        // For example, frame 7 gives key "F07", which recordOf maps back to record index 6.
        SelectFrame(FrameTree::KeyOf(hit.Number));
        txtName->setFocus();
    }
}

void frmFrameWizard::enableAttributes(bool enabled) {
    for (QWidget* control :
         {static_cast<QWidget*>(txtName), static_cast<QWidget*>(cboSRC), static_cast<QWidget*>(chkScrolling),
          static_cast<QWidget*>(chkNoResize), static_cast<QWidget*>(chkFrameBorder)})
        control->setEnabled(enabled);
}

void frmFrameWizard::PrepareFrameAttributes() {
    txtName->clear();
    cboSRC->setEditText(QString());
    txtWidthHeight->clear();
    for (QCheckBox* box : {chkScrolling, chkNoResize, chkFrameBorder})
        box->setChecked(false);
    enableAttributes(false);
    // The size box is not one of the controls enableAttributes switches, so it stays disabled on
    // this step.
    txtWidthHeight->setEnabled(false);
    m_frameData = FrameMarkup::DefaultFrameData(m_frames.Tree());
}

FrameInfo* frmFrameWizard::recordOf(const QString& sKey) {
    // The key's characters after "F" give the number, so "F07" gives 7 and record 6. Number 0, or
    // a number past the end, gives nullptr.
    const int number = int(platform::Val(QStringView(sKey).mid(1)));
    return number >= 1 && number <= int(m_frameData.size()) ? &m_frameData[std::size_t(number - 1)] : nullptr;
}

void frmFrameWizard::SelectFrame(const QString& sKey) {
    // The outgoing frame's edits are stored only when a frame was selected and its record exists.
    if (FrameInfo* stored = m_selectedFrameKey.isEmpty() ? nullptr : recordOf(m_selectedFrameKey)) {
        stored->Name = platform::VbTrim(txtName->text());
        stored->SRC = platform::VbTrim(cboSRC->currentText());
        stored->Size = platform::VbTrim(txtWidthHeight->text());
        stored->FrameBorder = checkValue(chkFrameBorder);
        stored->NoResize = checkValue(chkNoResize);
        stored->Scrolling = checkValue(chkScrolling);
        // The source is passed to the host only when a host is present.
        if (tq::IPluginHost* host = modPlugin::Host())
            host->Plugin_UpdateMRURLs(stored->SRC);
    }
    m_selectedFrameKey = sKey;
    if (const FrameInfo* shown = sKey.isEmpty() ? nullptr : recordOf(sKey)) {
        // The URL list is filled before the edit text is set, so the record's own source is what
        // shows.
        FillURLCombo(cboSRC);
        txtName->setText(shown->Name);
        cboSRC->setEditText(shown->SRC);
        // The label follows the frame's direction: Width for columns, Height for rows.
        lblWidthHeight->setText(shown->IsColumns ? QStringLiteral("Width") : QStringLiteral("Height"));
        txtWidthHeight->setText(shown->Size);
        chkFrameBorder->setChecked(shown->FrameBorder == 1);
        chkNoResize->setChecked(shown->NoResize == 1);
        chkScrolling->setChecked(shown->Scrolling == 1);
    }
    enableAttributes(true);
    showSample();
}

void frmFrameWizard::cmdFinish_Click() {
    // Deselecting stores the last shown frame's edits before the markup is built.
    SelectFrame(QString());
    const QString markup = FrameMarkup::BuildFramesetMarkup(m_frames.Tree(), m_frameData, 0, 0);
    tq::IPluginHost* host = modPlugin::Host();
    QString text = markup;
    // With no open document, or when called as the new-document wizard, a new document is opened
    // and the markup is wrapped into a whole frames page. Otherwise the bare FRAMESET markup
    // replaces the current selection.
    if (host &&
        (host->Plugin_DocumentCount() == 0 || host->Plugin_CallingType() == tq::CT_NEWDOCUMENTWIZARD)) {
        // Without its new document the page would land in the user's own.
        if (!HostOutput::NewDocument()) {
            modPlugin::Warn(
                QStringLiteral("No new document could be opened, so the frames page was not written."));
            return;
        }
        text = FrameMarkup::FramesPage(markup);
    }
    if (!HostOutput::ReplaceSelection(text)) {
        modPlugin::Warn(QStringLiteral("The frameset could not be written into the document."));
        return;
    }
    // Reached only when the write succeeded. On any failure the wizard stays open.
    Finish();
}

TQ_WIZARD_PLUGIN(frmFrameWizard)
