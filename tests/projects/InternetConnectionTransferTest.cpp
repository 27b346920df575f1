#include "tests/support/FtpServerFixture.h"

#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QRegularExpression>
#include <csignal>
#include <sys/resource.h>

namespace {

QByteArray pattern(qsizetype size) {
    QByteArray bytes(size, '\0');
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + i / 251) & 0xFF);
    return bytes;
}

struct Events {
    QList<qint64> blocks;
    QList<qint64> totals;
    QList<qint64> sizes;
    QStringList replies;
};

class InternetConnectionTransferTest : public FtpServerFixture {
protected:
    explicit InternetConnectionTransferTest(QStringList serverOptions = {})
        : FtpServerFixture(std::move(serverOptions)) {}
    void SetUp() override {
        FtpServerFixture::SetUp();
        // A folder of the test's own, empty even when earlier tests ran in
        // the same process.
        localDir = testenv::makeTempDir(QString("local-") +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
        QDir(localDir).removeRecursively();
        QDir().mkpath(localDir);
        connection.ProgressProgressBar = &bar;
        connection.ProgressLabel = &label;
        QObject::connect(&connection, &clsInternetConnection::BytesTransferred,
                         [this](qint64 block, qint64 total, qint64 size) {
                             events.blocks << block;
                             events.totals << total;
                             events.sizes << size;
                             labelsSeen << label.text();
                         });
        QObject::connect(&connection, &clsInternetConnection::TransferResponse,
                         [this](const QString& reply) { events.replies << reply; });
    }
    // The events of a whole transfer of `size` bytes: blocks of at most
    // 1 KB that add up, "Complete", the replies to the open and to the end.
    void expectWholeTransferSeen(qint64 size) {
        qint64 sum = 0;
        for (qsizetype i = 0; i < events.blocks.size(); ++i) {
            ASSERT_TRUE(events.blocks[i] > 0 && events.blocks[i] <= 1024) << events.blocks[i];
            sum += events.blocks[i];
            ASSERT_EQ(events.totals[i], sum);
            ASSERT_EQ(events.sizes[i], size);
        }
        EXPECT_EQ(sum, size);
        EXPECT_EQ(label.text(), "Complete");
        ASSERT_EQ(events.replies.size(), 2);
        EXPECT_TRUE(events.replies[0].startsWith("1")) << events.replies[0].toStdString();
        EXPECT_TRUE(events.replies[1].startsWith("226")) << events.replies[1].toStdString();
    }
    // The logins the server has seen.
    qsizetype logins() const { return commands().filter(QRegularExpression("^USER ")).size(); }
    // The local folder holds nothing but the named files (no copies left behind).
    void expectOnlyLocalFiles(const QStringList& names) {
        EXPECT_EQ(QDir(localDir).entryList(QDir::Files | QDir::Hidden | QDir::System), names);
    }

    QString localDir;
    QProgressBar bar;
    QLabel label;
    Events events;
    QStringList labelsSeen;
};

TEST_F(InternetConnectionTransferTest, DownloadMovesBlocksOfAtMost1024BytesThatAddUp) {
    const QByteArray content = pattern(5000);
    writeFile("site/page.bin", content);
    ASSERT_TRUE(connection.SetCurrentDirectory("/site", false));
    const QString target = localDir + "/page.bin";
    ASSERT_TRUE(connection.ReadFile("page.bin", target, true));
    EXPECT_EQ(readAll(target), content);
    qint64 sum = 0;
    for (qsizetype i = 0; i < events.blocks.size(); ++i) {
        EXPECT_GT(events.blocks[i], 0);
        EXPECT_LE(events.blocks[i], 1024);
        sum += events.blocks[i];
        EXPECT_EQ(events.totals[i], sum);
        EXPECT_EQ(events.sizes[i], 5000);
    }
    EXPECT_EQ(sum, 5000);
    // The label as each event found it: the percentage of the blocks before.
    EXPECT_EQ(labelsSeen, (QStringList{"0%", "20%", "40%", "61%", "81%"}));
    EXPECT_EQ(bar.value(), 100);
    EXPECT_EQ(label.text(), "Complete");
    ASSERT_EQ(events.replies.size(), 2); // the open, then the end
    EXPECT_TRUE(events.replies[0].startsWith("1")) << events.replies[0].toStdString();
    EXPECT_TRUE(events.replies[1].startsWith("226")) << events.replies[1].toStdString();
    EXPECT_TRUE(commands().contains("TYPE I"));
    expectOnlyLocalFiles({"page.bin"});
}

TEST_F(InternetConnectionTransferTest, RemoteNameIsCutAtItsLastSlashOnlyAndTextModeIsAsked) {
    writeFile("index.htm", "top");
    writeFile("docs/index.htm", "inner");
    // A backslash is part of a name on the server, never a separator.
    writeFile("we\\ird.txt", "whole name");
    writeFile("ird.txt", "last part only");
    const QString target = localDir + "/copy.htm";
    ASSERT_TRUE(connection.ReadFile("docs/index.htm", target, false));
    EXPECT_EQ(readAll(target), "top");
    ASSERT_TRUE(connection.ReadFile("we\\ird.txt", target, false));
    EXPECT_EQ(readAll(target), "whole name");
    EXPECT_TRUE(commands().contains("TYPE A"));
}

TEST_F(InternetConnectionTransferTest, AbortFromTheEventHandlerLeavesTheLocalFileAsItWas) {
    // Stopped at the start, and once megabytes of the copy have gone to disk.
    struct Case {
        qsizetype size;
        qint64 stopAt;
    };
    for (const Case c : {Case{300000, 4096}, Case{3000000, 2000000}}) {
        SCOPED_TRACE(c.size);
        writeFile("big.bin", pattern(c.size));
        const QString target = localDir + "/big.bin";
        {
            QFile old(target);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("the user's own copy");
        }
        qint64 stoppedAt = -1;
        const QMetaObject::Connection stop = QObject::connect(
            &connection, &clsInternetConnection::BytesTransferred, [&](qint64, qint64 total, qint64) {
                if (total >= c.stopAt && stoppedAt < 0) {
                    stoppedAt = total;
                    connection.Abort = true;
                }
            });
        EXPECT_FALSE(connection.ReadFile("big.bin", target, true));
        QObject::disconnect(stop);
        EXPECT_FALSE(connection.Abort);
        EXPECT_EQ(events.totals.last(), stoppedAt); // stopped before the next block
        EXPECT_EQ(readAll(target), "the user's own copy");
        EXPECT_NE(label.text(), "Complete");
        expectOnlyLocalFiles({"big.bin"});
    }
    // The session goes on working after a stop.
    writeFile("small.txt", "small");
    EXPECT_TRUE(connection.ReadFile("small.txt", localDir + "/small.txt", true));
}

TEST_F(InternetConnectionTransferTest, MissingRemoteFileTouchesNoLocalFileAndRaisesTheReplyTwice) {
    const QString target = localDir + "/keep.txt";
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("keep me");
    }
    EXPECT_FALSE(connection.ReadFile("nothing-here.txt", target, true));
    EXPECT_EQ(readAll(target), "keep me");
    ASSERT_EQ(events.replies.size(), 2);
    EXPECT_EQ(events.replies[0], events.replies[1]);
    EXPECT_TRUE(events.replies[0].startsWith("550")) << events.replies[0].toStdString();
    EXPECT_FALSE(connection.ReadFile("x.txt", localDir + "/no/such/folder/x.txt", true));
}

