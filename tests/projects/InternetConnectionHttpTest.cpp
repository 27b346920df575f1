#include "../core/QtPrinters.h"
#include "projects/shared/clsInternetConnection.h"
#include "tests/support/FakeOnlineProbe.h"
#include "tests/support/FixtureServer.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace {

// Status texts as the text-box outlet received them, one a line.
QStringList statusLines(const QPlainTextEdit& box) {
    QStringList lines = box.toPlainText().split('\n');
    EXPECT_EQ(lines.last(), QString()); // every line ended by a line break
    lines.removeLast();
    return lines;
}

class InternetConnectionHttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.started());
        connection.SetOnlineProbe(probe);
        connection.StatusTextbox = &log;
    }
    QString url(const char* path) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server.port()).arg(QLatin1String(path));
    }

    FixtureServer server{QStringLiteral("http_server.py"), {}};
    // Offline as far as the outside world goes: loopback must not need it.
    std::shared_ptr<FakeOnlineProbe> probe = std::make_shared<FakeOnlineProbe>(0, false, false);
    QPlainTextEdit log;
    clsInternetConnection connection;
};

TEST_F(InternetConnectionHttpTest, EmptyPageReadsAsEmptyTextWithoutProbingOutside) {
    ASSERT_TRUE(connection.OpenConnection(url("/empty")));
    EXPECT_TRUE(connection.ConnectedToSite());
    QString buffer = QStringLiteral("old");
    EXPECT_TRUE(connection.ReadInternetFile(buffer));
    EXPECT_EQ(buffer, QString());
    EXPECT_EQ(statusLines(log),
              (QStringList{"Connecting to the Internet...", "Opening URL: " + url("/empty") + "...",
                           "Connected to URL: " + url("/empty") + ".", "Downloading URL... 0 bytes read."}));
    EXPECT_EQ(log.textCursor().position(), log.toPlainText().size());
    EXPECT_EQ(probe->probes, 0);
}

TEST_F(InternetConnectionHttpTest, PageArrivesInBlocksOfAtMost1024BytesWithAGroupedTotal) {
    ASSERT_TRUE(connection.OpenConnection(url("/page")));
    log.clear();
    QString buffer;
    ASSERT_TRUE(connection.ReadInternetFile(buffer));
    const QByteArray expected = QByteArray("0123456789abcdef").repeated(200).left(3000);
    EXPECT_EQ(buffer.toLatin1(), expected);
    const QStringList lines = statusLines(log);
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines.first(), "Downloading URL... 0 bytes read.");
    EXPECT_EQ(lines.last(), "Downloading URL... 3,000 bytes read.");
    qint64 previous = 0;
    for (const QString& line : lines) {
        const qint64 total = line.section(' ', 2, 2).remove(',').toLongLong();
        EXPECT_LE(total - previous, 1024) << line.toStdString();
        previous = total;
    }
}

TEST_F(InternetConnectionHttpTest, StatusCodesAndTheirDescriptions) {
    const struct {
        const char* path;
        qint32 code;
        const char* desc;
    } cases[] = {
        {"/page", 200, "200 - OK  "},
        {"/missing", 404, "404 - Not Found "},
        {"/redirect", 200, "200 - OK  "}, // redirects are followed to the page
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        ASSERT_TRUE(connection.OpenConnection(url(c.path)));
        EXPECT_EQ(connection.QueryStatusCode(), c.code);
        EXPECT_EQ(clsInternetConnection::GetStatusDesc(connection.QueryStatusCode()), QLatin1String(c.desc));
        connection.CloseConnection();
    }
    EXPECT_EQ(connection.QueryStatusCode(), 400); // nothing open
    EXPECT_EQ(clsInternetConnection::GetStatusDesc(400), "400 - Bad Connection or Request ");
    EXPECT_EQ(clsInternetConnection::GetStatusDesc(999), "Unknown Error");
    EXPECT_EQ(clsInternetConnection::GetStatusDesc(20), "200 - OK  "); // a prefix finds the first entry
    EXPECT_EQ(clsInternetConnection::GetStatusDesc(505), "505 - HTTP Version not supported ");
}

TEST_F(InternetConnectionHttpTest, AnswerWithoutAStatusLineOpensNothingButKeepsTheSession) {
    EXPECT_FALSE(connection.OpenConnection(url("/nostatus")));
    EXPECT_FALSE(connection.ConnectedToSite());
    EXPECT_NE(connection.hInternetSession(), 0);
    EXPECT_EQ(connection.QueryStatusCode(), 400);
    QString buffer = QStringLiteral("kept");
    EXPECT_FALSE(connection.ReadInternetFile(buffer));
    EXPECT_EQ(buffer, "kept");
    log.clear();
    connection.CloseConnection();
    connection.CloseConnection();
    EXPECT_EQ(statusLines(log), QStringList{"Connection closed."});
    EXPECT_EQ(connection.hInternetSession(), 0);
}

TEST_F(InternetConnectionHttpTest, OnlyWebAndFtpAddressesAreOpened) {
    for (const QString& address :
         {QStringLiteral("file:///etc/passwd"), QStringLiteral("dict://127.0.0.1:%1/d:x").arg(server.port()),
          QStringLiteral("gopher://127.0.0.1:%1/").arg(server.port()), QStringLiteral("/etc/passwd"),
          QStringLiteral("127.0.0.1")}) {
        SCOPED_TRACE(address.toStdString());
        EXPECT_FALSE(connection.OpenConnection(address));
        connection.CloseConnection();
    }
    // A redirect to a local file is not followed either.
    if (connection.OpenConnection(url("/to-file"))) {
        QString buffer;
        connection.ReadInternetFile(buffer);
        EXPECT_FALSE(buffer.contains("root:"));
        EXPECT_NE(connection.QueryStatusCode(), 200);
    }
}

