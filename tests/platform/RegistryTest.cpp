#include "platform/Registry.h"

#include "platform/RegistryFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSaveFile>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

using platform::HKEY_CLASSES_ROOT;
using platform::HKEY_CURRENT_USER;
using platform::HKEY_LOCAL_MACHINE;
using platform::RegistryFile;
using platform::RegValue;

namespace {

const QString kMain = QStringLiteral("Software\\Velmora Software\\Tamvex");
const QString kFtp = QStringLiteral("Software\\Velmora Software\\Tamvex FTP Client");

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    ASSERT_TRUE(f.commit());
}

QStringList damagedCopies(const QString& file) {
    const QFileInfo info(file);
    return QDir(info.path()).entryList({info.fileName() + ".damaged-*"}, QDir::Files);
}

// Every case starts from an empty store, also when the cases share a process.
class Registry : public ::testing::Test {
protected:
    void SetUp() override { QDir(platform::Registry::storeFolder()).removeRecursively(); }
};

} // namespace

TEST_F(Registry, EveryTypeRoundTripsThroughTheFile) {
    const QString key = kMain + "\\Types";
    const RegValue values[] = {
        RegValue::sz("tab\there, line\r\nbreak, back\\slash, nul\u0000cut, caf\u00E9"),
        RegValue::sz(""),
        RegValue::expandSz("%HOME%/x"),
        RegValue::fromDword(0xFFFFFFFFu),
        RegValue::binary(QByteArray("\x00\x01\xFF", 3)),
        RegValue::none(),
        RegValue::multiSz({"a", "", "b\tc"}),
        RegValue::multiSz({}),
    };
    for (size_t i = 0; i < std::size(values); ++i)
        ASSERT_TRUE(platform::Registry::setValue(HKEY_CURRENT_USER, key, QString("v%1").arg(i), values[i]));
    for (size_t i = 0; i < std::size(values); ++i) {
        const std::optional<RegValue> read =
            platform::Registry::queryValue(HKEY_CURRENT_USER, key, QString("v%1").arg(i));
        ASSERT_TRUE(read) << i;
        EXPECT_TRUE(*read == values[i]) << i;
    }
    EXPECT_FALSE(RegistryFile::parse(readAll(platform::Registry::fileOf(kMain))).damaged());
}

TEST_F(Registry, NamesCompareWithoutCaseAndKeepTheirFirstCase) {
    ASSERT_TRUE(platform::Registry::setValue(HKEY_CURRENT_USER, kMain + "\\Windows\\Main", "Left",
                                             RegValue::sz("1")));
    ASSERT_TRUE(platform::Registry::setValue(
        HKEY_CURRENT_USER, "SOFTWARE\\velmora software\\TAMVEX\\windows\\MAIN", "LEFT", RegValue::sz("2")));
    EXPECT_EQ(platform::Registry::queryValue(HKEY_CURRENT_USER, kMain + "\\WINDOWS\\main", "left")->text,
              "2");
    EXPECT_EQ(platform::Registry::subKeys(HKEY_CURRENT_USER, kMain), QStringList{"Windows"});
    EXPECT_EQ(platform::Registry::subKeys(HKEY_CURRENT_USER, kMain + "\\windows"), QStringList{"Main"});
    EXPECT_EQ(platform::Registry::valueNames(HKEY_CURRENT_USER, kMain + "\\Windows\\Main"),
              QStringList{"Left"});
    // One file for the program, whatever the case of the path that wrote it.
    EXPECT_EQ(QDir(platform::Registry::storeFolder() + "/Velmora Software").entryList(QDir::Files),
              QStringList{"Tamvex.settings"});
}

