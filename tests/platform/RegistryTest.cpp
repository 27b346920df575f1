/*
 * Tests the per-user settings store, which keeps registry-style keys in files: each program key
 * under the user root maps to a file of its own, whose text format RegistryFile parses and
 * serializes. The cases cover how values and names round trip, deletion, changes made by other
 * writers, damaged files salvaged with one kept copy, batches that write once, the lock, leftover
 * temporary copies, and files or folders the user may not change. Every case starts from a store
 * folder that the fixture has removed.
 */
#include "platform/Registry.h"

#include "platform/RegistryFile.h"
#include "tests/support/FileSystemFixtures.h"
#include "tests/support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSaveFile>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using platform::HKEY_CLASSES_ROOT;
using platform::HKEY_CURRENT_USER;
using platform::HKEY_LOCAL_MACHINE;
using platform::RegistryFile;
using platform::RegValue;

namespace {

// The main program's key and a second program's key, which must land in different files.
const QString kMain = QStringLiteral("Software\\Velmora Software\\Tamvex");
const QString kFtp = QStringLiteral("Software\\Velmora Software\\Tamvex FTP Client");

// A missing or unopenable file reads as no bytes, so a check against it fails instead of stopping
// the test.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes through QSaveFile, which replaces the file whole on commit, as any other writer of the
// store does; the folder is made first, since the store may not have made it yet.
void writeAll(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    ASSERT_TRUE(f.commit());
}

// Lists the copies kept of a damaged file, named after the file with a .damaged- suffix.
QStringList damagedCopies(const QString& file) {
    const QFileInfo info(file);
    return QDir(info.path()).entryList({info.fileName() + ".damaged-*"}, QDir::Files);
}

// Every case starts from an empty store, also when the cases share a process.
class Registry : public ::testing::Test {
protected:
    // Removing the whole folder also clears the copies, locks, fifos and folders a case leaves
    // beside the file.
    void SetUp() override { QDir(platform::Registry::storeFolder()).removeRecursively(); }
};

} // namespace

// Each value type, with tabs, CR-LF, backslashes and a non-ASCII letter in text, empty text, empty
// and non-empty lists and an all-ones DWORD, must read back equal, and the file written must parse
// as sound.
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

// The second write gives every part of the path and the name in another case: it replaces the same
// value, while the listings keep the case of the first write, Windows, Main and Left.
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

// Deleting Plugins removes its whole subtree but keeps its sibling General, and a second delete of
// the gone key reports false. Deleting the program key itself leaves nothing of the main program,
// while the other program's file still holds Host.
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

// createKey makes the missing parent too; deleteValue matches the name without case and reports
// false when nothing was there.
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
    // The read sees new, so the copy remembered after the store's own write is not served once the
    // file has been replaced.
    EXPECT_EQ(platform::Registry::queryValue(HKEY_CURRENT_USER, kMain + "\\General", "A")->text, "new");
}

// Each damaged input reads as far as the parser gets: an unreadable line is skipped, a cut end or
// a bad key line loses what follows it, and a value with a bad escape or invalid UTF-8 is lost
// alone. The first write afterwards keeps the original bytes as one .damaged- copy and writes a
// sound file holding the survivors and the new value.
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
        // Copies left by the previous case are removed first, so the one copy counted belongs to
        // this case.
        for (const QString& copy : damagedCopies(file))
            QFile::remove(QFileInfo(file).path() + "/" + copy);
        writeAll(file, c.bytes);
        EXPECT_EQ(platform::Registry::valueNames(HKEY_CURRENT_USER, kMain + "\\General"), c.readable);
        ASSERT_TRUE(
            platform::Registry::setValue(HKEY_CURRENT_USER, kMain + "\\General", "New", RegValue::sz("n")));
        const QStringList copies = damagedCopies(file);
        ASSERT_EQ(copies.size(), 1);
        // The copy holds the damaged bytes exactly as they were written.
        EXPECT_EQ(readAll(QFileInfo(file).path() + "/" + copies[0]), c.bytes);
        EXPECT_FALSE(RegistryFile::parse(readAll(file)).damaged());
        EXPECT_EQ(platform::Registry::valueNames(HKEY_CURRENT_USER, kMain + "\\General"),
                  c.readable + QStringList{"New"});
        // A sound file gets no further copies.
        ASSERT_TRUE(
            platform::Registry::setValue(HKEY_CURRENT_USER, kMain + "\\General", "New", RegValue::sz("m")));
        // Writing over a sound file makes no further copy, so the count stays at one.
        EXPECT_EQ(damagedCopies(file).size(), 1);
    }
}

