/*
 * Builds the tree's namespace from the desktop and home folders, "/", removable mounts and the
 * bookmarks file. It lists a folder's sub-folders through FolderListing and orders them with a
 * case-insensitive, numeric collator. It also turns paths typed or found into the normalized
 * "/"-ended form, and turns errno values into the warning texts and box shown to the user.
 */
#include "Dev/Controls/folderbox/ShellNamespace.h"

#include "Dev/Controls/folderbox/FolderListing.h"
#include "platform/RegularFile.h"
#include "platform/UiSeam.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTextStream>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// Windows' code for a system error, the form the warning has always shown.
constexpr quint32 kSystemErrorFacility = 0x80070000u;

QByteArray folderBytes(const QString& normalized) {
    return QFile::encodeName(normalized);
}

// Places learn whether they hold sub-folders at once, unlike a folder's listed sub-folders, whose
// answer stays unknown.
ShellNamespace::Item place(const QString& name, const QString& path, ShellNamespace::Kind kind) {
    const QByteArray bytes = folderBytes(ShellNamespace::NormalizedPath(path));
    return {name, bytes, kind, ShellNamespace::HasSubFolders(bytes)};
}

// Only mounts below these folders count as volumes, so system mounts such as "/" itself are left
// out.
bool isRemovableMount(const QString& root) {
    for (const char* prefix : {"/media/", "/mnt/", "/run/media/"})
        if (root.startsWith(QLatin1String(prefix)))
            return true;
    return false;
}

QList<ShellNamespace::Item> mountedVolumes() {
    QList<ShellNamespace::Item> volumes;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady() || !isRemovableMount(volume.rootPath()))
            continue;
        // An unnamed volume takes its mount folder's last part: "/media/usb" gives "usb".
        const QString name =
            volume.name().isEmpty() ? QFileInfo(volume.rootPath()).fileName() : volume.name();
        volumes.append(place(name, volume.rootPath(), ShellNamespace::Kind::Volume));
    }
    return volumes;
}

// The bookmarks the desktop's file dialogs keep: one "file://" address a line, optionally followed by
// a label. Other addresses and folders that are gone are left out.
QList<ShellNamespace::Item> bookmarks() {
    QList<ShellNamespace::Item> places;
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QFile file;
    if (!platform::OpenRegularFile(file, config + QStringLiteral("/gtk-3.0/bookmarks")))
        return places;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        const qsizetype blank = line.indexOf(u' ');
        const QUrl url(blank < 0 ? line : line.left(blank));
        if (!url.isLocalFile() || !QFileInfo(url.toLocalFile()).isDir())
            continue;
        const QString label = blank < 0 ? QFileInfo(url.toLocalFile()).fileName() : line.mid(blank + 1);
        // A line with an empty label falls back to the folder's path as its name.
        places.append(place(label.isEmpty() ? url.toLocalFile() : label, url.toLocalFile(),
                            ShellNamespace::Kind::Bookmark));
    }
    return places;
}

// The user's language orders names; without one (the C locale compares code points) English rules do.
QCollator folderCollator() {
    const QLocale locale = QLocale().language() == QLocale::C ? QLocale(QLocale::English) : QLocale();
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    return collator;
}

} // namespace

ShellNamespace::Roots ShellNamespace::SystemRoots() {
    Roots roots;
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    const QString home = QDir::homePath();
    // A desktop folder that is the home folder itself is not used, so the Desktop then has no
    // folder and only shows the places.
    if (QFileInfo(desktop).isDir() && QDir(desktop) != QDir(home))
        roots.desktop = desktop;
    // The places keep this order: Home, "/", volumes, then bookmarks, and SubFolders puts them
    // before any sorted folders.
    roots.places.append(place(QStringLiteral("Home"), home, Kind::Home));
    roots.places.append(place(QStringLiteral("File System"), QStringLiteral("/"), Kind::FileSystem));
    roots.places.append(mountedVolumes());
    roots.places.append(bookmarks());
    return roots;
}

ShellNamespace::ShellNamespace(Roots roots) : m_roots(std::move(roots)) {}

ShellNamespace::Item ShellNamespace::Desktop() const {
    const QByteArray path = folderBytes(NormalizedPath(m_roots.desktop));
    // The Desktop always shows its expand button, because it always has its places below it. Its
    // path is empty when roots.desktop is "", since NormalizedPath gives "" for that.
    return {QStringLiteral("Desktop"), path, Kind::Desktop, true};
}