TEST_F(Registry, ProgramsKeepSeparateFilesAndKeysDeleteWithEverythingBelow) {
    ASSERT_TRUE(
        platform::Registry::setValue(HKEY_CURRENT_USER, kMain + "\\General", "TagCase", RegValue::sz("1")));
    ASSERT_TRUE(platform::Registry::setValue(HKEY_CURRENT_USER, kMain + "\\Plugins\\Wizard\\Sub", "X",
                                             RegValue::sz("1")));
    ASSERT_TRUE(
        platform::Registry::setValue(HKEY_CURRENT_USER, kFtp + "\\General", "Host", RegValue::sz("h")));
    EXPECT_NE(platform::Registry::fileOf(kMain), platform::Registry::fileOf(kFtp));

    EXPECT_TRUE(platform::Registry::deleteKey(HKEY_CURRENT_USER, kMain + "\\Plugins"));
    EXPECT_FALSE(platform::Registry::keyExists(HKEY_CURRENT_USER, kMain + "\\Plugins\\Wizard\\Sub"));
    EXPECT_TRUE(platform::Registry::keyExists(HKEY_CURRENT_USER, kMain + "\\General"));
    EXPECT_FALSE(platform::Registry::deleteKey(HKEY_CURRENT_USER, kMain + "\\Plugins"));

    EXPECT_TRUE(platform::Registry::deleteKey(HKEY_CURRENT_USER, kMain));
    EXPECT_FALSE(platform::Registry::keyExists(HKEY_CURRENT_USER, kMain));
    EXPECT_FALSE(platform::Registry::queryValue(HKEY_CURRENT_USER, kMain + "\\General", "TagCase"));
    EXPECT_EQ(platform::Registry::queryValue(HKEY_CURRENT_USER, kFtp + "\\General", "Host")->text, "h");
}

TEST_F(Registry, ValueAndKeyOperationsReportWhatTheyDid) {
    EXPECT_FALSE(platform::Registry::keyExists(HKEY_CURRENT_USER, kMain + "\\Empty"));
    EXPECT_TRUE(platform::Registry::createKey(HKEY_CURRENT_USER, kMain + "\\Empty\\Deeper"));
    EXPECT_TRUE(platform::Registry::keyExists(HKEY_CURRENT_USER, kMain + "\\Empty"));
    EXPECT_TRUE(platform::Registry::valueNames(HKEY_CURRENT_USER, kMain + "\\Empty\\Deeper").isEmpty());
    EXPECT_FALSE(platform::Registry::deleteValue(HKEY_CURRENT_USER, kMain + "\\Empty", "Missing"));
    ASSERT_TRUE(platform::Registry::setValue(HKEY_CURRENT_USER, kMain + "\\Empty", "V", RegValue::sz("x")));
    EXPECT_TRUE(platform::Registry::deleteValue(HKEY_CURRENT_USER, kMain + "\\Empty", "v"));
    EXPECT_FALSE(platform::Registry::queryValue(HKEY_CURRENT_USER, kMain + "\\Empty", "V"));
}

TEST_F(Registry, AChangeByAnotherWriterIsSeenOnTheNextRead) {
    ASSERT_TRUE(
        platform::Registry::setValue(HKEY_CURRENT_USER, kMain + "\\General", "A", RegValue::sz("old")));
    EXPECT_EQ(platform::Registry::queryValue(HKEY_CURRENT_USER, kMain + "\\General", "A")->text, "old");
    // Another process replaces the file, as every writer does.
    RegistryFile other = RegistryFile::parse(readAll(platform::Registry::fileOf(kMain)));
    other.setValue({"General"}, "A", RegValue::sz("new"));
    writeAll(platform::Registry::fileOf(kMain), other.serialize());
    EXPECT_EQ(platform::Registry::queryValue(HKEY_CURRENT_USER, kMain + "\\General", "A")->text, "new");
}

TEST_F(Registry, DamagedFilesReadAsFarAsTheyGoAndTheNextWriteKeepsACopy) {
    const QString file = platform::Registry::fileOf(kMain);
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList readable; // values of section General that survive
    };
    const Case cases[] = {
        {"garbage line",
         "VELMORA-SETTINGS\t1\nK\tGeneral\nS\tA\t1\n\x01\x02junk\nS\tB\t2\nEND\n",
         {"A", "B"}},
        {"cut short", "VELMORA-SETTINGS\t1\nK\tGeneral\nS\tA\t1\nS\tB\t2", {"A"}},
        {"bad key line", "VELMORA-SETTINGS\t1\nK\tGeneral\nS\tA\t1\nK\tbad\\q\nS\tB\t2\nEND\n", {"A"}},
        {"bad escape and utf-8",
         "VELMORA-SETTINGS\t1\nK\tGeneral\nS\tA\tx\\q\nS\tB\t\xFF\nS\tC\t3\nEND\n",
         {"C"}},
        {"no header", "K\tGeneral\nS\tA\t1\nEND\n", {"A"}},
        {"not ours at all", QByteArray("\x00\xFF\x10\n\n\t\t\\", 8), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& copy : damagedCopies(file))
            QFile::remove(QFileInfo(file).path() + "/" + copy);
        writeAll(file, c.bytes);
        EXPECT_EQ(platform::Registry::valueNames(HKEY_CURRENT_USER, kMain + "\\General"), c.readable);
        ASSERT_TRUE(
            platform::Registry::setValue(HKEY_CURRENT_USER, kMain + "\\General", "New", RegValue::sz("n")));
        const QStringList copies = damagedCopies(file);
        ASSERT_EQ(copies.size(), 1);
        EXPECT_EQ(readAll(QFileInfo(file).path() + "/" + copies[0]), c.bytes);
        EXPECT_FALSE(RegistryFile::parse(readAll(file)).damaged());
        EXPECT_EQ(platform::Registry::valueNames(HKEY_CURRENT_USER, kMain + "\\General"),
                  c.readable + QStringList{"New"});
        // A sound file gets no further copies.
        ASSERT_TRUE(
            platform::Registry::setValue(HKEY_CURRENT_USER, kMain + "\\General", "New", RegValue::sz("m")));
        EXPECT_EQ(damagedCopies(file).size(), 1);
    }
}

