// Folders read ahead of the folder box: what is handed out is what the box would read itself, and a
// folder changed between the read and its use is read again, so that no change is lost.
#include "Dev/Controls/folderbox/FolderReadAhead.h"

#include "FolderTreeFixture.h"

#include <QThread>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <time.h>

namespace {

// Folders whose times lie far enough in the past to be read ahead.
void settle() {
    QThread::msleep(150);
}

QStringList names(const QList<ShellNamespace::Item>& items) {
    QStringList result;
    for (const ShellNamespace::Item& item : items)
        result << item.displayName;
    return result;
}

QList<ShellNamespace::Item> readByTheBox(const QString& folder) {
    int error = 0;
    return ShellNamespace({}).SubFolders(
        {QString(), QFile::encodeName(folder), ShellNamespace::Kind::Folder, true}, error);
}

TEST(FolderReadAheadTest, TheWayDownRunsFromTheRootToTheFolderAsTheBoxNamesFolders) {
    EXPECT_EQ(FolderReadAhead::FoldersOnTheWay(QStringLiteral("/srv/site/../www//pages")),
              (QList<QByteArray>{"/", "/srv/", "/srv/www/", "/srv/www/pages/"}));
    EXPECT_EQ(FolderReadAhead::FoldersOnTheWay(QStringLiteral("/")), QList<QByteArray>{"/"});
    EXPECT_TRUE(FolderReadAhead::FoldersOnTheWay(QString()).isEmpty());
    EXPECT_TRUE(FolderReadAhead::FoldersOnTheWay(QStringLiteral("relative/folder")).isEmpty());
}

TEST_F(FolderTreeFixture, AFolderIsHandedOutOnlyWhileItIsAsItWasRead) {
    struct Case {
        const char* name;
        std::function<void(const QString& folder)> change; // nothing: left as it was
        bool handedOut;
    };
    const Case cases[] = {
        {"unchanged", nullptr, true},
        {"a folder made in it", [](const QString& f) { QDir().mkdir(f + "new"); }, false},
        {"a folder removed from it", [](const QString& f) { QDir().rmdir(f + "a"); }, false},
        {"a file made in it", [](const QString& f) { QFile(f + "x.txt").open(QIODevice::WriteOnly); }, false},
        {"its permissions changed", [](const QString& f) { chmod(QFile::encodeName(f), 0750); }, false},
        {"replaced by another folder of its name",
         [](const QString& f) {
             QDir().rename(f, f.chopped(1) + "-old");
             QDir().mkpath(f + "a");
         },
         false},
    };
    for (const Case& c : cases)
        for (const char* below : {"/a", "/b/deeper"})
            ASSERT_TRUE(QDir().mkpath(root + "cases/" + c.name + below));
    settle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = root + "cases/" + c.name + "/";
        const QList<ShellNamespace::Item> before = readByTheBox(folder);
        FolderReadAhead ahead(folder + "b/deeper");
        ahead.WaitUntilDone();
        if (c.change)
            c.change(folder);
        const std::optional<QList<ShellNamespace::Item>> taken = ahead.Take(QFile::encodeName(folder));
        ASSERT_EQ(taken.has_value(), c.handedOut);
        if (!taken)
            continue;
        EXPECT_EQ(names(*taken), (QStringList{"a", "b"}));
        ASSERT_EQ(taken->size(), before.size());
        for (qsizetype i = 0; i < before.size(); ++i)
            EXPECT_EQ((*taken)[i].path, before[i].path);
        EXPECT_FALSE(ahead.Take(QFile::encodeName(folder))) << "each folder is handed out once";
    }
}

TEST_F(FolderTreeFixture, AFolderChangedLatelyIsLeftToTheBox) {
    // Stamped a minute ahead, the folder counts as just changed however long
    // the read takes to begin on a busy machine.
    timespec times[2] = {{0, UTIME_OMIT}, {0, 0}};
    clock_gettime(CLOCK_REALTIME, &times[1]);
    times[1].tv_sec += 60;
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(root + "site").constData(), times, 0), 0);
    FolderReadAhead ahead(root + "site");
    ahead.WaitUntilDone();
    EXPECT_FALSE(ahead.Take(QFile::encodeName(root + "site/")))
        << "changed just now, it may change again within the same time stamp";
    EXPECT_FALSE(ahead.Take(QFile::encodeName(root + "Desktop/"))) << "not on the way";
}

TEST_F(FolderTreeFixture, SettingThePathWithFoldersReadAheadShowsTheDiskAsItIsThen) {
    mkdirs({"site/one/two/three", "site/one/other", "site/one/2b"});
    settle();
    auto ahead = std::make_unique<FolderReadAhead>(root + "site/one/two/three");
    ahead->WaitUntilDone();
    // Made after the read: the box reads that folder again.
    mkdirs({"site/one/later"});
    makeBox();
    box->ReadAhead(std::move(ahead));
    box->SetPath(root + "site/one/two/three");
    EXPECT_EQ(box->Path(), root + "site/one/two/three/");
    EXPECT_EQ(spy->count(), 1);
    QTreeWidgetItem* one = child(site(), "one");
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(texts(one), (QStringList{"2b", "later", "other", "two"}));
    EXPECT_EQ(texts(child(one, "two")), QStringList{"three"});
    EXPECT_EQ(tree().currentItem()->text(0), "three");
}

} // namespace
