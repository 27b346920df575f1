// FTP throughput of the connection object side by side with the curl
// command line, against one local pyftpdlib server started here (the
// test fixture's server script). Needs /usr/bin/python3 with pyftpdlib and
// the curl program (apt-get install curl python3-pyftpdlib).
//
//   build/bin/bench_ftp_transfer [MB [big]]   (default 200; "big" skips the small files)
//
// Prints, per case, the seconds of each side and our share of curl's rate,
// best of the runs and the first (cold) run.

#include "projects/shared/clsInternetConnection.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

namespace {

struct Server {
    QProcess process;
    quint16 port = 0;
    explicit Server(const QString& root) {
        process.start(
            "/usr/bin/python3",
            {QStringLiteral(TAMVEX_BENCH_DIR) + "/../tests/support/fixtures/ftp_server.py", "--root", root});
        QByteArray out;
        while (process.waitForReadyRead(15000)) {
            out += process.readAllStandardOutput();
            if (out.startsWith("PORT ") && out.contains('\n')) {
                port = quint16(out.mid(5, out.indexOf('\n') - 5).toUInt());
                return;
            }
        }
    }
    ~Server() {
        process.kill();
        process.waitForFinished(5000);
    }
};

double seconds(const std::function<bool()>& run) {
    QElapsedTimer timer;
    timer.start();
    if (!run())
        std::fprintf(stderr, "  (a run failed)\n");
    return double(timer.nsecsElapsed()) / 1e9;
}

bool curlCli(const QStringList& arguments) {
    QProcess curl;
    curl.start("curl", QStringList{"-s", "-S", "-u", "tester:secret"} + arguments);
    return curl.waitForFinished(-1) && curl.exitCode() == 0;
}

void report(const char* what, double ours, double theirs, bool higherIsBetter = true) {
    std::printf("%-34s ours %7.3f s   curl %7.3f s   ours/curl rate %5.1f %%\n", what, ours, theirs,
                higherIsBetter ? 100.0 * theirs / ours : 100.0 * ours / theirs);
}

void writeBytes(const QString& path, qint64 size) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    QByteArray block(1 << 20, '\0');
    for (qsizetype i = 0; i < block.size(); ++i)
        block[i] = char(i * 131 + i / 7);
    for (qint64 written = 0; written < size; written += block.size())
        file.write(block.constData(), std::min<qint64>(block.size(), size - written));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const qint64 megabytes = argc > 1 ? QByteArray(argv[1]).toLongLong() : 200;
    QTemporaryDir work;
    const QString root = work.path() + "/root";
    const QString local = work.path() + "/local";
    QDir().mkpath(root + "/small");
    QDir().mkpath(local + "/small");
    writeBytes(root + "/big.bin", megabytes << 20);
    writeBytes(local + "/up.bin", megabytes << 20);
    constexpr int smallCount = 1000;
    for (int i = 0; i < smallCount; ++i)
        writeBytes(root + QString("/small/f%1.txt").arg(i), 4096);

    Server server(root);
    if (server.port == 0) {
        std::fprintf(stderr, "the FTP server did not start\n");
        return 1;
    }
    const QString base = QString("ftp://127.0.0.1:%1/").arg(server.port);
    clsInternetConnection connection;
    qint64 events = 0;
    QObject::connect(&connection, &clsInternetConnection::BytesTransferred,
                     [&](qint64, qint64, qint64) { ++events; });
    if (!connection.OpenFtpConnection("127.0.0.1", server.port, "tester", "secret"))
        return 1;

    std::printf("%lld MB file, %d files of 4 KB, pyftpdlib on 127.0.0.1; best of 7 runs\n", megabytes,
                smallCount);
    double best[4] = {1e9, 1e9, 1e9, 1e9};
    double cold[4] = {};
    const auto measure = [&](int round, int which, const std::function<bool()>& run) {
        const double s = seconds(run);
        best[which] = std::min(best[which], s);
        if (round == 0)
            cold[which] = s; // the first run pays for cold caches and connection set-up
    };
    for (int round = 0; round < 7; ++round) {
        measure(round, 0, [&] { return connection.ReadFile("big.bin", local + "/big.bin", true); });
        measure(round, 1, [&] { return curlCli({base + "big.bin", "-o", local + "/big-curl.bin"}); });
        measure(round, 2, [&] { return connection.WriteFile(local + "/up.bin", "up.bin", true); });
        measure(round, 3, [&] { return curlCli({"-T", local + "/up.bin", base + "up-curl.bin"}); });
    }
    report("download", best[0], best[1]);
    report("  first run (cold)", cold[0], cold[1]);
    report("upload", best[2], best[3]);
    report("  first run (cold)", cold[2], cold[3]);

    if (argc > 2 && QByteArray(argv[2]) == "big")
        return 0;
    // One session, the files of one folder one after the other.
    const double oursSmall = seconds([&] {
        bool ok = connection.SetCurrentDirectory("/small", false);
        for (int i = 0; i < smallCount && ok; ++i)
            ok = connection.ReadFile(QString("f%1.txt").arg(i), local + QString("/small/f%1.txt").arg(i),
                                     true);
        return ok;
    });
    QStringList arguments;
    for (int i = 0; i < smallCount; ++i)
        arguments << base + QString("small/f%1.txt").arg(i) << "-o"
                  << local + QString("/small/c%1.txt").arg(i);
    const double curlSmall = seconds([&] { return curlCli(arguments); });
    std::printf("%-34s ours %7.1f/s   curl %7.1f/s   ours/curl %5.1f %%\n",
                "1,000 files of 4 KB (files a second)", smallCount / oursSmall, smallCount / curlSmall,
                100.0 * curlSmall / oursSmall);
    // The same files with the curl program driving its transfers itself,
    // one at a time ("--parallel-max 1"), over one connection.
    const double curlSerial = seconds([&] {
        return curlCli(QStringList{"--parallel", "--parallel-max", "1"} + arguments);
    });
    std::printf("%-34s ours %7.1f/s   curl %7.1f/s   ours/curl %5.1f %%\n", "  same, curl --parallel-max 1",
                smallCount / oursSmall, smallCount / curlSerial, 100.0 * curlSerial / oursSmall);
    std::printf("events raised: %lld\n", events);
    std::fflush(stdout);
    return 0;
}
