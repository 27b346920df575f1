/*
 * Runs the two-page calendar wizard. The setup page collects month, year, size and the width
 * option, Next renders the calendar into a preview page, and Finish puts the markup in place of
 * the document's selection. BuildCalendarHTML rebuilds the markup from the controls each time it
 * is called.
 */
#include "Dev/Plugins/CalendarWizard/frmCalendarWizard.h"

#include "Dev/Plugins/common/HostOutput.h"
#include "Dev/Plugins/common/PluginClass.h"
#include "Dev/Plugins/common/PreviewPage.h"
#include "Dev/Plugins/common/WizardClock.h"
#include "Dev/Plugins/common/modPlugin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <iterator>

namespace {

// A fixed-choice drop-down list, 315 high, at the given place on the page.
QComboBox* AddList(QWidget* page, const QString& name, int left, int top, int width) {
    auto* list = new QComboBox(page);
    list->setObjectName(name);
    list->setEditable(false);
    tq::frmPlugin::Place(list, left, top, width, 315);
    return list;
}

} // namespace

frmCalendarWizard::frmCalendarWizard() : frmPlugin(QStringLiteral("Calendar Wizard"), 2) {
    UsePageFont();
    BuildSetupPage();
    BuildPreviewPage();
    // Tab order runs through the setup controls and then Cancel, Previous, Next and Finish, with
    // setTabOrder chaining each neighbouring pair.
    QWidget* const order[] = {cboMonth,     cboYear,     opgSize[0],    opgSize[1], opgSize[2],
                              chkFixWidths, cmdCancel(), cmdPrevious(), cmdNext(),  cmdFinish()};
    for (int i = 1; i < int(std::size(order)); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void frmCalendarWizard::BuildSetupPage() {
    QWidget* page = picFrame(0);
    tq::frmPlugin::AddLabel(
        page,
        QStringLiteral("The Calendar Wizard generates an HTML calendar for a month by using tables.  The "
                       "wizard can create a variety of calendar styles based on which options you set "
                       "below."),
        0, -30, 5085, 705);
    tq::frmPlugin::AddLabel(page, QStringLiteral("Month"), 270, 735);
    cboMonth = AddList(page, QStringLiteral("cboMonth"), 825, 675, 1485);
    cboMonth->addItems(CalendarMarkup::MonthNames());
    tq::frmPlugin::AddLabel(page, QStringLiteral("Year"), 390, 1110);
    cboYear = AddList(page, QStringLiteral("cboYear"), 825, 1050, 975);
    tq::frmPlugin::AddLabel(page, QStringLiteral("Calendar size:"), 270, 1515);
    const char* const sizes[] = {"Large", "Medium", "Small"};
    const int lefts[] = {540, 1470, 2565};
    const int widths[] = {900, 1065, 900};
    for (int i = 0; i < 3; ++i) {
        opgSize[i] = new QRadioButton(QString::fromLatin1(sizes[i]), page);
        opgSize[i]->setObjectName(QStringLiteral("opgSize%1").arg(i));
        Place(opgSize[i], lefts[i], 1725, widths[i], 285);
    }
    opgSize[1]->setChecked(true);
    chkFixWidths = new QCheckBox(QStringLiteral("Fix day cell widths"), page);
    chkFixWidths->setObjectName(QStringLiteral("chkFixWidths"));
    chkFixWidths->setChecked(true);
    Place(chkFixWidths, 270, 2055, 1995, 390);
    tq::frmPlugin::AddLabel(page, QStringLiteral("Press the Next button to see a preview of the calendar..."),
                            0, 2505, 5085, 315);
}

void frmCalendarWizard::BuildPreviewPage() {
    QWidget* page = picFrame(1);
    tq::frmPlugin::AddLabel(
        page,
        QStringLiteral("A sample of what your calendar will look like is displayed below.  Please review it "
                       "and press Finish to insert the code into your document.  "),
        0, -30, 5070, 615);
    // The preview's widget is the part that is named and placed; brwWebBrowser is the PreviewPage
    // that wraps it.
    brwWebBrowser = new PreviewPage(page);
    brwWebBrowser->Widget()->setObjectName(QStringLiteral("brwWebBrowser"));
    Place(brwWebBrowser->Widget(), 270, 600, 4560, 3240);
}

void frmCalendarWizard::Form_Load() {
    const QDate today = WizardClock::Now().date();
    // The months were added in order, so month m is at index m - 1.
    cboMonth->setCurrentIndex(today.month() - 1);
    // The years are added here, not in BuildSetupPage, because they depend on today, and the
    // current year is then selected by its text.
    for (int year : CalendarMarkup::YearList(today))
        cboYear->addItem(QString::number(year));
    cboYear->setCurrentText(QString::number(today.year()));
    GoToPage(0);
}

// Page is 0 or 1, and any value other than 0 shows the preview step.
void frmCalendarWizard::GoToPage(int Page) {
    if (Page == 0) {
        ShowStep(QStringLiteral("Calendar Setup"), false, true, false, 0);
        cboMonth->setFocus();
    } else {
        ShowStep(QStringLiteral("Calendar Preview"), true, false, true, 1);
        cmdFinish()->setFocus();
    }
    CurrentPage = Page;
}

void frmCalendarWizard::cmdNext_Click() {
    // Next acts only on the setup page, and the preview is written before the page turns.
    if (CurrentPage != 0)
        return;
    ShowPreview();
    GoToPage(1);
}

void frmCalendarWizard::cmdPrevious_Click() {
    if (CurrentPage == 1)
        GoToPage(0);
}

void frmCalendarWizard::cmdFinish_Click() {
    // If the host cannot take the text, a warning is shown and the wizard stays open.
    if (!HostOutput::ReplaceSelection(BuildCalendarHTML())) {
        modPlugin::Warn(QStringLiteral("Please open a document that can take the text."));
        return;
    }
    Finish();
}

QString frmCalendarWizard::BuildCalendarHTML() const {
    CalendarMarkup::Choice choice;
    // The month is the list index plus one, e.g. March at index 2 becomes 3.
    choice.month = cboMonth->currentIndex() + 1;
    choice.year = cboYear->currentText().toInt();
    // Medium is used whenever neither Large nor Small is checked.
    choice.size = opgSize[0]->isChecked()   ? CalendarMarkup::Size::Large
                  : opgSize[2]->isChecked() ? CalendarMarkup::Size::Small
                                            : CalendarMarkup::Size::Medium;
    choice.fixWidths = chkFixWidths->isChecked();
    return CalendarMarkup::BuildCalendarHTML(choice);
}

void frmCalendarWizard::ShowPreview() {
    // The view never keeps a copy: every Next writes and loads the page anew.
    brwWebBrowser->ShowSample(QStringLiteral("Calendar"), BuildCalendarHTML());
}

TQ_WIZARD_PLUGIN(frmCalendarWizard)
