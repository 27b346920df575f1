#include "projects/shared/clsInternetConnection.h"

#include "core/LiveRun.h"
#include "core/PageEncoding.h"
#include "core/ProgramVersion.h"
#include "core/TextHelpers.h"
#include "platform/Codec.h"
#include "platform/RegularFile.h"
#include "projects/shared/DownloadCopy.h"
#include "projects/shared/OnlineProbe.h"
#include "projects/shared/PacedEvents.h"
#include "projects/shared/WebTransferFailure.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QUrl>
#include <algorithm>
#include <cctype>
#include <curl/curl.h>
#include <linux/tcp.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

namespace {

// One library read or write as the owners see it: events, progress and the
// Abort test follow every block of at most this many bytes.
constexpr qsizetype BlockSize = 1024;
// What libcurl moves per socket call; the blocks above are cut from it, so
// the small event blocks never limit the throughput.
constexpr long SocketBufferSize = 256 * 1024;
// A binary download larger than this is taken from its data connection
// straight into the local copy; a smaller one comes in a read or two.
constexpr qint64 StraightMinimum = SocketBufferSize;
// A data connection that brings nothing for this long has stalled, as
// libcurl's low-speed limit judges its own transfers; the reply that ends a
// transfer is waited for as long.
constexpr qint64 StallMs = 60 * 1000;
// A wait for the server's end reply that lasts longer than this is shown.
constexpr qint64 WaitShownAfterMs = 200;
// The longest a web read waits on its sockets before window messages run
// and Abort is looked at.
constexpr int HttpWaitSliceMs = 20;

QMutex defaultProbeLock;
std::shared_ptr<OnlineProbe>& defaultProbe() {
    static std::shared_ptr<OnlineProbe> probe = std::make_shared<SystemOnlineProbe>();
    return probe;
}

// Handle values as the owners see them: above 0 while held.
qint32 nextHandle() {
    static std::atomic<qint32> counter = 0;
    qint32 id = ++counter;
    if (id <= 0) {
        counter = 1;
        id = 1;
    }
    return id;
}

// The texts of the HTTP status codes, in the table form the descriptions
// are cut from ("| code - text" lines, the trailing blanks belong to them).
const QString& statusTable() {
    static const QString table = QStringLiteral(
        "\n| 100 - Continue  \n| 101 - Switching Protocols  \n| 200 - OK  \n| 201 - Created  \n"
        "| 202 - Accepted \n| 203 - Non-Authoritative Information \n| 204 - No Content \n"
        "| 205 - Reset Content \n| 206 - Partial Content \n| 300 - Multiple Choices \n"
        "| 301 - Moved Permanently \n| 302 - Moved Temporarily \n| 303 - See Other \n"
        "| 304 - Not Modified \n| 305 - Use Proxy \n| 400 - Bad Connection or Request \n"
        "| 401 - Unauthorized \n| 402 - Payment Required \n| 403 - Forbidden \n| 404 - Not Found \n"
        "| 405 - Method Not Allowed \n| 406 - Not Acceptable \n| 407 - Proxy Authentication Required \n"
        "| 408 - Request Time-out \n| 409 - Conflict \n| 410 - Gone \n| 411 - Length Required \n"
        "| 412 - Precondition Failed \n| 413 - Request Entity Too Large \n| 414 - Request-URI Too Large \n"
        "| 415 - Unsupported Media Type \n| 500 - Internal Server Error \n| 501 - Not Implemented \n"
        "| 502 - Bad Gateway \n| 503 - Service Unavailable \n| 504 - Gateway Time-out \n"
        "| 505 - HTTP Version not supported \n|");
    return table;
}

// The last component of a remote name: after its last "/". On this system
// a "\" is part of a name.
QString lastComponent(const QString& name) {
    return name.mid(name.lastIndexOf('/') + 1);
}

// A text that can be sent as part of one FTP command line.
bool fitsCommand(const QString& text) {
    return !text.contains('\r') && !text.contains('\n') && !text.contains(QChar(0));
}

QString parentOf(const QString& absolutePath) {
    const qsizetype slash = absolutePath.lastIndexOf('/');
    return slash <= 0 ? QString() : absolutePath.left(slash);
}

// The folder named in a 257 reply: the text between the first quote and
// its partner, a doubled quote standing for one.
QString folderFromPwdReply(const QString& reply) {
    if (!reply.startsWith(QLatin1String("257")))
        return {};
    const qsizetype open = reply.indexOf('"');
    if (open < 0)
        return {};
    QString folder;
    for (qsizetype i = open + 1; i < reply.size(); ++i) {
        if (reply[i] == '"') {
            if (i + 1 < reply.size() && reply[i + 1] == '"') {
                folder += '"';
                ++i;
                continue;
            }
            return folder;
        }
        folder += reply[i];
    }
    return {};
}

// The size a server names in its reply to the open of a download, as in
// "150 Opening BINARY mode data connection for a.txt (4096 bytes)."; -1
// when it names none.
qint64 announcedSize(const QString& reply) {
    const qsizetype end = reply.lastIndexOf(QLatin1String(" bytes)"));
    const qsizetype open = end < 0 ? -1 : reply.lastIndexOf('(', end);
    if (open < 0 || end - open < 2)
        return -1;
    const QStringView digits = QStringView(reply).mid(open + 1, end - open - 1);
    if (!std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= '0' && c <= '9'; }))
        return -1;
    bool ok = false;
    const qint64 size = digits.toLongLong(&ok);
    return ok ? size : -1;
}

// The port a reply to EPSV ("229 ... (|||port|)") or PASV ("227 ...
// h1,h2,h3,h4,p1,p2") names for the data connection; 0 when none.
quint16 passivePort(const QString& reply) {
    static const QRegularExpression extended(QStringLiteral("\\((\\D)\\1\\1(\\d{1,5})\\1\\)"));
    static const QRegularExpression plain(
        QStringLiteral("\\d{1,3},\\d{1,3},\\d{1,3},\\d{1,3},(\\d{1,3}),(\\d{1,3})"));
    if (reply.startsWith(QLatin1String("229"))) {
        const QRegularExpressionMatch m = extended.match(reply);
        const uint port = m.hasMatch() ? m.captured(2).toUInt() : 0;
        return port <= 0xFFFF ? quint16(port) : 0;
    }
    const QRegularExpressionMatch m = plain.match(reply);
    const uint high = m.captured(1).toUInt();
    const uint low = m.captured(2).toUInt();
    return m.hasMatch() && high <= 255 && low <= 255 ? quint16(high * 256 + low) : 0;
}

// The port at the far end of a connected socket; 0 when it is none.
quint16 peerPort(int socket) {
    sockaddr_storage peer{};
    socklen_t length = sizeof peer;
    if (::getpeername(socket, reinterpret_cast<sockaddr*>(&peer), &length) != 0)
        return 0;
    if (peer.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in&>(peer).sin_port);
    if (peer.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6&>(peer).sin6_port);
    return 0;
}

// Both ends of a connected socket, which name one connection at a time.
QByteArray endsOf(int socket) {
    sockaddr_storage ends[2]{};
    socklen_t peerLength = sizeof ends[0];
    socklen_t ownLength = sizeof ends[1];
    if (socket < 0 || ::getpeername(socket, reinterpret_cast<sockaddr*>(&ends[0]), &peerLength) != 0 ||
        ::getsockname(socket, reinterpret_cast<sockaddr*>(&ends[1]), &ownLength) != 0)
        return {};
    return QByteArray(reinterpret_cast<const char*>(ends), sizeof ends);
}

int percentOf(qint64 done, qint64 whole) {
    const qint64 percent = whole > 0 ? done * 100 / whole : done * 100;
    return int(std::clamp<qint64>(percent, 0, 100));
}

} // namespace

// What a running transfer carries between libcurl's callbacks.
struct clsInternetConnection::Transfer {
    std::unique_ptr<DownloadCopy> target; // download: the copy replacing the local file
    QString targetPath;                   // download: the local file; empty for an upload
    bool sizeTaken = false;               // download: fileSize set at the first data
    QFile source;                         // upload: the local file
    // Upload in text mode: libcurl sends every LF as CR LF, so a CR before
    // an LF is left out here (else CR LF would go out as CR CR LF).
    bool text = false;
    qint64 total = 0;
    qint64 fileSize = 0;
    qint64 announced = -1; // download: the size named in the reply to its open
    qint64 asked = -1;     // download: the size SIZE named before it, when asked
    qint64 written = 0;    // download: the bytes handed to the copy
    // Download in text mode: the bytes reported are those the server sent,
    // not the fewer libcurl hands over once it has made its CR-LF line ends LF.
    bool countWire = false;
    bool aborted = false;
    bool localFailed = false;
    bool sawOpenReply = false;
    bool uploadEnded = false; // upload: libcurl was told the data has ended
    // Upload: the reply to the open, raised once the first data is on its
    // way (see onReplyLine).
    QString heldOpenReply;
    bool emptyReported = false;
    int shownPercent = 0; // the transfer starts by showing 0 %
    // Download: libcurl does not hold it to a length of its own, so its data
    // may be taken past libcurl (see receiveStraight).
    bool straightAllowed = false;

    // Download: the size it is held to (the reply to its open over SIZE);
    // -1 when none was named.
    qint64 expectedSize() const { return announced >= 0 ? announced : asked; }
};

