// Open from the web against the loopback HTTP server: a page opens as an
// unmodified new document; a 404, a closed port, an empty or non-web address
// leave the dialog open with the failure text and open nothing.
#include "core/ProgramPath.h"
#include "core/Settings.h"
#include "documents/DocumentWorkspace.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "mainwindow/frmMain.h"
#include "platform/UiSeam.h"
#include "tests/support/FixtureServer.h"
#include "tools/frmOpenFromWeb.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

class OpenFromWebTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.started());
        modMain::SetProgramPath(modMain::ResolveProgramPath());
        window.Load();
    }
    void TearDown() override {
        for (int i = 0; i < 8; ++i)
            ui.answer(platform::vbNo);
    }
    QString url(const char* path) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server.port()).arg(QLatin1String(path));
    }
    // Runs the command with the address typed in; the status text the dialog
    // ended with, and whether it closed itself.
    std::pair<QString, bool> open(const QString& address) {
        std::pair<QString, bool> result;
        ui.onDialog([&](QDialog& d) {
            auto& dialog = dynamic_cast<frmOpenFromWeb&>(d);
            dialog.cboURL()->setCurrentText(address);
            dialog.cmdOK()->click();
            result = {dialog.StatusPanel()->text(), dialog.result() == QDialog::Accepted};
            return dialog.result();
        });
        window.FunctionDispatch("Open from the Web");
        return result;
    }

    FixtureServer server{QStringLiteral("http_server.py"), {}};
    platform::ScriptedUi ui;
    frmMain window;
};

} // namespace

TEST_F(OpenFromWebTest, APageTakesThePlaceOfTheUntouchedFirstDocument) {
    DocumentWorkspace& documents = window.documents();
    ASSERT_EQ(documents.DocumentCount(), 1);
    const auto [status, closed] = open("  " + url("/page") + "  ");
    EXPECT_TRUE(closed) << status.toStdString();
    ASSERT_EQ(documents.DocumentCount(), 1);
    EXPECT_EQ(window.rtbText()->Text(),
              QString::fromLatin1(QByteArray("0123456789abcdef").repeated(200).left(3000)));
    EXPECT_FALSE(documents.Current()->Modified);
    EXPECT_EQ(modMain::GetMRURLs().section(';', 0, 0), url("/page"));

    // A second page opens beside the first.
    EXPECT_TRUE(open(url("/redirect")).second);
    EXPECT_EQ(documents.DocumentCount(), 2);
}

TEST_F(OpenFromWebTest, FailuresKeepTheDialogOpenAndOpenNothing) {
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 closedPort = closed.serverPort();
    closed.close();
    const QString recentBefore = modMain::GetMRURLs();
    for (const QString& address :
         {url("/missing"), QStringLiteral("http://127.0.0.1:%1/").arg(closedPort), QString(),
          QStringLiteral("   "), QStringLiteral("file:///etc/passwd"),
          QStringLiteral("ftp://127.0.0.1/x.html"), QStringLiteral("not an address")}) {
        const auto [status, accepted] = open(address);
        EXPECT_FALSE(accepted) << address.toStdString();
        EXPECT_EQ(status, "The URL was not downloaded successfully.") << address.toStdString();
        EXPECT_EQ(window.documents().DocumentCount(), 1) << address.toStdString();
    }
    EXPECT_EQ(modMain::GetMRURLs(), recentBefore);
}

namespace {

// The most memory this process has held so far, in kilobytes.
long peakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

// A 200 MB body, with its length announced or not, is refused with a message
// and never held whole: the peak memory of the process grows by far less
// than the body.
TEST_F(OpenFromWebTest, AHugeBodyIsRefusedWithoutHoldingIt) {
    for (const char* path : {"/huge", "/huge-unannounced"}) {
        SCOPED_TRACE(path);
        const long before = peakKilobytes();
        const auto [status, accepted] = open(url(path));
        EXPECT_FALSE(accepted);
        EXPECT_EQ(status.toStdString(), "The document is larger than 50 MB and was not opened.");
        EXPECT_EQ(window.documents().DocumentCount(), 1);
        EXPECT_LT(peakKilobytes() - before, 120 * 1024) << "kilobytes more at the peak";
    }
}
