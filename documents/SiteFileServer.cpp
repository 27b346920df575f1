#include "documents/SiteFileServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QMimeDatabase>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace {

// The longest request head taken; a longer one is no load of ours.
constexpr qsizetype kLongestHead = 16 * 1024;
// A site's name: 32 lower-case hexadecimal digits.
constexpr qsizetype kSiteNameLength = 32;

// What the engine loads for a tag, by its Sec-Fetch-Dest name.
bool tagDestination(const QByteArray& destination) {
    static const QSet<QByteArray> tags = {"image", "style", "font", "audio", "video", "track", "script"};
    return tags.contains(destination);
}

bool siteName(QStringView name) {
    return name.size() == kSiteNameLength && std::all_of(name.begin(), name.end(), [](QChar c) {
               return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
           });
}

// The values of every header of that name, lower-cased.
QList<QByteArray> headerValues(const QList<QByteArray>& lines, const QByteArray& name) {
    QList<QByteArray> values;
    for (const QByteArray& line : lines.mid(1)) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == name)
            values << line.mid(colon + 1).trimmed().toLower();
    }
    return values;
}

// A request that is none of ours ends its connection.
void refuse(QTcpSocket* socket) {
    socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    socket->disconnectFromHost();
}

// Nothing is stored: a file changed on disk shows changed at the next load.
// What the page may keep is still asked for again by the next load, as it
// comes with nothing to check it against.
QByteArray headOf(const QByteArray& type, qint64 length, bool keptByPage = false) {
    return "HTTP/1.1 200 OK\r\nContent-Type: " + type + "\r\nContent-Length: " + QByteArray::number(length) +
           (keptByPage ? "\r\nCache-Control: no-cache\r\n" : "\r\nCache-Control: no-store\r\n");
}

// The file goes out a piece at a time, as the line takes it, and `sent`
// runs once the last piece is written. A piece the line takes whole at once
// is followed at once: the socket reports no bytes written while it is
// reporting some, so a piece written from that report and sent whole would
// be the last.
void sendFile(QTcpSocket* socket, QFile* content, std::function<void()> sent) {
    auto connection = std::make_shared<QMetaObject::Connection>();
    auto sendMore = [socket, content, connection, sent] {
        while (socket->bytesToWrite() <= 256 * 1024) {
            const QByteArray piece = content->read(256 * 1024);
            if (piece.isEmpty()) {
                QObject::disconnect(*connection);
                content->deleteLater();
                sent();
                return;
            }
            socket->write(piece);
            socket->flush();
        }
    };
    *connection = QObject::connect(socket, &QTcpSocket::bytesWritten, socket, sendMore);
    sendMore();
}

} // namespace

SiteFileServer::SiteFileServer(Shows shows, Sites sites)
    : m_shows(std::move(shows)), m_sites(std::move(sites)), m_thread(std::make_unique<QThread>()) {
    m_thread->setObjectName(QStringLiteral("site server"));
    auto* server = new QTcpServer;
    server->moveToThread(m_thread.get());
    // The server and its connections go with the thread's last turn.
    QObject::connect(m_thread.get(), &QThread::finished, server, &QObject::deleteLater);
    m_thread->start();
    QMetaObject::invokeMethod(
        server, [this, server] { listen(server); }, Qt::BlockingQueuedConnection);
}

SiteFileServer::~SiteFileServer() {
    m_thread->quit();
    m_thread->wait();
}

void SiteFileServer::listen(QTcpServer* server) {
    if (!server->listen(QHostAddress::LocalHost, 0))
        return;
    m_port = server->serverPort();
    QObject::connect(server, &QTcpServer::newConnection, server, [this, server] {
        while (QTcpSocket* socket = server->nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
        }
    });
}

QUrl SiteFileServer::Address(const QString& key, const QString& file) const {
    if (m_port == 0)
        return QUrl();
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(m_port);
    url.setPath(u'/' + key + file);
    return url;
}

QUrl SiteFileServer::SiteAddress(const QString& site, const QString& path) const {
    if (m_port == 0)
        return QUrl();
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(site + QStringLiteral(".localhost"));
    url.setPort(m_port);
    url.setPath(path);
    return url;
}

QString SiteFileServer::SiteOf(const QUrl& address) const {
    if (m_port == 0 || address.scheme() != u"http" || address.port() != m_port)
        return QString();
    const QString host = address.host();
    const QString site = host.chopped(std::min<qsizetype>(host.size(), 10));
    return host.endsWith(u".localhost") && siteName(site) ? site : QString();
}

QString SiteFileServer::siteOfHost(const QByteArray& host) const {
    const QByteArray suffix = ".localhost:" + QByteArray::number(m_port);
    if (!host.endsWith(suffix))
        return QString();
    const QString site = QString::fromLatin1(host.chopped(suffix.size()));
    return siteName(site) ? site : QString();
}

