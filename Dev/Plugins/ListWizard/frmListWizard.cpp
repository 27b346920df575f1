/*
 * Builds the list wizard's two pages and turns their choices into markup on Finish. The setup page
 * holds three list-kind buttons, two style panels that swap with the kind, a start-number box and
 * the start-and-end-tags box. The data page holds an instruction label and the item box. Next
 * fills the instruction for the chosen kind and then shows the data page; Previous goes back only
 * from it. Finish checks the start number of an ordered list, gathers the choices into a
 * ListMarkup::Choice, has ListMarkup split and wrap the items, and replaces the document's
 * selection with the result.
 */
#include "Dev/Plugins/ListWizard/frmListWizard.h"

#include "Dev/Plugins/common/HostOutput.h"
#include "Dev/Plugins/common/PluginClass.h"
#include "Dev/Plugins/common/WizardText.h"
#include "Dev/Plugins/common/modPlugin.h"
#include "core/TextHelpers.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <iterator>

namespace {

// The TYPE value of each style button; "" for the two "(None)" buttons.
const char* const kStyleValues[10] = {"", "Disc", "Square", "Circle", "", "I", "i", "1", "A", "a"};

// Creates a radio button on the parent, which owns it, with the given object name and caption, and
// places it at the given spot with a fixed height.
QRadioButton* AddOption(QWidget* parent, const QString& name, const QString& caption, int left, int top,
                        int width) {
    auto* option = new QRadioButton(caption, parent);
    option->setObjectName(name);
    tq::frmPlugin::Place(option, left, top, width, 255);
    return option;
}

// The style buttons of one panel form a group of their own.
void Group(QWidget* panel, QRadioButton* const* options, int count) {
    // Parented to the panel, the group makes its buttons exclusive only among themselves, so the
    // unordered panel and the ordered panel each keep their own checked style.
    auto* group = new QButtonGroup(panel);
    for (int i = 0; i < count; ++i)
        group->addButton(options[i]);
}

// Shared by the explanation labels of both style panels.
const QString kSameStyleText = QStringLiteral(
    "You may indicate a specific bullet style to use.  Select (None) to use the default bullet style.");

} // namespace

// The wizard has two pages: setup is page 0 and data is page 1.
frmListWizard::frmListWizard() : frmPlugin(QStringLiteral("List Wizard"), 2) {
    UsePageFont();
    BuildSetupPage();
    BuildDataPage();
}

