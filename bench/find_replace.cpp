// Find and replace on a real 10 MB page (bench/make-corpus.sh), side by side
// with sed doing the same replacement:
//   FindNext            one "Find Next" in the source editor holding the page,
//                       for a word whose next occurrence is near the end;
//   ReplaceAllEditor    Replace All of a whole word through the engine into the
//                       source editor (counter: replacements; undo_restores: 1
//                       when one Undo gives back the page);
//   ReplaceAllText      the same replacement on the text alone;
//   Sed                 sed -E 's/\bli\b/item/g' on the same file.

#include "BenchCorpus.h"
#include "ColdCall.h"
#include "GuiBenchmarkMain.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "mainwindow/DocumentsViewsPort.h"
#include "platform/UiSeam.h"
#include "tools/FindReplaceEngine.h"
#include "tools/SearchState.h"
#include "tools/TextSearch.h"

#include <QProcess>
#include <benchmark/benchmark.h>

namespace {

constexpr const char* kPage = "html-10m.html";

struct OneDocument : DocumentsViewsPort {
    int DocumentCount() const override { return 1; }
    int SelectedDocumentTab() const override { return 1; }
};

// The page with CR LF line breaks, as the editor holds it.
const QString& page() {
    static const QString text = [] {
        QString t = bench::LoadCorpus(kPage).text;
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        return t.replace(u'\n', QStringLiteral("\r\n"));
    }();
    return text;
}

struct Editor {
    platform::ScriptedUi ui;
    RTFEditor editor;
    OneDocument documents;
    SearchState state;
    FindReplaceEngine engine{state, documents, editor, [](const platform::VbError&) { return 0; }};

    Editor() {
        editor.resize(800, 600);
        editor.SetText(page());
    }
    void search(const QString& find, const QString& replacement, bool replaceAll) {
        state.FindText = find;
        state.ReplaceText = replacement;
        state.DoReplace = state.ReplaceAll = replaceAll;
        state.WholeWord = true;
        state.MatchCase = true;
        state.NewSearch = true;
        engine.FindReplace();
    }
};

void FindNext(benchmark::State& st) {
    if (page().isEmpty()) {
        st.SkipWithError("no corpus: run bench/make-corpus.sh");
        return;
    }
    Editor e;
    // A word whose next occurrence lies near the end of the page.
    const QString word = QStringLiteral("href");
    const int target = int(page().lastIndexOf(word)) - 1000;
    for (auto _ : st) {
        st.PauseTiming();
        e.editor.SetSelStart(target);
        st.ResumeTiming();
        bench::ReportCold(st, "find next", bench::TimeMs([&] { e.search(word, QString(), false); }));
    }
    st.counters["found_at"] = e.editor.SelStart();
}

void ReplaceAllEditor(benchmark::State& st) {
    if (page().isEmpty()) {
        st.SkipWithError("no corpus: run bench/make-corpus.sh");
        return;
    }
    Editor e;
    int replacements = 0;
    bool undoRestores = true;
    for (auto _ : st) {
        st.PauseTiming();
        e.editor.SetText(page());
        e.editor.SetSelStart(0);
        st.ResumeTiming();
        bench::ReportCold(st, "replace all editor", bench::TimeMs([&] {
                              e.search(QStringLiteral("li"), QStringLiteral("item"), true);
                          }));
        st.PauseTiming();
        const QString& prompt = e.ui.messages().back().prompt;
        replacements = prompt.section(u' ', 0, 0).toInt();
        e.editor.Undo();
        undoRestores = undoRestores && e.editor.Text() == page();
        st.ResumeTiming();
    }
    st.counters["replacements"] = replacements;
    st.counters["undo_restores"] = undoRestores ? 1 : 0;
}

void ReplaceAllText(benchmark::State& st) {
    const tools::SearchOptions options{QStringLiteral("li"), QStringLiteral("item"), true, true};
    int count = 0;
    bench::RunWithColdCall(st, "replace all text", [&] {
        const tools::ReplaceAllResult result = tools::ReplaceAllDown(page(), 0, page().size(), options);
        benchmark::DoNotOptimize(result.text.size());
        count = result.count;
    });
    st.counters["replacements"] = count;
}

void Sed(benchmark::State& st) {
    const QString file = bench::CorpusDir() + u'/' + QLatin1String(kPage);
    bench::RunWithColdCall(st, "sed", [&] {
        QProcess sed;
        sed.setStandardOutputFile(QProcess::nullDevice());
        sed.start(QStringLiteral("sed"), {QStringLiteral("-E"), QStringLiteral("s/\\bli\\b/item/g"), file});
        sed.waitForFinished(-1);
    });
}

} // namespace

BENCHMARK(FindNext)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(ReplaceAllEditor)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ReplaceAllText)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Sed)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
    return bench::RunGuiBenchmarks(argc, argv);
}