// The machine root answers from a fixed table matched without case, and refuses writes and
// deletes; the classes root holds nothing and refuses writes.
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

// The maker's folder alone and a key not under Software are refused. Keys whose parts hold .. or
// slashes are still stored, and their file must lie inside the store folder, two levels below it.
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
        // The parent of the file's folder is the store root itself, so the parts did not climb out
        // or add levels.
        EXPECT_EQ(QFileInfo(file).dir().canonicalPath().section('/', 0, -2), root);
        EXPECT_EQ(platform::Registry::queryValue(HKEY_CURRENT_USER, key, "V")->text, "1");
    }
}

// A plain file where the maker's folder belongs keeps the store from making that folder: setValue
// reports false, and the value is not remembered for a later read either.
TEST_F(Registry, AWriteThatCannotBeStoredSaysSo) {
    // A plain file where the maker's folder belongs.
    QDir().mkpath(platform::Registry::storeFolder());
    writeAll(platform::Registry::storeFolder() + "/Velmora Software", "not a folder");
    EXPECT_FALSE(
        platform::Registry::setValue(HKEY_CURRENT_USER, kMain + "\\General", "V", RegValue::sz("1")));
    EXPECT_FALSE(platform::Registry::queryValue(HKEY_CURRENT_USER, kMain + "\\General", "V"));
}

// Inside a batch, changes are seen by reads at once, but the file keeps its old bytes until the
// outermost batch closes; the inner close reports success without writing.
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
            // Old is already gone within the batch, so the second delete finds nothing.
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

// Lines ending in CR-LF parse as sound, with S, M and D lines giving text, list and DWORD values;
// a write afterwards leaves no damaged copy and keeps the order A, L, B.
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

// A thousand values, half of them deleted by names in another case, then one replaced under a
// lower-case name. After a serialize and a parse, the survivors keep their order, the replaced
// value keeps its first name Value1, and deleted names stay gone.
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

// The file is changed in place and its times are put back, so only a store that parsed it again
// would show abc. Both the read and the write after it still give xyz, so the remembered copy is
// used while the file looks unchanged.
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
    // For utimensat, times[0] is the access time and times[1] the modification time; both go back
    // to what stat read before the write.
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0), 0);
    EXPECT_EQ(platform::Registry::queryValue(HKEY_CURRENT_USER, key, "A")->text, "xyz");
    ASSERT_TRUE(platform::Registry::setValue(HKEY_CURRENT_USER, key, "B", RegValue::sz("1")));
    EXPECT_EQ(platform::Registry::queryValue(HKEY_CURRENT_USER, key, "A")->text, "xyz");
}

