// A stop heard while a document's published copy is being made: the run
// ends there, and the document is neither written nor sent.
#include "Dev/Plugins/PublishWizard/PublishRun.h"
#include "projects/PublishingTags.h"
#include "tests/support/FakePluginHost.h"
#include "tests/support/TestEnvironment.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// A host whose project lies in a folder of the test's, that copies files
// for real and calls back when a document is scanned.
class ScanningHost : public testenv::FakePluginHost {
public:
    QString Plugin_CurrentProjectFile() override { return project; }
    // As the program's host does, the scan in one piece is the scan in
    // pieces with no stop between them.
    QString Plugin_PublishScan(const QString& sText, const QString& sPath) override {
        return Plugin_PublishScanInPieces(sText, sPath, {});
    }
    QString Plugin_PublishScanInPieces(const QString& sText, const QString& sPath,
                                       const std::function<bool()>& BetweenPieces) override {
        if (onScan)
            onScan();
        if (expansion)
            return modMain::ExpandTQTagsInPieces(sText, sPath, BetweenPieces, *expansion);
        return FakePluginHost::Plugin_PublishScan(sText, sPath);
    }
    tq::Truth Plugin_CopyFile(const QString& sFrom, const QString& sTo, tq::Truth) override {
        copied << sTo;
        return tq::ToTruth(QFile::copy(sFrom, sTo));
    }
    QString project;
    std::function<void()> onScan;
    // Set: the scan expands the page's tags as the program does, in pieces.
    const modMain::PublishingTagsEnvironment* expansion = nullptr;
    QStringList copied;
};

} // namespace

TEST(PublishRunStop, AStopWhileADocumentIsScannedEndsTheRunBeforeItIsSent) {
    const QString site = testenv::makeTempDir("stopsite") + u'/';
    const QString dest = testenv::makeTempDir("stopdest") + u'/';
    ASSERT_TRUE(testenv::writeFile(site + "page.html", "<P><TQ CONTENT=\"DateTime\"></P>\n"));
    ASSERT_TRUE(testenv::writeFile(site + "note.txt", "plain\n"));
    ScanningHost host;
    host.project = site + "Site.tqp";
    QPlainTextEdit log;
    PublishRun run(host, {&log}, testenv::makeTempDir("stoptemp"));
    host.onScan = [&run] { run.RequestStop(); };

    EXPECT_FALSE(
        run.PublishFiles({false, QString(), dest, 2}, {{"page.html", "1KB", {}}, {"note.txt", "1KB", {}}}));
    EXPECT_TRUE(host.copied.isEmpty()) << host.copied.join(' ').toStdString();
    EXPECT_EQ(run.Succeeded(), 0);
    const QString text = log.toPlainText();
    EXPECT_TRUE(text.contains("PUBLISHING ABORTED!")) << text.toStdString();
    EXPECT_FALSE(text.contains("could not be read or prepared")) << "a stop is no failure of the page";
}

// The scan of a long page lets window messages run between its pieces: a
// Stop clicked meanwhile ends it there. Left alone, the copy sent is the
// whole page expanded, a file it inserts that is missing named in the log.
TEST(PublishRunStop, AStopDuringTheScanOfALongPageIsHeardBeforeTheScanEnds) {
    const QString site = testenv::makeTempDir("longsite") + u'/';
    const QString stamp = "<P><TQ CONTENT=\"DateTime\" FORMAT=\"Time\"></P>\n";
    const QString page = stamp.repeated(400) + "<TQ CONTENT=\"InsertFile\" FILE=\"gone.inc\">\n";
    ASSERT_TRUE(testenv::writeFile(site + "page.html", page.toUtf8()));
    ScanningHost host;
    host.project = site + "Site.tqp";
    // Each stamp takes a millisecond: the scan lasts well past the pace at
    // which window messages run.
    int stamped = 0;
    modMain::PublishingTagsEnvironment environment;
    environment.now = [&stamped] {
        ++stamped;
        QThread::msleep(1);
        return QDateTime(QDate(2001, 3, 5), QTime(14, 7, 9));
    };
    host.expansion = &environment;
    QPlainTextEdit log;
    PublishRun stopped(host, {&log}, testenv::makeTempDir("longtemp"));
    host.onScan = [&stopped] { QTimer::singleShot(0, [&stopped] { stopped.RequestStop(); }); };
    const QString dest = testenv::makeTempDir("longdest") + u'/';
    EXPECT_FALSE(stopped.PublishFiles({false, QString(), dest, 2}, {{"page.html", "20KB", {}}}));
    EXPECT_LT(stamped, 400) << "the stop was heard only once the page was scanned";
    EXPECT_TRUE(host.copied.isEmpty());
    EXPECT_TRUE(log.toPlainText().contains("PUBLISHING ABORTED!")) << log.toPlainText().toStdString();

    stamped = 0;
    host.onScan = nullptr;
    log.clear();
    PublishRun whole(host, {&log}, testenv::makeTempDir("longtemp"));
    ASSERT_TRUE(whole.PublishFiles({false, QString(), dest, 2}, {{"page.html", "20KB", {}}}));
    EXPECT_EQ(stamped, 400);
    EXPECT_EQ(testenv::readFile(dest + "page.html"),
              modMain::ExpandTQTags(page, site, 0, environment).toUtf8());
    EXPECT_EQ(log.toPlainText().count("The file gone.inc to be inserted was not found"), 1)
        << log.toPlainText().toStdString();
}

// A document read from a slow disk (here a pipe whose writer waits): the
// reading and decoding run aside, the wizard's window takes its messages
// meanwhile, and a Stop clicked then is heard before the document is read.
TEST(PublishRunStop, AStopWhileADocumentIsReadIsHeardBeforeTheReadingEnds) {
    const QString site = testenv::makeTempDir("slowsite") + u'/';
    const QString dest = testenv::makeTempDir("slowdest") + u'/';
    const QByteArray page = site.toLocal8Bit() + "page.html";
    ASSERT_EQ(::mkfifo(page.constData(), 0600), 0);
    std::atomic<bool> opened{false};
    std::atomic<bool> stopped{false};
    bool writerSawStop = false;
    std::thread writer([&] {
        const QDeadlineTimer limit(testenv::kWaitMs);
        int fd = -1;
        while ((fd = ::open(page.constData(), O_WRONLY | O_NONBLOCK)) < 0 && !limit.hasExpired())
            QThread::msleep(1);
        if (fd < 0)
            return;
        opened = true;
        while (!stopped && !limit.hasExpired())
            QThread::msleep(1);
        writerSawStop = stopped;
        const QByteArray text = "<P><TQ CONTENT=\"DateTime\"></P>\r\n";
        [[maybe_unused]] const auto written = ::write(fd, text.constData(), size_t(text.size()));
        ::close(fd);
    });
    ScanningHost host;
    host.project = site + "Site.tqp";
    QPlainTextEdit log;
    PublishRun run(host, {&log}, testenv::makeTempDir("slowtemp"));
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (opened && !stopped) {
            run.RequestStop();
            stopped = true;
        }
    });
    watch.start(1);
    const bool published = run.PublishFiles({false, QString(), dest, 2}, {{"page.html", "1KB", {}}});
    writer.join();
    EXPECT_FALSE(published);
    EXPECT_TRUE(writerSawStop) << "the window took no message until the document was read";
    EXPECT_TRUE(host.copied.isEmpty()) << host.copied.join(' ').toStdString();
    EXPECT_TRUE(log.toPlainText().contains("PUBLISHING ABORTED!")) << log.toPlainText().toStdString();
}
