#pragma once

#include "tests/support/TestEnvironment.h"

#include <QFile>
#include <QString>

// Writes a Windows-1252 fixture file below the test's private home and
// returns its path; lines are joined with CR LF.
inline QString writeFixture(const QString& name, const QByteArray& contents) {
    const QString path = testenv::makeTempDir(QStringLiteral("fixtures")) + QLatin1Char('/') + name;
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(contents);
    return path;
}
