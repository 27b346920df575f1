#include "core/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <optional>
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

bool SingleInstance::activatePrevious(int timeoutMs, const QStringList& arguments) {
    QLocalSocket socket;
    socket.connectToServer(m_key);
    if (!socket.waitForConnected(timeoutMs))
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
