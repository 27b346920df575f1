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

// The names of one folder and their types as its listing gave them, in one
// block of bytes with an open-addressed table over it: a folder of a site
// holds hundreds of names, and each is looked for once.
class FolderNames {
public:
    void add(QByteArrayView name, unsigned char type) {
        m_entries.push_back({quint32(m_names.size()), quint32(name.size()), hash(name), type});
        m_names.append(name);
    }
    // Makes the table; add() is not called after.
    void seal() {
        size_t size = 16;
        while (size < 2 * m_entries.size())
            size *= 2;
        m_table.assign(size, 0);
        for (size_t i = 0; i < m_entries.size(); ++i) {
            size_t at = m_entries[i].hash & (size - 1);
            while (m_table[at] != 0)
                at = (at + 1) & (size - 1);
            m_table[at] = quint32(i + 1);
        }
    }
    // The type of the name, or -1 when the folder does not hold it.
    int typeOf(QByteArrayView name) const {
        if (m_table.empty())
            return -1;
        const size_t mask = m_table.size() - 1;
        const quint32 h = hash(name);
        for (size_t at = h & mask; m_table[at] != 0; at = (at + 1) & mask) {
            const Entry& entry = m_entries[m_table[at] - 1];
            if (entry.hash == h && QByteArrayView(m_names).sliced(entry.at, entry.size) == name)
                return entry.type;
        }
        return -1;
    }

private:
    struct Entry {
        quint32 at, size, hash;
        unsigned char type;
    };
    static quint32 hash(QByteArrayView name) {
        quint32 h = 2166136261U;
        for (const char c : name)
            h = (h ^ uchar(c)) * 16777619U;
        return h;
    }
    QByteArray m_names;
    std::vector<Entry> m_entries;
    std::vector<quint32> m_table; // entry + 1; 0: empty
};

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
        // A NUL would end the name early and so name another file.
        if (m_root < 0 || stored.contains('\0'))
            return false;
        bool ascii = true;
        for (const char c : stored)
            ascii = ascii && uchar(c) < 0x80;
        m_path.truncate(0);
        if (ascii)
            m_path.append(stored);
        else
            m_path.append(QFile::encodeName(platform::fromCp1252(stored)));
        m_path.replace('\\', '/');
        // Below the folder even when the path starts with a separator.
        qsizetype from = 0;
        while (from < m_path.size() && m_path[from] == '/')
            ++from;
        m_path.remove(0, from);
        const qsizetype slash = m_path.lastIndexOf('/');
        const QByteArrayView name = QByteArrayView(m_path).sliced(slash + 1);
        if (name.isEmpty() || name == "." || name == "..")
            return lookUp();
        const Listing& listing = listed(QByteArrayView(m_path).first(std::max<qsizetype>(slash, 0)));
        if (!listing.usable)
            return lookUp();
        const int type = listing.names.typeOf(name);
        if (type < 0)
            return false;
        return type == DT_REG || type == DT_DIR || lookUp();
    }

private:
    struct Listing {
        bool usable = false; // listed, and its names can be reached
        FolderNames names;
    };

    bool lookUp() const {
        return ::faccessat(m_root, m_path.isEmpty() ? "." : m_path.constData(), F_OK, 0) == 0;
    }

    const Listing& listed(QByteArrayView folder) {
        const QByteArray key = folder.toByteArray();
        auto known = m_listings.find(key);
        if (known != m_listings.end())
            return *known;
        Listing& listing = m_listings[key];
        const int fd =
            ::openat(m_root, key.isEmpty() ? "." : key.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return listing;
        // A folder that cannot be searched lists names that cannot be reached.
        listing.usable = ::faccessat(fd, ".", X_OK, AT_EACCESS) == 0;
        DIR* dir = ::fdopendir(fd);
        if (!dir) {
            ::close(fd);
            listing.usable = false;
            return listing;
        }
        errno = 0;
        while (const dirent* entry = ::readdir(dir))
            listing.names.add(entry->d_name, entry->d_type);
        listing.names.seal();
        // A list cut short by an error would call files missing that are not.
        if (errno != 0)
            listing.usable = false;
        ::closedir(dir);
        return listing;
    }

    int m_root;
    QByteArray m_path;
    QHash<QByteArray, Listing> m_listings;
};

} // namespace

QList<Missing> FindMissingFiles(const ProjectFile& project, const Progress& progress) {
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
    return missing;
}

QStringList FindNewFiles(const ProjectFile& project, const QString& extensions, const Progress& progress) {
    const QString folder = ProjectFolder(project.Path());
    FolderScan::Options options;
    options.Extensions = extensions.trimmed();
    options.SkipName = QFileInfo(project.Path()).fileName();
    options.Stopped = progress.Stopped;
    options.Status = progress.Status;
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
        ProjectFileEntry entry = project.file.Entry(gone.record);
        // Another writer may have changed the record since the scan.
        if (entry.RelativePath.trimmed() != gone.relativePath)
            continue;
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
