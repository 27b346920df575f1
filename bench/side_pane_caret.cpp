// The side pane's share of a caret move on a real 1 MB HTML page: the
// attribute sheet (rebuilt when the caret enters another tag, refilled inside
// one) and the Context Information page repainted for the tag at the caret.
//
// The page is the file named by TAMVEX_BENCH_HTML, or else whole pages of the
// Node.js API documentation (Debian package nodejs-doc) joined until about
// 1 MB. The caret visits the inside of every tag in turn (up to 4000 tags) and
// of every attribute of each; figures are the median and 99th percentile per
// move in ms: the side pane's work alone (wall clock, and this thread's
// processor time for the 99th percentile), and the whole move (caret
// analysis and SelChange handling included).

#include "ColdCall.h"
#include "GuiBenchmarkMain.h"
#include "NodeDocsPage.h"
#include "core/ProgramPath.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "mainwindow/frmMain.h"
#include "panes/frmMainSidePanes.h"

#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <ctime>

namespace {

// Caret positions inside tags: just after each "<" and after each "=" within a tag.
std::vector<int> caretStops(const QString& text) {
    std::vector<int> stops;
    for (qsizetype at = text.indexOf(u'<'); at >= 0 && stops.size() < 12000;
         at = text.indexOf(u'<', at + 1)) {
        const qsizetype end = text.indexOf(u'>', at);
        if (end < 0 || stops.size() / 3 >= 4000)
            break;
        stops.push_back(int(at + 2));
        for (qsizetype eq = text.indexOf(u'=', at); eq >= 0 && eq < end; eq = text.indexOf(u'=', eq + 1))
            stops.push_back(int(eq + 2));
    }
    return stops;
}

// This thread's processor time in ms: unlike the wall clock, not lengthened while other programs hold the
// processor.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double msSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// A loaded main window showing the page, with the side pane on the given view.
struct Window {
    QTemporaryDir home;
    std::unique_ptr<frmMain> window;
    RTFEditor* editor = nullptr;
    frmMainSidePanes* panes = nullptr;

    explicit Window(int view, const QString& text) {
        qputenv("TAMVEX_HOME", home.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
        modMain::SetProgramPath(modMain::ResolveProgramPath());
        window = std::make_unique<frmMain>();
        window->Load();
        window->resize(1000, 720);
        window->show();
        editor = window->rtbText();
        editor->SetText(text);
        panes = dynamic_cast<frmMainSidePanes*>(window->seams().panes.get());
        window->FunctionDispatch(view == 1 ? QStringLiteral("Attributes")
                                           : QStringLiteral("Context Information"));
    }
};

void run(benchmark::State& state, int view) {
    static const QString text = bench::LoadNodeDocsPage();
    Window w(view, text);
    const std::vector<int> stops = caretStops(text);
    std::vector<double> pane;
    std::vector<double> whole;
    std::vector<double> paneCpu;
    size_t next = 0;
    for (auto _ : state) {
        const int caret = stops[next++ % stops.size()];
        auto t0 = std::chrono::steady_clock::now();
        w.editor->SkipSelChangeRaiseEvent = true;
        w.editor->SetSelStart(caret);
        w.editor->SkipSelChangeRaiseEvent = false;
        const double analysis = msSince(t0);
        t0 = std::chrono::steady_clock::now();
        const double cpu0 = threadCpuMs();
        w.panes->RefreshAttributeSheet(false);
        paneCpu.push_back(threadCpuMs() - cpu0);
        const double sidePane = msSince(t0);
        pane.push_back(sidePane);
        whole.push_back(analysis + sidePane);
    }
    bench::ReportCold(state, view == 1 ? "grid" : "context", whole.empty() ? 0 : whole.front());
    state.counters["pane_median_ms"] = bench::Percentile(pane, 0.5);
    state.counters["pane_p99_ms"] = bench::Percentile(pane, 0.99);
    state.counters["pane_cpu_p99_ms"] = bench::Percentile(paneCpu, 0.99);
    state.counters["move_median_ms"] = bench::Percentile(whole, 0.5);
    state.counters["move_p99_ms"] = bench::Percentile(whole, 0.99);
    state.counters["chars"] = double(text.size());
}

void BM_CaretMoveAttributeGrid(benchmark::State& state) {
    run(state, 1);
}
BENCHMARK(BM_CaretMoveAttributeGrid)->Iterations(3000)->Unit(benchmark::kMillisecond);

void BM_CaretMoveContextPage(benchmark::State& state) {
    run(state, 4);
}
BENCHMARK(BM_CaretMoveContextPage)->Iterations(3000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunGuiBenchmarks(argc, argv);
}
