// Remote names travel byte for byte from the listing to every command: a
// "\" and blanks at either end are part of a name, never cut or trimmed into
// the name of another file that stands beside it.
#include "tests/support/FtpServerFixture.h"

#include <QDir>

namespace {

// Each odd name has a twin that cutting or trimming it would give.
struct Odd {
    const char* name;
    const char* twin;
};
const Odd kOdd[] = {
    {"back\\slash.txt", "slash.txt"}, {"  lead.txt", "lead.txt"}, {"trail.txt ", "trail.txt"}};

// The server's folder /names, which no other test sees.
class RemoteNamesTest : public FtpServerFixture {
protected:
    void SetUp() override {
        FtpServerFixture::SetUp();
        local = testenv::makeTempDir("names-local") + "/";
        enterOwnFolder("names");
        for (const Odd& odd : kOdd) {
            writeFile(QString("names/") + odd.twin, "twin");
            QFile file(local + odd.name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QByteArray("own ") + odd.name);
        }
    }
    void TearDown() override { QDir(root + "/names").removeRecursively(); }
    // The files of the server's folder with their contents.
    QMap<QString, QByteArray> serverFiles() const {
        QMap<QString, QByteArray> files;
        for (const QString& name : QDir(root + "/names").entryList(QDir::Files))
            files.insert(name, readAll(root + "/names/" + name));
        return files;
    }
    QString local;
};

} // namespace

TEST_F(RemoteNamesTest, UploadsListingsAndDownloadsKeepEveryNameWhole) {
    for (const Odd& odd : kOdd)
        ASSERT_TRUE(connection.WriteFile(local + odd.name, odd.name, true)) << odd.name;
    QMap<QString, QByteArray> expected;
    for (const Odd& odd : kOdd) {
        expected.insert(odd.name, QByteArray("own ") + odd.name);
        expected.insert(odd.twin, "twin");
    }
    EXPECT_EQ(serverFiles(), expected);

    QStringList listed;
    for (const FtpListEntry& entry : connection.ListCurrentDirectory())
        listed << entry.name;
    listed.sort();
    EXPECT_EQ(listed, expected.keys());

    for (const Odd& odd : kOdd) {
        const QString copy = local + "copy";
        ASSERT_TRUE(connection.ReadFile(odd.name, copy, true)) << odd.name;
        EXPECT_EQ(readAll(copy), QByteArray("own ") + odd.name);
    }
    const QStringList sent = commands(true);
    for (const Odd& odd : kOdd)
        for (const char* verb : {"STOR ", "RETR "})
            EXPECT_TRUE(sent.contains(verb + QString::fromUtf8(odd.name))) << verb << odd.name;
}

TEST_F(RemoteNamesTest, DeleteRenameAndFolderCommandsNameTheListedEntry) {
    for (const Odd& odd : kOdd)
        writeFile(QString("names/") + odd.name, "odd");
    const QDir names(root + "/names");
    for (const char* folder : {" dir /inner", "dir", "empty ", "empty"})
        ASSERT_TRUE(names.mkpath(folder));

    EXPECT_TRUE(connection.DeleteFile("  lead.txt"));
    EXPECT_TRUE(connection.RenameFile("trail.txt ", "moved.txt "));
    EXPECT_TRUE(connection.DeleteFile("back\\slash.txt"));
    EXPECT_TRUE(connection.RemoveDirectory("empty "));
    QMap<QString, QByteArray> expected{
        {"slash.txt", "twin"}, {"lead.txt", "twin"}, {"trail.txt", "twin"}, {"moved.txt ", "odd"}};
    EXPECT_EQ(serverFiles(), expected);
    EXPECT_TRUE(QFileInfo(names.filePath("empty")).isDir());
    EXPECT_FALSE(QFileInfo::exists(names.filePath("empty ")));

    // A listed folder is entered as listed, and the server's name for it kept.
    ASSERT_TRUE(connection.ChangeToFolder(" dir "));
    EXPECT_EQ(connection.GetCurrentDirectory(), "/names/ dir ");
    const QList<FtpListEntry> inside = connection.ListCurrentDirectory();
    ASSERT_EQ(inside.size(), 1);
    EXPECT_EQ(inside[0].name, "inner");

    const QStringList sent = commands(true);
    for (const char* line : {"DELE /names/  lead.txt", "RNFR /names/trail.txt ", "RNTO /names/moved.txt ",
                             "DELE /names/back\\slash.txt", "RMD /names/empty ", "CWD /names/ dir "})
        EXPECT_TRUE(sent.contains(line)) << line << "\n" << sent.join('\n').toStdString();
}
