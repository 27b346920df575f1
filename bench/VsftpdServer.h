#pragma once

// Debian's vsftpd on 127.0.0.1 for the FTP benchmarks, started with
// bench/vsftpd-server.sh and stopped again when it goes: anonymous login
// without a password, the served folder "/pub" writable. Also the clock the
// FTP benchmarks time their runs with.

#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <functional>

namespace ftpbench {

struct VsftpdServer {
    quint16 port = 0; // 0: it did not start (the script's reason went to stderr)
    QString root;     // the served folder on disk, "/pub" on the server
    QString dir;      // the server's own temporary folder

    VsftpdServer() {
        QProcess start;
        start.start(QStringLiteral(TAMVEX_BENCH_DIR) + "/vsftpd-server.sh", {});
        start.waitForFinished(30000);
        const QStringList words = QString::fromUtf8(start.readAllStandardOutput()).split(' ');
        if (words.size() < 8 || words[0] != "PORT") {
            std::fprintf(stderr, "%s", start.readAllStandardError().constData());
            return;
        }
        port = quint16(words[1].toUInt());
        root = words[3];
        dir = words[7].trimmed();
    }
    ~VsftpdServer() {
        if (!dir.isEmpty())
            QProcess::execute(QStringLiteral(TAMVEX_BENCH_DIR) + "/vsftpd-server.sh", {"stop", dir});
    }
    VsftpdServer(const VsftpdServer&) = delete;
    VsftpdServer& operator=(const VsftpdServer&) = delete;
};

// Seconds one run took; a run that failed is said on stderr.
inline double seconds(const std::function<bool()>& run) {
    QElapsedTimer timer;
    timer.start();
    if (!run())
        std::fprintf(stderr, "  (a run failed)\n");
    return double(timer.nsecsElapsed()) / 1e9;
}

} // namespace ftpbench
