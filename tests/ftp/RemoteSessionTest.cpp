/*
 * Drives a real FtpWindow against a local FTP fixture server that runs ftp_server.py with per-test
 * flags. Each test checks the coloured message log, the window title, the status bar, the Connect
 * toggle, the remote lists and the path box after connecting, navigating, changing remote files
 * and failing. ServerWindow replaces the session's ChooseServer and AskPassword callbacks with
 * queued test answers and installs a fake online probe, so ExecuteCommand runs the real command
 * path without any dialog. take() returns the log and clears it, so each step is compared on its
 * own. The later tests use server flags that stall, mute, throttle or kill, to check that waits
 * keep the window live and that every way out of a wait ends it.
 */
#include "Dev/TQFtp/RemoteSession.h"

#include "Dev/TQFtp/LocalLists.h"
#include "Dev/TQFtp/MessageLog.h"
#include "Dev/TQFtp/PaneEvents.h"
#include "FtpWindow.h"
#include "controls/Coolbar.h"
#include "projects/shared/PacedEvents.h"
#include "projects/shared/clsInternetConnection.h"
#include "tests/core/QtPrinters.h"
#include "tests/support/FakeOnlineProbe.h"
#include "tests/support/FixtureServer.h"

#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

using namespace ftp;

namespace {

using Line = std::pair<QString, QRgb>;
using Log = std::vector<Line>;

Line command(const QString& text) {
    // Each helper pairs a line's text with the colour the log gives that kind of line. The
    // expected logs show that server replies such as "230 Login successful." carry the error
    // colour too.
    return {text, kCommandColor};
}
Line status(const QString& text) {
    return {text, kStatusColor};
}
Line error(const QString& text) {
    return {text, kErrorColor};
}

std::string shown(const Log& log) {
    // Renders one log line per row with its colour as zero-padded hex of at least six digits, to
    // be printed when a comparison fails.
    std::string out;
    for (const auto& [text, colour] : log)
        out += QString("  %1 [%2]\n").arg(text).arg(colour, 6, 16, QChar('0')).toStdString();
    return out;
}

// A window beside a pyftpdlib server on 127.0.0.1 with a fresh root.
struct ServerWindow : FtpWindow {
    // A fresh directory for each window. It is passed to the server as --root, and mkdir() and
    // file() create entries under it.
    QString root = testenv::makeTempDir("ftp-root");
    FixtureServer server;
    // Installed into w->IC by the constructor, in place of the window's own probe.
    std::shared_ptr<FakeOnlineProbe> probe = std::make_shared<FakeOnlineProbe>(0, false, false);
    // The captions of every password question, in the order they were asked.
    QStringList passwordQuestions;

    explicit ServerWindow(const QStringList& extra = {})
        : server("ftp_server.py", QStringList{"--root", root} + extra) {
        w->IC->SetOnlineProbe(probe);
        // Each question records its caption and takes the next queued answer. With no answer left
        // it returns an empty string, which the prompted-password test relies on as an empty
        // reply.
        w->Session().AskPassword = [this](const QString& caption) {
            passwordQuestions << caption;
            return answers.isEmpty() ? QString() : answers.takeFirst();
        };
    }

    ServerChoice fixture() const {
        ServerChoice s;
        s.description = "Fixture";
        s.address = "127.0.0.1";
        // The port is read from the running server, because each ServerWindow starts its own
        // server.
        s.port = server.port();
        s.user = "tester";
        s.password = "secret";
        return s;
    }
    // An ASSERT inside a void helper leaves only the helper. The failure is still recorded, but
    // the test goes on.
    void mkdir(const QString& relative) { ASSERT_TRUE(QDir().mkpath(root + "/" + relative)); }
    void file(const QString& relative) { ASSERT_TRUE(testenv::writeFile(root + "/" + relative, "x")); }

    void connectTo(const ServerChoice& choice) {
        // Capturing the choice by value keeps the callback valid after connectTo returns. The log
        // is cleared first so that it starts with the connect.
        w->Session().ChooseServer = [choice] { return std::optional<ServerChoice>(choice); };
        w->rtbMessage->clear();
        w->ExecuteCommand("Connect");
    }
    // The log since the last clear.
    Log take() {
        // log() is read before clearing, so the returned lines are exactly those since the
        // previous clear.
        Log lines = log();
        w->rtbMessage->clear();
        return lines;
    }
    // Reads "Connect" or "Disconnect", since the one coolbar item toggles between the two.
    QString buttonCaption() const { return w->coolbar->Item(QString("Connect"))->Caption; }
    // The path box's entries from top to bottom; the tests show the most recently visited folder
    // first and no duplicates.
    QStringList pathBox() const {
        QStringList out;
        for (int i = 0; i < w->cboRemotePath->count(); ++i)
            out << w->cboRemotePath->itemText(i);
        return out;
    }
};

// The process id of this test's own server: the child running the script.
pid_t serverChild() {
    // Scans /proc for a process whose parent is this test process and whose command line contains
    // ftp_server.py. Returns 0 when none is found.
    QDirIterator proc("/proc", QDir::Dirs | QDir::NoDotAndDotDot);
    while (proc.hasNext()) {
        const QString dir = proc.next();
        QFile stat(dir + "/stat");
        QFile cmdline(dir + "/cmdline");
        if (!stat.open(QIODevice::ReadOnly) || !cmdline.open(QIODevice::ReadOnly))
            continue;
        // A stat line reads "pid (comm) state ppid ..." and comm may hold blanks. Splitting at ')'
        // skips it, so after trimming field 0 is the state and field 1 is the parent pid.
        const QList<QByteArray> fields = stat.readAll().split(')').value(1).trimmed().split(' ');
        if (fields.value(1).toInt() == getpid() && cmdline.readAll().contains("ftp_server.py"))
            return QFileInfo(dir).fileName().toInt();
    }
    return 0;
}

} // namespace

// The five lines every listing logs. For example listing("/", 2, 1) ends with "Directory listing
// retrieved... 2 dir(s), 1 file(s)".
Log listing(const QString& folder, int folders, int files) {
    return {command("COMMAND - PWD"), status("STATUS - Working directory is " + folder),
            command("COMMAND - LIST"), status("STATUS - Retrieving directory listing..."),
            status(QString("STATUS - Directory listing retrieved... %1 dir(s), %2 file(s)")
                       .arg(folders)
                       .arg(files))};
}

