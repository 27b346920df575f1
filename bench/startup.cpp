// Start-up side by side, in one run: the main program from its start to its
// main window on the display, against a bare Qt Widgets window started the
// same way (this program with "--bare") and against the floor under our
// start-up (this program with "--floor": a splash, then a window of Qt's own
// widgets laid out like ours, see StartupFloorWindow.h), the three in turn
// over several rounds.
// Each side has a home of its own (settings that skip the first-run wizard
// and the start page, nothing else), filled by a first start that does not
// count: the starts measured are empty starts of a program already set up. A window
// counts as shown when the display maps it. A second after that, it counts
// the web engine's processes under the program, whether the GL driver and the
// web engine are mapped into it, and its resident memory. Needs a display:
// run under xvfb-run.

#include "NodeDocsPage.h"
#include "StartupFloorWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <xcb/xcb.h>

namespace {

using Clock = std::chrono::steady_clock;

struct Start {
    double shownMs = -1; // -1: never shown
    int engineProcesses = 0;
    bool glMapped = false;
    bool engineMapped = false;
    double rssMb = 0;
};

QString WindowName(xcb_connection_t* c, xcb_window_t w) {
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(c, 0, w, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr);
    if (!reply)
        return {};
    const QString name = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply)),
                                           xcb_get_property_value_length(reply));
    free(reply);
    return name;
}

// Waits for a window whose name starts with `title` to be mapped; the time
// since `t0` in ms, or -1 after `limitMs`.
double WaitForWindow(xcb_connection_t* c, const QString& title, Clock::time_point t0, int limitMs) {
    pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
            const bool mapped = (event->response_type & 0x7F) == XCB_MAP_NOTIFY;
            const xcb_window_t window = mapped ? reinterpret_cast<xcb_map_notify_event_t*>(event)->window : 0;
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            free(event);
            if (mapped && WindowName(c, window).startsWith(title))
                return ms;
        }
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        if (ms > limitMs)
            return -1;
        poll(&fd, 1, 5);
    }
}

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

QProcessEnvironment HomeIn(const QTemporaryDir& home) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    for (const char* name :
         {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR", "TAMVEX_HOME", "TMPDIR"}) {
        const QString dir = home.path() + u'/' + QLatin1String(name);
        QDir().mkpath(dir);
        QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        env.insert(QLatin1String(name), dir);
    }
    QDir().mkpath(home.path() + QStringLiteral("/XDG_CONFIG_HOME/Velmora Software"));
    QFile settings(home.path() + QStringLiteral("/XDG_CONFIG_HOME/Velmora Software/Tamvex.settings"));
    if (settings.open(QIODevice::WriteOnly))
        settings.write("VELMORA-SETTINGS\t1\nK\nK\tGeneral\nS\tVersion\t4.0\nS\tShowStartPage\t0\nEND\n");
    return env;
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
    s.shownMs = WaitForWindow(c, title, t0, 20000);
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

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && QByteArray(argv[1]) == "--bare") {
        QApplication app(argc, argv);
        QWidget window;
        window.setWindowTitle(QStringLiteral("bare window"));
        window.resize(800, 600);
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
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "no display: run under xvfb-run\n");
        return 1;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);

    QCoreApplication app(argc, argv); // for the paths only
    const QString dir = QCoreApplication::applicationDirPath();
    constexpr int kRounds = 7;
    const QTemporaryDir ourHome, bareHome, floorHome;
    const QProcessEnvironment ourEnv = HomeIn(ourHome), bareEnv = HomeIn(bareHome),
                              floorEnv = HomeIn(floorHome);
    const QString ourProgram = dir + QStringLiteral("/tamvex");
    const QString title = QStringLiteral("Tamvex 4.0");
    const QString benchProgram = QCoreApplication::applicationFilePath();
    const QStringList bareArguments = {QStringLiteral("--bare")},
                      floorArguments = {QStringLiteral("--floor")};
    const QString bareTitle = QStringLiteral("bare window"), floorTitle = QStringLiteral("floor window");
    Measure(c, ourEnv, ourProgram, {}, title); // sets the home up
    Measure(c, bareEnv, benchProgram, bareArguments, bareTitle);
    Measure(c, floorEnv, benchProgram, floorArguments, floorTitle);
    std::vector<double> ours, bare, floor, oursRss, bareRss;
    Start last;
    for (int round = 0; round < kRounds; ++round) {
        // Sides in turn, the first side changing each round.
        for (int side = 0; side < 3; ++side) {
            const int which = (side + round) % 3;
            if (which == 0) {
                last = Measure(c, ourEnv, ourProgram, {}, title);
                ours.push_back(last.shownMs);
                oursRss.push_back(last.rssMb);
                std::printf("round %d ours: %.1f ms, %d engine processes, GL %s, engine %s, %.1f MB\n", round,
                            last.shownMs, last.engineProcesses, last.glMapped ? "mapped" : "not mapped",
                            last.engineMapped ? "mapped" : "not mapped", last.rssMb);
            } else if (which == 1) {
                const Start b = Measure(c, bareEnv, benchProgram, bareArguments, bareTitle);
                bare.push_back(b.shownMs);
                bareRss.push_back(b.rssMb);
                std::printf("round %d bare: %.1f ms, %.1f MB\n", round, b.shownMs, b.rssMb);
            } else {
                const Start f = Measure(c, floorEnv, benchProgram, floorArguments, floorTitle);
                floor.push_back(f.shownMs);
                std::printf("round %d floor: %.1f ms, %.1f MB\n", round, f.shownMs, f.rssMb);
            }
            std::fflush(stdout);
        }
    }
    std::printf("\n| start-up to the main window (median of %d) | ours | bare Qt | ratio | goal |\n",
                kRounds);
    std::printf("|---|---:|---:|---:|---|\n");
    std::printf("| shown (ms) | %.1f | %.1f | %.2fx | <= 2x |\n", Median(ours), Median(bare),
                Median(ours) / Median(bare));
    std::printf("| floor: splash, then Qt's widgets laid out like ours (ms) | %.1f | %.1f | %.2fx | - |\n",
                Median(floor), Median(bare), Median(floor) / Median(bare));
    // The goal holds only when every round keeps it against the bare window of the same round.
    double worst = 0;
    for (size_t i = 0; i < ours.size() && i < bare.size(); ++i)
        worst = std::max(worst, ours[i] < 0 || bare[i] <= 0 ? 1e9 : ours[i] / bare[i]);
    std::printf("| worst round (ours / bare of that round) | - | - | %.2fx | <= 2x: %s |\n", worst,
                worst <= 2 ? "met" : "not met");
    std::printf("| resident memory a second later (MB) | %.1f | %.1f | %.2fx | - |\n", Median(oursRss),
                Median(bareRss), Median(oursRss) / Median(bareRss));
    std::printf("| web engine processes at an empty start | %d | - | - | 0 |\n", last.engineProcesses);
    double load[3] = {};
    if (getloadavg(load, 3) == 3)
        std::printf("\nload average at the end: %.2f %.2f %.2f\n", load[0], load[1], load[2]);
    xcb_disconnect(c);
    return 0;
}
