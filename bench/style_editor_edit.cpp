// One property edit in the style-sheet editor's window on a sheet of 5,000
// real rules (the first rules of the corpus's style-1m.css), until the
// source view shows it; then the same with the preview open, timed until the
// browser has loaded the page, beside the bare engine loading that page (the
// peer). Last, a key typed into the source view holding the 10 MB sheet,
// until the view has painted it. Run bench/make-corpus.sh first.

#include "BenchCorpus.h"
#include "Dev/TQStyleEditor/SheetSourceView.h"
#include "Dev/TQStyleEditor/frmStyleEditor.h"
#include "GuiBenchmarkMain.h"
#include "LoadedMainWindow.h"
#include "controls/PropertySheet.h"
#include "core/ProgramPath.h"
#include "platform/UiSeam.h"

#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEngineView>
#include <functional>

namespace {

// The first `rules` rules of the sheet: bootstrap's sheets close every rule
// with a "}" at the start of a line.
QString FirstRules(const QString& sheet, int rules) {
    qsizetype at = 0;
    for (int i = 0; i < rules && at >= 0; ++i) {
        at = sheet.indexOf(QStringLiteral("\n}"), at);
        if (at >= 0)
            at += 2;
    }
    return at < 0 ? sheet : sheet.left(at);
}

struct Editor {
    // The corpus joins whole sheets: the warning about their @charset rules is answered.
    platform::ScriptedUi ui;
    QTemporaryDir home;
    std::unique_ptr<frmStyleEditor> window;

    bool open(benchmark::State& state) {
        const bench::CorpusFile file = bench::LoadCorpus(QStringLiteral("style-1m.css"));
        if (file.text.isEmpty()) {
            state.SkipWithError("corpus missing: run bench/make-corpus.sh");
            return false;
        }
        QDir(home.path()).mkpath(QStringLiteral("data"));
        QFile::copy(QStringLiteral(TAMVEX_BENCH_DIR "/../data/data/style.dat"),
                    home.path() + "/data/style.dat");
        modMain::SetProgramPath(home.path() + u'/');
        window = std::make_unique<frmStyleEditor>(QString());
        window->Load();
        window->sourceView()->SetText(FirstRules(file.text, 5000));
        window->ParseStyleSheet();
        window->selectNode(window->model().Find(QStringLiteral("tags body")));
        return true;
    }

    void edit(int round) {
        window->sheet()->setValue(QStringLiteral("color"),
                                  round % 2 ? QStringLiteral("red") : QStringLiteral("blue"));
        window->sheet()->RaiseChange();
    }
};

bool WaitLoaded(QWebEngineView* view) {
    QEventLoop loop;
    bool ok = false;
    QObject::connect(view, &QWebEngineView::loadFinished, &loop, [&](bool done) {
        ok = done;
        loop.quit();
    });
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    return ok;
}

void BM_EditUntilSourceShowsIt(benchmark::State& state) {
    Editor editor;
    if (!editor.open(state))
        return;
    int round = 0;
    for (auto _ : state)
        editor.edit(++round);
}

void BM_EditUntilPreviewLoaded(benchmark::State& state) {
    Editor editor;
    if (!editor.open(state))
        return;
    editor.window->tabs()->tabBarClicked(2);
    WaitLoaded(editor.window->browser());
    int round = 0;
    for (auto _ : state) {
        editor.edit(++round);
        if (!WaitLoaded(editor.window->browser()))
            state.SkipWithError("the preview did not load");
    }
}

void BM_EngineAloneLoadsThePage(benchmark::State& state) {
    Editor editor;
    if (!editor.open(state))
        return;
    QWebEngineView view;
    const QString html = editor.window->previewHtml();
    for (auto _ : state) {
        view.setHtml(html, editor.window->previewBase());
        if (!WaitLoaded(&view))
            state.SkipWithError("the page did not load");
    }
}

// A letter typed in the middle of a 10 MB sheet, then taken back, each
// until the view has painted.
void BM_KeyTypedIntoALargeSourceView(benchmark::State& state) {
    const bench::CorpusFile file = bench::LoadCorpus(QStringLiteral("style-10m.css"));
    if (file.text.isEmpty()) {
        state.SkipWithError("corpus missing: run bench/make-corpus.sh");
        return;
    }
    styleeditor::SheetSourceView view;
    view.resize(320, 390);
    view.show();
    view.SetText(file.text);
    view.SetSelection(view.TextLen() / 2, 0);
    view.setFocus();
    QCoreApplication::processEvents();
    const auto press = [&view](int key, const QString& text) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(&view, &event);
        view.viewport()->repaint();
    };
    for (auto _ : state) {
        press(Qt::Key_A, QStringLiteral("a"));
        press(Qt::Key_Backspace, QString());
    }
}

