// The Design view on real pages (bench-corpus html-100k.html and
// html-1m.html, made by bench/make-corpus.sh), two figures, each beside its
// peer in the same run:
// - first entry, at 100 KB and at 1 MB: a fresh program whose main window
//   has shown and painted its document opens Design, until the page shows
//   and is live (ms). The peer is a fresh program whose shown and painted
//   window takes in a bare web view of a cold engine and loads the same
//   file into it, until the view reports the load finished: each side pays
//   the engine's start and a web view's joining its window within its time.
//   Each round starts the programs anew, in turn. The goal: the design side
//   at most 0.9 times the peer at 100 KB, 0.6 times at 1 MB. The figure of
//   the peer of earlier runs, whose view was shown (the engine started)
//   before its clock, is given beside as engine_shown_ms. The steps of the
//   design side (switch, load started and finished, page script done, live)
//   are given as medians too. Run it under a display (QT_QPA_PLATFORM=xcb)
//   for the figure a user sees.
// - leaving after one typed word, at 1 MB and 10 MB: the engine's own serialization of the
//   edited page (ms), and the write-back of the change into the source that
//   the window adds to it (ms); the lining up of the loaded page with its
//   source, which runs on a thread of its own after the load, for reference.
// Figures are medians over the rounds.

#include "BenchCorpus.h"
#include "GuiBenchmarkMain.h"
#include "core/ProgramPath.h"
#include "core/Settings.h"
#include "documents/DesignWriteBack.h"
#include "documents/DocumentWorkspace.h"
#include "documents/HTMLEditor.h"
#include "editor/IconListBox.h"
#include "mainwindow/MainWindowControls.h"
#include "mainwindow/frmMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <QWindow>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

constexpr int kRounds = 7;

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Waits for a signal (at most 120 s); false when it did not come.
template <typename Sender, typename Signal> bool waitFor(Sender* sender, Signal signal) {
    QEventLoop loop;
    bool came = false;
    const auto connection = QObject::connect(sender, signal, &loop, [&] {
        came = true;
        loop.quit();
    });
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(connection);
    return came;
}