// Refuses a second operation while one runs (an owner's handler that
// starts one from an event).
class clsInternetConnection::Busy {
public:
    // A stop asked for before the operation began is not this one's.
    explicit Busy(clsInternetConnection& owner) : m_owner(owner), m_entered(!owner.m_busy) {
        if (!m_entered)
            return;
        owner.m_busy = true;
        owner.Abort = false;
        owner.m_stopped = false;
    }
    ~Busy() {
        if (!m_entered)
            return;
        m_owner.m_busy = false;
        if (std::exchange(m_owner.m_closeWhenDone, false))
            m_owner.CloseConnection();
    }
    explicit operator bool() const { return m_entered; }

private:
    clsInternetConnection& m_owner;
    bool m_entered;
};

struct CurlCallbacks {
    static size_t httpBody(char* data, size_t size, size_t count, void* self) {
        return static_cast<clsInternetConnection*>(self)->onHttpBody(data, size * count);
    }
    static size_t ftpReply(char* data, size_t size, size_t count, void* self) {
        ++static_cast<clsInternetConnection*>(self)->m_heard;
        const bool goOn = static_cast<clsInternetConnection*>(self)->onReplyLine(
            QByteArrayView(data, qsizetype(size * count)));
        return goOn ? size * count : 0;
    }
    // A socket opened before the request's passive reply is a new control
    // connection.
    static int socketOpened(void* self, curl_socket_t socket, curlsocktype) {
        auto* connection = static_cast<clsInternetConnection*>(self);
        connection->m_openedSocket = int(socket);
        if (connection->m_passiveReply.isEmpty()) {
            connection->m_controlSocket = int(socket);
            connection->m_controlHanded = 0;
            connection->m_controlEnds.clear();
        }
        return CURL_SOCKOPT_OK;
    }
    static int progress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t sent) {
        return static_cast<clsInternetConnection*>(self)->onProgress(qint64(sent)) ? 0 : 1;
    }
    static size_t collect(char* data, size_t size, size_t count, void* self) {
        ++static_cast<clsInternetConnection*>(self)->m_heard;
        static_cast<clsInternetConnection*>(self)->m_received.append(data, qsizetype(size * count));
        return size * count;
    }
    static size_t download(char* data, size_t size, size_t count, void* self) {
        ++static_cast<clsInternetConnection*>(self)->m_heard;
        return static_cast<clsInternetConnection*>(self)->onDownloadData(data, size * count);
    }
    static size_t upload(char* buffer, size_t size, size_t count, void* self) {
        ++static_cast<clsInternetConnection*>(self)->m_heard;
        return static_cast<clsInternetConnection*>(self)->onUploadRequest(buffer, size * count);
    }
};

clsInternetConnection::clsInternetConnection(QObject* parent) : QObject(parent) {
    static const bool curlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    Q_UNUSED(curlReady);
    QMutexLocker lock(&defaultProbeLock);
    m_probe = defaultProbe();
}

clsInternetConnection::~clsInternetConnection() {
    m_busy = false;
    CloseConnection();
    if (m_statusMulti)
        curl_multi_cleanup(m_statusMulti);
    if (m_statusCurl)
        curl_easy_cleanup(m_statusCurl);
}

void clsInternetConnection::SetOnlineProbe(std::shared_ptr<OnlineProbe> probe) {
    m_probe = std::move(probe);
}

void clsInternetConnection::SetDefaultOnlineProbe(std::shared_ptr<OnlineProbe> probe) {
    QMutexLocker lock(&defaultProbeLock);
    defaultProbe() = std::move(probe);
}

QString clsInternetConnection::AgentName() {
    // Servers and their logs see which program asks, and which release of it.
    return QStringLiteral("Tamvex/%1.%2").arg(modMain::kVersionMajor).arg(modMain::kVersionMinor);
}

// ---------------------------------------------------------------- outlets

void clsInternetConnection::ShowStatus(const QString& text) {
    if (StatusPanel)
        StatusPanel->setText(text);
    if (StatusTextbox) {
        StatusTextbox->moveCursor(QTextCursor::End);
        StatusTextbox->insertPlainText(text + QStringLiteral("\r\n"));
        StatusTextbox->moveCursor(QTextCursor::End);
    }
    QCoreApplication::processEvents();
}

void clsInternetConnection::ShowProgress(qint64 percent) {
    m_barPercent = int(std::clamp<qint64>(percent, 0, 100));
    // A whole transfer shows on the bar at once; a percentage on the way is
    // given to the bar when it can be drawn: setting a bar's value costs
    // more than a small file's block.
    if (m_barPercent == 100)
        showBarPercent();
    if (ProgressLabel) {
        const QString caption =
            m_barPercent >= 100 ? QStringLiteral("Complete") : QString::number(m_barPercent) + '%';
        if (ProgressLabel->text() != caption)
            ProgressLabel->setText(caption);
    }
    letWindowMessagesRun();
}

void clsInternetConnection::showBarPercent() {
    if (ProgressProgressBar)
        modMain::SetProgressValue(*ProgressProgressBar, m_barPercent);
}

// Pending window messages run between blocks, often enough for a Stop
// button and a progress display, not after every 1 KB block or every small
// file of a fast transfer.
void clsInternetConnection::letWindowMessagesRun() {
    if (!modMain::PendingEventsDue())
        return;
    showBarPercent();
    modMain::RunPendingEventsPaced();
}

// ---------------------------------------------------------------- session

bool clsInternetConnection::Connected() {
    if (!m_probe)
        return false;
    bool connected = false;
    const unsigned flags = m_probe->connectedState(connected);
    if (flags & OnlineProbe::Modem)
        return connected;
    return m_probe->probePublicAddress(AgentName());
}

QString clsInternetConnection::ConnectionMode() {
    bool connected = false;
    const unsigned flags = m_probe ? m_probe->connectedState(connected) : 0;
    if (flags & OnlineProbe::Modem)
        return QStringLiteral("Modem");
    if (flags & OnlineProbe::Lan)
        return QStringLiteral("LAN");
    if (flags & OnlineProbe::Proxy)
        return QStringLiteral("Proxy Server");
    return QStringLiteral("Unknown");
}

bool clsInternetConnection::Dial() {
    if (Connected())
        return true;
    const QString second = QStringLiteral("Please connect to the Internet first.");
    ShowStatus(ShortMessages ? second
                             : QStringLiteral("There is no active connection with the Internet.  ") + second);
    if (m_probe)
        m_probe->autodial();
    return Connected();
}

bool clsInternetConnection::dialFor(const QString& host) {
    // A server on this machine or the local network needs no Internet.
    return IsLocalOrPrivateHost(host) || Dial();
}

bool clsInternetConnection::beginSession(const QString& target) {
    // A session still held is closed first, so that its connection is not
    // left open behind the new one.
    closeHandles();
    ShowStatus(QStringLiteral("Connecting to the Internet..."));
    m_curl = curl_easy_init();
    if (!m_curl)
        return false;
    m_hInternetSession = nextHandle();
    ShowStatus(QStringLiteral("Opening URL: ") + target + QStringLiteral("..."));
    return true;
}

void clsInternetConnection::closeHandles() {
    m_transfer.reset();
    m_hFtpFile = 0;
    quitWithoutWaiting();
    if (m_multi) {
        if (m_curl)
            curl_multi_remove_handle(m_multi, m_curl);
        curl_multi_cleanup(m_multi);
        m_multi = nullptr;
    }
    if (m_curl)
        curl_easy_cleanup(m_curl);
    m_curl = nullptr;
    m_hInternet = 0;
    m_hInternetSession = 0;
    m_password.fill('\0');
    m_password.clear();
    m_user.clear();
    m_ftpBase.clear();
    m_cwd = QStringLiteral("/");
    m_sizeAtOpen = SizeAtOpen::Unknown;
    m_bodyStarted = false;
    m_reading = false;
}

// libcurl ends a kept FTP connection with QUIT and then waits up to a
// minute for the answer, letting nothing else run: a server that has
// stalled would freeze the window. The QUIT goes out here and the
// connection is shut at once, so that libcurl's own QUIT finds it ended.
// The socket is taken only while it is still the connection it was (both
// its ends): libcurl may have closed it and the number serve another file.
void clsInternetConnection::quitWithoutWaiting() {
    const int control = std::exchange(m_controlSocket, -1);
    if (control < 0 || m_controlEnds.isEmpty() || endsOf(control) != m_controlEnds)
        return;
    ::send(control, "QUIT\r\n", 6, MSG_NOSIGNAL | MSG_DONTWAIT);
    ::shutdown(control, SHUT_RDWR);
}

void clsInternetConnection::CloseConnection() {
    // Asked from a window message run while a request waits: that request
    // ends first, and the connection closes as it returns.
    if (m_busy) {
        Abort = true;
        m_closeWhenDone = true;
        return;
    }
    const bool held = m_hInternetSession != 0;
    closeHandles();
    if (held)
        ShowStatus(QStringLiteral("Connection closed."));
}

QString clsInternetConnection::GetLastResponseInfo(bool RaiseTransferResponseEvent) {
    const QString text = m_lastReply;
    if (RaiseTransferResponseEvent && !text.isEmpty())
        raiseReply(text);
    return text;
}

// The owner's held work comes first, so its log lines keep their place
// before the reply's.
void clsInternetConnection::raiseReply(const QString& reply) {
    RunDeferredWork();
    emit TransferResponse(reply);
}

