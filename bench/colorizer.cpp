// ColorizeRTF alone on real HTML of about 100 KB, 1 MB and 10 MB and on real
// style sheets of about 1 MB, with a check that taking the switch codes out of
// the result gives back the input body.
// Run bench/make-corpus.sh first.
//
// Rates are on wall time. After the timings it prints a digest of the 10 MB
// page's colouring, to compare before and after a change that is to leave
// the output alone. Goals of their own, each with the load before and after:
// - "--warm": the 1 MB and 10 MB pages coloured in turn in this process; the
//   10 MB rate within 1.2 times the 1 MB rate on the medians.
// - "--cold": ten rounds, each a fresh process colouring the 1 MB page and
//   another the 10 MB page (this program with "--cold-once"); the 10 MB rate
//   within 1.2 times the 1 MB rate in every round, and at least 150 MB/s. A
//   process's first colouring is the one that meets fresh memory and cold
//   caches.
// - "--peer": a fresh process reading the 10 MB page, colouring it and
//   writing the result ("--whole"), beside kate-syntax-highlighter writing
//   its HTML for the same file, in turn; at most 0.3 times its time.
// Pin it to two processors: taskset -c 6,7 build/bin/bench_colorizer --cold

#include "editor/Colorizer.h"

#include "BenchCorpus.h"
#include "ColdCall.h"
#include "NodeDocsPage.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <optional>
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

// The corpus file, or none with the bench skipped.
std::optional<bench::CorpusFile> CorpusOrSkip(benchmark::State& state, const char* name) {
    bench::CorpusFile file = bench::LoadCorpus(QString::fromLatin1(name));
    if (!file.text.isEmpty())
        return file;
    state.SkipWithError("corpus missing: run bench/make-corpus.sh");
    return std::nullopt;
}

void BM_ColorizeRTF(benchmark::State& state, const char* name, int docType) {
    const std::optional<bench::CorpusFile> corpus = CorpusOrSkip(state, name);
    if (!corpus)
        return;
    const bench::CorpusFile& file = *corpus;
    const QString rtf = bench::UncolouredRtf(file.text);
    bench::RunWithColdCall(state, std::string(name) + std::to_string(docType), [&] {
        QString out = modMain::ColorizeRTF(rtf, docType, false);
        benchmark::DoNotOptimize(out);
    });
    state.SetBytesProcessed(state.iterations() * file.bytes);
    state.counters["rtf_chars"] = static_cast<double>(rtf.size());
}

// The looks of the page's own text as runs, which the editor takes with no
// RTF written or read: beside ColorizeRTF it saves the writing of the page's
// RTF before and the reading of the coloured RTF after.
void BM_ColorizeRuns(benchmark::State& state, const char* name, int docType) {
    const std::optional<bench::CorpusFile> corpus = CorpusOrSkip(state, name);
    if (!corpus)
        return;
    const bench::CorpusFile& file = *corpus;
    bench::RunWithColdCall(state, std::string("runs") + name + std::to_string(docType), [&] {
        std::optional<platform::RtfDocument> looks = modMain::ColorizeRuns(file.text, docType, false);
        benchmark::DoNotOptimize(looks);
    });
    state.SetBytesProcessed(state.iterations() * file.bytes);
}

// Each colouring case runs for two seconds, timed by the wall clock.
#define COLORIZE_BENCH(function, label, file, kind)                                                          \
    BENCHMARK_CAPTURE(function, label, file, kind)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime()

COLORIZE_BENCH(BM_ColorizeRuns, html_1m, "html-1m.html", 0);
COLORIZE_BENCH(BM_ColorizeRuns, html_10m, "html-10m.html", 0);

COLORIZE_BENCH(BM_ColorizeRTF, html_100k, "html-100k.html", 0);
COLORIZE_BENCH(BM_ColorizeRTF, html_1m, "html-1m.html", 0);
COLORIZE_BENCH(BM_ColorizeRTF, html_10m, "html-10m.html", 0);
COLORIZE_BENCH(BM_ColorizeRTF, asp_1m, "html-1m.html", 4);
COLORIZE_BENCH(BM_ColorizeRTF, css_1m, "style-1m.css", 3);
COLORIZE_BENCH(BM_ColorizeRTF, perl_1m, "html-1m.html", 2);

double Median(std::vector<double> values) {
    return bench::Percentile(std::move(values), 0.5);
}

std::string LoadAverage() {
    FILE* f = std::fopen("/proc/loadavg", "r");
    char line[64] = "?";
    if (f) {
        if (!std::fgets(line, sizeof line, f))
            line[0] = 0;
        std::fclose(f);
    }
    std::string load(line);
    return load.substr(0, load.find(' ', load.find(' ', load.find(' ') + 1) + 1));
}