// Waits until the window is on the screen, active and has painted what it
// shows, as a window is by the time the user works in it.
void settle(QWidget& window) {
    QElapsedTimer waited;
    waited.start();
    // An active window's keys are held while its native window is remade
    // for the engine's drawing.
    window.activateWindow();
    while (!(window.windowHandle() && window.windowHandle()->isExposed() && window.isActiveWindow()) &&
           waited.elapsed() < 20000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    QEventLoop quiet;
    QTimer::singleShot(500, &quiet, &QEventLoop::quit);
    quiet.exec();
}

// A bare web view loads the page; "shown" starts the clock once the view
// (and with it the engine) is up, as the peer of earlier runs did.
QString bareEntry(const QString& path, bool shown) {
    QElapsedTimer timer;
    QMainWindow window;
    window.resize(1200, 800);
    QWebEngineView* view = nullptr;
    if (shown) {
        view = new QWebEngineView;
        window.setCentralWidget(view);
    }
    window.show();
    settle(window);
    timer.start();
    if (!view) {
        view = new QWebEngineView;
        window.setCentralWidget(view);
        view->show();
    }
    view->load(QUrl::fromLocalFile(path));
    return waitFor(view->page(), &QWebEnginePage::loadFinished) ? QString::number(timer.elapsed())
                                                                : QStringLiteral("-1");
}

// The steps of a first entry, in ms from the switch: the switch command
// returned, the engine started and finished loading the page, the page
// script answered (the surface reports the document complete), and the
// page reported its selection through the bridge (the surface is live).
struct Steps {
    double switched = -1, loadStarted = -1, loadFinished = -1, complete = -1, live = -1;
};

// One first entry in this process; "total steps..." in ms, or "-1".
QString firstEntry(const QString& mode, const QString& path) {
    if (mode != QLatin1String("design"))
        return bareEntry(path, mode == QLatin1String("engine-shown"));
    QElapsedTimer timer;
    modMain::SetProgramPath(modMain::ResolveProgramPath());
    modMain::SaveRegEntry("General", "StartupDocument", "0");
    modMain::SaveRegEntry("General", "Version", "4.0");
    modMain::SaveRegEntry("General", "ShowStartPage", "0");
    frmMain window;
    window.Load();
    window.resize(1200, 800);
    window.show();
    window.documents().OpenDocument(path, false, false, false);
    settle(window);
    DesignSurface* design = window.controls()->heDesign;
    Steps steps;
    const auto at = [&timer](double& step) {
        return [&timer, &step] {
            if (step < 0)
                step = double(timer.nsecsElapsed()) / 1e6;
        };
    };
    QObject::connect(design, &DesignSurface::DocumentComplete, at(steps.complete));
    QObject::connect(design, &DesignSurface::DisplayChanged, at(steps.live));
    timer.start();
    window.FunctionDispatch(QStringLiteral("Design"));
    at(steps.switched)();
    if (auto* view = design->findChild<QWebEngineView*>(QStringLiteral("DesignWebView"))) {
        QObject::connect(view->page(), &QWebEnginePage::loadStarted, at(steps.loadStarted));
        QObject::connect(view->page(), &QWebEnginePage::loadFinished, at(steps.loadFinished));
    }
    if (steps.complete < 0 && !waitFor(design, &DesignSurface::DocumentComplete))
        return QStringLiteral("-1");
    // Shown, and live: the page has reported its selection to the window.
    if (steps.live < 0 && !waitFor(design, &DesignSurface::DisplayChanged))
        return QStringLiteral("-1");
    return QStringLiteral("%1 %2 %3 %4 %5 %6")
        .arg(steps.live)
        .arg(steps.switched)
        .arg(steps.loadStarted)
        .arg(steps.loadFinished)
        .arg(steps.complete)
        .arg(steps.live);
}

// The figures a fresh program printed, or none.
std::vector<double> childRun(const QString& mode, const QString& path) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child=") + mode, path});
    child.waitForFinished(180000);
    std::vector<double> figures;
    for (const QString& word : QString::fromLatin1(child.readAllStandardOutput()).simplified().split(u' ')) {
        bool ok = false;
        const double ms = word.toDouble(&ok);
        if (!ok || (figures.empty() && ms < 0)) // a step not seen is -1; the total never is
            return {};
        figures.push_back(ms);
    }
    return figures;
}

QString corpusPage(QTemporaryDir& folder, const char* name) {
    const bench::CorpusFile page = bench::LoadCorpus(QString::fromLatin1(name));
    const QString path = folder.filePath(QStringLiteral("page.html"));
    QFile file(path);
    if (page.text.isEmpty() || !file.open(QIODevice::WriteOnly))
        return QString();
    file.write(page.text.toUtf8());
    return path;
}

void BM_FirstEntry(benchmark::State& state, const char* name) {
    QTemporaryDir folder;
    const QString path = corpusPage(folder, name);
    if (path.isEmpty()) {
        state.SkipWithError("corpus missing: run bench/make-corpus.sh");
        return;
    }
    std::vector<double> engine, shown, ratio;
    std::vector<double> design[6];
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            // Each side goes first in every other round.
            std::vector<double> ours, bare, earlier;
            if (round % 2 == 0) {
                bare = childRun(QStringLiteral("engine"), path);
                ours = childRun(QStringLiteral("design"), path);
            } else {
                ours = childRun(QStringLiteral("design"), path);
                bare = childRun(QStringLiteral("engine"), path);
            }
            earlier = childRun(QStringLiteral("engine-shown"), path);
            if (bare.size() != 1 || earlier.size() != 1 || ours.size() != 6) {
                state.SkipWithError("a fresh program never showed the page");
                return;
            }
            engine.push_back(bare[0]);
            shown.push_back(earlier[0]);
            for (int i = 0; i < 6; ++i)
                design[i].push_back(ours[size_t(i)]);
            ratio.push_back(ours[0] / std::max(1.0, bare[0]));
        }
    }
    state.counters["design_ms"] = median(design[0]);
    state.counters["engine_ms"] = median(engine);
    state.counters["ratio"] = median(design[0]) / std::max(1.0, median(engine));
    state.counters["worst_round_ratio"] = *std::max_element(ratio.begin(), ratio.end());
    state.counters["engine_shown_ms"] = median(shown);
    state.counters["ratio_to_shown"] = median(design[0]) / std::max(1.0, median(shown));
    // Where the design side's time goes, medians in ms from the switch.
    state.counters["switched_ms"] = median(design[1]);
    state.counters["load_started_ms"] = median(design[2]);
    state.counters["load_finished_ms"] = median(design[3]);
    state.counters["script_done_ms"] = median(design[4]);
    state.counters["live_ms"] = median(design[5]);
}

