/*
 * Serves local files to the engine's tag loads over HTTP on the loopback interface. Address starts
 * a QTcpServer on a free port at its first call and builds each file's URL from a key and the
 * file's path. For every connection, answer waits for the whole request head, parses the method,
 * path and Sec-Fetch-Dest, checks the key and file with the Shows function, and then either
 * refuses with an empty 404 or streams the file in pieces and closes. A socket's "answered"
 * property makes sure each connection is answered once.
 */
#include "documents/TagFileServer.h"

#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QMimeDatabase>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

// The longest request head taken; a longer one is no load of ours.
constexpr qsizetype kLongestHead = 16 * 1024;

// What the engine loads for a tag, by its Sec-Fetch-Dest name.
bool tagDestination(const QByteArray& destination) {
    static const QSet<QByteArray> tags = {"image", "style", "font", "audio", "video", "track", "script"};
    return tags.contains(destination);
}

QByteArray headerValue(const QList<QByteArray>& lines, const QByteArray& name) {
    for (const QByteArray& line : lines) {
        const qsizetype colon = line.indexOf(':');
        // colon > 0 skips lines with no header name; names are compared in lower case, and the
        // value comes back in lower case too.
        if (colon > 0 && line.left(colon).trimmed().toLower() == name)
            return line.mid(colon + 1).trimmed().toLower();
    }
    return QByteArray();
}

void refuse(QTcpSocket* socket) {
    socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    socket->disconnectFromHost();
}

} // namespace

TagFileServer::TagFileServer(Shows shows, QObject* parent) : QObject(parent), m_shows(std::move(shows)) {}

QUrl TagFileServer::Address(const QString& key, const QString& file) {
    if (!m_server) {
        m_server = new QTcpServer(this);
        // A server that failed to listen stays in m_server, so this and every later call return an
        // empty URL without trying again.
        if (!m_server->listen(QHostAddress::LocalHost, 0))
            return QUrl();
        connect(m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server->nextPendingConnection()) {
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
            }
        });
    }
    if (!m_server->isListening())
        return QUrl();
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(m_server->serverPort());
    // Key "k1" and file "/home/a.png" give the path "/k1/home/a.png", which answer splits back at
    // its second slash.
    url.setPath(u'/' + key + file);
    return url;
}

void TagFileServer::answer(QTcpSocket* socket) {
    // readyRead can fire again as more bytes arrive after the answer has begun; they are ignored.
    if (socket->property("answered").toBool())
        return;
    // Peeked, not read, so a head that is still incomplete stays buffered and is looked at whole
    // on the next readyRead; one byte over the limit tells a head too long from one that just
    // fits.
    const QByteArray received = socket->peek(kLongestHead + 1);
    const qsizetype end = received.indexOf("\r\n\r\n");
    if (end < 0) {
        // A head with no blank line yet is waited for, unless it is already longer than
        // kLongestHead.
        if (received.size() > kLongestHead)
            refuse(socket);
        return;
    }
    socket->setProperty("answered", true);
    const QList<QByteArray> lines = received.left(end).split('\n');
    const QList<QByteArray> request = lines.value(0).trimmed().split(' ');
    const QByteArray destination = headerValue(lines, "sec-fetch-dest");
    const QString path = QUrl::fromEncoded(request.value(1)).path();
    const qsizetype slash = path.indexOf(u'/', 1);
    // For "/k1/home/a.png" the second slash is at index 3, giving key "k1" and file "/home/a.png";
    // a path with no second slash, or one starting "//", leaves both empty and is refused.
    const QString key = slash > 1 ? path.mid(1, slash - 1) : QString();
    const QString file = slash > 1 ? path.mid(slash) : QString();
    // Parented to the socket, so the file is closed and freed with it, on the refusal path too.
    auto* content = new QFile(file, socket);
    if (request.value(0) != "GET" || !tagDestination(destination) || key.isEmpty() || !m_shows(key, file) ||
        !QFileInfo(file).isFile() || !content->open(QIODevice::ReadOnly)) {
        // Every failed check gets the same empty 404, and the connection closes.
        refuse(socket);
        return;
    }
    QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: " +
                      QMimeDatabase().mimeTypeForFile(file, QMimeDatabase::MatchExtension).name().toLatin1() +
                      "\r\nContent-Length: " + QByteArray::number(content->size()) +
                      "\r\nCache-Control: no-store\r\nConnection: close\r\n";
    // A font from another origin is used only when that origin allows it;
    // the load is the engine's own, so its bytes stay with the engine.
    if (destination == "font")
        head += "Access-Control-Allow-Origin: *\r\n";
    socket->write(head + "\r\n");
    // The file goes out a piece at a time, as the line takes it.
    auto sendMore = [socket, content] {
        // While more than 256 KiB is still queued, nothing is added; the next bytesWritten tries
        // again, so at most about 512 KiB waits in the socket.
        if (socket->bytesToWrite() > 256 * 1024)
            return;
        const QByteArray piece = content->read(256 * 1024);
        // An empty read marks the end of the file; disconnectFromHost sends what is still queued
        // before it closes.
        if (piece.isEmpty()) {
            socket->disconnectFromHost();
            return;
        }
        socket->write(piece);
    };
    connect(socket, &QTcpSocket::bytesWritten, socket, sendMore);
    // Sends the first piece at once, with the head; bytesWritten then drives the rest.
    sendMore();
}
