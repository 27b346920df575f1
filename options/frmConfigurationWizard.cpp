/*
 * Runs the first-start configuration wizard as a fixed-size dialog with a picture, a title, a
 * stack of pages and three navigation buttons. The constructor builds the frame and every page,
 * preselects answers and shows the description page. Next, Previous and ShowPage move through the
 * pages by number, using the page rules in options to decide each page's title, buttons and
 * successor. Finish writes the answers to the settings and sets the public result fields, Left,
 * Cancelled, PropertySheetSidepane and AlwaysShowTabStrip, that the caller reads after the dialog
 * ends.
 */
#include "options/frmConfigurationWizard.h"

#include "core/Dialogs.h"
#include "core/ProgramPath.h"
#include "core/Settings.h"
#include "core/StepRunner.h"
#include "core/modGDI.h"
#include "options/DialogFont.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The settings section the wizard writes its own answers to; the browser path goes to the
// external-applications section.
const QString kWizardSection = QStringLiteral("Plugins\\Configuration Wizard");
const QString kExternalApplications = QStringLiteral("External Applications");
// The left inset, in pixels, shared by indented texts, the option groups and the path row.
constexpr int kIndent = 18;

// A page text that starts with a tab stands indented.
QLabel* pageLabel(const QString& text, QWidget* page) {
    // Only a leading tab counts, and it is removed from the shown text.
    const bool indented = text.startsWith(QLatin1Char('\t'));
    auto* label = new QLabel(indented ? text.mid(1) : text, page);
    label->setWordWrap(true);
    if (indented)
        label->setContentsMargins(kIndent, 0, 0, 0);
    return label;
}

// The caption broken into lines that fit the width: option buttons do not
// wrap their text themselves.
QString wrapped(const QString& caption, const QFontMetrics& metrics, int width) {
    QStringList lines;
    QString line;
    for (const QString& word : caption.split(QLatin1Char(' '))) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        // A line is broken only once it holds a word, so a single word wider than the width still
        // stands on its own line.
        if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
            lines << line;
            line = word;
        } else {
            line = longer;
        }
    }
    // The last line is always added, so an empty caption gives one empty line.
    lines << line;
    return lines.join(QLatin1Char('\n'));
}

QFrame* etchedLine(QWidget* parent, int top, QPalette::ColorRole role) {
    auto* line = new QFrame(parent);
    // Spans the dialog's width below the pages; the two calls one pixel apart, dark over light,
    // make an etched rule.
    line->setGeometry(8, top, 478, 1);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, parent->palette().color(role));
    line->setPalette(palette);
    return line;
}

} // namespace

frmConfigurationWizard::frmConfigurationWizard(int screenWidth, QWidget* owner)
    : QDialog(owner,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frmConfigurationWizard"));
    setWindowTitle(QStringLiteral("Configuration Wizard"));
    setFont(options::DialogFont());
    setFixedSize(492, 337);
    createFrame();
    createPages();
    modMain::StepRunner steps(modMain::StepRunner::Mode::Silent);
    // The preselection goes through the step runner; the description page still appears with it.
    steps([&] { select(m_resolution, options::PreselectResolution(screenWidth)); });
    // The stored browser path stays unless the user changes it.
    steps([&] {
        m_file->setText(
            modMain::GetRegEntry(kExternalApplications, QStringLiteral("NetscapePath"), QString()).trimmed());
    });
    // Set in the constructor, before the dialog is shown, so ShowPage moves no focus yet.
    ShowPage(options::PageDescription);
}

