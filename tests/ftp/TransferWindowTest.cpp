#include "Dev/TQFtp/MessageLog.h"
#include "Dev/TQFtp/frmXFer.h"
#include "core/ProgramPath.h"
#include "core/Settings.h"
#include "platform/UiSeam.h"
#include "platform/VbError.h"
#include "projects/shared/PacedEvents.h"
#include "tests/support/FtpServerFixture.h"
#include "tests/support/TestEnvironment.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <chrono>
#include <functional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace ftp;

namespace {

QByteArray pattern(qsizetype size) {
    QByteArray bytes(size, '\0');
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char((i * 13 + i / 509) & 0xFF);
    return bytes;
}

QString entry(const QString& name, const QString& size) {
    return name + QChar(0) + size + QChar(0);
}

QStringList rows(const QTreeWidget* list) {
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(0) + "|" + list->topLevelItem(i)->data(0, Qt::UserRole).toString();
    return out;
}

// A transfer window on its own, writing to a log of its own.
struct Window {
    QStringList log;
    QList<QRgb> colours;
    std::unique_ptr<frmXFer> x;
    std::function<void(const QString&)> onLine; // after each line is logged

    explicit Window(clsInternetConnection& ic, bool upload, const QString& list, const QString& local = {}) {
        modMain::BindSettings(platform::Program::TQFtp);
        modMain::SetProgramPath(testenv::shippedDataDir());
        x = std::make_unique<frmXFer>(ic, [this](const QString& text, QRgb colour) {
            log << text;
            colours << colour;
            if (onLine)
                onLine(text);
        });
        x->Upload = upload;
        x->sFileList = list;
        x->sMode = "Binary";
        x->sFrom = upload ? local : "/";
        x->sTo = upload ? "/" : local;
        QObject::connect(&ic, &clsInternetConnection::BytesTransferred, x.get(), &frmXFer::UpdateProgress);
    }
    void run() {
        x->Form_Load();
        x->show();
        x->RunQueue();
    }
};

// A question that stays up while window messages run, as a real message
// box does, and is answered once `until` holds or the wait runs out.
struct QuestionLeftUp : platform::UiSeam {
    int answer = platform::vbYes;
    std::function<bool()> until = [] { return false; };
    int waitMs = testenv::kWaitMs;
    QStringList asked;
    platform::UiSeam& before = platform::ui();

