/*
 * Builds a six-page wizard that collects a new project's settings and writes the project file.
 * Next and Previous step through pages 0, 1, 2 and 3, then page 4 directly when starting from
 * scratch, or page 5 and then 4 when starting from an existing folder. Each page's checks run only
 * when Next leaves it. A folder box is also checked when the focus leaves it, and the click that
 * moved the focus is then swallowed. Answers() gathers the controls' raw text, and Finish passes
 * it to ProjectCreation::Create. The extension filter is read from the plugin's registry entry on
 * load and saved back on unload.
 */
#include "Dev/Plugins/ProjectWizard/frmProjectWizard.h"

#include "Dev/Plugins/common/FolderScan.h"
#include "Dev/Plugins/common/HostRemoteServerServices.h"
#include "Dev/Plugins/common/PluginClass.h"
#include "Dev/Plugins/common/WizardText.h"
#include "Dev/Plugins/common/modPlugin.h"
#include "controls/CharacterLimit.h"
#include "platform/UiSeam.h"
#include "platform/VbConvert.h"
#include "projects/shared/ServersFile.h"
#include "projects/shared/frmRemoteServers.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using platform::VbTrim;

// The server list's entry for no server. CheckPublishPage compares the trimmed combo text with it,
// and ChooseRemoteServer never matches the dialog's choice against it.
const QString kNone = QStringLiteral("(None)");
// The value name of the saved extension filter, read in Form_Load and written in Form_Unload under
// the plugin's own section (the empty section argument).
const QString kSearchExtensions = QStringLiteral("SearchExtensions");

// A label across the page's full width (5130, from left 0); only its top and height vary from one
// caption to the next.
QLabel* text(QWidget* page, const QString& caption, int top, int height) {
    return tq::frmPlugin::AddLabel(page, caption, 0, top, 5130, height);
}

// A limit of 0 leaves the box unlimited, as for txtExt. The height of 315 matches smallButton, so
// a box and its button share one row.
QLineEdit* box(QWidget* page, const QString& name, int left, int top, int width, int limit) {
    auto* edit = new QLineEdit(page);
    edit->setObjectName(name);
    if (limit > 0)
        CharacterLimit::Apply(edit, limit, CharacterLimit::Unit::CodeUnits);
    tq::frmPlugin::Place(edit, left, top, width, 315);
    return edit;
}

// A square 315 by 315 button that sits to the right of a box at the same top.
QPushButton* smallButton(QWidget* page, const QString& name, int left, int top) {
    auto* push = new QPushButton(page);
    push->setObjectName(name);
    tq::frmPlugin::Place(push, left, top, 315, 315);
    return push;
}

// The question asked when the project could not be published everywhere.
QString publishQuestion(bool noServer, bool noFolder) {
    // Reached only when at least one of the two is missing, because CheckPublishPage returns
    // earlier when both are given. So the final return covers the case of a server given with no
    // folder.
    if (noServer && !noFolder)
        return QStringLiteral("You will not be able to publish any files in this project to a remote server "
                              "until you specify one.  Would you like to proceed anyways?");
    if (noServer)
        return QStringLiteral("You will not be able to publish any files in this project until you specify a "
                              "remote server or local publish folder.  Would you like to proceed anyways?");
    return QStringLiteral("You will not be able to publish any files in this project to a local publish "
                          "folder until you specify one.  Would you like to proceed anyways?");
}

} // namespace

