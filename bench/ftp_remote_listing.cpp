// The FTP client's window listing a long remote folder: vsftpd on 127.0.0.1
// (started with bench/vsftpd-server.sh) serves folders of 10,000 and 50,000
// files, and the window changes into each as a double click on it does,
// from the request to the rows shown. Each round gives the longest time the
// window's thread went without a turn (held), its processor time and the
// time taken; the medians of the rounds are printed, then every round.
//
//   QT_QPA_PLATFORM=offscreen build/bin/bench_ftp_remote_listing [rounds] [counts...]

#include "Dev/TQFtp/RemoteSession.h"
#include "Dev/TQFtp/frmFTP.h"
#include "bench/LoadedMainWindow.h"
#include "bench/VsftpdServer.h"
#include "core/ProgramPath.h"
#include "core/Settings.h"
#include "platform/UiSeam.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace bench;

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// A folder of `count` files of mixed kinds and sizes on the server.
void makeFolder(const QString& path, int count) {
    static const char* const extensions[] = {"html", "htm", "css", "js", "gif", "jpg", "txt", "asp"};
    QDir().mkpath(path);
    for (int i = 0; i < count; ++i) {
        QFile file(path + QStringLiteral("/page%1.%2").arg(i).arg(QLatin1String(extensions[i % 8])));
        if (file.open(QIODevice::WriteOnly))
            file.write(QByteArray(i % 97, 'x'));
    }
}

struct Round {
    double held = 0;
    double cpu = 0;
    double wall = 0;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? QByteArray(argv[1]).toInt() : 5;
    std::vector<int> counts;
    for (int i = 2; i < argc; ++i)
        counts.push_back(QByteArray(argv[i]).toInt());
    if (counts.empty())
        counts = {10000, 50000};

    ftpbench::VsftpdServer server;
    if (server.port == 0)
        return 1;
    for (int count : counts)
        makeFolder(server.root + QStringLiteral("/f%1").arg(count), count);

    QTemporaryDir home;
    qputenv("TAMVEX_HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
    modMain::BindSettings(platform::Program::TQFtp);
    modMain::SetProgramPath(QStringLiteral(TAMVEX_BENCH_DIR "/../data"));
    // Questions take their first answer: no box waits for a click.
    const platform::ScriptedUi ui;
    frmFTP window;
    window.Form_Load();
    window.resize(1000, 700);
    window.show();
    LoadedMainWindow::settle();
    ftp::ServerChoice choice;
    choice.description = QStringLiteral("Bench");
    choice.address = QStringLiteral("127.0.0.1");
    choice.port = server.port;
    choice.user = QStringLiteral("anonymous");
    choice.password = QStringLiteral("bench@");
    window.Session().ChooseServer = [choice] { return std::optional<ftp::ServerChoice>(choice); };
    window.ExecuteCommand(QStringLiteral("Connect"));

    const auto listOnce = [&](int count) {
        Round r;
        QElapsedTimer clock;
        const double cpu0 = ThreadCpuMs();
        LongestTurn turn;
        clock.start();
        window.Session().ChangeToRemoteFolder(QStringLiteral("/pub/f%1").arg(count));
        QCoreApplication::processEvents();
        r.wall = double(clock.nsecsElapsed()) / 1e6;
        r.held = turn.ms();
        r.cpu = ThreadCpuMs() - cpu0;
        if (window.lvwRemoteFiles->topLevelItemCount() != count)
            std::fprintf(stderr, "  (%d files listed of %d)\n", window.lvwRemoteFiles->topLevelItemCount(),
                         count);
        return r;
    };
    // One listing of each, untimed: the server's cache and the window's
    // first drawing of long lists before any clock.
    for (int count : counts)
        listOnce(count);
    std::vector<std::vector<Round>> results(counts.size());
    for (int round = 0; round < rounds; ++round)
        for (size_t k = 0; k < counts.size(); ++k)
            results[k].push_back(listOnce(counts[k]));

    std::printf("vsftpd on 127.0.0.1; the window changes into a folder and lists it; median of %d rounds\n",
                rounds);
    for (size_t k = 0; k < counts.size(); ++k) {
        std::vector<double> held, cpu, wall;
        for (const Round& r : results[k]) {
            held.push_back(r.held);
            cpu.push_back(r.cpu);
            wall.push_back(r.wall);
        }
        std::printf("%6d files: held_ms %8.1f  cpu_ms %8.1f  wall_ms %8.1f\n", counts[k], median(held),
                    median(cpu), median(wall));
        std::printf("%14s held:", "");
        for (double h : held)
            std::printf(" %.1f", h);
        std::printf("\n");
    }
    std::fflush(stdout);
    return 0;
}
