#include "core/TextHelpers.h"
#include "tests/support/FtpServerFixture.h"

#include <QFileInfo>
#include <QIcon>
#include <QPixmap>
#include <QTreeWidget>

namespace {

class InternetConnectionFtpTest : public FtpServerFixture {};

TEST_F(InternetConnectionFtpTest, LoginNeedsNoInternetAndStartsInTheServersFolder) {
    EXPECT_TRUE(connection.ConnectedToSite());
    EXPECT_EQ(probe->probes, 0);
    EXPECT_EQ(connection.GetCurrentDirectory(), "/");
}

TEST_F(InternetConnectionFtpTest, SetCurrentDirectoryCreatesMissingLevelsFromTheTop) {
    QDir(root).mkdir("a");
    ASSERT_TRUE(connection.SetCurrentDirectory("/a/b/c", true));
    EXPECT_EQ(statuses(),
              (QStringList{"Attempting to create /a/b/c...", "Attempting to create /a/b...",
                           "Successfully created /a/b.", "CHDIR /a/b.", "Attempting to create /a/b/c...",
                           "Successfully created /a/b/c.", "CHDIR /a/b/c."}));
    EXPECT_TRUE(QFileInfo(root + "/a/b/c").isDir());
    EXPECT_EQ(connection.GetCurrentDirectory(), "/a/b/c");

    // A relative path is created below the folder current when the call began.
    ASSERT_TRUE(connection.SetCurrentDirectory("x/y", true));
    EXPECT_TRUE(QFileInfo(root + "/a/b/c/x/y").isDir());
    EXPECT_EQ(connection.GetCurrentDirectory(), "/a/b/c/x/y");
}

TEST_F(InternetConnectionFtpTest, SetCurrentDirectoryNormalisesAndReachesTheRoot) {
    QDir(root).mkpath("www/site");
    const qsizetype before = commands().size();
    EXPECT_FALSE(connection.SetCurrentDirectory("", true));
    EXPECT_EQ(commands().size(), before); // no request at all
    // A remote path is taken as written: blanks belong to the names.
    ASSERT_TRUE(connection.SetCurrentDirectory("\\www\\site\\", false));
    EXPECT_TRUE(commands().contains("CWD /www/site"));
    EXPECT_EQ(statuses().last(), "CHDIR /www/site.");
    EXPECT_FALSE(connection.SetCurrentDirectory("/nowhere", false));
    EXPECT_EQ(statuses().last(), "Unable to CHDIR /nowhere.");
    EXPECT_EQ(connection.GetCurrentDirectory(), "/www/site");

    // The root, written either way, is a folder like any other.
    for (const char* rootPath : {"/", "\\"}) {
        ASSERT_TRUE(connection.SetCurrentDirectory("/www", false));
        ASSERT_TRUE(connection.SetCurrentDirectory(rootPath, true)) << rootPath;
        EXPECT_EQ(statuses().last(), "CHDIR /.");
        EXPECT_EQ(connection.GetCurrentDirectory(), "/");
    }
    EXPECT_TRUE(commands().contains("CWD /"));
}

TEST_F(InternetConnectionFtpTest, FolderAndFileCommandsReportWhatTheServerDid) {
    writeFile("docs/old.htm", "page");
    ASSERT_TRUE(connection.SetCurrentDirectory("/docs", false));
    EXPECT_TRUE(connection.CreateDirectory("images"));
    EXPECT_FALSE(connection.CreateDirectory("images")); // exists already
    EXPECT_TRUE(QFileInfo(root + "/docs/images").isDir());
    EXPECT_TRUE(connection.RenameFile("old.htm", "new name.htm"));
    EXPECT_EQ(readAll(root + "/docs/new name.htm"), "page");
    EXPECT_FALSE(connection.RenameFile("old.htm", "again.htm"));
    EXPECT_FALSE(connection.RemoveDirectory("/docs")); // not empty
    EXPECT_TRUE(connection.DeleteFile("/docs/new name.htm"));
    EXPECT_FALSE(QFileInfo::exists(root + "/docs/new name.htm"));
    EXPECT_FALSE(connection.DeleteFile("new name.htm"));
    EXPECT_TRUE(connection.RemoveDirectory("images"));
    EXPECT_FALSE(QFileInfo::exists(root + "/docs/images"));
    // A name cannot smuggle a second command onto the control connection.
    EXPECT_FALSE(connection.CreateDirectory("evil\r\nDELE /docs"));
}

TEST_F(InternetConnectionFtpTest, ListingFillsFilesAndFoldersWithSizesAndIcons) {
    writeFile("page one.htm", QByteArray(5000, 'x'));
    writeFile("empty.txt", "");
    QDir(root).mkdir("images");
    QFile::link(root + "/images", root + "/pictures");
    QTreeWidget files, folders;
    files.setColumnCount(4);
    folders.setColumnCount(1);
    connection.EnumFilesAndFolders(&files, &folders);

    ASSERT_EQ(files.topLevelItemCount(), 2);
    QMap<QString, QTreeWidgetItem*> byName;
    for (int i = 0; i < files.topLevelItemCount(); ++i)
        byName[files.topLevelItem(i)->text(0)] = files.topLevelItem(i);
    ASSERT_TRUE(byName.contains("page one.htm"));
    EXPECT_EQ(byName["page one.htm"]->text(1), "6KB");
    EXPECT_EQ(byName["page one.htm"]->data(0, clsInternetConnection::TagRole).toString(), "5000");
    EXPECT_EQ(byName["page one.htm"]->data(0, clsInternetConnection::IconKeyRole).toString(), "file");
    EXPECT_TRUE(QRegularExpression(R"(^\d\d/\d\d/\d\d \d\d:\d\d [AP]M$)")
                    .match(byName["page one.htm"]->text(2))
                    .hasMatch());
    EXPECT_EQ(byName["empty.txt"]->data(0, clsInternetConnection::TagRole).toString(), "0");

    QMap<QString, QString> folderIcons;
    for (int i = 0; i < folders.topLevelItemCount(); ++i)
        folderIcons[folders.topLevelItem(i)->text(0)] =
            folders.topLevelItem(i)->data(0, clsInternetConnection::IconKeyRole).toString();
    EXPECT_EQ(folderIcons, (QMap<QString, QString>{{"images", "folder"}, {"pictures", "linkfold"}}));

    EXPECT_EQ(connection.GetFileSize("page one.htm"), 5000);
    EXPECT_EQ(connection.GetFileSize("/missing.htm"), 0);
}

TEST_F(InternetConnectionFtpTest, CurrentFolderOfAFailedQueryIsEmpty) {
    server.kill();
    EXPECT_EQ(connection.GetCurrentDirectory(), QString());
    connection.CloseConnection();
    EXPECT_EQ(connection.GetCurrentDirectory(), QString());
}

TEST_F(InternetConnectionFtpTest, OpeningAgainClosesTheHeldConnection) {
    const qint32 first = connection.hInternet();
    ASSERT_TRUE(connection.OpenFtpConnection("127.0.0.1", server.port(), "tester", "secret"));
    EXPECT_NE(connection.hInternet(), first);
    EXPECT_TRUE(readAll(logFile).contains("FTP session closed"));
    EXPECT_FALSE(connection.OpenFtpConnection("127.0.0.1", server.port(), "tester", "wrong"));
    EXPECT_FALSE(connection.ConnectedToSite());
    connection.CloseConnection();
    EXPECT_EQ(statuses().last(), "Connection closed.");
}

// A server of our own whose listing is hostile: names that climb out of
// the folder, carry "/" or control characters, or are "." and "..". A "\"
// is no separator here: such a name is one file's.
class HostileListingTest : public FtpServerFixture {
protected:
    HostileListingTest() : FtpServerFixture({"--listing", writeListing()}) {}
    static QString writeListing() {
        const QString path = testenv::makeTempDir("hostile") + "/listing.txt";
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("total 9\r\n"
                   "drwxr-xr-x   2 u g 4096 Jan  1  2020 .\r\n"
                   "drwxr-xr-x   2 u g 4096 Jan  1  2020 ..\r\n"
                   "-rw-r--r--   1 u g   10 Jan  1  2020 ../../.bashrc\r\n"
                   "-rw-r--r--   1 u g   10 Jan  1  2020 /etc/passwd\r\n"
                   "-rw-r--r--   1 u g   10 Jan  1  2020 ..\\win.ini\r\n"
                   "-rw-r--r--   1 u g   10 Jan  1  2020 bell\x07.txt\r\n"
                   "-rw-r--r--   1 u g 99999999999 Jan  1  2020 honest.txt\r\n"
                   "drwxr-xr-x   2 u g 4096 Jan  1  2020 sub\r\n"
                   "this line means nothing\r\n"
                   "-rw-r--r--   1 u g");
        return path;
    }
};

TEST_F(HostileListingTest, OnlySafeNamesAreListed) {
    QTreeWidget files, folders;
    connection.EnumFilesAndFolders(&files, &folders);
    ASSERT_EQ(files.topLevelItemCount(), 2);
    EXPECT_EQ(files.topLevelItem(0)->text(0), "..\\win.ini");
    EXPECT_EQ(files.topLevelItem(1)->text(0), "honest.txt");
    EXPECT_EQ(files.topLevelItem(1)->data(0, clsInternetConnection::TagRole).toString(), "99999999999");
    ASSERT_EQ(folders.topLevelItemCount(), 1);
    EXPECT_EQ(folders.topLevelItem(0)->text(0), "sub");
}

// A long listing of our own: files, folders and links mixed, sizes past
// 4 GB, every month, and lines no server entry could be (a very long one,
// garbage) among them.
class LongListingTest : public FtpServerFixture {
protected:
    static constexpr int kEntries = 6000;
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    enum class Kind { File, Folder, Link };
    static Kind kindOf(int i) { return i % 7 == 3 ? Kind::Folder : i % 11 == 5 ? Kind::Link : Kind::File; }
    static qint64 sizeOf(int i) { return qint64(i) * 1048583; }
    static QDate dateOf(int i) { return QDate(2000 + i % 20, 1 + i % 12, 1 + i % 28); }
    static QString nameOf(int i) { return QString("entry %1.htm").arg(i); }