Log operator+(Log a, const Log& b) {
    // a is taken by value, so Log{...} + listing(...) builds a new log and leaves its operands
    // unchanged.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(RemoteSession, ConnectingListsTheLoginFolderAndSaysSoEverywhere) {
    ServerWindow t;
    ASSERT_TRUE(t.server.started());
    t.mkdir("pub");
    t.mkdir("docs");
    t.file("index.html");
    t.connectTo(t.fixture());
    // The login is logged as the connecting status, then the server's 230 reply in error colour,
    // then the success status, and then a listing of the login folder.
    const Log expected =
        Log{status("STATUS - Connecting to host 127.0.0.1 (Fixture)..."), error("230 Login successful."),
            status("STATUS - Successfully connected to host 127.0.0.1 (Fixture)")} +
        listing("/", 2, 1);
    const Log got = t.take();
    EXPECT_EQ(got, expected) << shown(got);
    EXPECT_EQ(t.w->windowTitle(), "127.0.0.1 (Fixture) - Tamvex FTP Client");
    EXPECT_EQ(t.w->sbStatusBar->text(), "Connected to Fixture");
    const clsCoolbarItem* button = t.w->coolbar->Item(QString("Connect"));
    EXPECT_EQ(button->Caption, "Disconnect");
    EXPECT_EQ(button->ToolTip, "Disconnect from Host");
    EXPECT_EQ(button->Image, "disconnect");
    EXPECT_EQ(t.w->tsTabs->currentIndex(), 1) << "the remote panes come up";
    EXPECT_FALSE(t.w->LocalSideActive);
    EXPECT_EQ(FtpWindow::names(t.w->lvwRemoteFolders), QStringList({"docs", "pub"}))
        << "no \"..\" at the root";
    EXPECT_EQ(FtpWindow::names(t.w->lvwRemoteFiles), QStringList({"index.html"}));
    EXPECT_EQ(t.w->lblRemote->text(), "Remote: /, 2 Directories, 1 File");
    EXPECT_EQ(t.pathBox(), QStringList({"/"}));
    EXPECT_TRUE(t.passwordQuestions.isEmpty());
    EXPECT_TRUE(t.ui.messages().empty()) << "no login messages asked for";
    EXPECT_FALSE(t.w->Busy);

    t.w->ExecuteCommand("Disconnect");
    // Disconnect logs "BYE" with a trailing blank, followed by the closed status.
    EXPECT_EQ(t.take(), Log({command("COMMAND - BYE "), status("STATUS - Internet connection closed")}));
    EXPECT_EQ(t.w->windowTitle(), "Tamvex FTP Client");
    EXPECT_EQ(t.w->sbStatusBar->text(), "Not Connected");
    EXPECT_EQ(t.w->lblRemote->text(), "Remote: (Not Connected)");
    EXPECT_EQ(t.buttonCaption(), "Connect");
    EXPECT_EQ(t.w->coolbar->Item(QString("Connect"))->ToolTip, "Connect to an FTP Site");
    EXPECT_EQ(t.w->lvwRemoteFolders->topLevelItemCount() + t.w->lvwRemoteFiles->topLevelItemCount(), 0);
    EXPECT_TRUE(t.pathBox().isEmpty());
}

TEST(RemoteSession, DefaultFoldersAndTheirRefusal) {
    ServerWindow t;
    t.mkdir("pub/docs");
    t.file("pub/one.txt");
    const QString local = testenv::makeTempDir("default-local");
    testenv::writeFile(local + "/page.html", "x");
    ServerChoice server = t.fixture();
    server.remoteFolder = "/pub";
    server.localFolder = local;
    t.connectTo(server);
    Log got = t.take();
    // The first three lines are the connect, login and success lines of the previous test, so the
    // comparison starts at index 3.
    ASSERT_GE(got.size(), 4u);
    // The default folder is entered with CD before the listing. ".." is shown in the list but not
    // counted, so there is 1 directory for "docs".
    EXPECT_EQ(Log(got.begin() + 3, got.end()), Log{command("COMMAND - CD /pub")} + listing("/pub", 1, 1))
        << shown(got);
    EXPECT_EQ(t.w->lblRemote->text(), "Remote: /pub, 1 Directory, 1 File");
    EXPECT_EQ(FtpWindow::names(t.w->lvwRemoteFolders), QStringList({"..", "docs"}));
    EXPECT_EQ(modMain::ListViewFirstSelected(t.w->lvwRemoteFolders), 1) << "the \"..\" row is selected";
    EXPECT_EQ(t.w->LocalFolder(), local + "/");
    EXPECT_EQ(FtpWindow::names(t.w->lvwLocalFiles), QStringList({"page.html"}));

    t.w->ExecuteCommand("Disconnect");
    // Both defaults now fail. The remote side logs an error and lists the login folder "/", where
    // only "pub" is left; the local side stays where it was.
    server.remoteFolder = "/missing";
    server.localFolder = local + "/gone";
    t.connectTo(server);
    got = t.take();
    ASSERT_GE(got.size(), 5u);
    EXPECT_EQ(Log(got.begin() + 3, got.end()),
              Log({command("COMMAND - CD /missing"),
                   error("ERROR - Could not change to specified default remote directory.")}) +
                  listing("/", 1, 0))
        << shown(got);
    EXPECT_EQ(t.w->LocalFolder(), local + "/") << "a missing local folder changes nothing";
}

