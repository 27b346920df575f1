#pragma once

#include "core/ListViewHelpers.h"
#include "platform/Codec.h"
#include "projects/shared/FtpListParser.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QLabel>
#include <QObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class OnlineProbe;
class QTreeWidget;
typedef void CURL;
typedef void CURLM;

// The suite's one connection to the Internet: one session holding either an
// opened web address (an HTTP read) or an FTP connection, on libcurl. One
// easy handle serves the whole session, so the FTP control connection is
// kept alive between operations. Remote FTP paths are kept absolute inside
// the object; the current remote folder is the object's own, confirmed by
// the server on every change.
//
// The owner may hand it four outlets, which it fills itself while it works,
// and listens to its two signals. Every status report, and every wait for
// the server (its replies, the data, the reply that ends a transfer), lets
// pending window messages run, which is when the owner's Stop button can
// set Abort; the owner starts no other operation on the same object
// meanwhile (one that is started anyway is refused).
class clsInternetConnection : public QObject {
    Q_OBJECT
public:
    explicit clsInternetConnection(QObject* parent = nullptr);
    ~clsInternetConnection() override;

    // When true, the status of a missing connection is only its second sentence.
    bool ShortMessages = false;
    // Set by the owner to stop the running operation: a transfer before its
    // next block, any wait for the server (a listing, a reply, a web read) at
    // once. The rest of that operation sends nothing more; the next operation
    // starts with it false.
    std::atomic<bool> Abort = false;
    // Set by an owner moving a queue of files: the server's replies that
    // are due as a transfer ends (to its end, and to the open of an upload
    // that ended in one turn) are raised with the deferred work (see
    // DeferUntilNextRequest), while the server answers the next file's
    // first command, in place of before the transfer returns.
    bool RaiseEndReplyLater = false;

    // Outlets: a status-bar panel (its text becomes each status), a text box
    // (each status appended as a line), a progress bar and a label (the
    // transfer percentage). Dropped when the widget goes away.
    QPointer<QLabel> StatusPanel;
    QPointer<QPlainTextEdit> StatusTextbox;
    QPointer<QProgressBar> ProgressProgressBar;
    QPointer<QLabel> ProgressLabel;

    // How the online test learns the machine's state; every new object
    // takes the process-wide default (the system stand-in unless replaced).
    void SetOnlineProbe(std::shared_ptr<OnlineProbe> probe);
    static void SetDefaultOnlineProbe(std::shared_ptr<OnlineProbe> probe);

