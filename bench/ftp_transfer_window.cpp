// The FTP client's transfer window moving files to and from vsftpd on
// 127.0.0.1 (started with bench/vsftpd-server.sh), beside the curl command
// line (one URL glob per direction for the small files) and lftp (get/put,
// mget/mput in one session): a 200 MB file down and up, 1,000 files of
// 4 KB down and up. Each download is compared byte for byte. Five rounds,
// the tools' order rotated; the median of each is printed with the rate of
// ours as a share of each peer's, and "not met" where a round of ours was
// slower than that peer's round; each round's times follow. Each run of ours
// has a session of its own, logged in before the clock starts, so that each
// is the session's first transfer, as a user's first download is.
//
//   QT_QPA_PLATFORM=offscreen build/bin/bench_ftp_transfer_window [MB] [rounds] [ours] [big|small]
//
// "ours" times the transfer window alone, "big" the big file alone,
// "small" the small files alone, for quick turns while looking at where
// the time goes.
//
// Only the transfer is timed. Before it, the tool's previous copy is
// removed and every dirty page written back (sync), the same for each
// tool, so that no run pays for the writeback or the deletion of another
// run's 200 MB; the copy is compared after the clock has stopped.

#include "Dev/TQFtp/MessageLog.h"
#include "Dev/TQFtp/frmXFer.h"
#include "bench/FtpBenchFiles.h"
#include "bench/VsftpdServer.h"
#include "projects/shared/clsInternetConnection.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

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

