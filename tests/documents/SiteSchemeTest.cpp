// A page shown again as the same preview keeps its site, so the engine
// shows it in the same renderer (whose keyboard widget holds the focus);
// each showing still has an address of its own, and a page reaching other
// files, or shown by another view, is a site apart.
#include "documents/SiteScheme.h"

#include "core/ProgramPath.h"
#include "documents/WebPageProfile.h"
#include "tests/support/TestEnvironment.h"

#include <QHostAddress>
#include <QObject>
#include <QTcpSocket>
#include <QTest>
#include <chrono>
#include <future>
#include <gtest/gtest.h>

TEST(SiteScheme, APageShownAgainKeepsItsSiteUnderANewAddress) {
    modMain::SetProgramPath(testenv::makeTempDir("program") + "/");
    const QString folder = testenv::makeTempDir("work") + "/site";
    const QString shown = folder + "/~tqdesign.html";
    SiteScheme& sites = WebPageSites();
    QObject view;
    QObject otherView;

    const QUrl first = sites.Show(&view, shown, "<p>one</p>", shown);
    const QUrl again = sites.Show(&view, shown, "<p>two</p>", shown);
    EXPECT_EQ(again.host(), first.host());
    EXPECT_EQ(again.path(), first.path());
    EXPECT_NE(again, first);

    const struct {
        const char* what;
        QObject* owner;
        QString actsFor;
        QStringList alsoReadable;
    } apart[] = {
        {"another view", &otherView, shown, {}},
        {"reaching for another page", &view, folder + "/other.html", {}},
        {"reaching a file more", &view, shown, {folder + "/extra.css"}},
    };
    for (const auto& row : apart) {
        SCOPED_TRACE(row.what);
        const QUrl before = sites.Show(&view, shown, "<p>one</p>", shown);
        const QUrl now = sites.Show(row.owner, shown, "<p>two</p>", row.actsFor, row.alsoReadable);
        EXPECT_NE(now.host(), before.host());
    }
}

namespace {

// Whether `got` holds a whole reply: its head and as many bytes as the head
// says follow it.
bool wholeReply(const QByteArray& got) {
    const qsizetype end = got.indexOf("\r\n\r\n");
    if (end < 0)
        return false;
    const qsizetype length = got.indexOf("Content-Length: ");
    const qint64 body =
        length < 0 || length > end ? 0 : got.mid(length + 16, end - length - 16).split('\r')[0].toLongLong();
    return got.size() - end - 4 >= body;
}

// Reads one reply off the line: until it is whole, or the server closed.
QByteArray replyOn(QTcpSocket& socket) {
    QByteArray reply;
    QTest::qWaitFor(
        [&] {
            reply += socket.readAll();
            return wholeReply(reply) || socket.state() == QAbstractSocket::UnconnectedState;
        },
        testenv::kWaitMs);
    return reply + socket.readAll();
}

// Sends the request to the loopback server of sites as it stands, and
// answers the reply it sent back.
QByteArray asked(quint16 port, const QByteArray& request) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::ConnectedState; }, testenv::kWaitMs))
        return "(not connected)";
    socket.write(request);
    return replyOn(socket);
}

} // namespace