TEST(RemoteSession, NavigationKeepsAHistoryAndReachesTheRoot) {
    ServerWindow t;
    t.mkdir("a/empty");
    t.mkdir("b");
    t.file("a/empty/x.txt");
    t.connectTo(t.fixture());
    t.take();
    FtpWindow::select(t.w->lvwRemoteFolders, {"a"});
    t.w->Session().OpenSelectedRemoteFolder();
    EXPECT_EQ(t.take(), Log{command("COMMAND - CD /a")} + listing("/a", 1, 0));
    FtpWindow::select(t.w->lvwRemoteFolders, {".."});
    t.w->Session().OpenSelectedRemoteFolder();
    // The ".." is sent literally as "/a/..", and the PWD that follows reports "/", the folder the
    // server resolved.
    EXPECT_EQ(t.take(), Log{command("COMMAND - CD /a/..")} + listing("/", 2, 0));
    t.w->Session().ChangeToRemoteFolder("/b");
    EXPECT_EQ(FtpWindow::names(t.w->lvwRemoteFolders), QStringList({".."}));
    EXPECT_EQ(t.w->lblRemote->text(), "Remote: /b, 0 Directories, 0 Files");
    EXPECT_EQ(modMain::ListViewFirstSelected(t.w->lvwRemoteFolders), 0)
        << "an empty folder's \"..\" stays unselected";
    t.w->Session().ChangeToRemoteFolder("/a");
    // Each visited folder moves to the top of the path box, so after /a, /b and /a again the order
    // is /a, /b, /.
    EXPECT_EQ(t.pathBox(), QStringList({"/a", "/b", "/"}));
    EXPECT_EQ(t.w->cboRemotePath->currentText(), "/a");
    t.take();

    // The root chosen in the path box is reached.
    t.w->cboRemotePath->setCurrentIndex(2);
    t.w->Events().cboRemotePath_Click();
    EXPECT_EQ(t.take(), Log{command("COMMAND - CD /")} + listing("/", 2, 0));
    EXPECT_EQ(t.pathBox(), QStringList({"/", "/a", "/b"}));

    t.w->Session().ChangeToRemoteFolder("/nowhere");
    // A failed CD logs only the command and an error; no listing follows, so the lists and label
    // keep showing "/".
    EXPECT_EQ(t.take(), Log({command("COMMAND - CD /nowhere"), error("ERROR - Unable to CHDIR /nowhere.")}));
    EXPECT_EQ(t.w->lblRemote->text(), "Remote: /, 2 Directories, 0 Files") << "the lists stay";

    // Change Directory proposes the selected folder below the current one.
    t.w->LocalSideActive = false;
    FtpWindow::select(t.w->lvwRemoteFolders, {"b"});
    t.w->ExecuteCommand("Change Directory");
    // asked records "caption|proposal". With no answer queued, the prompt returns empty and counts
    // as a cancel.
    EXPECT_EQ(t.asked, QStringList({"Change Directory|/b"}));
    EXPECT_TRUE(t.take().empty()) << "cancelled: nothing logged";
    // The blanks around the typed path are trimmed, so the command is "CD /a/empty".
    t.answers << " /a/empty ";
    t.w->ExecuteCommand("Change Directory");
    EXPECT_EQ(t.take(), Log{command("COMMAND - CD /a/empty")} + listing("/a/empty", 0, 1));
    t.w->ExecuteCommand("Move Up One Directory Level");
    EXPECT_EQ(t.take(), Log{command("COMMAND - CD /a/empty/..")} + listing("/a", 1, 0));
}

// Folders listed with a "\" or blanks at either end are entered, removed and
// chosen again in the path box by their whole names, never as the folder
// that cutting or trimming the name would give.
TEST(RemoteSession, ListedFoldersAreUsedByTheirWholeNames) {
    ServerWindow t;
    // The two folders differ only by a trailing blank, and "back\\slash" sits beside a real
    // back/slash path. Using the wrong name would reach the wrong folder or file.
    t.mkdir(" dir /empty ");
    t.mkdir(" dir /empty");
    t.mkdir("dir");
    t.file("back\\slash/right.txt");
    t.file("back/slash/wrong.txt");
    t.connectTo(t.fixture());
    t.take();
    t.w->LocalSideActive = false;

    FtpWindow::select(t.w->lvwRemoteFolders, {"back\\slash"});
    t.w->Session().OpenSelectedRemoteFolder();
    EXPECT_EQ(t.take(), Log{command("COMMAND - CD /back\\slash")} + listing("/back\\slash", 0, 1));
    // right.txt proves that the backslash was not taken as a separator, which would have led to
    // back/slash/wrong.txt.
    EXPECT_EQ(FtpWindow::names(t.w->lvwRemoteFiles), QStringList{"right.txt"});
    // Change Directory's proposal taken as it stands is that folder too.
    t.w->Session().ChangeToRemoteFolder("/");
    FtpWindow::select(t.w->lvwRemoteFolders, {"back\\slash"});
    t.answers << "/back\\slash";
    t.take();
    t.w->ExecuteCommand("Change Directory");
    ASSERT_FALSE(t.asked.isEmpty());
    EXPECT_EQ(t.asked.last(), "Change Directory|/back\\slash");
    EXPECT_EQ(t.take(), Log{command("COMMAND - CD /back\\slash")} + listing("/back\\slash", 0, 1));

    t.w->Session().ChangeToRemoteFolder("/");
    // " dir " is selected with its blanks; entering it must not trim it to the plain "dir".
    FtpWindow::select(t.w->lvwRemoteFolders, {" dir "});
    t.w->Session().OpenSelectedRemoteFolder();
    t.take();
    FtpWindow::select(t.w->lvwRemoteFolders, {"empty "});
    t.ui.answer(platform::vbYes);
    t.w->ExecuteCommand("Remove Directory");
    ASSERT_FALSE(t.ui.messages().empty());
    // The prompt puts the name, trailing blank included, before the "?".
    EXPECT_EQ(t.ui.messages().back().prompt, "Do you wish to remove the directory empty ?");
    // RMDIR carries the full path with every blank, and the log's success line repeats it as sent.
    EXPECT_EQ(t.take(), Log({command("COMMAND - RMDIR / dir /empty "), error("250 Directory removed."),
                             status("STATUS - / dir /empty  was successfully removed")}) +
                            listing("/ dir ", 1, 0));
    EXPECT_FALSE(QFileInfo::exists(t.root + "/ dir /empty "));
    // The trimmed twin "/ dir /empty" remains, so only the blank-edged folder was removed.
    EXPECT_TRUE(QFileInfo(t.root + "/ dir /empty").isDir());

    EXPECT_EQ(t.pathBox(), QStringList({"/ dir ", "/", "/back\\slash"}));
    // Index 1 is chosen twice. The first choice is "/", which then moves to the top, so the second
    // choice at index 1 is "/ dir ". The expected log shows both CDs in that order.
    t.w->cboRemotePath->setCurrentIndex(1);
    t.w->Events().cboRemotePath_Click();
    t.w->cboRemotePath->setCurrentIndex(1);
    t.w->Events().cboRemotePath_Click();
    // The root now lists 4 folders: " dir ", "dir", "back\\slash" and "back".
    EXPECT_EQ(t.take(), Log{command("COMMAND - CD /")} + listing("/", 4, 0) +
                            Log{command("COMMAND - CD / dir ")} + listing("/ dir ", 1, 0));
}

