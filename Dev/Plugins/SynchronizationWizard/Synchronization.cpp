#include "Dev/Plugins/SynchronizationWizard/Synchronization.h"

#include "Dev/Plugins/common/FolderScan.h"
#include "platform/Codec.h"
#include "platform/VbError.h"

#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Asks whether the entries' files exist relative to the project's folder,
// opened once, so that each question walks only the path below it.
class FolderProbe {
public:
    explicit FolderProbe(const QString& folder)
        : m_folder(QFile::encodeName(folder)),
          m_fd(::open(m_folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
    ~FolderProbe() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FolderProbe(const FolderProbe&) = delete;
    FolderProbe& operator=(const FolderProbe&) = delete;

    // Whether a stored relative path (trimmed Windows-1252 bytes) names a
    // file or folder that exists, a link counting as what it points at.
    bool exists(QByteArrayView stored) {
        // A NUL would end the name early and so name another file.
        if (stored.contains('\0'))
            return false;
        bool ascii = true;
        for (const char c : stored)
            ascii = ascii && uchar(c) < 0x80;
        m_path = ascii ? stored.toByteArray() : QFile::encodeName(platform::fromCp1252(stored));
        m_path.replace('\\', '/');
        // Below the folder even when the path starts with a separator.
        qsizetype from = 0;
        while (from < m_path.size() && m_path[from] == '/')
            ++from;
        m_path.remove(0, from);
        if (m_path.isEmpty())
            m_path = ".";
        struct stat st {};
        if (m_fd >= 0)
            return ::fstatat(m_fd, m_path.constData(), &st, 0) == 0;
        return ::stat((m_folder + m_path).constData(), &st) == 0;
    }

private:
    QByteArray m_folder;
    int m_fd;
    QByteArray m_path;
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
    FolderScan::Walk(folder, options, [&](QByteArrayView relative) {
        const std::optional<QByteArray> key = projectfile::ScannedKey(relative);
        if (!key || project.FindEncoded(*key) == 0)
            found << FolderScan::FullPath(folder, relative);
    });
    return found;
}

Outcome Apply(const QString& projectFile, const QList<Missing>& remove, const QStringList& add) {
    Outcome outcome;
    Project project = Open(projectFile);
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
