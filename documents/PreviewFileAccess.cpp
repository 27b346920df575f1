#include "documents/PreviewFileAccess.h"

#include <QDir>
#include <QFileInfo>
#include <QWebEnginePage>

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

PreviewFileAccess::PreviewFileAccess(QWebEnginePage* page, QString dataFolder)
    : QWebEngineUrlRequestInterceptor(page), m_dataFolder(std::move(dataFolder)) {}

bool PreviewFileAccess::Reaches(const QUrl& page, const QUrl& requested, const QString& dataFolder,
                                QHash<QString, QString>* sites) {
    if (!page.isLocalFile() || !requested.isLocalFile())
        return false;
    const QString pagePath = resolved(page.toLocalFile());
    const QString file = resolved(requested.toLocalFile());
    if (file == pagePath)
        return true;
    const QString folder = QFileInfo(pagePath).path();
    if (!dataFolder.isEmpty() && folder == resolved(dataFolder))
        return false;
    if (!sites)
        return below(siteOf(folder), file);
    auto known = sites->constFind(folder);
    if (known == sites->constEnd())
        known = sites->insert(folder, siteOf(folder));
    return below(*known, file);
}

void PreviewFileAccess::interceptRequest(QWebEngineUrlRequestInfo& info) {
    const QUrl url = info.requestUrl();
    if (info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame) {
        m_requestedTop = url;
        m_sites.clear();
        return;
    }
    if (url.scheme() != QLatin1String("file"))
        return;
    // The page that asks is the request's own first party: the view's
    // address may not have caught up with a page that has just replaced the
    // last one and already loads its pictures.
    if (!Reaches(m_requestedTop, url, m_dataFolder, &m_sites) ||
        !Reaches(info.firstPartyUrl(), url, m_dataFolder, &m_sites))
        info.block(true);
}
