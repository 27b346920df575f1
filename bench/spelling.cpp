// Spell checking a 1 MB real page: the engine walking every run of text
// outside tags and comments (no dialogs: every reported word passed over),
// side by side with the "hunspell -l -H" command on the same file and the
// same dictionary. Both report words per second over the page's words.
#include "BenchCorpus.h"
#include "platform/spell/Ssce.h"

#include <QCoreApplication>
#include <QProcess>
#include <benchmark/benchmark.h>

using namespace platform::spell;

namespace {

// The runs outside tags and comments, as the document check cuts them.
QStringList runsOf(const QString& text) {
    QStringList runs;
    qsizetype end = 0;
    for (;;) {
        const qsizetype open = text.indexOf(u'<', end);
        if (open < 0)
            break;
        runs << text.mid(end, open - end);
        const bool comment = text.mid(open, 4) == QStringLiteral("<!--");
        const qsizetype close =
            comment ? text.indexOf(QStringLiteral("-->"), open + 4) : text.indexOf(u'>', open + 1);
        if (close < 0)
            return runs;
        end = close + (comment ? 3 : 1);
    }
    runs << text.mid(end);
    return runs;
}

// Checks every run; returns the number of words looked at and of words reported.
std::pair<int64_t, int64_t> checkRuns(int session, const QStringList& runs) {
    int64_t words = 0, reported = 0;
    QString word, other;
    for (const QString& run : runs) {
        const int block = SSCE_OpenBlock(session, run, int32_t(run.size()), int32_t(run.size()) + 500, 1);
        while (SSCE_CheckBlock(session, block, word, 64, other, 64) != SSCE_END_OF_BLOCK) {
            ++reported;
            SSCE_NextBlockWord(session, block);
        }
        int32_t length = 0, size = 0, cursor = 0, count = 0;
        SSCE_GetBlockInfo(session, block, length, size, cursor, count);
        words += count;
        SSCE_CloseBlock(session, block);
    }
    return {words, reported};
}

const bench::CorpusFile& page() {
    static const bench::CorpusFile file = bench::LoadCorpus(QStringLiteral("html-1m.html"));
    return file;
}

void BM_EngineCheck(benchmark::State& state) {
    if (page().text.isEmpty())
        return state.SkipWithError("corpus missing: run bench/make-corpus.sh");
    const int session = SSCE_OpenSession();
    if (session < 0)
        return state.SkipWithError("hunspell-en-us missing");
    SSCE_SetOption(session, SSCE_IGNORE_NON_ALPHA_WORD_OPT, 1);
    const QStringList runs = runsOf(page().text);
    int64_t words = 0, reported = 0;
    for (auto _ : state) {
        std::tie(words, reported) = checkRuns(session, runs);
        benchmark::DoNotOptimize(words);
    }
    state.counters["words"] = double(words);
    state.counters["reported"] = double(reported);
    state.counters["words/s"] =
        benchmark::Counter(double(words), benchmark::Counter::kIsIterationInvariantRate);
    SSCE_CloseSession(session);
}
BENCHMARK(BM_EngineCheck)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same page through the command; the word count is the engine's, so the
// two rates compare the same text.
void BM_HunspellCommand(benchmark::State& state) {
    if (page().text.isEmpty())
        return state.SkipWithError("corpus missing: run bench/make-corpus.sh");
    const int session = SSCE_OpenSession();
    const int64_t words = session >= 0 ? checkRuns(session, runsOf(page().text)).first : 0;
    SSCE_CloseSession(session);
    int64_t reported = 0;
    for (auto _ : state) {
        QProcess hunspell;
        hunspell.start(QStringLiteral("hunspell"), {"-l", "-H", "-i", "utf-8", "-d", DefaultDictionary(),
                                                    bench::CorpusDir() + "/html-1m.html"});
        if (!hunspell.waitForFinished(120000) || hunspell.exitCode() != 0)
            return state.SkipWithError("hunspell command failed (install the hunspell package)");
        reported = hunspell.readAllStandardOutput().count('\n');
    }
    state.counters["words"] = double(words);
    state.counters["reported"] = double(reported);
    state.counters["words/s"] =
        benchmark::Counter(double(words), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_HunspellCommand)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