    LongListingTest() : FtpServerFixture({"--listing", writeListing()}) {}
    static QString writeListing() {
        QByteArray listing = "total 1\r\n";
        for (int i = 0; i < kEntries; ++i) {
            if (i % 1000 == 500)
                listing += QByteArray(200000, 'z') + "\r\n-rw-r--r-- 1 u g\r\n\x01\x02\xff garbage\r\n";
            const QDate d = dateOf(i);
            const char* mode = kindOf(i) == Kind::Folder ? "drwxr-xr-x"
                               : kindOf(i) == Kind::Link ? "lrwxrwxrwx"
                                                         : "-rw-r--r--";
            listing += QString("%1 1 u g %2 %3 %4 %5 %6%7\r\n")
                           .arg(mode)
                           .arg(sizeOf(i))
                           .arg(kMonths[d.month() - 1])
                           .arg(d.day(), 2)
                           .arg(d.year())
                           .arg(nameOf(i))
                           .arg(kindOf(i) == Kind::Link ? " -> elsewhere" : "")
                           .toUtf8();
        }
        const QString path = testenv::makeTempDir("long") + "/listing.txt";
        testenv::writeFile(path, listing);
        return path;
    }
};

// Each list holds exactly its entries of the listing, in the listing's
// order, each with its size, date, key and picture.
TEST_F(LongListingTest, EveryEntryIsARowInTheListingsOrder) {
    QTreeWidget files, folders;
    files.setColumnCount(4);
    folders.setColumnCount(1);
    QPixmap red(16, 16), green(16, 16), blue(16, 16);
    red.fill(Qt::red);
    green.fill(Qt::green);
    blue.fill(Qt::blue);
    const modMain::ImageList icons{{"file", QIcon(red)}, {"folder", QIcon(green)}, {"linkfold", QIcon(blue)}};
    connection.EnumFilesAndFolders(&files, &folders, icons);

    int file = 0;
    int folder = 0;
    for (int i = 0; i < kEntries; ++i) {
        const bool isFile = kindOf(i) == Kind::File;
        QTreeWidget& list = isFile ? files : folders;
        QTreeWidgetItem* row = list.topLevelItem(isFile ? file++ : folder++);
        ASSERT_TRUE(row) << i;
        ASSERT_EQ(row->text(0), nameOf(i));
        const QString key = isFile ? "file" : kindOf(i) == Kind::Link ? "linkfold" : "folder";
        EXPECT_EQ(row->data(0, clsInternetConnection::IconKeyRole).toString(), key) << i;
        EXPECT_EQ(row->icon(0).cacheKey(), icons[key].cacheKey()) << i;
        if (!isFile)
            continue;
        const QString when =
            modMain::FileTimeToText(modMain::ToFileTime(QDateTime(dateOf(i), {0, 0}, Qt::UTC)), true);
        EXPECT_EQ(row->text(1), modMain::SizeToKBText(sizeOf(i))) << i;
        EXPECT_EQ(row->text(2), when) << i;
        EXPECT_EQ(row->text(3), when) << i;
        EXPECT_EQ(row->data(0, clsInternetConnection::TagRole).toString(), QString::number(sizeOf(i))) << i;
    }
    EXPECT_EQ(files.topLevelItemCount(), file);
    EXPECT_EQ(folders.topLevelItemCount(), folder);
    // The texts of one row written out: the reading of the date is no
    // restatement of itself.
    EXPECT_EQ(files.topLevelItem(0)->text(2), "01/01/00 12:00 AM");
}

} // namespace
