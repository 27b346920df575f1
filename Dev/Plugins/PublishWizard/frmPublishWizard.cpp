/*
 * The wizard's three-page window: page 0 picks a remote server or a local folder, the
 * only-modified choice and the line-end mode; page 1 lists the files to publish; page 2 shows the
 * log while a PublishRun sends the selected rows. Form_Load fills page 0 from the project header.
 * Next or Finish checks that choice, builds the list from the project's records or from the host's
 * parameter list, and then runs. Finish writes the choice back into the project header. m_busy and
 * m_closePending tie the long steps to closing: done() only marks a close and stops the run while
 * the list or the run lets window messages run, and the callers close once those steps return.
 */
#include "Dev/Plugins/PublishWizard/frmPublishWizard.h"

#include "Dev/Plugins/common/HostRemoteServerServices.h"
#include "Dev/Plugins/common/modPlugin.h"
#include "controls/CharacterLimit.h"
#include "core/OwnFiles.h"
#include "core/Paths.h"
#include "core/TextHelpers.h"
#include "core/WorkInFlight.h"
#include "platform/ReplacingWrite.h"
#include "platform/UiSeam.h"
#include "platform/VbConvert.h"
#include "platform/VbError.h"
#include "projects/shared/PacedEvents.h"
#include "projects/shared/ProjectFile.h"
#include "projects/shared/ServersFile.h"
#include "projects/shared/frmRemoteServers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>

namespace {

// Widths of the Name, Size, Type and Modified columns, used when the saved width is missing, not a
// number or not positive.
constexpr int kColumnDefaults[4] = {125, 60, 125, 125};
// First entry of the server box, meaning no server; Next refuses it for remote publishing.
const QString kNone = QStringLiteral("(None)");

tq::IPluginHost& host() {
    return *modPlugin::Host();
}

// Reads the servers file each time it is called, so a list built after the servers dialog shows
// that dialog's edits.
QList<RemoteServer> savedServers() {
    HostRemoteServerServices services(host());
    return serversfile::Read(services.ServersFile(), services).servers;
}

// A 0–100 percent bar with its own text hidden; the label that AddPercent puts beside it shows the
// number.
QProgressBar* AddBar(QWidget* page, const QString& name, int top) {
    auto* bar = new QProgressBar(page);
    bar->setObjectName(name);
    bar->setTextVisible(false);
    bar->setRange(0, 100);
    tq::frmPlugin::Place(bar, 900, top, 2700, 240);
    return bar;
}

QLabel* AddPercent(QWidget* page, const QString& name, int top) {
    QLabel* label = tq::frmPlugin::AddLabel(page, QStringLiteral("0%"), 3660, top, 1470, 240);
    label->setObjectName(name);
    return label;
}

} // namespace

// Builds the three pages once, numbered 0 to 2 as GoToPage uses them; Form_Load fills them.
frmPublishWizard::frmPublishWizard() : frmPlugin(QStringLiteral("Publish Wizard"), 3) {
    UsePageFont();
    BuildDestinationPage();
    BuildFilesPage();
    BuildStatusPage();
}

frmPublishWizard::~frmPublishWizard() = default;

