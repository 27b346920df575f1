// Start-up on a busy machine beside the same starts on a quiet one, in one
// run: the main program's first start until its window is mapped, and a second
// start with a page while the first runs, until it has handed the page over
// and ended. "Busy" is four processes that only spin, started by this program
// on the processors it may use, so run it pinned to the two cores the program
// is to share with them:
//   xvfb-run -a taskset -c 0,1 build/bin/bench_loaded_start [rounds]
// The quiet and busy rounds alternate, the order changing each round.

#include "NodeDocsPage.h"
#include "StartupProbe.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kSpinners = 4;
constexpr int kLimitMs = 120000;

// The processes that keep the cores busy while they live.
class Spinners {
public:
    explicit Spinners(bool busy) {
        for (int i = 0; busy && i < kSpinners; ++i) {
            auto& spinner = m_processes.emplace_back(std::make_unique<QProcess>());
            spinner->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--spin")});
            spinner->waitForStarted();
        }
    }
    ~Spinners() {
        for (auto& spinner : m_processes) {
            spinner->kill();
            spinner->waitForFinished();
        }
    }

private:
    std::vector<std::unique_ptr<QProcess>> m_processes;
};

struct Round {
    double firstShownMs = -1;  // the first start's window mapped; -1: never
    double secondEndedMs = -1; // the second start handed its page over and ended; -1: it did not
};

double Since(bench::Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(bench::Clock::now() - t0).count();
}

Round Measure(xcb_connection_t* c, const QProcessEnvironment& env, const QString& program,
              const QString& page, bool busy) {
    const Spinners spinners(busy);
    QThread::msleep(200); // the spinners are running
    Round r;
    QProcess first;
    first.setProcessEnvironment(env);
    first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    xcb_flush(c);
    auto t0 = bench::Clock::now();
    first.start(program, {});
    r.firstShownMs = bench::WaitForWindow(c, QStringLiteral("Tamvex 4.0"), t0, kLimitMs);
    if (r.firstShownMs >= 0) {
        QThread::msleep(500); // the first window settles
        QProcess second;
        second.setProcessEnvironment(env);
        second.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        t0 = bench::Clock::now();
        second.start(program, {page});
        if (second.waitForFinished(kLimitMs) && second.exitStatus() == QProcess::NormalExit &&
            second.exitCode() == 0)
            r.secondEndedMs = Since(t0);
        second.kill();
        second.waitForFinished();
    }
    first.terminate();
    if (!first.waitForFinished(20000))
        first.kill();
    first.waitForFinished();
    return r;
}

double Median(const std::vector<double>& v) {
    return bench::Percentile(v, 0.5);
}

double Worst(const std::vector<double>& v) {
    double worst = 0;
    for (double ms : v)
        worst = ms < 0 ? 1e9 : std::max(worst, ms);
    return worst;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && QByteArray(argv[1]) == "--spin") {
        for (volatile unsigned long n = 0;; n = n + 1) {
        }
    }
    xcb_connection_t* c = bench::WatchedDisplay();
    if (!c)
        return 1;

    QCoreApplication app(argc, argv); // for the paths only
    const int rounds = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 7;
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/tamvex");
    QTemporaryDir home;
    const QProcessEnvironment env = bench::HomeIn(home);
    const QString page = home.path() + QStringLiteral("/page.html");
    QFile file(page);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write("<html><head><title>page</title></head><body><p>A page.</p></body></html>\n") < 0)
        return 1;
    file.close();
    Measure(c, env, program, page, false); // sets the home up
    std::vector<double> quietFirst, busyFirst, quietSecond, busySecond;
    for (int round = 0; round < rounds; ++round) {
        for (int side = 0; side < 2; ++side) {
            const bool busy = (side + round) % 2 == 1;
            const Round r = Measure(c, env, program, page, busy);
            (busy ? busyFirst : quietFirst).push_back(r.firstShownMs);
            (busy ? busySecond : quietSecond).push_back(r.secondEndedMs);
            std::printf("round %d %s: window %.1f ms, second start handed over in %.1f ms\n", round,
                        busy ? "busy" : "quiet", r.firstShownMs, r.secondEndedMs);
            std::fflush(stdout);
        }
    }
    std::printf("\n| median of %d rounds (ms) | quiet | with %d spinning processes | ratio | goal |\n",
                rounds, kSpinners);
    std::printf("|---|---:|---:|---:|---|\n");
    std::printf("| first start: window shown | %.1f | %.1f | %.2fx | busy <= 3x quiet: %s |\n",
                Median(quietFirst), Median(busyFirst), Median(busyFirst) / Median(quietFirst),
                Median(busyFirst) <= 3 * Median(quietFirst) ? "met" : "not met");
    std::printf("| second start: handed over and ended | %.1f | %.1f | %.2fx | busy <= 1000 ms: %s |\n",
                Median(quietSecond), Median(busySecond), Median(busySecond) / Median(quietSecond),
                Median(busySecond) <= 1000 ? "met" : "not met");
    std::printf("\nslowest busy round: window shown %.1f ms, second start %.1f ms\n", Worst(busyFirst),
                Worst(busySecond));
    double load[3] = {};
    if (getloadavg(load, 3) == 3)
        std::printf("\nload average at the end: %.2f %.2f %.2f\n", load[0], load[1], load[2]);
    xcb_disconnect(c);
    return 0;
}