void clsInternetConnection::DeferUntilNextRequest(std::function<void()> work) {
    m_deferred.push_back(std::move(work));
}

void clsInternetConnection::RunDeferredWork() {
    // Work that hands over further work has that run after it, in the same call.
    while (!m_deferred.empty())
        for (const std::function<void()>& work : std::exchange(m_deferred, {}))
            work();
}

QString clsInternetConnection::GetStatusDesc(qint32 StatusCode) {
    const QString& table = statusTable();
    const qsizetype found = table.indexOf(QStringLiteral("| ") + QString::number(StatusCode));
    if (found < 0)
        return QStringLiteral("Unknown Error");
    const qsizetype start = found + 2;
    const qsizetype nextBar = table.indexOf('|', start);
    const qsizetype lineEnd = table.lastIndexOf('\n', nextBar);
    return table.mid(start, lineEnd - start);
}

// ---------------------------------------------------------------- HTTP

namespace {

bool isRedirect(long code) {
    return code == 301 || code == 302 || code == 303 || code == 307 || code == 308;
}

// What every web request sets: the address, the agent, credentials as
// options, redirects among web addresses only, the time limits, and every
// content encoding libcurl decodes (a server may compress a page unasked).
void setWebRequestOptions(CURL* curl, const QByteArray& address, const QByteArray& user,
                          const QByteArray& password, const char* protocols) {
    const QByteArray agent = clsInternetConnection::AgentName().toUtf8();
    curl_easy_setopt(curl, CURLOPT_URL, address.constData());
    curl_easy_setopt(curl, CURLOPT_USERAGENT, agent.constData());
    if (!user.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    }
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, protocols);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 20L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 60L);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
}

} // namespace

bool clsInternetConnection::OpenConnection(const QString& sURL) {
    Busy busy(*this);
    if (!busy)
        return false;
    m_webFailure.clear();
    QUrl url(sURL.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    const bool supported = url.isValid() && !url.host().isEmpty() &&
                           (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
                            scheme == QLatin1String("ftp"));
    if (!dialFor(url.host()))
        return false;
    // Credentials travel as options, never inside the address or a status.
    const QByteArray user = url.userName(QUrl::FullyDecoded).toUtf8();
    const QByteArray password = url.password(QUrl::FullyDecoded).toUtf8();
    url.setUserInfo(QString());
    if (!beginSession(url.toDisplayString()))
        return false;
    if (!supported)
        return false;

    const QByteArray address = url.toEncoded();
    setWebRequestOptions(m_curl, address, user, password, "http,https,ftp");
    curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, &CurlCallbacks::httpBody);
    curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, this);
    m_multi = curl_multi_init();
    if (!m_multi || curl_multi_add_handle(m_multi, m_curl) != CURLM_OK)
        return false;

    // Like the address handle of the system library, the connection is
    // open once the response has begun: the body waits for a reader.
    m_bodyStarted = false;
    m_reading = false;
    m_httpResult = -1;
    m_webHost = url.host();
    if (!pumpUntil([this] { return m_bodyStarted; }) && m_httpResult != CURLE_OK)
        return false;
    long code = 0;
    curl_easy_getinfo(m_curl, CURLINFO_RESPONSE_CODE, &code);
    if (code <= 0)
        return false;
    // A redirect still standing once redirects were followed named nowhere
    // to go: its body is a note about the move, not the page.
    if (isRedirect(code)) {
        m_webFailure = WebStatusFailure(qint32(code)) + QStringLiteral(" It names no address to go on to.");
        return false;
    }
    m_hInternet = nextHandle();
    ShowStatus(QStringLiteral("Connected to URL: ") + url.toDisplayString() + '.');
    return true;
}

// Runs the web transfer until `done` holds or the transfer has ended;
// false when it ended with an error. A server that accepts and sends
// nothing, or stalls in its headers or body, holds no window up: window
// messages run between short waits, and Abort (a Cancel, or a close asked
// meanwhile) ends the transfer at once.
bool clsInternetConnection::pumpUntil(const std::function<bool()>& done) {
    m_webFailure.clear();
    int running = 1;
    while (m_httpResult < 0) {
        if (curl_multi_perform(m_multi, &running) != CURLM_OK)
            return false;
        if (done())
            return true;
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(m_multi, &left))
            if (message->msg == CURLMSG_DONE)
                m_httpResult = message->data.result;
        if (running == 0 || m_httpResult >= 0)
            break;
        curl_multi_poll(m_multi, nullptr, 0, HttpWaitSliceMs, nullptr);
        letWindowMessagesRun();
        if (Abort) {
            Abort = false;
            curl_multi_remove_handle(m_multi, m_curl);
            m_httpResult = CURLE_ABORTED_BY_CALLBACK;
        }
    }
    if (m_httpResult > CURLE_OK)
        m_webFailure = transferFailure(m_curl, m_httpResult, m_webHost);
    return m_httpResult == CURLE_OK;
}

QString clsInternetConnection::transferFailure(CURL* curl, int result, const QString& host) const {
    long osErrno = 0;
    curl_easy_getinfo(curl, CURLINFO_OS_ERRNO, &osErrno);
    long code = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
    return WebTransferFailure(result, osErrno, isRedirect(code), host);
}

size_t clsInternetConnection::onHttpBody(const char* data, size_t length) {
    if (!m_reading) {
        m_bodyStarted = true;
        return CURL_WRITEFUNC_PAUSE;
    }
    if (m_readLimit >= 0 && m_readTotal + qint64(length) > m_readLimit) {
        // Returning less than was given ends the transfer.
        m_tooLarge = true;
        return 0;
    }
    for (size_t done = 0; done < length;) {
        const size_t block = std::min<size_t>(BlockSize, length - done);
        m_received.append(data + done, qsizetype(block));
        m_readTotal += qint64(block);
        done += block;
        ShowStatus(QStringLiteral("Downloading URL... ") + modMain::GroupedNumber(m_readTotal) +
                   QStringLiteral(" bytes read."));
    }
    return length;
}

