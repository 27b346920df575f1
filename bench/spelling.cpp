// Spell checking a 1 MB real page: the engine walking every run of text
// outside tags and comments (no dialogs: every reported word passed over),
// side by side with the "hunspell -l -H" command on the same file and the
// same dictionary. Both report words per second over the page's words.
//
// BM_ReplaceAll: Edit > Spell Check in the source editor over generated
// pages of about 100 KB, 1 MB and 10 MB, paragraphs each with four misspelt
// words, every one answered Replace All: the time grows in step with the
// page when the 10 MB figure is about ten times the 1 MB one; held_ms is the
// longest the window went without its messages in any run.
// BM_ReplaceAllColoured: the same over a page taken in with its colours.
// BM_ReplaceAllManyWords: the same over 1 MB with more different words.
#include "BenchCorpus.h"
#include "GuiBenchmarkMain.h"
#include "LoadedMainWindow.h"
#include "core/HugePages.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "platform/UiSeam.h"
#include "platform/spell/Ssce.h"
#include "tools/SpellChecker.h"
#include "tools/frmSpellCheck.h"

#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <benchmark/benchmark.h>
#include <functional>
#include <map>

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

const std::map<QString, QString> kMisspelt = {
    {"errror", "error"}, {"jumpz", "jumps"}, {"lazzy", "lazy"}, {"speling", "spelling"}};

// The check's questions answered as a user clearing a page of misspellings
// would: Replace All, with the word it should have been (by default the
// four above).
class ReplaceAllUi : public platform::UiSeam {
public:
    explicit ReplaceAllUi(std::function<QString(const QString&)> right = {}) : m_right(std::move(right)) {
        platform::setUi(this);
    }
    ~ReplaceAllUi() override { platform::setUi(nullptr); }
    int messageBox(const platform::MessageRequest&) override { return platform::vbOK; }
    int execDialog(QDialog& dialog) override {
        const QString word = dialog.findChild<QLineEdit*>("txtMisspelled")->text();
        const QString right = m_right                 ? m_right(word)
                              : kMisspelt.count(word) ? kMisspelt.at(word)
                                                      : QString();
        // A word the dictionary lacks ("spelt" in some) is passed over.
        if (right.isEmpty()) {
            dialog.findChild<QPushButton*>("cmdIgnoreAll")->click();
            return dialog.result();
        }
        dialog.findChild<QLineEdit*>("txtReplace")->setText(right);
        dialog.findChild<QPushButton*>("cmdReplaceAll")->click();
        return dialog.result();
    }

private:
    std::function<QString(const QString&)> m_right;
};

// Paragraphs up to about `bytes`, each with every misspelt word once.
QString misspeltPage(qsizetype bytes) {
    const QString paragraph = QStringLiteral(
        "<p>The quick brown fox jumpz over the lazzy dog, and one errror of speling stands in each "
        "paragraph of this page, among words that are spelt as they should be.</p>\r\n");
    QString page;
    page.reserve(bytes + paragraph.size());
    while (page.size() < bytes)
        page += paragraph;
    return page;
}

// Times Spell Check over the page in the source editor, the questions
// answered by the UI in use; `leftOver` is a misspelling that no longer
// stands once every one was replaced. A `coloured` page is taken in with
// its colours, as the program opens one: the undo step then records the
// colours over the stretch replaced.
void timeSpellCheck(benchmark::State& state, const QString& page, const QString& leftOver,
                    bool coloured = false) {
    QWidget window;
    auto* editor = new RTFEditor(&window);
    window.resize(900, 700);
    editor->setGeometry(0, 0, 900, 700);
    window.show();
    double held = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SpellChecker::Context context;
        context.editor = editor;
        SpellChecker checker(context);
        checker.SpellCheck(true, false);
        if (checker.Session() < 0)
            return state.SkipWithError("hunspell-en-us missing");
        if (coloured)
            editor->LoadText(page);
        else
            editor->SetText(page);
        state.ResumeTiming();
        bench::LongestTurn turn;
        checker.SpellCheck(false, false);
        held = std::max(held, turn.ms());
        state.PauseTiming();
        if (editor->Text().contains(leftOver))
            return state.SkipWithError("not every misspelling was replaced");
        state.ResumeTiming();
    }
    state.counters["held_ms"] = held;
    state.SetLabel(QStringLiteral("%1 KB").arg(page.size() / 1024).toStdString());
}

void replaceAllMisspelt(benchmark::State& state, bool coloured) {
    const QString page = misspeltPage(qsizetype(state.range(0)) * 1000);
    ReplaceAllUi ui;
    timeSpellCheck(state, page, QStringLiteral("lazzy"), coloured);
    state.counters["replaced"] = double(page.count(QStringLiteral("lazzy")) * 4);
}

void BM_ReplaceAll(benchmark::State& state) {
    replaceAllMisspelt(state, false);
}

// The same on a page taken in with its colours.
void BM_ReplaceAllColoured(benchmark::State& state) {
    replaceAllMisspelt(state, true);
}

// Three rounds of one run each, for the median.
void OnceARound(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);
}
BENCHMARK(BM_ReplaceAll)->Arg(100)->Arg(1000)->Arg(10000)->Apply(OnceARound);
BENCHMARK(BM_ReplaceAllColoured)->Arg(1000)->Arg(10000)->Apply(OnceARound);

// Made-up misspellings, one a number: "zqa", "zqb", ... "zqba", ...
QString madeUpWord(int number) {
    QString word = QStringLiteral("zq");
    do {
        word += QChar(u'a' + number % 26);
        number /= 26;
    } while (number > 0);
    return word;
}

// A page of about 1 MB with `range(0)` different misspellings spread
// through it, four a paragraph, each answered Replace All with a word of
// another length (its letters after "zq" in capitals, so that no
// replacement holds "zq" again): the replacements made at the check's end are grouped by
// their text in time in step with their number, whatever the number of
// texts.
void BM_ReplaceAllManyWords(benchmark::State& state) {
    const int words = int(state.range(0));
    QString page;
    for (int i = 0; page.size() < 1000000; ++i)
        page += QStringLiteral("<p>The fox %1 over the %2 dog, and one %3 of %4 stands here.</p>\r\n")
                    .arg(madeUpWord(4 * i % words), madeUpWord((4 * i + 1) % words),
                         madeUpWord((4 * i + 2) % words), madeUpWord((4 * i + 3) % words));
    ReplaceAllUi ui([](const QString& word) {
        return word.startsWith(QStringLiteral("zq")) ? QStringLiteral("dog") + word.mid(2).toUpper()
                                                     : QString();
    });
    timeSpellCheck(state, page, QStringLiteral("zq"));
}
BENCHMARK(BM_ReplaceAllManyWords)->Arg(4)->Arg(100)->Arg(1000)->Apply(OnceARound);

} // namespace

int main(int argc, char** argv) {
    RestartWithHugePageHeap(argv); // as the program does
    return bench::RunGuiBenchmarks(argc, argv);
}
