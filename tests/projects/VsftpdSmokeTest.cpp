// The connection against a second server implementation: Debian's vsftpd,
// when it is installed, anonymous and read-only, on 127.0.0.1 with a
// configuration of the test's own.
#include "projects/shared/clsInternetConnection.h"
#include "tests/core/QtPrinters.h"
#include "tests/support/FakeOnlineProbe.h"
#include "tests/support/TestEnvironment.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Fixed path of the server binary; the test is skipped when nothing executable is there.
const QString kVsftpd = QStringLiteral("/usr/sbin/vsftpd");

// vsftpd serving root to anonymous users only, nothing writable. Under root
// it locks them into root as a deployed server does; under another user it
// runs as that user (vsftpd can then not change root), and anonymous users
// start in root.
class VsftpdServer {
public:
    // The config file and the empty secure_chroot_dir live in a fresh temp folder. Up to five
    // starts are tried, each on a newly chosen port, and the loop stops at the first one that
    // greets. A port taken between the probe and the bind thus costs only a retry, and m_port
    // stays 0 if every attempt fails.
    explicit VsftpdServer(const QString& root) {
        const QString folder = testenv::makeTempDir("vsftpd");
        QDir().mkpath(folder + "/empty");
        for (int attempt = 0; attempt < 5 && m_port == 0; ++attempt)
            start(root, folder);
    }
    // kill() rather than a polite stop, since the server runs in the foreground (background=NO).
    // The wait keeps it from outliving the test.
    ~VsftpdServer() {
        m_process.kill();
        m_process.waitForFinished(testenv::kWaitMs);
    }
    quint16 port() const { return m_port; }
    // The server's stderr, printed in the assertion messages when the start or the login fails.
    QString output() { return QString::fromLocal8Bit(m_process.readAllStandardError()); }

private:
    // Lets the system pick a free loopback port and releases it when probe goes out of scope.
    // Another process may take it before the server binds, and the readiness loop in start()
    // notices that.
    static quint16 freePort() {
        QTcpServer probe;
        return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
    }

    void start(const QString& root, const QString& folder) {
        const quint16 port = freePort();
        // A random range of 100 passive ports inside 40000 to 49998 (49899 + 99), so runs side by
        // side seldom share data ports.
        const int passive = QRandomGenerator::global()->bounded(40000, 49900);
        const QString config = folder + "/vsftpd.conf";
        // Under root the server runs its sessions as the ftp and nobody accounts; the embedded
        // newline puts both settings into the file as two lines. Under another user it runs as
        // that user.
        const QStringList lines{"listen=YES",
                                "listen_ipv6=NO",
                                "listen_address=127.0.0.1",
                                QString("listen_port=%1").arg(port),
                                "background=NO",
                                "anonymous_enable=YES",
                                "no_anon_password=YES",
                                "local_enable=NO",
                                "write_enable=NO",
                                "anon_root=" + root,
                                "pasv_enable=YES",
                                "pasv_address=127.0.0.1",
                                QString("pasv_min_port=%1").arg(passive),
                                QString("pasv_max_port=%1").arg(passive + 99),
                                ::geteuid() == 0 ? "ftp_username=ftp\nnopriv_user=nobody"
                                                 : "run_as_launching_user=YES",
                                "seccomp_sandbox=NO",
                                "xferlog_enable=NO",
                                "secure_chroot_dir=" + folder + "/empty"};
        // Without a config file there is nothing to start; m_port stays 0 and the constructor
        // tries again.
        if (!testenv::writeFile(config, lines.join('\n').toUtf8() + '\n'))
            return;
        // Ends the previous attempt's process before the same QProcess starts the next one.
        m_process.kill();
        m_process.waitForFinished(testenv::kWaitMs);
        m_process.start(kVsftpd, {config});
        if (!m_process.waitForStarted(testenv::kWaitMs))
            return;
        // Ready once it greets; gone at once when the port was taken.
        QDeadlineTimer deadline(testenv::kWaitMs);
        // Polls until a "220" greeting arrives. If the server exits, as it does when the port is
        // taken, the loop ends and this attempt fails.
        while (!deadline.hasExpired() && m_process.state() == QProcess::Running) {
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, port);
            if (socket.waitForConnected(500) && socket.waitForReadyRead(testenv::kWaitMs) &&
                socket.readAll().startsWith("220")) {
                m_port = port;
                return;
            }
            // Pauses 100 ms between probes and returns early if the process ends.
            m_process.waitForFinished(100);
        }
    }

    QProcess m_process;
    quint16 m_port = 0;
};