// The pages are built in index order, and that index is what GoToPage, cmdNext_Click and
// cmdPrevious_Click use. Page 5 (the extension filter) is numbered after the final page 4 but is
// shown before it.
frmProjectWizard::frmProjectWizard() : frmPlugin(QStringLiteral("Project Wizard"), 6) {
    UsePageFont();
    QWidget* page = picFrame(0);
    text(page,
         QStringLiteral(
             "This wizard creates a new Tamvex web site project.  A project defines a set of folders "
             "and files found on your local computer.  "),
         0, 700);
    text(page,
         QStringLiteral("Each web site you create or maintain should have a project associated with it.  The "
                        "Tamvex project helps keep the all files for a web site together and also allows for "
                        "publishing the entire web site to the Internet so that others can see it."),
         800, 1100);
    text(page, QStringLiteral("Press the Next button to start creating a new project."), 2000, 400);

    page = picFrame(1);
    text(page, QStringLiteral("There are two ways to create a new project."), 0, 300);
    text(page,
         QStringLiteral(
             "1.  Start from scratch and create a brand new project and file structure.  This option "
             "is generally used when you haven't yet begun on your new web site.  "),
         360, 700);
    text(page,
         QStringLiteral(
             "2.  Create a project by scanning an existing local file structure.  This option is used "
             "when work on your new web site has already begun and you would like to create a "
             "project out of what has been done thus far."),
         1120, 900);
    text(page, QStringLiteral("Which method would you like to use?"), 2100, 300);
    opgMethod[0] = new QRadioButton(QStringLiteral("Create a project from scratch"), page);
    opgMethod[1] =
        new QRadioButton(QStringLiteral("Define a project from an existing local file structure"), page);
    for (int i = 0; i < 2; ++i) {
        opgMethod[i]->setObjectName(QStringLiteral("opgMethod%1").arg(i));
        Place(opgMethod[i], 240, 2500 + i * 360, 4800, 300);
    }
    // Starts on "from scratch", so FromScratch() is true unless the user picks the second option.
    opgMethod[0]->setChecked(true);

    page = picFrame(2);
    text(page,
         QStringLiteral(
             "Please give your project a name.  Tamvex will use this name to distinguish this project "
             "from your other Tamvex projects."),
         0, 450);
    AddLabel(page, QStringLiteral("Name"), 0, 560);
    // The name is limited to 50 UTF-16 code units and each folder box to 250. Header length is
    // checked separately, in HeaderFits.
    txtName = box(page, QStringLiteral("txtName"), 1100, 520, 3600, 50);
    text(page,
         QStringLiteral(
             "Enter the root folder where this project will be created.  If this is project is being "
             "created from an existing file structure, the folder you enter should be the root "
             "folder of the web site. "),
         940, 650);
    AddLabel(page, QStringLiteral("Root Folder"), 0, 1640);
    txtFolder[0] = box(page, QStringLiteral("txtFolder0"), 1100, 1600, 3600, 250);
    cmdBrowse[0] = smallButton(page, QStringLiteral("cmdBrowse0"), 4760, 1600);
    text(page, QStringLiteral("You may also enter a description of the project in the space below."), 2020,
         300);
    AddLabel(page, QStringLiteral("Description"), 0, 2400);
    txtDescription = new QPlainTextEdit(page);
    txtDescription->setObjectName(QStringLiteral("txtDescription"));
    txtDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Place(txtDescription, 1100, 2360, 3960, 1400);
    // The description's field holds 300 characters: what is typed beyond
    // them is dropped at the caret, which stays where the typing goes on.
    CharacterLimit::Apply(txtDescription, 300);

    page = picFrame(3);
    text(page,
         QStringLiteral(
             "Tamvex can publish the web site files in your project, both to a remote server and to a "
             "local file structure on your computer."),
         0, 450);
    text(page,
         QStringLiteral(
             "Please select the Remote Server to use for this web site.  If you need to create a new "
             "Remote Server profile, press the button to the right of the Remote Server drop-down "
             "list."),
         560, 700);
    AddLabel(page, QStringLiteral("Remote Server"), 0, 1400);
    cboRemoteServer = new QComboBox(page);
    cboRemoteServer->setObjectName(QStringLiteral("cboRemoteServer"));
    Place(cboRemoteServer, 1300, 1360, 3400, 315);
    cmdRemoteServers = smallButton(page, QStringLiteral("cmdRemoteServers"), 4760, 1360);
    text(page,
         QStringLiteral("Enter a local folder to where your web site will be published when doing a local "
                        "publish."),
         1900, 450);
    AddLabel(page, QStringLiteral("Publish Folder"), 0, 2500);
    txtFolder[1] = box(page, QStringLiteral("txtFolder1"), 1300, 2460, 3400, 250);
    cmdBrowse[1] = smallButton(page, QStringLiteral("cmdBrowse1"), 4760, 2460);

    page = picFrame(4);
    text(page,
         QStringLiteral(
             "You have successfully completed all the steps necessary to define a new Tamvex web site "
             "project.  Once you press the Finish button, your new project will be created."),
         0, 700);
    text(page,
         QStringLiteral(
             "To begin using your project, go to the Projects sidepane.  Your new project will appear "
             "in the open projects list along with any other Tamvex projects you currently have "
             "open."),
         800, 700);

    page = picFrame(5);
    text(page,
         QStringLiteral(
             "The Project Wizard can selectively add files within the project default directory based "
             "on their extensions.  "),
         0, 450);
    text(page,
         QStringLiteral(
             "Specify the types of files to search for by modifying the file types textbox below.  You "
             "can add one to many file extensions to define the scope of files to add.  "),
         560, 700);
    // No character limit on the extension list. It is saved trimmed on unload.
    txtExt = box(page, QStringLiteral("txtExt"), 0, 1360, 5000, 0);
    text(page, QStringLiteral("Please enter all file extensions in the format:"), 1800, 300);
    text(page, QStringLiteral("*.extension;"), 2100, 300);

    // Each button captures its own index by value, so each one fills its own folder box: index 0
    // is the root folder, index 1 the publish folder.
    for (int i = 0; i < 2; ++i) {
        connect(cmdBrowse[i], &QPushButton::clicked, this,
                [this, i] { modPlugin::Skip([&] { Browse(i); }); });
    }
    connect(cmdRemoteServers, &QPushButton::clicked, this,
            [this] { modPlugin::Skip([this] { ChooseRemoteServer(); }); });
    // A click elsewhere while a folder box holds a folder that does not
    // exist has no other effect than the warning.
    for (QWidget* control : findChildren<QWidget*>())
        if (control->focusPolicy() & Qt::ClickFocus)
            control->installEventFilter(this);
}