TEST_F(Registry, MachineTableIsReadOnlyAndOtherRootsHoldNothing) {
    EXPECT_EQ(platform::Registry::queryValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Internet Explorer",
                                             "Version")
                  ->text,
              "6.00.2900.0000");
    EXPECT_EQ(platform::Registry::queryValue(HKEY_LOCAL_MACHINE,
                                             "software\\microsoft\\windows\\currentversion", "version")
                  ->text,
              "Windows 98");
    EXPECT_FALSE(platform::Registry::setValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\X", "V", RegValue::sz("1")));
    EXPECT_FALSE(platform::Registry::deleteKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft"));
    EXPECT_TRUE(platform::Registry::keyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft"));
    EXPECT_FALSE(platform::Registry::setValue(HKEY_CLASSES_ROOT, ".htm", "", RegValue::sz("x")));
    EXPECT_FALSE(platform::Registry::queryValue(HKEY_CLASSES_ROOT, ".htm", ""));
}

TEST_F(Registry, KeysOutsideAProgramOrItsFolderAreRefused) {
    EXPECT_FALSE(platform::Registry::setValue(HKEY_CURRENT_USER, "Software\\Velmora Software", "V",
                                              RegValue::sz("1")));
    EXPECT_FALSE(
        platform::Registry::setValue(HKEY_CURRENT_USER, "Environment\\A\\B", "V", RegValue::sz("1")));
    // Key names that look like file paths stay inside the store's folder.
    ASSERT_TRUE(platform::Registry::setValue(HKEY_CURRENT_USER, "Software\\..\\..", "V", RegValue::sz("1")));
    ASSERT_TRUE(
        platform::Registry::setValue(HKEY_CURRENT_USER, "Software\\a/b\\c/../d", "V", RegValue::sz("1")));
    const QString root = QDir(platform::Registry::storeFolder()).canonicalPath();
    for (const QString key : {"Software\\..\\..", "Software\\a/b\\c/../d"}) {
        const QString file = QFileInfo(platform::Registry::fileOf(key)).canonicalFilePath();
        EXPECT_TRUE(file.startsWith(root + "/")) << file.toStdString();
        EXPECT_EQ(QFileInfo(file).dir().canonicalPath().section('/', 0, -2), root);
        EXPECT_EQ(platform::Registry::queryValue(HKEY_CURRENT_USER, key, "V")->text, "1");
    }
}

TEST_F(Registry, AWriteThatCannotBeStoredSaysSo) {
    // A plain file where the maker's folder belongs.
    QDir().mkpath(platform::Registry::storeFolder());
    writeAll(platform::Registry::storeFolder() + "/Velmora Software", "not a folder");
    EXPECT_FALSE(
        platform::Registry::setValue(HKEY_CURRENT_USER, kMain + "\\General", "V", RegValue::sz("1")));
    EXPECT_FALSE(platform::Registry::queryValue(HKEY_CURRENT_USER, kMain + "\\General", "V"));
}

TEST_F(Registry, ABatchWritesOnceAtItsEndAndReadsSeeItsChanges) {
    const QString key = kMain + "\\General";
    ASSERT_TRUE(platform::Registry::setValue(HKEY_CURRENT_USER, key, "Old", RegValue::sz("o")));
    const QString file = platform::Registry::fileOf(kMain);
    const QByteArray before = readAll(file);
    {
        platform::Registry::Batch outer;
        EXPECT_TRUE(platform::Registry::setValue(HKEY_CURRENT_USER, key, "A", RegValue::sz("1")));
        {
            platform::Registry::Batch inner;
            EXPECT_TRUE(platform::Registry::deleteValue(HKEY_CURRENT_USER, key, "Old"));
            EXPECT_FALSE(platform::Registry::deleteValue(HKEY_CURRENT_USER, key, "Old"));
            EXPECT_TRUE(inner.close());
        }
        EXPECT_EQ(platform::Registry::queryValue(HKEY_CURRENT_USER, key, "A")->text, "1");
        EXPECT_FALSE(platform::Registry::queryValue(HKEY_CURRENT_USER, key, "Old"));
        EXPECT_EQ(readAll(file), before);
        EXPECT_TRUE(outer.close());
    }
    EXPECT_EQ(platform::Registry::valueNames(HKEY_CURRENT_USER, key), QStringList{"A"});
    EXPECT_NE(readAll(file), before);
}

TEST_F(Registry, AStoreWithCrLfLineEndsReadsAsSound) {
    const QByteArray crlf =
        "VELMORA-SETTINGS\t1\r\nK\tGeneral\r\nS\tA\tone\r\nM\tL\tx\ty\r\nK\tWindows\r\nD\tN\t7\r\n"
        "END\r\n";
    const RegistryFile parsed = RegistryFile::parse(crlf);
    EXPECT_FALSE(parsed.damaged());
    EXPECT_EQ(parsed.subKeys({}), QStringList({"General", "Windows"}));
    EXPECT_EQ(parsed.value({"General"}, "A")->text, "one");
    EXPECT_EQ(parsed.value({"General"}, "L")->strings, QStringList({"x", "y"}));
    EXPECT_EQ(parsed.value({"Windows"}, "N")->dword, 7u);
    // An escaped CR inside a text stays part of it.
    EXPECT_EQ(RegistryFile::parse("VELMORA-SETTINGS\t1\nK\tG\nS\tA\tx\\r\r\nEND\n").value({"G"}, "A")->text,
              "x\r");

    const QString file = platform::Registry::fileOf(kMain);
    writeAll(file, crlf);
    ASSERT_TRUE(
        platform::Registry::setValue(HKEY_CURRENT_USER, kMain + "\\General", "B", RegValue::sz("two")));
    EXPECT_TRUE(damagedCopies(file).isEmpty());
    EXPECT_EQ(platform::Registry::valueNames(HKEY_CURRENT_USER, kMain + "\\General"),
              QStringList({"A", "L", "B"}));
}

TEST_F(Registry, ValuesAreFoundByNameAfterManyAddsAndDeletes) {
    RegistryFile file;
    for (int i = 0; i < 1000; ++i)
        file.setValue({"K"}, QString("Value%1").arg(i), RegValue::fromDword(quint32(i)));
    for (int i = 0; i < 1000; i += 2)
        ASSERT_TRUE(file.deleteValue({"k"}, QString("VALUE%1").arg(i)));
    file.setValue({"K"}, "value1", RegValue::sz("replaced"));
    const RegistryFile reread = RegistryFile::parse(file.serialize());
    EXPECT_EQ(reread.valueNames({"K"}).size(), 500);
    EXPECT_EQ(reread.valueNames({"K"}).first(), "Value1");
    EXPECT_EQ(reread.value({"K"}, "VALUE1")->text, "replaced");
    EXPECT_EQ(reread.value({"K"}, "value999")->dword, 999u);
    EXPECT_FALSE(reread.value({"K"}, "Value998"));
}

// Our own writes are remembered, so the next call need not parse the file
// again; a file replaced by another writer between them is still read.
TEST_F(Registry, AWriteKeepsWhatAnotherWriterStoredSinceOurLastWrite) {
    const QString key = kMain + "\\General";
    ASSERT_TRUE(platform::Registry::setValue(HKEY_CURRENT_USER, key, "Ours", RegValue::sz("1")));
    const QString file = platform::Registry::fileOf(kMain);
    RegistryFile other = RegistryFile::parse(readAll(file));
    other.setValue({"General"}, "Theirs", RegValue::sz("2"));
    writeAll(file, other.serialize());
    ASSERT_TRUE(platform::Registry::setValue(HKEY_CURRENT_USER, key, "Ours", RegValue::sz("3")));
    EXPECT_EQ(RegistryFile::parse(readAll(file)).valueNames({"General"}), QStringList({"Ours", "Theirs"}));
    EXPECT_EQ(platform::Registry::queryValue(HKEY_CURRENT_USER, key, "Theirs")->text, "2");
}

TEST_F(Registry, AnUnchangedFileIsNotParsedAgain) {
    const QString key = kMain + "\\General";
    ASSERT_TRUE(platform::Registry::setValue(HKEY_CURRENT_USER, key, "A", RegValue::sz("xyz")));
    const QString file = platform::Registry::fileOf(kMain);
    // Bytes changed in place with the size, inode and time kept: only a
    // reader that parses the file again sees them.
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &before), 0);
    QByteArray bytes = readAll(file);
    bytes.replace("xyz", "abc");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.write(bytes);
    }
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0), 0);
    EXPECT_EQ(platform::Registry::queryValue(HKEY_CURRENT_USER, key, "A")->text, "xyz");
    ASSERT_TRUE(platform::Registry::setValue(HKEY_CURRENT_USER, key, "B", RegValue::sz("1")));
    EXPECT_EQ(platform::Registry::queryValue(HKEY_CURRENT_USER, key, "A")->text, "xyz");
}

