// The text conversions on a real page of about 1 MB (bench/make-corpus.sh),
// repeated to about 5 MB, side by side with sed:
//   StripTags       every tag, comment and script block removed from the page;
//   TextFileToPage  the page taken as a plain text file and made a page;
//   SedStripTags    sed -e 's/<[^>]*>//g' on the same 5 MB file (a cruder
//                   rule: it keeps unclosed comments' text), for scale.

#include "BenchCorpus.h"
#include "tools/TextConversions.h"

#include <QDir>
#include <QFile>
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

} // namespace

BENCHMARK(StripTags)->Unit(benchmark::kMillisecond);
BENCHMARK(TextFileToPage)->Unit(benchmark::kMillisecond);
BENCHMARK(SedStripTags)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