TEST_F(InternetConnectionTransferTest, DownloadThatTheDiskCannotTakeFailsAndKeepsTheOldFile) {
    // Files may not grow past 64 KB: the copy cannot be written whole,
    // neither over an existing file nor as a new one, whether the refused
    // write is the last one or one in the middle of a large file.
    for (const qsizetype size : {200000, 1500000}) {
        SCOPED_TRACE(size);
        writeFile("large.bin", pattern(size));
        const QString target = localDir + "/large.bin";
        {
            QFile old(target);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("the old copy");
        }
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit small = old;
        small.rlim_cur = 64 * 1024;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        const bool replaced = connection.ReadFile("large.bin", target, true);
        const bool created = connection.ReadFile("large.bin", localDir + "/new.bin", true);
        setrlimit(RLIMIT_FSIZE, &old);
        EXPECT_FALSE(replaced);
        EXPECT_FALSE(created);
        EXPECT_EQ(readAll(target), "the old copy");
        expectOnlyLocalFiles({"large.bin"});
    }
}

TEST_F(InternetConnectionTransferTest, NewFilesAppearOnlyWholeAndReplaceWhatTookTheirName) {
    writeFile("page.bin", pattern(3000));
    // A new file comes whole under its name, with the user's permissions.
    const QString fresh = localDir + "/fresh.bin";
    ASSERT_TRUE(connection.ReadFile("page.bin", fresh, true));
    EXPECT_EQ(readAll(fresh), pattern(3000));
    EXPECT_TRUE(QFileInfo(fresh).permissions() & QFile::ReadOwner);
    EXPECT_TRUE(QFileInfo(fresh).permissions() & QFile::WriteOwner);
    // A file made under the name while the download ran gives way to it.
    const QString raced = localDir + "/raced.bin";
    QObject::connect(&connection, &clsInternetConnection::BytesTransferred,
                     [&](qint64, qint64 total, qint64) {
                         if (total == 1024) {
                             QFile other(raced);
                             ASSERT_TRUE(other.open(QIODevice::WriteOnly));
                             other.write("made meanwhile");
                         }
                     });
    ASSERT_TRUE(connection.ReadFile("page.bin", raced, true));
    EXPECT_EQ(readAll(raced), pattern(3000));
    expectOnlyLocalFiles({"fresh.bin", "raced.bin"});
}