TEST_F(Registry, AStoreThatIsNotARegularFileIsRefusedWithoutWaiting) {
    const QString file = platform::Registry::fileOf(kMain);
    QDir().mkpath(QFileInfo(file).path());
    ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    EXPECT_FALSE(platform::Registry::queryValue(HKEY_CURRENT_USER, kMain + "\\General", "A"));
    EXPECT_FALSE(
        platform::Registry::setValue(HKEY_CURRENT_USER, kMain + "\\General", "A", RegValue::sz("1")));
    EXPECT_TRUE(platform::Registry::lastFailure().contains("not a regular file"));
    platform::Registry::Batch batch;
    EXPECT_TRUE(platform::Registry::setValue(HKEY_CURRENT_USER, kMain + "\\General", "A", RegValue::sz("1")));
    EXPECT_FALSE(batch.close());
    EXPECT_TRUE(QFileInfo(file).isFile() == false && QFileInfo(file).exists());
}

TEST_F(Registry, ABatchWaitsForAHeldLockOnceAndThenSaysWhy) {
    const QString file = platform::Registry::fileOf(kMain);
    QDir().mkpath(QFileInfo(file).path());
    QLockFile held(file + ".lock");
    ASSERT_TRUE(held.lock());
    platform::Registry::setLockWait(100);
    platform::Registry::Batch batch;
    // Each change is held back without taking the lock; the one write at the close waits for it.
    for (int i = 0; i < 50; ++i)
        EXPECT_TRUE(platform::Registry::setValue(HKEY_CURRENT_USER, kMain + "\\General",
                                                 QString("V%1").arg(i), RegValue::sz("x")));
    EXPECT_FALSE(batch.close());
    EXPECT_TRUE(platform::Registry::lastFailure().contains("lock"));
    EXPECT_FALSE(QFile::exists(file));
    held.unlock();
    EXPECT_TRUE(platform::Registry::setValue(HKEY_CURRENT_USER, kMain + "\\General", "V", RegValue::sz("x")));
    platform::Registry::setLockWait(3000);
}