TEST(RemoteSession, RemoteChangesAreLoggedWithTheServersReplies) {
    ServerWindow t;
    t.mkdir("pub");
    t.file("pub/a.txt");
    t.file("pub/b.txt");
    ServerChoice server = t.fixture();
    server.remoteFolder = "/pub";
    t.connectTo(server);
    t.take();
    t.w->LocalSideActive = false;

    t.answers << "made"
              << "made";
    t.w->ExecuteCommand("Make Directory");
    t.w->ExecuteCommand("Make Directory");
    EXPECT_EQ(t.take(), Log({command("COMMAND - MKDIR made"), error("257 \"/pub/made\" directory created."),
                             status("STATUS - made was successfully created")}) +
                            listing("/pub", 1, 2) +
                            Log({command("COMMAND - MKDIR made"), error("550 File exists."),
                                 error("ERROR - made was not successfully created")}) +
                            listing("/pub", 1, 2));

    FtpWindow::select(t.w->lvwRemoteFiles, {"a.txt"});
    t.answers << "c.txt";
    t.w->ExecuteCommand("Rename");
    // The rename question offers the old name as its proposal.
    EXPECT_EQ(t.asked.last(), "Rename File|a.txt");
    EXPECT_EQ(t.take(), Log({command("COMMAND - RENAME a.txt c.txt"), error("250 Renaming ok."),
                             status("STATUS - a.txt was successfully renamed")}) +
                            listing("/pub", 1, 2));
    EXPECT_TRUE(QFile::exists(t.root + "/pub/c.txt"));

    FtpWindow::select(t.w->lvwRemoteFolders, {"made"});
    t.ui.answer(platform::vbYes);
    t.w->ExecuteCommand("Remove Directory");
    EXPECT_EQ(t.ui.messages().back().prompt, "Do you wish to remove the directory made?");
    // Remove Directory asks with an exclamation icon, while Delete below asks with a critical one.
    EXPECT_EQ(t.ui.messages().back().style, platform::vbYesNo | platform::vbExclamation);
    EXPECT_EQ(t.take(), Log({command("COMMAND - RMDIR /pub/made"), error("250 Directory removed."),
                             status("STATUS - /pub/made was successfully removed")}) +
                            listing("/pub", 0, 2));

    // Two files, the second gone from the server before it is deleted.
    FtpWindow::select(t.w->lvwRemoteFiles, {"b.txt", "c.txt"});
    // c.txt is removed behind the client's back, so the second DELE fails.
    ASSERT_TRUE(QFile::remove(t.root + "/pub/c.txt"));
    t.ui.answer(platform::vbYes);
    t.w->ExecuteCommand("Delete");
    EXPECT_EQ(t.ui.messages().back().style, platform::vbYesNo | platform::vbCritical);
    const Log deleted = t.take();
    // There are 11 lines: three for b.txt, three for c.txt and five for the listing that follows.
    ASSERT_EQ(deleted.size(), 11u) << shown(deleted);
    EXPECT_EQ(Log(deleted.begin(), deleted.begin() + 3),
              Log({command("COMMAND - DELE b.txt"), error("250 File removed."),
                   status("STATUS - b.txt was successfully deleted")}));
    EXPECT_EQ(deleted[3], command("COMMAND - DELE c.txt"));
    EXPECT_TRUE(deleted[4].first.startsWith("550 ")) << shown(deleted);
    EXPECT_EQ(deleted[5], status("STATUS - c.txt was not successfully deleted"))
        << "a failed delete is no error line";
    EXPECT_EQ(Log(deleted.begin() + 6, deleted.end()), listing("/pub", 0, 0));

    // The early exits: No at the delete question, ".." at Remove Directory.
    t.file("pub/d.txt");
    t.w->ExecuteCommand("Refresh");
    t.take();
    FtpWindow::select(t.w->lvwRemoteFiles, {"d.txt"});
    t.ui.answer(platform::vbNo);
    t.w->ExecuteCommand("Delete");
    FtpWindow::select(t.w->lvwRemoteFolders, {".."});
    t.w->ExecuteCommand("Remove Directory");
    // Selecting ".." for Remove Directory shows a message and sends nothing, which is why no line
    // is logged.
    EXPECT_EQ(t.ui.messages().back().prompt,
              "Cannot remove the selected directory.  It is a pointer to a higher level in the file system.");
    EXPECT_TRUE(t.take().empty());
    EXPECT_TRUE(QFile::exists(t.root + "/pub/d.txt"));
    EXPECT_FALSE(t.w->Busy);
}

// A server replaces the file at a rename's new name without a word: the
// client asks first, and never sends a rename onto a folder's name.
TEST(RemoteSession, ARenameOntoANameTheListingShowsAsksFirstAndNeverTakesAFolder) {
    ServerWindow t;
    ASSERT_TRUE(testenv::writeFile(t.root + "/a.txt", "first"));
    ASSERT_TRUE(testenv::writeFile(t.root + "/b.txt", "second"));
    t.mkdir("made");
    t.connectTo(t.fixture());
    t.take();
    t.w->LocalSideActive = false;

    struct Case {
        const char* name;
        const char* newName;
        int answer; // to the replace question, when one is asked
        const char* prompt;
    };
    // The first case refuses after a No to the replace question. The second refuses a folder's
    // name even with Yes queued, so no rename reaches the server in either case.
    const Case refused[] = {
        {"No to the question", "b.txt", platform::vbNo, "The file 'b.txt' already exists on the server."},
        {"a folder's name", "made", platform::vbYes, "'made' is a folder on the server."},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        FtpWindow::select(t.w->lvwRemoteFiles, {"a.txt"});
        t.answers << c.newName;
        t.ui.answer(c.answer);
        t.w->ExecuteCommand("Rename");
        ASSERT_FALSE(t.ui.messages().empty());
        EXPECT_TRUE(t.ui.messages().back().prompt.startsWith(c.prompt))
            << t.ui.messages().back().prompt.toStdString();
        EXPECT_TRUE(t.take().empty()) << "nothing sent";
        EXPECT_EQ(testenv::readFile(t.root + "/b.txt"), "second");
        EXPECT_TRUE(QFile::exists(t.root + "/a.txt"));
    }

    // With Yes the rename goes through and replaces b.txt, whose content becomes "first".
    FtpWindow::select(t.w->lvwRemoteFiles, {"a.txt"});
    t.answers << "b.txt";
    t.ui.answer(platform::vbYes);
    t.w->ExecuteCommand("Rename");
    EXPECT_EQ(testenv::readFile(t.root + "/b.txt"), "first");
    EXPECT_FALSE(QFile::exists(t.root + "/a.txt"));
}