    // Session and web side.
    bool OpenConnection(const QString& sURL);
    bool OpenFtpConnection(const QString& sURL, quint16 Port, const QString& sUser, const QString& sPassword);
    // Asked while an operation runs (from a window message it let run),
    // the operation is stopped and the connection closes as it returns.
    // The server is told QUIT; its answer is not waited for.
    void CloseConnection();
    // Whether an operation runs now (this is a window message it let run).
    bool Working() const { return m_busy; }
    bool Dial();
    bool Connected();
    QString ConnectionMode();
    bool ConnectedToSite() const { return m_hInternet > 0; }
    qint32 hInternet() const { return m_hInternet; }
    qint32 hInternetSession() const { return m_hInternetSession; }
    // Reads the body of the open address into sBuffer. With maxBytes, a
    // body longer than that is not kept: the read stops there and fails,
    // and BodyTooLarge() says why.
    // The body is read as a page: in the charset the server names, else in
    // the one it declares, else as its bytes are (modMain::DecodeWebPage);
    // ReceivedEncoding() is then the encoding its text is to be saved in.
    bool ReadInternetFile(QString& sBuffer, qint64 maxBytes = -1);
    platform::TextEncoding ReceivedEncoding() const { return m_receivedEncoding; }
    bool BodyTooLarge() const { return m_tooLarge; }
    // Why the last OpenConnection or ReadInternetFile failed, as a sentence
    // for the user (a host not found, a refused connection, a certificate, a
    // redirect loop or one with nowhere to go, ...); empty when it did not
    // fail, was stopped, or failed before a request was made.
    QString WebFailure() const { return m_webFailure; }
    qint32 QueryStatusCode();
    // The media type the server named for the open address, as sent
    // ("text/html; charset=utf-8"); empty when it named none.
    QString QueryContentType();
    static QString GetStatusDesc(qint32 StatusCode);
    QString GetLastResponseInfo(bool RaiseTransferResponseEvent);
    // The answer to one web address: the last HTTP status code (0 when none
    // came) and what made it bad where the code alone does not tell. A
    // redirect off the web (ftp:, dict:, file: ...) is not followed; its
    // target is kept in location.
    struct AddressStatus {
        enum Problem {
            None,
            TooManyRedirects,
            RedirectWithoutLocation,
            RedirectOffTheWeb,
            TimedOut,
            Stopped
        };
        qint32 code = 0;
        Problem problem = None;
        QString location;
        // Why no answer came (code 0), as a sentence for the user.
        QString failure;
    };
    // Redirects followed before an address counts as a loop, and the time
    // one address may take in all.
    static constexpr int MaxRedirects = 10;
    static constexpr qint64 AddressTimeLimitMs = 15000;
    // The status of a web address, asked with HEAD, or with GET when the
    // server refuses HEAD; no body is waited for. Window messages run while
    // it waits, and stop (when given) is asked every 50 ms and ends the
    // request in flight. The connections stay open for the next address of
    // the same host, so a page's many links to one server cost one
    // connection. Separate from the session of OpenConnection.
    AddressStatus CheckAddress(const QString& sURL, const std::function<bool()>& stop = {});

    // FTP folders and files; a name without a leading "/" lies in the
    // current remote folder. A remote name is the server's own, byte for
    // byte: a "\" or a blank at either end is part of it.
    bool CreateDirectory(const QString& sFolder);
    bool RemoveDirectory(const QString& sFolder);
    bool DeleteFile(const QString& sFile);
    bool RenameFile(const QString& sOldFile, const QString& sNewFile);
    QString GetCurrentDirectory();
    // Changes to the folder, creating missing levels when asked; "/" is the
    // root, an empty path changes nothing and gives false. The path is one
    // typed by hand: "\" counts as "/"; a blank at either end is part of
    // the folder's name.
    bool SetCurrentDirectory(const QString& sPath, bool CreateIfNecessary);
    // Changes to the folder at exactly this path (absolute, or below the
    // current folder), as the server named it or a project names it: a
    // listed folder, one the server gave as its working folder, a folder
    // of a project's files. Creates the missing levels when asked.
    bool ChangeToFolder(const QString& sPath, bool CreateIfNecessary = false);
    qint64 GetFileSize(const QString& sFile);
    // The size the server names for a file (SIZE), without a status; -1
    // when it names none.
    qint64 SizeNamed(const QString& sFile);
    // The entries of the current remote folder, unsafe names left out.
    // Window messages run while it waits for the server; Abort (or a
    // CloseConnection meanwhile) ends it with nothing.
    QList<FtpListEntry> ListCurrentDirectory();
    // The same, false when the server gave no listing at all (an empty
    // folder gives true and no entries).
    bool ListCurrentDirectory(QList<FtpListEntry>& entries);
    // The entries of the current remote folder as the server lists them in
    // its reply to STAT of the folder: one command on the control
    // connection, no data connection and no change of the transfer type.
    // False when the server does not list a folder so.
    bool StatCurrentDirectory(QList<FtpListEntry>& entries);
    // Files into lvwFiles (columns: name, size in KB, modified, created;
    // the size in bytes as the row's data), folders and links into
    // lvwFolders. Each row keeps its icon key ("file", "folder", "linkfold")
    // as data and shows that icon when the image list has it.
    void EnumFilesAndFolders(QTreeWidget* lvwFiles, QTreeWidget* lvwFolders,
                             const modMain::ImageList& icons = {});

