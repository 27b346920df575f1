// A stop heard while a document's published copy is being made: the run
// ends there, and the document is neither written nor sent.
#include "Dev/Plugins/PublishWizard/PublishRun.h"
#include "tests/support/FakePluginHost.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A host whose project lies in a folder of the test's, that copies files
// for real and calls back when a document is scanned.
class ScanningHost : public testenv::FakePluginHost {
public:
    QString Plugin_CurrentProjectFile() override { return project; }
    QString Plugin_PublishScan(const QString& sText, const QString& sPath) override {
        if (onScan)
            onScan();
        return FakePluginHost::Plugin_PublishScan(sText, sPath);
    }
    tq::Truth Plugin_CopyFile(const QString& sFrom, const QString& sTo, tq::Truth) override {
        copied << sTo;
        return tq::ToTruth(QFile::copy(sFrom, sTo));
    }
    QString project;
    std::function<void()> onScan;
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
