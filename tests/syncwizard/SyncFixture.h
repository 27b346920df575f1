/*
 * Builds test projects on disk and reads them back. makeProject encodes a header and then one
 * entry per given record into a .tqp file inside a new temporary folder, creates each listed file
 * beside it, and returns the project file's full path. paths lists the trimmed relative path of
 * every record after the header, so a test can compare a project's records after the code under
 * test has rewritten it.
 */
#pragma once

// A project folder on disk with a project file whose records are given one
// by one ("" for a free record), for the synchronisation wizard's tests.
#include "projects/shared/ProjectFile.h"
#include "tests/projectwizard/FolderTree.h"
#include "tests/support/TestEnvironment.h"

#include <QStringList>

namespace syncfixture {

inline QString makeProject(const QString& name, const QStringList& records, const QStringList& onDisk) {
    // The counter gives each project of the process its own folder name: the first call asks for
    // "sync1", the next for "sync2".
    static int made = 0;
    const QString folder = testenv::makeTempDir(QStringLiteral("sync%1").arg(++made)) + u'/';
    ProjectHeader header;
    header.Version = QStringLiteral("4.0");
    header.Name = name;
    header.RemoteServer = QStringLiteral("(None)");
    QByteArray bytes = projectfile::EncodeHeader(header);
    for (const QString& relative : records) {
        ProjectFileEntry entry;
        // Slashes are stored as backslashes, so "news/today.html" becomes "news\today.html", which
        // is what paths later returns.
        entry.RelativePath = QString(relative).replace(u'/', u'\\');
        entry.RelativeFolder = projectfile::FolderPart(entry.RelativePath);
        // FileName is whatever follows the folder part of the stored path.
        entry.FileName = entry.RelativePath.mid(entry.RelativeFolder.size());
        // A free record gets no publish date; every other entry gets the same fixed one, which the
        // freed-record test expects to survive.
        entry.LastPublished = relative.isEmpty() ? QString() : QStringLiteral("01/02/03 04:05 AM");
        bytes += projectfile::EncodeEntry(entry);
    }
    foldertree::make(folder, name + QStringLiteral(".tqp"), bytes);
    for (const QString& file : onDisk)
        foldertree::make(folder, file);
    return folder + name + QStringLiteral(".tqp");
}

inline QStringList paths(const ProjectFile& project) {
    QStringList list;
    // Record 2 is the first entry after the header, and RecordCount is the last record's number,
    // hence <=.
    for (int record = 2; record <= project.RecordCount(); ++record)
        list << project.Entry(record).RelativePath.trimmed();
    return list;
}

} // namespace syncfixture
