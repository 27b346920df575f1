/*
 * Exercises the FTP window's transfer commands against a pyftpdlib fixture server and local
 * temporary folders: the transfer mode text, selected-file lists with sizes, put and get, viewing
 * and running remote copies from a private folder, viewing and running local files, stopping a
 * queue mid-download, and choosing the desktop text editor from XDG default lists. The
 * TransferWindow fixture replaces document opening, program starting and the text editor lookup
 * with fakes that record each request. Its transfer-window hook records the mode, source, target
 * and direction, then runs the queue at once, so a test can check files, lists and log lines as
 * soon as a command returns.
 */
#include "Dev/TQFtp/TransferCommands.h"

#include "Dev/TQFtp/LocalLists.h"
#include "Dev/TQFtp/RemoteSession.h"
#include "Dev/TQFtp/frmXFer.h"
#include "FtpWindow.h"
#include "controls/Coolbar.h"
#include "core/WorkInFlight.h"
#include "projects/shared/clsInternetConnection.h"
#include "tests/core/QtPrinters.h"
#include "tests/support/FakeOnlineProbe.h"
#include "tests/support/FixtureServer.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTabBar>
#include <QThread>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utility>

using ftp::ServerChoice;

namespace {

// One recorded StartProgram call: the program and its arguments, kept apart as the starter
// receives them.
struct Started {
    QString program;
    QStringList arguments;
};

// The FTP window with its own transfer commands, beside a pyftpdlib server;
// files are opened and programs started by fakes that record the request.
struct TransferWindow : FtpWindow {
    // Declared before server, so it is initialized first and can be passed to the server as its
    // root.
    QString root = testenv::makeTempDir("ftp-root");
    // Ends with a slash so file names can be appended directly.
    QString local = testenv::makeTempDir("local") + "/";
    FixtureServer server{"ftp_server.py", QStringList{"--root", root}};
    // Stands in for the connection's online check through SetOnlineProbe in the constructor.
    std::shared_ptr<FakeOnlineProbe> probe = std::make_shared<FakeOnlineProbe>(0, false, false);
    QStringList opened;
    std::vector<Started> started;
    // Value the fake OpenDocument returns; false makes viewing fall back to the text editor.
    bool openAnswer = true;
    QList<frmXFer*> windows;
    // One entry per transfer window shown, as "mode|from|to|up" or "…|down".
    QStringList modes;

