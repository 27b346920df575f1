// The user's data folder filled from the shipped tree: copies cut short by a
// crash or a killed start are made again at the next start, and the user's
// own files never are.
#include "core/DataSeeding.h"

#include "tests/support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

using testenv::readFile;
using testenv::writeFile;

// The files of a folder, by path below it, with their bytes.
QMap<QString, QByteArray> filesIn(const QString& folder) {
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(folder).relativeFilePath(path), readFile(path));
    }
    return files;
}

// A shipped tree of many small files in a few folders and one large one.
QString makeShippedTree() {
    const QString shipped = testenv::makeTempDir("shipped");
    for (int i = 0; i < 60; ++i)
        writeFile(shipped + QStringLiteral("/folder%1/file%2.dat").arg(i % 4).arg(i),
                  QByteArray(100 + i, char('a' + i % 26)));
    writeFile(shipped + "/images/large.png", QByteArray(512 * 1024, 'L'));
    return shipped;
}

bool hasRecord(const QString& user) {
    return QFileInfo::exists(user + "/config/.seeding");
}

} // namespace

// Run in a second process by the test below: a seeding that a limit on the
// size of files it writes kills in the middle of the large copy, as a crash
// or a kill at any moment would.
TEST(DataSeedingChildProcess, IsKilledMidCopy) {
    const QString from = qEnvironmentVariable("TAMVEX_SEEDING_FROM");
    if (from.isEmpty())
        GTEST_SKIP() << "runs only as the second process of AFirstStartKilledMidCopyIsMadeWholeByTheNext";
    std::signal(SIGXFSZ, SIG_DFL);
    const rlimit small{64 * 1024, 64 * 1024};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    modMain::SeedDataFolder(from, qEnvironmentVariable("TAMVEX_SEEDING_TO"));
    FAIL() << "the seeding was not stopped";
}

TEST(DataSeeding, AFirstStartKilledMidCopyIsMadeWholeByTheNext) {
    const QString shipped = makeShippedTree();
    const QString user = testenv::makeTempDir("user") + "/Tamvex";
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TAMVEX_SEEDING_FROM", shipped);
    env.insert("TAMVEX_SEEDING_TO", user);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=DataSeedingChildProcess.*"});
    ASSERT_TRUE(child.waitForFinished(testenv::kWaitMs));
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAllStandardOutput().toStdString();
    // Killed in the middle: no copy stands half made at its name.
    EXPECT_NE(filesIn(user).value("images/large.png"), filesIn(shipped).value("images/large.png"));
    for (const auto& [path, bytes] : filesIn(user).asKeyValueRange())
        if (!path.contains(".seeding"))
            EXPECT_EQ(bytes, readFile(shipped + "/" + path)) << path.toStdString();

    ASSERT_TRUE(modMain::SeedDataFolder(shipped, user));
    modMain::SettleSeededCopies(user);
    EXPECT_EQ(filesIn(user), filesIn(shipped)) << "whole, and nothing left of the killed start";
    EXPECT_EQ(QDir(user).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({"config", "folder0", "folder1", "folder2", "folder3", "images"}));
}

// What a power cut leaves of copies not yet on the disk (cut short, emptied,
// blocks of NULs, gone) is copied again at the next start; anything else is
// the user's and stays, before and after the copies are settled.
TEST(DataSeeding, CopiesACrashToreAreMadeAgainAndTheUsersFilesAreKept) {
    const QString shipped = makeShippedTree();
    const QString user = testenv::makeTempDir("user") + "/Tamvex";
    writeFile(user + "/folder0/file0.dat", "the user's own, from before");
    ASSERT_TRUE(modMain::SeedDataFolder(shipped, user));
    EXPECT_TRUE(hasRecord(user));

    QFile::resize(user + "/folder1/file1.dat", 10);
    QFile::resize(user + "/folder2/file2.dat", 0);
    QFile::remove(user + "/folder3/file3.dat");
    writeFile(user + "/folder1/file5.dat", QByteArray(105, '\0'));
    QFile::remove(user + "/folder2/file6.dat");
    ASSERT_TRUE(QFile::link(user + "/folder0/file0.dat", user + "/folder2/file6.dat"));
    const QByteArray longer = readFile(shipped + "/folder3/file7.dat") + "and more of the user's";
    writeFile(user + "/folder3/file7.dat", longer);
    writeFile(user + "/folder0/file8.dat", "the user's own, as soon as the copy was made");
    ASSERT_TRUE(modMain::SeedDataFolder(shipped, user));
    for (const char* mended :
         {"folder1/file1.dat", "folder2/file2.dat", "folder3/file3.dat", "folder1/file5.dat"})
        EXPECT_EQ(readFile(user + "/" + mended), readFile(shipped + "/" + mended)) << mended;
    EXPECT_EQ(readFile(user + "/folder0/file0.dat"), "the user's own, from before");
    EXPECT_TRUE(QFileInfo(user + "/folder2/file6.dat").isSymLink()) << "what the user put there stays";
    EXPECT_EQ(readFile(user + "/folder3/file7.dat"), longer);
    EXPECT_EQ(readFile(user + "/folder0/file8.dat"), "the user's own, as soon as the copy was made");

    modMain::SettleSeededCopies(user);
    EXPECT_FALSE(hasRecord(user));
    // Settled: a later start leaves every file as the user made it, and
    // writes no record.
    QFile::resize(user + "/folder1/file1.dat", 10);
    ASSERT_TRUE(modMain::SeedDataFolder(shipped, user));
    EXPECT_EQ(readFile(user + "/folder1/file1.dat"), readFile(shipped + "/folder1/file1.dat").left(10));
    EXPECT_FALSE(hasRecord(user));
}
