#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class frmFTP;
class QPushButton;
class OwnRemoteServerServices;
struct RemoteServer;

namespace modMain {
class StepRunner;
}

namespace ftp {

// The server a connection is made to, as the remote-server dialog gives it:
// text fields without outer blanks.
struct ServerChoice {
    QString description;
    QString address;
    quint16 port = 21;
    QString user;
    // 0: ask for the password before connecting; 1: the stored one.
    int passwordMode = 1;
    QString password;
    QString remoteFolder;
    QString localFolder;
    // Show the server's login reply in a message box.
    bool loginMessages = false;
};

// A saved server as a connection takes it: texts without outer blanks.
ServerChoice ChoiceOf(const RemoteServer& server);

// The window's caption while connected: "address (description)" without
// outer blanks, then " - Tamvex FTP Client".
QString ConnectedCaption(const ServerChoice& server);

} // namespace ftp

// The FTP client's one session: connecting to a chosen server and
// disconnecting, and listing the current remote folder into the remote
// lists, each step written to the message log.
class RemoteSession {
public:
    explicit RemoteSession(frmFTP& window);
    ~RemoteSession();

    // The server to connect to, nothing when the user cancelled: the
    // remote-server dialog unless another choice is set here.
    std::function<std::optional<ftp::ServerChoice>()> ChooseServer;
    // The password typed for a server that asks for one, exactly as typed:
    // the one-button question box unless another is set here.
    std::function<QString(const QString& caption)> AskPassword;

    // Connects while the toolbar's toggle reads "Connect", else disconnects.
    void ToggleConnection();
    // Lists the current remote folder; without a connection the window goes
    // back to its not-connected texts.
    void RefreshRemoteFiles();

    // Changes to a remote folder, at exactly the path the server named (a
    // listed folder, a working folder of the path box), and lists it; a
    // folder the server refuses is logged and the lists stay as they were.
    void ChangeToRemoteFolder(const QString& path);
    // Changes into the remote folder list's selected row (".." climbs);
    // nothing while no row is selected or a command runs.
    void OpenSelectedRemoteFolder();

    // Whether a remote listing waits for the server now (the window stays
    // live meanwhile), and the end of that wait: the listing is given up,
    // and with closeWindow the window closes once it has returned.
    bool ListingWaits() const { return m_listing; }
    void CancelListing(bool closeWindow = false);

    // Every wait of every command for the server (a login, a change of
    // folder, a listing, a delete, rename or new folder) is the
    // connection's one wait: once it has lasted a moment the status bar
    // says so and shows a Cancel button. Cancel, Disconnect and the close
    // box end it at once, and the command then sends nothing more: no
    // session is opened anew to go on with it.
    void ShowWaiting(bool waiting);
    // Whether a request waits for the server now.
    bool Waits() const;
    // A command begins: nothing has ended its waits yet.
    void BeginCommand() { m_waitEnded = false; }
    // Whether Cancel, Disconnect or the close box ended a wait of the
    // running command.
    bool WaitEnded() const { return m_waitEnded; }
    // Cancel: the running command's wait ends, and the command with it.
    void StopWaiting();
    // Disconnect during a command: its wait ends and the session closes.
    void DisconnectWhileWorking();

    // The current remote folder joined with a name of it, byte for byte:
    // "/pub" and "docs" give "/pub/docs", "/" gives "/docs".
    QString RemoteChildPath(const QString& name) const;

private:
    std::optional<ftp::ServerChoice> chooseInDialog();
    void connectTo(const ftp::ServerChoice& server);
    void disconnect();
    void setConnectButton(bool connected);
    void showNotConnected();
    void lostConnection();
    void closeAfterFailure(modMain::StepRunner& steps);
    void enterLocalFolder(const QString& folder);
    void updatePathBox(const QString& folder);
    bool listFolder(const QString& folder);
    void listingFailed(const QString& folder);

    void listRemoteFolders();

    frmFTP& w;
    std::unique_ptr<OwnRemoteServerServices> m_services;
    bool m_listing = false;
    bool m_waitEnded = false;
    QPushButton* m_cancel = nullptr; // on the status bar while a wait shows
    QString m_textBeforeWait;
    bool m_listingCancelled = false;
    bool m_closeAfterListing = false;
};