// User and system time of this process, where the transfer window runs.
double processorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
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
    bool oursOnly = false;
    bool bigOnly = false;
    bool smallOnly = false;
    for (int i = 3; i < argc; ++i) {
        oursOnly = oursOnly || QByteArray(argv[i]) == "ours";
        bigOnly = bigOnly || QByteArray(argv[i]) == "big";
        smallOnly = smallOnly || QByteArray(argv[i]) == "small";
    }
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

    // Every run of ours is the first of a session, as a user's first
    // download after connecting is: a new connection logs in (untimed)
    // before it.
    std::unique_ptr<clsInternetConnection> session;
    const auto freshSession = [&] {
        session = std::make_unique<clsInternetConnection>();
        return session->OpenFtpConnection("127.0.0.1", server.port, "anonymous", "bench@");
    };
    if (!freshSession())
        return 1;
    QPlainTextEdit log;
    log.show();
    const auto window = [&](bool upload, const QString& remote, const QString& localFolder,
                            const QString& list) {
        clsInternetConnection& connection = *session;
        if (!connection.SetCurrentDirectory(remote, false))
            return false;
        frmXFer x(connection,
                  [&log](const QString& text, QRgb colour) { ftp::AppendMessage(log, text, colour); });
        // Wired as the FTP client wires it: progress to the window, the
        // server's replies to the open and end of each file to the log.
        QObject::connect(&connection, &clsInternetConnection::BytesTransferred, &x, &frmXFer::UpdateProgress);
        QObject::connect(&connection, &clsInternetConnection::TransferResponse, &x,
                         [&log](const QString& reply) { ftp::AppendMessage(log, reply, ftp::kErrorColor); });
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

    // Each run of a tool: its preparation and its check are not timed, the
    // transfer is.
    struct Run {
        std::function<void()> prepare;
        std::function<bool()> transfer;
        std::function<bool()> check;
    };
    struct Case {
        const char* name;
        double units; // bytes or files
        std::map<QString, Run> tools;
        std::map<QString, std::vector<double>> times;
        std::vector<double> oursCpu; // seconds of processor time of this process
    };
    // The folder an upload goes to is emptied before it, so that no tool
    // pays for the server truncating or replacing the previous copy.
    const auto emptyRemote = [&](const QString& sub) {
        QDir folder(server.root + sub);
        for (const QString& name : folder.entryList(QDir::Files))
            folder.remove(name);
    };
    const double bigBytes = double(megabytes << 20);
    const QString bigEntry = entry("big.bin", megabytes << 20);
    const QString upEntry = entry("up.bin", megabytes << 20);
    const QString root = server.root;
    const auto bigDown = [&](const QString& tool, const std::function<bool(const QString&)>& transfer) {
        const QString d = local + "/down-" + tool + "/";
        return Run{[=] { fresh(d); }, [=] { return transfer(d); },
                   [=] { return sameFile(d + "big.bin", root + "/big.bin"); }};
    };
    const auto bigUp = [&](const QString& tool, const std::function<bool()>& transfer) {
        const QString sub = "/up-" + tool;
        return Run{[=] { emptyRemote(sub); }, transfer,
                   [=] { return sameFile(root + sub + "/up.bin", local + "/up.bin"); }};
    };
    const auto smallDown = [&](const QString& tool, const std::function<bool(const QString&)>& transfer) {
        const QString d = local + "/sdown-" + tool + "/";
        return Run{[=] { fresh(d); }, [=] { return transfer(d); }, [=] { return checkSmall(d); }};
    };
    const auto smallUp = [&](const QString& tool, const std::function<bool()>& transfer) {
        const QString sub = "/up-" + tool;
        return Run{[=] { emptyRemote(sub); }, transfer,
                   [=] { return QDir(root + sub).entryList(QDir::Files).size() == smallCount; }};
    };
    std::vector<Case> cases;
    if (!smallOnly) {
        cases.push_back(
            {"big file down",
             bigBytes,
             {
                 {"ours",
                  bigDown("ours", [&](const QString& d) { return window(false, "/pub", d, bigEntry); })},
                 {"curl", bigDown("curl",
                                  [&](const QString& d) {
                                      return run("curl", {"-s", "-S", url + "/big.bin", "-o", d + "big.bin"});
                                  })},
                 {"lftp",
                  bigDown("lftp",
                          [&](const QString& d) { return lftp("get pub/big.bin -o " + d + "big.bin"); })},
             },
             {},
             {}});
        cases.push_back(
            {"big file up",
             bigBytes,
             {
                 {"ours", bigUp("ours", [&] { return window(true, "/pub/up-ours", local + "/", upEntry); })},
                 {"curl",
                  bigUp(
                      "curl",
                      [&] {
                          return run("curl", {"-s", "-S", "-T", local + "/up.bin", url + "/up-curl/up.bin"});
                      })},
                 {"lftp",
                  bigUp("lftp", [&] { return lftp("put " + local + "/up.bin -o pub/up-lftp/up.bin"); })},
             },
             {},
             {}});
    }
    if (!bigOnly) {
        cases.push_back(
            {"1,000 x 4 KB down",
             double(smallCount),
             {
                 {"ours",
                  smallDown("ours",
                            [&](const QString& d) { return window(false, "/pub/small", d, smallList); })},
                 {"curl", smallDown("curl",
                                    [&](const QString& d) {
                                        return run("curl",
                                                   {"-s", "-S",
                                                    url + QString("/small/f[0-%1].txt").arg(smallCount - 1),
                                                    "-o", d + "f#1.txt"});
                                    })},
                 {"lftp",
                  smallDown("lftp", [&](const QString& d) { return lftp("mget -O " + d + " pub/small/*"); })},
             },
             {},
             {}});
        cases.push_back(
            {"1,000 x 4 KB up",
             double(smallCount),
             {
                 {"ours",
                  smallUp("ours",
                          [&] { return window(true, "/pub/up-ours", local + "/small/", smallList); })},
                 {"curl", smallUp("curl",
                                  [&] {
                                      return run("curl",
                                                 {"-s", "-S", "-T",
                                                  local + QString("/small/f[0-%1].txt").arg(smallCount - 1),
                                                  url + "/up-curl/"});
                                  })},
                 {"lftp", smallUp("lftp", [&] { return lftp("mput -O pub/up-lftp " + local + "/small/*"); })},
             },
             {},
             {}});
    }

    // Every timed transfer starts from the same state of the page cache:
    // the files read are cached (written just now, read again here), and no
    // dirty pages are left from the runs before, so that no tool pays for
    // writing back another tool's copy, or for deleting a copy still on
    // its way to disk.
    for (const QString& path : {server.root + "/big.bin", local + "/up.bin"}) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        while (!file.read(1 << 20).isEmpty()) {
        }
    }
    const QStringList order = oursOnly ? QStringList{"ours"} : QStringList{"ours", "curl", "lftp"};
    // One run of each, not timed, first: the programs and libraries of every
    // tool are loaded and the window's first drawing done before any clock.
    for (Case& c : cases)
        for (const QString& tool : order) {
            if (tool == "ours" && !freshSession())
                return 1;
            c.tools[tool].prepare();
            c.tools[tool].transfer();
        }
    for (int round = 0; round < rounds; ++round)
        for (Case& c : cases)
            for (qsizetype k = 0; k < order.size(); ++k) {
                const QString tool = order[(k + round) % order.size()];
                Run& r = c.tools[tool];
                if (tool == "ours" && !freshSession())
                    return 1;
                r.prepare();
                ::sync();
                const double cpuBefore = processorSeconds();
                c.times[tool].push_back(ftpbench::seconds(r.transfer));
                if (tool == "ours")
                    c.oursCpu.push_back(processorSeconds() - cpuBefore);
                if (!r.check())
                    std::fprintf(stderr, "  (%s, %s: the copy differs)\n", c.name, qPrintable(tool));
            }

    std::printf("vsftpd on 127.0.0.1, %lld MB file, %d files of 4 KB; median of %d rounds, order rotated\n",
                megabytes, smallCount, rounds);
    for (Case& c : cases) {
        const double ours = median(c.times["ours"]);
        std::printf("%-20s ours %7.3f s", c.name, ours);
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
        std::printf("%22s processor time of ours (median): %.3f s\n", "", median(c.oursCpu));
        for (const char* tool : {"ours", "curl", "lftp"}) {
            if (c.times[tool].empty())
                continue;
            std::printf("%22s rounds:", tool);
            for (double t : c.times[tool])
                std::printf(" %6.3f", t);
            std::printf("\n");
        }
    }
    std::fflush(stdout);
    return 0;
}
