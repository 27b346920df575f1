/*
 * Runs the synchronisation wizard as five pages: a description, the missing-files scan, the
 * extension list, the new-files scan and the finish page. Next starts each scan in the click
 * handler itself. Status callbacks pump events during the scan, so Cancel can arrive while it
 * runs; reject then only raises a stop flag, and RunScan closes the window once the scan returns.
 * The project read for step 1, and the folder listings step 1 made, are kept and reused by step 3
 * and by Finish. Finish relies on the rows of the first list matching m_missing index for index.
 */
#include "Dev/Plugins/SynchronizationWizard/frmSynchronizationWizard.h"

#include "Dev/Plugins/common/FolderScan.h"
#include "Dev/Plugins/common/PluginClass.h"
#include "Dev/Plugins/common/modPlugin.h"
#include "core/WorkInFlight.h"
#include "platform/VbConvert.h"

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>

namespace {

using platform::VbTrim;

const QString kSearchExtensions = QStringLiteral("SearchExtensions");

// Full-width label on a page, at the given top and height.
QLabel* text(QWidget* page, const QString& caption, int top, int height) {
    return tq::frmPlugin::AddLabel(page, caption, 0, top, 5130, height);
}

// A status line that sizes itself to its text.
QLabel* statusLine(QWidget* page, const char* name, int left, int top) {
    QLabel* line = tq::frmPlugin::AddLabel(page, QStringLiteral("Looking for"), left, top);
    line->setObjectName(QString::fromLatin1(name));
    return line;
}

} // namespace

frmSynchronizationWizard::frmSynchronizationWizard()
    : frmPlugin(QStringLiteral("Synchronization Wizard"), 5) {
    UsePageFont();
    QWidget* page = picFrame(0);
    text(page,
         QStringLiteral("The Synchronization Wizard compares the files in a project with the files in the "
                        "project's default directory structure.  It searches for the following two things:"),
         0, 700);
    text(page,
         QStringLiteral("1.  Files listed in the project which no longer exist within the project directory "
                        "structure.  These files can be removed from the project file listing."),
         760, 700);
    text(page,
         QStringLiteral(
             "2.  Files contained within the project directory structure which do not appear in the "
             "project file list.  You can automatically add any files found to the project."),
         1520, 700);
    text(page,
         QStringLiteral(
             "The wizard will not make any permanent changes to the project until you have completed "
             "all of the steps in the wizard and have pressed the Finish button."),
         2280, 700);
    lblScanName = text(page, QString(), 3100, 500);
    lblScanName->setObjectName(QStringLiteral("lblScanName"));

    static const QString frameTitles[] = {QStringLiteral("Non-Existant Files"),
                                          QStringLiteral("Files Not Currently in the Project")};
    for (int i = 0; i < 2; ++i) {
        // The first list goes on page 1 (missing files) and the second on page 3 (new files).
        page = picFrame(i == 0 ? 1 : 3);
        auto* frame = new QGroupBox(frameTitles[i], page);
        Place(frame, 0, 1170, 5130, 2670);
        m_files[i] = new QTreeWidget(frame);
        m_files[i]->setObjectName(QStringLiteral("lvwFiles%1").arg(i + 1));
        m_files[i]->setHeaderLabels({QString()});
        m_files[i]->setRootIsDecorated(false);
        m_files[i]->setSelectionMode(QAbstractItemView::MultiSelection);
        m_files[i]->header()->resizeSection(0, Twips(8000));
        Place(m_files[i], 150, 255, 4815, 1875);
        auto* all = new QPushButton(QStringLiteral("Select &All"), frame);
        auto* none = new QPushButton(QStringLiteral("Select N&one"), frame);
        all->setObjectName(QStringLiteral("cmdSelectAll%1").arg(i + 1));
        none->setObjectName(QStringLiteral("cmdSelectNone%1").arg(i + 1));
        Place(all, 2460, 2175, 1200, 345);
        Place(none, 3765, 2175, 1200, 345);
        connect(all, &QPushButton::clicked, this, [this, i] { SelectAll(m_files[i], true); });
        connect(none, &QPushButton::clicked, this, [this, i] { SelectAll(m_files[i], false); });
    }
    page = picFrame(1);
    text(page,
         QStringLiteral(
             "The wizard is looking for files listed in the project which no longer exist within the "
             "project directory structure."),
         0, 450);
    lblStatus1 = statusLine(page, "lblStatus1", 270, 480);
    auto* progress = AddLabel(page, QStringLiteral("Progress"), 270, 780);
    progress->setAlignment(Qt::AlignRight);
    pbProgressBar = new QProgressBar(page);
    pbProgressBar->setObjectName(QStringLiteral("pbProgressBar"));
    pbProgressBar->setRange(0, 100);
    pbProgressBar->setTextVisible(false);
    Place(pbProgressBar, 990, 750, 2460, 285);
    lblPercent = AddLabel(page, QStringLiteral("Complete"), 3510, 780);
    lblPercent->setObjectName(QStringLiteral("lblPercent"));

    page = picFrame(2);
    text(page,
         QStringLiteral(
             "The selected files (if any) are marked for removal from the project once the wizard is "
             "completed and the Finish button is pressed."),
         0, 450);
    text(page,
         QStringLiteral(
             "The next step in the synchronization process is to scan within the project directory "
             "structure for files not currently listed in the project.  You can specify the types of "
             "files to search for by modifying the file types textbox below."),
         500, 850);
    txtExt = new QLineEdit(page);
    txtExt->setObjectName(QStringLiteral("txtExt"));
    Place(txtExt, 270, 1395, 4545, 315);
    text(page, QStringLiteral("Please enter all file extensions in the format:"), 1850, 300);
    text(page, QStringLiteral("*.extension;"), 2150, 300);

    page = picFrame(3);
    text(page,
         QStringLiteral(
             "The wizard is looking for files contained within the project directory structure which "
             "do not appear in the project file listing."),
         0, 450);
    lblStatus3 = statusLine(page, "lblStatus3", 270, 480);

    page = picFrame(4);
    text(page,
         QStringLiteral(
             "The selected files (if any) have been marked for addition into the project file listing "
             "once the Finish button is pressed."),
         0, 450);
    text(
        page,
        QStringLiteral("You have completed all the steps necessary to gather information for the "
                       "Synchronization Wizard.  Press the Cancel button to abort making changes to the "
                       "project.  If you would like to make the marked file addition/removals from the "
                       "project, press the Finish button.  The project will be reloaded in Tamvex to reflect "
                       "the changes."),
        600, 1400);
}