// A site's files go only to a request that names the site by its key, as
// the one host it asks, from the site's own origin or as the program's own
// load; nothing else the server holds is reached through a site.
TEST(SiteScheme, ASiteAnswersOnlyItsOwnOriginByItsKey) {
    modMain::SetProgramPath(testenv::makeTempDir("program") + "/");
    const QString work = testenv::makeTempDir("work");
    ASSERT_TRUE(testenv::writeFile(work + "/site/inside.txt", "site-text"));
    ASSERT_TRUE(testenv::writeFile(work + "/site/page.html", "<p>page</p>"));
    ASSERT_TRUE(testenv::writeFile(work + "/other/page.html", "<p>other</p>"));
    ASSERT_TRUE(testenv::writeFile(work + "/SECRET.txt", "SECRET-above"));
    SiteScheme& sites = WebPageSites();
    const QUrl page = sites.AddressOf(work + "/site/page.html");
    const QUrl other = sites.AddressOf(work + "/other/page.html");
    ASSERT_EQ(page.scheme().toStdString(), "http");
    ASSERT_NE(page.host(), other.host());
    const QByteArray port = QByteArray::number(page.port());
    const QByteArray host = page.host().toLatin1() + ':' + port;
    QByteArray wrongKey = host;
    wrongKey[0] = wrongKey[0] == 'a' ? 'b' : 'a';
    const QByteArray inside =
        QUrl::fromLocalFile(work + "/site/inside.txt").path(QUrl::FullyEncoded).toLatin1();

    const struct {
        const char* what;
        QByteArray method;
        QByteArray target;
        QByteArray headers;
        bool answered;
    } cases[] = {
        {"the program's own load", "GET", inside, "Host: " + host + "\r\nSec-Fetch-Site: none\r\n", true},
        {"a load of the site's own origin", "GET", inside,
         "Host: " + host + "\r\nSec-Fetch-Site: same-origin\r\n", true},
        {"a file above the site", "GET", inside + "/../../SECRET.txt",
         "Host: " + host + "\r\nSec-Fetch-Site: same-origin\r\n", false},
        {"a wrong key", "GET", inside, "Host: " + wrongKey + "\r\nSec-Fetch-Site: none\r\n", false},
        {"no key", "GET", inside, "Host: localhost:" + port + "\r\nSec-Fetch-Site: none\r\n", false},
        {"another site's host", "GET", inside,
         "Host: " + other.host().toLatin1() + ':' + port + "\r\nSec-Fetch-Site: none\r\n", false},
        {"no host", "GET", inside, "Sec-Fetch-Site: none\r\n", false},
        {"a second host", "GET", inside,
         "Host: " + host + "\r\nHost: " + wrongKey + "\r\nSec-Fetch-Site: none\r\n", false},
        {"another site's request", "GET", inside, "Host: " + host + "\r\nSec-Fetch-Site: cross-site\r\n",
         false},
        {"a request of a site beside it", "GET", inside,
         "Host: " + host + "\r\nSec-Fetch-Site: same-site\r\n", false},
        {"a request that says not where it comes from", "GET", inside, "Host: " + host + "\r\n", false},
        {"a request to send a file", "PUT", inside, "Host: " + host + "\r\nSec-Fetch-Site: none\r\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray reply =
            asked(page.port(), c.method + ' ' + c.target + " HTTP/1.1\r\n" + c.headers + "\r\n");
        EXPECT_EQ(reply.startsWith("HTTP/1.1 200 ") && reply.endsWith("\r\n\r\nsite-text"), c.answered)
            << reply.toStdString();
        EXPECT_FALSE(reply.contains("SECRET"));
    }
}

namespace {

// The program's own load of the address, as the engine asks for it.
QByteArray loadOf(const QUrl& address) {
    return "GET " + address.path(QUrl::FullyEncoded).toLatin1() +
           " HTTP/1.1\r\nHost: " + address.host().toLatin1() + ':' + QByteArray::number(address.port()) +
           "\r\nSec-Fetch-Site: none\r\n\r\n";
}

// Asks as `asked` does, from a thread that takes no turns of an event loop:
// it waits on the line itself.
QByteArray askedWaiting(quint16 port, const QByteArray& request) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(testenv::kWaitMs))
        return "(not connected)";
    socket.write(request);
    socket.waitForBytesWritten(testenv::kWaitMs);
    QByteArray reply;
    while (!wholeReply(reply) && socket.waitForReadyRead(testenv::kWaitMs))
        reply += socket.readAll();
    return reply + socket.readAll();
}

} // namespace