void SiteFileServer::answer(QTcpSocket* socket) const {
    if (socket->property("answered").toBool())
        return;
    const QByteArray received = socket->peek(kLongestHead + 1);
    const qsizetype end = received.indexOf("\r\n\r\n");
    if (end < 0) {
        if (received.size() > kLongestHead)
            refuse(socket);
        return;
    }
    socket->setProperty("answered", true);
    socket->skip(end + 4);
    const QList<QByteArray> lines = received.left(end).split('\n');
    const QList<QByteArray> request = lines.value(0).trimmed().split(' ');
    const QList<QByteArray> hosts = headerValues(lines, "host");
    const QString path = QUrl::fromEncoded(request.value(1)).path();
    // Only a path on this server is asked for, once, of one host. A request
    // with a body is never one of the reads answered here.
    if (request.size() != 3 || !request[1].startsWith('/') || hosts.size() != 1 ||
        !headerValues(lines, "content-length").isEmpty() ||
        !headerValues(lines, "transfer-encoding").isEmpty()) {
        refuse(socket);
        return;
    }
    const QString cleaned = QDir::cleanPath(path);
    if (hosts[0] == "127.0.0.1:" + QByteArray::number(m_port)) {
        answerTag(socket, request[0], headerValues(lines, "sec-fetch-dest").value(0), cleaned);
        return;
    }
    const QString site = siteOfHost(hosts[0]);
    if (site.isEmpty())
        refuse(socket);
    else
        answerSite(socket, request[0], headerValues(lines, "sec-fetch-site").value(0),
                   headerValues(lines, "sec-fetch-dest").value(0), site, cleaned);
}

// The connection stays open for the engine's next load: a connection made
// for every one of a page's many loads held its parser up on each.
void SiteFileServer::answered(QTcpSocket* socket) const {
    socket->setProperty("answered", false);
    if (socket->bytesAvailable() > 0)
        answer(socket);
}

void SiteFileServer::notFound(QTcpSocket* socket) const {
    socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nCache-Control: no-store\r\n\r\n");
    answered(socket);
}

void SiteFileServer::answerTag(QTcpSocket* socket, const QByteArray& method, const QByteArray& destination,
                               const QString& path) const {
    const qsizetype slash = path.indexOf(u'/', 1);
    const QString key = slash > 1 ? path.mid(1, slash - 1) : QString();
    const QString file = slash > 1 ? path.mid(slash) : QString();
    auto* content = new QFile(file, socket);
    if (method != "GET" || !tagDestination(destination) || key.isEmpty() || !m_shows(key, file) ||
        !QFileInfo(file).isFile() || !content->open(QIODevice::ReadOnly)) {
        delete content;
        notFound(socket);
        return;
    }
    QByteArray head =
        headOf(QMimeDatabase().mimeTypeForFile(file, QMimeDatabase::MatchExtension).name().toLatin1(),
               content->size());
    // A font from another origin is used only when that origin allows it;
    // the load is the engine's own, so its bytes stay with the engine.
    if (destination == "font")
        head += "Access-Control-Allow-Origin: *\r\n";
    socket->write(head + "\r\n");
    sendFile(socket, content, [this, socket] { answered(socket); });
}

void SiteFileServer::answerSite(QTcpSocket* socket, const QByteArray& method, const QByteArray& fetchSite,
                                const QByteArray& destination, const QString& site,
                                const QString& path) const {
    // The site's own origin, or a load the program started ("none"); never
    // another origin, whatever it knows of the address.
    const bool ownOrigin = fetchSite == "same-origin" || fetchSite == "none";
    const bool head = method == "HEAD";
    const Answer answer =
        ownOrigin && (head || method == "GET") ? m_sites(site, path, destination) : Answer();
    if (!answer.movedTo.isEmpty()) {
        socket->write("HTTP/1.1 307 Temporary Redirect\r\nLocation: " + answer.movedTo.toEncoded() +
                      "\r\nContent-Length: 0\r\nCache-Control: no-store\r\n\r\n");
        answered(socket);
        return;
    }
    auto* content = new QFile(answer.file, socket);
    if (!answer.file.isEmpty() && content->open(QIODevice::ReadOnly)) {
        socket->write(headOf(answer.type, content->size()) + "\r\n");
        if (head) {
            delete content;
            answered(socket);
        } else {
            sendFile(socket, content, [this, socket] { answered(socket); });
        }
        return;
    }
    delete content;
    if (answer.file.isEmpty() && !answer.type.isEmpty()) {
        socket->write(headOf(answer.type, answer.text.size(), answer.keptByPage) + "\r\n" +
                      (head ? QByteArray() : answer.text));
        socket->flush();
        answered(socket);
        return;
    }
    notFound(socket);
}
