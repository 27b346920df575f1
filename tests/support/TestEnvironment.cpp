#include "TestEnvironment.h"

#include "core/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace testenv {

static QTemporaryDir& home() {
    static QTemporaryDir dir(QDir::tempPath() + "/tamvex-test-XXXXXX");
    return dir;
}

QString homeDir() {
    return home().path();
}

QString makeTempDir(const QString& name) {
    // Below a folder of the running test's own, so that tests run one after
    // another in one process never find each other's files.
    // Numbered rather than named: the paths stay as short as a test expects.
    static QHash<QString, int> tests;
    QString own = QStringLiteral("scratch/");
    if (const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info()) {
        const QString name =
            QString::fromUtf8(test->test_suite_name()) + u'.' + QString::fromUtf8(test->name());
        own += QString::number(tests.contains(name) ? tests[name]
                                                    : tests.insert(name, int(tests.size())).value()) +
               u'/';
    }
    QDir base(homeDir());
    base.mkpath(own + name);
    return base.filePath(own + name);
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