TEST_F(Registry, CopiesLeftByKilledWritersAreRemovedOthersKept) {
    const QString file = platform::Registry::fileOf(kMain);
    const QString folder = QFileInfo(file).path();
    QDir().mkpath(folder);
    const QString self = QString::number(QCoreApplication::applicationPid());
    const QString dead = folder + "/Tamvex.settings.new-2147483000-abc";
    const QString live = folder + "/Tamvex.settings.new-" + self + "-fresh";
    const QString liveButOld = folder + "/Tamvex.settings.new-" + self + "-old";
    const QString usersOwn = folder + "/Tamvex.settings.backup";
    for (const QString& path : {dead, live, liveButOld, usersOwn})
        writeAll(path, "VELMORA-SETTINGS\t1\nEND\n");
    QFile old(liveButOld);
    ASSERT_TRUE(old.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        old.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    old.close();
    ASSERT_TRUE(platform::Registry::setValue(HKEY_CURRENT_USER, kMain + "\\General", "A", RegValue::sz("1")));
    EXPECT_FALSE(QFile::exists(dead));
    EXPECT_FALSE(QFile::exists(liveButOld));
    EXPECT_TRUE(QFile::exists(live));
    EXPECT_TRUE(QFile::exists(usersOwn));
    // A write leaves no copy of its own behind.
    EXPECT_EQ(QDir(folder).entryList({"Tamvex.settings.new-*"}, QDir::Files),
              QStringList({QFileInfo(live).fileName()}));
}