// opgType holds the style buttons of both panels in one array. Indexes 0 to 3 are the unordered
// styles and 4 to 9 the ordered ones, matching kStyleValues index for index.
void frmListWizard::BuildSetupPage() {
    QWidget* page = picFrame(0);
    AddLabel(page, QStringLiteral("Please select the type of list to create..."), 0, 0, 5085, 255);
    const char* const kinds[] = {"Unordered list", "Ordered list", "Definition list"};
    auto* kindGroup = new QButtonGroup(page);
    for (int i = 0; i < 3; ++i) {
        opgListType[i] = AddOption(page, QStringLiteral("opgListType%1").arg(i),
                                   QString::fromLatin1(kinds[i]), 120, 285 + i * 270, 1800);
        // Each kind button's group id is its index, so idToggled reports 0, 1 or 2, which is the
        // index opgListType_Click expects.
        kindGroup->addButton(opgListType[i], i);
    }
    opgListType[0]->setChecked(true);
    // idToggled fires for the button turned off as well as for the one turned on; only the checked
    // one is acted on.
    connect(kindGroup, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            modPlugin::Skip([this, id] { opgListType_Click(id); });
    });

    // Both panels stand at the same place and only the chosen kind's panel is shown. The
    // definition list has neither panel.
    picUnordered = new QWidget(page);
    picUnordered->setObjectName(QStringLiteral("picUnordered"));
    Place(picUnordered, 2040, 285, 3045, 2115);
    AddLabel(picUnordered, kSameStyleText, 0, 0, 3045, 660);
    const char* const bullets[] = {"(None)", "Disc", "Square", "Circle"};
    for (int i = 0; i < 4; ++i)
        opgType[i] = AddOption(picUnordered, QStringLiteral("opgType%1").arg(i),
                               QString::fromLatin1(bullets[i]), 120, 690 + i * 270, 2800);
    // (None) is checked first, so with no choice made the style stays empty.
    opgType[0]->setChecked(true);
    Group(picUnordered, opgType, 4);

    picOrdered = new QWidget(page);
    picOrdered->setObjectName(QStringLiteral("picOrdered"));
    Place(picOrdered, 2040, 285, 3045, 2835);
    AddLabel(picOrdered, kSameStyleText, 0, 0, 3045, 660);
    const char* const numbers[] = {"(None)",
                                   "Upper Roman - I, II, III",
                                   "Lower Roman - i, ii, iii",
                                   "Arabic Numbers - 1, 2, 3",
                                   "Upper Alpha - A, B, C",
                                   "Lower Alpha - a, b, c"};
    for (int i = 0; i < 6; ++i)
        opgType[4 + i] = AddOption(picOrdered, QStringLiteral("opgType%1").arg(4 + i),
                                   QString::fromLatin1(numbers[i]), 120, 690 + i * 270, 2800);
    opgType[4]->setChecked(true);
    Group(picOrdered, opgType + 4, 6);
    AddLabel(picOrdered, QStringLiteral("Ordered list starting number"), 120, 2385, 2160, 255);
    txtStart = new QLineEdit(picOrdered);
    txtStart->setObjectName(QStringLiteral("txtStart"));
    Place(txtStart, 2310, 2340, 645, 315);
    // Hidden at the start because the unordered kind is checked first.
    picOrdered->hide();

    AddLabel(
        page,
        QStringLiteral("Uncheck the following box if you only want list item tags to be inserted upon wizard "
                       "completion."),
        0, 3150, 5085, 420);
    chkInsertStartEnd = new QCheckBox(QStringLiteral("Insert list start and end tags"), page);
    chkInsertStartEnd->setObjectName(QStringLiteral("chkInsertStartEnd"));
    chkInsertStartEnd->setChecked(true);
    Place(chkInsertStartEnd, 120, 3570, 3600, 255);
}

void frmListWizard::BuildDataPage() {
    QWidget* page = picFrame(1);
    // The label starts empty; cmdNext_Click fills it for the chosen kind.
    lblInstruction = AddLabel(page, QString(), 0, 0, 5085, 660);
    lblInstruction->setObjectName(QStringLiteral("lblInstruction"));
    txtData = new QPlainTextEdit(page);
    txtData->setObjectName(QStringLiteral("txtData"));
    // Without wrapping, each line of the box shows as one item; long items scroll instead of being
    // split on screen.
    txtData->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtData->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtData->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Place(txtData, 0, 720, 5085, 2700);
    AddLabel(page, QStringLiteral("Press the Finish button to generate the HTML list code..."), 0, 3525, 5085,
             255);
}

void frmListWizard::Form_Load() {
    // The window opens on the setup page.
    GoToPage(0);
}

// CurrentPage records the page; Next and Previous test it to know where they are. The data page
// also puts focus in its item box.
void frmListWizard::GoToPage(int Page) {
    if (Page == 0) {
        ShowStep(QStringLiteral("List Setup"), false, true, false, 0);
    } else {
        ShowStep(QStringLiteral("List Data Entry"), true, false, true, 1);
        txtData->setFocus();
    }
    CurrentPage = Page;
}

// Index 2, the definition list, hides both panels because it has no style.
void frmListWizard::opgListType_Click(int Index) {
    picUnordered->setVisible(Index == 0);
    picOrdered->setVisible(Index == 1);
    if (Index == 0)
        picUnordered->raise();
    else if (Index == 1)
        picOrdered->raise();
}

