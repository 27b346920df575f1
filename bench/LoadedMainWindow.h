#pragma once

// A loaded main window for the benchmarks that go through it, with settings
// and data of its own, as after the first run: no configuration wizard, no
// start page.

#include "BenchCorpus.h"
#include "ColdCall.h"
#include "core/ProgramPath.h"
#include "core/Settings.h"
#include "documents/DocumentWorkspace.h"
#include "mainwindow/frmMain.h"
#include "platform/UiSeam.h"

#include <QCoreApplication>
#include <QSize>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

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
            command(window);
            QCoreApplication::processEvents();
            state.PauseTiming();
        }
        // The changed page is closed without being kept.
        platform::ScriptedUi closing;
        for (int i = 0; i < 4; ++i)
            closing.answer(platform::vbNo);
        window.FunctionDispatch(QStringLiteral("Close All"));
        LoadedMainWindow::settle();
        state.ResumeTiming();
    }
    state.counters["MB"] = double(file.bytes) / 1e6;
}

} // namespace bench
