// Closing a large page and switching between two of them in the loaded
// main window, on the corpus pages of 1 MB and 10 MB (bench/make-corpus.sh):
// the longest the window went without a turn (held_ms) while a page typed
// in is closed without being kept, and while the editor takes the other
// page on a change of tab. Each round is reported on its own line.
//
//   taskset -c 2,3 build/bin/bench_close_document --benchmark_counters_tabular=true
#include "GuiBenchmarkMain.h"
#include "LoadedMainWindow.h"
#include "core/HugePages.h"
#include "documents/DocumentTabStrip.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"

#include <optional>

namespace {

// A page opened as a file is, with a few keys typed into it: it has an
// undo stack, and its close asks whether to keep it.
void OpenTypedPage(frmMain& window, const bench::CorpusFile& file) {
    const platform::ScriptedUi ui;
    window.documents().NewDocument(QString(), false, false);
    window.documents().LoadCurrentDocumentText(file.text);
    bench::LoadedMainWindow::settle();
    RTFEditor& editor = *window.rtbText();
    editor.SetSelStart(editor.TextLen() / 2);
    for (const QString& key : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")})
        editor.InsertTextBlock(key);
    bench::LoadedMainWindow::settle();
}

bench::LoadedMainWindow& Window() {
    static auto* loaded = new bench::LoadedMainWindow(QSize(1000, 720));
    return *loaded;
}

// The corpus page, or nothing when the corpus is missing (the benchmark is then skipped).
std::optional<bench::CorpusFile> Page(benchmark::State& state, const char* name) {
    bench::CorpusFile file = bench::LoadCorpus(QString::fromLatin1(name));
    if (!file.text.isEmpty())
        return file;
    state.SkipWithError("no corpus: run bench/make-corpus.sh");
    return std::nullopt;
}

void ClosePage(benchmark::State& state, const char* name) {
    const std::optional<bench::CorpusFile> page = Page(state, name);
    if (!page)
        return;
    const bench::CorpusFile& file = *page;
    frmMain& window = *Window().window;
    double held = 0;
    for (auto _ : state) {
        state.PauseTiming();
        OpenTypedPage(window, file);
        state.ResumeTiming();
        bench::LongestTurn turn;
        bench::CloseAllUnkept(window);
        bench::WaitTurns(500);
        held = std::max(held, turn.ms());
        if (window.documents().DocumentCount() != 0) {
            state.SkipWithError("the page was not closed");
            break;
        }
    }
    state.counters["MB"] = double(file.bytes) / 1e6;
    state.counters["held_ms"] = held;
}

// Two pages open, the tab changed from one to the other and back.
void SwitchTabs(benchmark::State& state, const char* name) {
    const std::optional<bench::CorpusFile> page = Page(state, name);
    if (!page)
        return;
    const bench::CorpusFile& file = *page;
    frmMain& window = *Window().window;
    OpenTypedPage(window, file);
    OpenTypedPage(window, file);
    DocumentTabStrip& tabs = window.documents().tabs();
    double held = 0;
    for (auto _ : state) {
        for (int tab : {1, 2}) {
            bench::LongestTurn turn;
            tabs.setSelectedItem(tab);
            bench::WaitTurns(200);
            held = std::max(held, turn.ms());
        }
    }
    bench::CloseAllUnkept(window);
    bench::WaitTurns(500);
    state.counters["MB"] = double(file.bytes) / 1e6;
    state.counters["held_ms"] = held;
}

} // namespace

BOTH_PAGES(ClosePage);
BOTH_PAGES(SwitchTabs);

int main(int argc, char** argv) {
    RestartWithHugePageHeap(argv); // as the program does
    return bench::RunGuiBenchmarks(argc, argv);
}