void frmSynchronizationWizard::Form_Load() {
    tq::IPluginHost* host = modPlugin::Host();
    // Each host call is wrapped in modPlugin::Skip separately, so every setting is attempted on
    // its own.
    modPlugin::Skip([&] {
        lblScanName->setText(QStringLiteral("Press the Next button to scan the project '") +
                             host->Plugin_CurrentProjectName() + QStringLiteral("'..."));
    });
    modPlugin::Skip([&] {
        // The host's web document extensions, or resource string 2500 when none are stored, become
        // the default list. A list the user saved under SearchExtensions overrides it.
        const QString defaults = FolderScan::DefaultExtensions(
            host->Plugin_GetTQRegEntry(QStringLiteral("General"), QStringLiteral("WebDocumentExtensions"),
                                       host->Plugin_LoadResString(2500)));
        txtExt->setText(host->Plugin_GetRegEntry(QString(), kSearchExtensions, defaults));
    });
    for (QTreeWidget* list : m_files)
        modPlugin::Skip([&] { host->Plugin_ListView_SetFlatHeader(list); });
    GoToPage(0);
}

void frmSynchronizationWizard::Form_Unload() {
    tq::IPluginHost* host = modPlugin::Host();
    // The extension list is trimmed and saved, so the next run offers it again.
    modPlugin::Skip([&] { host->Plugin_SaveRegEntry(QString(), kSearchExtensions, VbTrim(txtExt->text())); });
}