bool clsInternetConnection::ReadInternetFile(QString& sBuffer, qint64 maxBytes) {
    Busy busy(*this);
    if (!busy || m_hInternet == 0 || !m_multi || m_reading)
        return false;
    sBuffer.clear();
    m_received.clear();
    m_readTotal = 0;
    m_readLimit = maxBytes;
    // A length the server announces is judged before a byte is read, and
    // the buffer is made once at that size.
    curl_off_t announced = -1;
    curl_easy_getinfo(m_curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
    m_tooLarge = maxBytes >= 0 && announced > maxBytes;
    if (m_tooLarge)
        return false;
    if (announced > 0)
        m_received.reserve(qsizetype(announced));
    ShowStatus(QStringLiteral("Downloading URL... 0 bytes read."));
    m_reading = true;
    curl_easy_pause(m_curl, CURLPAUSE_CONT);
    const bool complete = pumpUntil([] { return false; }) && !m_tooLarge;
    m_readLimit = -1;
    if (complete) {
        platform::DecodedText page =
            modMain::DecodeWebPage(std::exchange(m_received, QByteArray()), QueryContentType());
        sBuffer = std::move(page.text);
        m_receivedEncoding = page.encoding;
    }
    m_received = QByteArray();
    return complete;
}

QString clsInternetConnection::QueryContentType() {
    char* type = nullptr;
    if (m_curl && m_hInternet != 0 && m_multi)
        curl_easy_getinfo(m_curl, CURLINFO_CONTENT_TYPE, &type);
    return type ? QString::fromLatin1(type).trimmed() : QString();
}

qint32 clsInternetConnection::QueryStatusCode() {
    long code = 0;
    if (m_curl && m_hInternet != 0 && m_multi)
        curl_easy_getinfo(m_curl, CURLINFO_RESPONSE_CODE, &code);
    return code > 0 ? qint32(code) : 400;
}

// ---------------------------------------------------------------- FTP session

bool clsInternetConnection::OpenFtpConnection(const QString& sURL, quint16 Port, const QString& sUser,
                                              const QString& sPassword) {
    Busy busy(*this);
    if (!busy)
        return false;
    const QString host = sURL.trimmed();
    if (!dialFor(host))
        return false;
    if (!beginSession(host))
        return false;
    QUrl url;
    url.setScheme(QStringLiteral("ftp"));
    url.setHost(host, QUrl::StrictMode);
    url.setPort(Port == 0 ? 21 : Port);
    if (host.isEmpty() || !url.isValid() || url.host().isEmpty())
        return false;
    m_ftpBase = url.toEncoded(QUrl::RemovePath);
    m_user = sUser.toUtf8();
    m_password = sPassword.toUtf8();

    // Logging in now, as the system library connects at this point too.
    prepareFtpRequest(QString(), true);
    curl_easy_setopt(m_curl, CURLOPT_URL, (m_ftpBase + '/').constData());
    m_loginReply.clear();
    m_loggingIn = true;
    const long result = performFtp();
    m_loggingIn = false;
    if (result != CURLE_OK)
        return false;
    // The server's word on the login (its welcome lines with it) is what
    // the session answers with, not the reply to the folder question that
    // followed it.
    if (!m_loginReply.isEmpty())
        m_lastReply = m_loginReply;
    char* entry = nullptr;
    curl_easy_getinfo(m_curl, CURLINFO_FTP_ENTRY_PATH, &entry);
    m_cwd = entry && entry[0] == '/' ? QString::fromUtf8(entry) : QStringLiteral("/");
    m_hInternet = nextHandle();
    ShowStatus(QStringLiteral("Connected to URL: ") + host + '.');
    return true;
}

// A remote path as the server names it: a "\" is part of a name.
QString clsInternetConnection::resolve(const QString& path) const {
    if (path.startsWith('/'))
        return path;
    return m_cwd.endsWith('/') ? m_cwd + path : m_cwd + '/' + path;
}

// Sets up the one easy handle for a request on an absolute remote path.
// Every path is addressed from the root ("%2F"), so libcurl changes folder
// with one CWD and skips it when the folder is the previous request's.
void clsInternetConnection::prepareFtpRequest(const QString& remotePath, bool isFolder) {
    curl_easy_reset(m_curl);
    QByteArray url = m_ftpBase + "/%2F";
    const QStringList parts = remotePath.split('/', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        char* escaped = curl_easy_escape(m_curl, parts[i].toUtf8().constData(), 0);
        url += (i == 0 ? "" : "/") + QByteArray(escaped);
        curl_free(escaped);
    }
    if (isFolder && !parts.isEmpty())
        url += '/';
    curl_easy_setopt(m_curl, CURLOPT_URL, url.constData());
    if (!m_user.isEmpty()) {
        curl_easy_setopt(m_curl, CURLOPT_USERNAME, m_user.constData());
        curl_easy_setopt(m_curl, CURLOPT_PASSWORD, m_password.constData());
    }
    curl_easy_setopt(m_curl, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(m_curl, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_SINGLECWD));
    curl_easy_setopt(m_curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(m_curl, CURLOPT_CONNECTTIMEOUT, 30L);
    curl_easy_setopt(m_curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, 60L);
    curl_easy_setopt(m_curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(m_curl, CURLOPT_LOW_SPEED_TIME, 60L);
    curl_easy_setopt(m_curl, CURLOPT_BUFFERSIZE, SocketBufferSize);
    // Every passive data connection is looked up as "address:port" with a
    // port of its own, and libcurl walks its whole cache of such lookups
    // before each connection: kept for a minute, they made each file of a
    // long queue slower than the one before. The address is the control
    // connection's, already numeric, so nothing is gained by keeping them.
    curl_easy_setopt(m_curl, CURLOPT_DNS_CACHE_TIMEOUT, 0L);
    curl_easy_setopt(m_curl, CURLOPT_HEADERFUNCTION, &CurlCallbacks::ftpReply);
    curl_easy_setopt(m_curl, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, &CurlCallbacks::collect);
    curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(m_curl, CURLOPT_SOCKOPTFUNCTION, &CurlCallbacks::socketOpened);
    curl_easy_setopt(m_curl, CURLOPT_SOCKOPTDATA, this);
    curl_easy_setopt(m_curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(m_curl, CURLOPT_XFERINFOFUNCTION, &CurlCallbacks::progress);
    curl_easy_setopt(m_curl, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(m_curl, CURLOPT_NOBODY, isFolder ? 1L : 0L);
    resetRequestState();
}

void clsInternetConnection::resetRequestState() {
    m_openedSocket = -1;
    m_passiveReply.clear();
    m_passivePort = 0;
    m_dataSocket = -1;
    m_openReplyCame = false;
    m_dataEnded = false;
    m_endReplyCame = false;
    m_requestReplies = 0;
}

// A server closes a session left idle too long, with a "421" or without a
// word; libcurl learns of it only once the next request has failed on the
// kept connection, before the server took any of it. That request is made
// once more, on a new connection.
long clsInternetConnection::performFtp() {
    const long result = runRequest();
    if (result == CURLE_OK || result == CURLE_ABORTED_BY_CALLBACK || !sessionWasGone())
        return result;
    resetRequestState();
    return runRequest();
}

bool clsInternetConnection::sessionWasGone() const {
    long connects = 0;
    curl_easy_getinfo(m_curl, CURLINFO_NUM_CONNECTS, &connects);
    return connects == 0 &&
           (m_requestReplies == 0 || (m_requestReplies == 1 && m_lastReply.startsWith(QLatin1String("421"))));
}

long clsInternetConnection::runRequest() {
    m_pendingReply.clear();
    m_received.clear();
    // An operation that was stopped sends nothing more.
    if (takeStop())
        return CURLE_ABORTED_BY_CALLBACK;
    // The request runs on the session's own multi handle, which keeps the
    // control connection between requests. Waits are kept short: libcurl
    // sets no timer while it opens a passive data connection and would
    // otherwise sleep a whole second before each transfer.
    if (!m_multi)
        m_multi = curl_multi_init();
    if (!m_multi || curl_multi_add_handle(m_multi, m_curl) != CURLM_OK)
        return CURLE_FAILED_INIT;
    long result = CURLE_FAILED_INIT;
    int running = 1;
    int idleTurns = 0;
    QElapsedTimer quiet;
    quiet.start();
    quint64 heard = m_heard;
    while (running > 0 && curl_multi_perform(m_multi, &running) == CURLM_OK) {
        // The first turn has sent the request's first command: the owner's
        // deferred work runs while the server answers it.
        if (!m_deferred.empty())
            RunDeferredWork();
        if (running == 0)
            break;
        if (m_transfer)
            openDownloadCopy();
        raiseHeldOpenReply();
        // Having read the reply to EPSV, libcurl leaves the data connection
        // to its next turn without a socket or a timer to wait on; a wait
        // there would cost every file of a queue its whole length.
        if (hasSocketsToWaitOn() || ++idleTurns > 8) {
            curl_multi_poll(m_multi, nullptr, 0, 2, nullptr);
            idleTurns = 0;
        }
        watchWait(quiet, heard);
        if (stopWhileWaiting()) {
            endWaitShown();
            return CURLE_ABORTED_BY_CALLBACK;
        }
    }
    endWaitShown();
    RunDeferredWork();
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(m_multi, &left))
        if (message->msg == CURLMSG_DONE)
            result = message->data.result;
    curl_multi_remove_handle(m_multi, m_curl);
    return result;
}

bool clsInternetConnection::hasSocketsToWaitOn() const {
    fd_set readSet, writeSet, exceptSet;
    FD_ZERO(&readSet);
    FD_ZERO(&writeSet);
    FD_ZERO(&exceptSet);
    int maxFd = -1;
    return curl_multi_fdset(m_multi, &readSet, &writeSet, &exceptSet, &maxFd) == CURLM_OK && maxFd >= 0;
}

// While the server sends nothing no block comes to look at Abort: window
// messages run here too, and a Stop given meanwhile ends the request at
// once, whatever it waits for. Taking the request off the multi handle
// mid-request closes the control connection; the next request opens a new
// one.
bool clsInternetConnection::stopWhileWaiting() {
    letWindowMessagesRun();
    if (!takeStop())
        return false;
    curl_multi_remove_handle(m_multi, m_curl);
    return true;
}

// Whether the running operation is to stop: Abort given now, or earlier in
// the same operation. Abort reads false again once it is taken.
bool clsInternetConnection::takeStop() {
    if (Abort.exchange(false)) {
        m_stopped = true;
        if (m_transfer)
            m_transfer->aborted = true;
    }
    return m_stopped;
}

// libcurl asks this between its steps, and every second while it waits for
// a reply on its own. Once a transfer's data has ended libcurl waits for the
// reply that ends it, letting nothing else run, for up to a minute: that
// wait is taken here first, with window messages running and Abort looked
// at. False stops the request.
bool clsInternetConnection::onProgress(qint64 sent) {
    if (m_endReplyCame || (!m_dataEnded && !dataHasEnded(sent)))
        return true;
    return awaitEndReply();
}

// Whether the running request's data has all been moved: an upload whose
// every byte libcurl has sent (a binary one, whose size it knows) or that
// it was told has ended (the data connection is then shut here, as the
// server answers only once it ends and libcurl would shut it only after
// that answer), a download whose data connection the server has closed with
// nothing left to read, or a data connection libcurl has closed.
bool clsInternetConnection::dataHasEnded(qint64 sent) {
    if (!m_openReplyCame)
        return false;
    const bool upload = m_transfer && m_transfer->source.isOpen();
    if (upload && !m_transfer->uploadEnded && (m_transfer->text || sent < m_transfer->fileSize))
        return false;
    if (upload) {
        if (m_dataSocket >= 0)
            ::shutdown(m_dataSocket, SHUT_WR);
    } else if (m_dataSocket < 0) {
        return false;
    } else {
        pollfd data{m_dataSocket, POLLIN | POLLRDHUP, 0};
        const bool looked = ::poll(&data, 1, 0) == 1;
        const bool gone = looked && (data.revents & (POLLHUP | POLLERR | POLLNVAL));
        int unread = 0;
        const bool drained = looked && (data.revents & POLLRDHUP) &&
                             ::ioctl(m_dataSocket, FIONREAD, &unread) == 0 && unread == 0;
        if (!gone && !drained && peerPort(m_dataSocket) == m_passivePort)
            return false;
    }
    m_dataEnded = true;
    return true;
}

// Waits for the reply that ends a transfer, as long as libcurl would, with
// the window live; a wait of more than a moment shows on the progress
// label. False when Abort ended it or the server never answered.
bool clsInternetConnection::awaitEndReply() {
    QElapsedTimer waited;
    waited.start();
    bool answered = true;
    while (!endReplyAtHand()) {
        if (takeStop() || waited.elapsed() > StallMs) {
            answered = false;
            break;
        }
        if (!m_waitShown && waited.elapsed() >= WaitShownAfterMs)
            showWaiting();
        pollfd control{m_controlSocket, POLLIN | POLLRDHUP, 0};
        ::poll(&control, 1, 10);
        letWindowMessagesRun();
    }
    endWaitShown();
    return answered;
}

// Whether libcurl can take the end reply without waiting: it is on the
// control connection (or the connection ended), or libcurl has read more of
// the connection than the replies it handed over.
bool clsInternetConnection::endReplyAtHand() const {
    if (m_controlSocket < 0)
        return true;
    pollfd control{m_controlSocket, POLLIN | POLLRDHUP, 0};
    if (::poll(&control, 1, 0) != 0)
        return true;
    tcp_info info{};
    socklen_t length = sizeof info;
    int unread = 0;
    if (::getsockopt(m_controlSocket, IPPROTO_TCP, TCP_INFO, &info, &length) != 0 ||
        length < offsetof(tcp_info, tcpi_bytes_received) + sizeof info.tcpi_bytes_received ||
        ::ioctl(m_controlSocket, FIONREAD, &unread) != 0)
        return true;
    return qint64(info.tcpi_bytes_received) - unread > m_controlHanded;
}

void clsInternetConnection::showWaiting() {
    m_waitShown = true;
    if (ProgressLabel)
        ProgressLabel->setText(QStringLiteral("Waiting..."));
    emit WaitingForServer(true);
}

void clsInternetConnection::endWaitShown() {
    if (!std::exchange(m_waitShown, false))
        return;
    ShowProgress(m_barPercent);
    emit WaitingForServer(false);
}

// The one watch over every wait of a request: before the reply to its first
// command, a login, the open of a transfer (a "150" held back), its data
// and its end.
void clsInternetConnection::watchWait(QElapsedTimer& quiet, quint64& heard) {
    if (m_heard != heard) {
        heard = m_heard;
        quiet.restart();
        endWaitShown();
    } else if (!m_waitShown && quiet.elapsed() >= WaitShownAfterMs) {
        showWaiting();
    }
}

// The server's replies arrive line by line; a reply is complete with the
// line "ddd text" (a multi-line reply starts with "ddd-"). False when the
// transfer the reply opened has stopped (see receiveStraight).
bool clsInternetConnection::onReplyLine(QByteArrayView raw) {
    QByteArrayView line = raw;
    while (!line.isEmpty() && (line.back() == '\n' || line.back() == '\r'))
        line.chop(1);
    const bool hasCode = line.size() >= 3 && std::isdigit(uchar(line[0])) && std::isdigit(uchar(line[1])) &&
                         std::isdigit(uchar(line[2]));
    const QString text = platform::decodeText(line).text;
    if (m_pendingReply.isEmpty() && !hasCode)
        return true; // libcurl's own header lines ("Content-Length: ...")
    m_controlHanded += raw.size();
    if (m_controlEnds.isEmpty())
        m_controlEnds = endsOf(m_controlSocket);
    if (m_pendingReply.isEmpty()) {
        if (line.size() > 3 && line[3] == '-') {
            m_pendingReply = text;
            return true;
        }
    } else {
        m_pendingReply += QStringLiteral("\r\n") + text;
        if (!(hasCode && line.size() >= 4 && line[3] == ' ' && text.left(3) == m_pendingReply.left(3)))
            return true;
    }
    const QString reply = m_pendingReply.isEmpty() ? text : m_pendingReply;
    m_pendingReply.clear();
    m_lastReply = reply;
    ++m_requestReplies;
    if (m_keepReplies)
        m_replies.append(reply);
    if (m_loggingIn &&
        (m_lastReply.startsWith(QLatin1String("230")) || m_lastReply.startsWith(QLatin1String("202"))))
        m_loginReply = m_lastReply;
    if (m_lastReply.startsWith(QLatin1String("229")) || m_lastReply.startsWith(QLatin1String("227"))) {
        m_passiveReply = m_lastReply;
        m_passivePort = passivePort(m_lastReply);
    }
    // The first reply after a transfer's open is the one that ends it.
    if (m_openReplyCame) {
        m_endReplyCame = true;
    } else if (!m_passiveReply.isEmpty() && reply.startsWith('1')) {
        m_openReplyCame = true;
        m_dataSocket = dataSocket();
    }
    if (m_transfer && !m_transfer->sawOpenReply && line[0] == '1') {
        m_transfer->sawOpenReply = true;
        m_transfer->announced = announcedSize(m_lastReply);
        // An upload's data waits on this reply, and the server on the data:
        // the owner hears of the reply once the data is handed over (at the
        // end of the turn, or as the transfer ends), while the server takes
        // it in. A download's data follows the reply by itself.
        if (m_transfer->source.isOpen()) {
            m_transfer->heldOpenReply = m_lastReply;
            return true;
        }
        raiseReply(m_lastReply);
        return receiveStraight();
    }
    return true;
}

void clsInternetConnection::raiseHeldOpenReply() {
    if (!m_transfer || m_transfer->heldOpenReply.isNull())
        return;
    raiseReply(std::exchange(m_transfer->heldOpenReply, QString()));
}

// Sends the commands from a folder (the current one when none is given).
bool clsInternetConnection::runCommands(const QList<QByteArray>& commands, const QString& folder) {
    if (!m_curl || m_hInternet == 0)
        return false;
    prepareFtpRequest(folder.isEmpty() ? m_cwd : folder, true);
    curl_slist* list = nullptr;
    for (const QByteArray& command : commands)
        list = curl_slist_append(list, command.constData());
    curl_easy_setopt(m_curl, CURLOPT_QUOTE, list);
    const long result = performFtp();
    curl_easy_setopt(m_curl, CURLOPT_QUOTE, nullptr);
    curl_slist_free_all(list);
    // The commands run before libcurl enters the current folder: a failed
    // entry (the folder was just removed) does not undo them.
    return result == CURLE_OK || result == CURLE_REMOTE_ACCESS_DENIED;
}

bool clsInternetConnection::CreateDirectory(const QString& sFolder) {
    Busy busy(*this);
    const QString path = resolve(sFolder);
    return busy && fitsCommand(path) && runCommands({"MKD " + path.toUtf8()});
}

bool clsInternetConnection::RemoveDirectory(const QString& sFolder) {
    Busy busy(*this);
    const QString path = resolve(sFolder);
    return busy && fitsCommand(path) && runCommands({"RMD " + path.toUtf8()});
}

bool clsInternetConnection::DeleteFile(const QString& sFile) {
    Busy busy(*this);
    const QString path = resolve(sFile);
    return busy && fitsCommand(path) && runCommands({"DELE " + path.toUtf8()});
}

bool clsInternetConnection::RenameFile(const QString& sOldFile, const QString& sNewFile) {
    Busy busy(*this);
    const QString from = resolve(sOldFile);
    const QString to = resolve(sNewFile);
    return busy && fitsCommand(from) && fitsCommand(to) &&
           runCommands({"RNFR " + from.toUtf8(), "RNTO " + to.toUtf8()});
}

// Enters an absolute folder and takes the server's name for it. The name
// is asked by a request of its own that finds the folder entered: libcurl
// waits for the answers to commands after a request's own without letting
// anything else run. A request that had to log in again starts from the
// login folder, and its answer is not taken; a stop ends the change.
bool clsInternetConnection::changeFolder(const QString& absolutePath) {
    if (!m_curl || m_hInternet == 0 || !fitsCommand(absolutePath))
        return false;
    prepareFtpRequest(absolutePath, true);
    if (performFtp() != CURLE_OK)
        return false;
    m_lastReply.clear();
    const bool asked = runCommands({"PWD"}, absolutePath);
    if (m_stopped)
        return false;
    long connects = 0;
    curl_easy_getinfo(m_curl, CURLINFO_NUM_CONNECTS, &connects);
    const QString named = asked && connects == 0 ? folderFromPwdReply(m_lastReply) : QString();
    m_cwd = named.startsWith('/') ? named : absolutePath;
    return true;
}

QString clsInternetConnection::GetCurrentDirectory() {
    Busy busy(*this);
    if (!busy || !changeFolder(m_cwd))
        return QString();
    return m_cwd;
}

bool clsInternetConnection::ChangeToFolder(const QString& sPath, bool CreateIfNecessary) {
    Busy busy(*this);
    return busy && !sPath.isEmpty() && setCurrentDirectoryAbsolute(resolve(sPath), CreateIfNecessary);
}

bool clsInternetConnection::SetCurrentDirectory(const QString& sPath, bool CreateIfNecessary) {
    Busy busy(*this);
    if (!busy)
        return false;
    QString path = sPath;
    path.replace('\\', '/');
    if (path.isEmpty())
        return false;
    // "/" itself is the root; any other trailing "/" is dropped.
    if (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    // A relative path is taken from the folder current now, so that the
    // folders created on the way lie below it.
    return setCurrentDirectoryAbsolute(resolve(path), CreateIfNecessary);
}

bool clsInternetConnection::setCurrentDirectoryAbsolute(const QString& path, bool CreateIfNecessary) {
    if (path.isEmpty())
        return false;
    if (changeFolder(path)) {
        ShowStatus(QStringLiteral("CHDIR ") + path + '.');
        return true;
    }
    if (!CreateIfNecessary) {
        ShowStatus(QStringLiteral("Unable to CHDIR ") + path + '.');
        return false;
    }
    ShowStatus(QStringLiteral("Attempting to create ") + path + QStringLiteral("..."));
    if (fitsCommand(path) && runCommands({"MKD " + path.toUtf8()})) {
        ShowStatus(QStringLiteral("Successfully created ") + path + '.');
        return setCurrentDirectoryAbsolute(path, false);
    }
    const QString parent = parentOf(path);
    if (parent.isEmpty()) {
        ShowStatus(QStringLiteral("Unable to create ") + path + '.');
        return false;
    }
    return setCurrentDirectoryAbsolute(parent, true) && setCurrentDirectoryAbsolute(path, true);
}

qint64 clsInternetConnection::GetFileSize(const QString& sFile) {
    return sizeAt(resolve(sFile));
}

qint64 clsInternetConnection::SizeNamed(const QString& sFile) {
    Busy busy(*this);
    if (!busy || !m_curl || m_hInternet == 0)
        return -1;
    return askSize(resolve(sFile));
}

qint64 clsInternetConnection::sizeAt(const QString& path) {
    Busy busy(*this);
    if (!busy || !m_curl || m_hInternet == 0)
        return 0;
    ShowStatus(QStringLiteral("Getting file size..."));
    return std::max<qint64>(askSize(path), 0);
}

// The size the server names for the file (SIZE, in binary mode); -1 when
// it names none.
qint64 clsInternetConnection::askSize(const QString& path) {
    if (!fitsCommand(path) || path.endsWith('/'))
        return -1;
    prepareFtpRequest(path, false);
    curl_easy_setopt(m_curl, CURLOPT_NOBODY, 1L);
    if (performFtp() != CURLE_OK)
        return -1;
    curl_off_t size = -1;
    curl_easy_getinfo(m_curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &size);
    return size >= 0 ? qint64(size) : -1;
}

// ---------------------------------------------------------------- listing

namespace {

// A listing of tens of thousands of lines is read on a thread of its own:
// the window stays live while it is.
QList<FtpListEntry> parsedAside(QByteArray listing) {
    return modMain::LiveRun::Aside(QStringLiteral("Reading the remote folder listing..."),
                                   [listing = std::move(listing)] { return FtpListParser().parse(listing); });
}

} // namespace

QList<FtpListEntry> clsInternetConnection::ListCurrentDirectory() {
    QList<FtpListEntry> entries;
    ListCurrentDirectory(entries);
    return entries;
}

bool clsInternetConnection::ListCurrentDirectory(QList<FtpListEntry>& entries) {
    entries.clear();
    Busy busy(*this);
    if (!busy || !m_curl || m_hInternet == 0 || !fitsCommand(m_cwd))
        return false;
    prepareFtpRequest(m_cwd, true);
    curl_easy_setopt(m_curl, CURLOPT_NOBODY, 0L);
    const long result = performFtp();
    if (result != CURLE_OK)
        return false;
    entries = parsedAside(std::exchange(m_received, {}));
    return true;
}

bool clsInternetConnection::StatCurrentDirectory(QList<FtpListEntry>& entries) {
    entries.clear();
    Busy busy(*this);
    if (!busy || !fitsCommand(m_cwd))
        return false;
    m_replies.clear();
    m_keepReplies = true;
    const bool answered = runCommands({"STAT " + m_cwd.toUtf8()});
    m_keepReplies = false;
    const QStringList replies = std::exchange(m_replies, {});
    // "213-Status follows:", a listing line a line, "213 End of status".
    const auto found = std::find_if(replies.begin(), replies.end(), [](const QString& reply) {
        return reply.startsWith(QLatin1String("213"));
    });
    if (!answered || found == replies.end())
        return false;
    QStringList lines = found->split(QStringLiteral("\r\n"));
    lines.removeFirst();
    if (!lines.isEmpty())
        lines.removeLast();
    // Some servers set each line in by a blank; a name's own blanks stay.
    QByteArray listing;
    for (const QString& line : lines) {
        qsizetype start = 0;
        while (start < line.size() && line[start] == u' ')
            ++start;
        listing += QStringView(line).mid(start).toUtf8() + '\n';
    }
    entries = parsedAside(listing);
    return true;
}

namespace {

// The rows of a listing, made apart from any list: a thread makes them
// while the window stays live, and the lists take them in one call each
// (a row put in at a time makes the view lay itself out for each).
struct ListingRows {
    QList<QTreeWidgetItem*> files;
    QList<QTreeWidgetItem*> folders;
    ListingRows() = default;
    ListingRows(ListingRows&&) = default;
    ListingRows& operator=(ListingRows&&) = delete;
    ~ListingRows() {
        qDeleteAll(files);
        qDeleteAll(folders);
    }
};

// Touches no window: the icons go on once the rows are back on the
// window's thread.
ListingRows rowsOf(const QList<FtpListEntry>& entries, bool wantFiles, bool wantFolders) {
    ListingRows rows;
    for (const FtpListEntry& entry : entries) {
        const bool isFile = entry.kind == FtpListEntry::Kind::File;
        if (isFile ? !wantFiles : !wantFolders)
            continue;
        const QString key = entry.kind == FtpListEntry::Kind::Link ? QStringLiteral("linkfold")
                            : isFile                               ? QStringLiteral("file")
                                                                   : QStringLiteral("folder");
        auto* row = new QTreeWidgetItem;
        row->setText(0, entry.name);
        row->setData(0, clsInternetConnection::IconKeyRole, key);
        if (isFile) {
            const QString when = modMain::FileTimeToText(modMain::ToFileTime(entry.modified), true);
            row->setText(1, modMain::SizeToKBText(entry.size));
            row->setText(2, when);
            row->setText(3, when);
            row->setData(0, clsInternetConnection::TagRole, QString::number(entry.size));
        }
        (isFile ? rows.files : rows.folders).append(row);
    }
    return rows;
}

void putRows(QTreeWidget* list, QList<QTreeWidgetItem*>& rows, const modMain::ImageList& icons) {
    if (!list)
        return;
    for (QTreeWidgetItem* row : rows) {
        const auto icon = icons.constFind(row->data(0, clsInternetConnection::IconKeyRole).toString());
        if (icon != icons.constEnd())
            row->setIcon(0, *icon);
    }
    list->addTopLevelItems(std::exchange(rows, {}));
}

} // namespace

void clsInternetConnection::EnumFilesAndFolders(QTreeWidget* lvwFiles, QTreeWidget* lvwFolders,
                                                const modMain::ImageList& icons) {
    if (lvwFiles)
        lvwFiles->clear();
    if (lvwFolders)
        lvwFolders->clear();
    const QList<FtpListEntry> entries = ListCurrentDirectory();
    ListingRows rows = modMain::LiveRun::Aside(
        QStringLiteral("Listing the remote folder..."),
        [entries, wantFiles = lvwFiles != nullptr, wantFolders = lvwFolders != nullptr] {
            return rowsOf(entries, wantFiles, wantFolders);
        });
    putRows(lvwFiles, rows.files, icons);
    putRows(lvwFolders, rows.folders, icons);
}

// ---------------------------------------------------------------- transfers

bool clsInternetConnection::ReadFile(const QString& sFile, const QString& sNewFile, bool IsBinary,
                                     qint64 listedSize) {
    Busy busy(*this);
    m_lastSizeChecked = true;
    ShowProgress(0);
    const QString remote = lastComponent(sFile);
    const QString path = resolve(remote);
    if (!busy || !m_curl || m_hInternet == 0 || remote.isEmpty() || !fitsCommand(path))
        return refuseTransfer(bool(busy));

    // The session's first binary download asks the size itself, so that it
    // too is held to a size and may be taken straight from its data
    // connection; whether the reply to its open named that size tells
    // whether later downloads need the question.
    const bool firstBinary = IsBinary && m_sizeAtOpen == SizeAtOpen::Unknown;
    const qint64 asked = firstBinary ? askSize(path) : -1;
    m_transfer = std::make_unique<Transfer>();
    m_transfer->targetPath = sNewFile;
    m_transfer->countWire = !IsBinary;
    m_transfer->asked = asked;
    prepareFtpRequest(path, false);
    curl_easy_setopt(m_curl, CURLOPT_TRANSFERTEXT, IsBinary ? 0L : 1L);
    curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, &CurlCallbacks::download);
    // A server that names the size in its reply to the open is not asked
    // for it first (a request, and a wait for its answer, less per file);
    // libcurl then leaves the check of the length to this object.
    const bool ownLength = IsBinary && m_sizeAtOpen != SizeAtOpen::NotNamed;
    if (ownLength)
        curl_easy_setopt(m_curl, CURLOPT_IGNORE_CONTENT_LENGTH, 1L);
    m_transfer->straightAllowed = ownLength;
    m_hFtpFile = nextHandle();
    const long result = performFtp();
    const qint64 announced = m_transfer->announced;
    if (result == CURLE_OK && firstBinary)
        m_sizeAtOpen = announced >= 0 && announced == asked ? SizeAtOpen::Named : SizeAtOpen::NotNamed;
    bool complete = result == CURLE_OK && !m_transfer->aborted && !m_transfer->localFailed;
    // The bytes of the last data libcurl counted after handing it over.
    if (complete && m_transfer->countWire)
        complete = reportDownloadBlocks(*m_transfer, bytesOverTheWire() - m_transfer->total);
    if (complete)
        complete = downloadWhole(path, IsBinary, listedSize);
    if (complete) {
        // A request that ended in one turn has no copy yet.
        openDownloadCopy();
        complete = !m_transfer->localFailed && m_transfer->target->commit();
    }
    // An unfinished copy is dropped: the user's file stays as it was.
    return finishTransfer(complete);
}

// Whether the data that came is the whole file. It is held to the size the
// server named (in the reply to its open, or to SIZE), else to the size the
// listing showed: a server may close the data connection early and still
// report success. A text download changes its line ends on the way, and a
// server counts a file as it stores it: with the line ends that came (the
// bytes over the wire), or with LF line ends that it sent as CR LF (the
// bytes kept); a copy that fits neither is no whole copy. A copy held to
// no size may make a new file, but never replaces the user's.
bool clsInternetConnection::downloadWhole(const QString& path, bool binary, qint64 listedSize) {
    const Transfer& t = *m_transfer;
    // Taken before SIZE is asked, which starts a request of its own.
    const qint64 wire = bytesOverTheWire();
    qint64 named = t.expectedSize();
    if (named < 0 && binary)
        named = askedSize();
    if (named < 0 && !binary) {
        // The end reply stays the one the owner hears of.
        const QString endReply = m_lastReply;
        named = askSize(path);
        m_lastReply = endReply;
    }
    if (named < 0)
        named = listedSize;
    m_lastSizeChecked = named >= 0;
    if (!m_lastSizeChecked) {
        const QFileInfo target(t.targetPath);
        return !target.exists() && !target.isSymLink();
    }
    return binary ? t.total == named : named == wire || named == t.written;
}

// A download's local copy is made while the server answers the request's
// commands, rather than once its data is there (the copy has no name until
// it is complete, so a request that fails leaves nothing behind).
void clsInternetConnection::openDownloadCopy() {
    Transfer& t = *m_transfer;
    if (t.target || t.targetPath.isEmpty())
        return;
    t.target = std::make_unique<DownloadCopy>(t.targetPath);
    if (!t.target->open())
        t.localFailed = true;
}

size_t clsInternetConnection::onDownloadData(const char* data, size_t length) {
    RunDeferredWork();
    Transfer& t = *m_transfer;
    takeDownloadSize(t);
    openDownloadCopy();
    if (t.localFailed)
        return 0;
    // The chunk goes to the copy at once; a stop before one of its blocks
    // drops the whole copy anyway.
    if (!t.target->write(data, qint64(length))) {
        t.localFailed = true;
        return 0;
    }
    t.written += qint64(length);
    const qint64 arrived = t.countWire ? bytesOverTheWire() - t.total : qint64(length);
    if (!reportDownloadBlocks(t, arrived))
        return 0;
    letWindowMessagesRun();
    return length;
}

void clsInternetConnection::takeDownloadSize(Transfer& t) {
    if (t.sizeTaken)
        return;
    // The size comes with the transfer (libcurl asks for it before the
    // file), which saves a request of its own for every file.
    t.sizeTaken = true;
    const qint64 size = askedSize();
    t.fileSize = size > 0 ? size : std::max<qint64>(t.expectedSize(), 0);
}

// A large binary download is taken from its data connection straight into
// the local copy as soon as the reply to its open comes, the kernel moving
// the bytes (see DownloadCopy::receiveFrom): libcurl then finds the stream
// ended and reads the server's end reply as usual. Its blocks are reported
// and Abort looked at as libcurl's data would have them. False when the
// transfer stops here: a stop, a stalled connection or a refused write.
bool clsInternetConnection::receiveStraight() {
    Transfer& t = *m_transfer;
    if (!t.straightAllowed || t.total > 0 || t.expectedSize() <= StraightMinimum)
        return true;
    const int socket = dataSocket();
    if (socket < 0)
        return true;
    openDownloadCopy();
    if (t.localFailed)
        return false;
    takeDownloadSize(t);
    QElapsedTimer quiet;
    quiet.start();
    quint64 heard = m_heard;
    for (;;) {
        qint64 moved = 0;
        switch (t.target->receiveFrom(socket, moved)) {
        case DownloadCopy::Receipt::Moved:
            ++m_heard;
            quiet.restart();
            if (!reportDownloadBlocks(t, moved))
                return false;
            letWindowMessagesRun();
            break;
        case DownloadCopy::Receipt::Waiting: {
            if (quiet.elapsed() > StallMs)
                return false;
            watchWait(quiet, heard);
            pollfd ready{socket, POLLIN, 0};
            ::poll(&ready, 1, 10);
            letWindowMessagesRun();
            if (!reportDownloadBlocks(t, 0))
                return false;
            break;
        }
        case DownloadCopy::Receipt::DiskRefused:
            t.localFailed = true;
            return false;
        case DownloadCopy::Receipt::Ended:
        case DownloadCopy::Receipt::Unsupported:
        case DownloadCopy::Receipt::Lost:
            // libcurl goes on with the stream as it stands: it finds the
            // end, reads the data itself (nothing was taken), or meets the
            // broken connection as in any download.
            return true;
        }
    }
}

// The data connection of the running request: the last socket libcurl
// opened, once it is connected to the port the server gave for it.
int clsInternetConnection::dataSocket() const {
    if (m_openedSocket < 0 || m_passivePort == 0)
        return -1;
    return peerPort(m_openedSocket) == m_passivePort ? m_openedSocket : -1;
}

// Reports `bytes` more of a download in blocks of at most BlockSize; false
// when the owner stopped it before one of them. A stop is looked for even
// when there is nothing to report.
bool clsInternetConnection::reportDownloadBlocks(Transfer& t, qint64 bytes) {
    qint64 done = 0;
    do {
        if (takeStop())
            return false;
        const qint64 block = std::min<qint64>(BlockSize, bytes - done);
        if (block <= 0)
            break;
        done += block;
        t.total += block;
        emit BytesTransferred(block, t.total, t.fileSize);
        showBlockProgress(t);
    } while (done < bytes);
    return true;
}

// The bytes of the running download that came over the data connection.
qint64 clsInternetConnection::bytesOverTheWire() const {
    curl_off_t received = 0;
    curl_easy_getinfo(m_curl, CURLINFO_SIZE_DOWNLOAD_T, &received);
    return qint64(received);
}

// The size libcurl learnt for the running download (by SIZE, or from the
// reply to its open when SIZE is not answered); -1 when none.
qint64 clsInternetConnection::askedSize() const {
    curl_off_t size = -1;
    curl_easy_getinfo(m_curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &size);
    return qint64(size);
}

namespace {

// Leaves out of buffer[0, length) every CR that an LF follows in it; the
// new length.
qint64 WithoutCrBeforeLf(char* buffer, qint64 length) {
    qint64 kept = 0;
    for (qint64 i = 0; i < length; ++i) {
        if (!(buffer[i] == '\r' && i + 1 < length && buffer[i + 1] == '\n'))
            buffer[kept++] = buffer[i];
    }
    return kept;
}

} // namespace

bool clsInternetConnection::WriteFile(const QString& sFile, const QString& sNewFile, bool IsBinary) {
    Busy busy(*this);
    m_incompleteUpload = -1;
    ShowProgress(0);
    const QString remote = lastComponent(sNewFile);
    if (!busy || !m_curl || m_hInternet == 0 || remote.isEmpty() || !fitsCommand(m_cwd + remote))
        return refuseTransfer(bool(busy));

    // The local file is opened and its first block read before the remote
    // file is opened, because opening that one empties it.
    m_transfer = std::make_unique<Transfer>();
    Transfer& t = *m_transfer;
    if (!platform::OpenRegularFile(t.source, sFile))
        return refuseTransfer(true);
    t.fileSize = t.source.size();
    char probe = 0;
    if (t.fileSize > 0 && (t.source.peek(&probe, 1) != 1))
        return refuseTransfer(true);

    t.text = !IsBinary;
    prepareFtpRequest(resolve(remote), false);
    curl_easy_setopt(m_curl, CURLOPT_UPLOAD, 1L);
    // A text upload's size on the wire is known only once it is sent.
    curl_easy_setopt(m_curl, CURLOPT_INFILESIZE_LARGE, t.text ? curl_off_t(-1) : curl_off_t(t.fileSize));
    curl_easy_setopt(m_curl, CURLOPT_TRANSFERTEXT, IsBinary ? 0L : 1L);
    curl_easy_setopt(m_curl, CURLOPT_UPLOAD_BUFFERSIZE, SocketBufferSize);
    curl_easy_setopt(m_curl, CURLOPT_READFUNCTION, &CurlCallbacks::upload);
    curl_easy_setopt(m_curl, CURLOPT_READDATA, this);
    m_hFtpFile = nextHandle();
    const long result = performFtp();
    if (!t.emptyReported && t.fileSize == 0 && result == CURLE_OK) {
        emit BytesTransferred(0, 0, 0);
        ShowProgress(0);
    }
    const bool succeeded = result == CURLE_OK && !t.aborted && !t.localFailed && t.total == t.fileSize;
    if (!succeeded && t.sawOpenReply)
        m_incompleteUpload = t.total;
    return finishTransfer(succeeded);
}

size_t clsInternetConnection::onUploadRequest(char* buffer, size_t length) {
    RunDeferredWork();
    Transfer& t = *m_transfer;
    if (t.aborted || t.localFailed)
        return CURL_READFUNC_ABORT;
    if (t.fileSize == 0) {
        if (!t.emptyReported) {
            t.emptyReported = true;
            emit BytesTransferred(0, 0, 0);
            ShowProgress(0);
        }
        t.uploadEnded = true;
        return 0;
    }
    const qint64 wanted = std::min<qint64>(qint64(length), t.fileSize - t.total);
    if (wanted <= 0) {
        t.uploadEnded = true;
        return 0;
    }
    qint64 got = t.source.read(buffer, wanted);
    if (got <= 0) {
        // The file shrank or cannot be read any more.
        t.localFailed = true;
        return CURL_READFUNC_ABORT;
    }
    // A CR LF split between two reads is read whole by the next one.
    char next = 0;
    if (t.text && got > 1 && buffer[got - 1] == '\r' && t.source.peek(&next, 1) == 1 && next == '\n' &&
        t.source.seek(t.source.pos() - 1))
        --got;
    qint64 handed = 0;
    while (handed < got) {
        if (takeStop())
            return handed > 0 ? size_t(handed) : CURL_READFUNC_ABORT;
        const qint64 block = std::min<qint64>(BlockSize, got - handed);
        handed += block;
        t.total += block;
        emit BytesTransferred(block, t.total, t.fileSize);
        showBlockProgress(t);
    }
    letWindowMessagesRun();
    return size_t(t.text ? WithoutCrBeforeLf(buffer, handed) : handed);
}

// A large file moves thousands of blocks per per cent: the outlets are
// touched only when the percentage changes, and window messages are left
// to the end of the chunk the blocks are cut from (a Stop given in a
// block's event handler still stops before the next block).
void clsInternetConnection::showBlockProgress(Transfer& t) {
    const int percent = percentOf(t.total, t.fileSize);
    if (percent == t.shownPercent)
        return;
    t.shownPercent = percent;
    ShowProgress(percent);
}

// A transfer that sends no request: the owner's deferred work still runs
// before it returns, unless another operation, which runs it, holds the
// object.
bool clsInternetConnection::refuseTransfer(bool held) {
    if (!held)
        return false;
    m_transfer.reset();
    RunDeferredWork();
    return false;
}

bool clsInternetConnection::finishTransfer(bool succeeded) {
    const bool aborted = m_transfer && m_transfer->aborted;
    const bool sawOpenReply = m_transfer && m_transfer->sawOpenReply;
    // An upload that ended in the turn its data left in (libcurl waits for
    // the server's end reply there) still holds the reply to its open.
    const QString heldOpenReply = m_transfer ? m_transfer->heldOpenReply : QString();
    m_transfer.reset();
    m_hFtpFile = 0;
    raiseAtEnd(heldOpenReply);
    showBarPercent(); // where the transfer got to
    if (aborted)
        return false; // stopped: no final reply, no 100 per cent
    if (succeeded)
        ShowProgress(100);
    if (!sawOpenReply)
        raiseAtEnd(m_lastReply); // the reply to the failed open, as the open would have raised it
    raiseAtEnd(m_lastReply);
    return succeeded;
}

// A reply raised as a transfer ends: at once, or with the next request's
// deferred work when the owner asked for that.
void clsInternetConnection::raiseAtEnd(const QString& reply) {
    if (reply.isEmpty())
        return;
    if (RaiseEndReplyLater) {
        DeferUntilNextRequest([this, reply] { emit TransferResponse(reply); });
        return;
    }
    raiseReply(reply);
}

// ---------------------------------------------------------------- address status

namespace {

// A status answer's body is taken only when it came whole with the headers
// (the connection then stays usable for the next address); otherwise the
// request ends at its first body byte, as the status is known by then.
constexpr qint64 StatusBodyLimit = 64 * 1024;

// A redirect's target that is followed: a web address, or one relative to
// the address that redirected (no scheme of its own).
bool followedTarget(const QString& location) {
    const QString scheme = QUrl(location).scheme().toLower();
    return scheme.isEmpty() || scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

} // namespace

clsInternetConnection::AddressStatus clsInternetConnection::CheckAddress(const QString& sURL,
                                                                         const std::function<bool()>& stop) {
    AddressStatus status;
    Busy busy(*this);
    if (!busy)
        return status;
    QUrl url(sURL.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return status;
    if (!dialFor(url.host()))
        return status;
    const QByteArray user = url.userName(QUrl::FullyDecoded).toUtf8();
    const QByteArray password = url.password(QUrl::FullyDecoded).toUtf8();
    url.setUserInfo(QString());
    ShowStatus(QStringLiteral("Opening URL: ") + url.toDisplayString() + QStringLiteral("..."));
    if (!m_statusCurl)
        m_statusCurl = curl_easy_init();
    if (!m_statusMulti)
        m_statusMulti = curl_multi_init();
    if (!m_statusCurl || !m_statusMulti)
        return status;
    const QByteArray address = url.toEncoded();
    QElapsedTimer clock;
    clock.start();
    status = statusRequest(address, user, password, true, clock, stop);
    if ((status.code == 405 || status.code == 501) && status.problem == AddressStatus::None)
        status = statusRequest(address, user, password, false, clock, stop);
    if (status.code > 0 && status.problem == AddressStatus::None)
        ShowStatus(QStringLiteral("Connected to URL: ") + url.toDisplayString() + '.');
    return status;
}

clsInternetConnection::AddressStatus
clsInternetConnection::statusRequest(const QByteArray& address, const QByteArray& user,
                                     const QByteArray& password, bool head, const QElapsedTimer& clock,
                                     const std::function<bool()>& stop) {
    AddressStatus status;
    const qint64 left = AddressTimeLimitMs - clock.elapsed();
    if (left <= 0) {
        status.problem = AddressStatus::TimedOut;
        return status;
    }
    // A reset keeps the multi handle's open connections for the next request.
    curl_easy_reset(m_statusCurl);
    setWebRequestOptions(m_statusCurl, address, user, password, "http,https");
    curl_easy_setopt(m_statusCurl, CURLOPT_MAXREDIRS, long(MaxRedirects));
    curl_easy_setopt(m_statusCurl, CURLOPT_TIMEOUT_MS, long(left));
    curl_easy_setopt(m_statusCurl, CURLOPT_CONNECTTIMEOUT_MS, long(left));
    curl_easy_setopt(m_statusCurl, CURLOPT_NOBODY, head ? 1L : 0L);
    m_statusBody = 0;
    using Sink = size_t (*)(char*, size_t, size_t, void*);
    const Sink sink = [](char*, size_t size, size_t count, void* owner) -> size_t {
        auto* self = static_cast<clsInternetConnection*>(owner);
        self->m_statusBody += qint64(size * count);
        curl_off_t length = -1;
        curl_easy_getinfo(self->m_statusCurl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        const bool whole = length >= 0 && length <= StatusBodyLimit && self->m_statusBody >= length;
        return whole ? size * count : 0;
    };
    curl_easy_setopt(m_statusCurl, CURLOPT_WRITEFUNCTION, sink);
    curl_easy_setopt(m_statusCurl, CURLOPT_WRITEDATA, this);
    // The Location of the last response, which names where a redirect that
    // was not followed went.
    m_statusLocation.clear();
    const Sink headers = [](char* data, size_t size, size_t count, void* owner) -> size_t {
        auto* self = static_cast<clsInternetConnection*>(owner);
        const QByteArray line = QByteArray(data, qsizetype(size * count)).trimmed();
        if (line.startsWith("HTTP/"))
            self->m_statusLocation.clear();
        else if (line.toLower().startsWith("location:"))
            self->m_statusLocation = QString::fromUtf8(line.mid(9).trimmed());
        return size * count;
    };
    curl_easy_setopt(m_statusCurl, CURLOPT_HEADERFUNCTION, headers);
    curl_easy_setopt(m_statusCurl, CURLOPT_HEADERDATA, this);
    if (curl_multi_add_handle(m_statusMulti, m_statusCurl) != CURLM_OK)
        return status;
    CURLcode result = CURLE_OK;
    for (int running = 1; running > 0;) {
        if (curl_multi_perform(m_statusMulti, &running) != CURLM_OK)
            break;
        if (running > 0)
            curl_multi_poll(m_statusMulti, nullptr, 0, 50, nullptr);
        // The window stays live, and Stop ends the request in flight.
        QCoreApplication::processEvents();
        if (stop && stop()) {
            status.problem = AddressStatus::Stopped;
            break;
        }
    }
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(m_statusMulti, &queued))
        if (message->msg == CURLMSG_DONE)
            result = message->data.result;
    long code = 0;
    curl_easy_getinfo(m_statusCurl, CURLINFO_RESPONSE_CODE, &code);
    if (code <= 0)
        status.failure = transferFailure(m_statusCurl, result, QUrl(QString::fromUtf8(address)).host());
    curl_multi_remove_handle(m_statusMulti, m_statusCurl);
    status.code = qint32(code);
    if (status.problem != AddressStatus::None)
        return status;
    if (result == CURLE_TOO_MANY_REDIRECTS)
        status.problem = AddressStatus::TooManyRedirects;
    else if (result == CURLE_OPERATION_TIMEDOUT)
        status.problem = AddressStatus::TimedOut;
    else if (isRedirect(code) && m_statusLocation.isEmpty())
        status.problem = AddressStatus::RedirectWithoutLocation;
    else if (isRedirect(code) && !followedTarget(m_statusLocation)) {
        status.problem = AddressStatus::RedirectOffTheWeb;
        status.location = m_statusLocation;
    }
    return status;
}