// The engine loads a page's files while the window's thread is busy (Design
// loading its page): the server answers them meanwhile, each with the
// page's text whole as it was shown last, though the window's thread shows
// it anew all the while.
TEST(SiteScheme, ASiteIsAnsweredWhileTheWindowsThreadIsBusyShowingItAnew) {
    modMain::SetProgramPath(testenv::makeTempDir("program") + "/");
    const QString shown = testenv::makeTempDir("work") + "/site/page.html";
    SiteScheme& sites = WebPageSites();
    QObject view;
    const QByteArray texts[] = {"<p>" + QByteArray(256 * 1024, 'a') + "</p>",
                                "<p>" + QByteArray(256 * 1024, 'b') + "</p>"};
    const QUrl address = sites.Show(&view, shown, texts[0], shown);
    ASSERT_FALSE(address.isEmpty());

    auto replies = std::async(std::launch::async, [&address] {
        QList<QByteArray> got;
        while (got.size() < 20 && (got.isEmpty() || got.last().startsWith("HTTP/1.1 200 ")))
            got << askedWaiting(address.port(), loadOf(address));
        return got;
    });
    // No turn of the event loop until every reply is in.
    for (int showing = 1; replies.wait_for(std::chrono::seconds(0)) != std::future_status::ready; ++showing)
        sites.Show(&view, shown, texts[showing % 2], shown);

    for (const QByteArray& reply : replies.get())
        EXPECT_TRUE(reply.startsWith("HTTP/1.1 200 ") &&
                    (reply.endsWith("\r\n\r\n" + texts[0]) || reply.endsWith("\r\n\r\n" + texts[1])))
            << reply.left(200).toStdString();
}

// A file goes out a piece at a time; each piece the line takes at once is
// followed by the next until the file is sent whole.
TEST(SiteScheme, ASiteFileLargerThanAPieceArrivesWhole) {
    modMain::SetProgramPath(testenv::makeTempDir("program") + "/");
    const QString work = testenv::makeTempDir("work");
    QByteArray picture(3 * 1024 * 1024 + 17, '\0');
    for (qsizetype i = 0; i < picture.size(); ++i)
        picture[i] = char(i * 7 % 251);
    ASSERT_TRUE(testenv::writeFile(work + "/site/page.html", "<p>page</p>"));
    ASSERT_TRUE(testenv::writeFile(work + "/site/picture.png", picture));
    const QUrl address = WebPageSites().AddressOf(work + "/site/page.html").resolved(QUrl("picture.png"));

    const QByteArray reply = asked(address.port(), loadOf(address));
    EXPECT_TRUE(reply.startsWith("HTTP/1.1 200 ")) << reply.left(200).toStdString();
    EXPECT_EQ(reply.size() - reply.indexOf("\r\n\r\n") - 4, picture.size());
    EXPECT_TRUE(reply.endsWith(picture));
}

// Sites that go while the server is sending one of their files (the
// program ending) end the server first: the line is closed, not left open,
// and no file of a site gone is read.
TEST(SiteScheme, SitesEndedWhileAFileIsSentCloseItsLine) {
    modMain::SetProgramPath(testenv::makeTempDir("program") + "/");
    const QString page = testenv::makeTempDir("work") + "/site/page.html";
    const QByteArray text = "<p>" + QByteArray(64 * 1024 * 1024, 'x') + "</p>";
    ASSERT_TRUE(testenv::writeFile(page, text));
    auto sites = std::make_unique<SiteScheme>(nullptr);
    const QUrl address = sites->AddressOf(page);
    ASSERT_FALSE(address.isEmpty());
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, address.port());
    ASSERT_TRUE(socket.waitForConnected(testenv::kWaitMs));
    socket.write(loadOf(address));
    QByteArray got;
    while (got.size() < 1024 * 1024 && socket.waitForReadyRead(testenv::kWaitMs))
        got += socket.readAll();
    ASSERT_TRUE(got.startsWith("HTTP/1.1 200 ")) << got.left(200).toStdString();

    sites.reset();
    while (socket.waitForReadyRead(testenv::kWaitMs))
        got += socket.readAll();
    EXPECT_EQ(socket.state(), QAbstractSocket::UnconnectedState);
    EXPECT_LT(got.size(), text.size());
}

