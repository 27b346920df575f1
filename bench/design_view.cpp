// The Design view on the real 1 MB page (bench-corpus html-1m.html, made by
// bench/make-corpus.sh), two figures, each beside its peer in the same run:
// - first entry: a fresh program opens the page and switches to Design,
//   until the page shows (ms); the peer is a fresh program whose bare web
//   view loads the same file until it reports the load finished. Each round
//   starts both programs anew, in turn, so each pays the engine's start.
//   Run it under a display (QT_QPA_PLATFORM=xcb) for the figure a user sees.
// - leaving after one typed word: the engine's own serialization of the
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
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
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

// One first entry in this process; the time in ms, or -1.
double firstEntry(const QString& mode, const QString& path) {
    QElapsedTimer timer;
    if (mode == QLatin1String("engine")) {
        QWebEngineView view;
        view.resize(1200, 700);
        view.show();
        timer.start();
        view.load(QUrl::fromLocalFile(path));
        return waitFor(view.page(), &QWebEnginePage::loadFinished) ? timer.elapsed() : -1;
    }
    modMain::SetProgramPath(modMain::ResolveProgramPath());
    modMain::SaveRegEntry("General", "StartupDocument", "0");
    modMain::SaveRegEntry("General", "Version", "4.0");
    modMain::SaveRegEntry("General", "ShowStartPage", "0");
    frmMain window;
    window.Load();
    window.resize(1200, 800);
    window.show();
    window.documents().OpenDocument(path, false, false, false);
    DesignSurface* design = window.controls()->heDesign;
    // Shown, and live: the page has reported its selection to the window.
    bool reported = false;
    QObject::connect(design, &DesignSurface::DisplayChanged, [&] { reported = true; });
    timer.start();
    window.FunctionDispatch(QStringLiteral("Design"));
    if (!waitFor(design, &DesignSurface::DocumentComplete))
        return -1;
    return reported || waitFor(design, &DesignSurface::DisplayChanged) ? timer.elapsed() : -1;
}

double childRun(const QString& mode, const QString& path) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child=") + mode, path});
    child.waitForFinished(180000);
    bool ok = false;
    const double ms = QString::fromLatin1(child.readAllStandardOutput()).trimmed().toDouble(&ok);
    return ok ? ms : -1;
}

QString corpusPage(QTemporaryDir& folder) {
    const bench::CorpusFile page = bench::LoadCorpus(QStringLiteral("html-1m.html"));
    const QString path = folder.filePath(QStringLiteral("page.html"));
    QFile file(path);
    if (page.text.isEmpty() || !file.open(QIODevice::WriteOnly))
        return QString();
    file.write(page.text.toUtf8());
    return path;
}

void BM_FirstEntry1MB(benchmark::State& state) {
    QTemporaryDir folder;
    const QString path = corpusPage(folder);
    if (path.isEmpty()) {
        state.SkipWithError("corpus missing: run bench/make-corpus.sh");
        return;
    }
    std::vector<double> design, engine;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            engine.push_back(childRun(QStringLiteral("engine"), path));
            design.push_back(childRun(QStringLiteral("design"), path));
            if (engine.back() < 0 || design.back() < 0) {
                state.SkipWithError("a fresh program never showed the page");
                return;
            }
        }
    }
    state.counters["design_ms"] = median(design);
    state.counters["engine_ms"] = median(engine);
    state.counters["ratio"] = median(design) / std::max(1.0, median(engine));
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

void BM_LeaveAfterTypedWord1MB(benchmark::State& state) {
    const bench::CorpusFile page = bench::LoadCorpus(QStringLiteral("html-1m.html"));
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

BENCHMARK(BM_FirstEntry1MB)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_LeaveAfterTypedWord1MB)->Unit(benchmark::kMillisecond)->Iterations(kRounds)->UseRealTime();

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
    HTMLEditor::RegisterUrlScheme();
    QApplication app(argc, argv);
    bench::UseLinkedWebEngine();
    if (child) {
        const double ms = firstEntry(QString::fromLocal8Bit(argv[1]).mid(8), QString::fromLocal8Bit(argv[2]));
        printf("%.0f\n", ms);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