// An open for reading of a fifo blocks until a writer comes. The store refuses it at once, in a
// read, in a write and at a batch's close, and leaves the fifo where it is.
TEST_F(Registry, AStoreThatIsNotARegularFileIsRefusedWithoutWaiting) {
    const QString file = platform::Registry::fileOf(kMain);
    QDir().mkpath(QFileInfo(file).path());
    ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    EXPECT_FALSE(platform::Registry::queryValue(HKEY_CURRENT_USER, kMain + "\\General", "A"));
    EXPECT_FALSE(
        platform::Registry::setValue(HKEY_CURRENT_USER, kMain + "\\General", "A", RegValue::sz("1")));
    EXPECT_TRUE(platform::Registry::lastFailure().contains("not a regular file"));
    platform::Registry::Batch batch;
    // Inside a batch the change is only held back, so it succeeds; the failure shows when close
    // tries to write.
    EXPECT_TRUE(platform::Registry::setValue(HKEY_CURRENT_USER, kMain + "\\General", "A", RegValue::sz("1")));
    EXPECT_FALSE(batch.close());
    EXPECT_TRUE(QFileInfo(file).isFile() == false && QFileInfo(file).exists());
}

// With the lock held by another QLockFile, the batch's single write waits the 100 set here, then
// fails naming the lock and makes no file. The wait is set back to 3000 at the end for the cases
// that follow.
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
    // Once the lock is free, a plain write succeeds again.
    EXPECT_TRUE(platform::Registry::setValue(HKEY_CURRENT_USER, kMain + "\\General", "V", RegValue::sz("x")));
    platform::Registry::setLockWait(3000);
}

// Temporary copies named .new-<pid>-<tag> are removed when that process no longer runs, or when
// the copy is old even though its pid lives. A fresh copy of a live process and any other file
// beside the store are kept.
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
    // Moving the copy's modification time an hour back is all that makes it stale, since its pid
    // is this live process.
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

