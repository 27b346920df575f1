/*
 * Checks servers.dat, a file of fixed 800-byte records, each holding one server as blank-padded
 * Windows-1252 texts, little-endian 16-bit numbers, a 30-byte scrambled password field and 134
 * reserved bytes. Records are compared byte for byte with records built by hand here. Read skips
 * free records, whose description is blank, and reports damage through a warning plus a writable
 * flag that keeps a bad file from being written over. Write leaves the file readable by its owner
 * alone and keeps the old file whole when it cannot save.
 */
#include "projects/shared/ServersFile.h"

#include "tests/core/QtPrinters.h"
#include "tests/projects/RemoteServerSample.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Pads with blanks to width; a longer value is not cut.
QByteArray text(const char* value, int width) {
    return QByteArray(value).leftJustified(width, ' ');
}

// Low byte first, the order the file stores its numbers in.
QByteArray le16(quint16 value) {
    QByteArray bytes;
    bytes.append(char(value & 0xFF)).append(char(value >> 8));
    return bytes;
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    // A missing file reads as a marker, so it can never compare equal to an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The password fields of these records were worked out apart from the
// program, from the scrambler's definition: the password padded with
// blanks to 30 characters, key 38407, unsalted.
const QByteArray kSecretField =
    QByteArray::fromHex("2972162e6565535d4444255ff90d1efa0591a7ddf068f543c59d72c6b53d");
const QByteArray kEmptyField =
    QByteArray::fromHex("60a0e0c08080808000a02060e0a0e040808000800020206060a0e0c08080");
const QByteArray kAccentedField =
    QByteArray::fromHex("fd3347c3878a466af9ed1f82e2aaa5459b8a66ea098d9f62624a95a59b2a");

// Offsets in the record: description 0, address 50, port 100, user 102, password mode 132,
// password 134, remote folder 164, local folder 414, login messages 664, and reserved bytes 666 to
// 799.
QByteArray goldenRecord() {
    return text("Home Site", 50) + text("ftp.example.test", 50) + le16(2121) + text("anna", 30) + le16(1) +
           kSecretField + text("/www", 250) + text("/home/anna/site/", 250) + le16(0) + QByteArray(134, '\0');
}

void expectSame(const RemoteServer& a, const RemoteServer& b) {
    EXPECT_EQ(a.Description, b.Description);
    EXPECT_EQ(a.Address, b.Address);
    EXPECT_EQ(a.Port, b.Port);
    EXPECT_EQ(a.User, b.User);
    EXPECT_EQ(a.PasswordMode, b.PasswordMode);
    EXPECT_EQ(a.Password, b.Password);
    EXPECT_EQ(a.RemoteFolder, b.RemoteFolder);
    EXPECT_EQ(a.LocalFolder, b.LocalFolder);
    EXPECT_EQ(a.ShowLoginMessages, b.ShowLoginMessages);
    EXPECT_EQ(a.Reserved, b.Reserved);
}

TEST(ServersFile, RecordsAreByteExact) {
    ScramblerCipher cipher;
    const QByteArray golden = goldenRecord();
    ASSERT_EQ(golden.size(), 800);
    EXPECT_EQ(serversfile::EncodeRecord(sampleServer(), cipher), golden);
    expectSame(serversfile::DecodeRecord(golden, cipher), sampleServer());

    // Windows-1252 texts, an empty password (30 enciphered blanks), a new
    // server's defaults, and values cut to their fields.
    RemoteServer other;
    other.Description = QString("Caf\u00e9 \u20ac") + QString(60, 'x');
    other.Address = "10.0.0.1";
    const QByteArray record = serversfile::EncodeRecord(other, cipher);
    // The description is cut to 50 bytes, and é and € take one byte each in Windows-1252, so 6
    // bytes of text leave room for 44 of the 60 x's.
    EXPECT_EQ(record.left(50), QByteArray("Caf\xe9 \x80") + QByteArray(44, 'x'));
    // A new server's port defaults to 21, and at 664 its login messages default to shown.
    EXPECT_EQ(record.mid(100, 2), le16(21));
    EXPECT_EQ(record.mid(134, 30), kEmptyField);
    EXPECT_EQ(record.mid(664, 2), le16(1));
    other.PasswordMode = 1;
    other.Password = QString("p\u00e4ssw\u00f6rd \u20ac");
    EXPECT_EQ(serversfile::EncodeRecord(other, cipher).mid(134, 30), kAccentedField);
    EXPECT_EQ(serversfile::DecodeRecord(serversfile::EncodeRecord(other, cipher), cipher).Password,
              other.Password);
}

TEST(ServersFile, FreeRecordsAreSkippedAndEverythingElseWrittenBackAsItWas) {
    ScramblerCipher cipher;
    QByteArray reserved(134, '\0');
    for (int i = 0; i < reserved.size(); ++i)
        reserved[i] = char(i * 7);
    QByteArray first = goldenRecord();
    // Distinct reserved bytes show that Read carries them into the server and Write puts them back
    // unchanged.
    first.replace(666, 134, reserved);
    QByteArray third = goldenRecord();
    third.replace(0, 50, text("Upper Ports", 50));
    third.replace(100, 2, le16(50000)); // beyond the signed range an older writer could store
    // The password mode says prompt while the password field still holds the enciphered secret.
    third.replace(132, 2, le16(0));
    // A blank description marks a free record; the rest of the record is left looking real to show
    // it is ignored all the same.
    const QByteArray freeRecord = text("   ", 50) + goldenRecord().mid(50);
    const QString path = testenv::makeTempDir("servers") + "/servers.dat";
    ASSERT_TRUE(testenv::writeFile(path, first + freeRecord + third));

    const serversfile::Contents contents = serversfile::Read(path, cipher);
    EXPECT_TRUE(contents.writable);
    EXPECT_EQ(contents.warning, "");
    ASSERT_EQ(contents.servers.size(), 2);
    EXPECT_EQ(contents.servers[0].Reserved, reserved);
    EXPECT_EQ(contents.servers[1].Description, "Upper Ports");
    EXPECT_EQ(contents.servers[1].Port, 50000);
    EXPECT_EQ(contents.servers[1].PasswordMode, 0);
    EXPECT_EQ(contents.servers[1].Password, "") << "a password left beside \"prompt\" is not read";

    // ... and the next save drops it.
    EXPECT_EQ(serversfile::Write(path, contents.servers, cipher), "");
    // The free record is gone, the first record comes back byte for byte, and only the third's
    // password field changes, to enciphered blanks.
    EXPECT_EQ(readAll(path), first + QByteArray(third).replace(134, 30, kEmptyField));
}

TEST(ServersFile, WrittenFilesAreTheUsersAloneAndNewFoldersArePrivate) {
    ScramblerCipher cipher;
    const QString config = testenv::makeTempDir("home") + "/config";
    const QString path = config + "/servers.dat";
    serversfile::CreateIfMissing(path);
    EXPECT_EQ(readAll(path), "");
    // The mask keeps the group and other bits, which must all be clear.
    EXPECT_EQ(QFileInfo(config).permissions() & 0x0077, 0) << "folder 0700";
    ASSERT_TRUE(testenv::writeFile(path, goldenRecord()));
    serversfile::CreateIfMissing(path);
    EXPECT_EQ(readAll(path), goldenRecord()) << "an existing file is never emptied";

    // Letting others read the file first shows that Write sets the mode again rather than keeping
    // the old one.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    ASSERT_EQ(serversfile::Write(path, {sampleServer(), RemoteServer{}}, cipher), "");
    EXPECT_EQ(readAll(path), goldenRecord()) << "a server without description is not written";
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// How each kind of bad file reads: what is listed, whether it may be written
// over, and what the user is told.
TEST(ServersFile, BadFilesGiveAClearWarningAndAreNeverWrittenOverUnread) {
    ScramblerCipher cipher;
    const QString folder = testenv::makeTempDir("bad");
    QByteArray random(4000, '\0');
    QRandomGenerator generator(47);
    for (char& byte : random)
        byte = char(generator.bounded(256));
    struct Case {
        const char* name;
        std::function<void(const QString&)> make;
        int listed;
        bool writable;
        const char* warningHas;
    };
    const Case cases[] = {
        {"missing", [](const QString&) {}, 0, true, ""},
        {"empty", [](const QString& p) { testenv::writeFile(p, ""); }, 0, true, ""},
        {"truncated", [](const QString& p) { testenv::writeFile(p, goldenRecord().left(300)); }, 0, true,
         "holds only 300 of its 800 bytes"},
        {"1,200 bytes",
         [](const QString& p) { testenv::writeFile(p, goldenRecord() + goldenRecord().left(400)); }, 1, true,
         "holds only 400 of its 800 bytes"},
        // Whole records of noise, or one among good ones: no server is made
        // of them, and the file is kept as it is.
        {"random", [&](const QString& p) { testenv::writeFile(p, random); }, 0, false,
         "record 1 holds no text where its names are: the file is damaged"},
        {"a record with control bytes",
         [](const QString& p) {
             QByteArray bad = goldenRecord();
             bad.replace(50, 6, "ho\x01\x02st");
             testenv::writeFile(p, goldenRecord() + bad);
         },
         0, false, "record 2 holds no text"},
        {"a name that fills its field, fields padded with NULs",
         [](const QString& p) {
             QByteArray full = goldenRecord();
             full.replace(0, 50, QByteArray(50, 'D'));
             full.replace(102, 30, QByteArray("anna").leftJustified(30, '\0'));
             testenv::writeFile(p, full);
         },
         1, true, ""},
        {"a FIFO", [](const QString& p) { ::mkfifo(QFile::encodeName(p).constData(), 0600); }, 0, false,
         "could not be read"},
        {"a folder", [](const QString& p) { QDir().mkpath(p); }, 0, false, "could not be read"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString path = folder + QString("/%1/servers.dat").arg(++n);
        QDir().mkpath(QFileInfo(path).path());
        c.make(path);
        const serversfile::Contents contents = serversfile::Read(path, cipher);
        // Every case lists a count, so the size is checked for all of them.
        if (c.listed >= 0) {
            EXPECT_EQ(contents.servers.size(), c.listed) << c.name;
        }
        EXPECT_EQ(contents.writable, c.writable) << c.name;
        if (*c.warningHas)
            EXPECT_TRUE(contents.warning.contains(c.warningHas))
                << c.name << ": " << contents.warning.toStdString();
        else
            EXPECT_EQ(contents.warning, "") << c.name;
    }
    // Root can read a file with no permissions, so this case runs only for an ordinary user.
    if (::geteuid() != 0) {
        const QString locked = folder + "/locked.dat";
        testenv::writeFile(locked, goldenRecord());
        QFile::setPermissions(locked, QFileDevice::Permissions());
        EXPECT_FALSE(serversfile::Read(locked, cipher).writable);
    }
    // An empty path can be neither read nor written, and the user is told why.
    const serversfile::Contents nowhere = serversfile::Read("", cipher);
    EXPECT_FALSE(nowhere.writable);
    EXPECT_FALSE(nowhere.warning.isEmpty());
}

// Writes into a folder the user may read but not change. Under root the
// write runs in a child process as an ordinary user, since root may change
// any folder.
TEST(ServersFile, ASaveIntoAReadOnlyFolderFailsAndKeepsTheOldFile) {
    const bool root = ::geteuid() == 0;
    // Root may write into any folder, so under root the save must run as the ordinary user nobody
    // for the folder's mode to count.
    const passwd* nobody = root ? ::getpwnam("nobody") : nullptr;
    if (root && !nobody)
        GTEST_SKIP() << "no ordinary user to write as";
    char base[] = "/tmp/tamvex-servers-XXXXXX";
    ASSERT_NE(::mkdtemp(base), nullptr);
    const QString config = QString(base) + "/config";
    const QString path = config + "/servers.dat";
    ASSERT_TRUE(QDir().mkpath(config));
    ASSERT_TRUE(testenv::writeFile(path, goldenRecord()));
    // Under root, handing the folders and the file to nobody lets the child read them while the
    // folder's mode still denies writing.
    for (const QString& p : {QString(base), config, path}) {
        if (root) {
            ASSERT_EQ(::chown(QFile::encodeName(p).constData(), nobody->pw_uid, nobody->pw_gid), 0);
        }
    }
    // Mode 0500 lets the owner list and enter the folder but not create, rename or remove files in
    // it.
    ASSERT_EQ(::chmod(QFile::encodeName(config).constData(), 0500), 0);

    RemoteServer changed = sampleServer();
    changed.Address = "elsewhere.test";
    QString failure;
    if (root) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ScramblerCipher cipher;
            // The group is dropped before the user, because once setuid has given up root, setgid
            // would be refused; a non-empty message from Write means it reported the failure.
            const bool refused = ::setgid(nobody->pw_gid) == 0 && ::setuid(nobody->pw_uid) == 0 &&
                                 !serversfile::Write(path, {changed}, cipher).isEmpty();
            ::_exit(refused ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the write failed and said so";
    } else {
        ScramblerCipher cipher;
        failure = serversfile::Write(path, {changed}, cipher);
        EXPECT_TRUE(failure.startsWith("The remote servers could not be saved to " + path))
            << failure.toStdString();
    }
    // The old file is unchanged whichever process tried to write.
    EXPECT_EQ(readAll(path), goldenRecord());
    // Only the original file is in the folder, so a failed save leaves no temporary file behind.
    EXPECT_EQ(QDir(config).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no copy left beside it";
    ::chmod(QFile::encodeName(config).constData(), 0700);
    QDir(base).removeRecursively();
}

} // namespace