void frmConfigurationWizard::createFrame() {
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgPlugin"));
    picture->setGeometry(8, 8, 125, 280);
    picture->setPixmap(QPixmap(modMain::ProgramPath() + QStringLiteral("images/configwiz.jpg")));
    m_title = new QLabel(this);
    m_title->move(142, 5);
    QFont titleFont;
    titleFont.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")});
    titleFont.setStyleHint(QFont::Serif);
    titleFont.setPointSizeF(14.25);
    m_title->setFont(titleFont);
    m_pages = new QStackedWidget(this);
    // The page area's width, 342 pixels, is also the base for wrapping the option captions.
    m_pages->setGeometry(143, 32, 342, 256);
    etchedLine(this, 297, QPalette::Dark);
    etchedLine(this, 298, QPalette::Light);
    const auto button = [this](const QString& caption, int left, void (frmConfigurationWizard::*slot)()) {
        auto* b = new QPushButton(caption, this);
        b->setGeometry(left, 308, 80, 23);
        // Without auto-default, Enter does not press whichever button last had focus.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    m_previous = button(QStringLiteral("< &Previous"), 239, &frmConfigurationWizard::Previous);
    m_next = button(QStringLiteral("&Next >"), 319, &frmConfigurationWizard::Next);
    m_finish = button(QStringLiteral("&Finish"), 406, &frmConfigurationWizard::Finish);
}

QWidget* frmConfigurationWizard::addPage(const QStringList& texts) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 3, 0);
    layout->setSpacing(6);
    for (const QString& text : texts)
        layout->addWidget(pageLabel(text, page));
    // The stack index of each page is its order of addition here. ShowPage uses the page number as
    // that index, so the order in createPages must match the options page numbers.
    m_pages->addWidget(page);
    return page;
}

QButtonGroup* frmConfigurationWizard::addOptions(QWidget* page, const QStringList& captions, int indent,
                                                 int columns) {
    auto* group = new QButtonGroup(page);
    auto* box = new QWidget(page);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(indent, 0, 0, 0);
    grid->setVerticalSpacing(0);
    // Rows are rounded up and options fill a column before the next: 5 captions in 3 columns give
    // 2 rows, so option 4 lands in row 0, column 2.
    const int rows = int((captions.size() + columns - 1) / columns);
    for (int i = 0; i < captions.size(); ++i) {
        auto* option = new QRadioButton(box);
        // Radio buttons do not wrap, so the caption is broken to the page width less the indent
        // and a 24-pixel allowance.
        option->setText(wrapped(captions[i], option->fontMetrics(), m_pages->width() - indent - 24));
        // The button id is the caption's position, which is what checkedId reports and select
        // expects.
        group->addButton(option, i);
        grid->addWidget(option, i % rows, i / rows);
    }
    page->layout()->addWidget(box);
    return group;
}

// An id with no button, such as -1, leaves the group unchanged.
void frmConfigurationWizard::select(QButtonGroup* group, int id) {
    if (QAbstractButton* option = group->button(id))
        option->setChecked(true);
}