// Reads the host's general web-document extension list, falling back to resource string 2500, and
// passes it through FolderScan::DefaultExtensions to form the filter's default.
QString frmProjectWizard::DefaultExtensions() const {
    tq::IPluginHost* host = modPlugin::Host();
    return FolderScan::DefaultExtensions(host->Plugin_GetTQRegEntry(QStringLiteral("General"),
                                                                    QStringLiteral("WebDocumentExtensions"),
                                                                    host->Plugin_LoadResString(2500)));
}

// The saved filter wins over the default. Each step is wrapped on its own, so a failure in one
// leaves the others to run.
void frmProjectWizard::Form_Load() {
    tq::IPluginHost* host = modPlugin::Host();
    modPlugin::Skip([&] {
        txtExt->setText(host->Plugin_GetRegEntry(QString(), kSearchExtensions, DefaultExtensions()));
    });
    modPlugin::Skip([&] {
        const QIcon browse(host->Plugin_LoadResPicture(QStringLiteral("folderbrowse"), 1));
        cmdBrowse[0]->setIcon(browse);
        cmdBrowse[1]->setIcon(browse);
        cmdRemoteServers->setIcon(QIcon(host->Plugin_LoadResPicture(QStringLiteral("remoteserver"), 1)));
    });
    modPlugin::Skip([this] { FillRemoteServers(); });
    // The list is filled first, so that "(None)" is there to be selected.
    cboRemoteServer->setCurrentText(kNone);
    GoToPage(0);
}

// Clears the three button icons and saves the extension filter trimmed, ready for the next
// Form_Load.
void frmProjectWizard::Form_Unload() {
    for (QPushButton* push : {cmdBrowse[0], cmdBrowse[1], cmdRemoteServers})
        push->setIcon(QIcon());
    tq::IPluginHost* host = modPlugin::Host();
    modPlugin::Skip([&] { host->Plugin_SaveRegEntry(QString(), kSearchExtensions, VbTrim(txtExt->text())); });
}

// The page must be 0 to 5, since it indexes the titles and focus tables directly. The three flags
// passed to ShowStep are true, respectively, except on page 0, except on page 4, and only on page
// 4. Page 1 sets no focus.
void frmProjectWizard::GoToPage(int page) {
    static const QString titles[] = {
        QStringLiteral("Project Wizard Description"),  QStringLiteral("Project Creation Method"),
        QStringLiteral("Name and Description"),        QStringLiteral("Publish Locations"),
        QStringLiteral("Project Definition Complete"), QStringLiteral("File Extensions Filter")};
    ShowStep(titles[page], page != 0, page != 4, page == 4, page);
    QWidget* focus[] = {cmdNext(), nullptr, txtName, cboRemoteServer, cmdFinish(), txtExt};
    if (focus[page])
        focus[page]->setFocus();
    CurrentPage = page;
}

bool frmProjectWizard::FromScratch() const {
    return opgMethod[0]->isChecked();
}

// Page 4 is the last page, so Next there does nothing and only Finish continues.
void frmProjectWizard::cmdNext_Click() {
    switch (CurrentPage) {
    case 0:
        GoToPage(1);
        break;
    case 1:
        GoToPage(2);
        break;
    case 2:
        if (CheckNamePage())
            GoToPage(3);
        break;
    case 3:
        // Example: from an existing folder, page 3 leads to the extension page 5, whose Next leads
        // to page 4.
        if (CheckPublishPage())
            GoToPage(FromScratch() ? 4 : 5);
        break;
    case 5:
        GoToPage(4);
        break;
    default:
        break;
    }
}