    QuestionLeftUp() { platform::setUi(this); }
    ~QuestionLeftUp() override { platform::setUi(&before); }
    int messageBox(const platform::MessageRequest& request) override {
        asked << request.prompt;
        QTest::qWaitFor(until, waitMs);
        return answer;
    }
    int execDialog(QDialog& dialog) override { return dialog.result(); }
};

class TransferWindowTest : public FtpServerFixture {
protected:
    explicit TransferWindowTest(QStringList extra = {}) : FtpServerFixture(std::move(extra)) {}
    void SetUp() override {
        FtpServerFixture::SetUp();
        local = testenv::makeTempDir("local") + "/";
    }
    void writeLocal(const QString& name, const QByteArray& bytes) {
        QFile file(local + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QString local;
    platform::ScriptedUi ui;
};

} // namespace

TEST(TransferWindow, TimeLeftReadsInHoursMinutesAndSeconds) {
    const struct {
        qint64 total, done, elapsed;
        const char* text;
    } cases[] = {
        {3725, 0, 0, "1 hour, 2 minutes, 5 seconds"},
        {3600, 0, 0, "1 hour, 0 seconds"},
        {1, 0, 0, "1 second"},
        {7322, 0, 0, "2 hours, 2 minutes, 2 seconds"},
        {61, 0, 0, "1 minute, 1 second"},
        {10, 20, 0, "0 seconds"},             // more done than queued
        {qint64(1) << 40, 0, 0, "0 seconds"}, // too long to tell
        // Over 4 GB: 6 GB queued, 5 GB done in 9 seconds (about 1.8 s left).
        {6000000000, 5000000000, 9, "1 second"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(frmXFer::FormatTimeLeft(c.total, c.done, c.elapsed), c.text) << c.total;
}

TEST_F(TransferWindowTest, EmptyQueueBeginsAndCompletesAtOnce) {
    Window w(connection, false, "", local);
    w.run();
    EXPECT_EQ(w.log, QStringList({"STATUS - Beginning download of 0 file.",
                                  "STATUS - Transfer complete: 0 of 0 files were downloaded successfully."}));
    EXPECT_EQ(w.colours, QList<QRgb>({kStatusColor, kStatusColor}));
    EXPECT_EQ(w.x->cmdCancel->text(), "&Done");
    EXPECT_EQ(w.x->windowTitle(), "File Download Complete");
    EXPECT_EQ(w.x->GoodCount, 0);
    w.x->cmdCancel_Click(); // Done hides without a question
    EXPECT_FALSE(w.x->isVisible());
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(TransferWindowTest, QueueReadsNamesWholeAndSizesOver4GB) {
    const QString list =
        entry("big.iso", "6000000000") + entry(" we\\ird name.txt", "1500") + "last" + QChar(0);
    Window w(connection, false, list, local);
    w.x->Form_Load();
    EXPECT_EQ(w.x->windowTitle(), "File Download in Progress...");
    EXPECT_EQ(w.x->TotalBytes, 6000001500);
    ASSERT_EQ(w.x->lvwQueue->topLevelItemCount(), 3);
    EXPECT_EQ(w.x->lvwQueue->topLevelItem(0)->text(1), "6,000,001KB");
    EXPECT_EQ(w.x->lvwQueue->topLevelItem(1)->text(0), " we\\ird name.txt");
    EXPECT_EQ(w.x->lvwQueue->topLevelItem(2)->text(1), "1KB"); // a missing size reads as 0
    EXPECT_EQ(w.x->fraQueue->title(), "Files Remaining in Transfer Queue (3)");
    // Counts past 4 GB stay exact; the bars follow them.
    w.x->UpdateProgress(5000000000, 5000000000, 6000000000);
    w.x->UpdateProgress(1024, 5000001024, 6000000000);
    EXPECT_EQ(w.x->BytesDone, 5000001024);
    w.x->ElapsedSeconds = 9;
    EXPECT_EQ(w.x->SpeedText(), "500000102 bytes / second");
    w.x->UpdateProgress(1000000000, 6000000000, 6000000000);
    EXPECT_EQ(w.x->lblBytes->text(), "6,000,001KB / 6,000,001KB");
    EXPECT_EQ(w.x->pbTotal->value(), 99);
    EXPECT_EQ(w.x->lblTotalProgress->text(), "99%");
}

TEST_F(TransferWindowTest, LabelsCatchUpWithBlocksTooQuickToDraw) {
    Window w(connection, false, entry("a.bin", "10240"), local);
    w.x->Form_Load();
    for (qint64 done = 1024; done <= 5120; done += 1024)
        w.x->UpdateProgress(1024, done, 10240);
    EXPECT_EQ(w.x->BytesDone, 5120); // every block counted at once
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < testenv::kWaitMs && w.x->lblBytes->text() != "6KB / 11KB")
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(w.x->lblBytes->text(), "6KB / 11KB"); // drawn with the latest count
    EXPECT_EQ(w.x->lblTotalProgress->text(), "50%");
}

// A queue of small files lets window messages run only between files and
// while it waits for the server: a block that comes when the window is due
// to be drawn gives the labels their texts there and then, not on a timer
// that may only fire at the drawing after next.
TEST_F(TransferWindowTest, ABlockDueForDrawingGivesTheLabelsTheLatestCounts) {
    Window w(connection, false, entry("a.bin", "10240"), local);
    w.x->Form_Load();
    modMain::RunPendingEventsPaced();
    w.x->UpdateProgress(1024, 1024, 10240);
    w.x->UpdateProgress(1024, 2048, 10240); // too soon after the drawing: waits
    std::this_thread::sleep_for(std::chrono::milliseconds(modMain::PendingEventsIntervalMs + 20));
    ASSERT_TRUE(modMain::PendingEventsDue());
    w.x->UpdateProgress(1024, 3072, 10240);
    EXPECT_EQ(w.x->lblBytes->text(), "4KB / 11KB");
    EXPECT_EQ(w.x->lblTotalProgress->text(), "30%");
    EXPECT_EQ(w.x->lblSpeed->text(), w.x->SpeedText());
}

TEST_F(TransferWindowTest, FilesRoundTripByteExactInBinaryMode) {
    const qsizetype sizes[] = {0, 1, 1023, 1024, 1025, 5 * 1024 * 1024};
    QString list;
    for (qsizetype size : sizes) {
        const QString name = QString("f%1.bin").arg(size);
        writeLocal(name, pattern(size));
        list += entry(name, QString::number(size));
    }
    Window up(connection, true, list, local);
    up.run();
    EXPECT_EQ(up.x->GoodCount, 6);
    EXPECT_EQ(up.x->BytesDone, up.x->TotalBytes);
    EXPECT_EQ(up.x->lblTotalProgress->text(), "Complete");
    EXPECT_EQ(up.log.first(), "STATUS - Beginning upload of 6 files.");
    EXPECT_EQ(up.log[1], "STATUS - Starting upload of f0.bin.");
    EXPECT_EQ(up.log[2], "STATUS - f0.bin was successfully uploaded");
    EXPECT_EQ(up.log.last(), "STATUS - Transfer complete: 6 of 6 files were uploaded successfully.");
    EXPECT_EQ(up.x->fraCompleted->title(), "Completed Transfers (6)");
    EXPECT_EQ(rows(up.x->lvwCompleted).first(), "f0.bin|verified");

    const QString back = testenv::makeTempDir("back") + "/";
    Window down(connection, false, list, back);
    down.run();
    EXPECT_EQ(down.x->GoodCount, 6);
    for (qsizetype size : sizes)
        EXPECT_EQ(readAll(back + QString("f%1.bin").arg(size)), pattern(size)) << size;
    EXPECT_EQ(down.log.last(), "STATUS - Transfer complete: 6 of 6 files were downloaded successfully.");
}

// The server's replies share the log with the window's lines, as in the
// FTP client: each file's replies come between its start and its outcome,
// whether the window's lines are written while the server answers or at
// once (a name refused before any request).
TEST_F(TransferWindowTest, ServerRepliesKeepTheirPlaceAmongTheWindowsLines) {
    writeFile("a.bin", pattern(3000));
    writeFile("b.bin", pattern(10));
    writeLocal("c.bin", pattern(2000));
    writeLocal("d.bin", pattern(0));
    const struct {
        bool upload;
        QString list;
        QStringList lines; // a server reply by its code, "1xx" for the open
    } cases[] = {
        {false,
         entry("a.bin", "3000") + entry("..", "1") + entry("b.bin", "10"),
         {"STATUS - Beginning download of 3 files.", "STATUS - Starting download of a.bin.", "1xx", "226",
          "STATUS - a.bin was successfully downloaded", "STATUS - Starting download of ...",
          "ERROR - .. was not successfully downloaded", "STATUS - Starting download of b.bin.", "1xx", "226",
          "STATUS - b.bin was successfully downloaded",
          "STATUS - Transfer complete: 2 of 3 files were downloaded successfully."}},
        {true,
         entry("c.bin", "2000") + entry("d.bin", "0"),
         {"STATUS - Beginning upload of 2 files.", "STATUS - Starting upload of c.bin.", "1xx", "226",
          "STATUS - c.bin was successfully uploaded", "STATUS - Starting upload of d.bin.", "1xx", "226",
          "STATUS - d.bin was successfully uploaded",
          "STATUS - Transfer complete: 2 of 2 files were uploaded successfully."}},
    };
    for (const auto& c : cases) {
        Window w(connection, c.upload, c.list, local);
        QObject::connect(&connection, &clsInternetConnection::TransferResponse, w.x.get(),
                         [&w](const QString& reply) {
                             w.log << (reply.startsWith('1') ? QString("1xx") : reply.left(3));
                         });
        w.run();
        EXPECT_EQ(w.log, c.lines);
    }
}

// A text upload sends each line end once as CR LF, whatever the local file
// used; the test server keeps what comes as CR LF with LF line ends, so a
// CR sent twice would stay in its copy.
TEST_F(TransferWindowTest, TextUploadsSendEachLineEndOnceAsCrLf) {
    // A CR LF that falls across libcurl's reads of the file: "a", then CR
    // LF pairs, so that every read of an even length ends with a CR.
    const QByteArray spanning = "a" + QByteArray("\r\n").repeated(400000);
    const struct {
        const char* name;
        const char* mode;
        QByteArray local;
        QByteArray stored;
    } cases[] = {
        {"crlf.htm", "Auto", "<p>\r\none\r\n</p>\r\n", "<p>\none\n</p>\n"},
        {"lf.htm", "Auto", "<p>\none\n</p>\n", "<p>\none\n</p>\n"},
        {"mixed.txt", "ASCII", "<p>\r\none\n\n</p>\r\nlone\rcr", "<p>\none\n\n</p>\nlone\rcr"},
        {"spanning.css", "Auto", spanning, "a" + QByteArray("\n").repeated(400000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeLocal(c.name, c.local);
        Window up(connection, true, entry(c.name, QString::number(c.local.size())), local);
        up.x->sMode = c.mode;
        up.run();
        EXPECT_EQ(up.x->GoodCount, 1);
        EXPECT_EQ(readAll(root + "/" + c.name), c.stored);
    }
    EXPECT_TRUE(commands().contains("TYPE A"));
}

TEST_F(TransferWindowTest, TextDownloadsKeepThisSystemsLineEnds) {
    writeFile("page.htm", "<p>\r\none\r\n</p>\r\n");
    // The size as the server lists it, with its CR LF line ends.
    const QString back = testenv::makeTempDir("back") + "/";
    Window down(connection, false, entry("page.htm", "16"), back);
    down.x->sMode = "ASCII";
    down.run();
    EXPECT_EQ(down.x->GoodCount, 1);
    // Text arrives with CR LF and is kept with this system's line ends.
    EXPECT_EQ(readAll(back + "page.htm"), "<p>\none\n</p>\n");
    // The progress counts what the server sent, so the total ends complete
    // although the copy is three bytes shorter than the listing.
    EXPECT_EQ(down.x->BytesDone, 16);
    EXPECT_EQ(down.x->lblTotalProgress->text(), "Complete");
}

TEST_F(TransferWindowTest, UnsafeNamesAreRefusedBeforeAnyLocalPathAndTheQueueGoesOn) {
    writeFile("we\\ird.txt", "whole");
    writeFile("ok.txt", "fine");
    const QString inner = testenv::makeTempDir("inner");
    const QString target = inner + "/sub/";
    ASSERT_TRUE(QDir().mkpath(target));
    const QString list = entry(".", "1") + entry("..", "1") + entry("../ok.txt", "4") +
                         entry("sub/ok.txt", "4") + entry("we\\ird.txt", "5") + entry("ok.txt", "4");
    Window w(connection, false, list, target);
    w.run();
    EXPECT_EQ(w.x->GoodCount, 2);
    EXPECT_EQ(rows(w.x->lvwCompleted),
              QStringList({".|baddoc", "..|baddoc", "../ok.txt|baddoc", "sub/ok.txt|baddoc",
                           "we\\ird.txt|verified", "ok.txt|verified"}));
    EXPECT_TRUE(w.log.contains("ERROR - ../ok.txt was not successfully downloaded"));
    EXPECT_EQ(w.colours[w.log.indexOf("ERROR - ../ok.txt was not successfully downloaded")], kErrorColor);
    EXPECT_EQ(readAll(target + "we\\ird.txt"), "whole");
    EXPECT_EQ(QDir(inner).entryList(QDir::Files), QStringList()); // nothing landed above the folder
    EXPECT_EQ(QDir(target).entryList(QDir::Files), QStringList({"ok.txt", "we\\ird.txt"}));
    EXPECT_FALSE(commands().join('\n').contains("RETR ..")) << commands().join('\n').toStdString();
}

TEST_F(TransferWindowTest, UnreadableUploadFailsAloneAndLeavesTheRemoteFile) {
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads any file";
    writeLocal("locked.htm", "new");
    writeLocal("open.htm", "open");
    ::chmod((local + "locked.htm").toLocal8Bit().constData(), 0);
    writeFile("locked.htm", "remote copy");
    Window w(connection, true, entry("locked.htm", "3") + entry("open.htm", "4"), local);
    w.run();
    EXPECT_EQ(w.x->GoodCount, 1);
    EXPECT_EQ(readAll(root + "/locked.htm"), "remote copy");
    EXPECT_EQ(readAll(root + "/open.htm"), "open");
    EXPECT_TRUE(w.log.contains("ERROR - locked.htm was not successfully uploaded"));
}

namespace {

class ThrottledTransferWindowTest : public TransferWindowTest {
protected:
    ThrottledTransferWindowTest() : TransferWindowTest({"--throttle", "65536"}) {}
};

} // namespace

// The queue does not start while the cancel question asked before it is up:
// Yes then ends it with no file moved, No lets it start.
TEST_F(TransferWindowTest, TheQueueWaitsForACancelQuestionAskedBeforeItStarts) {
    writeFile("a.bin", pattern(100));
    for (const int answer : {platform::vbYes, platform::vbNo}) {
        SCOPED_TRACE(answer == platform::vbYes ? "Yes" : "No");
        QFile::remove(local + "a.bin");
        Window w(connection, false, entry("a.bin", "100"), local);
        w.x->Form_Load();
        w.x->show();
        QuestionLeftUp question;
        question.answer = answer;
        question.waitMs = 1500; // beyond the second the queue waits before it starts
        w.x->cmdCancel_Click();
        EXPECT_EQ(question.asked, QStringList{"Do you wish to cancel the file transfer?"});
        if (answer == platform::vbYes) {
            EXPECT_EQ(w.log, QStringList{"STATUS - User aborted file transfer queue"});
            EXPECT_FALSE(w.x->isVisible());
            EXPECT_TRUE(commands().filter("RETR").isEmpty());
            continue;
        }
        EXPECT_TRUE(w.log.isEmpty());
        QTest::qWaitFor([&] { return w.x->cmdCancel->text() == "&Done"; }, testenv::kWaitMs);
        EXPECT_EQ(w.log.last(), "STATUS - Transfer complete: 1 of 1 files were downloaded successfully.");
        EXPECT_EQ(readAll(local + "a.bin"), pattern(100));
    }
}

// Asked as the last file ended, the question has nothing left to cancel.
TEST_F(TransferWindowTest, ACancelAnsweredAfterTheLastFileEndedChangesNothing) {
    writeFile("a.bin", pattern(100));
    Window w(connection, false, entry("a.bin", "100"), local);
    w.onLine = [&](const QString& line) {
        if (!line.startsWith("STATUS - Transfer complete:"))
            return;
        ui.answer(platform::vbYes);
        w.x->cmdCancel_Click();
    };
    w.run();
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(w.log.last(), "STATUS - Transfer complete: 1 of 1 files were downloaded successfully.");
    EXPECT_FALSE(w.log.contains("STATUS - User aborted file transfer queue"));
    EXPECT_FALSE(w.x->CancelRequested);
    EXPECT_FALSE(connection.Abort);
    EXPECT_EQ(w.x->cmdCancel->text(), "&Done");
    EXPECT_EQ(readAll(local + "a.bin"), pattern(100));
}

namespace {

class LateEndTransferWindowTest : public TransferWindowTest {
protected:
    LateEndTransferWindowTest() : TransferWindowTest({"--late-end", "30"}) {}
};

} // namespace

// The server holds back its word on each file's end: the window shows the
// wait, and Cancel ends it at once; the user learns what the server may hold.
TEST_F(LateEndTransferWindowTest, CancelEndsTheWaitForTheServersWordOnAFile) {
    writeFile("down.bin", pattern(300000));
    writeLocal("up.bin", pattern(300000));
    for (const bool upload : {false, true}) {
        SCOPED_TRACE(upload ? "upload" : "download");
        Window w(connection, upload, entry(upload ? "up.bin" : "down.bin", "300000"), local);
        QElapsedTimer sinceCancel;
        QTimer look;
        look.setInterval(20);
        QObject::connect(&look, &QTimer::timeout, [&] {
            if (sinceCancel.isValid() || w.x->lblProgress->text() != "Waiting...")
                return;
            sinceCancel.start();
            ui.answer(platform::vbYes);
            w.x->cmdCancel_Click();
        });
        look.start();
        w.run();
        ASSERT_TRUE(sinceCancel.isValid()) << "the wait was shown";
        EXPECT_LT(sinceCancel.elapsed(), 5000) << "not the half minute the server takes";
        EXPECT_FALSE(w.x->isVisible());
        ASSERT_FALSE(w.log.isEmpty());
        EXPECT_EQ(w.log.last(),
                  upload ? "ERROR - up.bin was not successfully uploaded: the server never confirmed "
                           "up.bin (all 300000 bytes sent); upload it again"
                         : "ERROR - down.bin was not successfully downloaded");
        EXPECT_TRUE(connection.ConnectedToSite());
    }
    EXPECT_FALSE(QFile::exists(local + "down.bin")) << "a download stopped leaves no local file";
}

TEST_F(ThrottledTransferWindowTest, CancelAnsweredNoGoesOnYesStopsAndKeepsTheLocalFile) {
    writeFile("slow.bin", pattern(300000));
    writeFile("next.bin", pattern(10));
    writeLocal("slow.bin", "the user's copy");
    Window w(connection, false, entry("slow.bin", "300000") + entry("next.bin", "10"), local);
    int asked = 0;
    QObject::connect(&connection, &clsInternetConnection::BytesTransferred,
                     [&](qint64, qint64 total, qint64) {
                         if ((asked == 0 && total >= 2048) || (asked == 1 && total >= 8192)) {
                             ui.answer(asked == 0 ? platform::vbNo : platform::vbYes);
                             ++asked;
                             w.x->cmdCancel_Click();
                         }
                     });
    w.run();
    EXPECT_EQ(asked, 2);
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[0].prompt, "Do you wish to cancel the file transfer?");
    EXPECT_TRUE(w.x->CancelRequested);
    EXPECT_FALSE(w.x->isVisible());
    EXPECT_EQ(readAll(local + "slow.bin"), "the user's copy");
    EXPECT_EQ(QDir(local).entryList(QDir::Files | QDir::Hidden), QStringList{"slow.bin"});
    EXPECT_EQ(w.log.mid(1), QStringList({"STATUS - Starting download of slow.bin.",
                                         "STATUS - User aborted file transfer queue",
                                         "ERROR - slow.bin was not successfully downloaded"}));
    EXPECT_EQ(rows(w.x->lvwCompleted), QStringList{"slow.bin|baddoc"});
    EXPECT_EQ(w.x->lvwQueue->topLevelItemCount(), 1); // the rest stays queued
    EXPECT_EQ(w.x->cmdCancel->text(), "&Cancel");
}

// Cancel is answered while the server sends nothing: between two bursts of
// a throttled download (the server waits about two seconds after its
// first 128 KB), and while the server has not even answered an upload (a
// named pipe that no one reads holds the server in its open). Either way
// the stop comes before any further data and leaves the files as they were.
TEST_F(ThrottledTransferWindowTest, CancelIsAnsweredWhileTheServerIsSilent) {
    writeFile("slow.bin", pattern(400000));
    ASSERT_EQ(::mkfifo(QFile::encodeName(root + "/silent.bin").constData(), 0644), 0);
    const struct {
        const char* name;
        bool upload;
        qint64 mostBytes; // what the server takes or sends before its silence
    } cases[] = {{"slow.bin", false, 131072}, {"silent.bin", true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeLocal(c.name, "the user's copy");
        Window w(connection, c.upload, entry(c.name, "400000"), local);
        qint64 moved = 0;
        const auto cancel = [&] {
            ui.answer(platform::vbYes);
            w.x->cmdCancel_Click();
        };
        // The user clicks Cancel a moment after the first data, or after the
        // start when none comes.
        QObject::connect(&connection, &clsInternetConnection::BytesTransferred, w.x.get(),
                         [&](qint64, qint64 total, qint64) {
                             if (moved == 0)
                                 QTimer::singleShot(300, w.x.get(), cancel);
                             moved = total;
                         });
        if (c.upload)
            QTimer::singleShot(300, w.x.get(), cancel);
        w.run();
        EXPECT_TRUE(w.x->CancelRequested);
        EXPECT_LE(moved, c.mostBytes);
        EXPECT_EQ(readAll(local + c.name), "the user's copy");
        EXPECT_EQ(QDir(local).entryList(QDir::Files | QDir::Hidden), QStringList{c.name});
        EXPECT_EQ(rows(w.x->lvwCompleted), QStringList{QString(c.name) + "|baddoc"});
        QFile::remove(local + c.name);
    }
}

// An upload stopped once the server had opened its file leaves that file
// cut short: the message says so, with the bytes sent.
TEST_F(ThrottledTransferWindowTest, AnUploadStoppedOverTheServersFileSaysItIsIncomplete) {
    writeFile("site.bin", "the whole remote copy");
    writeLocal("site.bin", pattern(300000));
    Window w(connection, true, entry("site.bin", "300000"), local);
    bool asked = false;
    QObject::connect(&connection, &clsInternetConnection::BytesTransferred, w.x.get(),
                     [&](qint64, qint64 total, qint64) {
                         if (!asked && total >= 8192) {
                             asked = true;
                             ui.answer(platform::vbYes);
                             w.x->cmdCancel_Click();
                         }
                     });
    w.run();
    ASSERT_TRUE(asked);
    const QRegularExpression said(
        "^ERROR - site\\.bin was not successfully uploaded: the server's site\\.bin is "
        "incomplete \\((\\d+) of 300000 bytes sent\\); upload it again$");
    const QStringList errors = w.log.filter(said);
    ASSERT_EQ(errors.size(), 1) << w.log.join('\n').toStdString();
    const qint64 sent = said.match(errors[0]).captured(1).toLongLong();
    EXPECT_GE(sent, 8192);
    EXPECT_LT(sent, 300000);
    EXPECT_LE(QFileInfo(root + "/site.bin").size(), sent);
    // The log scrolls on: the user is told again where it stays.
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(ui.messages().back().prompt, QStringLiteral("The server's site.bin is incomplete (%1 of 300000 "
                                                          "bytes sent); upload it again.")
                                               .arg(sent));
    EXPECT_EQ(w.x->lvwCompleted->topLevelItem(0)->toolTip(0),
              QStringLiteral("the server's site.bin is incomplete (%1 of 300000 bytes sent); upload it again")
                  .arg(sent));
}

TEST_F(ThrottledTransferWindowTest, ServerKilledMidDownloadKeepsTheLocalFileAndTheQueueEnds) {
    writeFile("slow.bin", pattern(300000));
    writeLocal("slow.bin", "previous version");
    writeLocal("other.bin", "other previous");
    Window w(connection, false, entry("slow.bin", "300000") + entry("other.bin", "10"), local);
    killServerAt(2048);
    w.run();
    EXPECT_TRUE(serverKilled);
    EXPECT_EQ(w.x->GoodCount, 0);
    EXPECT_EQ(readAll(local + "slow.bin"), "previous version");
    EXPECT_EQ(readAll(local + "other.bin"), "other previous");
    EXPECT_EQ(w.log.last(), "STATUS - Transfer complete: 0 of 2 files were downloaded successfully.");
    EXPECT_EQ(rows(w.x->lvwCompleted), QStringList({"slow.bin|baddoc", "other.bin|baddoc"}));
    EXPECT_EQ(w.x->windowTitle(), "File Download Failed");
}

// A text download changes its line ends on the way, so only the size the
// server named can tell a whole copy from a part: a server that ends the
// data early and still answers 226 leaves the user's file as it was and the
// file reported as not downloaded, whether the size came with the open or
// was asked for; whole files in either line-end style still come down.
TEST(TransferWindow, ATextDownloadCutShortUnderALying226KeepsTheOldFile) {
    platform::ScriptedUi ui;
    QByteArray lfText, crlfText;
    for (int i = 0; i < 400; ++i) {
        lfText += "<p>line " + QByteArray::number(i) + "</p>\n";
        crlfText += "<p>line " + QByteArray::number(i) + "</p>\r\n";
    }
    struct Case {
        const char* name;
        QStringList server;
        QByteArray stored;
    };
    const Case cases[] = {
        {"size with the open, LF", {"--announce-size"}, lfText},
        {"size with the open, CR LF", {"--announce-size"}, crlfText},
        {"size asked, LF", {}, lfText},
        {"size asked, CR LF", {}, crlfText},
    };
    for (const Case& c : cases) {
        const QString root = testenv::makeTempDir("text-root");
        const QString local = testenv::makeTempDir("text-local") + "/";
        for (const char* name : {"drop.html", "whole.html"})
            ASSERT_TRUE(testenv::writeFile(root + "/" + name, c.stored));
        ASSERT_TRUE(testenv::writeFile(local + "drop.html", "the user's own copy\n"));
        FixtureServer server("ftp_server.py", QStringList{"--root", root} + c.server);
        ASSERT_TRUE(server.started());
        clsInternetConnection connection;
        connection.SetOnlineProbe(std::make_shared<FakeOnlineProbe>(0, false, false));
        ASSERT_TRUE(connection.OpenFtpConnection("127.0.0.1", server.port(), "tester", "secret"));
        const QString size = QString::number(c.stored.size());
        Window w(connection, false, entry("drop.html", size) + entry("whole.html", size), local);
        w.x->sMode = "Auto"; // .html goes as text
        w.run();
        EXPECT_EQ(w.x->GoodCount, 1) << c.name;
        EXPECT_EQ(testenv::readFile(local + "drop.html"), "the user's own copy\n") << c.name;
        QByteArray kept = c.stored;
        kept.replace("\r\n", "\n");
        EXPECT_EQ(testenv::readFile(local + "whole.html"), kept) << c.name;
        EXPECT_TRUE(w.log.contains("ERROR - drop.html was not successfully downloaded")) << c.name;
        EXPECT_TRUE(w.log.contains("STATUS - whole.html was successfully downloaded")) << c.name;
        EXPECT_EQ(rows(w.x->lvwCompleted), QStringList({"drop.html|baddoc", "whole.html|verified"}))
            << c.name;
        EXPECT_EQ(w.x->windowTitle(), "File Download Incomplete: 1 of 2 files failed") << c.name;
        EXPECT_EQ(QDir(local).entryList(QDir::Files), QStringList({"drop.html", "whole.html"}))
            << c.name << ": no part left beside them";
    }
}

// A server that names no size at all (none with the open, SIZE refused) and
// cuts a download short under "226": the size the listing showed tells a part
// from the whole. Where the listing showed none either, the log says the size
// was not checked, and such a copy makes a new file but replaces no old one.
TEST(TransferWindow, ADownloadFromAServerThatNamesNoSizeIsHeldToTheListing) {
    platform::ScriptedUi ui;
    struct Case {
        const char* name;
        bool listed; // whether the listing showed the files' sizes
        QStringList log;
        QByteArray whole; // whole.bin afterwards
    };
    const QString notChecked = "The size of %1 was not checked: the server named none";
    const Case cases[] = {
        {"listed", true, {}, {}},
        {"not listed",
         false,
         {"ERROR - " + notChecked.arg("drop.bin") + "; the local file was kept.",
          "STATUS - " + notChecked.arg("new.bin") + ".",
          "ERROR - " + notChecked.arg("whole.bin") + "; the local file was kept."},
         "the user's own copy"},
    };
    for (const Case& c : cases) {
        const QString root = testenv::makeTempDir("silent-root");
        const QString local = testenv::makeTempDir("silent-local") + "/";
        QDir(local).removeRecursively();
        QDir().mkpath(local);
        const QMap<QString, QByteArray> served = {
            {"drop.bin", pattern(10000)}, {"whole.bin", pattern(3000)}, {"new.bin", pattern(2000)}};
        QString list;
        for (auto file = served.cbegin(); file != served.cend(); ++file) {
            ASSERT_TRUE(testenv::writeFile(root + "/" + file.key(), file.value()));
            list += entry(file.key(), c.listed ? QString::number(file.value().size()) : QString());
        }
        for (const char* name : {"drop.bin", "whole.bin"})
            ASSERT_TRUE(testenv::writeFile(local + name, "the user's own copy"));
        FixtureServer server("ftp_server.py", QStringList{"--root", root, "--refuse-command", "SIZE"});
        ASSERT_TRUE(server.started());
        clsInternetConnection connection;
        connection.SetOnlineProbe(std::make_shared<FakeOnlineProbe>(0, false, false));
        ASSERT_TRUE(connection.OpenFtpConnection("127.0.0.1", server.port(), "tester", "secret"));
        Window w(connection, false, list, local);
        w.run();
        EXPECT_EQ(testenv::readFile(local + "drop.bin"), "the user's own copy") << c.name;
        EXPECT_EQ(testenv::readFile(local + "whole.bin"), c.whole.isEmpty() ? served["whole.bin"] : c.whole)
            << c.name;
        EXPECT_EQ(testenv::readFile(local + "new.bin"), served["new.bin"]) << c.name;
        EXPECT_TRUE(w.log.contains("ERROR - drop.bin was not successfully downloaded")) << c.name;
        EXPECT_EQ(w.log.filter("was not checked"), c.log) << c.name;
        EXPECT_EQ(w.x->GoodCount, c.whole.isEmpty() ? 2 : 1) << c.name;
    }
}

// A step of the queue that fails goes to the error reporter, whose answer
// runs it again, goes on or leaves; also the lines written from inside the
// connection's requests, where no error may pass.
TEST_F(TransferWindowTest, FailingStepsOfTheQueueReachTheErrorReporter) {
    writeFile("a.bin", "aaaa");
    writeFile("b.bin", "bbbb");
    struct Case {
        const char* failingLine;
        int error;
        int answer;
        int good;
        QStringList log;
    };
    const QStringList whole = {"STATUS - Beginning download of 2 files.",
                               "STATUS - Starting download of a.bin.",
                               "STATUS - a.bin was successfully downloaded",
                               "STATUS - Starting download of b.bin.",
                               "STATUS - b.bin was successfully downloaded",
                               "STATUS - Transfer complete: 2 of 2 files were downloaded successfully."};
    QStringList withoutStart = whole;
    withoutStart.removeAt(3);
    QStringList withoutFinish = whole;
    withoutFinish.removeAt(2);
    withoutFinish.last() = "STATUS - Transfer complete: 1 of 2 files were downloaded successfully.";
    const Case cases[] = {
        {"STATUS - Starting download of a.bin.", 75, platform::vbRetry, 2, whole},
        {"STATUS - Starting download of b.bin.", 53, platform::vbOK, 2, withoutStart},
        {"STATUS - a.bin was successfully downloaded", 75, platform::vbCancel, 1, withoutFinish},
        {"STATUS - Beginning download of 2 files.", 75, platform::vbCancel, 0, {}},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString into = testenv::makeTempDir(QString("reported-%1").arg(++n)) + "/";
        QStringList log;
        bool thrown = false;
        frmXFer x(connection, [&](const QString& text, QRgb) {
            if (!thrown && text == c.failingLine) {
                thrown = true;
                throw platform::VbError(c.error);
            }
            log << text;
        });
        x.sFileList = entry("a.bin", "4") + entry("b.bin", "4");
        x.sMode = "Binary";
        x.sFrom = "/";
        x.sTo = into;
        const size_t before = ui.messages().size();
        ui.answer(c.answer);
        x.Form_Load();
        x.show();
        x.RunQueue();
        EXPECT_TRUE(thrown) << c.failingLine;
        EXPECT_EQ(ui.messages().size(), before + 1) << c.failingLine << ": one report";
        EXPECT_EQ(log, c.log) << c.failingLine;
        EXPECT_EQ(x.GoodCount, c.good) << c.failingLine;
        EXPECT_EQ(QFile::exists(into + "b.bin"), !c.log.isEmpty()) << c.failingLine;
    }
}
