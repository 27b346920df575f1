// Waits for the server's replies: the window's own timers keep firing
// through every wait, and Abort or a close ends a wait at once.
#include "tests/support/FtpServerFixture.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

constexpr qsizetype kFileSize = 300'000;

// One request whose end the server answers late.
struct Operation {
    const char* name;
    std::function<bool(class RepliesTest&)> run;
};

// How a wait is ended by the owner.
enum class Stop { None, Abort, Close };

class RepliesTest : public FtpServerFixture {
public:
    explicit RepliesTest(QStringList options) : FtpServerFixture(std::move(options)) {}
    using FtpServerFixture::connection;

    // The server's folder /replies, which no other test sees.
    void SetUp() override {
        FtpServerFixture::SetUp();
        local = testenv::makeTempDir("replies-local") + "/";
        QFile::remove(local + "down.bin");
        enterOwnFolder("replies");
        connection.ProgressLabel = &label;
        writeFile("replies/late.bin", bytePattern(kFileSize));
        writeFile("replies/gone.txt", "x");
        QFile source(local + "up.bin");
        ASSERT_TRUE(source.open(QIODevice::WriteOnly));
        source.write(bytePattern(kFileSize));
    }
    void TearDown() override { QDir(root + "/replies").removeRecursively(); }

    // Runs an operation while a timer of the window's thread ticks every
    // 20 ms; with a stop, the tick that finds the operation has waited
    // through five ticks ends it and the time it then took is kept.
    bool runTicking(const Operation& operation, Stop stop) {
        ticksWhileWorking = 0;
        labelsWhileWorking.clear();
        stopped.invalidate();
        QTimer timer;
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (!connection.Working())
                return;
            labelsWhileWorking << label.text();
            if (++ticksWhileWorking != 5 || stop == Stop::None)
                return;
            stopped.start();
            if (stop == Stop::Abort)
                connection.Abort = true;
            else
                connection.CloseConnection();
        });
        timer.start();
        const bool result = operation.run(*this);
        msAfterStop = stopped.isValid() ? stopped.elapsed() : -1;
        return result;
    }

    QString local;
    QLabel label;
    int ticksWhileWorking = 0;
    QStringList labelsWhileWorking;
    QElapsedTimer stopped;
    qint64 msAfterStop = -1;
};

const Operation kDownload{
    "RETR", [](RepliesTest& t) { return t.connection.ReadFile("late.bin", t.local + "down.bin", true); }};
const Operation kUpload{
    "STOR", [](RepliesTest& t) { return t.connection.WriteFile(t.local + "up.bin", "up.bin", true); }};
const Operation kListing{"LIST", [](RepliesTest& t) {
                             QList<FtpListEntry> entries;
                             return t.connection.ListCurrentDirectory(entries) && entries.size() >= 2;
                         }};

// The reply that ends each transfer comes a second and a half after its data.
class LateEndReplyTest : public RepliesTest {
protected:
    LateEndReplyTest() : RepliesTest({"--late-end", "1.5"}) {}
};

// The end reply comes half a minute late, a delete is never answered.
class StalledServerTest : public RepliesTest {
protected:
    StalledServerTest() : RepliesTest({"--late-end", "30", "--mute-command", "DELE"}) {}
};

} // namespace

TEST_F(LateEndReplyTest, TheWindowStaysLiveAndShowsTheWaitUntilTheReplyComes) {
    for (const Operation& operation : {kDownload, kUpload, kListing}) {
        SCOPED_TRACE(operation.name);
        EXPECT_TRUE(runTicking(operation, Stop::None));
        // Over a second of waiting, at the pace window messages run.
        EXPECT_GE(ticksWhileWorking, 5);
        EXPECT_TRUE(labelsWhileWorking.contains("Waiting...")) << labelsWhileWorking.join('|').toStdString();
        EXPECT_NE(label.text(), "Waiting...");
    }
    QFile down(local + "down.bin");
    ASSERT_TRUE(down.open(QIODevice::ReadOnly));
    EXPECT_EQ(down.readAll(), bytePattern(kFileSize));
    EXPECT_EQ(readAll(root + "/replies/up.bin"), bytePattern(kFileSize));
}