QList<ShellNamespace::Item> ShellNamespace::SubFolders(const Item& parent, int& error) const {
    error = 0;
    QList<Item> items;
    // Without a path there is nothing to read: the Desktop still gets its places, and any other
    // item gets none.
    if (parent.path.isEmpty())
        return parent.kind == Kind::Desktop ? m_roots.places : items;
    const QList<QByteArray> found = FolderListing::ReadSubFolders(parent.path, error);
    items.reserve(found.size());
    for (const QByteArray& name : found)
        items.append({QFile::decodeName(name), parent.path + name + '/', Kind::Folder, std::nullopt});
    SortFolderItems(items);
    if (parent.kind != Kind::Desktop)
        return items;
    // The places go first, unsorted, and the Desktop folder's sorted sub-folders follow them.
    QList<Item> sorted = m_roots.places;
    sorted.append(items);
    return sorted;
}

void ShellNamespace::SortFolderItems(QList<Item>& items) {
    const QCollator collator = folderCollator();
    // Sort keys once per name: comparing through the collator every time costs several times as much.
    std::vector<std::pair<QCollatorSortKey, qsizetype>> keys;
    keys.reserve(items.size());
    for (qsizetype i = 0; i < items.size(); ++i)
        keys.emplace_back(collator.sortKey(items[i].displayName), i);
    // Numeric mode puts "Folder 2" before "Folder 10". Names the collator finds equal fall back to
    // their path bytes, so distinct paths always have a fixed order.
    std::sort(keys.begin(), keys.end(), [&items](const auto& a, const auto& b) {
        const int order = a.first.compare(b.first);
        return order != 0 ? order < 0 : items[a.second].path < items[b.second].path;
    });
    QList<Item> sorted;
    sorted.reserve(items.size());
    for (const auto& key : keys)
        sorted.append(std::move(items[key.second]));
    items = std::move(sorted);
}

bool ShellNamespace::FolderLess(const Item& a, const Item& b) {
    // This builds a new collator on each call, so it suits single comparisons rather than sorting
    // long lists.
    const int order = folderCollator().compare(a.displayName, b.displayName);
    return order != 0 ? order < 0 : a.path < b.path;
}

bool ShellNamespace::HasSubFolders(const QByteArray& path) {
    return !path.isEmpty() && FolderListing::HasSubFolders(path);
}

ShellNamespace::Item ShellNamespace::FolderItem(const QByteArray& path) {
    // "/a/b" and "/a/b/" both give the name "b" and the path "/a/b/".
    const QByteArray trimmed = path.endsWith('/') ? path.chopped(1) : path;
    const QByteArray name = trimmed.mid(trimmed.lastIndexOf('/') + 1);
    return {QFile::decodeName(name), trimmed + '/', Kind::Folder, HasSubFolders(trimmed + '/')};
}

QString ShellNamespace::PathText(const QByteArray& path) {
    return QFile::decodeName(path);
}

QString ShellNamespace::NormalizedPath(const QString& path) {
    QString text = path.trimmed();
    text.replace(u'\\', u'/');
    // A text such as "C:\x" becomes "C:/x", which is not absolute, so it gives "".
    if (!text.startsWith(u'/'))
        return QString();
    // "/a//b/../c" cleans to "/a/c" and then gains its "/", giving "/a/c/".
    text = QDir::cleanPath(text);
    if (!text.endsWith(u'/'))
        text += u'/';
    return text;
}

bool ShellNamespace::FolderExists(const QString& path) {
    const QString normalized = NormalizedPath(path);
    if (normalized.isEmpty())
        return false;
    const QFileInfo info(normalized);
    // The folder must also be executable, because without that permission it cannot be entered.
    return info.isDir() && info.isReadable() && info.isExecutable();
}

QString ShellNamespace::GetAPIErrorText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

QString ShellNamespace::WarningText(int error) {
    // Only the errno's low 16 bits are kept. For error 13 the code is 0x8007000D, so the text
    // starts "Error: &H8007000D, ".
    const quint32 code = kSystemErrorFacility | (quint32(error) & 0xFFFFu);
    const QString hex = QStringLiteral("%1").arg(code, 8, 16, QLatin1Char('0')).toUpper();
    return QStringLiteral("Error: &H%1, %2").arg(hex, GetAPIErrorText(error));
}

QString ShellNamespace::FolderWarningText(const QString& folder, int error) {
    // Only a trailing "/" is dropped, so "/" itself is still named "/".
    const QString name = folder.size() > 1 && folder.endsWith(u'/') ? folder.chopped(1) : folder;
    if (error == ENOENT)
        return QStringLiteral("The folder \"%1\" is no longer there: it was deleted, moved or renamed.")
            .arg(name);
    return QStringLiteral("The folder \"%1\" could not be read (%2).").arg(name, WarningText(error));
}

bool ShellNamespace::CheckResult(int error, const QString& folder) {
    if (error == 0)
        return true;
    // Any nonzero error shows the box before false is returned.
    platform::MsgBox(FolderWarningText(folder, error), platform::vbExclamation);
    return false;
}
