// Start-up side by side, in one run: the main program from its start to its
// main window on the display, against a bare Qt Widgets window started the
// same way (this program with "--bare"), the sides in turn over several
// rounds. Two more sides tell what the gap is made of: the bare window with a
// line of text ("--bare-text"), and the floor under our start-up ("--floor":
// a splash, then a window of Qt's own widgets laid out like ours, see
// StartupFloorWindow.h).
// Each side has a home of its own (settings that skip the first-run wizard
// and the start page, nothing else), filled by a first start that does not
// count: the starts measured are empty starts of a program already set up. A window
// counts as shown when the display maps it. A second after that, it counts
// the web engine's processes under the program, whether the GL driver and the
// web engine are mapped into it, and its resident memory. Needs a display:
// run under xvfb-run.

#include "NodeDocsPage.h"
#include "StartupFloorWindow.h"
#include "StartupProbe.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <poll.h>
#include <xcb/xcb.h>

namespace {

using bench::Clock;

struct Start {
    double shownMs = -1; // -1: never shown
    int engineProcesses = 0;
    bool glMapped = false;
    bool engineMapped = false;
    double rssMb = 0;
};

QByteArray ReadProc(qint64 pid, const char* what) {
    QFile f(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(what)));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int ChildProcesses(qint64 pid) {
    int count = 0;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 other = entry.toLongLong(&number);
        if (!number)
            continue;
        const QByteArray stat = ReadProc(other, "stat");
        const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields[1].toLongLong() == pid)
            ++count;
    }
    return count;
}

