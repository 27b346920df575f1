#pragma once

// A loaded main window for the benchmarks that go through it, with settings
// and data of its own, as after the first run: no configuration wizard, no
// start page.

#include "BenchCorpus.h"
#include "ColdCall.h"
#include "core/ProgramPath.h"
#include "core/Settings.h"
#include "core/frmClose.h"
#include "documents/DocumentWorkspace.h"
#include "mainwindow/frmMain.h"
#include "platform/UiSeam.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSize>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <functional>
#include <malloc.h>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

namespace bench {

struct LoadedMainWindow {
    QTemporaryDir home;
    std::unique_ptr<frmMain> window;

    explicit LoadedMainWindow(QSize size) {
        qputenv("TAMVEX_HOME", home.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
        modMain::SetProgramPath(modMain::ResolveProgramPath());
        modMain::SaveRegEntry("General", "StartupDocument", "0");
        modMain::SaveRegEntry("General", "Version", "4.0");
        modMain::SaveRegEntry("General", "ShowStartPage", "0");
        window = std::make_unique<frmMain>();
        window->Load();
        window->resize(size);
        window->show();
        settle();
    }
    static void settle() {
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
    }
};

// The main thread's CPU time in milliseconds.
inline double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The main thread's time in the kernel in milliseconds: most of it, in a
// whole-page run, the zeroing of fresh pages for its buffers (a count of
// faults does not tell it: one fault may zero a 4 KB page or a 2 MB one).
inline double ThreadKernelMs() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return double(usage.ru_stime.tv_sec) * 1e3 + double(usage.ru_stime.tv_usec) / 1e3;
}

// The pages the main thread has first touched so far: a fresh copy of a
// large text costs one at every 4 KB, dearly where a hypervisor shadows the
// page tables, and unlike time the count does not drift with the load.
inline double ThreadPageFaults() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return double(usage.ru_minflt + usage.ru_majflt);
}

// The process's resident memory in megabytes.
inline double ResidentMb() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(getpagesize()) / 1e6 : 0;
}

// Lets the event loop turn for `ms` milliseconds.
inline void WaitTurns(int ms) {
    QElapsedTimer since;
    since.start();
    while (since.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Closes every document of the window without keeping its changes: Close
// All asks once for them all, and "No to All" is the answer (a question left
// unanswered cancels the close, and the pages stay open).
inline void CloseAllUnkept(frmMain& window) {
    platform::ScriptedUi closing;
    closing.onDialog([](QDialog& dialog) {
        static_cast<frmClose&>(dialog).ReturnValue = 1; // No to All
        return int(QDialog::Accepted);
    });
    window.FunctionDispatch(QStringLiteral("Close All"));
    LoadedMainWindow::settle();
}

// The longest the event loop went without turning while it was watched: a
// timer ticks every few milliseconds, and the longest gap between its ticks
// (or from the last tick to the end) is how long the window was held.
class LongestTurn {
public:
    LongestTurn() {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(kTickMs);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
        m_since.start();
        m_timer.start();
    }
    double ms() {
        tick();
        return m_longest;
    }

private:
    static constexpr int kTickMs = 5;
    void tick() {
        m_longest = std::max(m_longest, double(m_since.nsecsElapsed()) / 1e6);
        m_since.start();
    }
    QTimer m_timer;
    QElapsedTimer m_since;
    double m_longest = 0;
};

// Rounds of a command of the window: the window thread's cpu over them and
// the longest the window went without a turn in any, each round ending with
// the turns the command left to the window.
struct HeldRounds {
    double held = 0;
    double cpu = 0;
    template <typename Command> void Round(Command&& command) {
        const double cpu0 = ThreadCpuMs();
        LongestTurn turn;
        command();
        QCoreApplication::processEvents();
        held = std::max(held, turn.ms());
        cpu += ThreadCpuMs() - cpu0;
    }
};

// A whole-page command of the source editor timed in the loaded main window
// on a corpus page (bench/make-corpus.sh), opened in a new document as a
// file is: set up the page and run the command through the window in
// `command`, untimed work before it in `before`. Questions take their first
// answer. Run with ->Iterations(1)->Repetitions(3) for the median.
inline void TimeWholePageCommand(benchmark::State& state, const char* page,
                                 const std::function<void(frmMain&)>& command,
                                 const std::function<void(frmMain&)>& before = {}) {
    const CorpusFile file = LoadCorpus(QString::fromLatin1(page));
    if (file.text.isEmpty()) {
        state.SkipWithError("no corpus: run bench/make-corpus.sh");
        return;
    }
    static LoadedMainWindow* loaded = new LoadedMainWindow(QSize(1000, 720));
    frmMain& window = *loaded->window;
    double cpu = 0;
    double kernel = 0;
    double faults = 0;
    double held = 0;
    double closeHeld = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            const platform::ScriptedUi ui;
            window.documents().NewDocument(QString(), false, false);
            window.documents().LoadCurrentDocumentText(file.text);
            if (before)
                before(window);
            LoadedMainWindow::settle();
            state.ResumeTiming();
            const double cpu0 = ThreadCpuMs();
            const double kernel0 = ThreadKernelMs();
            const double faults0 = ThreadPageFaults();
            LongestTurn turn;
            command(window);
            QCoreApplication::processEvents();
            held = std::max(held, turn.ms());
            cpu += ThreadCpuMs() - cpu0;
            kernel += ThreadKernelMs() - kernel0;
            faults += ThreadPageFaults() - faults0;
            state.PauseTiming();
        }
        // The changed page is closed without being kept: the close and
        // whatever it leaves to the window's next turns are watched too.
        LongestTurn closeTurn;
        CloseAllUnkept(window);
        WaitTurns(500);
        closeHeld = std::max(closeHeld, closeTurn.ms());
        if (window.documents().DocumentCount() != 0) {
            state.SkipWithError("the page was not closed");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["MB"] = double(file.bytes) / 1e6;
    // The main thread's CPU and first-touched pages per run, and the longest
    // event-loop turn in any run.
    state.counters["cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
    state.counters["kernel_ms"] = benchmark::Counter(kernel, benchmark::Counter::kAvgIterations);
    state.counters["faults"] = benchmark::Counter(faults, benchmark::Counter::kAvgIterations);
    state.counters["held_ms"] = held;
    state.counters["close_held_ms"] = closeHeld;
    // What the process keeps resident once the pages are closed.
    state.counters["rss_mb"] = ResidentMb();
    // Of which the C library heap holds in use (the rest of its share is
    // memory freed but kept).
    const struct mallinfo2 heap = mallinfo2();
    state.counters["heap_used_mb"] = double(heap.uordblks + heap.hblkhd) / 1e6;
    state.counters["heap_kept_mb"] = double(heap.fordblks) / 1e6;
}

} // namespace bench

// A benchmark of a whole-page command registered on the 1 MB and the 10 MB
// corpus page, one iteration a round, median of three rounds.
#define BOTH_PAGES(function)                                                                                 \
    BENCHMARK_CAPTURE(function, html_1m, "html-1m.html")                                                     \
        ->Unit(benchmark::kMillisecond)                                                                      \
        ->Iterations(1)                                                                                      \
        ->Repetitions(3);                                                                                    \
    BENCHMARK_CAPTURE(function, html_10m, "html-10m.html")                                                   \
        ->Unit(benchmark::kMillisecond)                                                                      \
        ->Iterations(1)                                                                                      \
        ->Repetitions(3)