TEST(RemoteSession, ARefusedLoginIsLoggedWithoutThePasswordAndStillShowsTheLoginMessage) {
    ServerWindow t;
    ServerChoice server = t.fixture();
    server.password = "Wr0ng-Passw0rd";
    // loginMessages makes the session show the server's reply in a box even though the login is
    // refused.
    server.loginMessages = true;
    t.connectTo(server);
    const Log got = t.take();
    EXPECT_EQ(got, Log({status("STATUS - Connecting to host 127.0.0.1 (Fixture)..."),
                        error("530 Authentication failed."), error("ERROR - Unable to connect to host"),
                        status("STATUS - Internet connection closed")}))
        << shown(got);
    ASSERT_EQ(t.ui.messages().size(), 1u);
    EXPECT_EQ(t.ui.messages()[0].prompt, "530 Authentication failed.");
    EXPECT_EQ(t.ui.messages()[0].title, "Login Messages");
    EXPECT_EQ(t.ui.messages()[0].style, platform::vbInformation);
    EXPECT_EQ(t.w->windowTitle(), "Tamvex FTP Client");
    EXPECT_EQ(t.buttonCaption(), "Connect");
    EXPECT_EQ(t.w->tsTabs->currentIndex(), 0);
    // The wrong password must appear in none of the log, the status bar or the title.
    for (const QString& shownText :
         {t.w->rtbMessage->toPlainText(), t.w->sbStatusBar->text(), t.w->windowTitle()})
        EXPECT_FALSE(shownText.contains("Wr0ng")) << shownText.toStdString();
}

// The server's word on the login, its welcome lines with it, is the
// session's reply after connecting: in the log and in the login box.
TEST(RemoteSession, TheLoginReplyIsWhatTheUserIsShown) {
    struct Case {
        QStringList welcome;
        QString reply;
    };
    const Case cases[] = {
        {{}, "230 Login successful."},
        {{"Welcome to the fixture.", "Uploads are kept for a week."},
         "230-Welcome to the fixture.\r\n230-Uploads are kept for a week.\r\n230 Login successful."},
    };
    for (const Case& c : cases) {
        QStringList extra;
        // Each welcome line becomes a "--login-message" flag, and the server sends them as "230-"
        // continuation lines before the final 230.
        for (const QString& line : c.welcome)
            extra << "--login-message" << line;
        ServerWindow t(extra);
        ASSERT_TRUE(t.server.started());
        ServerChoice server = t.fixture();
        server.loginMessages = true;
        t.connectTo(server);
        ASSERT_EQ(t.ui.messages().size(), 1u) << c.reply.toStdString();
        EXPECT_EQ(t.ui.messages()[0].title, "Login Messages");
        EXPECT_EQ(t.ui.messages()[0].prompt, c.reply);
        const QString log = t.w->rtbMessage->toPlainText();
        // The PWD answer appears only as the STATUS "Working directory" line, so no raw 257 reply
        // should appear anywhere in the log.
        EXPECT_FALSE(log.contains("257")) << log.toStdString();
        // The reply is split at CRLF, and each part must appear in the log.
        for (const QString& line : c.reply.split("\r\n"))
            EXPECT_TRUE(log.contains(line)) << line.toStdString();
        EXPECT_EQ(t.buttonCaption(), "Disconnect");
    }
}

TEST(RemoteSession, APromptedPasswordIsSentAsTyped) {
    ServerWindow t;
    ServerChoice server = t.fixture();
    // passwordMode 0 makes the session ask for the password, and the stored password is not sent.
    server.passwordMode = 0;
    server.password = "stored-not-used";
    // No answer is queued, so the question returns empty and that empty password is sent.
    t.connectTo(server); // the question answered with nothing
    EXPECT_EQ(t.passwordQuestions, QStringList({"Password for Fixture"}));
    EXPECT_EQ(t.buttonCaption(), "Connect") << "an empty answer is sent, and refused";
    t.answers << "secret";
    t.connectTo(server);
    EXPECT_EQ(t.buttonCaption(), "Disconnect");
    EXPECT_FALSE(t.w->rtbMessage->toPlainText().contains("secret"));
}

TEST(RemoteSession, CancellingTheServerChoiceChangesNothing) {
    ServerWindow t;
    // A chooser that returns no server stands for the user cancelling the choice.
    t.w->Session().ChooseServer = [] { return std::optional<ServerChoice>(); };
    const QString title = t.w->windowTitle();
    t.w->ExecuteCommand("Connect");
    EXPECT_TRUE(t.take().empty());
    EXPECT_EQ(t.w->windowTitle(), title);
    EXPECT_EQ(t.buttonCaption(), "Connect");

    // The real dialog, cancelled, over a program folder of the test's own.
    FtpWindow real;
    // The real window has no ChooseServer replacement, so Connect opens its dialog; the program
    // folder points at a fresh temp dir. ui.dialogNames counts the dialogs shown, and a cancelled
    // one logs nothing.
    modMain::SetProgramPath(testenv::makeTempDir("program") + "/");
    real.w->rtbMessage->clear();
    real.w->ExecuteCommand("Connect");
    EXPECT_EQ(real.ui.dialogNames().size(), 1);
    EXPECT_TRUE(real.w->rtbMessage->toPlainText().isEmpty());
}

