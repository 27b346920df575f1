#include "core/SingleInstance.h"

#include "core/Settings.h"
#include "tests/support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHostInfo>
#include <QLocalServer>
#include <QProcess>
#include <QTest>
#include <QWidget>
#include <cstring>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

QString tamvexProgram() {
    return QCoreApplication::applicationDirPath() + "/tamvex";
}

// Starts the real program with this test's private home, so it shares this
// process's single-instance key.
void startTamvex(QProcess& process, const QStringList& arguments = {}, const QString& folder = {}) {
    process.setProgram(tamvexProgram());
    process.setWorkingDirectory(folder);
    process.setArguments(arguments);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start();
    ASSERT_TRUE(process.waitForStarted(testenv::kWaitMs));
}

// Asks the running program (never taking the lock) to come forward until its
// window is up, then ends it once `settled` holds (the window answers before
// the start's last steps have run); whether it came forward.
bool cameForwardThenEnd(
    QProcess& running, const std::function<bool()>& settled = [] { return true; }) {
    SingleInstance later;
    QElapsedTimer clock;
    clock.start();
    bool activated = false;
    while (!activated && clock.elapsed() < testenv::kWaitMs && running.state() == QProcess::Running) {
        activated = later.activatePrevious(2000);
        if (!activated)
            QTest::qWait(50);
    }
    while (activated && !settled() && clock.elapsed() < testenv::kWaitMs &&
           running.state() == QProcess::Running)
        QTest::qWait(50);
    running.kill();
    running.waitForFinished(testenv::kWaitMs);
    return activated;
}

// The running program has put a file at the top of its recent list (where
// it writes the list before any file opened, an empty place is a blank).
bool aFileWasOpened() {
    return !modMain::GetRegEntry("MRU", "File0").trimmed().isEmpty();
}

// Plays a later start by hand on the running instance's socket: sends each
// piece in turn, a little apart, says it has no more to send, and returns
// what came back until the far end closed.
QByteArray talkTo(const QString& socketPath, const QList<QByteArray>& pieces) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(socketPath);
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    QByteArray reply;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        for (const QByteArray& piece : pieces) {
            ::send(fd, piece.constData(), size_t(piece.size()), MSG_NOSIGNAL);
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        }
        ::shutdown(fd, SHUT_WR);
        char chunk[64];
        for (ssize_t n; (n = ::recv(fd, chunk, sizeof chunk, 0)) > 0;)
            reply.append(chunk, n);
    }
    ::close(fd);
    return reply;
}

// Runs the event loop until the work on the other thread is done.
template <typename T> T awaitAnswer(std::future<T> answer) {
    while (answer.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return answer.get();
}

} // namespace

TEST(SingleInstance, TheSecondHolderOfAKeyFindsTheFirst) {
    SingleInstance first("tamvex-test-" + QString::number(QCoreApplication::applicationPid()));
    SingleInstance second("tamvex-test-" + QString::number(QCoreApplication::applicationPid()));
    EXPECT_FALSE(first.anotherIsRunning());
    EXPECT_TRUE(first.isListening());
    EXPECT_TRUE(second.anotherIsRunning());
    EXPECT_FALSE(second.isListening());
}

// The lock and socket had on a thread while the application object is built
// serve as those had at the check; one had and never checked is let go.
TEST(SingleInstance, ALockClaimedAheadIsTakenAtTheCheck) {
    const QString key = "tamvex-test-ahead-" + QString::number(QCoreApplication::applicationPid());
    {
        SingleInstance unchecked(key);
        unchecked.ClaimAhead();
    }
    {
        SingleInstance first(key);
        first.ClaimAhead();
        EXPECT_FALSE(first.anotherIsRunning());
        EXPECT_TRUE(first.isListening());
        SingleInstance second(key);
        second.ClaimAhead();
        EXPECT_TRUE(second.anotherIsRunning());
        EXPECT_FALSE(second.isListening());
    }
    SingleInstance after(key);
    after.ClaimAhead();
    EXPECT_FALSE(after.anotherIsRunning()) << "the first let go of the lock when it ended";
    EXPECT_TRUE(after.isListening());
}

TEST(SingleInstance, TheKeyFollowsTheSettingsFolder) {
    const QString before = SingleInstance::defaultKey();
    qputenv("XDG_CONFIG_HOME", testenv::makeTempDir("other-config").toLocal8Bit());
    EXPECT_NE(SingleInstance::defaultKey(), before);
}