void frmConfigurationWizard::createPages() {
    QWidget* description = addPage(
        {QStringLiteral(
             "The Configuration Wizard automatically tailors various visual elements of Tamvex's user "
             "interface to meet your needs.  The settings created by this wizard can be changed at any "
             "future time in the Tamvex Settings dialog, available from the Options menu.  "),
         QStringLiteral(
             "Please enter the following information and press the Next button.  In the proceeding "
             "steps of this wizard, Tamvex will recommend a setting for each visual element, however "
             "you can override them at any time.")});
    // Each group box is appended to the description page's layout, below its texts and in call
    // order.
    const auto frame = [&](const QString& caption) {
        auto* box = new QGroupBox(caption, description);
        auto* layout = new QVBoxLayout(box);
        layout->setContentsMargins(0, 2, 0, 2);
        layout->setSpacing(0);
        static_cast<QVBoxLayout*>(description->layout())->addWidget(box);
        return box;
    };
    QGroupBox* resolutionFrame = frame(QStringLiteral("Preferred Screen Resolution"));
    QStringList resolutions;
    for (int i = 0; i < options::kResolutionCount; ++i)
        resolutions << options::ResolutionCaption(i);
    m_resolution = addOptions(resolutionFrame, resolutions, 33, 3);
    QGroupBox* experienceFrame = frame(QStringLiteral("Computing Experience"));
    m_experience = addOptions(
        experienceFrame,
        {QStringLiteral("Novice/Average - Has some computer experience; Knows basic computing skills"),
         QStringLiteral(
             "Expert - Fluent with a variety of applications;  Often uses techniques such as hotkeys, "
             "customization, etc.")},
        33);
    // Experience starts at its first option; the resolution is chosen in the constructor.
    select(m_experience, 0);
    static_cast<QVBoxLayout*>(description->layout())->addStretch();

    QWidget* small = addPage(
        {QStringLiteral(
             "You have selected that 640x480 is your preferred resolution.  Unfortunately, Tamvex is "
             "designed for resolutions of at least 800x600.  Higher resolutions are recommended if you "
             "can support them. Tamvex will quit once you press the Finish button since it cannot be "
             "run in 640x480 mode."),
         QStringLiteral(
             "If you would like to change to a larger screen resolution, please follow the steps below:"),
         QStringLiteral("\t1.  Open the Windows Control Panel and run the Display Properties item."),
         QStringLiteral("\t2.  Switch to the Settings tab."),
         QStringLiteral("\t3.  Move the Screen Area slider to the right to increase your screen resolution."),
         QStringLiteral(
             "\t4.  Press the OK button.  You may be required to restart Windows.  If so, close all "
             "applications and restart."),
         QStringLiteral(
             "You now should have a larger screen resolution.  Re-run Tamvex and continue using the "
             "Configuration Wizard.")});
    // Every page ends with a stretch so its texts stay at the top of the page area.
    static_cast<QVBoxLayout*>(small->layout())->addStretch();

    QWidget* sheet = addPage(
        {QStringLiteral(
             "Tamvex features a property sheet on the main editing window, when editing HTML files.  "
             "When you move the cursor within a tag, the property sheet loads in all of the attributes "
             "and events of the tag and the values you've set for them.  You can then change the values "
             "of each attribute and event in the property sheet by using drop-down lists of defaults "
             "values, recent URLs, color selection, and more.  "),
         QStringLiteral(
             "The property sheet can appear in one of two places on the main window, first, as an "
             "element of the sidepane or second, on the right side of the workspace.  If you have a "
             "very large screen resolution, it's better to place the property sheet on the right side "
             "of the workspace since that way you can use the property sheet while at the same time "
             "being able to use the rest of the sidepane elements."),
         QStringLiteral("Where would you like the property sheet to appear?")});
    m_propertySheet = addOptions(sheet,
                                 {QStringLiteral("As an element of the sidepane"),
                                  QStringLiteral("On the right side of the workspace")},
                                 kIndent);
    static_cast<QVBoxLayout*>(sheet->layout())->addStretch();

    QWidget* terms = addPage(
        {QStringLiteral(
             "The following parts of this wizard will refer to several terms when discussing user "
             "interface components of the main window.  Please read the following term definitions so "
             "you understand the meaning of each term.  "),
         QStringLiteral(
             "Workspace - The workspace occupies most of the main window's space.  It has three "
             "elements:  Document Source, Web View, and Document Summary.  The workspace's context "
             "should currently be set to Document Source.  To switch to another context, move your "
             "mouse over the title area of the workspace and click on the title.  A menu will drop down "
             "allowing you to switch.  You can also switch context via the View menu."),
         QStringLiteral(
             "Sidepane - The sidepane appears on the left side of the workspace and adds various "
             "features to Tamvex, such as file lists, task lists, context information, and more.  The "
             "sidepane's context should currently be set to Files.  To switch to another context, click "
             "on a tab on the sidepane context tabstrip, located at the bottom of the sidepane.  You can "
             "also switch context via the View menu.")});
    static_cast<QVBoxLayout*>(terms->layout())->addStretch();

    QWidget* strip = addPage(
        {QStringLiteral(
             "Tamvex's editor toolbar appears when the workspace context is set to Document Source.  It "
             "is a tabbed toolbar that changes based on which tab is selected.  The General tab is "
             "currently selected."),
         QStringLiteral(
             "The tabstrip for the toolbar can be hidden to save space in the workspace.  This is useful "
             "if you have a small screen resolution, but is not recommended for novice users.  When the "
             "tabstrip is hidden, the bottoms of the tabs will still be visible.  To make the tabstrip "
             "appear, move the mouse over the visible bottom area of the tabs.  Then you can switch "
             "tabs.  When you are done, the tabstrip will hide behind the toolbar again."),
         QStringLiteral("Please select one of the following options:")});
    m_tabStrip = addOptions(strip,
                            {QStringLiteral("Always show the editor toolbar tabstrip"),
                             QStringLiteral("Hide the tabstrip to save space when not in use")},
                            kIndent);
    static_cast<QVBoxLayout*>(strip->layout())->addStretch();

    QWidget* browser = addPage(
        {QStringLiteral(
             "Tamvex incorporates Internet Explorer as an internal browser, however it also supports "
             "Netscape as an external browser, via Dynamic Data Exchange (DDE).  DDE allows Tamvex to "
             "directly communicate with open Netscape windows."),
         QStringLiteral(
             "If you would like to use Netscape as an external browser you must have Netscape already "
             "installed on your system and you must specify the path to the Netscape executable file "
             "(netscape.exe) in the textbox below.  You may set this up at a later date in the Tamvex "
             "Settings dialog."),
         QStringLiteral("Please specify the exact path to the Netscape executable...")});
    // The path row is indented like the texts, with the browse button to the right of the box.
    auto* pathRow = new QWidget(browser);
    auto* pathLayout = new QHBoxLayout(pathRow);
    pathLayout->setContentsMargins(kIndent, 0, 0, 0);
    m_file = new QLineEdit(pathRow);
    m_file->setObjectName(QStringLiteral("txtFile"));
    m_browse = new QToolButton(pathRow);
    m_browse->setToolTip(QStringLiteral("Browse"));
    m_browse->setIcon(QIcon(modMain::ImageFile(QStringLiteral("open"))));
    connect(m_browse, &QToolButton::clicked, this, &frmConfigurationWizard::Browse);
    pathLayout->addWidget(m_file);
    pathLayout->addWidget(m_browse);
    static_cast<QVBoxLayout*>(browser->layout())->addWidget(pathRow);
    static_cast<QVBoxLayout*>(browser->layout())->addStretch();

    QWidget* complete = addPage(
        {QStringLiteral(
             "This concludes the Configuration Wizard.  The options you've selected will take effect "
             "immediately, upon pressing the Finish button.  You can change the options you set at any "
             "time by going to the Tamvex Settings window."),
         QStringLiteral("If you need help using the software, please consult the Help menu options.  "),
         QStringLiteral("Thank you for picking Tamvex as your web development choice!")});
    static_cast<QVBoxLayout*>(complete->layout())->addStretch();
}