void frmProjectWizard::cmdPrevious_Click() {
    // Indexed by the current page. Entry 4 is never used, because page 4 goes back to 3 or 5
    // depending on the method. Page 5 goes back to 3, since it follows the publish page.
    static const int previous[] = {0, 0, 1, 2, 3, 3};
    if (CurrentPage == 4)
        GoToPage(FromScratch() ? 3 : 5);
    else if (CurrentPage > 0)
        GoToPage(previous[CurrentPage]);
}

// Checks run in this order, and the first failure warns and keeps the user on the page: blank
// name, a name the file cannot take (tested untrimmed), header too long, blank root folder, and a
// root folder that does not exist.
bool frmProjectWizard::CheckNamePage() {
    if (VbTrim(txtName->text()).isEmpty()) {
        modPlugin::Warn(QStringLiteral("Please enter a project name."));
        return false;
    }
    if (const QString refusal = ProjectCreation::NameRefusal(txtName->text()); !refusal.isEmpty()) {
        modPlugin::Warn(refusal);
        return false;
    }
    // The header is built from all the answers so far, including the publish page's current
    // values.
    if (!HeaderFits())
        return false;
    if (VbTrim(txtFolder[0]->text()).isEmpty()) {
        modPlugin::Warn(QStringLiteral("Please enter a root folder."));
        return false;
    }
    return ValidateFolder(0);
}

// True without asking when both a server and a publish folder are given. Otherwise the user
// decides whether to go on.
bool frmProjectWizard::CheckPublishPage() {
    if (!HeaderFits())
        return false;
    // Trimmed before the comparison, so a padded "(None)" still counts as no server.
    const bool noServer = VbTrim(cboRemoteServer->currentText()) == kNone;
    const bool noFolder = VbTrim(txtFolder[1]->text()).isEmpty();
    if (!noServer && !noFolder)
        return true;
    return modPlugin::MsgBox(publishQuestion(noServer, noFolder), platform::vbYesNo | platform::vbQuestion) ==
           platform::vbYes;
}

// Builds the header from the live Answers(), so text from every page counts toward the length.
// Only the first warning returned is shown.
bool frmProjectWizard::HeaderFits() {
    const QString warning = projectfile::HeaderLengthWarning(ProjectCreation::Header(Answers()));
    if (!warning.isEmpty())
        modPlugin::Warn(warning);
    return warning.isEmpty();
}

// Appends a "/" before testing the folder. For example, "D:/site" becomes "D:/site/", and the
// slash stays even when the folder turns out not to exist. A failure puts the focus back in the
// box.
bool frmProjectWizard::ValidateFolder(int index) {
    QLineEdit* folderBox = txtFolder[index];
    // The folder as typed or chosen: a blank at either end is part of its
    // name, and blanks alone are no folder.
    const QString folder = folderBox->text();
    if (VbTrim(folder).isEmpty())
        return true;
    if (!folder.endsWith(u'/'))
        folderBox->setText(folder + u'/');
    if (QFileInfo(folderBox->text()).isDir())
        return true;
    modPlugin::Warn(QStringLiteral("The specified folder does not exist.  Please enter a valid folder."));
    folderBox->setFocus();
    return false;
}

// Only focus leaving through a mouse click, Tab or Shift+Tab validates a folder box. Focus lost in
// other ways, such as switching windows, does not.
bool frmProjectWizard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        const bool toAnotherControl = reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason ||
                                      reason == Qt::BacktabFocusReason;
        // A failure caused by Tab sets the flag to false, clearing any refusal still pending from
        // an earlier click.
        for (int i = 0; i < 2; ++i)
            if (watched == txtFolder[i] && toAnotherControl && !ValidateFolder(i))
                // The click that took the focus away goes no further.
                m_clickRefused = reason == Qt::MouseFocusReason;
    } else if (event->type() == QEvent::MouseButtonPress && m_clickRefused) {
        // The flag is consumed by the next press that reaches any filtered control, so only one
        // click is swallowed.
        m_clickRefused = false;
        return true;
    }
    // Every other event, including the focus-out itself, goes on to the base class.
    return frmPlugin::eventFilter(watched, event);
}

