#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>

class QTcpServer;
class QTcpSocket;

// Serves, on the loopback interface, the files a previewed page's tags show
// from outside its site: from another origin, over HTTP, so that the engine
// keeps them from the page's scripts as a browser keeps another site's
// pictures (a canvas such a picture is drawn on is tainted, a style sheet's
// rules unreadable). A file is answered only to the engine's own loads for a
// tag (a picture, style sheet, font, media or script, as the engine names
// them in Sec-Fetch-Dest, which no script can set), never to a request a
// script makes or to a frame, and only under an address the program gave
// out, which names the page's reach by a random key.
class TagFileServer : public QObject {
    Q_OBJECT
public:
    // Says whether a page whose reach the key names may show the file.
    using Shows = std::function<bool(const QString& key, const QString& file)>;

    TagFileServer(Shows shows, QObject* parent);

    // The address the file is shown from for the reach `key`; empty when the
    // server cannot listen.
    QUrl Address(const QString& key, const QString& file);

private:
    void answer(QTcpSocket* socket);

    Shows m_shows;
    QTcpServer* m_server = nullptr;
};
