#pragma once

#include "Dev/Plugins/common/FolderScan.h"
#include "projects/shared/ProjectFile.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// The synchronisation wizard's work, callable without its window: the
// entries of a project whose files are gone, the files of the project's
// folder tree that no entry names, and the update that frees the one and
// enters the other.
namespace Synchronization {

// An entry whose file was not found, as the scan saw it.
struct Missing {
    int record = 0;
    QString relativePath; // as stored, trimmed
    QString fullPath;     // what was looked for
};

// How a scan reports and is stopped; every member may be left empty.
struct Progress {
    std::function<bool()> Stopped;
    // The path looked at, at most every 40 ms.
    std::function<void(const QString&)> Status;
    // The whole-number percentage of the records looked at, at most every 40 ms.
    std::function<void(int)> Percent;
};

// The project file read for a scan; error tells why it cannot be used (not
// readable, damaged, another version), and nothing may then be written.
struct Project {
    ProjectFile file;
    QString error;
};
Project Open(const QString& projectFile);

// The project's folder, ending in "/".
QString ProjectFolder(const QString& projectFile);

// Every used entry, in record order, whose file does not exist. The folders
// listed on the way are handed to keep, when given, for FindNewFiles.
QList<Missing> FindMissingFiles(const ProjectFile& project, const Progress& progress,
                                FolderScan::Listings* keep = nullptr);

// The files below the project folder that the extension list takes and no
// entry names exactly, in the order of the walk; the project file is never
// offered. A folder unchanged since FindMissingFiles listed it into kept is
// not read again.
QStringList FindNewFiles(const ProjectFile& project, const QString& extensions, const Progress& progress,
                         const FolderScan::Listings* kept = nullptr);

struct Outcome {
    QString error;       // why nothing was written; empty when all went well
    QStringList leftOut; // new files the project cannot hold
    bool written = false;
};

// Frees the records of `remove` whose path is still the one scanned, enters
// `add` into free records first (lowest first), then appends, and writes
// the file back when anything changed. The project as scanned is used when
// its file is unchanged since; otherwise the file is read afresh.
Outcome Apply(Project scanned, const QList<Missing>& remove, const QStringList& add);
// The same for a project file read now.
Outcome Apply(const QString& projectFile, const QList<Missing>& remove, const QStringList& add);

} // namespace Synchronization
