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

} // namespace

PreviewFileAccess::PreviewFileAccess(QWebEnginePage* page, QString dataFolder)
    : QWebEngineUrlRequestInterceptor(page), m_page(page), m_dataFolder(std::move(dataFolder)) {}

bool PreviewFileAccess::Reaches(const QUrl& page, const QUrl& requested, const QString& dataFolder) {
    if (!page.isLocalFile() || !requested.isLocalFile())
        return false;
    const QString pagePath = resolved(page.toLocalFile());
    const QString file = resolved(requested.toLocalFile());
    if (file == pagePath)
        return true;
    const QString folder = QFileInfo(pagePath).path();
    if (!dataFolder.isEmpty() && folder == resolved(dataFolder))
        return false;
    return below(folder, file);
}

void PreviewFileAccess::interceptRequest(QWebEngineUrlRequestInfo& info) {
    const QUrl url = info.requestUrl();
    if (info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame) {
        m_requestedTop = url;
        return;
    }
    if (url.scheme() != QLatin1String("file"))
        return;
    if (!Reaches(m_requestedTop, url, m_dataFolder) || !Reaches(m_page->url(), url, m_dataFolder))
        info.block(true);
}