TEST_F(InternetConnectionTransferTest, EmptyUploadRaisesOneZeroEventAndCompletes) {
    const QString source = localDir + "/empty.txt";
    QFile(source).open(QIODevice::WriteOnly);
    ASSERT_TRUE(connection.WriteFile(source, "sub\\empty.txt", true));
    EXPECT_EQ(events.blocks, QList<qint64>{0});
    EXPECT_EQ(events.totals, QList<qint64>{0});
    EXPECT_EQ(events.sizes, QList<qint64>{0});
    EXPECT_EQ(labelsSeen, QStringList{"0%"});
    EXPECT_EQ(label.text(), "Complete");
    EXPECT_EQ(readAll(root + "/sub\\empty.txt"), QByteArray()) << "a \"\\\" is part of the name";
}

TEST_F(InternetConnectionTransferTest, UploadMovesBlocksOfAtMost1024Bytes) {
    // A small file, and files of many chunks.
    QDir(root).mkdir("in");
    ASSERT_TRUE(connection.SetCurrentDirectory("/in", false));
    const qsizetype loggedIn = logins();
    for (const qsizetype size : {5000, 300000, 2500001}) {
        SCOPED_TRACE(size);
        const QByteArray content = pattern(size);
        const QString source = localDir + "/up.bin";
        ASSERT_TRUE(testenv::writeFile(source, content));
        events = {};
        ASSERT_TRUE(connection.WriteFile(source, "up.bin", true));
        EXPECT_EQ(readAll(root + "/in/up.bin"), content);
        expectWholeTransferSeen(size);
    }
    EXPECT_EQ(logins(), loggedIn); // the control connection was kept
    // A stop in the middle fails the upload, and the session goes on.
    const QMetaObject::Connection stop = QObject::connect(
        &connection, &clsInternetConnection::BytesTransferred, [this](qint64, qint64 total, qint64) {
            if (total == 700 * 1024)
                connection.Abort = true;
        });
    events = {};
    EXPECT_FALSE(connection.WriteFile(localDir + "/up.bin", "stopped.bin", true));
    QObject::disconnect(stop);
    EXPECT_EQ(events.totals.last(), 700 * 1024);
    EXPECT_FALSE(connection.Abort);
    EXPECT_TRUE(connection.WriteFile(localDir + "/up.bin", "again.bin", true));
    EXPECT_EQ(readAll(root + "/in/again.bin"), pattern(2500001));
}

// A queue's owner takes the replies due at each transfer's end with the
// next request: they come before anything of that request, and in order,
// or before a transfer that sends no request returns; a failed open's reply
// still comes twice.
TEST_F(InternetConnectionTransferTest, EndRepliesRaisedLaterComeFirstWithTheNextRequest) {
    const QString source = localDir + "/up.txt";
    {
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("queued");
    }
    connection.RaiseEndReplyLater = true;
    ASSERT_TRUE(connection.WriteFile(source, "up.txt", true));
    EXPECT_LE(events.replies.size(), 1); // the open's reply, once the data left, at the most
    EXPECT_FALSE(connection.WriteFile(localDir + "/no-such-file.txt", "other.txt", true));
    ASSERT_EQ(events.replies.size(), 2);
    EXPECT_TRUE(events.replies[0].startsWith("1")) << events.replies[0].toStdString();
    EXPECT_TRUE(events.replies[1].startsWith("226")) << events.replies[1].toStdString();
    EXPECT_FALSE(connection.ReadFile("missing.txt", localDir + "/missing.txt", true));
    EXPECT_EQ(events.replies.size(), 2);
    ASSERT_TRUE(connection.ReadFile("up.txt", localDir + "/back.txt", true));
    ASSERT_EQ(events.replies.size(), 5);
    EXPECT_TRUE(events.replies[2].startsWith("550")) << events.replies[2].toStdString();
    EXPECT_EQ(events.replies[3], events.replies[2]);
    EXPECT_TRUE(events.replies[4].startsWith("1")) << events.replies[4].toStdString();
    connection.RunDeferredWork();
    ASSERT_EQ(events.replies.size(), 6);
    EXPECT_TRUE(events.replies[5].startsWith("226")) << events.replies[5].toStdString();
    EXPECT_EQ(readAll(localDir + "/back.txt"), "queued");
}

