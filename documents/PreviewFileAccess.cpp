#include "documents/PreviewFileAccess.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The path with links resolved where it exists; otherwise cleaned, since a
// missing file holds nothing to read.
QString resolved(const QString& path) {
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(path).absoluteFilePath()) : canonical;
}

bool below(const QString& folder, const QString& path) {
    return path.startsWith(folder.endsWith(u'/') ? folder : folder + u'/');
}

// The site a page belongs to: the nearest folder above it (or its own) that
// holds a project file, since a project's pages may use the pictures and
// style sheets of folders above their own; the page's folder when there is
// none. The home folder and the root are never taken for a site.
QString siteOf(const QString& pageFolder) {
    const QString home = resolved(QDir::homePath());
    for (QString folder = pageFolder; folder != home && folder != u"/" && !folder.isEmpty();) {
        if (!QDir(folder).entryList({QStringLiteral("*.tqp")}, QDir::Files).isEmpty())
            return folder;
        const QString parent = QFileInfo(folder).path();
        if (parent == folder)
            break;
        folder = parent;
    }
    return pageFolder;
}

} // namespace

PreviewFileAccess::PreviewFileAccess(QObject* parent, QString dataFolder)
    : QWebEngineUrlRequestInterceptor(parent), m_dataFolder(std::move(dataFolder)) {}

bool PreviewFileAccess::Reaches(const QUrl& page, const QUrl& requested, const QString& dataFolder,
                                QHash<QString, QString>* sites) {
    if (!page.isLocalFile() || !requested.isLocalFile())
        return false;
    const QString pagePath = resolved(page.toLocalFile());
    const QString file = resolved(requested.toLocalFile());
    if (file == pagePath)
        return true;
    const QString folder = QFileInfo(pagePath).path();
    const QString data = dataFolder.isEmpty() ? QString() : resolved(dataFolder);
    if (folder == data)
        return false;
    QString site;
    if (!sites)
        site = siteOf(folder);
    else if (const auto known = sites->constFind(folder); known != sites->constEnd())
        site = *known;
    else
        site = *sites->insert(folder, siteOf(folder));
    // A site that holds the data folder (a page in the folder above it)
    // still keeps out of it: only pages within the data folder's own
    // sub-folders (its help pages) use their neighbours there.
    const bool inData = !data.isEmpty() && below(data, file);
    return below(site, file) && (!inData || below(data, site));
}

void PreviewFileAccess::Confine(const QUrl& shown, const QUrl& actsFor, const QStringList& alsoReadable) {
    m_confined = true;
    m_requestedTop = shown.adjusted(QUrl::RemoveFragment);
    m_actsFor = actsFor;
    m_alsoReadable.clear();
    for (const QString& file : alsoReadable)
        m_alsoReadable.insert(resolved(file));
    m_sites.clear();
}

bool PreviewFileAccess::reaches(const QUrl& page, const QUrl& requested) {
    if (!m_confined || page.adjusted(QUrl::RemoveFragment) != m_requestedTop)
        return Reaches(page, requested, m_dataFolder, &m_sites);
    if (m_alsoReadable.contains(resolved(requested.toLocalFile())))
        return true;
    return Reaches(m_actsFor, requested, m_dataFolder, &m_sites);
}

void PreviewFileAccess::interceptRequest(QWebEngineUrlRequestInfo& info) {
    const QUrl url = info.requestUrl();
    if (info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame) {
        if (m_confined)
            return;
        m_requestedTop = url;
        m_sites.clear();
        return;
    }
    if (url.scheme() != QLatin1String("file"))
        return;
    // The page that asks is the request's own first party: the view's
    // address may not have caught up with a page that has just replaced the
    // last one and already loads its pictures.
    if (!reaches(m_requestedTop, url) || !reaches(info.firstPartyUrl(), url))
        info.block(true);
}
