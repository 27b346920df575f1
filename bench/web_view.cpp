// Switching the main window to the Web View on a real 1 MB page (bench-corpus
// html-1m.html, made by bench/make-corpus.sh): the preview file written with
// its publishing tags expanded, and the page loaded by the web engine, until
// the browser reports it reached. The engine's first start is paid before
// the timing. Figure: wall time per switch, ms.

#include "BenchCorpus.h"
#include "GuiBenchmarkMain.h"
#include "core/ProgramPath.h"
#include "core/Settings.h"
#include "documents/DocumentWorkspace.h"
#include "documents/InternalWebBrowser.h"
#include "documents/PreviewBrowser.h"
#include "editor/IconListBox.h"
#include "mainwindow/WorkspaceViews.h"
#include "mainwindow/frmMain.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

namespace {

// Runs the step, then waits until the browser has reported `pages` pages
// reached; false when they did not come within 30 s.
bool showsPages(PreviewBrowser& browser, int pages, const std::function<void()>& step) {
    int count = 0;
    QEventLoop loop;
    const auto connection = QObject::connect(&browser, &PreviewBrowser::NavigateComplete2, [&] {
        if (++count >= pages)
            loop.quit();
    });
    step();
    if (count < pages) {
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    QObject::disconnect(connection);
    return count >= pages;
}

// The 1 MB page written as a file of its own; false without the corpus.
bool writeCorpusPage(const QString& path) {
    const bench::CorpusFile page = bench::LoadCorpus(QStringLiteral("html-1m.html"));
    QFile file(path);
    return !page.text.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(page.text.toUtf8()) > 0;
}

void BM_WebViewSwitch1MB(benchmark::State& state) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("page.html"));
    if (!writeCorpusPage(path)) {
        state.SkipWithError("corpus missing: run bench/make-corpus.sh");
        return;
    }

    modMain::SetProgramPath(modMain::ResolveProgramPath());
    modMain::SaveRegEntry("General", "StartupDocument", "0");
    // A finished first run: no configuration wizard or start page holds the window.
    modMain::SaveRegEntry("General", "Version", "4.0");
    modMain::SaveRegEntry("General", "ShowStartPage", "0");
    auto window = std::make_unique<frmMain>();
    window->Load();
    window->resize(1200, 800);
    window->show();
    window->documents().OpenDocument(path, false, false, false);
    WorkspaceViews& views = window->views();
    PreviewBrowser& browser = views.Browser();
    // The engine's first start, on the first visit of the Web View (its blank
    // page, then the document).
    showsPages(browser, 2, [&] { views.SetWorkspaceView(3, false); });
    for (auto _ : state) {
        state.PauseTiming();
        views.SetWorkspaceView(1, false);
        state.ResumeTiming();
        if (!showsPages(browser, 1, [&] { views.SetWorkspaceView(3, false); })) {
            state.SkipWithError("the page never came");
            break;
        }
    }
}

// The engine alone loading the same file, for comparison.
void BM_EngineLoad1MB(benchmark::State& state) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("page.html"));
    if (!writeCorpusPage(path)) {
        state.SkipWithError("corpus missing: run bench/make-corpus.sh");
        return;
    }
    InternalWebBrowser browser;
    browser.resize(1200, 700);
    browser.show();
    showsPages(browser, 1, [&] { browser.Navigate(path); });
    for (auto _ : state) {
        if (!showsPages(browser, 1, [&] { browser.Navigate(path); })) {
            state.SkipWithError("the page never came");
            break;
        }
    }
}
BENCHMARK(BM_EngineLoad1MB)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

BENCHMARK(BM_WebViewSwitch1MB)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return bench::RunGuiBenchmarks(argc, argv);
}
