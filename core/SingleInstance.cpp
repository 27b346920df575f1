#include "core/SingleInstance.h"

#include "platform/ReplacingWrite.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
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
bool peerIsUser(const QLocalSocket& socket) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           peer.uid == ::getuid();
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
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= qsizetype(sizeof address.sun_path))
        return -1;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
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
    delete m_server;
    m_server = nullptr;
    if (m_lockFd >= 0)
        ::close(m_lockFd);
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
    m_server = new QLocalServer(this);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::answerConnection);
    if (found.serverFd >= 0 && !m_server->listen(found.serverFd))
        ::close(found.serverFd);
    return false;
}

bool SingleInstance::isListening() const {
    return m_server && m_server->isListening();
}

bool SingleInstance::activatePrevious(int timeoutMs, const QStringList& arguments) {
    const QString path = socketPath();
    if (path.isEmpty() || !ownEntry(path, S_IFSOCK))
        return false;
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(timeoutMs) || !peerIsUser(socket))
        return false;
    socket.write(request(arguments));
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    QByteArray reply;
    while (!reply.endsWith('\n') && socket.waitForReadyRead(timeoutMs))
        reply += socket.readAll();
    return reply == kActivated;
}

void SingleInstance::answerConnection() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!peerIsUser(*socket)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine())
                return;
            const std::optional<QStringList> arguments = requestArguments(socket->readLine());
            const bool shown = arguments && m_activator && m_activator(*arguments);
            socket->write(shown ? kActivated : kNoWindow);
            socket->flush();
            socket->disconnectFromServer();
        });
    }
}
