#include "documents/SiteScheme.h"

#include "core/ProgramPath.h"
#include "documents/TagFileServer.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRandomGenerator>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

namespace {

QString randomKey() {
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(words), sizeof words).toHex());
}

QUrl addressAt(const QString& host, const QString& path) {
    QUrl url;
    url.setScheme(QString::fromLatin1(SiteScheme::Name()));
    url.setHost(host);
    url.setPath(path);
    return url;
}

} // namespace

SiteScheme::SiteScheme(QObject* parent)
    : QWebEngineUrlSchemeHandler(parent),
      m_tagFiles(new TagFileServer(
          [this](const QString& key, const QString& file) {
              const auto site = m_sites.constFind(m_tagKeys.value(key));
              return site != m_sites.constEnd() && site->access.Shows(file);
          },
          this)) {}

QByteArray SiteScheme::Name() {
    return QByteArrayLiteral("tqsite");
}

void SiteScheme::Register() {
    if (QWebEngineUrlScheme::schemeByName(Name()).name() == Name())
        return; // registered already; the engine warns of a second registration
    QWebEngineUrlScheme scheme(Name());
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    // A secure context, as a local page was, so that the page's workers and
    // worklets run; no local access, and no request from another origin.
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme);
    QWebEngineUrlScheme::registerScheme(scheme);
}

QString SiteScheme::addSite(const QString& host, Site site) {
    if (!m_sites.contains(host)) {
        site.tagKey = randomKey();
        m_tagKeys.insert(site.tagKey, host);
        m_sites.insert(host, std::move(site));
    }
    return host;
}

QUrl SiteScheme::AddressOf(const QString& page, const QUrl& from) {
    PreviewFileAccess access(page, modMain::ProgramPath());
    // Pages of one site share its origin; a page that is no site's has one of its own.
    const QString identity =
        (access.Site().isEmpty() ? QStringLiteral("page:") + PreviewFileAccess::Resolved(page)
                                 : QStringLiteral("site:") + access.Site()) +
        u'\n' + modMain::ProgramPath();
    const QByteArray hash = QCryptographicHash::hash(identity.toUtf8(), QCryptographicHash::Sha256);
    const QString host = QStringLiteral("s") + QString::fromLatin1(hash.toHex().left(32));
    addSite(host, Site{std::move(access), {}, {}, {}, {}});
    QUrl url = addressAt(host, QFileInfo(page).absoluteFilePath());
    url.setQuery(from.query(QUrl::FullyEncoded), QUrl::StrictMode);
    url.setFragment(from.fragment(QUrl::FullyEncoded), QUrl::StrictMode);
    return url;
}

QString SiteScheme::LocalPath(const QUrl& address) {
    return address.scheme() == QLatin1String(Name()) ? address.path() : QString();
}

bool SiteScheme::IsOwnAddress(const QUrl& address) {
    const QString path = LocalPath(address);
    return !path.isEmpty() && AddressOf(path).host() == address.host();
}

QUrl SiteScheme::Show(QObject* owner, const QString& shown, const QByteArray& html, const QString& actsFor,
                      const QStringList& alsoReadable) {
    Site site{actsFor.isEmpty() ? PreviewFileAccess() : PreviewFileAccess(actsFor, modMain::ProgramPath()),
              QFileInfo(shown).absoluteFilePath(),
              html,
              {},
              {},
              {}};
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
    if (const auto last = m_sites.constFind(host); last != m_sites.constEnd() && last->reach == site.reach) {
        m_tagKeys.remove(last->tagKey);
        m_sites.remove(host);
        addSite(host, std::move(site));
    } else {
        const bool known = m_owned.contains(owner);
        forget(owner);
        host = addSite(QStringLiteral("v%1").arg(++m_shownCount), std::move(site));
        m_owned.insert(owner, host);
        if (!known)
            connect(owner, &QObject::destroyed, this, [this, owner] { forget(owner); });
    }
    QUrl url = addressAt(host, QFileInfo(shown).absoluteFilePath());
    url.setQuery(QStringLiteral("shown=%1").arg(++m_showings));
    return url;
}

void SiteScheme::forget(QObject* owner) {
    const QString host = m_owned.take(owner);
    if (host.isEmpty())
        return;
    m_tagKeys.remove(m_sites.value(host).tagKey);
    m_sites.remove(host);
}

// A site answers only itself, and the program's own loads: a request that
// another origin (another site, an opaque or a web origin) makes is refused.
void SiteScheme::requestStarted(QWebEngineUrlRequestJob* job) {
    const QUrl url = job->requestUrl();
    const QUrl initiator = job->initiator();
    const bool ownOrigin =
        initiator.isEmpty() || (initiator.scheme() == url.scheme() && initiator.host() == url.host());
    const auto site = m_sites.constFind(url.host());
    if (!ownOrigin || site == m_sites.constEnd() || !serve(job, *site, url.path()))
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
}

// Answers the request with the shown page, a file of the site, or the
// address of a file the page's tags show; false when the site has no such file.
bool SiteScheme::serve(QWebEngineUrlRequestJob* job, const Site& site, const QString& path) {
    if (!site.shown.isEmpty() && path == site.shown && !site.html.isNull()) {
        auto* buffer = new QBuffer(job);
        buffer->setData(site.html);
        job->reply(QByteArrayLiteral("text/html;charset=utf-8"), buffer);
        return true;
    }
    const bool shownFile = !site.shown.isEmpty() && path == site.shown;
    if (shownFile || site.access.Reads(path) ||
        site.alsoReadable.contains(PreviewFileAccess::Resolved(path))) {
        const QFileInfo info(path);
        auto* file = new QFile(path, job);
        if (!info.isFile() || !file->open(QIODevice::ReadOnly))
            return false;
        job->reply(QMimeDatabase().mimeTypeForFile(info).name().toLatin1(), file);
        return true;
    }
    if (!site.access.Shows(path))
        return false;
    const QUrl shown = m_tagFiles->Address(site.tagKey, PreviewFileAccess::Resolved(path));
    if (shown.isEmpty())
        return false;
    job->redirect(shown);
    return true;
}
