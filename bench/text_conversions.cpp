// The text conversions on a real page of about 1 MB (bench/make-corpus.sh),
// repeated to about 5 MB, side by side with sed:
//   StripTags       every tag, comment and script block removed from the page;
//   TextFileToPage  the page taken as a plain text file and made a page;
//   SedStripTags    sed -e 's/<[^>]*>//g' on the same 5 MB file (a cruder
//                   rule: it keeps unclosed comments' text), for scale;
// and the source editor's commands over a whole page of about 1 MB and 10 MB
// in the loaded main window (the page selected for those that work on the
// selection): Strip All HTML Tags, Indent, Unindent, Selected Text to
// Unordered List, Refresh Syntax Highlighting, Convert Text File on the
// page, Print to a PDF file, and the page opened as a file (File > Open
// once the file is chosen).

#include "BenchCorpus.h"
#include "GuiBenchmarkMain.h"
#include "LoadedMainWindow.h"
#include "core/HugePages.h"
#include "tools/TextConversions.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const QString& page() {
    static const QString text = bench::LoadCorpus(QStringLiteral("html-1m.html")).text.repeated(5);
    return text;
}

void StripTags(benchmark::State& state) {
    if (page().isEmpty()) {
        state.SkipWithError("no corpus: run bench/make-corpus.sh or set TAMVEX_CORPUS");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(tools::StripTags(page()));
    state.SetBytesProcessed(state.iterations() * page().size() * 2);
}

void TextFileToPage(benchmark::State& state) {
    if (page().isEmpty()) {
        state.SkipWithError("no corpus");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(tools::TextFileToPage(page()));
    state.SetBytesProcessed(state.iterations() * page().size() * 2);
}

void SedStripTags(benchmark::State& state) {
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("page.html")));
    if (page().isEmpty() || !file.open(QIODevice::WriteOnly)) {
        state.SkipWithError("no corpus");
        return;
    }
    file.write(page().toUtf8());
    file.close();
    for (auto _ : state) {
        QProcess sed;
        sed.start(QStringLiteral("sed"),
                  {QStringLiteral("-e"), QStringLiteral("s/<[^>]*>//g"), file.fileName()});
        sed.waitForFinished(-1);
        benchmark::DoNotOptimize(sed.readAllStandardOutput());
    }
}

// A command of the main window over the page, selected first when `selected`.
void WindowCommand(benchmark::State& state, const char* page, const char* command, bool selected) {
    bench::TimeWholePageCommand(
        state, page, [&](frmMain& window) { window.FunctionDispatch(QString::fromLatin1(command)); },
        [&](frmMain& window) {
            if (selected)
                window.FunctionDispatch(QStringLiteral("Select All"));
        });
}

// Convert Text File through the window, the file chosen in its dialog.
void ConvertTextFileWindow(benchmark::State& state, const char* page) {
    const QString path = bench::CorpusDir() + QLatin1Char('/') + QString::fromLatin1(page);
    bench::TimeWholePageCommand(state, page, [&](frmMain& window) {
        platform::ScriptedUi ui;
        ui.onDialog([&](QDialog& dialog) {
            static_cast<QFileDialog&>(dialog).selectFile(path);
            return int(QDialog::Accepted);
        });
        window.FunctionDispatch(QStringLiteral("Convert Text File"));
    });
}

// Print through the window to a PDF file, chosen in the print dialog.
void PrintToFileWindow(benchmark::State& state, const char* page) {
    QTemporaryDir out;
    bench::TimeWholePageCommand(state, page, [&](frmMain& window) {
        platform::ScriptedUi ui;
        ui.onDialog([&](QDialog& dialog) {
            QPrinter& printer = *static_cast<QPrintDialog&>(dialog).printer();
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(out.filePath(QStringLiteral("page.pdf")));
            return int(QDialog::Accepted);
        });
        window.FunctionDispatch(QStringLiteral("Print"));
    });
}

void OpenFileWindow(benchmark::State& state, const char* page) {
    const QString path = bench::CorpusDir() + QLatin1Char('/') + QString::fromLatin1(page);
    bench::TimeWholePageCommand(
        state, page, [&](frmMain& window) { window.documents().OpenDocument(path, false, false, false); });
}

} // namespace

BENCHMARK(StripTags)->Unit(benchmark::kMillisecond);
BENCHMARK(TextFileToPage)->Unit(benchmark::kMillisecond);
BENCHMARK(SedStripTags)->Unit(benchmark::kMillisecond);

#define WINDOW_COMMAND(name, command, selected)                                                              \
    BENCHMARK_CAPTURE(WindowCommand, name##_1m, "html-1m.html", command, selected)                           \
        ->Unit(benchmark::kMillisecond)                                                                      \
        ->Iterations(1)                                                                                      \
        ->Repetitions(3);                                                                                    \
    BENCHMARK_CAPTURE(WindowCommand, name##_10m, "html-10m.html", command, selected)                         \
        ->Unit(benchmark::kMillisecond)                                                                      \
        ->Iterations(1)                                                                                      \
        ->Repetitions(3)
WINDOW_COMMAND(StripAllTags, "Strip All HTML Tags", false);
WINDOW_COMMAND(Indent, "Indent", true);
WINDOW_COMMAND(Unindent, "Unindent", true);
WINDOW_COMMAND(ToUnorderedList, "Selected Text to Unordered List", true);
WINDOW_COMMAND(RefreshColouring, "Refresh Syntax Highlighting", false);
BOTH_PAGES(ConvertTextFileWindow);
BOTH_PAGES(PrintToFileWindow);
BOTH_PAGES(OpenFileWindow);

int main(int argc, char** argv) {
    RestartWithHugePageHeap(argv); // as the program does
    return bench::RunGuiBenchmarks(argc, argv);
}
