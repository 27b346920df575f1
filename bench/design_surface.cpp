// The design surface on the web engine: a real page handed over, loaded and
// read back whole; and one command on a selection (bold over a paragraph's
// text, toggled), on real HTML of about 100 KB, 1 MB and 10 MB. Run
// bench/make-corpus.sh first.

#include "BenchCorpus.h"
#include "documents/HTMLEditor.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <benchmark/benchmark.h>

namespace {

// Hands the page to the editor and runs a local event loop until the surface reports the document
// complete, or until 120 s pass. It returns whether completion came. The connection is made before
// the HTML is set, so a completion signalled during the hand-over still sets done.
bool loadInto(HTMLEditor& editor, const QString& html) {
    QEventLoop loop;
    bool done = false;
    const auto connection = QObject::connect(&editor, &DesignSurface::DocumentComplete, [&] {
        done = true;
        loop.quit();
    });
    editor.SetDocumentHTML(html);
    // The base URL is the corpus folder with a trailing slash, so the page's relative links
    // resolve against the files beside it.
    editor.SetBaseURL(bench::CorpusDir() + "/");
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    loop.exec();
    // The lambda holds references to this call's locals, and the editor outlives the call, so the
    // connection must go before they do.
    QObject::disconnect(connection);
    return done;
}

// The corpus file, or an empty one with the benchmark told why.
bench::CorpusFile corpus(benchmark::State& state, const char* name) {
    bench::CorpusFile file = bench::LoadCorpus(QString::fromLatin1(name));
    if (file.text.isEmpty())
        state.SkipWithError("corpus missing: run bench/make-corpus.sh");
    return file;
}

void showEditor(HTMLEditor& editor) {
    editor.resize(1000, 800);
    editor.show();
}

void BM_LoadAndReadBack(benchmark::State& state, const char* name) {
    const bench::CorpusFile file = corpus(state, name);
    if (file.text.isEmpty())
        return;
    HTMLEditor editor;
    showEditor(editor);
    // Each iteration reloads the same shown editor and reads the whole page back. The timed work
    // covers both the engine's load and its serialization.
    for (auto _ : state) {
        if (!loadInto(editor, file.text)) {
            state.SkipWithError("the page did not load");
            return;
        }
        QString back = editor.DocumentHTML();
        benchmark::DoNotOptimize(back);
    }
    state.SetBytesProcessed(state.iterations() * file.bytes);
}

// Selects the text of the page's middle paragraph.
bool selectParagraph(HTMLEditor& editor) {
    bool selected = false, answered = false;
    // The script answers asynchronously through the callback. With seven paragraphs, ps.length >>
    // 1 picks index 3. A page without any paragraph answers false.
    editor.view()->page()->runJavaScript(
        "(() => { const ps = document.querySelectorAll('p'); if (!ps.length) return false;"
        " const r = document.createRange(); r.selectNodeContents(ps[ps.length >> 1]);"
        " getSelection().removeAllRanges(); getSelection().addRange(r); return true; })()",
        QWebEngineScript::ApplicationWorld, [&](const QVariant& v) {
            selected = v.toBool();
            answered = true;
        });
    // WaitForMoreEvents blocks between events rather than spinning until the answer arrives.
    while (!answered)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return selected;
}

void BM_BoldOnASelection(benchmark::State& state, const char* name) {
    const bench::CorpusFile file = corpus(state, name);
    if (file.text.isEmpty())
        return;
    HTMLEditor editor;
    showEditor(editor);
    // Loading and selecting happen once, outside the timed loop. Every iteration then runs the
    // same command on the same selection.
    if (!loadInto(editor, file.text) || !selectParagraph(editor)) {
        state.SkipWithError("the page did not load");
        return;
    }
    for (auto _ : state) {
        QVariant result = editor.ExecCommand(5000, 2);
        benchmark::DoNotOptimize(result);
    }
}

} // namespace

BENCHMARK_CAPTURE(BM_LoadAndReadBack, page_100k, "html-100k.html")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK_CAPTURE(BM_LoadAndReadBack, page_1m, "html-1m.html")->Unit(benchmark::kMillisecond)->MinTime(3.0);
// The 10 MB load runs a fixed three iterations rather than for a minimum time.
BENCHMARK_CAPTURE(BM_LoadAndReadBack, page_10m, "html-10m.html")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_BoldOnASelection, page_100k, "html-100k.html")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
BENCHMARK_CAPTURE(BM_BoldOnASelection, page_1m, "html-1m.html")->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK_CAPTURE(BM_BoldOnASelection, page_10m, "html-10m.html")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

int main(int argc, char** argv) {
    // Each variable is set only when empty, so a caller's own choice wins. Offscreen lets the
    // benchmark run without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // Qt WebEngine needs this attribute set before the QApplication is constructed.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