TEST(RemoteSession, AServerThatIsGoneClosesTheSession) {
    ServerWindow t;
    t.mkdir("pub");
    t.connectTo(t.fixture());
    t.take();
    t.server.kill();
    t.w->LocalSideActive = false;
    // The dead server is found on the first command: PWD is logged, then the connect error and the
    // close.
    t.w->ExecuteCommand("Refresh");
    EXPECT_EQ(t.take(), Log({command("COMMAND - PWD"), error("ERROR - Unable to connect to host"),
                             status("STATUS - Internet connection closed")}));
    EXPECT_EQ(t.w->lblRemote->text(), "Remote: (Not Connected)");
    EXPECT_EQ(t.w->windowTitle(), "Tamvex FTP Client");
    EXPECT_EQ(t.w->sbStatusBar->text(), "Not Connected");
    // The connection is closed, but the toggle still reads Disconnect, so the next Connect press
    // only resets it, as the last lines show.
    EXPECT_EQ(t.buttonCaption(), "Disconnect") << "the toggle disconnects next";
    EXPECT_EQ(FtpWindow::names(t.w->lvwRemoteFolders), QStringList({"pub"})) << "the last listing stays";
    EXPECT_FALSE(t.w->Busy);
    t.w->ExecuteCommand("Refresh");
    // A second Refresh sends no PWD, because the session already knows it is closed.
    EXPECT_EQ(t.take(), Log({error("ERROR - Unable to connect to host"),
                             status("STATUS - Internet connection closed")}));
    t.w->ExecuteCommand("Connect");
    EXPECT_EQ(t.buttonCaption(), "Connect");
}

TEST(RemoteSession, HostileNamesInAListingAreLeftOut) {
    const QString dir = testenv::makeTempDir("hostile");
    // The listing holds "..", names containing "/" or "../" and a name with a control character.
    // All of these are dropped, while a backslash inside a name is kept.
    const QByteArray listingBytes = "drwxr-xr-x 2 u g 4096 Jan 01 10:00 safe\r\n"
                                    "drwxr-xr-x 2 u g 4096 Jan 01 10:00 ..\r\n"
                                    "drwxr-xr-x 2 u g 4096 Jan 01 10:00 a/b\r\n"
                                    "-rw-r--r-- 1 u g 10 Jan 01 10:00 ok.txt\r\n"
                                    "-rw-r--r-- 1 u g 10 Jan 01 10:00 ../../etc/passwd\r\n"
                                    "-rw-r--r-- 1 u g 10 Jan 01 10:00 we\\ird.txt\r\n"
                                    "-rw-r--r-- 1 u g 10 Jan 01 10:00 bell\x07.txt\r\n";
    ASSERT_TRUE(testenv::writeFile(dir + "/listing.txt", listingBytes));
    ServerWindow t({"--listing", dir + "/listing.txt"});
    t.connectTo(t.fixture());
    EXPECT_EQ(FtpWindow::names(t.w->lvwRemoteFolders), QStringList({"safe"}));
    EXPECT_EQ(FtpWindow::names(t.w->lvwRemoteFiles), QStringList({"ok.txt", "we\\ird.txt"}));
    EXPECT_EQ(t.w->lblRemote->text(), "Remote: /, 1 Directory, 2 Files");
}

TEST(RemoteSession, AListingCutShortIsToldAndNotCountedAsEmpty) {
    const QString dir = testenv::makeTempDir("long-listing");
    QByteArray lines;
    for (int i = 0; i < 4000; ++i)
        lines += "-rw-r--r-- 1 u g 10 Jan 01 10:00 file" + QByteArray::number(i) + ".txt\r\n";
    ASSERT_TRUE(testenv::writeFile(dir + "/listing.txt", lines));
    // 4000 entries served under the "--throttle" flag make the login's listing slow enough to be
    // cut off while it is still arriving.
    ServerWindow t({"--listing", dir + "/listing.txt", "--throttle", "20000"});
    ASSERT_TRUE(t.server.started());
    // Logging in lists the root already, slowly: the server goes meanwhile.
    const pid_t server = serverChild();
    ASSERT_GT(server, 0);
    // After 800 ms the thread kills the server child, mid-listing, while connectTo is still
    // running on this thread.
    std::thread killer([server] {
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        ::kill(server, SIGKILL);
    });
    t.connectTo(t.fixture());
    killer.join();
    const Log got = t.take();
    ASSERT_GE(got.size(), 2u) << shown(got);
    EXPECT_EQ(got.back(), error("ERROR - Unable to retrieve the directory listing of /")) << shown(got);
    for (const Line& line : got)
        EXPECT_FALSE(line.first.startsWith("STATUS - Directory listing retrieved")) << shown(got);
    // Without a completed listing the label shows only the path and no counts, and the file list
    // stays empty rather than claiming zero files.
    EXPECT_EQ(t.w->lblRemote->text(), "Remote: /");
    EXPECT_EQ(t.w->lvwRemoteFiles->topLevelItemCount(), 0);
    EXPECT_FALSE(t.w->Busy);
}

// A close that comes while a command writes its log (window messages run
// between its lines) waits for the command to return: closing at once would
// take the connection away from beneath it.
TEST(RemoteSession, ACloseDuringACommandWaitsForTheCommand) {
    ServerWindow t;
    ASSERT_TRUE(t.server.started());
    t.file("a.txt");
    t.connectTo(t.fixture());
    ASSERT_TRUE(t.w->IC->ConnectedToSite());
    t.w->rtbMessage->clear();
    // The command's first log line lets window messages run, and the close with them.
    QTest::qWait(modMain::PendingEventsIntervalMs + 50);
    bool closed = false;
    // The connection is queued so that the close runs during Refresh's event processing and not
    // now.
    QMetaObject::invokeMethod(
        t.w.get(), [&] { closed = t.w->close(); }, Qt::QueuedConnection);
    t.w->ExecuteCommand("Refresh");
    EXPECT_FALSE(closed) << "the close waited";
    EXPECT_TRUE(t.w->isVisible());
    const Log got = t.log();
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.front(), command("COMMAND - PWD")) << shown(got);
    // The deferred close happens after the command returns.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !t.w->isVisible(); }, testenv::kWaitMs))
        << "then the window closed";
}

