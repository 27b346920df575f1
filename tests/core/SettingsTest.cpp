#include "core/Settings.h"

#include "core/ProcessEnding.h"
#include "platform/RegistryFile.h"
#include "platform/VbError.h"
#include "tests/support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace modMain;
using platform::HKEY_CURRENT_USER;
using platform::HKEY_LOCAL_MACHINE;
using platform::Program;
using platform::Registry;
using platform::RegValue;

namespace {

const QString kGeneral = QStringLiteral("Software\\Velmora Software\\Tamvex\\General");

class Settings : public ::testing::Test {
protected:
    void SetUp() override {
        QDir(Registry::storeFolder()).removeRecursively();
        BindSettings(Program::Tamvex);
    }
    void TearDown() override { BindSettings(Program::Tamvex); }
};

std::string s(const QString& text) {
    return text.toStdString();
}

// What the settings file holds now, read past the process's own view of it.
std::optional<QString> stored(const QString& section, const QString& name) {
    QFile file(SettingsFile());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const std::optional<RegValue> value =
        platform::RegistryFile::parse(file.readAll()).value({section}, name);
    return value ? std::optional(value->text) : std::nullopt;
}

// Holds the settings file's lock, as another program writing it would.
struct HeldLock {
    QLockFile lock{SettingsFile() + ".lock"};
    HeldLock() {
        QDir().mkpath(QFileInfo(SettingsFile()).path());
        lock.lock();
    }
};

} // namespace

TEST_F(Settings, ReadingRulesOfTheStore) {
    ASSERT_TRUE(SaveRegEntry(2000, "Empty", ""));
    EXPECT_EQ(s(GetRegEntry(2000, "Empty", "d")), " ");
    EXPECT_EQ(s(GetRegEntry("General", "Missing", "d")), "d");
    EXPECT_EQ(s(GetRegEntry("No Such Section", "Missing", 42)), "42");
    EXPECT_EQ(s(GetRegEntry("General", "Missing")), "");

    struct Case {
        const char* name;
        RegValue stored;
        const char* expected;
    };
    const Case cases[] = {
        {"1023 characters", RegValue::sz(QString(1023, 'x')), nullptr},
        {"1024 characters", RegValue::sz(QString(1024, 'x')), nullptr},
        {"a long path", RegValue::sz("/" + QString(4095, 'p')), nullptr},
        {"cut at NUL", RegValue::sz(QString::fromUtf8("ab\0cd", 5)), "ab"},
        {"blanks kept", RegValue::sz("  a  "), "  a  "},
        {"no expansion", RegValue::expandSz("%PATH%"), "%PATH%"},
        {"dword 261", RegValue::fromDword(261), "&h00000105"},
        {"dword 0", RegValue::fromDword(0), "&h00000000"},
        {"dword high", RegValue::fromDword(0xDEADBEEF), "&hDEADBEEF"},
        {"binary", RegValue::binary("\x01\x02"), ""},
        {"long binary", RegValue::binary(QByteArray(1025, 'b')), ""},
        {"none", RegValue::none(), ""},
        {"multi", RegValue::multiSz({"a", "b"}), ""},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Registry::setValue(HKEY_CURRENT_USER, kGeneral, c.name, c.stored));
        const QString expected = c.expected ? QString::fromUtf8(c.expected) : c.stored.text;
        EXPECT_EQ(s(GetRegEntry(2000, c.name, "default")), s(expected)) << c.name;
    }
}

TEST_F(Settings, ValuesAreWrittenAsText) {
    struct Case {
        QVariant data;
        const char* stored;
    };
    const Case cases[] = {
        {2, "2"},
        {-7, "-7"},
        {1.5, "1.5"},
        {qint64(5000000000), "5000000000"},
        {true, "1"},
        {false, "0"},
        {QString("text"), "text"},
        {QString(" padded "), " padded "},
        {QString(), " "},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(SaveRegEntry("General", "V", c.data));
        const auto value = Registry::queryValue(HKEY_CURRENT_USER, kGeneral, "V");
        ASSERT_TRUE(value);
        EXPECT_EQ(value->type, platform::RegType::Sz);
        EXPECT_EQ(s(value->text), c.stored);
    }
    EXPECT_EQ(s(GetRegEntry(2000, "Missing", 1.5)), "1.5");
}