    // The mem-initializer replaces the server's default initializer, appending any extra options
    // such as a throttle after the root.
    explicit TransferWindow(const QStringList& serverOptions = {})
        : server("ftp_server.py", QStringList{"--root", root} + serverOptions) {
        w->IC->SetOnlineProbe(probe);
        TransferCommands& t = w->Transfers();
        // Routes the window's transfer commands to this window's own TransferCommands.
        w->Commands().TransferCommand = [&t](const QString& command) { t.Run(command); };
        t.OpenDocument = [this](const QString& path) {
            opened << path;
            return openAnswer;
        };
        t.StartProgram = [this](const QString& program, const QStringList& arguments) {
            started.push_back({program, arguments});
            return true;
        };
        // The path to open is appended after these words, as the remote viewing test checks.
        t.TextEditor = [] { return QStringList{"fake-editor", "--new-window"}; };
        t.ShowTransferWindow = [this](frmXFer& x) {
            modes << x.sMode + "|" + x.sFrom + "|" + x.sTo + (x.Upload ? "|up" : "|down");
            x.show();
            x.RunQueue();
        };
        // Shows the local folder so tests can select its files.
        openLocal(local);
    }
    // Points the Connect command at the fixture server with fixed credentials; an ASSERT failure
    // here returns only from this helper.
    void connect() {
        ServerChoice s;
        s.description = "Fixture";
        s.address = "127.0.0.1";
        s.port = server.port();
        s.user = "tester";
        s.password = "secret";
        w->Session().ChooseServer = [s] { return std::optional<ServerChoice>(s); };
        w->ExecuteCommand("Connect");
        ASSERT_TRUE(w->IC->ConnectedToSite());
    }
    void remoteFile(const QString& name, const QByteArray& bytes) {
        ASSERT_TRUE(testenv::writeFile(root + "/" + name, bytes));
    }
    void localFile(const QString& name, const QByteArray& bytes) {
        ASSERT_TRUE(testenv::writeFile(local + name, bytes));
    }
    // TempFiles holds NUL-terminated paths, so "a\0b\0" splits to "a", "b", "" and the trailing
    // empty entry is dropped; an empty string gives an empty list.
    QStringList tempFiles() const {
        QStringList names = w->TempFiles.split(QChar(0));
        names.removeLast();
        return names;
    }
    static QByteArray read(const QString& path) {
        QFile file(path);
        // A missing file reads as "<missing>", which differs from any content the tests expect.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // Prompts of every message the window showed, oldest first.
    QStringList warnings() const {
        QStringList out;
        for (const auto& m : ui.messages())
            out << m.prompt;
        return out;
    }
};

} // namespace

TEST(TransferCommands, ModeTextFollowsTheToggledButtonAndListsCarrySizes) {
    FtpWindow f;
    TransferCommands& t = f.w->Transfers();
    for (const char* key :
         {"Auto File Transfer Mode", "ASCII File Transfer Mode", "Binary File Transfer Mode"}) {
        f.w->ExecuteCommand(key);
        // The expected text is the command's first word, e.g. "ASCII File Transfer Mode" gives
        // "ASCII".
        EXPECT_EQ(t.TransferModeText(), QString(key).section(' ', 0, 0));
    }
    const QString folder = testenv::makeTempDir("sizes") + "/";
    testenv::writeFile(folder + "a b.txt", "12345");
    testenv::writeFile(folder + "c.txt", "");
    testenv::writeFile(folder + "d.txt", "1");
    f.openLocal(folder);
    FtpWindow::select(f.w->lvwLocalFiles, {"a b.txt", "c.txt"});
    // Each selected row contributes name NUL size NUL: "a b.txt" of 5 bytes, then the empty
    // "c.txt" as 0; the unselected "d.txt" is absent.
    EXPECT_EQ(TransferCommands::FileListOf(f.w->lvwLocalFiles, modMain::kRowTagRole),
              QString("a b.txt") + QChar(0) + "5" + QChar(0) + "c.txt" + QChar(0) + "0" + QChar(0));
}

TEST(TransferCommands, PutGetAndDownloadsForViewingDoNothingWithoutAConnection) {
    TransferWindow t;
    t.localFile("a.txt", "a");
    t.openLocal(t.local);
    FtpWindow::select(t.w->lvwLocalFiles, {"a.txt"});
    for (const char* command : {"Put File(s)", "Get File(s)"})
        t.w->ExecuteCommand(command);
    // Makes Execute act on the remote list, where viewing needs a download.
    t.w->LocalSideActive = false;
    t.w->ExecuteCommand("Execute");
    // Without a connection no transfer window was shown and nothing was started.
    EXPECT_TRUE(t.modes.isEmpty());
    EXPECT_TRUE(t.started.empty());
}

TEST(TransferCommands, PutAndGetMoveTheSelectedFilesAndRefreshTheOtherSide) {
    TransferWindow t;
    for (const char* name : {"one.htm", "two.gif", "three.txt"})
        t.localFile(name, QByteArray(name) + " content");
    t.openLocal(t.local);
    t.connect();
    t.w->ExecuteCommand("ASCII File Transfer Mode");
    FtpWindow::select(t.w->lvwLocalFiles, {"one.htm", "two.gif", "three.txt"});
    t.w->ExecuteCommand("Put File(s)");
    ASSERT_EQ(t.modes.size(), 1);
    // The upload goes from the local folder to the server root "/" in the chosen mode.
    EXPECT_EQ(t.modes[0], "ASCII|" + t.local + "|/|up");
    EXPECT_EQ(t.read(t.root + "/two.gif"), "two.gif content");
    // The remote list is refreshed after the upload and lists names in sorted order.
    EXPECT_EQ(FtpWindow::names(t.w->lvwRemoteFiles), QStringList({"one.htm", "three.txt", "two.gif"}));
    EXPECT_TRUE(
        t.logTexts().contains("STATUS - Transfer complete: 3 of 3 files were uploaded successfully."));

    const QString other = testenv::makeTempDir("other") + "/";
    t.openLocal(other);
    t.w->ExecuteCommand("Binary File Transfer Mode");
    FtpWindow::select(t.w->lvwRemoteFiles, {"one.htm", "two.gif", "three.txt"});
    // A download into a folder of the user's makes no private folder: that
    // is for copies that are viewed or run.
    const QByteArray temp = qgetenv("TMPDIR");
    const QString privateTemp = testenv::makeTempDir("tmp for a plain download");
    qputenv("TMPDIR", QFile::encodeName(privateTemp));
    t.w->ExecuteCommand("Get File(s)");
    // Restores TMPDIR, or unsets it if it was unset before.
    temp.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", temp);
    EXPECT_EQ(QDir(privateTemp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    ASSERT_EQ(t.modes.size(), 2);
    EXPECT_EQ(t.modes[1], "Binary|/|" + other + "|down");
    EXPECT_EQ(FtpWindow::names(t.w->lvwLocalFiles), QStringList({"one.htm", "three.txt", "two.gif"}));
    EXPECT_EQ(t.read(other + "one.htm"), "one.htm content");

    // Nothing selected: no window, the lists refreshed all the same.
    t.w->lvwRemoteFiles->clearSelection();
    // Removing a file behind the list's back shows whether the lists are refreshed when nothing is
    // selected.
    QFile::remove(other + "three.txt");
    t.w->ExecuteCommand("Get File(s)");
    EXPECT_EQ(t.modes.size(), 2);
    EXPECT_EQ(FtpWindow::names(t.w->lvwLocalFiles), QStringList({"one.htm", "two.gif"}));
}

TEST(TransferCommands, RemoteFilesAreViewedAndRunFromAPrivateFolderThatUnloadEmpties) {
    TransferWindow t;
    t.remoteFile("my page.xyz", "page");
    t.remoteFile("run me.sh", "#!/bin/sh\n");
    t.connect();
    t.w->LocalSideActive = false;

    // No program for the type: the text editor gets the path as one argument.
    t.openAnswer = false;
    FtpWindow::select(t.w->lvwRemoteFiles, {"my page.xyz"});
    t.w->ExecuteCommand("View in File Viewer"); // remote files are never shown inside
    ASSERT_EQ(t.tempFiles().size(), 1);
    const QString copy = t.tempFiles()[0];
    EXPECT_TRUE(copy.endsWith("/my page.xyz"));
    EXPECT_EQ(t.read(copy), "page");
    // The copy's folder must be readable by its owner alone, mode 0700.
    struct stat folder {};
    ASSERT_EQ(::stat(QFileInfo(copy).path().toLocal8Bit().constData(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    EXPECT_EQ(t.opened, QStringList{copy});
    ASSERT_EQ(t.started.size(), 1u);
    EXPECT_EQ(t.started[0].program, "fake-editor");
    // The editor's own argument comes first and the path last, as one argument despite its blank.
    EXPECT_EQ(t.started[0].arguments, QStringList({"--new-window", copy}));

    FtpWindow::select(t.w->lvwRemoteFiles, {"run me.sh"});
    t.w->ExecuteCommand("Execute");
    ASSERT_EQ(t.started.size(), 2u);
    // A remote program is run from its downloaded copy, with no arguments.
    EXPECT_TRUE(t.started[1].program.endsWith("/run me.sh"));
    EXPECT_TRUE(t.started[1].arguments.isEmpty());

    // Two files, or one that does not arrive: a warning, nothing started.
    FtpWindow::select(t.w->lvwRemoteFiles, {"run me.sh", "my page.xyz"});
    t.w->ExecuteCommand("View");
    EXPECT_EQ(t.warnings().last(), "Please select a single file to view.");
    // Deleting the file on the server makes the next download for execution fail.
    QFile::remove(t.root + "/run me.sh");
    FtpWindow::select(t.w->lvwRemoteFiles, {"run me.sh"});
    t.w->ExecuteCommand("Execute");
    EXPECT_EQ(t.warnings().last(), "run me.sh was not downloaded successfully and cannot be executed.");
    EXPECT_EQ(t.started.size(), 2u);
    // Three entries after two successful downloads and one that failed.
    EXPECT_EQ(t.tempFiles().size(), 3);

    // Closing the window deletes the downloaded copies.
    t.w->close();
    EXPECT_FALSE(QFile::exists(copy));
    // value() yields an empty string if the entry is absent, which QFile::exists rejects.
    EXPECT_FALSE(QFile::exists(t.tempFiles().value(1)));
}

TEST(TransferCommands, LocalFilesAreViewedWhereTheyLieAndProgramsStartWithoutAShell) {
    TransferWindow t;
    t.localFile("notes.txt", "text");
    t.localFile("photo.JPG", "not really");
    t.localFile("data.xyz", "data");
    t.openLocal(t.local);

    // Each command with a selection that must be refused and the warning expected for it.
    const struct {
        const char* command;
        QStringList selected;
        const char* warning;
    } refused[] = {
        {"View", {}, "Please select a file to view."},
        {"View Externally", {"notes.txt", "data.xyz"}, "Please select a single file to view."},
        {"Execute", {}, "Please select an application to execute."},
        {"Execute", {"notes.txt", "data.xyz"}, "Please select a single application to execute."},
    };
    for (const auto& r : refused) {
        FtpWindow::select(t.w->lvwLocalFiles, r.selected);
        t.w->ExecuteCommand(r.command);
        // value() gives an empty string when no warning was shown, so the check fails instead of
        // reading past the list; the command name labels the failure.
        EXPECT_EQ(t.warnings().value(t.warnings().size() - 1), r.warning) << r.command;
    }

    // Starts on the second tab so the check below shows that viewing a text file switches to the
    // first tab.
    t.w->tsTabs->setCurrentIndex(1);
    t.w->LocalSideActive = true;
    FtpWindow::select(t.w->lvwLocalFiles, {"notes.txt"});
    t.w->ExecuteCommand("View");
    EXPECT_EQ(t.w->tsTabs->currentIndex(), 0);
    FtpWindow::select(t.w->lvwLocalFiles, {"data.xyz"});
    t.w->ExecuteCommand("View");
    // A type not shown inside is handed to OpenDocument at its own path, with no copy.
    EXPECT_EQ(t.opened, QStringList{t.local + "data.xyz"});

    // The real starter: a program whose path holds blanks and a semicolon
    // runs itself, and no shell splits its name into other commands.
    const QString folder = testenv::makeTempDir("with blanks") + "/dir; touch pwned/";
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString marker = folder + "ran";
    testenv::writeFile(folder + "run me.sh", ("#!/bin/sh\ntouch '" + marker + "'\n").toUtf8());
    QFile::setPermissions(folder + "run me.sh", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    t.openLocal(folder);
    // A freshly built TransferCommands supplies the real StartProgram in place of the recording
    // fake.
    t.w->Transfers().StartProgram = TransferCommands(*t.w).StartProgram;
    FtpWindow::select(t.w->lvwLocalFiles, {"run me.sh"});
    t.w->ExecuteCommand("Execute");
    // The program runs on its own, so the marker is awaited for up to 200 × 10 ms.
    for (int i = 0; i < 200 && !QFile::exists(marker); ++i)
        QThread::msleep(10);
    EXPECT_TRUE(QFile::exists(marker));
    // A shell splitting the path would have created "pwned" in the current directory.
    EXPECT_FALSE(QFile::exists("pwned"));
}

// Stopped while it runs (its window closed, the program told to end), a
// download queue ends with the file under way, whose copy is dropped: no
// file after it starts, and nothing stands under a name cut short.
TEST(TransferCommands, AStoppedQueueEndsWithTheFileUnderWay) {
    // Throttles the server so the 300000-byte file is still being downloaded when the first bytes
    // are reported.
    TransferWindow t({"--throttle", "65536"});
    t.remoteFile("a-slow.bin", QByteArray(300000, 'x'));
    t.remoteFile("b-next.bin", "the next file");
    t.connect();
    const QString into = testenv::makeTempDir("into") + "/";
    t.openLocal(into);
    bool stopped = false;
    QObject::connect(t.w->IC.get(), &clsInternetConnection::BytesTransferred, t.w.get(),
                     [&](qint64, qint64 total, qint64) {
                         // std::exchange sets the flag on the first report with bytes, so StopAll
                         // is called only once.
                         if (total > 0 && !std::exchange(stopped, true))
                             WorkInFlight::StopAll();
                     });
    FtpWindow::select(t.w->lvwRemoteFiles, {"a-slow.bin", "b-next.bin"});
    t.w->ExecuteCommand("Get File(s)");
    EXPECT_TRUE(stopped);
    // Hidden files are listed too, so no partial copy under any name may remain.
    EXPECT_EQ(QDir(into).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_TRUE(t.logTexts().contains("ERROR - a-slow.bin was not successfully downloaded"));
    // The file queued after the stopped one never started.
    EXPECT_FALSE(t.logTexts().contains("STATUS - Starting download of b-next.bin."));
}

// The desktop's default text editor is read from its lists of defaults: the
// user's choice before the system's, an entry that is not installed passed
// over, the command up to the entry's first field code.
TEST(TransferCommands, TheTextEditorIsTheFirstInstalledDefaultTheUserChoseFirst) {
    const QString home = testenv::makeTempDir("xdg home");
    const QString system = testenv::makeTempDir("xdg system");
    const auto write = [](const QString& path, const QByteArray& text) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        ASSERT_TRUE(testenv::writeFile(path, text));
    };
    // The system default for text/plain; its %F field code must be cut from the command.
    write(system + "/applications/plain.desktop", "[Desktop Entry]\nExec=plain-editor %F\n");
    // The action group's Exec comes first and must be ignored in favour of the [Desktop Entry]
    // group's.
    write(system + "/applications/mine.desktop", "[Desktop Action New]\nExec=wrong\n[Desktop Entry]\n"
                                                 "Exec=\"my editor\" --new-window %U --last\n");
    write(system + "/applications/mimeapps.list", "[Default Applications]\ntext/plain=plain.desktop\n");
    const QList<QByteArray> names{"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_DATA_DIRS"};
    QList<QByteArray> saved;
    // Saves the four XDG variables so they can be restored after the test points them at temporary
    // folders.
    for (const QByteArray& name : names)
        saved << qgetenv(name);
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + "/config"));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(system + "/etc"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home + "/data"));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(system));

    // Only the system's mimeapps.list exists yet.
    const QStringList systemChoice = ftp::DesktopTextEditor();
    // The user's Default Applications list text/plain with an uninstalled entry first; Added
    // Associations and the text/html default must not decide the choice.
    write(home + "/config/mimeapps.list", "[Added Associations]\ntext/plain=plain.desktop;\n"
                                          "[Default Applications]\ntext/html=plain.desktop\n"
                                          "text/plain=gone.desktop;mine.desktop;\n");
    // Expected: the quoted "my editor" as one word, then "--new-window", stopping before %U so
    // "--last" is dropped.
    const QStringList userChoice = ftp::DesktopTextEditor();
    QFile::remove(system + "/applications/plain.desktop");
    QFile::remove(system + "/applications/mine.desktop");
    // With both entries removed no installed default remains, giving an empty list.
    const QStringList noneInstalled = ftp::DesktopTextEditor();
    // Restores each variable, or unsets the ones that were unset before.
    for (qsizetype i = 0; i < names.size(); ++i)
        saved[i].isNull() ? qunsetenv(names[i]) : qputenv(names[i], saved[i]);

    EXPECT_EQ(systemChoice, QStringList({"plain-editor"}));
    EXPECT_EQ(userChoice, QStringList({"my editor", "--new-window"}));
    EXPECT_EQ(noneInstalled, QStringList());
}
