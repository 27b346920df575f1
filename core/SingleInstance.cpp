#include "core/SingleInstance.h"

#include "platform/ReplacingWrite.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <optional>
#include <sys/socket.h>
#include <sys/stat.h>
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

} // namespace

SingleInstance::SingleInstance(const QString& key, QObject* parent) : QObject(parent), m_key(key) {}

SingleInstance::~SingleInstance() = default;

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

bool SingleInstance::anotherIsRunning() {
    if (m_lock)
        return false;
    const QString socket = socketPath();
    // With no private place for them, this start runs on its own.
    if (socket.isEmpty())
        return false;
    const QString lockPath = socket + QStringLiteral(".lock");
    removeUnlessOwn(lockPath, S_IFREG);
    auto lock = std::make_unique<QLockFile>(lockPath);
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return lock->error() == QLockFile::LockFailedError;
    m_lock = std::move(lock);
    // A socket file left by a crashed instance would make listen() fail.
    QLocalServer::removeServer(socket);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::answerConnection);
    m_server->listen(socket);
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
