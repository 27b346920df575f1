/*
 * Runs the FTP client's one remote session against the window: choosing a server, logging in
 * through the window's connection object IC, disconnecting, and listing the current remote folder
 * into the remote folder and file lists, with each step written to the message log. Most work runs
 * as lambdas through a StepRunner, and whenever steps.left() reports true the remaining work is
 * skipped. Four flags tie the waits together: m_listing marks an enumeration in progress,
 * m_waitEnded records that Cancel, Disconnect or the close box ended the running command's wait,
 * m_listingCancelled records that the listing was given up, and m_closeAfterListing closes the
 * window once the listing returns. ShowWaiting adds the status bar's Cancel button for the length
 * of a wait and removes it afterwards.
 */
#include "Dev/TQFtp/RemoteSession.h"

#include "Dev/TQFtp/Hourglass.h"
#include "Dev/TQFtp/LocalLists.h"
#include "Dev/TQFtp/MessageLog.h"
#include "Dev/TQFtp/frmFTP.h"
#include "controls/Coolbar.h"
#include "core/Paths.h"
#include "core/StepRunner.h"
#include "core/TextHelpers.h"
#include "platform/UiSeam.h"
#include "projects/shared/OwnRemoteServerServices.h"
#include "projects/shared/clsInternetConnection.h"
#include "projects/shared/frmInput.h"
#include "projects/shared/frmRemoteServers.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QTreeWidget>

using modMain::StepRunner;

namespace ftp {

namespace {

// The caption while not connected; while connected it follows the host text.
const QString kTitle = QStringLiteral("Tamvex FTP Client");

// Only the outer blanks of the whole text are trimmed: address "host" with description "Work"
// gives "host (Work)", and an empty address gives "(Work)".
QString hostText(const ServerChoice& server) {
    return modMain::TrimBlanks(server.address + QStringLiteral(" (") + server.description + u')');
}

} // namespace

ServerChoice ChoiceOf(const RemoteServer& server) {
    using modMain::TrimBlanks;
    ServerChoice choice;
    choice.description = TrimBlanks(server.Description);
    choice.address = TrimBlanks(server.Address);
    choice.port = server.Port;
    choice.user = TrimBlanks(server.User);
    choice.passwordMode = server.PasswordMode;
    choice.password = TrimBlanks(server.Password);
    choice.remoteFolder = TrimBlanks(server.RemoteFolder);
    choice.localFolder = TrimBlanks(server.LocalFolder);
    // Only the stored value 1 turns the login message box on; any other value leaves it off.
    choice.loginMessages = server.ShowLoginMessages == 1;
    return choice;
}

QString ConnectedCaption(const ServerChoice& server) {
    return hostText(server) + QStringLiteral(" - ") + kTitle;
}

} // namespace ftp

RemoteSession::RemoteSession(frmFTP& window)
    : w(window), m_services(std::make_unique<OwnRemoteServerServices>()) {
    // The default hooks; a caller may replace either before ToggleConnection runs.
    ChooseServer = [this] { return chooseInDialog(); };
    AskPassword = [this](const QString& caption) {
        return frmInput::Ask(&w, {caption, QString(), true, true}).text;
    };
}

RemoteSession::~RemoteSession() = default;

std::optional<ftp::ServerChoice> RemoteSession::chooseInDialog() {
    frmRemoteServers dialog(*m_services, &w);
    platform::ui().execDialog(dialog);
    // An empty SelectedServer means the dialog closed without a choice.
    if (dialog.SelectedServer.isEmpty())
        return std::nullopt;
    return ftp::ChoiceOf(dialog.ChosenServer());
}

void RemoteSession::ToggleConnection() {
    const clsCoolbarItem* button = w.coolbar->Item(QStringLiteral("Connect"));
    // The button's caption holds the connection state: anything but "Connect" (setConnectButton
    // writes "Disconnect") means a session is open, so the toggle disconnects. A missing button
    // leads to a connect attempt.
    if (button && button->Caption != u"Connect") {
        disconnect();
        return;
    }
    std::optional<ftp::ServerChoice> server;
    StepRunner steps;
    // A missing ChooseServer hook counts as a cancelled choice.
    steps([&] { server = ChooseServer ? ChooseServer() : std::nullopt; });
    if (server && !steps.left())
        connectTo(*server);
}