void Inspect(qint64 pid, Start& s) {
    s.engineProcesses = ChildProcesses(pid);
    const QByteArray maps = ReadProc(pid, "maps");
    s.glMapped = maps.contains("_dri.so") || maps.contains("libLLVM");
    s.engineMapped = maps.contains("libQt6WebEngineCore");
    for (const QByteArray& line : ReadProc(pid, "status").split('\n')) {
        if (line.startsWith("VmRSS:"))
            s.rssMb = line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
}

Start Measure(xcb_connection_t* c, const QProcessEnvironment& env, const QString& program,
              const QStringList& arguments, const QString& title) {
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    xcb_flush(c);
    const auto t0 = Clock::now();
    child.start(program, arguments);
    Start s;
    s.shownMs = bench::WaitForWindow(c, title, t0, 20000);
    QThread::msleep(1000);
    Inspect(child.processId(), s);
    child.terminate();
    if (!child.waitForFinished(5000))
        child.kill();
    child.waitForFinished(2000);
    return s;
}

double Median(std::vector<double> v) {
    return bench::Percentile(v, 0.5);
}

// One program started in the rounds, with a home of its own.
struct Side {
    Side(const char* name, const char* row, QString program, QStringList arguments, QString title)
        : name(name), row(row), program(std::move(program)), arguments(std::move(arguments)),
          title(std::move(title)), env(bench::HomeIn(home)) {}

    const char* name;
    const char* row; // its line in the table
    QString program;
    QStringList arguments;
    QString title; // the window that counts as shown
    QTemporaryDir home;
    QProcessEnvironment env;
    std::vector<double> shown, rss;
};

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (QByteArray(argv[1]) == "--bare" || QByteArray(argv[1]) == "--bare-text")) {
        QApplication app(argc, argv);
        QWidget window;
        window.setWindowTitle(QStringLiteral("bare window"));
        window.resize(800, 600);
        // The first text a process draws needs the font database and a font engine.
        if (QByteArray(argv[1]) == "--bare-text")
            new QLabel(QStringLiteral("Document Source"), &window);
        window.show();
        return app.exec();
    }
    if (argc == 2 && QByteArray(argv[1]) == "--floor") {
        QApplication app(argc, argv);
        QMainWindow window;
        {
            QWidget splash;
            bench::ShowFloorSplash(splash, QCoreApplication::applicationDirPath() +
                                               QStringLiteral("/data/images/splash.jpg"));
            bench::BuildFloorWindow(window);
        }
        window.show();
        return app.exec();
    }
    xcb_connection_t* c = bench::WatchedDisplay();
    if (!c)
        return 1;

    QCoreApplication app(argc, argv); // for the paths only
    const QString dir = QCoreApplication::applicationDirPath();
    constexpr int kRounds = 7;
    const QString benchProgram = QCoreApplication::applicationFilePath();
    // The first side is ours, the second the bare window the others are set against.
    std::deque<Side> sides;
    sides.emplace_back("ours", "shown (ms)", dir + QStringLiteral("/tamvex"), QStringList(),
                       QStringLiteral("Tamvex 4.0"));
    sides.emplace_back("bare", "bare Qt window (ms)", benchProgram, QStringList{QStringLiteral("--bare")},
                       QStringLiteral("bare window"));
    sides.emplace_back("bare-text", "the bare window with a line of text (ms)", benchProgram,
                       QStringList{QStringLiteral("--bare-text")}, QStringLiteral("bare window"));
    sides.emplace_back("floor", "floor: splash, then Qt's widgets laid out like ours (ms)", benchProgram,
                       QStringList{QStringLiteral("--floor")}, QStringLiteral("floor window"));
    for (const Side& side : sides)
        Measure(c, side.env, side.program, side.arguments, side.title); // sets the home up
    Start last;
    const int n = int(sides.size());
    for (int round = 0; round < kRounds; ++round) {
        // Sides in turn, the first side changing each round.
        for (int i = 0; i < n; ++i) {
            Side& side = sides[std::size_t((i + round) % n)];
            const Start s = Measure(c, side.env, side.program, side.arguments, side.title);
            side.shown.push_back(s.shownMs);
            side.rss.push_back(s.rssMb);
            std::printf("round %d %s: %.1f ms, %.1f MB", round, side.name, s.shownMs, s.rssMb);
            if (&side == &sides[0]) {
                last = s;
                std::printf(", %d engine processes, GL %s, engine %s", s.engineProcesses,
                            s.glMapped ? "mapped" : "not mapped", s.engineMapped ? "mapped" : "not mapped");
            }
            std::printf("\n");
            std::fflush(stdout);
        }
    }
    const std::vector<double>& ours = sides[0].shown;
    const std::vector<double>& bare = sides[1].shown;
    std::printf("\n| start-up to the main window (median of %d) | it | bare Qt | ratio | goal |\n", kRounds);
    std::printf("|---|---:|---:|---:|---|\n");
    for (const Side& side : sides)
        if (&side != &sides[1])
            std::printf("| %s | %.1f | %.1f | %.2fx | %s |\n", side.row, Median(side.shown), Median(bare),
                        Median(side.shown) / Median(bare), &side == &sides[0] ? "<= 2x" : "-");
    // The goal holds only when every round keeps it against the bare window of the same round.
    double worst = 0;
    for (size_t i = 0; i < ours.size() && i < bare.size(); ++i)
        worst = std::max(worst, ours[i] < 0 || bare[i] <= 0 ? 1e9 : ours[i] / bare[i]);
    std::printf("| worst round (ours / bare of that round) | - | - | %.2fx | <= 2x: %s |\n", worst,
                worst <= 2 ? "met" : "not met");
    std::printf("| resident memory a second later (MB) | %.1f | %.1f | %.2fx | - |\n", Median(sides[0].rss),
                Median(sides[1].rss), Median(sides[0].rss) / Median(sides[1].rss));
    std::printf("| web engine processes at an empty start | %d | - | - | 0 |\n", last.engineProcesses);
    double load[3] = {};
    if (getloadavg(load, 3) == 3)
        std::printf("\nload average at the end: %.2f %.2f %.2f\n", load[0], load[1], load[2]);
    xcb_disconnect(c);
    return 0;
}
