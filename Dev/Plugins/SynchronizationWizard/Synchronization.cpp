#include "Dev/Plugins/SynchronizationWizard/Synchronization.h"

#include "Dev/Plugins/common/FolderScan.h"
#include "platform/Codec.h"
#include "platform/VbError.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Synchronization {

namespace {

QString failure(const QString& projectFile, const platform::VbError& e) {
    return QStringLiteral("The project file ") + projectFile + QStringLiteral(" could not be read: ") +
           e.description();
}

} // namespace

QString ProjectFolder(const QString& projectFile) {
    return QFileInfo(projectFile).absolutePath() + u'/';
}

Project Open(const QString& projectFile) {
    Project project;
    try {
        project.file = ProjectFile::Read(projectFile);
        if (!project.file.Sound())
            project.error = projectfile::DamagedWarning(projectFile);
    } catch (const platform::VbError& e) {
        project.error = failure(projectFile, e);
    }
    return project;
}

namespace {

// Asks whether the entries' files exist. Looking up each path on its own
// costs the system a walk down the path and its permission checks for
// every entry; instead each folder is listed once (a few calls for a
// hundred names) and a name is looked for in its list. Only a name the list
// cannot settle - a link, whose target decides, or an entry the list does
// not type - is looked up on its own, as is every path in a folder that
// cannot be listed or searched.
class FolderProbe {
public:
    explicit FolderProbe(const QString& folder)
        : m_root(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
    ~FolderProbe() {
        if (m_root >= 0)
            ::close(m_root);
    }
    FolderProbe(const FolderProbe&) = delete;
    FolderProbe& operator=(const FolderProbe&) = delete;

    // Whether a stored relative path (trimmed Windows-1252 bytes) names a
    // file or folder that exists, a link counting as what it points at.
    bool exists(QByteArrayView stored) {
        bool ascii = true, nul = false;
        for (const char c : stored) {
            ascii = ascii && uchar(c) < 0x80;
            nul = nul || c == '\0';
        }
        // A NUL would end the name early and so name another file.
        if (m_root < 0 || nul)
            return false;
        QByteArrayView path = stored;
        if (!ascii) {
            m_converted = QFile::encodeName(platform::fromCp1252(stored));
            path = m_converted;
        }
        // Below the folder even when the path starts with a separator.
        while (!path.isEmpty() && (path.front() == '/' || path.front() == '\\'))
            path = path.sliced(1);
        const qsizetype slash = std::max(path.lastIndexOf('/'), path.lastIndexOf('\\'));
        const QByteArrayView name = path.sliced(slash + 1);
        if (name.isEmpty() || name == "." || name == "..")
            return lookUp(path);
        const Listing& listing = listed(path.first(std::max<qsizetype>(slash, 0)));
        if (!listing.usable)
            return lookUp(path);
        const int type = listing.names.TypeOf(name);
        if (type < 0)
            return false;
        return type == DT_REG || type == DT_DIR || lookUp(path);
    }

private:
public:
    // Hands the folders listed whole to a later scan.
    void KeepListings(FolderScan::Listings& kept) {
        for (auto listing = m_listings.begin(); listing != m_listings.end(); ++listing)
            if (listing->whole)
                kept.Keep(std::move(listing->names));
        m_listings.clear();
        m_last = nullptr;
    }

private:
    struct Listing {
        bool usable = false; // listed, and its names can be reached
        bool whole = false;  // listed to its end
        FolderScan::Listing names;
    };

    bool lookUp(QByteArrayView path) {
        m_path = path.toByteArray().replace('\\', '/');
        return ::faccessat(m_root, m_path.isEmpty() ? "." : m_path.constData(), F_OK, 0) == 0;
    }

    // The listing of a folder (its stored bytes); one path after another
    // names the same folder, so the last one is at hand.
    const Listing& listed(QByteArrayView folder) {
        if (m_last && folder == m_lastFolder)
            return *m_last;
        m_lastFolder = folder.toByteArray();
        const QByteArray key = QByteArray(m_lastFolder).replace('\\', '/');
        auto known = m_listings.find(key);
        if (known != m_listings.end()) {
            m_last = &*known;
            return *known;
        }
        Listing& listing = m_listings[key];
        m_last = &listing;
        const int fd =
            ::openat(m_root, key.isEmpty() ? "." : key.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return listing;
        // A folder that cannot be searched lists names that cannot be reached.
        listing.usable = ::faccessat(fd, ".", X_OK, AT_EACCESS) == 0;
        // A list cut short by an error would call files missing that are not.
        listing.whole = listing.names.Read(fd);
        listing.usable = listing.usable && listing.whole;
        return listing;
    }

    int m_root;
    QByteArray m_path, m_converted;
    QHash<QByteArray, Listing> m_listings;
    // The listing asked for last and its folder as asked; the pointer is
    // set again whenever the table grows.
    const Listing* m_last = nullptr;
    QByteArray m_lastFolder;
};

} // namespace

QList<Missing> FindMissingFiles(const ProjectFile& project, const Progress& progress,
                                FolderScan::Listings* keep) {
    QList<Missing> missing;
    const QString folder = ProjectFolder(project.Path());
    FolderProbe probe(folder);
    const int count = project.RecordCount();
    FolderScan::StatusThrottle throttle;
    for (int record = 2; record <= count; ++record) {
        if (progress.Stopped && progress.Stopped())
            break;
        const QByteArrayView stored = project.RelativePathBytes(record);
        const bool report = throttle.Due();
        if (report && progress.Percent)
            progress.Percent(int(double(record) / count * 100));
        if (stored.isEmpty())
            continue;
        if (report && progress.Status)
            progress.Status(projectfile::LocalPath(folder, project.RelativePathOf(record)));
        if (!probe.exists(stored)) {
            const QString path = project.RelativePathOf(record);
            missing.append({record, path, projectfile::LocalPath(folder, path)});
        }
    }
    if (keep)
        probe.KeepListings(*keep);
    return missing;
}

QStringList FindNewFiles(const ProjectFile& project, const QString& extensions, const Progress& progress,
                         const FolderScan::Listings* kept) {
    const QString folder = ProjectFolder(project.Path());
    FolderScan::Options options;
    options.Extensions = extensions.trimmed();
    options.SkipName = QFileInfo(project.Path()).fileName();
    options.Stopped = progress.Stopped;
    options.Status = progress.Status;
    options.Kept = kept;
    QStringList found;
    // File identity is the exact path: a name that differs only in case is
    // another file on this system.
    QByteArray key;
    FolderScan::Walk(folder, options, [&](QByteArrayView relative) {
        if (!projectfile::ScannedKey(relative, key) || !project.Lists(key))
            found << FolderScan::FullPath(folder, relative);
    });
    return found;
}

Outcome Apply(const QString& projectFile, const QList<Missing>& remove, const QStringList& add) {
    return Apply(Open(projectFile), remove, add);
}

Outcome Apply(Project scanned, const QList<Missing>& remove, const QStringList& add) {
    Outcome outcome;
    Project project = std::move(scanned);
    // Another writer may have changed the file since the scan.
    if (project.error.isEmpty() && !project.file.Unchanged())
        project = Open(project.file.Path());
    const QString projectFile = project.file.Path();
    if (!project.error.isEmpty()) {
        outcome.error = project.error;
        return outcome;
    }
    bool changed = false;
    for (const Missing& gone : remove) {
        if (gone.record < 2 || gone.record > project.file.RecordCount())
            continue;
        // Another writer may have changed the record since the scan.
        if (project.file.RelativePathOf(gone.record) != gone.relativePath)
            continue;
        ProjectFileEntry entry = project.file.Entry(gone.record);
        entry.RelativePath.clear();
        project.file.SetEntry(gone.record, entry);
        changed = true;
    }
    for (const QString& file : add) {
        if (projectfile::AddEntry(project.file, file).result == projectfile::AddResult::Added)
            changed = true;
        else
            outcome.leftOut << file;
    }
    if (!changed)
        return outcome;
    try {
        project.file.Write();
        outcome.written = true;
    } catch (const platform::VbError& e) {
        outcome.error = QStringLiteral("The project file ") + projectFile +
                        QStringLiteral(" could not be written: ") + e.description();
    }
    return outcome;
}

} // namespace Synchronization