namespace {

// Returns whether chmod succeeded, so a case can assert on the setup it makes.
bool changeMode(const QString& path, mode_t mode) {
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// Returns whether chown succeeded; only root can give a file to another user.
bool giveTo(const QString& path, uid_t uid, gid_t gid) {
    return ::chown(QFile::encodeName(path).constData(), uid, gid) == 0;
}

// What must stay as it was of an entry the store may not change.
struct EntryState {
    bool exists = false;
    mode_t mode = 0;
    uid_t owner = 0;
    QByteArray bytes;

    // lstat judges the entry itself, not what a link points to; for a missing entry the fields
    // stay zero.
    explicit EntryState(const QString& path) {
        struct stat st {};
        exists = ::lstat(QFile::encodeName(path).constData(), &st) == 0;
        mode = st.st_mode;
        owner = st.st_uid;
        QFile file(path);
        // Read past the mode when the test runs as root; an ordinary user
        // compares what the mode lets it read.
        if (S_ISREG(mode) && file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
    }
    // Compares whether the entry exists, its full st_mode (type and permission bits), its owner
    // and its bytes.
    bool operator==(const EntryState&) const = default;
};

} // namespace

// A settings file or folder that the user cannot read, or that its owner
// made read-only, or that is another user's: reads give nothing from it,
// a change is refused saying why, and the file and folder keep their bytes,
// mode and owner. Root reads past a mode, so that case needs an ordinary
// user; only root can give a file to another user.
TEST_F(Registry, AStoreTheUserMayNotReadOrChangeIsLeftAsItIsAndSaysWhy) {
    const bool root = ::geteuid() == 0;
    const passwd* nobody = ::getpwnam("nobody");
    // Both cases that need another user run only as root with a nobody account; the text doubles
    // as the reason printed when they are skipped.
    const char* needsOtherUser = root && nobody ? nullptr : "only root can give a file to another user";
    const QString key = kMain + "\\General";
    const QString file = platform::Registry::fileOf(kMain);
    const QString folder = QFileInfo(file).path();
    struct Case {
        const char* name;
        const char* skipped; // why the case cannot run here, or nullptr
        std::function<bool()> make;
        QString entry;          // what must stay as it was
        const char* unreadable; // what the store says of reading it ("" readable)
        const char* failure;    // what a change's failure says
    };
    const Case cases[] = {
        {"a file of mode 0000", root ? "root reads a file of any mode" : nullptr,
         [&] { return changeMode(file, 0); }, file, "Permission denied", "read-only"},
        {"a folder at the file's name", nullptr, [&] { return QFile::remove(file) && QDir().mkdir(file); },
         file, "a folder stands at its name", "a folder stands at its name"},
        {"a read-only file", nullptr, [&] { return changeMode(file, 0444); }, file, "", "it is read-only"},
        {"a read-only folder", nullptr, [&] { return changeMode(folder, 0555); }, folder, "",
         "Velmora Software is read-only"},
        {"another user's file", needsOtherUser,
         [&] { return giveTo(file, nobody->pw_uid, nobody->pw_gid) && changeMode(file, 0600); }, file, "",
         "Permission denied: it belongs to another user"},
        {"another user's folder", needsOtherUser,
         [&] { return giveTo(folder, nobody->pw_uid, nobody->pw_gid); }, folder, "",
         "Permission denied: its folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.skipped) {
            std::cout << "Case not run, " << c.name << ": " << c.skipped << "\n";
            continue;
        }
        // Each case starts from a file the store wrote, holding Kept, before it is made unusable.
        ASSERT_TRUE(platform::Registry::setValue(HKEY_CURRENT_USER, key, "Kept", RegValue::sz("yes")));
        ASSERT_TRUE(c.make());
        const EntryState before(c.entry);
        // unreadable gives the reason a read gets nothing; an empty answer means Kept must still
        // be read.
        EXPECT_EQ(platform::Registry::unreadable(kMain).toStdString(), c.unreadable);
        EXPECT_EQ(platform::Registry::queryValue(HKEY_CURRENT_USER, key, "Kept").has_value(),
                  *c.unreadable == 0);
        EXPECT_FALSE(platform::Registry::setValue(HKEY_CURRENT_USER, key, "New", RegValue::sz("x")));
        EXPECT_TRUE(platform::Registry::lastFailure().contains(c.failure))
            << platform::Registry::lastFailure().toStdString();
        // The same change inside a batch is taken when made and fails only at the close.
        platform::Registry::Batch batch;
        platform::Registry::setValue(HKEY_CURRENT_USER, key, "New", RegValue::sz("x"));
        EXPECT_FALSE(batch.close());
        EXPECT_TRUE(EntryState(c.entry) == before);
        // Put back for the next case.
        giveTo(folder, ::getuid(), ::getgid());
        changeMode(folder, 0700);
        // removeRecursively clears the case where a folder stands at the file's name;
        // QFile::remove clears the file in the other cases.
        QDir(file).removeRecursively();
        QFile::remove(file);
    }
}

// The lock file cannot be written on a full disk: the failure says so, not
// that another program holds the lock.
TEST_F(Registry, ALockThatCannotBeMadeOnAFullDiskSaysTheDiskIsFull) {
    // A small file system mounted for the test, filled before the write, so that even the lock
    // file cannot be made.
    testenv::SmallFileSystem disk(testenv::makeTempDir("full-config"), 64);
    if (!disk.usable())
        GTEST_SKIP() << "a small tmpfs cannot be mounted here (root with the right to mount is needed)";
    // XDG_CONFIG_HOME moves the store onto the small disk; it is put back right after the failure
    // is read, before the expectations.
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(disk.path()));
    const QString file = platform::Registry::fileOf(kMain);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    ASSERT_TRUE(disk.fill());
    const bool stored =
        platform::Registry::setValue(HKEY_CURRENT_USER, kMain + "\\General", "V", RegValue::sz("1"));
    const QString failure = platform::Registry::lastFailure();
    qputenv("XDG_CONFIG_HOME", saved);
    EXPECT_FALSE(stored);
    // The failure must hold the C library's own text for ENOSPC, built with strerror, since that
    // text depends on the library and its locale.
    EXPECT_TRUE(failure.contains(QString::fromLocal8Bit(std::strerror(ENOSPC)))) << failure.toStdString();
    EXPECT_FALSE(failure.contains("another program")) << failure.toStdString();
}
