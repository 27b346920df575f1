/*
 * Compares a rewritten style sheet with its source through an outside Python script, and reads
 * files as UTF-8. OutsideParserDifferences writes the new text to a fresh temporary file and runs
 * the script on both paths. It turns a clean, zero exit into an empty string and gives a short
 * message if the text cannot be written or the run times out. ReadUtf8 gives an empty string when
 * the file cannot be opened.
 */
#pragma once

#include "tests/support/TestEnvironment.h"

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

// What an independent style-sheet parser (tinycss2, through css_compare.py)
// finds different between two sheets: empty when the top-level items
// numbered in `changed` differ and nothing else does, its report otherwise.
inline QString OutsideParserDifferences(const QString& beforeFile, const QString& after,
                                        const QList<int>& changed = {}) {
    const QString afterFile = testenv::makeTempDir(QStringLiteral("written")) + QStringLiteral("/after.css");
    if (!testenv::writeFile(afterFile, after.toUtf8()))
        return QStringLiteral("cannot write ") + afterFile;
    QStringList arguments{testenv::sourceDir() + QStringLiteral("/styleeditor/css_compare.py"), beforeFile,
                          afterFile};
    // The flag is added only when there are items to list, so with none the script gets just the
    // two paths; {2, 5} appends "--changed 2 5".
    if (!changed.isEmpty())
        arguments << QStringLiteral("--changed");
    for (const int item : changed)
        arguments << QString::number(item);
    QProcess compare;
    compare.start(QStringLiteral("/usr/bin/python3"), arguments);
    if (!compare.waitForFinished(testenv::kWaitMs))
        return QStringLiteral("the outside parser did not finish");
    const QString report =
        QString::fromUtf8(compare.readAllStandardOutput() + compare.readAllStandardError());
    // A crash or nonzero exit returns stdout followed by stderr, which may itself be empty, so
    // callers compare with an empty string and print the report.
    return compare.exitStatus() == QProcess::NormalExit && compare.exitCode() == 0 ? QString() : report;
}

inline QString ReadUtf8(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