TEST_F(Settings, SectionsByResourceNumberAndOtherRoots) {
    ASSERT_TRUE(SaveRegEntry(2020, "Left", 10));
    EXPECT_EQ(s(GetRegEntry("Windows\\Main", "Left", 0)), "10");
    EXPECT_TRUE(Registry::keyExists(HKEY_CURRENT_USER, "Software\\Velmora Software\\Tamvex\\Windows\\Main"));
    try {
        GetRegEntry(1999, "X", "d");
        FAIL() << "a section number without a string resource must raise";
    } catch (const platform::VbError& e) {
        EXPECT_EQ(e.number(), 326);
    }
    EXPECT_THROW(SaveRegEntry(1999, "X", "d"), platform::VbError);

    EXPECT_EQ(s(GetRegEntry("SOFTWARE\\Microsoft\\Internet Explorer", "Version", "0.00", HKEY_LOCAL_MACHINE)),
              "6.00.2900.0000");
    EXPECT_FALSE(SaveRegEntry("SOFTWARE\\Microsoft\\Internet Explorer", "Version", "1", HKEY_LOCAL_MACHINE));
    // Another root takes the section as a full key path.
    ASSERT_TRUE(SaveRegEntry("Software\\Velmora Software\\Tamvex\\Plugins\\X", "V", "1", HKEY_CURRENT_USER));
    EXPECT_EQ(s(GetRegEntry("Plugins\\X", "V")), "1");
}

TEST_F(Settings, CompanionProgramsUseTheirOwnKeyAndSections) {
    BindSettings(Program::TQFtp);
    ASSERT_TRUE(SaveRegEntry(2020, "Left", 5));
    EXPECT_TRUE(Registry::keyExists(HKEY_CURRENT_USER,
                                    "Software\\Velmora Software\\Tamvex FTP Client\\Windows\\FTP"));
    EXPECT_THROW(GetRegEntry(2003, "URL0"), platform::VbError); // the FTP client keeps no addresses

    ASSERT_TRUE(Registry::setValue(HKEY_CURRENT_USER,
                                   "Software\\Velmora Software\\Tamvex Image Mapper\\General", "D",
                                   RegValue::fromDword(1)));
    BindSettings(Program::TQMapper);
    EXPECT_EQ(s(GetRegEntry(2000, "D", "x")), "");
    ASSERT_TRUE(SaveRegEntry(2020, "Top", 3));
    EXPECT_EQ(s(GetRegEntry("Windows\\Mapper", "Top")), "3");
    BindSettings(Program::Tamvex);
    EXPECT_EQ(s(GetRegEntry(2020, "Top", "none")), "none");
}

TEST_F(Settings, DeletingTheMainProgramsSettingsKeepsTheCompanions) {
    ASSERT_TRUE(SaveRegEntry(2000, "TagCase", 1));
    ASSERT_TRUE(SaveRegEntry(2052, "ProjectFile", "/p.tqp"));
    ASSERT_TRUE(SaveRegEntry("Plugins\\Some Plugin\\Deep", "V", "1"));
    for (Program companion : {Program::TQFtp, Program::TQMapper, Program::TQStyleEditor}) {
        BindSettings(companion);
        ASSERT_TRUE(SaveRegEntry(2000, "Kept", "yes"));
    }
    BindSettings(Program::Tamvex);
    DeleteSettings();
    EXPECT_EQ(s(GetRegEntry(2000, "TagCase", "gone")), "gone");
    EXPECT_EQ(s(GetRegEntry(2052, "ProjectFile", "gone")), "gone");
    EXPECT_FALSE(Registry::keyExists(HKEY_CURRENT_USER, "Software\\Velmora Software\\Tamvex\\Plugins"));
    for (Program companion : {Program::TQFtp, Program::TQMapper, Program::TQStyleEditor}) {
        BindSettings(companion);
        EXPECT_EQ(s(GetRegEntry(2000, "Kept", "gone")), "yes");
    }
    BindSettings(Program::Tamvex);
    DeleteSettings(); // a missing key is no error
}

