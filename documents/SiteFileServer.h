#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

class QTcpServer;
class QTcpSocket;
class QThread;

// Serves previewed pages to the web engine over HTTP on the loopback
// interface, as a browser sees a site served from its folder:
//  - each site at a host of its own under localhost, named by a random key
//    (http://<key>.localhost:<port>/<path>). The engine takes such a host for
//    the loopback interface itself and for a secure context, so fetch, every
//    kind of worker and service workers work as on a real site, while each
//    site is an origin of its own: the engine's same-origin rules keep every
//    context of a page off other sites and off file: addresses. A site host
//    answers only requests of its own origin and the program's own loads (as
//    the engine names them in Sec-Fetch-Site, which no script can set); no
//    other local user can name it without its key.
//  - the files a page's tags show from outside its site, at 127.0.0.1, an
//    origin apart, so that the engine keeps them from the page's scripts as a
//    browser keeps another site's pictures (a canvas such a picture is drawn
//    on is tainted, a style sheet's rules unreadable). Such a file is answered
//    only to the engine's own loads for a tag (a picture, style sheet, font,
//    media or script, as it names them in Sec-Fetch-Dest), never to a request
//    a script makes or to a frame, and only under an address the program
//    gave out, which names the page's reach by a random key.
// The server answers on a thread of its own, so that the engine's loads are
// answered while the window's thread is busy (as it is while Design loads
// its page); what it serves it learns from `Shows` and `Sites`, which it
// calls on that thread.
class SiteFileServer {
public:
    // Says whether a page whose reach the key names may show the file.
    using Shows = std::function<bool(const QString& key, const QString& file)>;
    // What a site answers for a path: the text, the file or another address;
    // all empty when it has nothing there. A text the page may keep is loaded
    // once for all its tags that load it, not once for each.
    struct Answer {
        QByteArray type;
        QByteArray text;
        QString file;
        QUrl movedTo;
        bool keptByPage = false;
    };
    // `destination` is what the engine loads the path for (its Sec-Fetch-Dest).
    using Sites =
        std::function<Answer(const QString& site, const QString& path, const QByteArray& destination)>;

    // Listens on the loopback interface before it returns.
    SiteFileServer(Shows shows, Sites sites);
    // Ends the server's thread, closing the connections still open; no call
    // of `Shows` or `Sites` runs after it returns.
    ~SiteFileServer();
    SiteFileServer(const SiteFileServer&) = delete;
    SiteFileServer& operator=(const SiteFileServer&) = delete;

    // The address the file is shown from for the reach `key`; empty when the
    // server cannot listen. Safe from any thread, as are the two below.
    QUrl Address(const QString& key, const QString& file) const;
    // The address of `path` on the site named `site`; empty when the server
    // cannot listen.
    QUrl SiteAddress(const QString& site, const QString& path) const;
    // The site an address of this server names; empty for another address.
    QString SiteOf(const QUrl& address) const;

private:
    // On the server's thread.
    void listen(QTcpServer* server);
    void answer(QTcpSocket* socket) const;
    void answerTag(QTcpSocket* socket, const QByteArray& method, const QByteArray& destination,
                   const QString& path) const;
    void answerSite(QTcpSocket* socket, const QByteArray& method, const QByteArray& fetchSite,
                    const QByteArray& destination, const QString& site, const QString& path) const;
    // Done with a request: the connection takes the next.
    void answered(QTcpSocket* socket) const;
    void notFound(QTcpSocket* socket) const;
    // The site a Host header names; empty for the tag files' host or another.
    QString siteOfHost(const QByteArray& host) const;

    const Shows m_shows;
    const Sites m_sites;
    std::unique_ptr<QThread> m_thread;
    // Set once, before the constructor returns; 0 when the server cannot listen.
    quint16 m_port = 0;
};