    // Download sFile (remote, cut after its last "/") into sNewFile
    // (local); the local file is replaced only by a complete copy. The copy
    // is held to the size the server names for the file, else to
    // listedSize (what its listing showed; -1 for none). A copy held to no
    // size at all may make a new file but never replaces one: servers cut
    // transfers and still report success.
    bool ReadFile(const QString& sFile, const QString& sNewFile, bool IsBinary, qint64 listedSize = -1);
    // Whether the last download was held to a size, so that its owner can
    // say when it was not.
    bool LastSizeChecked() const { return m_lastSizeChecked; }
    // Upload sFile (local) to sNewFile (remote, cut after its last "/");
    // the remote file is not touched unless the local file can be read. A
    // text upload sends each line end (CR LF or LF) as one CR LF.
    bool WriteFile(const QString& sFile, const QString& sNewFile, bool IsBinary);
    // After the last WriteFile failed or was stopped once the server had
    // opened its file: the bytes of the local file sent, where the server's
    // copy now ends; -1 when it succeeded or the server's file was never
    // opened.
    qint64 IncompleteUploadBytes() const { return m_incompleteUpload; }

    // Work of the owner's that need not hold up the next request (a queue's
    // log lines and list rows): it runs once that request's first command is
    // on its way, while the server answers it, and in any case before the
    // request raises an event or returns. Work handed over before earlier
    // work has run runs after it. RunDeferredWork runs what waits at once,
    // for when no request follows.
    void DeferUntilNextRequest(std::function<void()> work);
    void RunDeferredWork();

    // The user agent of every session: the product name and its version.
    static QString AgentName();

    // Item data roles of the rows EnumFilesAndFolders adds.
    static constexpr int TagRole = Qt::UserRole;
    static constexpr int IconKeyRole = Qt::UserRole + 1;

signals:
    // After every block of at most 1024 bytes moved; FileSize 0 when unknown.
    void BytesTransferred(qint64 Transferred, qint64 TotalTransferred, qint64 FileSize);
    // The server's reply to a transfer's open and to its end.
    void TransferResponse(const QString& sMessage);
    // A request has waited a moment for the server with nothing coming (a
    // reply, a login, a transfer's open or end, its data), and the end of
    // that wait: every wait of every operation is told so, for the owner
    // to show it and offer its way out (Abort, CloseConnection).
    void WaitingForServer(bool waiting);

private:
    class Busy;
    struct Transfer;
    friend struct CurlCallbacks;

    void ShowStatus(const QString& text);
    void ShowProgress(qint64 percent);
    void showBarPercent();
    void letWindowMessagesRun();
    bool beginSession(const QString& target);
    void closeHandles();
    bool dialFor(const QString& host);

    // HTTP
    bool pumpUntil(const std::function<bool()>& done);
    size_t onHttpBody(const char* data, size_t length);
    QString transferFailure(CURL* curl, int result, const QString& host) const;

    // FTP
    void prepareFtpRequest(const QString& remotePath, bool isFolder);
    void resetRequestState();
    long performFtp();
    long runRequest();
    bool sessionWasGone() const;
    bool hasSocketsToWaitOn() const;
    bool stopWhileWaiting();
    bool takeStop();
    bool onProgress(qint64 sent);
    bool dataHasEnded(qint64 sent);
    bool awaitEndReply();
    bool endReplyAtHand() const;
    void showWaiting();
    void endWaitShown();
    // Shows the wait once nothing has come for a moment since `heard`
    // changed, and ends it when something comes.
    void watchWait(QElapsedTimer& quiet, quint64& heard);
    void quitWithoutWaiting();
    QString resolve(const QString& path) const;
    qint64 sizeAt(const QString& absolutePath);
    qint64 askSize(const QString& absolutePath);
    bool downloadWhole(const QString& absolutePath, bool binary, qint64 listedSize);
    bool runCommands(const QList<QByteArray>& commands, const QString& folder = QString());
    bool changeFolder(const QString& absolutePath);
    bool setCurrentDirectoryAbsolute(const QString& path, bool CreateIfNecessary);
    bool onReplyLine(QByteArrayView line);
    void raiseReply(const QString& reply);
    void raiseHeldOpenReply();
    void raiseAtEnd(const QString& reply);
    void openDownloadCopy();
    size_t onDownloadData(const char* data, size_t length);
    void takeDownloadSize(Transfer& t);
    bool receiveStraight();
    int dataSocket() const;
    qint64 askedSize() const;
    qint64 bytesOverTheWire() const;
    bool reportDownloadBlocks(Transfer& t, qint64 bytes);
    size_t onUploadRequest(char* buffer, size_t length);
    void showBlockProgress(Transfer& t);
    bool refuseTransfer(bool held);
    bool finishTransfer(bool succeeded);

