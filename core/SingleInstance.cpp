#include "core/SingleInstance.h"

#include "platform/ReplacingWrite.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The request is one line: the word, then each argument percent-encoded
// after a blank, so that any file name fits.
const QByteArray kRequest = "activate";
const QByteArray kActivated = "activated\n";
const QByteArray kNoWindow = "nowindow\n";

QByteArray request(const QStringList& arguments) {
    QByteArray line = kRequest;
    for (const QString& argument : arguments)
        line += ' ' + argument.toUtf8().toPercentEncoding();
    return line + '\n';
}

// The arguments of a request line; no value when the line is no request.
std::optional<QStringList> requestArguments(QByteArray line) {
    if (line.endsWith('\n'))
        line.chop(1);
    const QList<QByteArray> words = line.split(' ');
    if (words.first() != kRequest)
        return std::nullopt;
    QStringList arguments;
    for (qsizetype i = 1; i < words.size(); ++i)
        arguments << QString::fromUtf8(QByteArray::fromPercentEncoding(words[i]));
    return arguments;
}

// What stands at a path (the entry itself, a link not followed) is of the
// given type and belongs to this user.
bool ownEntry(const QString& path, mode_t type) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && (st.st_mode & S_IFMT) == type &&
           st.st_uid == ::getuid();
}

// A folder of this user's that nobody else may enter.
bool privateFolder(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
           st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

// Something at the path that is not of the type or not this user's is taken
// away, so that it is never used in place of one of ours.
void removeUnlessOwn(const QString& path, mode_t type) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) == 0 && !ownEntry(path, type))
        ::unlink(QFile::encodeName(path).constData());
}

// The process at the other end of a connected socket runs as this user.
bool peerIsUser(int fd) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
}