// The corpus's 10 MB sheet opened as the user opens it, a rule half way
// down it selected.
bool OpenLargeSheet(Editor& editor, benchmark::State& state) {
    const QString sheet = bench::CorpusDir() + QStringLiteral("/style-10m.css");
    if (!QFileInfo(sheet).isFile()) {
        state.SkipWithError("corpus missing: run bench/make-corpus.sh");
        return false;
    }
    QDir(editor.home.path()).mkpath(QStringLiteral("data"));
    QFile::copy(QStringLiteral(TAMVEX_BENCH_DIR "/../data/data/style.dat"),
                editor.home.path() + "/data/style.dat");
    modMain::SetProgramPath(editor.home.path() + u'/');
    editor.window = std::make_unique<frmStyleEditor>(QString());
    editor.window->Load();
    editor.window->show();
    editor.ui.onDialog([sheet](QDialog& dialog) {
        dynamic_cast<QFileDialog&>(dialog).selectFile(sheet);
        return int(QDialog::Accepted);
    });
    editor.window->ExecuteCommand(QStringLiteral("Open"));
    const std::vector<SheetItem>& items = editor.window->model().Items();
    size_t middle = items.size() / 2;
    while (items[middle].node < 0)
        ++middle;
    editor.window->selectNode(items[middle].node);
    QCoreApplication::processEvents();
    return true;
}

// Runs `command` a round until the window has painted: held_ms is the
// longest the window went without a turn in any round, cpu_ms the window
// thread's cpu a round.
void TimeHeld(benchmark::State& state, Editor& editor, const std::function<void(int)>& command) {
    bench::HeldRounds rounds;
    int round = 0;
    for (auto _ : state) {
        rounds.Round([&] {
            command(++round);
            editor.window->repaint();
        });
    }
    state.counters["held_ms"] = rounds.held;
    state.counters["cpu_ms"] = rounds.cpu / std::max(1, round);
}

// A property edited in a rule half way down the 10 MB sheet, until the
// source view shows it.
void BM_EditInALargeSheet(benchmark::State& state) {
    Editor editor;
    if (OpenLargeSheet(editor, state))
        TimeHeld(state, editor, [&editor](int round) { editor.edit(round); });
}

// The commands over the whole 10 MB sheet: 0 Save (to a new file each
// round), 1 the output form switched, 2 a blank typed at the end of the
// source view and taken in as the tab is clicked.
void BM_WholeSheetCommand(benchmark::State& state) {
    Editor editor;
    if (!OpenLargeSheet(editor, state))
        return;
    frmStyleEditor& window = *editor.window;
    const std::function<void(int)> commands[] = {
        [&](int round) {
            const QString copy = editor.home.path() + QStringLiteral("/copy%1.css").arg(round);
            editor.ui.onDialog([copy](QDialog& dialog) {
                dynamic_cast<QFileDialog&>(dialog).selectFile(copy);
                return int(QDialog::Accepted);
            });
            window.ExecuteCommand(QStringLiteral("Save"));
            QFile::remove(copy);
        },
        [&](int) { window.ExecuteCommand(QStringLiteral("Output Each Selector on a Single Line")); },
        [&](int) {
            styleeditor::SheetSourceView& view = *window.sourceView();
            view.setFocus();
            view.SetSelection(view.TextLen(), 0);
            QKeyEvent key(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
            QCoreApplication::sendEvent(&view, &key);
            emit window.tabs()->tabBarClicked(window.tabs()->currentIndex());
        },
    };
    TimeHeld(state, editor, commands[state.range(0)]);
}

BENCHMARK(BM_EditUntilSourceShowsIt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditUntilPreviewLoaded)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_EngineAloneLoadsThePage)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_KeyTypedIntoALargeSourceView)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditInALargeSheet)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_WholeSheetCommand)->Unit(benchmark::kMillisecond)->Iterations(5)->DenseRange(0, 2);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return bench::RunGuiBenchmarks(argc, argv);
}