TEST(VsftpdSmoke, ListsAndDownloadsFromASecondServerImplementation) {
    if (!QFileInfo(kVsftpd).isExecutable())
        GTEST_SKIP() << "vsftpd is not installed";
    const QString root = testenv::makeTempDir("anon-root");
    ASSERT_TRUE(QDir().mkpath(root + "/docs"));
    ASSERT_TRUE(testenv::writeFile(root + "/docs/page one.html", "<P>hello</P>\n"));
    ASSERT_TRUE(testenv::writeFile(root + "/logo.bin", QByteArray(3000, '\x7f')));
    // 3 × 1024 × 1024 + 7 = 3145735 bytes, the size the listing check expects. Each byte is i × 31
    // / 7 cut to a char, so the content varies along the file.
    QByteArray large(3 * 1024 * 1024 + 7, '\0');
    for (qsizetype i = 0; i < large.size(); ++i)
        large[i] = char(i * 31 / 7);
    ASSERT_TRUE(testenv::writeFile(root + "/large.bin", large));
    // Leaves root readable and enterable but writable by no one, so nothing can be created there.
    QFile::setPermissions(root, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    VsftpdServer server(root);
    ASSERT_NE(server.port(), 0) << server.output().toStdString();

    clsInternetConnection connection;
    // Replaces the connection's online check with a fake, so the loopback session does not depend
    // on the machine's real network state.
    connection.SetOnlineProbe(std::make_shared<FakeOnlineProbe>(0, false, false));
    ASSERT_TRUE(connection.OpenFtpConnection("127.0.0.1", server.port(), "anonymous", ""))
        << connection.GetLastResponseInfo(false).toStdString() << server.output().toStdString();
    const QString home = connection.GetCurrentDirectory();
    // The starting folder depends on whether the server could change root, so only the leading
    // slash is checked. Later paths are built from home.
    ASSERT_TRUE(home.startsWith("/"));

    QStringList names;
    for (const FtpListEntry& entry : connection.ListCurrentDirectory())
        names << entry.name + (entry.kind == FtpListEntry::Kind::Folder ? "/" : QString::number(entry.size));
    names.sort();
    EXPECT_EQ(names, (QStringList{"docs/", "large.bin3145735", "logo.bin3000"}));

    const QString local = testenv::makeTempDir("downloads");
    ASSERT_TRUE(connection.ReadFile("logo.bin", local + "/logo.bin", true));
    // vsftpd names the size at the open: the session's next large download
    // is taken straight from its data connection.
    ASSERT_TRUE(connection.ReadFile("large.bin", local + "/large.bin", true));
    // Compared byte for byte, since the download taken straight from the data connection must
    // neither lose nor add bytes.
    EXPECT_TRUE(testenv::readFile(local + "/large.bin") == large);
    ASSERT_TRUE(connection.SetCurrentDirectory(home + "/docs", false));
    ASSERT_TRUE(connection.ReadFile("page one.html", local + "/page.html", true));
    QFile page(local + "/page.html");
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    EXPECT_EQ(page.readAll(), "<P>hello</P>\n");
    QFile logo(local + "/logo.bin");
    ASSERT_TRUE(logo.open(QIODevice::ReadOnly));
    EXPECT_EQ(logo.readAll(), QByteArray(3000, '\x7f'));

    // The server's root is reached as any folder; the server refuses every change.
    ASSERT_TRUE(connection.SetCurrentDirectory("/", false));
    EXPECT_EQ(connection.GetCurrentDirectory(), "/");
    ASSERT_TRUE(connection.SetCurrentDirectory(home, false));
    // Refused, since the config says write_enable=NO; checked both by the return value and on
    // disk.
    EXPECT_FALSE(connection.CreateDirectory("new"));
    EXPECT_FALSE(QFileInfo::exists(root + "/new"));
}

} // namespace