// The socket address of a path; false when the path is too long for one.
bool socketAddress(const QByteArray& path, sockaddr_un& address) {
    address = sockaddr_un{};
    address.sun_family = AF_UNIX;
    if (path.size() >= qsizetype(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    return true;
}

// The lock: an exclusive lock on the file, kept while the descriptor is open.
// -1 with EWOULDBLOCK when another process holds it; -1 with another error
// when the file cannot be had as this user's own regular file.
int lockFile(const QByteArray& path) {
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid()) {
        ::close(fd);
        errno = EPERM;
        return -1;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

// A socket listening at the path, open to this user alone; -1 when none can
// be made there. A socket file left by an instance that ended is replaced.
int listeningSocket(const QByteArray& path) {
    sockaddr_un address;
    if (!socketAddress(path, address))
        return -1;
    // Not blocking: the event loop accepts every waiting connection until none is left.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return -1;
    ::unlink(path.constData());
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(path.constData(), S_IRUSR | S_IWUSR) != 0 || ::listen(fd, SOMAXCONN) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A socket connected to the one listening at the path, each later send and
// receive on it given up after `timeoutMs`; -1 when nobody listens there or
// the connection is not made in that time.
int connectedSocket(const QByteArray& path, int timeoutMs) {
    sockaddr_un address;
    if (!socketAddress(path, address))
        return -1;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    const int ms = std::max(timeoutMs, 1); // no time limit at all is given as zero
    const timeval limit{ms / 1000, (ms % 1000) * 1000};
    if (::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit) != 0 ||
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit) != 0 ||
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool sendAll(int fd, const QByteArray& data) {
    for (qsizetype sent = 0; sent < data.size();) {
        const ssize_t n = ::send(fd, data.constData() + sent, size_t(data.size() - sent), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        sent += n;
    }
    return true;
}

// What arrives on the socket up to and with the first line end; less when
// the far end closes or stops answering first.
QByteArray receiveLine(int fd) {
    QByteArray line;
    char chunk[256];
    while (!line.contains('\n')) {
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        line.append(chunk, n);
    }
    return line;
}

} // namespace

SingleInstance::SingleInstance(const QString& key, QObject* parent) : QObject(parent), m_key(key) {}

SingleInstance::~SingleInstance() {
    if (m_ahead.valid()) {
        const Claim unused = m_ahead.get();
        for (const int fd : {unused.serverFd, unused.lockFd}) {
            if (fd >= 0)
                ::close(fd);
        }
    }
    Release();
}

void SingleInstance::Release() {
    if (m_listener) {
        const int fd = int(m_listener->socket());
        delete m_listener;
        m_listener = nullptr;
        ::close(fd);
    }
    if (m_lockFd >= 0)
        ::close(m_lockFd);
    m_lockFd = -1;
}

QString SingleInstance::defaultKey() {
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QByteArray hash =
        QCryptographicHash::hash(config.toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    return QStringLiteral("tamvex-%1-%2").arg(::getuid()).arg(QString::fromLatin1(hash));
}

QString SingleInstance::runtimeFolder() {
    const QString given = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(given) && privateFolder(given))
        return given;
    const QString own = QStringLiteral("tamvex-runtime-%1").arg(::getuid());
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    for (const QString& folder : {QDir::tempPath() + u'/' + own, cache + u'/' + own}) {
        if (platform::MakePrivateFolder(folder) && privateFolder(folder))
            return folder;
    }
    return QString();
}

QString SingleInstance::socketPath() const {
    const QString folder = runtimeFolder();
    return folder.isEmpty() ? QString() : folder + u'/' + m_key;
}

SingleInstance::Claim SingleInstance::claim(const QString& socket) {
    Claim found;
    // With no private place for them, this start runs on its own.
    if (socket.isEmpty())
        return found;
    const QString lockPath = socket + QStringLiteral(".lock");
    removeUnlessOwn(lockPath, S_IFREG);
    found.lockFd = lockFile(QFile::encodeName(lockPath));
    if (found.lockFd < 0) {
        if (errno == EWOULDBLOCK)
            found.outcome = Claim::Held;
        return found;
    }
    found.outcome = Claim::Taken;
    found.serverFd = listeningSocket(QFile::encodeName(socket));
    return found;
}

void SingleInstance::ClaimAhead() {
    if (m_lockFd >= 0 || m_ahead.valid())
        return;
    m_ahead = std::async(std::launch::async, [this] { return claim(socketPath()); });
}

bool SingleInstance::anotherIsRunning() {
    if (m_lockFd >= 0)
        return false;
    const Claim found = m_ahead.valid() ? m_ahead.get() : claim(socketPath());
    if (found.outcome != Claim::Taken)
        return found.outcome == Claim::Held;
    m_lockFd = found.lockFd;
    if (found.serverFd >= 0) {
        m_listener = new QSocketNotifier(found.serverFd, QSocketNotifier::Read, this);
        connect(m_listener, &QSocketNotifier::activated, this, &SingleInstance::answerConnections);
    }
    return false;
}

bool SingleInstance::isListening() const {
    return m_listener != nullptr;
}

bool SingleInstance::activatePrevious(int timeoutMs, const QStringList& arguments) {
    const QString path = socketPath();
    if (path.isEmpty() || !ownEntry(path, S_IFSOCK))
        return false;
    const int fd = connectedSocket(QFile::encodeName(path), timeoutMs);
    if (fd < 0)
        return false;
    const bool activated = peerIsUser(fd) && sendAll(fd, request(arguments)) && receiveLine(fd) == kActivated;
    ::close(fd);
    return activated;
}

void SingleInstance::answerConnections() {
    for (;;) {
        const int fd = ::accept4(int(m_listener->socket()), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0 && errno == EINTR)
            continue;
        // None left waiting (or none to be had now: the notifier calls again for those still waiting).
        if (fd < 0)
            return;
        if (!peerIsUser(fd)) {
            ::close(fd);
            continue;
        }
        auto* connection = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        connect(connection, &QObject::destroyed, [fd] { ::close(fd); });
        auto received = std::make_shared<QByteArray>();
        connect(connection, &QSocketNotifier::activated, this,
                [this, connection, received] { readRequest(connection, *received); });
    }
}

void SingleInstance::readRequest(QSocketNotifier* connection, QByteArray& received) {
    char chunk[4096];
    const ssize_t n = ::recv(int(connection->socket()), chunk, sizeof chunk, 0);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
        return;
    if (n <= 0) { // the asking start went away before its request was whole
        connection->setEnabled(false);
        connection->deleteLater();
        return;
    }
    received.append(chunk, n);
    const qsizetype end = received.indexOf('\n');
    if (end >= 0)
        answer(connection, received.left(end + 1));
}

void SingleInstance::answer(QSocketNotifier* connection, const QByteArray& line) {
    // Heard no more while the activator runs, and closed once answered.
    connection->setEnabled(false);
    connection->deleteLater();
    const std::optional<QStringList> arguments = requestArguments(line);
    const bool shown = arguments && m_activator && m_activator(*arguments);
    sendAll(int(connection->socket()), shown ? kActivated : kNoWindow);
}