void frmPublishWizard::BuildDestinationPage() {
    QWidget* page = picFrame(0);
    lblIntro =
        AddLabel(page,
                 QStringLiteral("The Publish Wizard publishes project files to a remote server or local "
                                "publishing directory structure.  Please select the publishing destination "
                                "for the project "),
                 0, -30, 5085, 705);
    const char* const options[] = {"Publish to remote web server", "Publish to local directory structure"};
    const int tops[] = {690, 1680};
    for (int i = 0; i < 2; ++i) {
        opgPublishTo[i] = new QRadioButton(QString::fromLatin1(options[i]), page);
        opgPublishTo[i]->setObjectName(QStringLiteral("opgPublishTo%1").arg(i));
        Place(opgPublishTo[i], 120, tops[i], 4500, 285);
        // One click toggles both buttons, so the handler runs twice; it only reads which button is
        // checked, so both runs give the same state.
        connect(opgPublishTo[i], &QRadioButton::toggled, this,
                [this] { modPlugin::Skip([this] { opgPublishTo_Click(); }); });
    }
    cboRemoteServer = new QComboBox(page);
    cboRemoteServer->setObjectName(QStringLiteral("cboRemoteServer"));
    Place(cboRemoteServer, 420, 990, 4200, 315);
    // Also fires when LoadProjectSettings clears and refills the box, so the folder line follows
    // each new selection.
    connect(cboRemoteServer, &QComboBox::currentIndexChanged, this,
            [this] { modPlugin::Skip([this] { cboRemoteServer_Click(); }); });
    cmdRemoteServers = new QPushButton(page);
    cmdRemoteServers->setObjectName(QStringLiteral("cmdRemoteServers"));
    cmdRemoteServers->setToolTip(QStringLiteral("Remote Servers"));
    Place(cmdRemoteServers, 4680, 990, 330, 315);
    connect(cmdRemoteServers, &QPushButton::clicked, this,
            [this] { modPlugin::Skip([this] { cmdRemoteServers_Click(); }); });
    txtRemoteFolder = new QLineEdit(page);
    txtRemoteFolder->setObjectName(QStringLiteral("txtRemoteFolder"));
    // Shows the chosen server's folder, which its entry in the servers
    // dialog sets: grey and out of the tab order, so that it does not look
    // like a box to type into.
    txtRemoteFolder->setReadOnly(true);
    txtRemoteFolder->setFocusPolicy(Qt::NoFocus);
    QPalette grey = txtRemoteFolder->palette();
    grey.setColor(QPalette::Base, grey.color(QPalette::Window));
    txtRemoteFolder->setPalette(grey);
    CharacterLimit::Apply(txtRemoteFolder, 250, CharacterLimit::Unit::CodeUnits);
    Place(txtRemoteFolder, 420, 1335, 4200, 285);
    txtFolder = new QLineEdit(page);
    txtFolder->setObjectName(QStringLiteral("txtFolder"));
    CharacterLimit::Apply(txtFolder, 250, CharacterLimit::Unit::CodeUnits);
    Place(txtFolder, 420, 1980, 4200, 285);
    // Checks the folder when the box loses focus or Enter is pressed.
    connect(txtFolder, &QLineEdit::editingFinished, this,
            [this] { modPlugin::Skip([this] { txtFolder_Validate(); }); });
    cmdBrowse = new QPushButton(page);
    cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
    cmdBrowse->setToolTip(QStringLiteral("Browse"));
    Place(cmdBrowse, 4680, 1965, 330, 315);
    connect(cmdBrowse, &QPushButton::clicked, this,
            [this] { modPlugin::Skip([this] { cmdBrowse_Click(); }); });
    AddLabel(
        page,
        QStringLiteral("Check the following box if you'd like the wizard to automatically determine which "
                       "project files have been modified since they've last been published."),
        0, 2400, 5085, 585);
    chkOnlyModified = new QCheckBox(QStringLiteral("Only publish modified documents"), page);
    chkOnlyModified->setObjectName(QStringLiteral("chkOnlyModified"));
    Place(chkOnlyModified, 120, 3090, 4500, 285);
    AddLabel(page, QStringLiteral("Publish Mode"), 120, 3510);
    cboPublishFormat = new QComboBox(page);
    cboPublishFormat->setObjectName(QStringLiteral("cboPublishFormat"));
    cboPublishFormat->addItems({QStringLiteral("(Use Default)"), QStringLiteral("Windows"),
                                QStringLiteral("UNIX (No CR)"), QStringLiteral("Macintosh (No LF)")});
    Place(cboPublishFormat, 1200, 3450, 2400, 315);
    // Remote is the starting choice and the local controls start disabled to match; Form_Load may
    // then switch to local.
    opgPublishTo[0]->setChecked(true);
    txtFolder->setEnabled(false);
    cmdBrowse->setEnabled(false);
}