void frmConfigurationWizard::ShowPage(int page) {
    // Each step goes through a silent step runner; m_page is still set afterwards.
    modMain::StepRunner steps(modMain::StepRunner::Mode::Silent);
    const options::WizardPageLook look = options::PageLook(page);
    steps([&] { m_title->setText(look.title); });
    steps([&] { m_title->adjustSize(); });
    steps([&] { m_previous->setEnabled(look.previous); });
    steps([&] { m_next->setEnabled(look.next); });
    steps([&] { m_finish->setEnabled(look.finish); });
    steps([&] { m_pages->setCurrentIndex(page); });
    // Focus moves only while the wizard is visible. The small-screen page moves focus nowhere.
    if (isVisible()) {
        steps([&] {
            if (page == options::PageBrowser)
                m_file->setFocus();
            else if (page == options::PageComplete)
                m_finish->setFocus();
            else if (page != options::PageSmallScreen)
                m_next->setFocus();
        });
    }
    // Stored last, so Next, Previous and Finish read the page now shown.
    m_page = page;
}

QString frmConfigurationWizard::PageTitle() const {
    return m_title->text();
}

void frmConfigurationWizard::Next() {
    // Only an enabled Next acts.
    if (!m_next->isEnabled())
        return;
    const int resolution = m_resolution->checkedId();
    // The recommendations are set again each time the first page is left with a resolution other
    // than id 0, replacing any earlier choice on the later pages.
    if (m_page == options::PageDescription && resolution != 0) {
        // Leaving the first page sets the recommendations again.
        const options::WizardRecommendation advice =
            options::Recommend(resolution, m_experience->checkedId());
        select(m_propertySheet, advice.propertySheet);
        select(m_tabStrip, advice.tabStrip);
    }
    // The resolution is passed along so the page rules can choose the following page.
    ShowPage(options::NextPage(m_page, resolution));
}