void RemoteSession::connectTo(const ftp::ServerChoice& server) {
    using namespace ftp;
    QString password = server.password;
    // Mode 0 ignores the stored password and asks each time; without an AskPassword hook, an empty
    // password is sent.
    if (server.passwordMode == 0)
        password =
            AskPassword ? AskPassword(QStringLiteral("Password for ") + server.description) : QString();
    StepRunner steps;
    bool ok = false;
    QString response;
    steps.run({
        [&] {
            w.AddMessage(QStringLiteral("STATUS - Connecting to host ") + hostText(server) +
                             QStringLiteral("..."),
                         kStatusColor);
        },
        [&] {
            Hourglass wait;
            ok = w.IC->OpenFtpConnection(server.address, server.port, server.user, password);
        },
        [&] {
            // The login's wait was ended: the session closes as it stands.
            if (!m_waitEnded)
                return;
            w.IC->CloseConnection();
            w.AddMessage(QStringLiteral("STATUS - User aborted the connection"), kStatusColor);
            setConnectButton(false);
            showNotConnected();
        },
        [&] {
            // The server's reply is logged and also kept for the login message box at the end.
            response = w.IC->GetLastResponseInfo(false);
            if (!response.isEmpty())
                w.AddMessage(response, kErrorColor);
        },
    });
    // The local copy of the password is overwritten with NUL characters after the login steps,
    // whether or not they succeeded, and before any return below.
    password.fill(u'\0');
    // An ended wait has already closed the session and reset the window in the step above, so
    // nothing more is done.
    if (steps.left() || m_waitEnded)
        return;
    if (!ok) {
        closeAfterFailure(steps);
    } else {
        steps.run({
            [&] {
                w.AddMessage(QStringLiteral("STATUS - Successfully connected to host ") + hostText(server),
                             kStatusColor);
            },
            [&] { w.setWindowTitle(ConnectedCaption(server)); },
            [&] { w.sbStatusBar->setText(QStringLiteral("Connected to ") + server.description); },
            [&] { setConnectButton(true); },
            [&] { w.tsTabs->setCurrentIndex(1); },
            [&] {
                // The default remote folder is tried only when one is set and no wait has been
                // ended; a refused CD is logged, but the listing below still runs on whatever
                // folder the server is in.
                if (server.remoteFolder.isEmpty() || m_waitEnded)
                    return;
                w.AddMessage(QStringLiteral("COMMAND - CD ") + server.remoteFolder, kCommandColor);
                Hourglass wait;
                if (!w.IC->SetCurrentDirectory(server.remoteFolder, false))
                    w.AddMessage(
                        QStringLiteral("ERROR - Could not change to specified default remote directory."),
                        kErrorColor);
            },
            [&] { RefreshRemoteFiles(); },
            [&] { enterLocalFolder(server.localFolder); },
        });
    }
    // The box shows the saved login reply only when every step ran and the reply was not empty.
    if (!steps.left() && !response.isEmpty() && server.loginMessages)
        platform::MsgBox(response, platform::vbInformation, QStringLiteral("Login Messages"));
}

// A default local folder that is missing or no folder is passed over.
void RemoteSession::enterLocalFolder(const QString& folder) {
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return;
    // The drive is chosen first so that the folder and file lists refresh against it; the folder
    // list's Tag holds the path with its trailing slash.
    const QString path = modMain::AddSlash(folder);
    w.ChooseDriveOf(path);
    w.lvwLocalFolders->setProperty("Tag", path);
    w.RefreshLocalFolders(path, QString());
    w.RefreshLocalFiles(path, QStringLiteral("*.*;"));
}

void RemoteSession::disconnect() {
    using namespace ftp;
    StepRunner steps;
    steps.run({
        [&] { w.AddMessage(QStringLiteral("COMMAND - BYE "), kCommandColor); },
        [&] { w.IC->CloseConnection(); },
        [&] { w.AddMessage(QStringLiteral("STATUS - Internet connection closed"), kStatusColor); },
        [&] { setConnectButton(false); },
        [&] { showNotConnected(); },
        [&] {
            // The remote lists and the path box are emptied so that no listing from the closed
            // session remains.
            w.lvwRemoteFolders->clear();
            w.lvwRemoteFiles->clear();
            w.cboRemotePath->clear();
        },
    });
}

