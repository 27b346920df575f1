#include "documents/PreviewFileAccess.h"

#include "core/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <algorithm>

namespace {

bool below(const QString& folder, const QString& path) {
    return path.startsWith(folder.endsWith(u'/') ? folder : folder + u'/');
}

QString parentOf(const QString& folder) {
    return QFileInfo(folder).path();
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
    const QString home = PreviewFileAccess::Resolved(QDir::homePath());
    if (folder == u"/" || folder == home || below(folder, home))
        return true;
    const QStringList shared = QStringList{QDir::tempPath(), QStringLiteral("/tmp"),
                                           QStringLiteral("/var/tmp"), QStringLiteral("/dev/shm")} +
                               userFolders();
    return std::any_of(shared.begin(), shared.end(), [&folder](const QString& path) {
        return !path.isEmpty() && PreviewFileAccess::Resolved(path) == folder;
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
        const QString parent = parentOf(folder);
        if (parent == folder)
            break;
        folder = parent;
    }
    return pageFolder;
}

// The highest folder above a page's own (or its own) below the nearest
// shared folder that holds it: its tags show what lies below it.
QString tagFolderOf(const QString& pageFolder) {
    QString folder = pageFolder;
    for (QString parent = parentOf(folder); parent != folder && !sharedFolder(parent);
         parent = parentOf(parent))
        folder = parent;
    return folder;
}

// What a tag shows, by the file's name: a picture, a style sheet, a font or
// media, so that no other file is read as one.
bool shownByTag(const QString& file) {
    static const QStringList kinds = {
        "bmp", "gif", "ico",  "jpe",   "jpeg", "jpg", "png", "svg",  "webp", "avif",         // pictures
        "css",                                                                               // style sheets
        "ttf", "otf", "woff", "woff2", "eot",                                                // fonts
        "mp3", "mp4", "m4a",  "m4v",   "ogg",  "oga", "ogv", "webm", "wav",  "flac", "vtt"}; // media
    return kinds.contains(QFileInfo(file).suffix().toLower());
}

// A script runs with the page's own reach, so one from outside the site is
// taken only beside a page that has no site: what it could see is no more
// than its page's folder shows.
bool scriptFile(const QString& file) {
    const QString kind = QFileInfo(file).suffix().toLower();
    return kind == u"js" || kind == u"mjs";
}

// A page the program edits as a web document (HTML by the user's list of
// extensions, or ASP).
bool webPage(const QString& file) {
    const int type = modMain::GetDocumentType(file);
    return type == 0 || type == 4;
}

} // namespace

QString PreviewFileAccess::Resolved(const QString& path) {
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(path).absoluteFilePath()) : canonical;
}

PreviewFileAccess::PreviewFileAccess(const QString& page, const QString& dataFolder)
    : m_page(Resolved(page)), m_data(dataFolder.isEmpty() ? QString() : Resolved(dataFolder)) {
    const QString folder = QFileInfo(m_page).path();
    if (folder == m_data)
        return;
    m_site = siteOf(folder);
    m_tagsBesideOnly = m_site.isEmpty();
    m_tags = m_tagsBesideOnly ? folder : tagFolderOf(folder);
}

bool PreviewFileAccess::inData(const QString& file) const {
    return !m_data.isEmpty() && below(m_data, file);
}

bool PreviewFileAccess::Reads(const QString& file) const {
    const QString path = Resolved(file);
    if (path == m_page)
        return true;
    // A site that holds the data folder (a page in the folder above it)
    // still keeps out of it: only pages within the data folder's own
    // sub-folders (its help pages) use their neighbours there.
    return !m_site.isEmpty() && below(m_site, path) && (!inData(path) || below(m_data, m_site));
}

bool PreviewFileAccess::Shows(const QString& file) const {
    const QString path = Resolved(file);
    if (m_tags.isEmpty() || inData(path) || !(shownByTag(path) || (m_tagsBesideOnly && scriptFile(path))))
        return false;
    return m_tagsBesideOnly ? QFileInfo(path).path() == m_tags : below(m_tags, path);
}

bool PreviewFileAccess::Leads(const QString& file) const {
    const QString path = Resolved(file);
    return Reads(path) || (!m_page.isEmpty() && !inData(path) && webPage(path));
}
