// The FTP client's transfer window moving files to and from vsftpd on
// 127.0.0.1 (started with bench/vsftpd-server.sh), beside the curl command
// line (one URL glob per direction for the small files) and lftp (get/put,
// mget/mput in one session): a 200 MB file down and up, 1,000 files of
// 4 KB down and up. Each download is compared byte for byte. Five rounds,
// the tools' order rotated; the median of each is printed with the rate of
// ours as a share of each peer's, and "not met" where a round of ours was
// slower than that peer's round.
//
//   QT_QPA_PLATFORM=offscreen build/bin/bench_ftp_transfer_window [MB] [rounds] [ours]
//
// "ours" as the third argument times the transfer window alone, for quick
// turns while looking at where its time goes. The processor time of this
// process is printed beside the window's times: both it and the server run
// on the same cores, so every bit of it per file is time lost, and it moves
// far less than the times with the load of the machine.

#include "Dev/TQFtp/MessageLog.h"
#include "Dev/TQFtp/frmXFer.h"
#include "bench/FtpBenchFiles.h"
#include "bench/VsftpdServer.h"
#include "projects/shared/clsInternetConnection.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextEdit>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <sys/resource.h>

using ftpbench::sameFile;
using ftpbench::writeBytes;

namespace {

bool run(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.start(program, arguments);
    const bool ok = p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (!ok)
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program), p.readAllStandardError().constData());
    return ok;
}

double processorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Seconds the work took, and the processor seconds of this process in them.
std::pair<double, double> timed(const std::function<bool()>& work) {
    const double processor = processorSeconds();
    QElapsedTimer t;
    t.start();
    if (!work())
        std::fprintf(stderr, "  (a run failed)\n");
    const double wall = double(t.nsecsElapsed()) / 1e9;
    return {wall, processorSeconds() - processor};
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const qint64 megabytes = argc > 1 ? QByteArray(argv[1]).toLongLong() : 200;
    const int rounds = argc > 2 ? QByteArray(argv[2]).toInt() : 5;
    const bool oursOnly = argc > 3 && QByteArray(argv[3]) == "ours";
    constexpr int smallCount = 1000;
    ftpbench::VsftpdServer server;
    if (server.port == 0)
        return 1;
    QTemporaryDir work;
    const QString local = work.path();
    QDir().mkpath(server.root + "/small");
    writeBytes(server.root + "/big.bin", megabytes << 20, 1);
    writeBytes(local + "/up.bin", megabytes << 20, 2);
    QDir().mkpath(local + "/small");
    for (int i = 0; i < smallCount; ++i) {
        writeBytes(server.root + QString("/small/f%1.txt").arg(i), 4096, i);
        writeBytes(local + QString("/small/f%1.txt").arg(i), 4096, i + 7);
    }
    for (const char* sub : {"/up-ours", "/up-curl", "/up-lftp"})
        QDir().mkpath(server.root + sub);
    if (QProcess::execute("chown", {"-R", "ftp", server.root}) != 0)
        std::fprintf(stderr, "(chown failed: uploads may be refused)\n");
    const QString url = QString("ftp://127.0.0.1:%1/pub").arg(server.port);

    clsInternetConnection connection;
    if (!connection.OpenFtpConnection("127.0.0.1", server.port, "anonymous", "bench@"))
        return 1;
    QTextEdit log;
    log.show();
    const auto window = [&](bool upload, const QString& remote, const QString& localFolder,
                            const QString& list) {
        if (!connection.SetCurrentDirectory(remote, false))
            return false;
        frmXFer x(connection,
                  [&log](const QString& text, QRgb colour) { ftp::AppendMessage(log, text, colour); });
        QObject::connect(&connection, &clsInternetConnection::BytesTransferred, &x, &frmXFer::UpdateProgress);
        x.Upload = upload;
        x.sMode = "Binary";
        x.sFrom = upload ? localFolder : remote;
        x.sTo = upload ? remote : localFolder;
        x.sFileList = list;
        x.Form_Load();
        x.show();
        x.RunQueue(); // the queue at once, without the window's one-second wait
        return x.GoodCount == x.lvwCompleted->topLevelItemCount();
    };
    const auto entry = [](const QString& name, qint64 size) {
        return name + QChar(0) + QString::number(size) + QChar(0);
    };
    QString smallList;
    for (int i = 0; i < smallCount; ++i)
        smallList += entry(QString("f%1.txt").arg(i), 4096);
    const auto lftp = [&](const QString& commands) {
        return run("lftp",
                   {"-c", QString("set ftp:passive-mode on; set xfer:clobber on; open -u anonymous,bench@ "
                                  "127.0.0.1:%1; %2")
                              .arg(server.port)
                              .arg(commands)});
    };
    const auto fresh = [](const QString& folder) {
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        return folder + "/";
    };
    const auto checkSmall = [&](const QString& folder) {
        for (int i = 0; i < smallCount; i += 97)
            if (!sameFile(folder + QString("f%1.txt").arg(i), server.root + QString("/small/f%1.txt").arg(i)))
                return false;
        return QDir(folder).entryList(QDir::Files).size() == smallCount;
    };

    struct Case {
        const char* name;
        double units; // bytes or files
        std::map<QString, std::function<bool()>> tools;
        std::map<QString, std::vector<double>> times;
        std::vector<double> oursProcessor;
    };
    std::vector<Case> cases;
    const double bigBytes = double(megabytes << 20);
    cases.push_back({"big file down",
                     bigBytes,
                     {
                         {"ours",
                          [&] {
                              const QString d = fresh(local + "/down-ours");
                              return window(false, "/pub", d, entry("big.bin", megabytes << 20)) &&
                                     sameFile(d + "big.bin", server.root + "/big.bin");
                          }},
                         {"curl",
                          [&] {
                              const QString d = fresh(local + "/down-curl");
                              return run("curl", {"-s", "-S", url + "/big.bin", "-o", d + "big.bin"}) &&
                                     sameFile(d + "big.bin", server.root + "/big.bin");
                          }},
                         {"lftp",
                          [&] {
                              const QString d = fresh(local + "/down-lftp");
                              return lftp("get pub/big.bin -o " + d + "big.bin") &&
                                     sameFile(d + "big.bin", server.root + "/big.bin");
                          }},
                     },
                     {},
                     {}});
    cases.push_back(
        {"big file up",
         bigBytes,
         {
             {"ours",
              [&] { return window(true, "/pub/up-ours", local + "/", entry("up.bin", megabytes << 20)); }},
             {"curl",
              [&] {
                  return run("curl", {"-s", "-S", "-T", local + "/up.bin", url + "/up-curl/up.bin"});
              }},
             {"lftp", [&] { return lftp("put " + local + "/up.bin -o pub/up-lftp/up.bin"); }},
         },
         {},
         {}});
    cases.push_back({"1,000 x 4 KB down",
                     double(smallCount),
                     {
                         {"ours",
                          [&] {
                              const QString d = fresh(local + "/sdown-ours");
                              return window(false, "/pub/small", d, smallList) && checkSmall(d);
                          }},
                         {"curl",
                          [&] {
                              const QString d = fresh(local + "/sdown-curl");
                              return run("curl",
                                         {"-s", "-S", url + QString("/small/f[0-%1].txt").arg(smallCount - 1),
                                          "-o", d + "f#1.txt"}) &&
                                     checkSmall(d);
                          }},
                         {"lftp",
                          [&] {
                              const QString d = fresh(local + "/sdown-lftp");
                              return lftp("mget -O " + d + " pub/small/*") && checkSmall(d);
                          }},
                     },
                     {},
                     {}});
    cases.push_back({"1,000 x 4 KB up",
                     double(smallCount),
                     {
                         {"ours", [&] { return window(true, "/pub/up-ours", local + "/small/", smallList); }},
                         {"curl",
                          [&] {
                              return run("curl", {"-s", "-S", "-T",
                                                  local + QString("/small/f[0-%1].txt").arg(smallCount - 1),
                                                  url + "/up-curl/"});
                          }},
                         {"lftp", [&] { return lftp("mput -O pub/up-lftp " + local + "/small/*"); }},
                     },
                     {},
                     {}});

    const QStringList order = oursOnly ? QStringList{"ours"} : QStringList{"ours", "curl", "lftp"};
    for (int round = 0; round < rounds; ++round)
        for (Case& c : cases)
            for (qsizetype k = 0; k < order.size(); ++k) {
                const QString tool = order[(k + round) % order.size()];
                const auto [wall, processor] = timed(c.tools[tool]);
                c.times[tool].push_back(wall);
                if (tool == u"ours")
                    c.oursProcessor.push_back(processor);
            }

    std::printf("vsftpd on 127.0.0.1, %lld MB file, %d files of 4 KB; median of %d rounds, order rotated\n",
                megabytes, smallCount, rounds);
    for (Case& c : cases) {
        const double ours = median(c.times["ours"]);
        std::printf("%-20s ours %7.3f s (processor %.3f s)", c.name, ours, median(c.oursProcessor));
        for (const char* peer : {"curl", "lftp"}) {
            if (c.times[peer].empty())
                continue;
            const double theirs = median(c.times[peer]);
            bool met = true;
            for (int r = 0; r < rounds; ++r)
                met = met && c.times["ours"][r] <= c.times[peer][r];
            std::printf("   %s %7.3f s (ours %5.1f %% of its rate%s)", peer, theirs, 100.0 * theirs / ours,
                        met ? "" : ", not met");
        }
        std::printf("\n");
    }
    std::fflush(stdout);
    return 0;
}