void frmListWizard::cmdNext_Click() {
    if (CurrentPage != 0)
        return;
    // %1 becomes "list" or "term". For a definition list, for example, the label reads "...enter
    // each term item on a separate line..." followed by the note about adding definitions.
    const QString opening = QStringLiteral(
        "In the textbox below, please enter each %1 item on a separate line in the order you wish them to "
        "appear.  ");
    switch (SelectedKind()) {
    case ListMarkup::Kind::Unordered:
        lblInstruction->setText(opening.arg(QStringLiteral("list")) +
                                QStringLiteral("The list will be generated as an unordered list."));
        break;
    case ListMarkup::Kind::Ordered:
        lblInstruction->setText(opening.arg(QStringLiteral("list")) +
                                QStringLiteral("The list will be generated as an ordered list."));
        break;
    case ListMarkup::Kind::Definition:
        lblInstruction->setText(opening.arg(QStringLiteral("term")) +
                                QStringLiteral("You may add definitions once the code has been generated."));
        break;
    }
    GoToPage(1);
}

void frmListWizard::cmdPrevious_Click() {
    if (CurrentPage == 1)
        GoToPage(0);
}

// Falls back to Unordered when neither of the other two kinds is checked.
ListMarkup::Kind frmListWizard::SelectedKind() const {
    if (opgListType[1]->isChecked())
        return ListMarkup::Kind::Ordered;
    if (opgListType[2]->isChecked())
        return ListMarkup::Kind::Definition;
    return ListMarkup::Kind::Unordered;
}

// Example: with the ordered kind and "Lower Roman" checked, the scan covers opgType[4..9], finds
// index 6 and returns "i". A checked (None) button gives the empty string, and so does no checked
// button.
QString frmListWizard::SelectedStyle() const {
    // Only the panel of the chosen kind counts.
    const int first = SelectedKind() == ListMarkup::Kind::Ordered ? 4 : 0;
    const int last = SelectedKind() == ListMarkup::Kind::Ordered ? 10 : 4;
    for (int i = first; i < last; ++i)
        if (opgType[i]->isChecked())
            return QString::fromLatin1(kStyleValues[i]);
    return {};
}

// The style is left empty for a definition list and the start text is taken only for an ordered
// list, so a hidden panel's leftover entries never reach the markup.
QString frmListWizard::BuildListHTML() const {
    ListMarkup::Choice choice;
    choice.kind = SelectedKind();
    if (choice.kind != ListMarkup::Kind::Definition)
        choice.style = SelectedStyle();
    if (choice.kind == ListMarkup::Kind::Ordered)
        choice.start = txtStart->text();
    choice.startEndTags = chkInsertStartEnd->isChecked();
    // The splitter uses the host's Plugin_PopItem when there is a host and modMain::PopItem
    // otherwise; both cut at CR LF.
    tq::IPluginHost* host = modPlugin::Host();
    const QString items =
        ListMarkup::ItemLines(WizardText::BoxText(txtData), choice.kind, [host](QString& rest) {
            const QString crLf = QStringLiteral("\r\n");
            return host ? host->Plugin_PopItem(rest, crLf) : modMain::PopItem(rest, crLf);
        });
    return ListMarkup::BuildList(choice, items);
}

void frmListWizard::cmdFinish_Click() {
    // For an ordered list the start box must pass the whole-number check first; if it fails, the
    // window stays open and nothing is inserted.
    if (SelectedKind() == ListMarkup::Kind::Ordered &&
        !WizardText::CheckNumberBox(txtStart, QStringLiteral("Ordered list starting number"),
                                    WizardText::NumberKind::Whole))
        return;
    const QString list = BuildListHTML();
    // Nothing to insert: the selection stays rather than being replaced by
    // nothing.
    if (!list.isEmpty() && !HostOutput::ReplaceSelection(list)) {
        // The host did not take the text, so the window stays open and the entries are kept.
        modPlugin::Warn(QStringLiteral("Please open a document that can take the text."));
        return;
    }
    // Reached when the host took the list, or when the list was empty and nothing was sent.
    Finish();
}

TQ_WIZARD_PLUGIN(frmListWizard)
