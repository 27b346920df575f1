// The runs of the loaded main window that read the whole page from the
// editor while the window waits, on the corpus pages of 1 MB and 10 MB
// (bench/make-corpus.sh): the Web View's preview of the page, the
// colours refreshed on a page of plain text after an edit, and, as one
// call on the window's thread, the reads the window makes of the whole
// text elsewhere (the editor's text, the check for publishing tags before
// Design, the syntax results' check that the page is unchanged, the
// writing of the page as a save does). Each reports the main thread's CPU
// and the longest time the window went without a turn (held_ms).
//
//   taskset -c 2,3 build/bin/bench_whole_page_reads --benchmark_counters_tabular=true

#include "GuiBenchmarkMain.h"
#include "LoadedMainWindow.h"
#include "core/HugePages.h"
#include "documents/DocumentFile.h"
#include "editor/CaretContext.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "mainwindow/WorkspaceViews.h"

#include <QHash>
#include <QTemporaryDir>

namespace {

// The preview the Web View shows, made from the page in the editor.
void Preview(benchmark::State& state, const char* page) {
    bench::TimeWholePageCommand(
        state, page, [](frmMain& window) { window.views().PreviewDocument(true); },
        [](frmMain& window) { window.views().SetWorkspaceView(3, false); });
}

// Refresh Syntax Highlighting on a page of plain text with an edit to undo:
// the page takes the one look of text.
void RefreshPlainText(benchmark::State& state, const char* page) {
    bench::TimeWholePageCommand(
        state, page,
        [](frmMain& window) { window.FunctionDispatch(QStringLiteral("Refresh Syntax Highlighting")); },
        [](frmMain& window) {
            window.rtbText()->DocType = editor::DocText;
            window.rtbText()->SetSelStart(0);
            window.rtbText()->InsertTextBlock(QStringLiteral("x"));
        });
}

// A read of the whole page made in one call on the window's thread.
void OneCall(benchmark::State& state, const char* page, const std::function<void(RTFEditor&)>& read) {
    bench::TimeWholePageCommand(state, page, [&](frmMain& window) { read(*window.rtbText()); });
}

void EditorText(RTFEditor& editor) {
    benchmark::DoNotOptimize(editor.Text());
}

void PublishingTagsBeforeDesign(RTFEditor& editor) {
    benchmark::DoNotOptimize(editor.Text().contains(QLatin1String("<TQ "), Qt::CaseInsensitive));
}

void UnchangedSinceChecked(RTFEditor& editor) {
    benchmark::DoNotOptimize(qHash(editor.Text()));
}

void WrittenAsSaved(RTFEditor& editor) {
    static QTemporaryDir folder;
    DocumentFile::WriteDocumentFile(folder.filePath(QStringLiteral("saved.html")), editor.Text(),
                                    platform::TextEncoding::Utf8, DocumentFile::SaveFormat());
}

} // namespace

#define BOTH_PAGES(function, ...)                                                                            \
    BENCHMARK_CAPTURE(function, html_1m, "html-1m.html" __VA_OPT__(, ) __VA_ARGS__)                          \
        ->Unit(benchmark::kMillisecond)                                                                      \
        ->Iterations(1)                                                                                      \
        ->Repetitions(3);                                                                                    \
    BENCHMARK_CAPTURE(function, html_10m, "html-10m.html" __VA_OPT__(, ) __VA_ARGS__)                        \
        ->Unit(benchmark::kMillisecond)                                                                      \
        ->Iterations(1)                                                                                      \
        ->Repetitions(3)

BOTH_PAGES(Preview);
BOTH_PAGES(RefreshPlainText);
BOTH_PAGES(OneCall, EditorText);
BOTH_PAGES(OneCall, PublishingTagsBeforeDesign);
BOTH_PAGES(OneCall, UnchangedSinceChecked);
BOTH_PAGES(OneCall, WrittenAsSaved);

int main(int argc, char** argv) {
    RestartWithHugePageHeap(argv); // as the program does
    return bench::RunGuiBenchmarks(argc, argv);
}