TEST_F(InternetConnectionHttpTest, CredentialsInTheAddressTravelAsOptionsNotInStatusTexts) {
    const QString address = QStringLiteral("http://reader:p4ss%20word@127.0.0.1:%1/auth").arg(server.port());
    ASSERT_TRUE(connection.OpenConnection(address));
    EXPECT_EQ(connection.QueryStatusCode(), 200);
    QString buffer;
    ASSERT_TRUE(connection.ReadInternetFile(buffer));
    EXPECT_EQ(buffer, "welcome");
    EXPECT_FALSE(log.toPlainText().contains("p4ss"));
}

TEST_F(InternetConnectionHttpTest, EverySessionNamesTheProductAndItsVersionAsItsAgent) {
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(connection.OpenConnection(url("/agent")));
        QString agent;
        ASSERT_TRUE(connection.ReadInternetFile(agent));
        EXPECT_EQ(agent, "Tamvex/4.0");
    }
}

TEST_F(InternetConnectionHttpTest, OpeningAgainClosesTheHeldSessionFirst) {
    ASSERT_TRUE(connection.OpenConnection(url("/page")));
    const qint32 first = connection.hInternetSession();
    ASSERT_TRUE(connection.OpenConnection(url("/agent")));
    EXPECT_NE(connection.hInternetSession(), first);
    EXPECT_FALSE(log.toPlainText().contains("Connection closed.")); // closed silently
    QString agent;
    ASSERT_TRUE(connection.ReadInternetFile(agent));
    EXPECT_TRUE(agent.startsWith("Tamvex/"));
}

TEST_F(InternetConnectionHttpTest, StatusPanelShowsTheLatestText) {
    QLabel panel;
    connection.StatusPanel = &panel;
    ASSERT_TRUE(connection.OpenConnection(url("/page")));
    EXPECT_EQ(panel.text(), "Connected to URL: " + url("/page") + ".");
    connection.CloseConnection();
    EXPECT_EQ(panel.text(), "Connection closed.");
}

TEST(InternetConnectionOnlineTest, DialAndConnectionModeFollowTheProbe) {
    struct Case {
        unsigned flags;
        bool systemAnswer;
        bool reachable;
        bool dialed;
        int probes;
        const char* mode;
    } cases[] = {
        {OnlineProbe::Lan, true, true, true, 1, "LAN"},              // online by LAN: one probe, no status
        {OnlineProbe::Modem, true, false, true, 0, "Modem"},         // a modem's own answer, nothing probed
        {OnlineProbe::Proxy, true, false, false, 2, "Proxy Server"}, // probed before and after the dial-up
        {0, false, false, false, 2, "Unknown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        auto probe = std::make_shared<FakeOnlineProbe>(c.flags, c.systemAnswer, c.reachable);
        QPlainTextEdit log;
        clsInternetConnection connection;
        connection.SetOnlineProbe(probe);
        connection.StatusTextbox = &log;
        EXPECT_EQ(connection.Dial(), c.dialed);
        EXPECT_EQ(probe->probes, c.probes);
        EXPECT_EQ(connection.ConnectionMode(), QLatin1String(c.mode));
        EXPECT_EQ(log.toPlainText().isEmpty(), c.dialed);
        EXPECT_EQ(probe->dials, c.dialed ? 0 : 1);
    }
}

TEST(InternetConnectionOnlineTest, OfflineStatusTextsAndNoSessionForAPublicHost) {
    for (bool shortMessages : {false, true}) {
        auto probe = std::make_shared<FakeOnlineProbe>(0, false, false);
        QLabel panel;
        clsInternetConnection connection;
        connection.SetOnlineProbe(probe);
        connection.StatusPanel = &panel;
        connection.ShortMessages = shortMessages;
        EXPECT_FALSE(connection.OpenConnection(QStringLiteral("http://www.example.com/")));
        EXPECT_EQ(connection.hInternetSession(), 0);
        EXPECT_EQ(panel.text(), shortMessages
                                    ? QStringLiteral("Please connect to the Internet first.")
                                    : QStringLiteral("There is no active connection with the Internet.  "
                                                     "Please connect to the Internet first."));
        EXPECT_FALSE(connection.OpenFtpConnection(QStringLiteral("ftp.example.com"), 21, "u", "p"));
        EXPECT_EQ(connection.hInternetSession(), 0);
    }
}

TEST(InternetConnectionOnlineTest, HostsOnThisMachineOrTheLocalNetworkNeedNoInternet) {
    const struct {
        const char* host;
        bool local;
    } cases[] = {{"127.0.0.1", true},
                 {"127.9.8.7", true},
                 {"localhost", true},
                 {"::1", true},
                 {"[::1]", true},
                 {"10.1.2.3", true},
                 {"172.16.0.1", true},
                 {"172.31.255.255", true},
                 {"172.32.0.1", false},
                 {"192.168.1.10", true},
                 {"169.254.3.4", true},
                 {"fd12::1", true},
                 {"fe80::1", true},
                 {"8.8.8.8", false},
                 {"www.example.com", false},
                 {"", false},
                 // Written other ways the resolver takes: a zone, IPv4 as IPv6, a short IPv4.
                 {"fe80::1%eth0", true},
                 {"[fe80::1%eth0]", true},
                 {"::ffff:10.0.0.1", true},
                 {"::ffff:8.8.8.8", false},
                 {"127.1", true},
                 {"10.0.0.1 example.com", false},
                 {"10.0.0.1%eth0", false},
                 {"fec0::1", true}};
    for (const auto& c : cases)
        EXPECT_EQ(IsLocalOrPrivateHost(QLatin1String(c.host)), c.local) << c.host;
}

} // namespace
