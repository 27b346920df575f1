// Open from the web against the loopback HTTP server: a page opens as an
// unmodified new document; a 404, a closed port, an empty or non-web address
// leave the dialog open with the failure text and open nothing.
#include "core/ProgramPath.h"
#include "core/Settings.h"
#include "core/WorkInFlight.h"
#include "documents/DocumentFile.h"
#include "documents/DocumentTabStrip.h"
#include "documents/DocumentWorkspace.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "mainwindow/MainWindowControls.h"
#include "mainwindow/frmMain.h"
#include "panes/WorkspacePage.h"
#include "platform/RegularFile.h"
#include "platform/UiSeam.h"
#include "projects/shared/clsInternetConnection.h"
#include "tests/support/FakeOnlineProbe.h"
#include "tests/support/FixtureServer.h"
#include "tests/support/TestEnvironment.h"
#include "tools/frmOpenFromWeb.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QUrlQuery>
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

// A downloaded page is coloured before the document it goes into is made:
// the window, live while the page is coloured, shows no new document yet,
// and an ending then opens nothing.
TEST_F(OpenFromWebTest, ThePageIsColouredBeforeItsDocumentIsMade) {
    DocumentWorkspace& documents = window.documents();
    documents.NewDocument(QString(), false, false);
    window.rtbText()->SetSelText("mine");
    ASSERT_EQ(documents.DocumentCount(), 2);
    ASSERT_EQ(window.rtbText()->Text(), "mine");
    for (const bool ending : {true, false}) {
        const QString address = url(ending ? "/large-page?ending" : "/large-page");
        // The address joins the recent ones once the page has come.
        int countOnceCome = -1;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (modMain::GetMRURLs().section(';', 0, 0) != address)
                return;
            watch.stop();
            countOnceCome = documents.DocumentCount();
            if (ending)
                WorkInFlight::StopAll();
        });
        watch.start(0);
        const auto [status, closed] = open(address);
        ASSERT_EQ(countOnceCome, 2) << "ending: " << ending << ", " << status.toStdString();
        EXPECT_EQ(closed, !ending);
        EXPECT_EQ(documents.DocumentCount(), ending ? 2 : 3);
        if (ending)
            EXPECT_EQ(window.rtbText()->Text(), "mine");
        else
            EXPECT_TRUE(window.rtbText()->Text().startsWith("<P CLASS=\"x\">line &amp; <B>bold</B>"));
    }
}

// A downloaded page keeps its address: it names the tab, and the Summary's
// dependency check resolves the page's relative links against it, needing
// no Internet connection for a server on this machine. The base box belongs
// to each document.
TEST_F(OpenFromWebTest, APageKeepsItsAddressAsItsBaseAndTabName) {
    clsInternetConnection::SetDefaultOnlineProbe(std::make_shared<FakeOnlineProbe>(0u, false, false));
    const QString address = url("/dir/linked.html");
    ASSERT_TRUE(open(address).second);
    DocumentWorkspace& documents = window.documents();
    EXPECT_EQ(documents.Current()->fileName, "linked.html");
    EXPECT_EQ(documents.tabs().Caption(documents.SelectedDocumentTab()), "linked.html");
    EXPECT_FALSE(documents.Current()->Modified);

    window.FunctionDispatch("Document Summary");
    QComboBox& box = *window.controls()->cboBaseURL;
    EXPECT_EQ(box.currentText(), address);
    window.workspacePage()->ButtonClick(DependencyVerifier::VerifySelected);
    QStringList statuses;
    const QTreeWidget& list = *window.controls()->lvwData;
    for (int row = 0; row < list.topLevelItemCount(); ++row)
        statuses << list.topLevelItem(row)->text(1) + " -> " + list.topLevelItem(row)->text(4);
    statuses.sort();
    const QString good = clsInternetConnection::GetStatusDesc(200);
    EXPECT_EQ(statuses.join("\n").toStdString(),
              QStringList({"../top.html -> " + good, "assets/style.css -> " + good,
                           "gone.html -> " + clsInternetConnection::GetStatusDesc(404) + " (" +
                               url("/dir/gone.html") + ")",
                           "ok.html -> " + good, "pages/sub/deep.html -> " + good})
                  .join("\n")
                  .toStdString());
    EXPECT_EQ(window.StatusPanel("Message")->text().toStdString(),
              "Verification process complete... 4 of 5 selected dependencies were verified as good.");

    // A new document starts with an empty box; what is typed there stays with it.
    documents.NewDocument(QString(), false, false);
    window.FunctionDispatch("Document Summary");
    EXPECT_EQ(box.currentText(), "");
    box.setFocus();
    QTest::keyClicks(box.lineEdit(), "http://127.0.0.1:1/other/");
    documents.SelectDocumentTab(1);
    EXPECT_EQ(box.currentText(), address);
    documents.SelectDocumentTab(2);
    EXPECT_EQ(box.currentText(), "http://127.0.0.1:1/other/");
}

