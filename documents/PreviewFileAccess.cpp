#include "documents/PreviewFileAccess.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>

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

// The desktop's user folders (Desktop, Documents, Downloads, Music,
// Pictures, Videos, Public, Templates): the names xdg-user-dirs gives them
// and the usual names as well, since a folder renamed there (Documents to
// Dokumente after a change of language) often leaves the old one full of
// files.
QStringList userFolders() {
    using Paths = QStandardPaths;
    QStringList folders;
    for (const Paths::StandardLocation location :
         {Paths::DesktopLocation, Paths::DocumentsLocation, Paths::DownloadLocation, Paths::MusicLocation,
          Paths::PicturesLocation, Paths::MoviesLocation, Paths::PublicShareLocation,
          Paths::TemplatesLocation})
        folders += Paths::writableLocation(location);
    for (const char* usual :
         {"Desktop", "Documents", "Downloads", "Music", "Pictures", "Videos", "Public", "Templates"})
        folders += QDir::homePath() + u'/' + QLatin1String(usual);
    return folders;
}

// Whether the folder holds much besides a site: the root, the home folder
// and those above it, the desktop's user folders and the shared temporary
// folders. A page saved straight into one of them keeps the user's other
// files beside it.
bool sharedFolder(const QString& folder) {
    const QString home = resolved(QDir::homePath());
    if (folder == u"/" || folder == home || below(folder, home))
        return true;
    const QStringList shared = QStringList{QDir::tempPath(), QStringLiteral("/tmp"),
                                           QStringLiteral("/var/tmp"), QStringLiteral("/dev/shm")} +
                               userFolders();
    return std::any_of(shared.begin(), shared.end(), [&folder](const QString& path) {
        return !path.isEmpty() && resolved(path) == folder;
    });
}

// The site a page belongs to: the nearest folder above it (or its own) that
// holds a project file, since a project's pages may use the pictures and
// style sheets of folders above their own; the page's folder when there is
// none; none for a page in a shared folder, and no shared folder is taken
// for a project's.
QString siteOf(const QString& pageFolder) {
    if (sharedFolder(pageFolder))
        return QString();
    for (QString folder = pageFolder; !folder.isEmpty() && !sharedFolder(folder);) {
        if (!QDir(folder).entryList({QStringLiteral("*.tqp")}, QDir::Files).isEmpty())
            return folder;
        const QString parent = QFileInfo(folder).path();
        if (parent == folder)
            break;
        folder = parent;
    }
    return pageFolder;
}

// What a page that is no site loads beside itself: what its own tags ask
// for, a picture, a style sheet or a script, under a name of that kind, so
// that no other file there is read as one.
bool loadedByTag(const QString& file, PreviewFileAccess::Kind kind) {
    static const QStringList pictures = {"bmp", "gif", "ico", "jpe", "jpeg", "jpg", "png", "svg", "webp"};
    const QString suffix = QFileInfo(file).suffix().toLower();
    switch (kind) {
    case PreviewFileAccess::Kind::ResourceTypeImage:
    case PreviewFileAccess::Kind::ResourceTypeFavicon:
        return pictures.contains(suffix);
    case PreviewFileAccess::Kind::ResourceTypeStylesheet:
        return suffix == u"css";
    case PreviewFileAccess::Kind::ResourceTypeScript:
        return suffix == u"js" || suffix == u"mjs";
    default:
        return false;
    }
}

} // namespace

PreviewFileAccess::PreviewFileAccess(QObject* parent, QString dataFolder)
    : QWebEngineUrlRequestInterceptor(parent), m_dataFolder(std::move(dataFolder)) {}

bool PreviewFileAccess::Reaches(const QUrl& page, const QUrl& requested, const QString& dataFolder, Kind kind,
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
    if (site.isEmpty())
        return !inData && QFileInfo(file).path() == folder && loadedByTag(file, kind);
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

bool PreviewFileAccess::reaches(const QUrl& page, const QUrl& requested, Kind kind) {
    if (!m_confined || page.adjusted(QUrl::RemoveFragment) != m_requestedTop)
        return Reaches(page, requested, m_dataFolder, kind, &m_sites);
    if (m_alsoReadable.contains(resolved(requested.toLocalFile())))
        return true;
    return Reaches(m_actsFor, requested, m_dataFolder, kind, &m_sites);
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
    const Kind kind = info.resourceType();
    if (!reaches(m_requestedTop, url, kind) || !reaches(info.firstPartyUrl(), url, kind))
        info.block(true);
}