// This process plays the running instance with a minimized main window; the
// real program started second must bring it back and end without a window.
TEST(SingleInstance, ASecondProgramRestoresTheFirstWindowAndEnds) {
    SingleInstance running;
    ASSERT_FALSE(running.anotherIsRunning());
    QWidget window;
    window.setWindowTitle("Tamvex 4.0");
    window.showMinimized();
    int asked = 0;
    running.setActivator([&](const QStringList&) {
        ++asked;
        window.showNormal();
        return true;
    });

    QProcess second;
    startTamvex(second);
    QElapsedTimer clock;
    clock.start();
    while (second.state() != QProcess::NotRunning && clock.elapsed() < testenv::kWaitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(second.state(), QProcess::NotRunning) << "the second program kept running";
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(window.isMinimized());
}

// A second start hands its command line over, each file name made absolute
// against the folder it was started in.
TEST(SingleInstance, ASecondProgramHandsItsFilesOverWithAbsoluteNames) {
    SingleInstance running;
    ASSERT_FALSE(running.anotherIsRunning());
    QStringList received;
    running.setActivator([&](const QStringList& arguments) {
        received = arguments;
        return true;
    });
    const QString folder = testenv::makeTempDir("started in");
    QProcess second;
    startTamvex(second, {"my page.html", "sub/../100%.htm", "/abs/a.html"}, folder);
    QElapsedTimer clock;
    clock.start();
    while (second.state() != QProcess::NotRunning && clock.elapsed() < testenv::kWaitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(second.state(), QProcess::NotRunning) << "the second program kept running";
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(received, QStringList({folder + "/my page.html", folder + "/100%.htm", "/abs/a.html"}));
}

// The start-up folder step changes the current folder before the command
// line's files open: a relative name must still mean the file beside which
// the program was started, not a same-named one in the start-up folder.
TEST(SingleInstance, TheFirstStartOpensRelativeNamesFromTheFolderItStartedIn) {
    const QString startedIn = testenv::makeTempDir("started in");
    const QString startupFolder = testenv::makeTempDir("startup folder");
    for (const QString& folder : {startedIn, startupFolder}) {
        QFile page(folder + "/page.html");
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    }
    modMain::SaveRegEntry("General", "Version", "4.0");
    modMain::SaveRegEntry("General", "StartupFolder", "1");
    modMain::SaveRegEntry("General", "StartupFolderFolder", startupFolder);
    modMain::SaveRegEntry("MRU", "File0", "");
    QProcess first;
    startTamvex(first, {"page.html"}, startedIn);
    ASSERT_TRUE(cameForwardThenEnd(first, aFileWasOpened));
    EXPECT_EQ(modMain::GetRegEntry("MRU", "File0"), startedIn + "/page.html");
}

// The real program runs first; this process then asks it to come forward
// once its main window is up.
TEST(SingleInstance, ARunningProgramAnswersThatItCameForward) {
    QProcess first;
    startTamvex(first);
    EXPECT_TRUE(cameForwardThenEnd(first));
}

// A running instance whose main window is not up yet answers "no window",
// and the asking start then runs on as a duplicate.
TEST(SingleInstance, AnInstanceWithoutAWindowSaysSo) {
    const QString key = "tamvex-test-nowindow-" + QString::number(QCoreApplication::applicationPid());
    SingleInstance running(key);
    ASSERT_FALSE(running.anotherIsRunning());
    running.setActivator([](const QStringList&) { return false; });
    EXPECT_FALSE(awaitAnswer(
        std::async(std::launch::async, [&key] { return SingleInstance(key).activatePrevious(5000); })));
}

// The running instance reads a request however it arrives: in pieces, after
// a start that hung up without asking, or as a line that is no request; each
// asker has its answer and the socket is closed after it.
TEST(SingleInstance, RequestsAreAnsweredHoweverTheyArrive) {
    const QString key = "tamvex-test-requests-" + QString::number(QCoreApplication::applicationPid());
    SingleInstance running(key);
    ASSERT_FALSE(running.anotherIsRunning());
    QList<QStringList> asked;
    running.setActivator([&asked](const QStringList& arguments) {
        asked << arguments;
        return true;
    });
    const QString socketPath = SingleInstance::runtimeFolder() + "/" + key;
    const struct {
        const char* what;
        QList<QByteArray> pieces;
        QByteArray reply;
        QList<QStringList> asked;
    } cases[] = {
        {"in pieces", {"activ", "ate /a%20b.h", "tml /c.html\n"}, "activated\n", {{"/a b.html", "/c.html"}}},
        {"hung up unasked", {}, "", {}},
        {"no request", {"hello\n"}, "nowindow\n", {}},
        {"no arguments", {"activate\n"}, "activated\n", {{}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        asked.clear();
        const QByteArray reply =
            awaitAnswer(std::async(std::launch::async, [&] { return talkTo(socketPath, c.pieces); }));
        EXPECT_EQ(reply, c.reply);
        EXPECT_EQ(asked, c.asked);
    }
    EXPECT_TRUE(SingleInstance(key).anotherIsRunning());
}

TEST(SingleInstance, NobodyListeningMeansNoActivation) {
    SingleInstance lonely("tamvex-test-nobody-" + QString::number(QCoreApplication::applicationPid()));
    EXPECT_FALSE(lonely.activatePrevious(500));
}

// Another local user's lock and socket, planted where a start looks (the
// user's runtime folder) or where it used to look (the shared temporary
// folder), are never used: the real program starts all the same and opens the
// file it was given, and the planted socket hears nothing of it.
TEST(SingleInstance, AnotherUsersLockAndSocketAreNeverUsed) {
    if (::getuid() != 0)
        GTEST_SKIP() << "planting files of another owner needs root";
    constexpr uid_t kOther = 65534;
    for (const QString& folder : {SingleInstance::runtimeFolder(), QDir::tempPath()}) {
        SCOPED_TRACE(folder.toStdString());
        const QString socketPath = folder + "/" + SingleInstance::defaultKey();
        QLocalServer::removeServer(socketPath);
        QLocalServer lure;
        ASSERT_TRUE(lure.listen(socketPath));
        int heard = 0;
        QObject::connect(&lure, &QLocalServer::newConnection, [&] { ++heard; });
        // A lock naming a live process on this machine, so it never looks stale.
        const QString lockPath = socketPath + ".lock";
        const QByteArray holder = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8();
        ASSERT_TRUE(testenv::writeFile(lockPath, QByteArray::number(QCoreApplication::applicationPid()) +
                                                     "\n" + holder + "\n" +
                                                     QHostInfo::localHostName().toUtf8() + "\n"));
        for (const QString& planted : {socketPath, lockPath})
            ASSERT_EQ(::lchown(QFile::encodeName(planted).constData(), kOther, kOther), 0);

        const QString folderOfPage = testenv::makeTempDir("pages");
        const QString page = folderOfPage + "/planted.html";
        ASSERT_TRUE(testenv::writeFile(page, "<p>mine</p>"));
        modMain::SaveRegEntry("General", "Version", "4.0");
        modMain::SaveRegEntry("General", "ShowStartPage", "0");
        modMain::SaveRegEntry("MRU", "File0", "");
        QProcess first;
        startTamvex(first, {page});
        EXPECT_TRUE(cameForwardThenEnd(first, aFileWasOpened));
        EXPECT_EQ(modMain::GetRegEntry("MRU", "File0"), page);
        EXPECT_EQ(heard, 0);
        lure.close();
        QFile::remove(lockPath);
    }
}

// The lock and socket go to the user's own runtime folder, and only to a
// folder nobody else can enter or own.
TEST(SingleInstance, TheRuntimeFolderIsAlwaysTheUsersAlone) {
    if (::getuid() != 0)
        GTEST_SKIP() << "folders of another owner need root";
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray savedTemp = qgetenv("TMPDIR");
    const QString base = testenv::makeTempDir("runtime choices");
    const QString temp = base + "/tmp";
    QDir().mkpath(temp);
    qputenv("TMPDIR", temp.toLocal8Bit());
    const QString own = QString("tamvex-runtime-%1").arg(::getuid());
    const QString cache = qEnvironmentVariable("XDG_CACHE_HOME") + "/" + own;
    struct Case {
        const char* what;
        mode_t mode;
        uid_t owner;
        bool tempTaken; // another user made the temporary folder's name first
        QString expected;
    };
    const QString given = base + "/given";
    const Case cases[] = {
        {"private session folder", 0700, 0, false, given},
        {"session folder others may enter", 0755, 0, false, temp + "/" + own},
        {"session folder of another user", 0700, 65534, false, temp + "/" + own},
        {"temporary name taken by another user", 0755, 0, true, cache},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(temp + "/" + own).removeRecursively();
        QDir(given).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(given));
        ASSERT_EQ(::chmod(QFile::encodeName(given).constData(), c.mode), 0);
        ASSERT_EQ(::chown(QFile::encodeName(given).constData(), c.owner, c.owner), 0);
        if (c.tempTaken) {
            ASSERT_TRUE(QDir().mkpath(temp + "/" + own));
            ASSERT_EQ(::chown(QFile::encodeName(temp + "/" + own).constData(), 65534, 65534), 0);
        }
        qputenv("XDG_RUNTIME_DIR", given.toLocal8Bit());
        const QString folder = SingleInstance::runtimeFolder();
        EXPECT_EQ(folder.toStdString(), c.expected.toStdString());
        struct stat st {};
        ASSERT_EQ(::lstat(QFile::encodeName(folder).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        EXPECT_EQ(st.st_uid, ::getuid());
    }
    qputenv("XDG_RUNTIME_DIR", savedRuntime);
    qputenv("TMPDIR", savedTemp);
}
