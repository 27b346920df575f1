// Files the programs write under fixed names, in folders other users may
// share: a symbolic link planted at the name must be replaced, never
// followed, and what it points at never touched.
#include "core/FileHelpers.h"
#include "core/ProgramPath.h"
#include "core/Settings.h"
#include "core/StyleExchange.h"
#include "documents/DocumentFile.h"
#include "documents/TempPreviewFile.h"
#include "platform/Registry.h"
#include "platform/ReplacingWrite.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

mode_t modeOf(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 0777 : 0;
}

struct PlantedCase {
    const char* what;
    // Where the name lies, given the shared folder.
    std::function<QString(const QString& folder)> name;
    // Writes through the program's own path; what the file must then hold
    // (empty when the writer removes its file once done).
    std::function<QByteArray(const QString& folder)> write;
};

} // namespace

TEST(PlantedLinks, AFixedNameIsReplacedAndTheLinksTargetIsLeftAlone) {
    const QString settingsKey = modMain::ProgramKey(platform::Program::Tamvex);
    const std::vector<PlantedCase> cases = {
        {"preview file",
         [](const QString& folder) { return TempPreviewFile::PreviewFileFor(folder + "/Index.html"); },
         [](const QString& folder) {
             DocumentFile::WriteDocumentFile(TempPreviewFile::PreviewFileFor(folder + "/Index.html"),
                                             "<p>preview</p>", platform::TextEncoding::Utf8, 1);
             return QByteArray("<p>preview</p>");
         }},
        {"whole-file write", [](const QString& folder) { return folder + "/tasks.dat"; },
         [](const QString& folder) {
             modMain::WriteWholeFile(folder + "/tasks.dat", "records");
             return QByteArray("records");
         }},
        {"style exchange file", [](const QString& folder) { return folder + "/~tqstyle.tmp"; },
         [](const QString& folder) {
             // The stand-in editor reports what it was handed as the new value.
             QByteArray seen;
             StyleExchange exchange(
                 folder + "/", folder + "/",
                 [&](const QString&, const QStringList&, QObject&, const std::function<void()>& ended) {
                     seen = readAll(folder + "/~tqstyle.tmp");
                     ended();
                     return true;
                 },
                 [](const QString&) {});
             QFile program(folder + "/tqstyleeditor");
             program.open(QIODevice::WriteOnly);
             program.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
             program.close();
             QObject context;
             QString edited;
             EXPECT_TRUE(exchange.EditStyle("color: red", context, [&](const QString& v) { edited = v; }));
             EXPECT_EQ(edited, "color: red");
             EXPECT_EQ(seen, "color: red");
             return QByteArray();
         }},
        {"settings store", [settingsKey](const QString&) { return platform::Registry::fileOf(settingsKey); },
         [](const QString&) {
             EXPECT_TRUE(modMain::SaveRegEntry("General", "Planted", "no"));
             EXPECT_EQ(modMain::GetRegEntry("General", "Planted"), "no");
             return QByteArray("*");
         }},
    };
    for (const PlantedCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = testenv::makeTempDir(QString("shared-") + c.what);
        const QString target = testenv::makeTempDir("victim") + "/" + c.what;
        ASSERT_TRUE(testenv::writeFile(target, "precious"));
        const QString name = c.name(folder);
        QDir().mkpath(QFileInfo(name).path());
        ASSERT_TRUE(QFile::link(target, name));

        const QByteArray expected = c.write(folder);
        EXPECT_EQ(readAll(target), "precious");
        if (expected.isEmpty()) {
            EXPECT_FALSE(QFileInfo(name).exists() || QFileInfo(name).isSymLink());
        } else {
            EXPECT_FALSE(QFileInfo(name).isSymLink());
            if (expected != "*") {
                EXPECT_EQ(readAll(name), expected);
            }
        }
        QFile::remove(name);
    }
}

// Settings (and what plug-ins keep there) are the user's alone; a file
// written in place of another keeps who may read it.
TEST(PlantedLinks, SettingsArePrivateAndRewrittenFilesKeepTheirPermissions) {
    ASSERT_TRUE(modMain::SaveRegEntry("General", "Secret", "value"));
    const QString settings = platform::Registry::fileOf(modMain::ProgramKey(platform::Program::Tamvex));
    EXPECT_EQ(modeOf(settings), 0600u);
    EXPECT_EQ(modeOf(QFileInfo(settings).path()), 0700u);
    EXPECT_EQ(modeOf(modMain::ResolveProgramPath() + "config"), 0700u) << "where the saved servers lie";

    const QString shared = testenv::makeTempDir("modes") + "/page.html";
    ASSERT_TRUE(testenv::writeFile(shared, "old"));
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 0640), 0);
    modMain::WriteWholeFile(shared, "new");
    EXPECT_EQ(modeOf(shared), 0640u);
    EXPECT_EQ(readAll(shared), "new");
}

// A writer killed half way leaves its copy; the next write of the name
// removes copies of writers that are gone and keeps a running one's.
TEST(PlantedLinks, CopiesOfGoneWritersAreRemovedAtTheNextWrite) {
    const QString folder = testenv::makeTempDir("left copies");
    const QString target = folder + "/page.html";
    const QString gone = target + ".new-2147483000-abc";
    const QString running = target + ".new-" + QString::number(::getpid()) + "-busy";
    const QString plantedLink = target + ".new-2147483001-link";
    for (const QString& copy : {gone, running})
        ASSERT_TRUE(testenv::writeFile(copy, "half"));
    const QString victim = testenv::makeTempDir("victim of cleaning") + "/keep";
    ASSERT_TRUE(testenv::writeFile(victim, "precious"));
    ASSERT_TRUE(QFile::link(victim, plantedLink));

    modMain::WriteWholeFile(target, "whole");
    EXPECT_EQ(readAll(target), "whole");
    EXPECT_FALSE(QFileInfo::exists(gone));
    EXPECT_TRUE(QFileInfo::exists(running));
    // A link of that name is no copy of ours: neither it nor its target goes.
    EXPECT_TRUE(QFileInfo(plantedLink).isSymLink());
    EXPECT_EQ(readAll(victim), "precious");
}