TEST_F(OpenFromWebTest, FailuresSayTheirCauseKeepTheDialogOpenAndOpenNothing) {
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 closedPort = closed.serverPort();
    closed.close();
    FixtureServer untrusted(QStringLiteral("http_server.py"), {QStringLiteral("--tls")});
    ASSERT_TRUE(untrusted.started());
    const QString recentBefore = modMain::GetMRURLs();
    const QString noWebAddress = "Enter a web address that begins with http:// or https://.";
    const struct {
        QString address;
        QString cause;
    } rows[] = {
        {url("/missing"), "The server answered 404 - Not Found."},
        {url("/noloc"), "The server answered 302 - Moved Temporarily. It names no address to go on to."},
        {url("/loop"), "The address redirects in a loop or too many times."},
        {url("/to-file"), "The address redirects to an address that is no web page."},
        {QStringLiteral("http://127.0.0.1:%1/").arg(closedPort),
         "The server 127.0.0.1 refused the connection."},
        {QStringLiteral("https://127.0.0.1:%1/page").arg(untrusted.port()),
         "The certificate of the server 127.0.0.1 could not be verified."},
        {QString(), noWebAddress},
        {QStringLiteral("   "), noWebAddress},
        {QStringLiteral("file:///etc/passwd"), noWebAddress},
        {QStringLiteral("ftp://127.0.0.1/x.html"), noWebAddress},
        {QStringLiteral("not an address"), noWebAddress},
    };
    for (const auto& row : rows) {
        const auto [status, accepted] = open(row.address);
        EXPECT_FALSE(accepted) << row.address.toStdString();
        EXPECT_EQ(status, "The URL was not downloaded successfully. " + row.cause)
            << row.address.toStdString();
        EXPECT_EQ(window.documents().DocumentCount(), 1) << row.address.toStdString();
    }
    EXPECT_EQ(modMain::GetMRURLs(), recentBefore);
}

// A server may compress a page unasked: it opens as its text, not as the
// compressed bytes.
TEST_F(OpenFromWebTest, ACompressedPageOpensAsItsText) {
    const QString page = "<html><body><p>" + QString("compressed page ").repeated(100) + "</p></body></html>";
    for (const char* path : {"/gzip", "/deflate"}) {
        const auto [status, closed] = open(url(path));
        ASSERT_TRUE(closed) << status.toStdString();
        EXPECT_EQ(window.rtbText()->Text(), page) << path;
    }
}

