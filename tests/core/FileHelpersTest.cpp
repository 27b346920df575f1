/*
 * Tests file helpers against real temporary folders. WriteWholeFile and ReadWholeFile must
 * round-trip text byte for byte, and must raise VbError numbers on failure without harming an
 * existing file. RunAndWait must block until the program ends. ShowFileProperties must fall back
 * to FilePropertiesDialog without holding up its caller.
 */
#include "core/FileHelpers.h"

#include "core/FilePropertiesDialog.h"
#include "platform/UiSeam.h"
#include "platform/VbError.h"
#include "tests/core/QtPrinters.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

using namespace modMain;

namespace {

void writeBytes(const QString& path, const QByteArray& bytes) {
    // Parent folders are made first. The ASSERT inside a void helper ends only the helper, not the
    // test.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readBytes(const QString& path) {
    QFile file(path);
    // A missing file reads as the marker "<missing>", so it can't pass for an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

int errorNumberOf(const std::function<void()>& action) {
    // Returns the number of a thrown VbError, or 0 when nothing is thrown. Any other exception
    // goes on to the test.
    try {
        action();
    } catch (const platform::VbError& error) {
        return error.number();
    }
    return 0;
}

} // namespace

TEST(WholeFile, WritesExactBytesAndReadsThemBack) {
    const QString folder = testenv::makeTempDir("whole");
    // Line ends are kept as written, and a character above 127 becomes a single byte. No line end
    // is added.
    const std::pair<QString, QByteArray> cases[] = {
        {"", ""},
        {"no line end", "no line end"},
        {"two\r\nlines\r\n", "two\r\nlines\r\n"},
        {QString::fromLatin1("caf\xe9"), "caf\xe9"},
    };
    for (const auto& [text, bytes] : cases) {
        WriteWholeFile(folder + "/f.txt", text);
        EXPECT_EQ(readBytes(folder + "/f.txt"), bytes);
        EXPECT_EQ(ReadWholeFile(folder + "/f.txt"), text);
    }
}

TEST(WholeFile, AFailedWriteLeavesTheOldFileAndReportsTheError) {
    const QString folder = testenv::makeTempDir("guarded");
    writeBytes(folder + "/locked.html", "precious");
    // With only owner read permission the write fails with 70, and the check after it shows that
    // the old bytes survived.
    QFile::setPermissions(folder + "/locked.html", QFileDevice::ReadOwner);
    EXPECT_EQ(errorNumberOf([&] { WriteWholeFile(folder + "/locked.html", "new"); }), 70);
    EXPECT_EQ(readBytes(folder + "/locked.html"), "precious");
    EXPECT_EQ(errorNumberOf([&] { WriteWholeFile(folder + "/missing/x.html", "new"); }), 76);
    EXPECT_EQ(errorNumberOf([&] { WriteWholeFile(folder, "new"); }), 75);
}

TEST(WholeFile, ReadingAMissingFileRaisesFileNotFound) {
    const QString folder = testenv::makeTempDir("reading");
    EXPECT_EQ(errorNumberOf([&] { ReadWholeFile(folder + "/none.txt"); }), 53);
    EXPECT_EQ(errorNumberOf([&] { ReadWholeFile(folder + "/no/none.txt"); }), 76);
}

TEST(RunAndWait, ReturnsOnlyWhenTheProgramHasEnded) {
    const QString folder = testenv::makeTempDir("run");
    // The file is read right after the call, so the test passes only if RunAndWait waited for the
    // shell to finish.
    RunAndWait("/bin/sh -c \"echo done > '" + folder + "/out.txt'\"");
    EXPECT_EQ(readBytes(folder + "/out.txt"), "done\n");
    RunAndWait(folder + "/no-such-program --flag"); // returns at once
    RunAndWait("");
}

TEST(ShowFileProperties, WithoutAFileManagerOurDialogShowsTheFacts) {
    // With no session bus address the file manager can't be asked, so the dialog shows at once.
    // The handler reads its values and accepts.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    platform::ScriptedUi ui;
    const QString folder = testenv::makeTempDir("props");
    writeBytes(folder + "/page.html", QByteArray(2048, 'x'));
    QString size, name;
    ui.onDialog([&](QDialog& d) {
        auto& dialog = static_cast<FilePropertiesDialog&>(d);
        size = dialog.valueOf("Size:");
        name = dialog.valueOf("Name:");
        return int(QDialog::Accepted);
    });
    ShowFileProperties(folder + "/page.html");
    EXPECT_EQ(ui.dialogNames(), QStringList({"FilePropertiesDialog"}));
    EXPECT_EQ(name, "page.html");
    EXPECT_TRUE(size.contains("2,048 bytes")) << size.toStdString();
}

// The file manager is asked on the session bus and answers late, then
// fails: the caller goes on meanwhile, and our dialog shows once the call
// has failed.
TEST(ShowFileProperties, TheCallerGoesOnWhileTheFileManagerIsAskedAndOurDialogShowsShouldItFail) {
    const QString folder = testenv::makeTempDir("bus");
    writeBytes(folder + "/page.html", "x");
    // A stand-in bus call first on the path: it says it was made, waits to
    // be told, and fails.
    const QByteArray here = folder.toUtf8();
    // The script marks the call as made, then checks every 0.05 s, up to 2400 times, for the fail
    // file before exiting 1.
    writeBytes(folder + "/bin/dbus-send",
               "#!/bin/sh\ntouch '" + here + "/asked'\ni=0\nwhile [ ! -e '" + here +
                   "/fail' ] && [ $i -lt 2400 ]; do sleep 0.05; i=$((i+1)); done\nexit 1\n");
    QFile::setPermissions(folder + "/bin/dbus-send", QFile::ReadOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    // The script's folder goes first on PATH so that this dbus-send is the one run. The bus
    // address points into the test folder, where nothing listens.
    qputenv("PATH", here + "/bin:" + path);
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + here + "/no-bus");
    platform::ScriptedUi ui;
    ui.onDialog([](QDialog&) { return int(QDialog::Accepted); });

    ShowFileProperties(folder + "/page.html");
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(folder + "/asked"); }, testenv::kWaitMs));
    EXPECT_EQ(ui.dialogNames(), QStringList()) << "no dialog while the file manager may answer";
    writeBytes(folder + "/fail", "");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ui.dialogNames().isEmpty(); }, testenv::kWaitMs));
    EXPECT_EQ(ui.dialogNames(), QStringList({"FilePropertiesDialog"}));
    // PATH and the bus address are restored, because the process environment is shared by later
    // tests.
    qputenv("PATH", path);
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
}