TEST_F(InternetConnectionTransferTest, UnreadableLocalFileLeavesTheRemoteFileUntouched) {
    writeFile("target.htm", "remote original");
    QDir(localDir).mkdir("a folder");
    for (const QString& source : {localDir + "/does-not-exist.htm", localDir + "/a folder"}) {
        SCOPED_TRACE(source.toStdString());
        EXPECT_FALSE(connection.WriteFile(source, "target.htm", true));
        EXPECT_EQ(readAll(root + "/target.htm"), "remote original");
    }
    EXPECT_FALSE(commands().join('\n').contains("STOR"));
}

// A server that sends slowly, so that it can be ended in the middle of a
// download, as a crash or a dropped line would end it; with the size named
// at the open too, so that the download is taken straight from its data
// connection.
class ThrottledServerTest : public FtpServerFixture, public ::testing::WithParamInterface<bool> {
protected:
    ThrottledServerTest()
        : FtpServerFixture(QStringList{"--throttle", "65536"} +
                           (GetParam() ? QStringList{"--announce-size"} : QStringList{})) {}
};

TEST_P(ThrottledServerTest, ServerEndedMidDownloadLeavesTheLocalFileAsItWas) {
    writeFile("slow.bin", pattern(400000));
    writeFile("first.bin", pattern(100));
    const QString localDir = testenv::makeTempDir("dropped");
    // The session learns whether the server names sizes at the open.
    ASSERT_TRUE(connection.ReadFile("first.bin", localDir + "/first.bin", true));
    QFile::remove(localDir + "/first.bin");
    const QString target = localDir + "/slow.bin";
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("previous version");
    }
    killServerAt(2048);
    EXPECT_FALSE(connection.ReadFile("slow.bin", target, true));
    EXPECT_TRUE(serverKilled);
    EXPECT_EQ(readAll(target), "previous version");
    EXPECT_EQ(QDir(localDir).entryList(QDir::Files | QDir::Hidden), QStringList{"slow.bin"});
}

INSTANTIATE_TEST_SUITE_P(SizeNamedOrNot, ThrottledServerTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "SizeNamed" : "SizeNotNamed"; });

// A server that takes uploads slowly, so that it can be ended in the middle of one.
class ThrottledUploadTest : public FtpServerFixture {
protected:
    ThrottledUploadTest() : FtpServerFixture({"--throttle", "65536"}) {}
};

TEST_F(ThrottledUploadTest, ServerEndedMidUploadFailsTheUploadAlone) {
    // Larger than what the connection's buffers hold, so that sending goes
    // on after the server has gone.
    const QString source = testenv::makeTempDir("upload") + "/large.bin";
    ASSERT_TRUE(testenv::writeFile(source, pattern(24 * 1024 * 1024)));
    killServerAt(2048);
    EXPECT_FALSE(connection.WriteFile(source, "large.bin", true));
    EXPECT_TRUE(serverKilled);
}

// A server that names each download's size in its reply to the open, as
// vsftpd and many others do. Once it has named the size SIZE gave for the
// session's first download, the session asks SIZE no more; a file that then
// comes shorter than named is not taken, though the server reports success.
class AnnouncingServerTest : public FtpServerFixture {
protected:
    AnnouncingServerTest() : FtpServerFixture({"--announce-size", "1000"}) {}
};

TEST_F(AnnouncingServerTest, SizeNamedAtTheOpenSavesARequestAndShortDataIsRefused) {
    writeFile("a.bin", pattern(3000));
    writeFile("b.bin", pattern(2500));
    writeFile("cut.bin", pattern(1500)); // named as 2500 bytes
    const QString localDir = testenv::makeTempDir("announced");
    {
        QFile old(localDir + "/cut.bin");
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("previous version");
    }
    QList<qint64> sizes;
    QObject::connect(&connection, &clsInternetConnection::BytesTransferred,
                     [&](qint64, qint64, qint64 size) { sizes << size; });
    ASSERT_TRUE(connection.ReadFile("a.bin", localDir + "/a.bin", true));
    ASSERT_TRUE(connection.ReadFile("b.bin", localDir + "/b.bin", true));
    EXPECT_EQ(readAll(localDir + "/a.bin"), pattern(3000));
    EXPECT_EQ(readAll(localDir + "/b.bin"), pattern(2500));
    EXPECT_EQ(sizes, QList<qint64>({3000, 3000, 3000, 2500, 2500, 2500}));
    EXPECT_EQ(commands().filter(QRegularExpression("^SIZE ")), QStringList{"SIZE a.bin"});

    EXPECT_FALSE(connection.ReadFile("cut.bin", localDir + "/cut.bin", true));
    EXPECT_EQ(readAll(localDir + "/cut.bin"), "previous version");
    EXPECT_EQ(QDir(localDir).entryList(QDir::Files | QDir::Hidden),
              QStringList({"a.bin", "b.bin", "cut.bin"}));
    // A text download is held to the size named too, as far as line ends
    // allow: 1,500 bytes named as 2,500 are no whole copy.
    EXPECT_FALSE(connection.ReadFile("cut.bin", localDir + "/cut.txt", false));
    EXPECT_FALSE(QFile::exists(localDir + "/cut.txt"));
}