TEST_F(Settings, RecentAddresses) {
    EXPECT_EQ(s(GetMRURLs()), "");
    ASSERT_TRUE(SaveRegEntry(2003, "URL0", "a"));
    ASSERT_TRUE(SaveRegEntry(2003, "URL1", "b"));
    ASSERT_TRUE(SaveRegEntry(2003, "URL2", "c"));
    UpdateMRURLs("B");
    EXPECT_EQ(s(GetMRURLs()), "B;a;c");
    UpdateMRURLs("d");
    EXPECT_EQ(s(GetMRURLs()), "d;B;a;c");
    for (int i = 4; i < 20; ++i)
        EXPECT_EQ(s(GetRegEntry(2003, QString("URL%1").arg(i), "missing")), " ") << i;
    UpdateMRURLs("   ");
    UpdateMRURLs("");
    EXPECT_EQ(s(GetMRURLs()), "d;B;a;c");
}

TEST_F(Settings, RecentAddressesKeepTwentyAndMoveTheOldestToTheTop) {
    for (int i = 19; i >= 0; --i)
        UpdateMRURLs(QString("u%1").arg(i));
    QStringList expected;
    for (int i = 0; i < 20; ++i)
        expected += QString("u%1").arg(i);
    EXPECT_EQ(s(GetMRURLs()), s(expected.join(';')));
    UpdateMRURLs("U19");
    expected.removeLast();
    expected.prepend("U19");
    EXPECT_EQ(s(GetMRURLs()), s(expected.join(';')));
    UpdateMRURLs("new");
    expected.removeLast();
    expected.prepend("new");
    EXPECT_EQ(s(GetMRURLs()), s(expected.join(';')));
    // A blank entry ends the list.
    ASSERT_TRUE(SaveRegEntry(2003, "URL2", ""));
    EXPECT_EQ(s(GetMRURLs()), s(expected.mid(0, 2).join(';')));
}

// The list fills every address box: a password typed in an address never
// reaches it, and one an earlier release stored leaves the store when the
// list is read.
TEST_F(Settings, RecentAddressesKeepNoPassword) {
    ASSERT_TRUE(SaveRegEntry(2003, "URL0", "ftp://old:secret@example.org/"));
    ASSERT_TRUE(SaveRegEntry(2003, "URL1", "http://example.org/"));
    EXPECT_EQ(s(GetMRURLs()), "ftp://old@example.org/;http://example.org/");
    EXPECT_EQ(s(GetRegEntry(2003, "URL0")), "ftp://old@example.org/");
    UpdateMRURLs("http://reader:p4ss@example.org/");
    UpdateMRURLs("http://reader:other@example.org/"); // the same address once its password is gone
    EXPECT_EQ(s(GetMRURLs()), "http://reader@example.org/;ftp://old@example.org/;http://example.org/");
    EXPECT_EQ(s(GetRegEntry(2003, "URL0")), "http://reader@example.org/");
}

// Helper run in a second process by the test below: it binds the store to
// the first process's folder, checks what the first wrote, and answers.
TEST(SettingsChildProcess, ReadsAndWrites) {
    const QByteArray folder = qgetenv("TAMVEX_SETTINGS_CHILD_CONFIG");
    if (folder.isEmpty())
        GTEST_SKIP() << "runs only as the second process of SettingsAcrossProcesses";
    qputenv("XDG_CONFIG_HOME", folder);
    EXPECT_EQ(s(GetRegEntry(2000, "FromParent", "missing")), "hello");
    EXPECT_TRUE(SaveRegEntry(2000, "FromChild", "world"));
}