void frmSynchronizationWizard::GoToPage(int step) {
    static const QString titles[] = {QStringLiteral("Synchronization Wizard Description"),
                                     QStringLiteral("Step 1 - Non-Existant Project Files Search"),
                                     QStringLiteral("Step 2 - New Project Files Search"),
                                     QStringLiteral("Step 2 - New Project Files Search Continued"),
                                     QStringLiteral("Synchronization Complete")};
    // Pages 1 and 3 start with both Previous and Next off. cmdNext_Click turns them on only after
    // the scan finishes, and cmdPrevious_Click turns them on when going back to those pages.
    static const bool previous[] = {false, false, true, false, true};
    static const bool next[] = {true, false, true, false, false};
    // Finish is enabled only on page 4.
    ShowStep(titles[step], previous[step], next[step], step == 4, step);
    // Pages 1 and 3 have no focus target, since the scan owns them until it ends.
    QWidget* focus[] = {cmdNext(), nullptr, txtExt, nullptr, cmdFinish()};
    if (focus[step])
        focus[step]->setFocus();
    CurrentPage = step;
}

void frmSynchronizationWizard::cmdNext_Click() {
    switch (CurrentPage) {
    case 0:
        GoToPage(1);
        // A scan that was cancelled returns false and the window is already closing, so the
        // buttons stay off.
        if (RunScan([this] { FindMissingFiles(); })) {
            cmdNext()->setEnabled(true);
            cmdPrevious()->setEnabled(true);
        }
        break;
    case 1:
        GoToPage(2);
        break;
    case 2:
        GoToPage(3);
        if (RunScan([this] { ScanForNewFiles(); })) {
            cmdNext()->setEnabled(true);
            cmdPrevious()->setEnabled(true);
        }
        break;
    case 3:
        GoToPage(4);
        break;
    default:
        break;
    }
}

void frmSynchronizationWizard::cmdPrevious_Click() {
    if (CurrentPage < 1)
        return;
    GoToPage(CurrentPage - 1);
    // Going back does not rescan. The earlier results stay, so only the buttons GoToPage disabled
    // need turning on again.
    if (CurrentPage == 1 || CurrentPage == 3) {
        cmdNext()->setEnabled(true);
        cmdPrevious()->setEnabled(true);
    }
}

bool frmSynchronizationWizard::RunScan(const std::function<void()>& scan) {
    // The main window, told to close meanwhile, waits for the scan; the wizard closes after it.
    const WorkInFlight work([this] { reject(); });
    m_scanning = true;
    // The stop flag is cleared first, so a Cancel from an earlier scan cannot cut this one short.
    m_stop = false;
    modPlugin::Skip(scan);
    m_scanning = false;
    // reject asked for a close during the scan; Cancel runs now, once the scan has unwound.
    if (m_closeAfterScan) {
        m_closeAfterScan = false;
        Cancel();
        return false;
    }
    return true;
}

void frmSynchronizationWizard::reject() {
    // While a scan runs, closing is deferred. The Stopped callback reads m_stop and ends the scan,
    // and RunScan closes the window afterwards.
    if (m_scanning) {
        m_stop = true;
        m_closeAfterScan = true;
        return;
    }
    frmPlugin::reject();
}

Synchronization::Progress frmSynchronizationWizard::ScanProgress(QLabel* status, bool percent) {
    Synchronization::Progress progress;
    // The scan polls this, so a Cancel handled during processEvents stops it at the next check.
    progress.Stopped = [this] { return m_stop; };
    progress.Status = [status](const QString& path) {
        status->setText(QStringLiteral("Looking for ") + path);
        status->adjustSize();
        // Processing events here keeps the label repainting and lets Cancel clicks reach reject
        // mid-scan.
        QCoreApplication::processEvents();
    };
    // Only the missing-files scan, which walks records, has a percentage; the new-files scan shows
    // status text alone.
    if (percent)
        progress.Percent = [this](int value) {
            pbProgressBar->setValue(value);
            lblPercent->setText(QString::number(value) + u'%');
            lblPercent->adjustSize();
            QCoreApplication::processEvents();
        };
    return progress;
}