// A server that goes quiet after "150" for a listing, or holds back the
// "226" after its data: the window's own timers keep firing while it waits,
// and each way out ends the wait.
TEST(RemoteSession, AStalledListingKeepsTheWindowLiveUntilTheUserEndsIt) {
    const Line failed = error("ERROR - Unable to retrieve the directory listing of /");
    struct Case {
        const char* way;
        std::function<void(ServerWindow&)> end;
        bool toldAborted;
        Line last;
        bool windowOpen;
        bool connected; // looked at while the window is open
        const char* caption;
    };
    // Cancel leaves the session connected and logs the abort. Disconnect closes the session
    // without an abort line. A Refresh during the wait is ignored, and Exit then ends the wait and
    // closes the window.
    const Case cases[] = {
        {"Cancel",
         [](ServerWindow& t) {
             auto* cancel = t.w->sbStatusBar->findChild<QPushButton*>("cmdCancelWait");
             ASSERT_TRUE(cancel);
             EXPECT_TRUE(cancel->isVisible());
             QTest::mouseClick(cancel, Qt::LeftButton);
         },
         true, failed, true, true, "Disconnect"},
        {"Disconnect", [](ServerWindow& t) { t.w->ExecuteCommand("Disconnect"); }, false,
         status("STATUS - Internet connection closed"), true, false, "Connect"},
        {"Refresh waits, Exit ends",
         [](ServerWindow& t) {
             t.w->ExecuteCommand("Refresh"); // taken by no one while the listing waits
             t.w->ExecuteCommand("Exit");
         },
         true, failed, false, false, "Disconnect"},
    };
    // Each way out is tried against both stalls: silence after 150, and a 226 held back after the
    // data.
    for (const QStringList& stall : {QStringList{"--stall-list"}, QStringList{"--late-end", "60"}})
        for (const Case& c : cases) {
            SCOPED_TRACE(stall.join(' ').toStdString());
            ServerWindow t(stall);
            ASSERT_TRUE(t.server.started());
            int ticks = 0;
            bool ended = false;
            QTimer timer;
            timer.setInterval(20);
            QObject::connect(&timer, &QTimer::timeout, [&] {
                // Once the wait shows, as it does for every wait of a command.
                auto* cancel = t.w->sbStatusBar->findChild<QPushButton*>("cmdCancelWait");
                // The end is taken only once, after at least 10 ticks, while the listing waits and
                // its Cancel button shows. The ticks prove that the window's timers keep firing
                // during the wait.
                if (++ticks >= 10 && !ended && t.w->Session().ListingWaits() && cancel &&
                    cancel->isVisible()) {
                    ended = true;
                    c.end(t);
                }
            });
            timer.start();
            t.connectTo(t.fixture());
            // Polls until the window's visibility matches the case, with a limit of 120000 ms of
            // 10 ms waits.
            for (int waited = 0; t.w->isVisible() != c.windowOpen && waited < 120000; waited += 10)
                QTest::qWait(10);
            timer.stop();
            EXPECT_TRUE(ended) << c.way << ": the timer fired while the listing waited";
            EXPECT_FALSE(t.w->Session().ListingWaits()) << c.way;
            const Log got = t.log();
            ASSERT_FALSE(got.empty()) << c.way;
            EXPECT_EQ(got.back(), c.last) << c.way << "\n" << shown(got);
            const bool aborted = std::find(got.begin(), got.end(),
                                           status("STATUS - User aborted directory listing")) != got.end();
            EXPECT_EQ(aborted, c.toldAborted) << c.way << "\n" << shown(got);
            for (const Line& line : got)
                EXPECT_FALSE(line.first.startsWith("STATUS - Directory listing retrieved")) << c.way;
            EXPECT_EQ(t.w->isVisible(), c.windowOpen) << c.way;
            if (c.windowOpen)
                EXPECT_EQ(t.w->IC->ConnectedToSite(), c.connected) << c.way;
            EXPECT_EQ(t.buttonCaption(), c.caption) << c.way;
            EXPECT_FALSE(t.w->Busy) << c.way;
        }
}

// The close box while a command waits for a server that does not answer:
// the wait ends at once, and the window closes once the command has ended.
TEST(RemoteSession, ClosingWhileACommandWaitsEndsTheWaitThenTheWindow) {
    // The server never answers DELE, so the delete waits until something ends it.
    ServerWindow t({"--mute-command", "DELE"});
    t.file("a.txt");
    t.connectTo(t.fixture());
    t.take();
    t.w->LocalSideActive = false;
    FtpWindow::select(t.w->lvwRemoteFiles, {"a.txt"});
    int ticks = 0;
    bool closed = false;
    QTimer timer;
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        // The close is made on the fifth tick seen while IC is working, so it lands during the
        // wait and not before it.
        if (!t.w->IC || !t.w->IC->Working() || ++ticks != 5)
            return;
        closed = true;
        t.w->close();
        // Right after close() the window must still be visible, because the command is still
        // running.
        EXPECT_TRUE(t.w->isVisible()) << "the command still uses the window";
    });
    timer.start();
    t.ui.answer(platform::vbYes);
    QElapsedTimer clock;
    clock.start();
    t.w->ExecuteCommand("Delete");
    for (int waited = 0; t.w->isVisible() && waited < testenv::kWaitMs; waited += 10)
        QTest::qWait(10);
    EXPECT_TRUE(closed) << "the timer fired while the server was waited for";
    EXPECT_FALSE(t.w->isVisible());
    // Ending the wait at once keeps this under 10 s.
    EXPECT_LT(clock.elapsed(), 10000) << "not the minute the server's answer may take";
    EXPECT_TRUE(QFile::exists(t.root + "/a.txt"));
}

