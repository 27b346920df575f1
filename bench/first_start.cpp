// A new user's first start side by side with two other editors of web pages
// (Geany and Bluefish, from their Debian packages), in one run: each program
// from its start until its main window is on the display and painted (its
// menu bar drawn). Every start has a fresh home of its own, so each program
// makes its own files there as it does the first time: ours fills its data
// folder from the shipped tree (its settings only skip the first-run wizard
// and the start page, as for a user who answered them). The programs take
// turns, the first changing each round; each round prints its times, our
// ratio to each peer and the load average, then the medians and the worst
// round. Needs a display and the peers installed:
//   xvfb-run -a -s "-screen 0 1400x1000x24" build/bin/bench_first_start [rounds]

#include "NodeDocsPage.h"
#include "StartupProbe.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <vector>

namespace {

using bench::Clock;

constexpr int kLimitMs = 60000;

double msSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// The first window mapped whose name holds `title`, or 0 after the limit.
xcb_window_t waitForMapped(xcb_connection_t* c, const QString& title, Clock::time_point t0) {
    pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
    while (msSince(t0) < kLimitMs) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
            const bool mapped = (event->response_type & 0x7F) == XCB_MAP_NOTIFY;
            const xcb_window_t window = mapped ? reinterpret_cast<xcb_map_notify_event_t*>(event)->window : 0;
            free(event);
            if (mapped && bench::WindowName(c, window).contains(title))
                return window;
        }
        poll(&fd, 1, 5);
    }
    return 0;
}

// Whether the band across the window's top (the menu bar) holds drawing:
// before its first paint a window shows one colour.
bool menuBarDrawn(xcb_connection_t* c, xcb_window_t window) {
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
    if (!geometry)
        return false;
    const uint16_t width = geometry->width, height = std::min<uint16_t>(geometry->height, 40);
    free(geometry);
    xcb_get_image_reply_t* image = xcb_get_image_reply(
        c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, width, height, ~0u), nullptr);
    if (!image)
        return false;
    const auto* pixels = reinterpret_cast<const uint32_t*>(xcb_get_image_data(image));
    const int count = xcb_get_image_data_length(image) / 4;
    std::set<uint32_t> colours;
    for (int i = 0; i < count && colours.size() < 3; i += 7)
        colours.insert(pixels[i] & 0xFFFFFF);
    free(image);
    return colours.size() >= 3;
}

// One program's first start: ms until its main window is mapped and its menu
// bar painted, -1 when it never was.
double firstStart(xcb_connection_t* c, const QString& program, const QString& title) {
    QTemporaryDir home;
    QProcessEnvironment env = bench::HomeIn(home);
    env.insert(QStringLiteral("HOME"), home.path());
    QProcess child;
    child.setProcessEnvironment(env);
    child.setStandardOutputFile(QProcess::nullDevice());
    child.setStandardErrorFile(QProcess::nullDevice());
    xcb_flush(c);
    const auto t0 = Clock::now();
    child.start(program, QStringList());
    double shown = -1;
    if (const xcb_window_t window = waitForMapped(c, title, t0)) {
        while (!menuBarDrawn(c, window) && msSince(t0) < kLimitMs)
            QThread::usleep(500);
        shown = msSince(t0) < kLimitMs ? msSince(t0) : -1;
    }
    // The program settles before it goes, as it would while its user looks at it.
    QThread::msleep(500);
    child.terminate();
    if (!child.waitForFinished(10000))
        child.kill();
    child.waitForFinished(5000);
    return shown;
}

struct Side {
    const char* name;
    QString program;
    QString title;
    std::vector<double> shown;
};

double load1() {
    double load[3] = {};
    return getloadavg(load, 3) == 3 ? load[0] : -1;
}

} // namespace

int main(int argc, char** argv) {
    xcb_connection_t* c = bench::WatchedDisplay();
    if (!c)
        return 1;
    QCoreApplication app(argc, argv); // for the paths only
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    std::vector<Side> sides = {
        {"tamvex", QCoreApplication::applicationDirPath() + QStringLiteral("/tamvex"),
         QStringLiteral("Tamvex 4.0")},
        {"geany", QStandardPaths::findExecutable(QStringLiteral("geany")), QStringLiteral("Geany")},
        {"bluefish", QStandardPaths::findExecutable(QStringLiteral("bluefish")), QStringLiteral("Bluefish")},
    };
    for (const Side& side : sides)
        if (side.program.isEmpty()) {
            std::fprintf(stderr, "%s is not installed (apt-get install geany bluefish)\n", side.name);
            return 1;
        }
    const int n = int(sides.size());
    std::vector<double> loads;
    for (int round = 0; round < rounds; ++round) {
        loads.push_back(load1());
        for (int i = 0; i < n; ++i) {
            Side& side = sides[std::size_t((i + round) % n)];
            side.shown.push_back(firstStart(c, side.program, side.title));
        }
        const double ours = sides[0].shown.back();
        std::printf("round %d (load %.1f): tamvex %.1f ms, geany %.1f ms, bluefish %.1f ms; "
                    "ratio to geany %.2fx, to bluefish %.2fx\n",
                    round, loads.back(), ours, sides[1].shown.back(), sides[2].shown.back(),
                    ours / sides[1].shown.back(), ours / sides[2].shown.back());
        std::fflush(stdout);
    }
    const auto median = [](const std::vector<double>& v) { return bench::Percentile(v, 0.5); };
    std::printf("\n| first start to the main window painted (median of %d) | ms | tamvex's ratio to it |\n",
                rounds);
    std::printf("|---|---:|---:|\n");
    for (const Side& side : sides)
        std::printf("| %s | %.1f | %.2fx |\n", side.name, median(side.shown),
                    median(sides[0].shown) / median(side.shown));
    // The goal holds only when every round keeps it against both peers of the same round.
    double worst = 0;
    for (int round = 0; round < rounds; ++round)
        for (int peer = 1; peer < n; ++peer) {
            const double ours = sides[0].shown[round], theirs = sides[std::size_t(peer)].shown[round];
            worst = std::max(worst, ours < 0 || theirs <= 0 ? 1e9 : ours / theirs);
        }
    std::printf("| worst round (tamvex / a peer of that round) | - | %.2fx (goal <= 1.00x: %s) |\n", worst,
                worst <= 1 ? "met" : "not met");
    std::printf("\nload average (1 min) at the rounds' starts: median %.1f, %.1f to %.1f; at the end %.1f\n",
                median(loads), *std::min_element(loads.begin(), loads.end()),
                *std::max_element(loads.begin(), loads.end()), load1());
    xcb_disconnect(c);
    return 0;
}
