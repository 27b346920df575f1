#include "documents/SiteScheme.h"

#include "core/ProgramPath.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRandomGenerator>

namespace {

QString randomKey() {
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(words), sizeof words).toHex());
}

} // namespace

SiteScheme::SiteScheme(QObject* parent)
    : QObject(parent), m_salt(randomKey()),
      m_server(std::make_unique<SiteFileServer>(
          [this](const QString& key, const QString& file) {
              const SiteOnShow site = siteOfTagKey(key);
              return site && site->access.Shows(file);
          },
          [this](const QString& host, const QString& path, const QByteArray& destination) {
              return serve(host, path, destination);
          })) {}

SiteScheme::~SiteScheme() = default;

QString SiteScheme::addSite(const QString& host, Site site, bool replacing) {
    const QMutexLocker lock(&m_lock);
    if (const SiteOnShow last = m_sites.value(host)) {
        if (!replacing)
            return host;
        m_tagKeys.remove(last->tagKey);
    }
    site.tagKey = randomKey();
    m_tagKeys.insert(site.tagKey, host);
    m_sites.insert(host, std::make_shared<const Site>(std::move(site)));
    return host;
}

void SiteScheme::removeSite(const QString& host) {
    const QMutexLocker lock(&m_lock);
    if (const SiteOnShow site = m_sites.take(host))
        m_tagKeys.remove(site->tagKey);
}

SiteScheme::SiteOnShow SiteScheme::siteAt(const QString& host) const {
    const QMutexLocker lock(&m_lock);
    return m_sites.value(host);
}

SiteScheme::SiteOnShow SiteScheme::siteOfTagKey(const QString& key) const {
    const QMutexLocker lock(&m_lock);
    return m_sites.value(m_tagKeys.value(key));
}

QUrl SiteScheme::AddressOf(const QString& page, const QUrl& from) {
    PreviewFileAccess access(page, modMain::ProgramPath());
    // Pages of one site share its origin; a page that is no site's has one of
    // its own. The run's salt keeps the host from being worked out from the path.
    const QString identity =
        m_salt + u'\n' +
        (access.Site().isEmpty() ? QStringLiteral("page:") + PreviewFileAccess::Resolved(page)
                                 : QStringLiteral("site:") + access.Site()) +
        u'\n' + modMain::ProgramPath();
    const QByteArray hash = QCryptographicHash::hash(identity.toUtf8(), QCryptographicHash::Sha256);
    const QString host = QString::fromLatin1(hash.toHex().left(32));
    addSite(host, Site{std::move(access), {}, {}, {}, {}});
    QUrl url = m_server->SiteAddress(host, QFileInfo(page).absoluteFilePath());
    if (url.isEmpty())
        return url;
    url.setQuery(from.query(QUrl::FullyEncoded), QUrl::StrictMode);
    url.setFragment(from.fragment(QUrl::FullyEncoded), QUrl::StrictMode);
    return url;
}

QString SiteScheme::LocalPath(const QUrl& address) const {
    return m_server->SiteOf(address).isEmpty() ? QString() : address.path();
}
bool SiteScheme::IsOwnAddress(const QUrl& address) {
    const QString path = LocalPath(address);
    return !path.isEmpty() && AddressOf(path).host() == address.host();
}

QUrl SiteScheme::Show(QObject* owner, const QString& shown, const QByteArray& html, const QString& actsFor,
                      const QStringList& alsoReadable, Scripts scripts) {
    Site site{actsFor.isEmpty() ? PreviewFileAccess() : PreviewFileAccess(actsFor, modMain::ProgramPath()),
              QFileInfo(shown).absoluteFilePath(),
              html,
              {},
              {},
              {},
              scripts};
    for (const QString& file : alsoReadable)
        site.alsoReadable.insert(PreviewFileAccess::Resolved(file));
    QStringList readable = site.alsoReadable.values();
    readable.sort();
    site.reach = site.shown + u'\n' + actsFor + u'\n' + readable.join(u'\n');
    // A page shown again as the same preview keeps its site: the engine then
    // shows it in the renderer that showed it last, whose keyboard widget
    // holds the focus; a new site each time gave each load a new renderer,
    // and the focus stayed with the old one's widget. Each showing has an
    // address of its own, so an answer of the last load is never taken for
    // this one's.
    QString host = m_owned.value(owner);
    if (const SiteOnShow last = siteAt(host); last && last->reach == site.reach) {
        addSite(host, std::move(site), true);
    } else {
        const bool known = m_owned.contains(owner);
        forget(owner);
        host = addSite(randomKey(), std::move(site));
        m_owned.insert(owner, host);
        if (!known)
            connect(owner, &QObject::destroyed, this, [this, owner] { forget(owner); });
    }
    QUrl url = m_server->SiteAddress(host, QFileInfo(shown).absoluteFilePath());
    if (!url.isEmpty())
        url.setQuery(QStringLiteral("shown=%1").arg(++m_showings));
    return url;
}

void SiteScheme::forget(QObject* owner) {
    const QString host = m_owned.take(owner);
    if (!host.isEmpty())
        removeSite(host);
}

SiteFileServer::Answer SiteScheme::serve(const QString& host, const QString& path,
                                         const QByteArray& destination) const {
    const SiteOnShow found = siteAt(host);
    if (!found)
        return {};
    const Site& site = *found;
    if (!site.shown.isEmpty() && path == site.shown && !site.html.isNull())
        return {QByteArrayLiteral("text/html;charset=utf-8"), site.html, {}, {}};
    // The engine asks again for each link to a style sheet that failed, and
    // a page made of many joined together links the same missing sheets
    // dozens of times (at 1 MB, Design took 0.2 s longer to start for them).
    // Where no script can tell the two apart, a sheet the page lacks is an
    // empty one, which the page keeps.
    if (site.scripts == Scripts::Never && destination == "style" && !QFileInfo(path).isFile())
        return {QByteArrayLiteral("text/css"), QByteArray(""), {}, {}, true};
    const bool shownFile = !site.shown.isEmpty() && path == site.shown;
    if (shownFile || site.access.Reads(path) ||
        site.alsoReadable.contains(PreviewFileAccess::Resolved(path))) {
        const QFileInfo info(path);
        if (!info.isFile())
            return {};
        return {QMimeDatabase().mimeTypeForFile(info).name().toLatin1(), {}, path, {}};
    }
    if (!site.access.Shows(path))
        return {};
    return {{}, {}, {}, m_server->Address(site.tagKey, PreviewFileAccess::Resolved(path))};
}
