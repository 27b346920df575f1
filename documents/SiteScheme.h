#pragma once

#include "documents/PreviewFileAccess.h"
#include "documents/SiteFileServer.h"

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>
#include <memory>

// The sites local pages are shown as: a page is shown at an address whose
// host names its site by a random key and whose path is the file's own, so
// relative links, anchors and base addresses work as on disk, while no page
// is a file: origin. The engine then keeps every context of the page
// (frames, workers of every kind, worklets, blobs) off file: addresses and
// off other sites, by its own same-origin rules; a site's address answers
// only with that site's files (see SiteFileServer, which serves them). What
// the page's tags show from outside its site is sent on to the same server
// under another origin, whose files scripts cannot read. One set of sites
// serves every view of the program (see WebPageProfile). Its functions are
// called on the window's thread; the server reads the sites on its own, each
// site as it stood when it was last shown.
class SiteScheme : public QObject {
    Q_OBJECT
public:
    // Whether the page shown runs its scripts.
    enum class Scripts { Run, Never };

    explicit SiteScheme(QObject* parent);
    ~SiteScheme() override;

    // The address the local page is shown at, with `from`'s query and
    // fragment.
    QUrl AddressOf(const QString& page, const QUrl& from = QUrl());
    // The local file an address of a site names; empty for another address.
    QString LocalPath(const QUrl& address) const;
    // Whether the address shows the page at the address of its own site
    // (not as the preview of another page).
    bool IsOwnAddress(const QUrl& address);

    // Shows `html` (or, when it is null, the file itself) at the path `shown`
    // as the preview of the page `actsFor`: it reaches what that page
    // reaches, and the files of `alsoReadable`; an empty `actsFor` reaches
    // nothing but those. A call makes a site of its own, which replaces the
    // one `owner` was last shown and goes with the owner, unless it shows
    // the same page reaching the same files again: that keeps the site.
    // A page that never runs its scripts is given an empty style sheet for
    // one it lacks, which shows the same, and which the engine then loads
    // once for the page rather than once for each of its links to it.
    QUrl Show(QObject* owner, const QString& shown, const QByteArray& html, const QString& actsFor,
              const QStringList& alsoReadable = {}, Scripts scripts = Scripts::Run);

private:
    struct Site {
        PreviewFileAccess access;
        QString shown;   // the page the program shows, or empty
        QByteArray html; // its text, or null to read the file
        QSet<QString> alsoReadable;
        QString tagKey; // names the site to the server of shown files
        QString reach;  // what it shows and reaches, for a page shown again
        Scripts scripts = Scripts::Run;
    };
    // A site once shown never changes; showing a page again puts a new one
    // in its place, so the server reads a site without holding the lock.
    using SiteOnShow = std::shared_ptr<const Site>;
    // Keeps a site already at the host, unless `replacing` it; under one lock,
    // so the server never finds the host without a site between the two.
    QString addSite(const QString& host, Site site, bool replacing = false);
    void removeSite(const QString& host);
    // The site of the host, or of the tag files' key; null for none.
    SiteOnShow siteAt(const QString& host) const;
    SiteOnShow siteOfTagKey(const QString& key) const;
    // What the site answers for the path: the shown page, a file of the
    // site, or the address of a file the page's tags show; nothing when the
    // site has no such file. On the server's thread.
    SiteFileServer::Answer serve(const QString& host, const QString& path,
                                 const QByteArray& destination) const;
    // Drops the site `owner` was last shown.
    void forget(QObject* owner);

    // Guards the sites and their keys, which the server reads on its thread.
    mutable QMutex m_lock;
    QHash<QString, SiteOnShow> m_sites; // by host (its key)
    QHash<QString, QString> m_tagKeys;  // host by key
    QHash<QObject*, QString> m_owned;   // host by owner; the window's thread only
    quint64 m_showings = 0;
    // Makes the hosts of pages' own sites unknown to anyone outside this run.
    const QString m_salt;
    // Last, so that it ends before the sites it reads go.
    std::unique_ptr<SiteFileServer> m_server;
};