// An empty answer from the host means no folder was chosen, and the box keeps its text.
void frmProjectWizard::Browse(int index) {
    const QString folder = modPlugin::Host()->Plugin_BrowseForFolder(this);
    if (folder.isEmpty())
        return;
    txtFolder[index]->setText(folder.endsWith(u'/') ? folder : folder + u'/');
}

// Without a host, the list holds only "(None)". Duplicate descriptions are kept as separate
// entries.
void frmProjectWizard::FillRemoteServers() {
    cboRemoteServer->clear();
    QStringList descriptions{kNone};
    tq::IPluginHost* host = modPlugin::Host();
    if (host) {
        HostRemoteServerServices services(*host);
        const QString file = services.ServersFile();
        if (!file.isEmpty()) {
            // The servers file is created if it is missing before it is read, so a first run still
            // lists "(None)".
            modPlugin::Skip([&] { serversfile::CreateIfMissing(file); });
            for (const RemoteServer& server : serversfile::Read(file, services).servers)
                descriptions << server.Description;
        }
    }
    // The list keeps itself sorted, "(None)" among the others.
    descriptions.sort(Qt::CaseInsensitive);
    cboRemoteServer->addItems(descriptions);
}

// After the dialog closes, the list is rebuilt. The selection goes to the dialog's chosen server,
// then to the entry shown before, then to "(None)". If all three are absent, the index becomes -1
// and the combo shows nothing.
void frmProjectWizard::ChooseRemoteServer() {
    tq::IPluginHost* host = modPlugin::Host();
    HostRemoteServerServices services(*host);
    frmRemoteServers dialog(services, this);
    platform::ui().execDialog(dialog);
    // Taken before the refill, because clear() drops the current text.
    const QString remembered = cboRemoteServer->currentText();
    FillRemoteServers();
    const QString chosen = VbTrim(dialog.SelectedServer);
    int found = -1;
    // Both sides are trimmed and compared without case. For example, a choice of " Staging "
    // selects the item "staging". An empty choice skips the loop.
    for (int i = 0; i < cboRemoteServer->count() && found < 0 && !chosen.isEmpty(); ++i)
        if (cboRemoteServer->itemText(i) != kNone &&
            VbTrim(cboRemoteServer->itemText(i)).compare(chosen, Qt::CaseInsensitive) == 0)
            found = i;
    if (found < 0)
        found = cboRemoteServer->findText(remembered);
    if (found < 0)
        found = cboRemoteServer->findText(kNone);
    cboRemoteServer->setCurrentIndex(found);
}

// The text is passed as typed, untrimmed. The host version is empty when no host is present.
ProjectCreation::Answers frmProjectWizard::Answers() const {
    ProjectCreation::Answers answers;
    answers.RootFolder = txtFolder[0]->text();
    answers.Name = txtName->text();
    answers.Description = WizardText::BoxText(txtDescription);
    answers.RemoteServer = cboRemoteServer->currentText();
    answers.PublishFolder = txtFolder[1]->text();
    answers.FromExistingFolder = opgMethod[1]->isChecked();
    answers.Extensions = txtExt->text();
    answers.HostVersion = modPlugin::Host() ? modPlugin::Host()->Plugin_Version() : QString();
    return answers;
}

// Asks before replacing an existing project file. A "No" returns and leaves the wizard open with
// its answers.
void frmProjectWizard::cmdFinish_Click() {
    const ProjectCreation::Answers answers = Answers();
    const QString path = ProjectCreation::ProjectPath(answers);
    if (QFileInfo::exists(path) &&
        modPlugin::MsgBox(QStringLiteral("The project file ") + path +
                              QStringLiteral(" already exists.  Would you like to replace it?  Its files and "
                                             "publishing history will be lost."),
                          platform::vbYesNo | platform::vbQuestion) != platform::vbYes)
        return;
    const ProjectCreation::Result result = ProjectCreation::Create(answers);
    // A failed write warns and keeps the wizard open, so Finish can be pressed again.
    if (!result.error.isEmpty()) {
        modPlugin::Warn(result.error);
        return;
    }
    // Files left out do not stop the finish: the project is written without them and the user is
    // told which ones.
    if (!result.leftOut.isEmpty())
        modPlugin::Warn(projectfile::LeftOutWarning(result.leftOut));
    // The path is saved under "ProjectFile" only after the file has been written.
    modPlugin::Host()->Plugin_SaveRegEntry(QString(), QStringLiteral("ProjectFile"), path);
    Finish();
}

TQ_WIZARD_PLUGIN(frmProjectWizard)