QString frmSynchronizationWizard::ProjectFilePath() const {
    // This is empty when no host is present, so OpenProject then tries an empty path.
    return modPlugin::Host() ? VbTrim(modPlugin::Host()->Plugin_CurrentProjectFile()) : QString();
}

bool frmSynchronizationWizard::OpenProject() {
    const QString path = ProjectFilePath();
    // The earlier read is reused only when it had no error, is for the same path and its file is
    // unchanged. Otherwise the project is read again.
    if (m_project.error.isEmpty() && m_project.file.Path() == path && m_project.file.Unchanged())
        return true;
    m_project = Synchronization::Open(path);
    if (m_project.error.isEmpty())
        return true;
    modPlugin::Warn(m_project.error);
    return false;
}

void frmSynchronizationWizard::FindMissingFiles() {
    lblPercent->setText(QStringLiteral("0%"));
    pbProgressBar->setValue(0);
    m_files[0]->clear();
    m_missing.clear();
    // Listings from an earlier run are dropped, so step 3 only reuses folders this scan listed.
    m_listings.Clear();
    if (OpenProject())
        m_missing =
            Synchronization::FindMissingFiles(m_project.file, ScanProgress(lblStatus1, true), &m_listings);
    // Rows are added in m_missing order; cmdFinish_Click maps row i back to m_missing[i].
    for (const Synchronization::Missing& gone : m_missing)
        new QTreeWidgetItem(m_files[0], {gone.fullPath});
    // The completion labels are set even when the project could not be opened; the list is then
    // empty.
    pbProgressBar->setValue(100);
    lblStatus1->setText(QStringLiteral("*** Select files to remove from project and press Next ***"));
    lblStatus1->adjustSize();
    lblPercent->setText(QStringLiteral("Complete"));
    lblPercent->adjustSize();
    SelectAll(m_files[0], true);
}

void frmSynchronizationWizard::ScanForNewFiles() {
    m_files[1]->clear();
    // Lets the emptied list paint before a long scan begins.
    QCoreApplication::processEvents();
    if (OpenProject())
        for (const QString& file : Synchronization::FindNewFiles(
                 m_project.file, txtExt->text(), ScanProgress(lblStatus3, false), &m_listings))
            new QTreeWidgetItem(m_files[1], {file});
    SelectAll(m_files[1], true);
    lblStatus3->setText(QStringLiteral("*** Select files to add to the project and press Next ***"));
    lblStatus3->adjustSize();
}

void frmSynchronizationWizard::SelectAll(QTreeWidget* list, bool selected) {
    if (selected)
        list->selectAll();
    else
        list->clearSelection();
}

void frmSynchronizationWizard::cmdFinish_Click() {
    QList<Synchronization::Missing> remove;
    // Both counts bound the loop, so a list and m_missing of different lengths cannot index past
    // either.
    for (int i = 0; i < m_files[0]->topLevelItemCount() && i < m_missing.size(); ++i)
        if (m_files[0]->topLevelItem(i)->isSelected())
            remove << m_missing[i];
    QStringList add;
    for (int i = 0; i < m_files[1]->topLevelItemCount(); ++i)
        if (m_files[1]->topLevelItem(i)->isSelected())
            add << m_files[1]->topLevelItem(i)->text(0);
    const QString path = ProjectFilePath();
    // The scanned project is moved into Apply only when it read without error and is still for the
    // current path. Apply then checks whether the file changed; otherwise the file at the current
    // path is read afresh.
    const Synchronization::Outcome outcome = m_project.error.isEmpty() && m_project.file.Path() == path
                                                 ? Synchronization::Apply(std::move(m_project), remove, add)
                                                 : Synchronization::Apply(path, remove, add);
    if (!outcome.error.isEmpty())
        modPlugin::Warn(outcome.error);
    if (!outcome.leftOut.isEmpty())
        modPlugin::Warn(projectfile::LeftOutWarning(outcome.leftOut));
    // The host reloads the project even after an error or a partial outcome, so the main window
    // shows what is on disk.
    modPlugin::Skip([] { modPlugin::Host()->Plugin_CurrentProjectReload(); });
    Finish();
}

TQ_WIZARD_PLUGIN(frmSynchronizationWizard)
