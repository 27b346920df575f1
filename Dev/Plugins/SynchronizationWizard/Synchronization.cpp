#include "Dev/Plugins/SynchronizationWizard/Synchronization.h"

#include "Dev/Plugins/common/FolderScan.h"
#include "platform/VbError.h"

#include <QFileInfo>
#include <QSet>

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

QList<Missing> FindMissingFiles(const ProjectFile& project, const Progress& progress) {
    QList<Missing> missing;
    const QString folder = ProjectFolder(project.Path());
    const int count = project.RecordCount();
    FolderScan::StatusThrottle throttle;
    for (int record = 2; record <= count; ++record) {
        if (progress.Stopped && progress.Stopped())
            break;
        const QString path = project.RelativePathOf(record);
        const bool report = throttle.Due();
        if (report && progress.Percent)
            progress.Percent(int(double(record) / count * 100));
        if (path.isEmpty())
            continue;
        const QString full = projectfile::LocalPath(folder, path);
        if (report && progress.Status)
            progress.Status(full);
        if (!QFileInfo::exists(full))
            missing.append({record, path, full});
    }
    return missing;
}

QStringList FindNewFiles(const ProjectFile& project, const QString& extensions, const Progress& progress) {
    // File identity is the exact path: a name that differs only in case is
    // another file on this system.
    QSet<QString> inProject;
    for (int record = 2; record <= project.RecordCount(); ++record)
        inProject.insert(projectfile::NormalRelative(project.RelativePathOf(record)));
    const QString folder = ProjectFolder(project.Path());
    FolderScan::Options options;
    options.Extensions = extensions.trimmed();
    options.SkipName = QFileInfo(project.Path()).fileName();
    options.Stopped = progress.Stopped;
    options.Status = progress.Status;
    QStringList found;
    FolderScan::Walk(folder, options, [&](const QString& file) {
        const std::optional<ProjectFileEntry> entry = projectfile::EntryFor(file, folder);
        if (!entry || !inProject.contains(entry->RelativePath))
            found << file;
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