    std::shared_ptr<OnlineProbe> m_probe;
    CURL* m_curl = nullptr;
    CURLM* m_multi = nullptr;
    qint32 m_hInternet = 0;
    qint32 m_hInternetSession = 0;
    qint32 m_hFtpFile = 0;
    qint64 m_incompleteUpload = -1;
    bool m_busy = false;
    // A close asked for while a request ran, done as it returns.
    bool m_closeWhenDone = false;
    // The running operation was stopped by Abort: it sends nothing more.
    bool m_stopped = false;

    // FTP session
    QByteArray m_ftpBase; // "ftp://host:port"
    QByteArray m_user;
    QByteArray m_password;
    QString m_cwd = QStringLiteral("/");
    // Whether the server names each binary download's size in its reply to
    // the open, as SIZE answered it: learnt from the session's first one.
    enum class SizeAtOpen { Unknown, Named, NotNamed };
    SizeAtOpen m_sizeAtOpen = SizeAtOpen::Unknown;
    bool m_lastSizeChecked = true;
    QString m_lastReply;
    // The reply that accepted the login, kept while the login runs.
    bool m_loggingIn = false;
    QString m_loginReply;
    QString m_pendingReply;
    QString m_passiveReply;    // the request's reply to EPSV or PASV
    quint16 m_passivePort = 0; // the data port it names
    // Every reply of the running request, while a caller wants them all.
    bool m_keepReplies = false;
    QStringList m_replies;
    int m_openedSocket = -1; // the request's last socket libcurl opened
    // The control connection, and the bytes of the server's replies
    // libcurl has handed over since it opened: the kernel's count of bytes
    // read from it tells whether libcurl holds more than it handed over.
    int m_controlSocket = -1;
    qint64 m_controlHanded = 0;
    QByteArray m_controlEnds; // its two ends, once it is connected
    // The request's data connection, once known; its data has ended, and
    // then the reply that ends the transfer has come.
    int m_dataSocket = -1;
    bool m_openReplyCame = false;
    bool m_dataEnded = false;
    bool m_endReplyCame = false;
    bool m_waitShown = false;
    quint64 m_heard = 0;      // replies and data the running request has had
    int m_requestReplies = 0; // complete replies the request has had
    QByteArray m_received;
    platform::TextEncoding m_receivedEncoding = platform::TextEncoding::Utf8;

    // HTTP read
    bool m_bodyStarted = false;
    bool m_reading = false;
    int m_httpResult = -1; // libcurl's result once the web transfer has ended
    QString m_webHost;     // the server of the web transfer, for its failure text
    QString m_webFailure;
    qint64 m_readTotal = 0;
    qint64 m_readLimit = -1;
    bool m_tooLarge = false;

    // Running transfer
    std::unique_ptr<Transfer> m_transfer;
    std::vector<std::function<void()>> m_deferred;
    int m_barPercent = 0; // the percentage the progress bar is to show

    // Address status queries: one handle and the open connections they keep.
    AddressStatus statusRequest(const QByteArray& address, const QByteArray& user, const QByteArray& password,
                                bool head, const QElapsedTimer& clock, const std::function<bool()>& stop);
    CURL* m_statusCurl = nullptr;
    CURLM* m_statusMulti = nullptr;
    qint64 m_statusBody = 0;
    QString m_statusLocation;
};