// A page is read as browsers read it: in the charset the server's
// Content-Type names (when its bytes are valid in it), else in the one it
// declares, and only then as its bytes are. Saved, it reads back as the same
// text: in its own charset when that is the one it was read in, else as
// UTF-8, which detection finds, marked where the page declares another.
TEST_F(OpenFromWebTest, AServedCharsetComesBeforeThePagesOwnDeclaration) {
    struct Row {
        const char* contentType; // nullptr: none sent
        QByteArray body;
        const char* text; // UTF-8
        QByteArray saved; // empty: the text as UTF-8
    };
    const Row rows[] = {
        {"text/html; charset=windows-1251", "<p>\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0!</p>",
         "<p>Привет, мир!</p>", ""},
        {"text/html;charset=\"KOI8-R\"", "<p>\xF0\xD2\xC9\xD7\xC5\xD4</p>", "<p>Привет</p>", ""},
        {"text/html; charset=Shift_JIS", "<p>\x93\xFA\x96\x7B\x8C\xEA</p>", "<p>日本語</p>", ""},
        {"text/html; charset=iso-8859-1", "<p>caf\xE9 \x80</p>", "<p>café €</p>", ""},
        {"text/html; charset=utf-8", "<p>caf\xC3\xA9</p>", "<p>café</p>", ""},
        // The server's charset comes before the page's own declaration.
        {"text/html; charset=koi8-r", "<meta charset=\"windows-1251\"><p>\xF0\xD2\xC9\xD7\xC5\xD4</p>",
         "<meta charset=\"windows-1251\"><p>Привет</p>",
         "\xEF\xBB\xBF<meta "
         "charset=\"windows-1251\"><p>\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82</p>"},
        // Both name one charset: its bytes are saved as served.
        {"text/html; charset=cp1251", "<meta charset=\"windows-1251\"><p>\xCF\xF0\xE8\xE2\xE5\xF2</p>",
         "<meta charset=\"windows-1251\"><p>Привет</p>",
         "<meta charset=\"windows-1251\"><p>\xCF\xF0\xE8\xE2\xE5\xF2</p>"},
        // Bytes not valid in the server's charset: the page's own declaration.
        {"text/html; charset=utf-8", "<meta charset=\"koi8-r\"><p>\xF0\xD2\xC9\xD7\xC5\xD4</p>",
         "<meta charset=\"koi8-r\"><p>Привет</p>",
         "<meta charset=\"koi8-r\"><p>\xF0\xD2\xC9\xD7\xC5\xD4</p>"},
        {nullptr, "<meta charset=\"shift_jis\"><p>\x93\xFA</p>", "<meta charset=\"shift_jis\"><p>日</p>",
         "<meta charset=\"shift_jis\"><p>\x93\xFA</p>"},
        // Read in the server's charset against its own declaration: a mark
        // keeps readers from that declaration.
        {"text/html; charset=utf-8", "<meta charset=\"shift_jis\"><p>\xE8\xAA\x9E</p>",
         "<meta charset=\"shift_jis\"><p>語</p>",
         "\xEF\xBB\xBF<meta charset=\"shift_jis\"><p>\xE8\xAA\x9E</p>"},
        // No charset to go by, or bytes not valid in the one named: the bytes decide.
        {nullptr, "<p>caf\xE9</p>", "<p>café</p>", "<p>caf\xE9</p>"},
        {"text/html; charset=x-no-such-charset", "<p>caf\xE9</p>", "<p>café</p>", "<p>caf\xE9</p>"},
        {"text/html; charset=shift_jis", "<p>\x93</p>", "<p>\xE2\x80\x9C</p>", "<p>\x93</p>"},
    };
    const QString folder = testenv::makeTempDir(QStringLiteral("served"));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        QUrlQuery query;
        query.addQueryItem("body", QString::fromLatin1(row.body.toHex()));
        if (row.contentType)
            query.addQueryItem("type", QString::fromLatin1(QUrl::toPercentEncoding(row.contentType)));
        ASSERT_TRUE(open(url("/served?") + query.toString(QUrl::FullyEncoded)).second);
        const QString text = QString::fromUtf8(row.text);
        EXPECT_EQ(window.rtbText()->Text(), text);
        const QString path = folder + "/saved.html";
        ASSERT_TRUE(
            DocumentFile::SaveDocumentTo(*window.documents().Current(), window.rtbText()->Text(), path));
        EXPECT_EQ(platform::ReadRegularFile(path), row.saved.isEmpty() ? text.toUtf8() : row.saved);
        EXPECT_EQ(DocumentFile::ReadDocumentFile(path).text, text) << "read back";
    }
}

// A server that accepts and sends nothing, one that stalls in its headers
// and one that trickles its body: while each waits, a timer of the window's
// thread keeps firing, a second OK starts no second download, and Cancel ends
// the wait at once (seconds before the server would end it) and opens nothing.
TEST_F(OpenFromWebTest, CancelEndsEveryWaitAtOnceAndASecondOKIsRefused) {
    for (const char* path : {"/slow", "/stall-headers", "/drip"}) {
        SCOPED_TRACE(path);
        // A server of its own, to count the connections that reached it.
        FixtureServer stalling(QStringLiteral("http_server.py"), {});
        ASSERT_TRUE(stalling.started());
        const QString root = QStringLiteral("http://127.0.0.1:%1").arg(stalling.port());
        int ticks = 0;
        int ticksAtCancel = -1;
        QElapsedTimer sinceCancel;
        qint64 cancelTook = -1;
        ui.onDialog([&](QDialog& d) {
            auto& dialog = dynamic_cast<frmOpenFromWeb&>(d);
            QTimer ticker;
            QObject::connect(&ticker, &QTimer::timeout, [&] {
                // A download that Cancel did not end would wait for hours: the server goes instead.
                if (++ticks == 500)
                    stalling.kill();
                if (ticks != 10)
                    return;
                dialog.cmdOK()->click();
                QTest::keyClick(&dialog, Qt::Key_Return);
                ticksAtCancel = ticks;
                sinceCancel.start();
                dialog.findChild<QPushButton*>("cmdCancel")->click();
            });
            ticker.start(20);
            dialog.cboURL()->setCurrentText(root + QLatin1String(path));
            dialog.cmdOK()->click();
            cancelTook = sinceCancel.isValid() ? sinceCancel.elapsed() : -1;
            EXPECT_FALSE(dialog.isVisible());
            return dialog.result();
        });
        window.FunctionDispatch("Open from the Web");
        EXPECT_EQ(ticksAtCancel, 10) << "the window's timer fired while the server was silent";
        EXPECT_GE(cancelTook, 0);
        EXPECT_LT(cancelTook, 5000)
            << "milliseconds from Cancel to the end of the download, not the server's stall";
        EXPECT_EQ(window.documents().DocumentCount(), 1) << "nothing opened";
        clsInternetConnection counter;
        ASSERT_TRUE(counter.OpenConnection(root + "/connections"));
        QString count;
        ASSERT_TRUE(counter.ReadInternetFile(count));
        EXPECT_EQ(count, "2") << "one download, and this question";
    }
}

