// ColorizeRTF alone on real HTML of about 100 KB, 1 MB and 10 MB and on real
// style sheets of about 1 MB, with a check that taking the switch codes out of
// the result gives back the input body.
// Run bench/make-corpus.sh first.
//
// "--cold" colours the 10 MB page once in each of ten fresh processes (this
// program started with "--cold-once") and prints every figure: the goal is
// at least 150 MB/s in each, and a process's first colouring is the one
// that meets fresh memory and cold caches.

#include "editor/Colorizer.h"

#include "BenchCorpus.h"
#include "ColdCall.h"
#include "NodeDocsPage.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

QString StripSwitches(const QString& coloured) {
    QString out;
    out.reserve(coloured.size());
    qsizetype plain = 0;
    for (qsizetype i = coloured.indexOf(u'\\'); i >= 0; i = coloured.indexOf(u'\\', i)) {
        qsizetype skip = 0;
        for (int e = 0; e < SyntaxScheme::EntryCount && skip == 0; ++e) {
            const QString& p = modMain::CurrentSyntaxScheme()[e].RTFPrefix;
            if (QStringView(coloured).mid(i).startsWith(p))
                skip = p.size();
        }
        if (skip == 0) {
            i += 2; // an escape of the text itself
            continue;
        }
        out.append(QStringView(coloured).mid(plain, i - plain));
        i += skip;
        plain = i;
    }
    out.append(QStringView(coloured).mid(plain));
    return out;
}

bool CheckLossless(const QString& rtf, int docType) {
    const QString out = modMain::ColorizeRTF(rtf, docType, false);
    const qsizetype tableStart = out.indexOf(QLatin1String("{\\colortbl"));
    const qsizetype tableEnd = out.indexOf(u'}', tableStart);
    const QString stripped = StripSwitches(out.mid(tableEnd + 1));
    const qsizetype bodyStart = rtf.indexOf(QLatin1String("{\\colortbl "));
    const QString body = rtf.mid(rtf.indexOf(u'}', bodyStart) + 1);
    return stripped == body;
}

void BM_ColorizeRTF(benchmark::State& state, const char* name, int docType) {
    const bench::CorpusFile file = bench::LoadCorpus(QString::fromLatin1(name));
    if (file.text.isEmpty()) {
        state.SkipWithError("corpus missing: run bench/make-corpus.sh");
        return;
    }
    const QString rtf = bench::UncolouredRtf(file.text);
    bench::RunWithColdCall(state, std::string(name) + std::to_string(docType), [&] {
        QString out = modMain::ColorizeRTF(rtf, docType, false);
        benchmark::DoNotOptimize(out);
    });
    state.SetBytesProcessed(state.iterations() * file.bytes);
    state.counters["rtf_chars"] = static_cast<double>(rtf.size());
}

} // namespace

BENCHMARK_CAPTURE(BM_ColorizeRTF, html_100k, "html-100k.html", 0)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK_CAPTURE(BM_ColorizeRTF, html_1m, "html-1m.html", 0)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_ColorizeRTF, html_10m, "html-10m.html", 0)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_ColorizeRTF, asp_1m, "html-1m.html", 4)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_ColorizeRTF, css_1m, "style-1m.css", 3)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_ColorizeRTF, perl_1m, "html-1m.html", 2)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// One colouring of the 10 MB page. Prints its time in ms, the page's size,
// and how often the process was made to give up its processor and how many
// pages it faulted in meanwhile: a slow fresh process is most often one
// that shared its processor with another program.
int ColdOnce() {
    const bench::CorpusFile file = bench::LoadCorpus(QStringLiteral("html-10m.html"));
    if (file.text.isEmpty())
        return 1;
    const QString rtf = bench::UncolouredRtf(file.text);
    rusage before{};
    rusage after{};
    getrusage(RUSAGE_SELF, &before);
    const double ms = bench::TimeMs([&] { benchmark::DoNotOptimize(modMain::ColorizeRTF(rtf, 0, false)); });
    getrusage(RUSAGE_SELF, &after);
    std::printf("%.3f %lld %ld %ld\n", ms, static_cast<long long>(file.bytes),
                after.ru_nivcsw - before.ru_nivcsw, after.ru_minflt - before.ru_minflt);
    return 0;
}

int ColdProcesses(const char* self) {
    constexpr int kProcesses = 10;
    std::vector<double> rates;
    for (int i = 0; i < kProcesses; ++i) {
        FILE* child = popen((std::string("'") + self + "' --cold-once").c_str(), "r");
        double ms = 0;
        long long bytes = 0;
        long preempted = 0;
        long faults = 0;
        const bool read =
            child && std::fscanf(child, "%lf %lld %ld %ld", &ms, &bytes, &preempted, &faults) == 4;
        if (child)
            pclose(child);
        if (!read || ms <= 0) {
            std::fprintf(stderr,
                         "a fresh process gave no figure (corpus missing? run bench/make-corpus.sh)\n");
            return 1;
        }
        rates.push_back(static_cast<double>(bytes) / 1e6 / ms * 1000);
        std::printf("process %2d: %6.1f ms = %4.0f MB/s (%ld pages faulted in, preempted %ld times)\n", i + 1,
                    ms, rates.back(), faults, preempted);
    }
    const double slowest = *std::min_element(rates.begin(), rates.end());
    std::printf("cold ColorizeRTF, html 10 MB, %d fresh processes: median %.0f MB/s, slowest %.0f MB/s "
                "(goal >= 150 MB/s in every one: %s)\n",
                kProcesses, bench::Percentile(rates, 0.5), slowest, slowest >= 150 ? "met" : "not met");
    return 0;
}

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--cold-once")
        return ColdOnce();
    if (argc == 2 && std::string(argv[1]) == "--cold")
        return ColdProcesses(argv[0]);
    // The check runs after the timings, so each case's cold figure is the
    // first colouring in the process when the filter picks one case.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const char* name : bench::kCorpusNames) {
        const bench::CorpusFile file = bench::LoadCorpus(QString::fromLatin1(name));
        if (file.text.isEmpty())
            continue;
        const QString rtf = bench::UncolouredRtf(file.text);
        bool ok = true;
        for (int docType : {0, 1, 2, 3, 4})
            ok = CheckLossless(rtf, docType) && ok;
        std::printf("%s: %lld bytes, switch codes stripped give the body back: %s\n", name,
                    static_cast<long long>(file.bytes), ok ? "yes" : "NO");
    }
    return 0;
}