void RemoteSession::setConnectButton(bool connected) {
    // Caption, tooltip and image switch together; the toolbar is refreshed even when the button is
    // missing.
    if (clsCoolbarItem* button = w.coolbar->Item(QStringLiteral("Connect"))) {
        button->Caption = connected ? QStringLiteral("Disconnect") : QStringLiteral("Connect");
        button->ToolTip =
            connected ? QStringLiteral("Disconnect from Host") : QStringLiteral("Connect to an FTP Site");
        button->Image = connected ? QStringLiteral("disconnect") : QStringLiteral("connect");
    }
    w.coolbar->Refresh();
}

void RemoteSession::showNotConnected() {
    w.lblRemote->setText(QStringLiteral("Remote: (Not Connected)"));
    w.setWindowTitle(ftp::kTitle);
    w.sbStatusBar->setText(QStringLiteral("Not Connected"));
}

// Without a connection (or with a server that no longer answers) the
// session is closed and the window says so; the toggle and the lists stay.
void RemoteSession::lostConnection() {
    using namespace ftp;
    StepRunner steps;
    closeAfterFailure(steps);
    steps.run({
        [&] { showNotConnected(); },
        [&] { w.UpdateCommandStates(); },
    });
    // Busy is cleared even when a step above left.
    w.Busy = false;
}

void RemoteSession::closeAfterFailure(StepRunner& steps) {
    using namespace ftp;
    steps.run({
        [&] { w.AddMessage(QStringLiteral("ERROR - Unable to connect to host"), kErrorColor); },
        [&] { w.IC->CloseConnection(); },
        [&] { w.AddMessage(QStringLiteral("STATUS - Internet connection closed"), kStatusColor); },
    });
}

void RemoteSession::RefreshRemoteFiles() {
    using namespace ftp;
    // A command whose wait the user ended sends nothing more.
    if (m_waitEnded)
        return;
    w.Busy = true;
    // Without a connection object, or with one no longer connected to a site, the window goes back
    // to its not-connected state instead of sending PWD.
    if (!w.IC || !w.IC->ConnectedToSite()) {
        lostConnection();
        return;
    }
    QString folder;
    StepRunner steps;
    steps.run({
        [&] { w.AddMessage(QStringLiteral("COMMAND - PWD"), kCommandColor); },
        [&] {
            Hourglass wait;
            folder = modMain::TrimNull(w.IC->GetCurrentDirectory());
            w.Busy = true;
        },
    });
    // Both a step that left and an ended wait stop the refresh with Busy cleared.
    if (steps.left() || m_waitEnded) {
        w.Busy = false;
        return;
    }
    // A server that cannot name its working folder is gone.
    if (folder.isEmpty()) {
        lostConnection();
        return;
    }
    // The path box is updated before the listing, and the label later reads the folder from it.
    steps([&] { updatePathBox(folder); });
    w.Busy = false;
    if (!steps.left())
        listFolder(folder);
    w.Busy = false;
    // A close asked for while the listing waited comes now that it is over.
    if (std::exchange(m_closeAfterListing, false))
        QTimer::singleShot(0, &w, [this] { w.close(); });
}

void RemoteSession::updatePathBox(const QString& folder) {
    QComboBox* box = w.cboRemotePath;
    // Folders are kept most recent first and each only once: with the box holding "/a" and "/b",
    // listing "/b" leaves "/b" then "/a", with "/b" current.
    const int found = box->findText(folder, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found >= 0)
        box->removeItem(found);
    box->insertItem(0, folder);
    box->setCurrentIndex(0);
}

