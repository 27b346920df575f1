#pragma once

#include "documents/PreviewFileAccess.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QWebEngineUrlSchemeHandler>

class TagFileServer;

// Serves local pages to the web engine as sites of their own: a page is
// shown at an address of this scheme whose host names its site and whose
// path is the file's own, so relative links, anchors and base addresses
// work as on disk, while no page is a file: origin. The engine then keeps
// every context of the page (frames, workers of every kind, worklets,
// blobs) off file: addresses and off other sites, by its own same-origin
// rules; this handler answers a site's address only with that site's files.
// What the page's tags show from outside its site is sent on to the
// loopback server of such files, another origin, whose files scripts cannot
// read. One handler serves every view of the program (see WebPageProfile).
class SiteScheme : public QWebEngineUrlSchemeHandler {
    Q_OBJECT
public:
    explicit SiteScheme(QObject* parent);

    static QByteArray Name();
    // Makes the scheme known to the web engine; before the engine starts.
    static void Register();

    // The address the local page is shown at, with `from`'s query and
    // fragment.
    QUrl AddressOf(const QString& page, const QUrl& from = QUrl());
    // The local file an address of this scheme names; empty for another address.
    static QString LocalPath(const QUrl& address);
    // Whether the address shows the page at the address of its own site
    // (not as the preview of another page).
    bool IsOwnAddress(const QUrl& address);

    // Shows `html` (or, when it is null, the file itself) at the path `shown`
    // as the preview of the page `actsFor`: it reaches what that page
    // reaches, and the files of `alsoReadable`; an empty `actsFor` reaches
    // nothing but those. A call makes a site of its own, which replaces the
    // one `owner` was last shown and goes with the owner, unless it shows
    // the same page reaching the same files again: that keeps the site.
    QUrl Show(QObject* owner, const QString& shown, const QByteArray& html, const QString& actsFor,
              const QStringList& alsoReadable = {});

    void requestStarted(QWebEngineUrlRequestJob* job) override;

private:
    struct Site {
        PreviewFileAccess access;
        QString shown;   // the page the program shows, or empty
        QByteArray html; // its text, or null to read the file
        QSet<QString> alsoReadable;
        QString tagKey; // names the site to the server of shown files
        QString reach;  // what it shows and reaches, for a page shown again
    };
    QString addSite(const QString& host, Site site);
    bool serve(QWebEngineUrlRequestJob* job, const Site& site, const QString& path);
    // Drops the site `owner` was last shown.
    void forget(QObject* owner);

    QHash<QString, Site> m_sites;      // by host
    QHash<QString, QString> m_tagKeys; // host by key
    QHash<QObject*, QString> m_owned;  // host by owner
    quint64 m_shownCount = 0;
    quint64 m_showings = 0;
    TagFileServer* m_tagFiles;
};