QVariant inPage(HTMLEditor& editor, const QString& script) {
    QVariant value;
    bool done = false;
    editor.view()->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld, [&](const QVariant& v) {
        value = v;
        done = true;
    });
    while (!done)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return value;
}

void BM_LeaveAfterTypedWord(benchmark::State& state, const char* name) {
    const bench::CorpusFile page = bench::LoadCorpus(QString::fromLatin1(name));
    if (page.text.isEmpty()) {
        state.SkipWithError("corpus missing: run bench/make-corpus.sh");
        return;
    }
    HTMLEditor editor;
    editor.resize(1000, 800);
    editor.show();
    editor.SetDocumentHTML(page.text);
    editor.SetBaseURL(bench::CorpusDir() + "/");
    if (!waitFor(&editor, &DesignSurface::DocumentComplete)) {
        state.SkipWithError("the page did not load");
        return;
    }
    // One word typed at the end of the page's middle paragraph.
    inPage(editor, "(() => { const ps = document.querySelectorAll('p'); const r = document.createRange();"
                   " r.selectNodeContents(ps[ps.length >> 1]); r.collapse(false);"
                   " getSelection().removeAllRanges(); getSelection().addRange(r);"
                   " document.execCommand('insertText', false, ' word'); })()");
    std::vector<double> serialization, writeBack, lineUp;
    QElapsedTimer timer;
    for (auto _ : state) {
        // Done on a thread of its own once the page has loaded.
        timer.start();
        const auto linedUp = DesignWriteBack::LineUp(page.text, editor.LoadedHTML());
        lineUp.push_back(timer.nsecsElapsed() / 1e6);
        timer.start();
        const QString now = editor.DocumentHTML();
        serialization.push_back(timer.nsecsElapsed() / 1e6);
        timer.start();
        const auto edit = DesignWriteBack(linedUp, now, 1).Result();
        writeBack.push_back(timer.nsecsElapsed() / 1e6);
        if (!edit || edit->text.size() > 200)
            state.SkipWithError("the change was not found as one word");
    }
    state.counters["serialization_ms"] = median(serialization);
    state.counters["writeback_ms"] = median(writeBack);
    state.counters["lineup_after_load_ms"] = median(lineUp);
}

BENCHMARK_CAPTURE(BM_FirstEntry, page_100k, "html-100k.html")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_FirstEntry, page_1m, "html-1m.html")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_LeaveAfterTypedWord, page_1m, "html-1m.html")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kRounds)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_LeaveAfterTypedWord, page_10m, "html-10m.html")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kRounds)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const bool child = argc > 2 && QByteArray(argv[1]).startsWith("--child=");
    // A child keeps its settings and data in a folder of its own.
    QTemporaryDir home;
    if (child) {
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "TAMVEX_HOME"})
            qputenv(name, home.path().toLocal8Bit() + '/' + name);
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    bench::UseLinkedWebEngine();
    if (child) {
        const QString figures =
            firstEntry(QString::fromLocal8Bit(argv[1]).mid(8), QString::fromLocal8Bit(argv[2]));
        printf("%s\n", qPrintable(figures));
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