// A page's many loads go over the lines the engine keeps open: each
// request on a line is answered in turn, one sent with the last before its
// answer too; a request with a body is none of ours and ends its line.
TEST(SiteScheme, ALineAnswersEveryRequestInTurnUntilOneIsNoneOfOurs) {
    modMain::SetProgramPath(testenv::makeTempDir("program") + "/");
    const QString work = testenv::makeTempDir("work");
    ASSERT_TRUE(testenv::writeFile(work + "/site/page.html", "<p>page</p>"));
    ASSERT_TRUE(testenv::writeFile(work + "/site/one.txt", "first"));
    ASSERT_TRUE(testenv::writeFile(work + "/site/two.txt", "second"));
    const QUrl page = WebPageSites().AddressOf(work + "/site/page.html");
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, page.port());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::ConnectedState; }, testenv::kWaitMs));

    socket.write(loadOf(page.resolved(QUrl("one.txt"))));
    EXPECT_TRUE(replyOn(socket).endsWith("\r\n\r\nfirst"));
    socket.write(loadOf(page.resolved(QUrl("missing.txt"))) + loadOf(page.resolved(QUrl("two.txt"))));
    QByteArray both;
    QTest::qWaitFor(
        [&] {
            both += socket.readAll();
            return both.endsWith("\r\n\r\nsecond") || socket.state() == QAbstractSocket::UnconnectedState;
        },
        testenv::kWaitMs);
    EXPECT_TRUE(both.startsWith("HTTP/1.1 404 ") && both.endsWith("\r\n\r\nsecond")) << both.toStdString();
    EXPECT_EQ(socket.state(), QAbstractSocket::ConnectedState);

    QByteArray withBody = loadOf(page.resolved(QUrl("one.txt")));
    withBody.insert(withBody.size() - 2, "Content-Length: 5\r\n");
    socket.write(withBody + "hello");
    const QByteArray refused = replyOn(socket);
    EXPECT_TRUE(refused.startsWith("HTTP/1.1 404 ")) << refused.toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::UnconnectedState; },
                                testenv::kWaitMs));
}

// A page that never runs its scripts is given an empty style sheet for one
// it lacks, inside its folder or above it, which the engine may keep for the
// page's other links to it; nothing else changes: a page that runs its
// scripts is told the sheet is missing, a missing picture is missing, and a
// sheet that is there is sent as it is.
TEST(SiteScheme, APageThatRunsNoScriptIsGivenAnEmptySheetForOneItLacks) {
    modMain::SetProgramPath(testenv::makeTempDir("program") + "/");
    const QString work = testenv::makeTempDir("work");
    const QString shown = work + "/site/~tqdesign.html";
    ASSERT_TRUE(testenv::writeFile(work + "/site/there.css", "p { color: red }"));
    SiteScheme& sites = WebPageSites();
    QObject design;
    QObject preview;
    const QUrl scriptless = sites.Show(&design, shown, "<p>page</p>", shown, {}, SiteScheme::Scripts::Never);
    const QUrl scripted = sites.Show(&preview, shown, "<p>page</p>", shown);
    ASSERT_FALSE(scriptless.isEmpty());
    const QByteArray empty = "Content-Length: 0\r\nCache-Control: no-cache\r\n\r\n";

    const struct {
        const char* what;
        const QUrl& page;
        const char* file;
        QByteArray destination;
        QByteArray start, end;
    } cases[] = {
        {"a missing sheet", scriptless, "missing.css", "style", "HTTP/1.1 200 ", empty},
        {"a missing sheet above the folder", scriptless, "../missing.css", "style", "HTTP/1.1 200 ", empty},
        {"a missing sheet of a page that runs scripts", scripted, "missing.css", "style", "HTTP/1.1 404 ",
         ""},
        {"a missing picture", scriptless, "missing.png", "image", "HTTP/1.1 404 ", ""},
        {"a sheet that is there", scriptless, "there.css", "style", "HTTP/1.1 200 ",
         "no-store\r\n\r\np { color: red }"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QUrl file = c.page.resolved(QUrl(QString::fromLatin1(c.file)));
        const QByteArray reply =
            asked(file.port(),
                  "GET " + file.path(QUrl::FullyEncoded).toLatin1() +
                      " HTTP/1.1\r\nHost: " + file.host().toLatin1() + ':' + QByteArray::number(file.port()) +
                      "\r\nSec-Fetch-Site: same-origin\r\nSec-Fetch-Dest: " + c.destination + "\r\n\r\n");
        EXPECT_TRUE(reply.startsWith(c.start) && reply.endsWith(c.end)) << reply.toStdString();
        if (c.start == "HTTP/1.1 200 " && c.end == empty)
            EXPECT_TRUE(reply.contains("Content-Type: text/css\r\n")) << reply.toStdString();
    }
}