// Binary answers are no page to edit; a text page of any text type opens.
// A password typed in the address reaches the server but no list.
TEST_F(OpenFromWebTest, OnlyTextPagesOpenAndNoPasswordIsKept) {
    const QString refused = "The URL gives no text page (%1) and was not opened.";
    const std::pair<const char*, QString> cases[] = {
        {"/typed?application/octet-stream", refused.arg("application/octet-stream")},
        {"/typed?image/png", refused.arg("image/png")},
        {"/typed?text/html;%20charset=utf-8", QString()},
        {"/typed?application/xhtml+xml", QString()},
        {"/typed?text/css", QString()},
        {"/typed", QString()},
    };
    for (const auto& [path, failure] : cases) {
        SCOPED_TRACE(path);
        const int before = window.documents().DocumentCount();
        const auto [status, accepted] = open(url(path));
        EXPECT_EQ(accepted, failure.isEmpty());
        if (failure.isEmpty()) {
            EXPECT_EQ(window.rtbText()->Text(), "<p>typed</p>");
        } else {
            EXPECT_EQ(status, failure);
            EXPECT_EQ(window.documents().DocumentCount(), before);
        }
    }

    const QString withPassword =
        QStringLiteral("http://reader:p4ss%20word@127.0.0.1:%1/auth").arg(server.port());
    ASSERT_TRUE(open(withPassword).second);
    EXPECT_EQ(window.rtbText()->Text(), "welcome");
    const QString kept = QStringLiteral("http://reader@127.0.0.1:%1/auth").arg(server.port());
    EXPECT_EQ(modMain::GetMRURLs().section(';', 0, 0), kept);
    ui.onDialog([&](QDialog& d) {
        const QComboBox* box = dynamic_cast<frmOpenFromWeb&>(d).cboURL();
        EXPECT_EQ(box->itemText(0), kept);
        for (int i = 0; i < box->count(); ++i)
            EXPECT_FALSE(box->itemText(i).contains("p4ss")) << box->itemText(i).toStdString();
        return int(QDialog::Rejected);
    });
    window.FunctionDispatch("Open from the Web");
}

// Exit given while a cancelled download is still on the stack: the window,
// which deletes itself as it closes, lives until the download has returned,
// and then closes.
TEST(OpenFromWebExit, ExitAfterACancelWaitsForTheDownloadToReturn) {
    FixtureServer server(QStringLiteral("http_server.py"), {});
    ASSERT_TRUE(server.started());
    modMain::SetProgramPath(modMain::ResolveProgramPath());
    testenv::firstRunDone();
    platform::ScriptedUi ui;
    QPointer<frmMain> window = new frmMain;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->Load();
    window->show();
    bool alive = false;
    ui.onDialog([&](QDialog& d) {
        auto& dialog = dynamic_cast<frmOpenFromWeb&>(d);
        int ticks = 0;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            if (++ticks != 10)
                return;
            dialog.findChild<QPushButton*>("cmdCancel")->click();
            window->FunctionDispatch("Exit");
        });
        ticker.start(20);
        dialog.cboURL()->setCurrentText(QStringLiteral("http://127.0.0.1:%1/drip").arg(server.port()));
        dialog.cmdOK()->click();
        alive = window && window->isVisible();
        return dialog.result();
    });
    window->FunctionDispatch("Open from the Web");
    EXPECT_TRUE(alive) << "the window lived while the download ran";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window; }, testenv::kWaitMs)) << "then Exit closed it";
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
