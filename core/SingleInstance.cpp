#include "core/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <unistd.h>

namespace {

const QByteArray kRequest = "activate\n";
const QByteArray kActivated = "activated\n";
const QByteArray kNoWindow = "nowindow\n";

} // namespace

SingleInstance::SingleInstance(const QString& key, QObject* parent) : QObject(parent), m_key(key) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultKey() {
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QByteArray hash =
        QCryptographicHash::hash(config.toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    return QStringLiteral("tamvex-%1-%2").arg(::getuid()).arg(QString::fromLatin1(hash));
}

bool SingleInstance::anotherIsRunning() {
    if (m_lock)
        return false;
    auto lock = std::make_unique<QLockFile>(QDir::tempPath() + u'/' + m_key + QStringLiteral(".lock"));
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return lock->error() == QLockFile::LockFailedError;
    m_lock = std::move(lock);
    // A socket file left by a crashed instance would make listen() fail.
    QLocalServer::removeServer(m_key);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::answerConnection);
    m_server->listen(m_key);
    return false;
}

bool SingleInstance::isListening() const {
    return m_server && m_server->isListening();
}

bool SingleInstance::activatePrevious(int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(m_key);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(kRequest);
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
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine())
                return;
            const bool asked = socket->readLine() == kRequest;
            const bool shown = asked && m_activator && m_activator();
            socket->write(shown ? kActivated : kNoWindow);
            socket->flush();
            socket->disconnectFromServer();
        });
    }
}
