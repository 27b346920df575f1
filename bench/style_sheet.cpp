// The style-sheet editor's model on real style sheets of about 1 MB: the
// parse into the selector tree, the writer, and both as Open then Save does
// them. Before timing, an independent parser (tinycss2, Debian's
// python3-tinycss2) confirms that the written sheet holds the input's rules
// in their order, with their declarations, @-rules and comments (the joined
// files' @charset rules moved to the start). Run bench/make-corpus.sh first.

#include "BenchCorpus.h"
#include "Dev/TQStyleEditor/StyleSheetParser.h"
#include "Dev/TQStyleEditor/StyleSheetWriter.h"

#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace styleeditor;

// Empty when the written sheet keeps everything, what is missing otherwise.
QString MissingAfterRoundTrip(const QString& name, const QString& text) {
    QTemporaryDir dir;
    const QString written = dir.path() + QStringLiteral("/written.css");
    StyleSheetModel model;
    ParseStyleSheet(text, model);
    QFile out(written);
    if (!out.open(QIODevice::WriteOnly) || out.write(WriteSheetText(model, SourceForm(false)).toUtf8()) < 0)
        return QStringLiteral("cannot write ") + written;
    out.close();
    QProcess compare;
    compare.start(QStringLiteral("/usr/bin/python3"),
                  {QStringLiteral(TAMVEX_BENCH_DIR "/../tests/styleeditor/css_compare.py"),
                   QStringLiteral("--charset-moved"), bench::CorpusDir() + u'/' + name, written});
    if (!compare.waitForFinished(300000) || compare.exitStatus() != QProcess::NormalExit)
        return QStringLiteral("the outside parser did not run");
    const QString report = QString::fromUtf8(compare.readAllStandardOutput()).trimmed();
    std::fprintf(stderr, "%s: %s\n", qPrintable(name), qPrintable(report.section(u'\n', -1)));
    return compare.exitCode() == 0 ? QString() : report;
}

bench::CorpusFile Sheet(benchmark::State& state) {
    bench::CorpusFile file = bench::LoadCorpus(QStringLiteral("style-1m.css"));
    if (file.text.isEmpty())
        state.SkipWithError("corpus missing: run bench/make-corpus.sh");
    return file;
}

void BM_Parse(benchmark::State& state) {
    const bench::CorpusFile file = Sheet(state);
    for (auto _ : state) {
        StyleSheetModel model;
        ParseStyleSheet(file.text, model);
        benchmark::DoNotOptimize(model);
    }
    state.SetBytesProcessed(state.iterations() * file.bytes);
}

void BM_Write(benchmark::State& state) {
    const bench::CorpusFile file = Sheet(state);
    StyleSheetModel model;
    ParseStyleSheet(file.text, model);
    for (auto _ : state) {
        QString text = WriteSheetText(model, SheetForm::MultiLine);
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(state.iterations() * file.bytes);
}

void BM_ParseAndWrite(benchmark::State& state) {
    const bench::CorpusFile file = Sheet(state);
    if (file.text.isEmpty())
        return;
    const QString missing = MissingAfterRoundTrip(file.name, file.text);
    if (!missing.isEmpty()) {
        state.SkipWithError(qPrintable(missing));
        return;
    }
    for (auto _ : state) {
        StyleSheetModel model;
        ParseStyleSheet(file.text, model);
        QString text = WriteSheetText(model, SheetForm::MultiLine);
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(state.iterations() * file.bytes);
}

BENCHMARK(BM_Parse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Write)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseAndWrite)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