void frmPublishWizard::BuildFilesPage() {
    QWidget* page = picFrame(1);
    AddLabel(page,
             QStringLiteral("Below is the list of files ready to publish.  Use Ctrl and Shift to select the "
                            "files that you wish to publish."),
             0, -30, 5085, 480);
    AddLabel(page, QStringLiteral("Progress"), 0, 540);
    pbProgress1 = AddBar(page, QStringLiteral("pbProgress1"), 540);
    lblProgress1 = AddPercent(page, QStringLiteral("lblProgress1"), 540);
    AddLabel(page, QStringLiteral("Files to Publish"), 0, 900);
    lvwFiles = new QTreeWidget(page);
    lvwFiles->setObjectName(QStringLiteral("lvwFiles"));
    lvwFiles->setRootIsDecorated(false);
    lvwFiles->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvwFiles->setHeaderLabels(
        {QStringLiteral("Name"), QStringLiteral("Size"), QStringLiteral("Type"), QStringLiteral("Modified")});
    lvwFiles->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    lvwFiles->header()->setSectionsClickable(true);
    connect(lvwFiles->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        modPlugin::Skip([&] { host().Plugin_ListView_SortItems(lvwFiles, column, tq::TruthFalse); });
    });
    Place(lvwFiles, 0, 1140, 5085, 2220);
    cmdSelectAll = new QPushButton(QStringLiteral("Select &All"), page);
    cmdSelectAll->setObjectName(QStringLiteral("cmdSelectAll"));
    Place(cmdSelectAll, 2580, 3420, 1215, 375);
    // Select All and Select None act on the tree directly.
    connect(cmdSelectAll, &QPushButton::clicked, lvwFiles, &QTreeWidget::selectAll);
    cmdSelectNone = new QPushButton(QStringLiteral("Select N&one"), page);
    cmdSelectNone->setObjectName(QStringLiteral("cmdSelectNone"));
    Place(cmdSelectNone, 3870, 3420, 1215, 375);
    connect(cmdSelectNone, &QPushButton::clicked, lvwFiles, &QTreeWidget::clearSelection);
}

void frmPublishWizard::BuildStatusPage() {
    QWidget* page = picFrame(2);
    AddLabel(page,
             QStringLiteral("The Publish Wizard is now publishing your project.  The textbox below lists the "
                            "current status of the publishing operation."),
             0, -30, 5085, 480);
    AddLabel(page, QStringLiteral("Progress"), 0, 540);
    pbProgress2 = AddBar(page, QStringLiteral("pbProgress2"), 540);
    lblProgress2 = AddPercent(page, QStringLiteral("lblProgress2"), 540);
    AddLabel(page, QStringLiteral("File"), 0, 840);
    pbProgress3 = AddBar(page, QStringLiteral("pbProgress3"), 840);
    lblProgress3 = AddPercent(page, QStringLiteral("lblProgress3"), 840);
    AddLabel(page, QStringLiteral("Publishing Status"), 0, 1170);
    txtStatus = new QPlainTextEdit(page);
    txtStatus->setObjectName(QStringLiteral("txtStatus"));
    txtStatus->setReadOnly(true);
    txtStatus->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtStatus->setBackgroundRole(QPalette::Window);
    Place(txtStatus, 0, 1410, 5085, 2400);
}

// Sets the icons, restores the column widths, adds the project name to the intro, loads the
// project's settings and opens page 0.
void frmPublishWizard::Form_Load() {
    modPlugin::Skip([this] {
        cmdBrowse->setIcon(host().Plugin_LoadResPicture(QStringLiteral("folderbrowse"), 1));
        cmdRemoteServers->setIcon(host().Plugin_LoadResPicture(QStringLiteral("remoteserver"), 1));
    });
    for (int i = 0; i < 4; ++i)
        modPlugin::Skip([&] {
            bool ok = false;
            const int width = host()
                                  .Plugin_GetRegEntry(QString(), QStringLiteral("FilesColWidth%1").arg(i + 1),
                                                      kColumnDefaults[i])
                                  .toInt(&ok);
            // For example, a saved "abc" or "0" for the first column gives 125.
            lvwFiles->setColumnWidth(i, ok && width > 0 ? width : kColumnDefaults[i]);
        });
    modPlugin::Skip([this] {
        lblIntro->setText(lblIntro->text() + u'\'' + host().Plugin_CurrentProjectName() +
                          QStringLiteral("'..."));
    });
    // A list passed in by the host names its files itself; only-modified is used only when the
    // list comes from the project's records.
    chkOnlyModified->setEnabled(host().Plugin_Parameter().isEmpty());
    LoadProjectSettings(true);
    GoToPage(0);
}

// Saves the four column widths under the same FilesColWidth1..4 keys that Form_Load reads.
void frmPublishWizard::Form_Unload() {
    for (int i = 0; i < 4; ++i)
        modPlugin::Skip([&] {
            host().Plugin_SaveRegEntry(QString(), QStringLiteral("FilesColWidth%1").arg(i + 1),
                                       lvwFiles->columnWidth(i));
        });
}