void frmConfigurationWizard::Previous() {
    if (m_previous->isEnabled())
        ShowPage(options::PreviousPage(m_page));
}

void frmConfigurationWizard::Browse() {
    // The dialog starts from this file name; the box changes only when a non-empty name is chosen.
    QString name = QStringLiteral("Netscape.exe");
    if (modMain::ShowFileDialog(modMain::fdOpen | modMain::fdExecutables | modMain::fdAllFiles, name,
                                QString(), modMain::ofnFileMustExist,
                                QStringLiteral("Locate the Netscape Executable File"), this) &&
        !name.isEmpty())
        m_file->setText(name);
}

void frmConfigurationWizard::Finish() {
    if (!m_finish->isEnabled())
        return;
    // Finishing on the small-screen page means the program is to quit.
    const bool quitting = m_page == options::PageSmallScreen;
    modMain::StepRunner steps;
    // A write the settings store refuses becomes run-time error 75 naming the settings file.
    const auto write = [](const QString& section, const QString& name, const QString& value) {
        if (!modMain::SaveRegEntry(section, name, value))
            throw platform::VbError(75, QStringLiteral("Path/File access error"), modMain::SettingsFile());
    };
    steps([&] {
        write(kWizardSection, QStringLiteral("ScreenResolution"),
              options::ResolutionCaption(m_resolution->checkedId()));
    });
    steps([&] {
        write(kWizardSection, QStringLiteral("ComputingExperience"),
              m_experience->checkedId() == 0 ? QStringLiteral("Novice") : QStringLiteral("Expert"));
    });
    // Quitting on the small-screen page never showed the path box: the stored
    // path stays as it is.
    if (!quitting)
        steps(
            [&] { write(kExternalApplications, QStringLiteral("NetscapePath"), m_file->text().trimmed()); });
    // Left marks that the answers could not all be stored; the dialog then ends as rejected and no
    // result fields are set.
    if (steps.left()) {
        // The answers cannot be stored: the user may leave, or the wizard
        // would hold the program at every start.
        Left = true;
        done(QDialog::Rejected);
        return;
    }
    // Cancelled is set only when quitting from the small-screen page.
    Cancelled = quitting;
    // Both layout answers are false when quitting; otherwise id 0, the first option, sets them.
    PropertySheetSidepane = !quitting && m_propertySheet->checkedId() == 0;
    AlwaysShowTabStrip = !quitting && m_tabStrip->checkedId() == 0;
    accept();
}

void frmConfigurationWizard::closeEvent(QCloseEvent* event) {
    // Only Finish ends the wizard; a close from the title bar or Alt+F4 is
    // ignored. A close that cannot be refused leaves Cancelled set.
    if (event->spontaneous())
        event->ignore();
    else
        QDialog::closeEvent(event);
}