// One colouring of a corpus page in this fresh process. Prints its time in
// ms, the page's size, and how often the process was made to give up its
// processor and how many pages it faulted in meanwhile: a slow fresh
// process is most often one that shared its processor with another program.
int ColdOnce(const char* name) {
    const bench::CorpusFile file = bench::LoadCorpus(QString::fromLatin1(name));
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

struct ColdFigure {
    double ms = 0;
    double rate = 0; // MB/s
    long preempted = 0;
    long faults = 0;
};

std::optional<ColdFigure> ColdChild(const char* self, const char* name) {
    FILE* child = popen((std::string("'") + self + "' --cold-once " + name).c_str(), "r");
    ColdFigure figure;
    long long bytes = 0;
    const bool read = child && std::fscanf(child, "%lf %lld %ld %ld", &figure.ms, &bytes, &figure.preempted,
                                           &figure.faults) == 4;
    if (child)
        pclose(child);
    if (!read || figure.ms <= 0)
        return std::nullopt;
    figure.rate = static_cast<double>(bytes) / 1e6 / figure.ms * 1000;
    return figure;
}

// Ten rounds, each a fresh process colouring the 1 MB page and another the
// 10 MB page, in alternating order: the 10 MB rate is to stay within 1.2
// times the 1 MB rate in every round, and at 150 MB/s or more.
int ColdProcesses(const char* self) {
    constexpr int kRounds = 10;
    std::printf("fresh processes; load before: %s\n", LoadAverage().c_str());
    std::vector<double> small, large, ratios;
    for (int i = 0; i < kRounds; ++i) {
        std::optional<ColdFigure> one, ten;
        if (i % 2 == 0) {
            one = ColdChild(self, "html-1m.html");
            ten = ColdChild(self, "html-10m.html");
        } else {
            ten = ColdChild(self, "html-10m.html");
            one = ColdChild(self, "html-1m.html");
        }
        if (!one || !ten) {
            std::fprintf(stderr,
                         "a fresh process gave no figure (corpus missing? run bench/make-corpus.sh)\n");
            return 1;
        }
        small.push_back(one->rate);
        large.push_back(ten->rate);
        ratios.push_back(one->rate / ten->rate);
        std::printf(
            "round %2d: 1 MB %5.1f ms = %4.0f MB/s, 10 MB %6.1f ms = %4.0f MB/s (%ld pages faulted in, "
            "preempted %ld times): 1 MB rate / 10 MB rate %.2f\n",
            i + 1, one->ms, one->rate, ten->ms, ten->rate, ten->faults, ten->preempted, ratios.back());
    }
    const double worst = *std::max_element(ratios.begin(), ratios.end());
    const double slowest = *std::min_element(large.begin(), large.end());
    std::printf("cold ColorizeRTF, %d rounds of fresh processes: median 1 MB %.0f MB/s, 10 MB %.0f MB/s; "
                "worst ratio %.2f (goal <= 1.2 in every round: %s); slowest 10 MB %.0f MB/s (goal >= 150: "
                "%s); load after: %s\n",
                kRounds, Median(small), Median(large), worst, worst <= 1.2 ? "met" : "not met", slowest,
                slowest >= 150 ? "met" : "not met", LoadAverage().c_str());
    return 0;
}

// Warm rates in this process, the two pages in turn, on wall time: the 10 MB
// rate is to stay within 1.2 times the 1 MB rate.
int WarmRates() {
    constexpr int kRounds = 9;
    struct Page {
        const char* name;
        QString rtf;
        qint64 bytes = 0;
        std::vector<double> rates;
    };
    Page pages[] = {{"html-1m.html", {}, 0, {}}, {"html-10m.html", {}, 0, {}}};
    for (Page& page : pages) {
        const bench::CorpusFile file = bench::LoadCorpus(QString::fromLatin1(page.name));
        if (file.text.isEmpty()) {
            std::fprintf(stderr, "corpus missing: run bench/make-corpus.sh\n");
            return 1;
        }
        page.rtf = bench::UncolouredRtf(file.text);
        page.bytes = file.bytes;
    }
    std::printf("warm, one process; load before: %s\n", LoadAverage().c_str());
    for (int round = -2; round < kRounds; ++round) { // two rounds to warm up, not counted
        for (Page& page : pages) {
            // The 1 MB page runs ten times a round, so both pages take about as long.
            const int calls = page.bytes < 5'000'000 ? 10 : 1;
            const double ms = bench::TimeMs([&] {
                for (int i = 0; i < calls; ++i)
                    benchmark::DoNotOptimize(modMain::ColorizeRTF(page.rtf, 0, false));
            });
            if (round >= 0)
                page.rates.push_back(static_cast<double>(page.bytes) * calls / 1e6 / ms * 1000);
        }
    }
    const double ratio = Median(pages[0].rates) / Median(pages[1].rates);
    std::printf("warm ColorizeRTF, median of %d rounds: 1 MB %.0f MB/s, 10 MB %.0f MB/s, ratio %.2f (goal <= "
                "1.2: %s); load after: %s\n",
                kRounds, Median(pages[0].rates), Median(pages[1].rates), ratio,
                ratio <= 1.2 ? "met" : "not met", LoadAverage().c_str());
    return 0;
}

// The whole job a fresh process does for a page: read the file, make its
// RTF, colour it, write the result to `out`.
int Whole(const char* page, const char* out) {
    QFile in(QString::fromLocal8Bit(page));
    QFile result(QString::fromLocal8Bit(out));
    if (!in.open(QIODevice::ReadOnly) || !result.open(QIODevice::WriteOnly))
        return 1;
    const QString rtf = bench::UncolouredRtf(QString::fromUtf8(in.readAll()));
    return result.write(modMain::ColorizeRTF(rtf, 0, false).toUtf8()) > 0 ? 0 : 1;
}

double ProcessMs(const QString& program, const QStringList& arguments) {
    QProcess process;
    const double ms = bench::TimeMs([&] {
        process.start(program, arguments);
        process.waitForFinished(-1);
    });
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 ? ms : -1;
}

// Whole-process colouring of the 10 MB page with its output written, beside
// kate-syntax-highlighter doing the same for the same file, in turn: at most
// 0.3 times the peer's time, on the medians.
int BesidePeer(const char* self) {
    constexpr int kRounds = 7;
    const QString page = bench::CorpusDir() + QStringLiteral("/html-10m.html");
    QTemporaryDir work;
    if (!QFile::exists(page)) {
        std::fprintf(stderr, "corpus missing: run bench/make-corpus.sh\n");
        return 1;
    }
    const auto ours = [&] {
        return ProcessMs(QString::fromLocal8Bit(self),
                         {QStringLiteral("--whole"), page, work.filePath(QStringLiteral("ours.rtf"))});
    };
    const auto peer = [&] {
        return ProcessMs(QStringLiteral("kate-syntax-highlighter"),
                         {QStringLiteral("-s"), QStringLiteral("HTML"), QStringLiteral("-o"),
                          work.filePath(QStringLiteral("peer.html")), page});
    };
    std::printf("whole process, 10 MB page; load before: %s\n", LoadAverage().c_str());
    std::vector<double> our, their;
    for (int round = 0; round < kRounds; ++round) {
        if (round % 2 == 0) {
            our.push_back(ours());
            their.push_back(peer());
        } else {
            their.push_back(peer());
            our.push_back(ours());
        }
        if (our.back() < 0 || their.back() < 0) {
            std::fprintf(stderr,
                         "a run failed (kate-syntax-highlighter missing? run bench/make-corpus.sh)\n");
            return 1;
        }
        std::printf("round %d: ours %.0f ms, kate-syntax-highlighter %.0f ms\n", round + 1, our.back(),
                    their.back());
    }
    const double ratio = Median(our) / Median(their);
    std::printf("medians: ours %.0f ms, kate-syntax-highlighter %.0f ms, ratio %.2f (goal <= 0.3: %s); load "
                "after: %s\n",
                Median(our), Median(their), ratio, ratio <= 0.3 ? "met" : "not met", LoadAverage().c_str());
    return 0;
}

// A digest of the 10 MB page's colouring, to compare before and after a
// change that is to leave the output alone.
void PrintDigest() {
    const bench::CorpusFile file = bench::LoadCorpus(QStringLiteral("html-10m.html"));
    if (file.text.isEmpty())
        return;
    const QString out = modMain::ColorizeRTF(bench::UncolouredRtf(file.text), 0, false);
    const QByteArray digest =
        QCryptographicHash::hash(QByteArrayView(reinterpret_cast<const char*>(out.utf16()), out.size() * 2),
                                 QCryptographicHash::Sha256);
    std::printf("html-10m.html coloured: %lld characters, SHA-256 %s\n", static_cast<long long>(out.size()),
                digest.toHex().constData());
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc >= 2 ? argv[1] : "";
    if (argc == 3 && mode == "--cold-once")
        return ColdOnce(argv[2]);
    if (argc == 4 && mode == "--whole")
        return Whole(argv[2], argv[3]);
    if (argc == 2 && mode == "--cold")
        return ColdProcesses(argv[0]);
    if (argc == 2 && mode == "--warm")
        return WarmRates();
    if (argc == 2 && mode == "--peer") {
        QCoreApplication app(argc, argv);
        return BesidePeer(argv[0]);
    }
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
    PrintDigest();
    return 0;
}
