#include "TestEnvironment.h"

#include "core/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace testenv {

static QTemporaryDir& home() {
    static QTemporaryDir dir(QDir::tempPath() + "/tamvex-test-XXXXXX");
    return dir;
}

QString homeDir() {
    return home().path();
}

QString makeTempDir(const QString& name) {
    QDir base(homeDir());
    base.mkpath("scratch/" + name);
    return base.filePath("scratch/" + name);
}

QString sourceDir() {
    return QStringLiteral(TAMVEX_TEST_SOURCE_DIR);
}

QString shippedDataDir() {
    return QStringLiteral(TAMVEX_SOURCE_DATA_DIR);
}

bool writeFile(const QString& path, const QByteArray& data) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void firstRunDone() {
    modMain::SaveRegEntry("General", "Version", "4.0");
    modMain::SaveRegEntry("General", "ShowStartPage", "0");
}

} // namespace testenv