// Returns true only when the listing was complete and every follow-up step ran.
bool RemoteSession::listFolder(const QString& folder) {
    using namespace ftp;
    Hourglass wait;
    int folders = 0;
    int files = 0;
    bool listed = false;
    StepRunner steps;
    steps.run({
        [&] { w.AddMessage(QStringLiteral("STATUS - Working directory is ") + folder, kStatusColor); },
        [&] { w.AddMessage(QStringLiteral("COMMAND - LIST"), kCommandColor); },
        [&] { w.AddMessage(QStringLiteral("STATUS - Retrieving directory listing..."), kStatusColor); },
        [&] { listRemoteFolders(); },
        // A complete listing ends with the server's word that it is complete.
        [&] { listed = !m_listingCancelled && w.IC->GetLastResponseInfo(false).startsWith(u'2'); },
        [&] {
            modMain::ListViewSelectAll(w.lvwRemoteFiles, true);
            // The cursor is restored before the counting and labelling steps.
            wait.Restore();
        },
    });
    if (steps.left())
        return false;
    // A disconnect while the listing waited has told the user already.
    if (!w.IC->ConnectedToSite())
        return false;
    if (!listed) {
        // The abort message comes only for a cancelled listing; both kinds of incomplete listing
        // then go through listingFailed.
        if (m_listingCancelled)
            w.AddMessage(QStringLiteral("STATUS - User aborted directory listing"), kStatusColor);
        listingFailed(folder);
        return false;
    }
    steps.run({
        [&] {
            // The counts are taken before the ".." row is added, so that row is never counted as a
            // folder.
            folders = w.lvwRemoteFolders->topLevelItemCount();
            files = w.lvwRemoteFiles->topLevelItemCount();
        },
        [&] {
            // The root gets no ".." row; trimming makes " / " count as the root too.
            if (modMain::TrimBlanks(folder) == u"/")
                return;
            auto* up = new QTreeWidgetItem({QStringLiteral("..")});
            up->setIcon(0, w.LocalImageList.value(QStringLiteral("up1lvl")));
            w.lvwRemoteFolders->insertTopLevelItem(0, up);
        },
        [&] {
            // When there are folders, the first row becomes current, and outside the root that row
            // is "..".
            if (folders > 0)
                w.lvwRemoteFolders->setCurrentItem(w.lvwRemoteFolders->topLevelItem(0));
            if (files > 0)
                w.lvwRemoteFiles->setCurrentItem(w.lvwRemoteFiles->topLevelItem(0));
        },
        [&] {
            w.AddMessage(QStringLiteral("STATUS - Directory listing retrieved... %1 dir(s), %2 file(s)")
                             .arg(folders)
                             .arg(files),
                         kStatusColor);
        },
        [&] {
            w.lblRemote->setText(modMain::SideLabelText(QStringLiteral("Remote"),
                                                        w.cboRemotePath->currentText(), folders, files));
        },
        [&] { w.UpdateCommandStates(); },
    });
    return !steps.left();
}

// The listing waits for the server with the window live, as every request
// does (see ShowWaiting); other commands wait for it (see
// FtpCommands::ExecuteCommand).
void RemoteSession::listRemoteFolders() {
    // Both flags are reset at the start so that an earlier cancel does not mark this listing.
    // m_listing is true only while the enumeration runs, which is what CancelListing checks.
    m_listingCancelled = false;
    m_listing = true;
    w.IC->EnumFilesAndFolders(w.lvwRemoteFiles, w.lvwRemoteFolders, w.LocalImageList);
    m_listing = false;
}

void RemoteSession::CancelListing(bool closeWindow) {
    // Outside an enumeration nothing happens, so StopWaiting's call here only matters during a
    // listing.
    if (!m_listing)
        return;
    m_waitEnded = true;
    m_listingCancelled = true;
    // A close request stays until the listing returns; a later cancel without closeWindow does not
    // drop it.
    m_closeAfterListing = m_closeAfterListing || closeWindow;
    w.IC->Abort = true;
}

bool RemoteSession::Waits() const {
    // False when the window has no connection object.
    return w.IC && w.IC->Working();
}

void RemoteSession::StopWaiting() {
    m_waitEnded = true;
    CancelListing();
    if (w.IC)
        w.IC->Abort = true;
}

void RemoteSession::DisconnectWhileWorking() {
    // The flag is set before closing, so the interrupted command, once its wait returns, sees that
    // it ended and sends nothing more.
    m_waitEnded = true;
    disconnect();
}

