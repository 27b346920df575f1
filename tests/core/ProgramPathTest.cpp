/*
 * Tests how the program finds and fills its user data folder. SeedDataFolder copies a shipped tree
 * into a user folder without replacing files already there. The program path comes from
 * TAMVEX_HOME when it is set, and otherwise lies below XDG_DATA_HOME; ResolveProgramPath also
 * seeds that folder. TAMVEX_HOME stays set for the tests after the one that sets it, so the last
 * test unsets it before checking the fallback.
 */
#include "core/ProgramPath.h"

#include "core/DataSeeding.h"
#include "tests/support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // A fatal assertion here returns only from this helper, though the failure is still recorded
    // for the calling test.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    // A missing or unreadable file reads as "<missing>", which no expected content equals, so the
    // comparison fails and shows why.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

TEST(ProgramPath, SeedingCopiesMissingFilesAndKeepsTheUsers) {
    const QString shipped = testenv::makeTempDir("shipped");
    const QString user = testenv::makeTempDir("user") + "/Tamvex";
    writeFile(shipped + "/config/Tags.dat", "shipped tags");
    writeFile(shipped + "/data/servvars.dat", "shipped vars");
    writeFile(user + "/config/Tags.dat", "my own tags");

    ASSERT_TRUE(modMain::SeedDataFolder(shipped, user));
    // The user's own Tags.dat is kept, while servvars.dat, absent from the user folder, is copied
    // in.
    EXPECT_EQ(readFile(user + "/config/Tags.dat"), "my own tags");
    EXPECT_EQ(readFile(user + "/data/servvars.dat"), "shipped vars");
}

TEST(ProgramPath, SeedingReachesHiddenAndNestedFilesAndLinksToFilesButNoLinkedFolder) {
    const QString shipped = testenv::makeTempDir("shipped");
    const QString user = testenv::makeTempDir("user");
    writeFile(shipped + "/.hidden", "hidden");
    writeFile(shipped + "/a/b/c.txt", "deep");
    ASSERT_TRUE(QFile::link(shipped + "/a/b/c.txt", shipped + "/linked.txt"));
    ASSERT_TRUE(QFile::link(shipped + "/a", shipped + "/linkedfolder"));
    ASSERT_TRUE(modMain::SeedDataFolder(shipped, user));
    EXPECT_EQ(readFile(user + "/.hidden"), "hidden");
    EXPECT_EQ(readFile(user + "/a/b/c.txt"), "deep");
    // A link to a file arrives as that file's content, while the linked folder is not copied.
    EXPECT_EQ(readFile(user + "/linked.txt"), "deep");
    EXPECT_FALSE(QFileInfo::exists(user + "/linkedfolder"));
}

TEST(ProgramPath, SeededFilesAreWritableEvenFromAReadOnlyTree) {
    const QString shipped = testenv::makeTempDir("shipped");
    const QString user = testenv::makeTempDir("user");
    writeFile(shipped + "/config/Hotkeys.dat", "keys");
    // Makes the shipped file readable by its owner only, so the check shows the copy is writable
    // anyway.
    QFile::setPermissions(shipped + "/config/Hotkeys.dat", QFileDevice::ReadOwner);
    ASSERT_TRUE(modMain::SeedDataFolder(shipped, user));
    EXPECT_TRUE(QFileInfo(user + "/config/Hotkeys.dat").isWritable());
}

TEST(ProgramPath, TamvexHomeOverridesAndStartUpSeedsIt) {
    const QString home = testenv::makeTempDir("home");
    qputenv("TAMVEX_HOME", home.toLocal8Bit());
    EXPECT_EQ(modMain::DefaultProgramPath(), home);
    const QString resolved = modMain::ResolveProgramPath();
    // Resolution returns the folder with a trailing "/", while DefaultProgramPath gives it without
    // one.
    EXPECT_EQ(resolved, home + "/");
    // The shipped tree beside the test program reaches the user's folder.
    EXPECT_TRUE(QFileInfo::exists(home + "/images/splash.jpg"));
    modMain::SetProgramPath(resolved);
    EXPECT_EQ(modMain::ImageFile("splash.jpg"), home + "/images/splash.jpg");
    // A name without an extension gets ".png". LargeIconFile looks under images/32, but for "bold"
    // the expected file is the one directly in images/.
    EXPECT_EQ(modMain::ImageFile("bold"), home + "/images/bold.png");
    EXPECT_EQ(modMain::LargeIconFile("question"), home + "/images/32/question.png");
    EXPECT_EQ(modMain::LargeIconFile("bold"), home + "/images/bold.png");
}

// Start-up looks for the shipped tree before the application object exists:
// found without it, it is the one beside the program all the same.
TEST(ProgramPath, TheShippedTreeIsBesideTheProgram) {
    EXPECT_EQ(modMain::ShippedDataPath(), QCoreApplication::applicationDirPath() + "/data");
}

TEST(ProgramPath, WithoutTamvexHomeTheFolderIsBelowXdgData) {
    qunsetenv("TAMVEX_HOME");
    EXPECT_EQ(modMain::DefaultProgramPath(), qEnvironmentVariable("XDG_DATA_HOME") + "/Tamvex");
}