namespace {

// Runs the helper cases of `suite` in a second process of this test
// program, handing it this process's settings folder in `variable`.
void runSecondProcess(const char* suite, const char* variable) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(variable, qEnvironmentVariable("XDG_CONFIG_HOME"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=%1.*").arg(suite)});
    ASSERT_TRUE(child.waitForFinished(testenv::kWaitMs));
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
}

} // namespace

TEST_F(Settings, WrittenByOneProcessAreReadByTheNext) {
    ASSERT_TRUE(SaveRegEntry(2000, "FromParent", "hello"));
    runSecondProcess("SettingsChildProcess", "TAMVEX_SETTINGS_CHILD_CONFIG");
    EXPECT_EQ(s(GetRegEntry(2000, "FromChild", "missing")), "world");
}

// Settings written as a batch are handed to the thread that writes the file:
// read at once in the process, in the file once it could be written, the
// later of two values for one name kept.
TEST_F(Settings, ABatchIsReadAtOnceAndReachesTheFileBehindAHeldLock) {
    ASSERT_TRUE(SaveRegEntry("General", "Kept", "before"));
    auto held = std::make_unique<HeldLock>();
    EXPECT_EQ(s(SaveRegEntries([] {
                  SaveRegEntry("General", "LastFile", "/a.html");
                  SaveRegEntry("General", "Kept", "first");
              })),
              "");
    EXPECT_EQ(s(SaveRegEntries([] { SaveRegEntry("General", "Kept", "second"); })), "");
    EXPECT_EQ(s(GetRegEntry("General", "LastFile")), "/a.html");
    EXPECT_EQ(s(GetRegEntry("General", "Kept")), "second");
    EXPECT_EQ(stored("General", "Kept"), "before") << "the file waits for the lock";
    held.reset();
    EXPECT_EQ(s(WaitForSettingsWrites()), "");
    EXPECT_EQ(stored("General", "LastFile"), "/a.html");
    EXPECT_EQ(stored("General", "Kept"), "second");
}

// Helper run in a second process by the test below: it sets a value and
// ends at once, the way the programs end.
TEST(SettingsEndingProcess, SetsAndEnds) {
    const QByteArray folder = qgetenv("TAMVEX_SETTINGS_ENDING_CONFIG");
    if (folder.isEmpty())
        GTEST_SKIP() << "runs only as the second process of AnEndingRightAfterASetKeepsItInTheFile";
    qputenv("XDG_CONFIG_HOME", folder);
    const QString failure = SaveRegEntries([] { SaveRegEntry("General", "LastFile", "/ended.html"); });
    EndProcessOnceWritten(failure.isEmpty() ? 0 : 3);
}

TEST_F(Settings, AnEndingRightAfterASetKeepsItInTheFile) {
    runSecondProcess("SettingsEndingProcess", "TAMVEX_SETTINGS_ENDING_CONFIG");
    EXPECT_EQ(stored("General", "LastFile"), "/ended.html");
}

// A batch that cannot be written is told: at once when the folder may not
// be written, else by the next batch once the write that failed is given up
// (and the value read is the stored one again), or by the ending's wait.
TEST_F(Settings, AWriteThatFailsIsToldNeverPassedAsSuccess) {
    const QString folder = QFileInfo(SettingsFile()).path();
    ASSERT_TRUE(SaveRegEntry("General", "Kept", "before"));
    {
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
        const QString failure = SaveRegEntries([] { SaveRegEntry("General", "Kept", "lost"); });
        ::chmod(QFile::encodeName(folder).constData(), 0700);
        EXPECT_TRUE(failure.startsWith("The settings file " + SettingsFile() + " could not be written: "))
            << s(failure);
        EXPECT_TRUE(failure.contains("read-only")) << s(failure);
        EXPECT_EQ(s(GetRegEntry("General", "Kept")), "before");
    }
    Registry::setLockWait(100);
    {
        HeldLock held;
        EXPECT_EQ(s(SaveRegEntries([] { SaveRegEntry("General", "Kept", "lost"); })), "");
        EXPECT_TRUE(
            QTest::qWaitFor([] { return GetRegEntry("General", "Kept") == "before"; }, testenv::kWaitMs));
    }
    const QString told = SaveRegEntries([] { SaveRegEntry("General", "Other", "x"); });
    EXPECT_TRUE(told.contains("lock")) << s(told);
    EXPECT_EQ(s(WaitForSettingsWrites()), "") << "told once";
    {
        HeldLock held;
        EXPECT_EQ(s(SaveRegEntries([] { SaveRegEntry("General", "Kept", "lost"); })), "");
        const QString atTheEnd = WaitForSettingsWrites();
        EXPECT_TRUE(atTheEnd.contains("lock")) << s(atTheEnd);
    }
    Registry::setLockWait(3000);
    EXPECT_EQ(stored("General", "Kept"), "before");
    EXPECT_EQ(stored("General", "Other"), "x");
}
