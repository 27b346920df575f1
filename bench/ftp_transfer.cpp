// FTP throughput of the connection object side by side with the curl
// command line, against one FTP server: by default Debian's vsftpd on
// 127.0.0.1, started here with bench/vsftpd-server.sh (apt-get install
// vsftpd curl), or any server named on the command line.
//
//   build/bin/bench_ftp_transfer [MB [all|big [host port user password [folder]]]]
//
// MB: the big file's size (default 200); "big" skips the small files.
// With a server named, the benchmark works in the given remote folder
// (default: the one the login starts in), which must be writable: each
// upload case puts there the files the download case after it reads back.
// Prints, per case, the seconds of each side and our share of curl's rate,
// best of the runs and the first (cold) run.

#include "bench/FtpBenchFiles.h"
#include "bench/VsftpdServer.h"
#include "projects/shared/clsInternetConnection.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <cstdio>
#include <unistd.h>

using ftpbench::sameFile;
using ftpbench::writeBytes;

namespace {

// Where the benchmark logs in.
struct Target {
    QString host = "127.0.0.1";
    quint16 port = 0;
    QString user = "anonymous";
    QString password = "bench@";
    QString folder; // absolute, or empty for the login's own folder
};

void report(const char* what, double ours, double theirs) {
    std::printf("%-34s ours %7.3f s   curl %7.3f s   ours/curl rate %5.1f %%\n", what, ours, theirs,
                100.0 * theirs / ours);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const qint64 megabytes = argc > 1 ? QByteArray(argv[1]).toLongLong() : 200;
    const bool bigOnly = argc > 2 && QByteArray(argv[2]) == "big";
    Target target;
    std::unique_ptr<ftpbench::VsftpdServer> vsftpd;
    if (argc > 6) {
        target.host = QString::fromLocal8Bit(argv[3]);
        target.port = quint16(QByteArray(argv[4]).toUInt());
        target.user = QString::fromLocal8Bit(argv[5]);
        target.password = QString::fromLocal8Bit(argv[6]);
        target.folder = argc > 7 ? QString::fromLocal8Bit(argv[7]) : QString();
    } else {
        vsftpd = std::make_unique<ftpbench::VsftpdServer>();
        target.port = vsftpd->port;
        target.folder = "/pub";
    }
    if (target.port == 0) {
        std::fprintf(stderr, "no FTP server to run against\n");
        return 1;
    }

    clsInternetConnection connection;
    qint64 events = 0;
    QObject::connect(&connection, &clsInternetConnection::BytesTransferred,
                     [&](qint64, qint64, qint64) { ++events; });
    if (!connection.OpenFtpConnection(target.host, target.port, target.user, target.password) ||
        (!target.folder.isEmpty() && !connection.SetCurrentDirectory(target.folder, false))) {
        std::fprintf(stderr, "cannot log in to %s:%u\n", qPrintable(target.host), target.port);
        return 1;
    }
    const QString folder = connection.GetCurrentDirectory();
    QUrl url;
    url.setScheme("ftp");
    url.setHost(target.host);
    url.setPort(target.port);
    url.setPath(folder.endsWith('/') ? folder : folder + '/');
    const QString base = url.toString(QUrl::FullyEncoded);
    const QString login = target.user + ':' + target.password;
    const auto curl = [&login](const QStringList& arguments) {
        QProcess p;
        p.start("curl", QStringList{"-s", "-S", "--ftp-pasv", "-u", login} + arguments);
        return p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    };

    QTemporaryDir work;
    const QString local = work.path();
    QDir().mkpath(local + "/small");
    writeBytes(local + "/big.bin", megabytes << 20, 1);
    constexpr int smallCount = 1000;
    for (int i = 0; i < smallCount; ++i)
        writeBytes(local + QString("/small/f%1.txt").arg(i), 4096, i);

    std::printf("%lld MB file, %d files of 4 KB, %s:%u; best of 7 runs\n", megabytes, smallCount,
                qPrintable(target.host), target.port);
    double best[4] = {1e9, 1e9, 1e9, 1e9};
    double cold[4] = {};
    // Each run starts with no dirty pages left by the runs before (so none
    // pays for another's writeback) and is timed without its check.
    const auto measure = [&](int round, int which, const std::function<bool()>& run) {
        ::sync();
        const double s = ftpbench::seconds(run);
        best[which] = std::min(best[which], s);
        if (round == 0)
            cold[which] = s; // the first run pays for cold caches and connection set-up
    };
    // Each upload puts the file that the downloads after it read back.
    for (int round = 0; round < 7; ++round) {
        // Neither upload pays for the server emptying an earlier copy.
        connection.DeleteFile("big.bin");
        connection.DeleteFile("big-curl.bin");
        measure(round, 2, [&] { return connection.WriteFile(local + "/big.bin", "big.bin", true); });
        measure(round, 3, [&] { return curl({"-T", local + "/big.bin", base + "big-curl.bin"}); });
        QFile::remove(local + "/down.bin");
        QFile::remove(local + "/down-curl.bin");
        measure(round, 0, [&] { return connection.ReadFile("big.bin", local + "/down.bin", true); });
        measure(round, 1, [&] { return curl({base + "big-curl.bin", "-o", local + "/down-curl.bin"}); });
        for (const char* copy : {"/down.bin", "/down-curl.bin"})
            if (!sameFile(local + copy, local + "/big.bin"))
                std::fprintf(stderr, "  (%s differs)\n", copy);
    }
    report("download", best[0], best[1]);
    report("  first run (cold)", cold[0], cold[1]);
    report("upload", best[2], best[3]);
    report("  first run (cold)", cold[2], cold[3]);
    connection.DeleteFile("big.bin");
    connection.DeleteFile("big-curl.bin");
    if (bigOnly)
        return 0;

    // One session, the files of one folder one after the other; curl with
    // one URL glob per direction.
    connection.CreateDirectory("small");
    const QString smallFolder = (folder.endsWith('/') ? folder : folder + '/') + "small";
    if (!connection.SetCurrentDirectory(smallFolder, false))
        return 1;
    const QString glob = QString("f[0-%1].txt").arg(smallCount - 1);
    const double oursUp = ftpbench::seconds([&] {
        bool ok = true;
        for (int i = 0; i < smallCount && ok; ++i)
            ok = connection.WriteFile(local + QString("/small/f%1.txt").arg(i), QString("f%1.txt").arg(i),
                                      true);
        return ok;
    });
    const double curlUp = ftpbench::seconds([&] {
        return curl({"-T", local + "/small/" + glob, base + "small/"});
    });
    QDir().mkpath(local + "/ours");
    QDir().mkpath(local + "/curl");
    const double oursDown = ftpbench::seconds([&] {
        bool ok = true;
        for (int i = 0; i < smallCount && ok; ++i)
            ok =
                connection.ReadFile(QString("f%1.txt").arg(i), local + QString("/ours/f%1.txt").arg(i), true);
        return ok;
    });
    const double curlDown = ftpbench::seconds([&] {
        return curl({base + "small/" + glob, "-o", local + "/curl/f#1.txt"});
    });
    for (const char* side : {"/ours/", "/curl/"})
        for (int i = 0; i < smallCount; i += 97)
            if (!sameFile(local + side + QString("f%1.txt").arg(i), local + QString("/small/f%1.txt").arg(i)))
                std::fprintf(stderr, "  (%s small file %d differs)\n", side, i);
    std::printf("%-34s ours %7.1f/s   curl %7.1f/s   ours/curl %5.1f %%\n",
                "1,000 x 4 KB up (files a second)", smallCount / oursUp, smallCount / curlUp,
                100.0 * curlUp / oursUp);
    std::printf("%-34s ours %7.1f/s   curl %7.1f/s   ours/curl %5.1f %%\n",
                "1,000 x 4 KB down (files a second)", smallCount / oursDown, smallCount / curlDown,
                100.0 * curlDown / oursDown);
    for (int i = 0; i < smallCount; ++i)
        connection.DeleteFile(QString("f%1.txt").arg(i));
    connection.SetCurrentDirectory(folder, false);
    connection.RemoveDirectory("small");
    std::printf("events raised: %lld\n", events);
    std::fflush(stdout);
    return 0;
}