void RemoteSession::ShowWaiting(bool waiting) {
    if (!waiting) {
        if (m_cancel) {
            delete std::exchange(m_cancel, nullptr);
            // The earlier status text comes back only if the waiting text is still shown, so a
            // message set during the wait is kept.
            if (w.sbStatusBar->text() == u"Waiting for the server...")
                w.sbStatusBar->setText(m_textBeforeWait);
        }
        return;
    }
    // A wait already shown keeps its button and its saved text, so m_textBeforeWait stays the text
    // from before the first wait.
    if (m_cancel)
        return;
    m_textBeforeWait = w.sbStatusBar->text();
    w.sbStatusBar->setText(QStringLiteral("Waiting for the server..."));
    m_cancel = new QPushButton(QStringLiteral("Cancel"), w.sbStatusBar);
    m_cancel->setObjectName(QStringLiteral("cmdCancelWait"));
    const QSize size(m_cancel->sizeHint().width(), std::max(w.sbStatusBar->height() - 2, 1));
    // The button sits against the right edge with 1-pixel margins: a 300×24 status bar and a hint
    // width of 60 give the geometry (239, 1, 60, 22).
    m_cancel->setGeometry(w.sbStatusBar->width() - size.width() - 1, 1, size.width(), size.height());
    QObject::connect(m_cancel, &QPushButton::clicked, [this] { StopWaiting(); });
    m_cancel->show();
}

// A listing cut short (the server or the line gone while it came) is told
// as such, never counted as an empty folder.
void RemoteSession::listingFailed(const QString& folder) {
    using namespace ftp;
    StepRunner steps;
    steps.run({
        [&] {
            // The server's last reply is logged before the general error.
            const QString response = w.IC->GetLastResponseInfo(false);
            if (!response.isEmpty())
                w.AddMessage(response, kErrorColor);
        },
        [&] {
            w.AddMessage(QStringLiteral("ERROR - Unable to retrieve the directory listing of ") + folder,
                         kErrorColor);
        },
        [&] {
            // A partial listing is cleared so it never passes for the folder's contents, and the
            // label shows the folder without counts.
            w.lvwRemoteFolders->clear();
            w.lvwRemoteFiles->clear();
        },
        [&] { w.lblRemote->setText(QStringLiteral("Remote: ") + folder); },
        [&] { w.UpdateCommandStates(); },
    });
}

void RemoteSession::ChangeToRemoteFolder(const QString& path) {
    using namespace ftp;
    const frmFTP::ServerWork work(w);
    StepRunner steps;
    steps.run({
        [&] { w.AddMessage(QStringLiteral("COMMAND - CD ") + path, kCommandColor); },
        [&] {
            Hourglass wait;
            if (w.IC->ChangeToFolder(path))
                RefreshRemoteFiles();
            else if (!m_waitEnded)
                w.AddMessage(QStringLiteral("ERROR - Unable to CHDIR ") + path + u'.', kErrorColor);
        },
    });
}

void RemoteSession::OpenSelectedRemoteFolder() {
    const int row = modMain::ListViewFirstSelected(w.lvwRemoteFolders);
    // ListViewFirstSelected counts rows from 1 and gives 0 for no selection, hence the row - 1
    // below.
    if (row == 0 || w.Busy)
        return;
    const frmFTP::ServerWork work(w);
    QString path;
    StepRunner steps;
    steps([&] {
        ftp::Hourglass wait;
        // The name is joined to the server's own current folder, ".." included, so climbing from
        // "/pub" sends "/pub/.." for the server to resolve.
        path = RemoteChildPath(w.lvwRemoteFolders->topLevelItem(row - 1)->text(0));
    });
    if (!steps.left())
        ChangeToRemoteFolder(path);
}

QString RemoteSession::RemoteChildPath(const QString& name) const {
    const QString current = modMain::TrimNull(w.IC->GetCurrentDirectory());
    // An empty current folder still gets the slash: "" and "docs" give "/docs".
    return current + (current.endsWith(u'/') ? QString() : QStringLiteral("/")) + name;
}