// n must be 0, 1 or 2, because it indexes titles.
void frmPublishWizard::GoToPage(int n) {
    static const char* const titles[] = {"Publish Wizard Description", "Files to Publish",
                                         "Publish in Progress"};
    ShowStep(QString::fromLatin1(titles[n]), false, n == 0, n == 0, n);
    CurrentPage = n;
}

// Matches the trimmed text exactly but without regard to case; when nothing matches the selection
// stays as it was, which is why callers select kNone first as a fallback.
void frmPublishWizard::selectServer(const QString& text) {
    const int index = cboRemoteServer->findText(text.trimmed(), Qt::MatchFixedString);
    if (index >= 0)
        cboRemoteServer->setCurrentIndex(index);
}

// Rebuilds the server box as "(None)" plus each non-blank description, sorted without regard to
// case; the stable sort keeps names that differ only in case in file order. With all false only
// the project's server is applied again, and the user's other choices on the page stand.
void frmPublishWizard::LoadProjectSettings(bool all) {
    cboRemoteServer->clear();
    QStringList items{kNone};
    modPlugin::Skip([&] {
        for (const RemoteServer& server : savedServers())
            if (!server.Description.trimmed().isEmpty())
                items << server.Description.trimmed();
    });
    std::stable_sort(items.begin(), items.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    cboRemoteServer->addItems(items);
    selectServer(kNone);
    modPlugin::Skip([&] {
        const ProjectHeader header = ProjectFile::Read(host().Plugin_CurrentProjectFile()).Header();
        selectServer(header.RemoteServer);
        if (!all)
            return;
        if (PublishesLocally(header))
            opgPublishTo[1]->setChecked(true);
        chkOnlyModified->setChecked(header.OnlyModified != 0);
        txtFolder->setText(header.LocalPublishFolder.trimmed());
        const int format = header.PublishFormat;
        // A stored format outside 0..3 shows as "(Use Default)".
        cboPublishFormat->setCurrentIndex(format < 0 || format > 3 ? 0 : format);
    });
}

// Enables only the controls of the chosen destination.
void frmPublishWizard::opgPublishTo_Click() {
    const bool remote = opgPublishTo[0]->isChecked();
    cboRemoteServer->setEnabled(remote);
    cmdRemoteServers->setEnabled(remote);
    txtRemoteFolder->setEnabled(remote);
    txtFolder->setEnabled(!remote);
    cmdBrowse->setEnabled(!remote);
}

// Fills the folder line from the first saved server whose trimmed description matches; "(None)" or
// no match leaves it empty, which the run takes as the login folder.
void frmPublishWizard::cboRemoteServer_Click() {
    txtRemoteFolder->clear();
    const QString chosen = cboRemoteServer->currentText().trimmed();
    for (const RemoteServer& server : savedServers())
        if (server.Description.trimmed().compare(chosen, Qt::CaseInsensitive) == 0) {
            txtRemoteFolder->setText(server.RemoteFolder.trimmed());
            return;
        }
}

void frmPublishWizard::cmdRemoteServers_Click() {
    HostRemoteServerServices services(host());
    QString selected;
    {
        // The selection is read inside this block, while the dialog still exists.
        frmRemoteServers dialog(services, this);
        platform::ui().execDialog(dialog);
        selected = dialog.SelectedServer.trimmed();
    }
    // The text shown before the reload, used as a fallback.
    const QString remembered = cboRemoteServer->currentText();
    LoadProjectSettings(false);
    // Prefers the server the dialog ended on, if it is still in the rebuilt list.
    if (!selected.isEmpty() && cboRemoteServer->findText(selected, Qt::MatchFixedString) >= 0) {
        selectServer(selected);
        return;
    }
    if (cboRemoteServer->currentIndex() < 0)
        selectServer(remembered);
    if (cboRemoteServer->currentIndex() < 0)
        selectServer(kNone);
}

// An empty result means the browse was cancelled and the box keeps its text.
void frmPublishWizard::cmdBrowse_Click() {
    const QString folder = host().Plugin_BrowseForFolder(this);
    if (!folder.isEmpty())
        txtFolder->setText(modMain::AddSlash(folder));
}

// A blank box passes here, because Next reports a blank folder itself. Any other text is rewritten
// through AddSlash and must then name an existing folder; otherwise the user is warned, the focus
// goes back to the box, and false is returned.
bool frmPublishWizard::txtFolder_Validate() {
    // The warning takes the focus from the box, which would ask again.
    if (m_validating)
        return false;
    // The folder as typed or chosen, a blank at either end included.
    const QString folder = txtFolder->text();
    if (folder.trimmed().isEmpty())
        return true;
    txtFolder->setText(modMain::AddSlash(folder));
    if (QFileInfo(txtFolder->text()).isDir())
        return true;
    m_validating = true;
    modPlugin::Warn(QStringLiteral("The specified folder does not exist.  Please enter a valid folder."));
    txtFolder->setFocus();
    m_validating = false;
    return false;
}

// The current project file's folder passed through AddSlash; the list resolves each row against
// it.
QString frmPublishWizard::projectFolder() const {
    return modMain::AddSlash(host().Plugin_PathOnly(host().Plugin_CurrentProjectFile()));
}

void frmPublishWizard::setListProgress(double fraction) {
    // For example, 0.375 gives 37; values below 0 or above 1 are held at 0 and 100.
    const int percent = int(std::clamp(fraction * 100.0, 0.0, 100.0));
    // Drawn when window messages next run, and those run at a pace: a list
    // of hundreds of files would otherwise spend its time drawing.
    modMain::SetProgressValue(*pbProgress1, percent);
    const QString text = QString::number(percent) + u'%';
    // Sets the label only when its text changes.
    if (lblProgress1->text() != text)
        lblProgress1->setText(text);
    modMain::RunPendingEventsPaced();
}

// The file's modification time as the host writes it, as the list shows it.
QString frmPublishWizard::modifiedText(const QFileInfo& info) {
    // The UTC time is split into the two 32-bit halves of a FILETIME, passed as signed integers.
    const modMain::FILETIME time = modMain::ToFileTime(info.lastModified().toUTC());
    return host()
        .Plugin_GetFileDate(std::int32_t(time.dwLowDateTime), std::int32_t(time.dwHighDateTime))
        .trimmed();
}

void frmPublishWizard::addFileRow(const QFileInfo& info, const QString& rowText, const QString& modified) {
    // The key "F" plus the path keeps a file that is listed twice to one row.
    const QString key = QStringLiteral("F") + info.filePath();
    // The programs' own files beside a page (a preview, what a save killed
    // while writing left) are never sent.
    if (m_rowKeys.contains(key) || modMain::IsOwnFileName(info.fileName()))
        return;
    m_rowKeys.insert(key);
    const qint64 size = info.size();
    // The host's size text takes 32 bits; larger files are sized here.
    const QString sizeText =
        size < 0x7FFFFFFF ? host().Plugin_GetFileSizeKBStr(std::int32_t(size)) : modMain::SizeToKBText(size);
    // Shown with "/" between folders; the project file keeps its own form.
    const FileKind& kind = kindOf(info);
    auto* row =
        new QTreeWidgetItem(lvwFiles, {QString(rowText).replace(u'\\', u'/'), sizeText, kind.type, modified});
    row->setData(0, Qt::UserRole, key);
    // The publish stamp is kept hidden in column 3; SelectedRows passes it on, so LastPublished
    // records the stamp and not the shown date.
    row->setData(3, Qt::UserRole, projectfile::PublishStamp(info));
    row->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    row->setIcon(0, kind.icon);
}

// A file without an extension is judged by its content, alone.
const frmPublishWizard::FileKind& frmPublishWizard::kindOf(const QFileInfo& info) {
    const QString extension = info.suffix().toLower();
    auto found = m_kinds.find(extension);
    if (found == m_kinds.end() || extension.isEmpty()) {
        FileKind kind{QFileIconProvider().icon(info),
                      modPlugin::TrimNull(QMimeDatabase().mimeTypeForFile(info).comment()).trimmed()};
        found = m_kinds.insert(extension, std::move(kind));
    }
    return *found;
}

// Fills page 1 either from the project's records, starting at record 2, or from the host's
// parameter list. Files that are missing go to m_notFound, for the run's log. A pending close ends
// either loop early.
void frmPublishWizard::BuildFileList(const QString& folder) {
    // The main window, told to close meanwhile, waits for the list; the wizard closes after it.
    const WorkInFlight work([this] { done(QDialog::Rejected); });
    m_busy = true;
    pbProgress1->setValue(0);
    lblProgress1->setText(QStringLiteral("0%"));
    lvwFiles->clear();
    m_rowKeys.clear();
    m_notFound.clear();
    // Lets the cleared list and the reset bar show before the loop starts.
    QCoreApplication::processEvents();
    QString parameter = host().Plugin_Parameter();
    if (parameter.isEmpty()) {
        modPlugin::Skip([&] {
            const ProjectFile project = ProjectFile::Read(host().Plugin_CurrentProjectFile());
            const int count = project.RecordCount();
            for (int record = 2; record <= count && !m_closePending; ++record) {
                const QString relative = project.RelativePathOf(record);
                const QFileInfo info(projectfile::LocalPath(folder, relative));
                if (!relative.isEmpty() && info.isFile()) {
                    const QString published = project.Entry(record).LastPublished.trimmed();
                    // With only-modified set, a file whose LastPublished equals its current stamp
                    // is left out.
                    if (!(chkOnlyModified->isChecked() && published == projectfile::PublishStamp(info)))
                        addFileRow(info, relative, modifiedText(info));
                } else if (!relative.isEmpty() && !modMain::IsOwnFileName(info.fileName())) {
                    m_notFound << relative;
                }
                // For example, record 10 of 40 shows 25%.
                setListProgress(double(record) / count);
            }
        });
    } else {
        // The list is split once: taking its items off its front one by one
        // would copy the rest of it each time.
        QStringList entries = parameter.split(QChar(0));
        // A list that ends with its separator has nothing after it.
        if (entries.size() > 1 && entries.last().isEmpty())
            entries.removeLast();
        // The first item is the count the host announces; for example, "2\0a.htm\0b.htm\0" gives
        // announced 2 and two entries once the trailing empty item is removed.
        const int announced = platform::VbTrim(entries.takeFirst()).toInt();
        int counted = 0;
        for (const QString& listed : std::as_const(entries)) {
            if (m_closePending)
                break;
            const QString entry = platform::VbTrim(listed);
            const QFileInfo info(projectfile::LocalPath(folder, entry));
            if (!entry.isEmpty() && info.isFile())
                addFileRow(info, host().Plugin_RelativePath(info.filePath(), folder), modifiedText(info));
            else if (!entry.isEmpty())
                m_notFound << entry;
            ++counted;
            // When the announced count is 0 or not a number, each step shows 100%.
            setListProgress(announced > 0 ? double(counted) / announced : 1.0);
        }
    }
    // Sorts by name, then selects every row, so by default every listed file is sent.
    host().Plugin_ListView_SortItems(lvwFiles, 0, tq::TruthTrue);
    lblProgress1->setText(QStringLiteral("Complete"));
    lvwFiles->selectAll();
    ShowStep(Label1()->text(), true, true, true, 1);
    m_busy = false;
}

// The fields go in PublishDestination's order: remote, server, local folder, format, remote
// folder.
PublishDestination frmPublishWizard::Destination() const {
    // The folders exactly as the boxes hold them: a blank at either end is
    // part of a folder's name.
    return {opgPublishTo[0]->isChecked(), cboRemoteServer->currentText().trimmed(), txtFolder->text(),
            cboPublishFormat->currentIndex(), txtRemoteFolder->text()};
}

// Gives the selected rows in the list's current order, with names using "/", the size text and the
// hidden stamp.
QList<PublishRow> frmPublishWizard::SelectedRows() const {
    QList<PublishRow> rows;
    for (int i = 0; i < lvwFiles->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = lvwFiles->topLevelItem(i);
        if (row->isSelected())
            rows.append({row->text(0), row->text(1), row->data(3, Qt::UserRole).toString()});
    }
    return rows;
}

// Each call makes a new PublishRun in place of the last one; m_run stays set so that done() can
// stop it. An invalid temporary folder is passed as an empty path.
bool frmPublishWizard::PublishFiles() {
    const WorkInFlight work([this] { done(QDialog::Rejected); });
    m_busy = true;
    m_run = std::make_unique<PublishRun>(
        host(), PublishOutlets{txtStatus, pbProgress2, lblProgress2, pbProgress3, lblProgress3, this},
        m_tempFolder.isValid() ? m_tempFolder.path() : QString());
    const bool published = m_run->PublishFiles(Destination(), SelectedRows(), m_notFound);
    // For example, "Complete (7/9)" when 7 of 9 selected files were processed.
    lblProgress2->setText(QStringLiteral("Complete (%1/%2)").arg(m_run->Processed()).arg(m_run->Selected()));
    ShowStep(QStringLiteral("Publishing Complete"), true, false, true, 2);
    QApplication::beep();
    m_busy = false;
    return published;
}

// From page 1 this starts publishing. From page 0 it needs a chosen server or a non-blank local
// folder, and a header that fits, before it builds the list.
void frmPublishWizard::cmdNext_Click() {
    if (CurrentPage == 1) {
        GoToPage(2);
        PublishFiles();
        if (m_closePending)
            tq::frmPlugin::done(QDialog::Rejected);
        return;
    }
    if (opgPublishTo[0]->isChecked()) {
        const QString server = cboRemoteServer->currentText();
        if (server.isEmpty() || server == kNone) {
            modPlugin::Warn(QStringLiteral(
                "Please select a remote server before publishing remotely.  If there are no servers "
                "available in "
                "the drop-down list, press the button next to the drop-down list to create a new server."));
            return;
        }
    } else if (txtFolder->text().trimmed().isEmpty()) {
        modPlugin::Warn(
            QStringLiteral("Please enter a valid local publishing folder before publishing locally.  "
                           "Press the button next to the local folder textbox to browse for a folder."));
        return;
    }
    if (!destinationFits())
        return;
    GoToPage(1);
    BuildFileList(projectFolder());
    if (m_closePending)
        tq::frmPlugin::done(QDialog::Rejected);
}

// Going back from page 2 returns to the existing list without building it again.
void frmPublishWizard::cmdPrevious_Click() {
    if (CurrentPage == 1) {
        GoToPage(0);
        return;
    }
    GoToPage(1);
    ShowStep(Label1()->text(), true, true, true, 1);
}

// Copies the page's choices into a header: PublishTo 0 is remote and 1 is local, and the local
// folder is kept untrimmed.
ProjectHeader frmPublishWizard::withDestination(ProjectHeader header) const {
    header.PublishTo = opgPublishTo[0]->isChecked() ? 0 : 1;
    header.RemoteServer = cboRemoteServer->currentText().trimmed();
    header.LocalPublishFolder = txtFolder->text();
    header.OnlyModified = chkOnlyModified->isChecked() ? 1 : 0;
    header.PublishFormat = qint16(cboPublishFormat->currentIndex());
    return header;
}

// Checks the header with the current choices applied; an empty warning means it fits.
bool frmPublishWizard::destinationFits() {
    QString warning;
    modPlugin::Skip([&] {
        warning = projectfile::HeaderLengthWarning(
            withDestination(ProjectFile::Read(host().Plugin_CurrentProjectFile()).Header()));
    });
    if (!warning.isEmpty())
        modPlugin::Warn(warning);
    return warning.isEmpty();
}

// Reads the project file again at save time, so any stamps the run wrote are kept and only the
// destination fields change.
void frmPublishWizard::saveDestination() {
    ProjectFile project = ProjectFile::Read(host().Plugin_CurrentProjectFile());
    project.SetHeader(withDestination(project.Header()));
    project.Write(); // refuses a file that was not read soundly
}

// From page 0 this builds the list and publishes; from page 1 it publishes; from page 2 it only
// saves. The destination is saved even after errors, but the wizard closes only when everything
// was published.
void frmPublishWizard::cmdFinish_Click() {
    bool published = true;
    if (CurrentPage == 0) {
        if (!destinationFits())
            return;
        GoToPage(1);
        BuildFileList(projectFolder());
    }
    if (CurrentPage <= 1 && !m_closePending) {
        GoToPage(2);
        published = PublishFiles();
    }
    if (m_closePending) {
        tq::frmPlugin::done(QDialog::Rejected);
        return;
    }
    if (!published)
        modPlugin::MsgBox(
            QStringLiteral("Publishing errors have occurred.  Please see the publishing log for more "
                           "information."),
            platform::vbInformation | platform::vbOKOnly);
    modPlugin::Skip([this] { saveDestination(); });
    if (published)
        Finish();
}

// While busy the close is only marked and any run is asked to stop; the busy step calls done again
// once it returns.
void frmPublishWizard::done(int result) {
    // The list and the run write to this window's controls while they let
    // window messages run: the window closes once they have returned.
    if (m_busy) {
        m_closePending = true;
        if (m_run)
            m_run->RequestStop();
        return;
    }
    tq::frmPlugin::done(result);
}