TEST_F(StalledServerTest, AbortOrACloseEndsEveryWaitAtOnce) {
    const Operation remove{"DELE", [](RepliesTest& t) { return t.connection.DeleteFile("gone.txt"); }};
    for (const Operation& operation : {kDownload, kUpload, kListing, remove}) {
        for (const Stop stop : {Stop::Close, Stop::Abort}) {
            SCOPED_TRACE(std::string(operation.name) + (stop == Stop::Abort ? " stopped" : " closed"));
            if (!connection.ConnectedToSite()) {
                ASSERT_TRUE(connection.OpenFtpConnection("127.0.0.1", server.port(), "tester", "secret"));
                ASSERT_TRUE(connection.SetCurrentDirectory("/replies", false));
            }
            EXPECT_FALSE(runTicking(operation, stop));
            ASSERT_GE(msAfterStop, 0) << "the timer fired while the server was waited for";
            // Not the half minute the server takes, nor libcurl's minute.
            EXPECT_LT(msAfterStop, 5000);
            EXPECT_FALSE(connection.Abort);
            EXPECT_EQ(connection.ConnectedToSite(), stop == Stop::Abort);
        }
    }
    EXPECT_FALSE(QFile::exists(local + "down.bin")) << "a download stopped makes no local file";
    // After a stop the session goes on.
    EXPECT_EQ(connection.GetCurrentDirectory(), "/replies");
}

// A server that never answers QUIT does not hold up a disconnect; it is
// still told QUIT.
class MuteQuitTest : public FtpServerFixture {
protected:
    MuteQuitTest() : FtpServerFixture({"--mute-command", "QUIT"}) {}
};

TEST_F(MuteQuitTest, ADisconnectDoesNotWaitForTheAnswerToQuit) {
    EXPECT_EQ(connection.GetCurrentDirectory(), "/");
    QElapsedTimer clock;
    clock.start();
    connection.CloseConnection();
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_FALSE(connection.ConnectedToSite());
    for (int waited = 0; !commands().contains("QUIT") && waited < testenv::kWaitMs; waited += 20)
        QTest::qWait(20);
    EXPECT_TRUE(commands().contains("QUIT"));
}

// A server that stops answering PWD after the login: the question for the
// working folder waits with the window live, and Abort ends it.
class MutePwdTest : public RepliesTest {
protected:
    MutePwdTest() : RepliesTest({"--mute-later", "PWD"}) {}
    void SetUp() override { FtpServerFixture::SetUp(); }
};

TEST_F(MutePwdTest, AbortEndsTheWaitForTheWorkingFolder) {
    const Operation folder{"PWD",
                           [](RepliesTest& t) { return !t.connection.GetCurrentDirectory().isEmpty(); }};
    EXPECT_FALSE(runTicking(folder, Stop::Abort));
    ASSERT_GE(msAfterStop, 0) << "the timer fired while the server was waited for";
    EXPECT_LT(msAfterStop, 5000);
    EXPECT_EQ(commands().count("PWD"), 2);
}

// A server that closes a session left idle for half a second: the next
// request finds the connection gone and is made again on a new one.
class IdleTimeoutTest : public RepliesTest {
protected:
    IdleTimeoutTest() : RepliesTest({"--idle-timeout", "0.5"}) {}
    // Until the server has closed the session again.
    void waitForTheServerToCloseIt() {
        const qsizetype before = timeouts;
        QTest::qWaitFor(
            [&] { return (timeouts = readAll(logFile).count("421 Control connection timed out")) > before; },
            testenv::kWaitMs);
    }
    qsizetype timeouts = 0;
};

TEST_F(IdleTimeoutTest, ARequestAfterTheServerClosedAnIdleSessionStillGoes) {
    const Operation requests[] = {
        {"PWD", [](RepliesTest& t) { return t.connection.GetCurrentDirectory() == "/replies"; }},
        kDownload,
        kUpload,
        kListing,
        {"DELE", [](RepliesTest& t) { return t.connection.DeleteFile("gone.txt"); }},
    };
    for (const Operation& request : requests) {
        SCOPED_TRACE(request.name);
        waitForTheServerToCloseIt();
        ASSERT_TRUE(request.run(*this));
    }
    EXPECT_FALSE(QFile::exists(root + "/replies/gone.txt"));
    EXPECT_EQ(commands().filter("DELE").size(), 1) << "a request the server took is not made twice";
}