// Large binary downloads from a server that names their size at the open
// are taken from the data connection straight into the local copy; the
// caller sees them as any other download.
class StraightDownloadTest : public InternetConnectionTransferTest {
protected:
    StraightDownloadTest() : InternetConnectionTransferTest({"--announce-size", "100000"}) {}
    void SetUp() override {
        InternetConnectionTransferTest::SetUp();
        // The session learns that the server names sizes at the open.
        writeFile("first.bin", pattern(100));
        ASSERT_TRUE(connection.ReadFile("first.bin", localDir + "/first.bin", true));
        QFile::remove(localDir + "/first.bin");
        events = {};
    }
};

TEST_F(StraightDownloadTest, LargeFilesComeWholeInBlocksOverOneSession) {
    // A new file, then files replacing it: just above the smallest size
    // taken straight, a pipe's worth, and more than two with an odd end.
    const QString target = localDir + "/large.bin";
    const qsizetype loggedIn = logins();
    for (const qsizetype size : {300000, 1048576, 2500001}) {
        SCOPED_TRACE(size);
        writeFile("large.bin", pattern(size));
        events = {};
        const bool read = connection.ReadFile("large.bin", target, true);
        ASSERT_TRUE(read);
        EXPECT_EQ(readAll(target), pattern(size));
        expectWholeTransferSeen(size);
    }
    expectOnlyLocalFiles({"large.bin"});
    EXPECT_EQ(logins(), loggedIn); // the control connection was kept
}

TEST_F(StraightDownloadTest, StopsShortDataAndRefusedWritesLeaveTheLocalFileAsItWas) {
    writeFile("large.bin", pattern(1500000));
    writeFile("cut.bin", pattern(1500000)); // named 100,000 bytes longer
    struct Case {
        const char* name;
        QString remote;
        qint64 stopAt; // the total at which Abort is set; -1: never
        rlim_t fileLimit;
    };
    const rlim_t unlimited = RLIM_INFINITY;
    for (const Case& c : {Case{"stop at the start", "large.bin", 1024, unlimited},
                          Case{"stop in the middle", "large.bin", 700000, unlimited},
                          Case{"short data", "cut.bin", -1, unlimited},
                          Case{"files limited to 64 KB", "large.bin", -1, 64 * 1024}}) {
        SCOPED_TRACE(c.name);
        const QString target = localDir + "/" + c.remote;
        {
            QFile old(target);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
            old.write("the user's own copy");
        }
        qint64 stoppedAt = -1;
        const QMetaObject::Connection stop = QObject::connect(
            &connection, &clsInternetConnection::BytesTransferred, [&](qint64, qint64 total, qint64) {
                if (c.stopAt >= 0 && total >= c.stopAt && stoppedAt < 0) {
                    stoppedAt = total;
                    connection.Abort = true;
                }
            });
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit limited = old;
        limited.rlim_cur = std::min(c.fileLimit, old.rlim_max);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
        const bool read = connection.ReadFile(c.remote, target, true);
        setrlimit(RLIMIT_FSIZE, &old);
        QObject::disconnect(stop);
        EXPECT_FALSE(read);
        if (c.stopAt >= 0) {
            EXPECT_EQ(events.totals.last(), stoppedAt); // stopped before the next block
            EXPECT_FALSE(connection.Abort);
        }
        EXPECT_EQ(readAll(target), "the user's own copy");
        EXPECT_NE(label.text(), "Complete");
        // The session goes on working.
        ASSERT_TRUE(connection.ReadFile("first.bin", localDir + "/after.bin", true));
        QFile::remove(localDir + "/after.bin");
    }
    expectOnlyLocalFiles({"cut.bin", "large.bin"});
}

} // namespace