// The remote rename sends the name as typed: a name with blanks at either
// end is another file's name than its trimmed twin's, and OK on the name
// unchanged renames nothing, asks nothing and replaces nothing.
TEST(RemoteSession, ARemoteRenameSendsTheNameAsTypedAndAnUnchangedNameIsNoRename) {
    const QString log = testenv::makeTempDir("ftp-log") + "/commands.log";
    ServerWindow t({"--log", log});
    // The two files differ only by two leading blanks, so a trimmed name would hit the other file.
    ASSERT_TRUE(testenv::writeFile(t.root + "/  lead.txt", "blank-edged"));
    ASSERT_TRUE(testenv::writeFile(t.root + "/lead.txt", "plain"));
    t.connectTo(t.fixture());
    t.take();
    t.w->LocalSideActive = false;
    // Reads the server's command log and keeps the RNFR and RNTO commands it received, with their
    // text after "] <- " and carriage returns removed.
    const auto renames = [&log] {
        QStringList sent;
        for (const QByteArray& line : testenv::readFile(log).split('\n'))
            if (line.contains("] <- RNFR ") || line.contains("] <- RNTO "))
                sent << QString::fromUtf8(line.mid(line.indexOf("] <- ") + 5)).remove(u'\r');
        return sent;
    };
    FtpWindow::select(t.w->lvwRemoteFiles, {"  lead.txt"});
    // OK on the unchanged name asks nothing and sends no RNFR or RNTO.
    t.answers << "  lead.txt";
    t.ui.answer(platform::vbYes); // to a replace question, were one asked
    const size_t asked = t.ui.messages().size();
    t.w->ExecuteCommand("Rename");
    EXPECT_EQ(t.ui.messages().size(), asked) << "no question";
    EXPECT_TRUE(renames().isEmpty());
    EXPECT_EQ(testenv::readFile(t.root + "/lead.txt"), "plain");
    EXPECT_EQ(testenv::readFile(t.root + "/  lead.txt"), "blank-edged");

    FtpWindow::select(t.w->lvwRemoteFiles, {"  lead.txt"});
    t.answers << " other.txt ";
    t.w->ExecuteCommand("Rename");
    // The new name goes out with its blanks, and the old name comes with the folder path prefixed.
    EXPECT_EQ(renames(), (QStringList{"RNFR /  lead.txt", "RNTO / other.txt "}));
    EXPECT_EQ(testenv::readFile(t.root + "/ other.txt "), "blank-edged");
    EXPECT_EQ(testenv::readFile(t.root + "/lead.txt"), "plain");
}

// A server that holds its reply to DELE, RNTO or MKD: the wait shows on the
// status bar with a Cancel button while the window stays live, and Cancel,
// Disconnect or the close box ends it at once. The command then sends
// nothing more: no new session logs in to go on with it.
TEST(RemoteSession, EveryHeldReplyShowsItsWaitAndEachWayOutEndsItWithoutANewLogin) {
    struct Held {
        const char* verb;
        std::function<void(ServerWindow&)> start;
    };
    const Held helds[] = {
        {"DELE",
         [](ServerWindow& t) {
             FtpWindow::select(t.w->lvwRemoteFiles, {"a.txt"});
             t.ui.answer(platform::vbYes);
             t.w->ExecuteCommand("Delete");
         }},
        {"RNTO",
         [](ServerWindow& t) {
             FtpWindow::select(t.w->lvwRemoteFiles, {"a.txt"});
             t.answers << "b.txt";
             t.w->ExecuteCommand("Rename");
         }},
        {"MKD",
         [](ServerWindow& t) {
             t.answers << "made";
             t.w->ExecuteCommand("Make Directory");
         }},
    };
    struct Way {
        const char* name;
        std::function<void(ServerWindow&)> end;
        bool windowOpen;
    };
    const Way ways[] = {
        {"Cancel",
         [](ServerWindow& t) {
             QTest::mouseClick(t.w->sbStatusBar->findChild<QPushButton*>("cmdCancelWait"), Qt::LeftButton);
         },
         true},
        {"Disconnect", [](ServerWindow& t) { t.w->ExecuteCommand("Disconnect"); }, true},
        {"close box", [](ServerWindow& t) { t.w->close(); }, false},
    };
    // Every held verb is tried with every way out, each against a new server and log.
    for (const Held& held : helds)
        for (const Way& way : ways) {
            SCOPED_TRACE(std::string(held.verb) + ", " + way.name);
            const QString log = testenv::makeTempDir("ftp-log") + "/commands.log";
            // Removing the log first leaves only this round's commands in it.
            QFile::remove(log); // this round's commands alone
            ServerWindow t({"--log", log, "--mute-command", held.verb});
            t.file("a.txt");
            t.connectTo(t.fixture());
            t.take();
            t.w->LocalSideActive = false;
            QElapsedTimer sinceEnd;
            QTimer timer;
            timer.setInterval(20);
            // On the first tick where Cancel shows, the status text is checked and the chosen way
            // is taken; sinceEnd then guards against a second end.
            QObject::connect(&timer, &QTimer::timeout, [&] {
                auto* cancel = t.w->sbStatusBar->findChild<QPushButton*>("cmdCancelWait");
                if (!cancel || !cancel->isVisible() || sinceEnd.isValid())
                    return;
                EXPECT_EQ(t.w->sbStatusBar->text(), "Waiting for the server...");
                sinceEnd.start();
                way.end(t);
            });
            timer.start();
            held.start(t);
            for (int waited = 0; t.w->isVisible() != way.windowOpen && waited < testenv::kWaitMs;
                 waited += 10)
                QTest::qWait(10);
            timer.stop();
            ASSERT_TRUE(sinceEnd.isValid()) << "the wait was shown";
            // Ending the wait must take under 5 s, not the time the server's answer would take.
            EXPECT_LT(sinceEnd.elapsed(), 5000) << "not the minute the server's answer may take";
            EXPECT_EQ(t.w->isVisible(), way.windowOpen);
            EXPECT_FALSE(t.w->sbStatusBar->findChild<QPushButton*>("cmdCancelWait"));
            QStringList logins;
            // Counts USER and LIST commands in the server's log. One of each proves that no second
            // login followed the ended wait.
            for (const QByteArray& line : testenv::readFile(log).split('\n'))
                if (line.contains("] <- USER ") || line.contains("] <- LIST"))
                    logins << QString::fromUtf8(line.mid(line.indexOf("] <- ") + 5)).trimmed();
            EXPECT_EQ(logins, (QStringList{"USER tester", "LIST"}))
                << "the first login and its listing alone";
            EXPECT_TRUE(QFile::exists(t.root + "/a.txt"));
            EXPECT_FALSE(t.w->Busy);
        }
}
