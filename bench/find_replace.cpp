// Find and replace on a real 10 MB page (bench/make-corpus.sh), side by side
// with sed doing the same replacement:
//   FindNext            one "Find Next" in the source editor holding the page,
//                       for a word whose next occurrence is near the end;
//   ReplaceAllEditor    Replace All of a whole word through the engine into the
//                       source editor (counter: replacements; undo_restores: 1
//                       when one Undo gives back the page);
//   ReplaceAllText      the same replacement on the text alone;
//   Sed                 sed -E 's/\bli\b/item/g' on the same file;
//   ReplaceAllWindow    Replace All from the Replace dialog of the loaded main
//                       window, on pages of about 1 MB and 10 MB: a word by a
//                       word ("li" by "item") and markup by markup ("<li>" by
//                       "<LI>"), in the current document and, with a second
//                       copy of the page open, in all open documents;
//   FindWindow          Find Next and Replace from the Find dialog of the loaded
//                       main window on the same pages: a whole word that is not
//                       on the page, searched for downward from the start and
//                       upward from the end (the whole page read), and Replace
//                       of a shown occurrence near the start, which checks it
//                       and finds the next; the not-found search also in all
//                       open documents, with a second copy of the page open.

#include "BenchCorpus.h"
#include "ColdCall.h"
#include "GuiBenchmarkMain.h"
#include "LoadedMainWindow.h"
#include "core/HugePages.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "mainwindow/DocumentsViewsPort.h"
#include "platform/UiSeam.h"
#include "tools/EditingTools.h"
#include "tools/FindReplaceEngine.h"
#include "tools/SearchState.h"
#include "tools/TextSearch.h"
#include "tools/frmFind.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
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

frmFind* findDialog(frmMain& window) {
    return dynamic_cast<EditingTools&>(*window.seams().tools).findDialog();
}

// The Replace dialog set to a whole word with matching case, and to
// `direction` and `scope`: 0 the current document, 1 all open documents (a
// second copy of the page, `text`, is opened for it).
void setUpDialog(frmMain& window, const QString& text, const QString& find, const QString& replacement,
                 int direction, int scope) {
    if (scope == 1) {
        window.documents().NewDocument(QString(), false, false);
        window.documents().LoadCurrentDocumentText(text);
    }
    window.FunctionDispatch(QStringLiteral("Replace"));
    frmFind* dialog = findDialog(window);
    dialog->txtFind()->setPlainText(find);
    dialog->txtReplace()->setPlainText(replacement);
    dialog->chkMatchCase()->setChecked(true);
    dialog->chkWholeWord()->setChecked(true);
    dialog->opgSearch(scope)->setChecked(true);
    dialog->cboDirection()->setCurrentIndex(direction);
    dialog->StoreToState();
}

void ReplaceAllWindow(benchmark::State& st, const char* page, const char* find, const char* replacement,
                      int scope) {
    const QString text = bench::LoadCorpus(QString::fromLatin1(page)).text;
    bench::TimeWholePageCommand(
        st, page, [&](frmMain& window) { findDialog(window)->cmdReplaceAll()->click(); },
        [&](frmMain& window) {
            setUpDialog(window, text, QString::fromLatin1(find), QString::fromLatin1(replacement), 0, scope);
        });
}

// direction: 0 downward from the start, 1 upward from the end; replace:
// the occurrence of "li" nearest the start shown and replaced by "item".
void FindWindow(benchmark::State& st, const char* page, int direction, bool replace, int scope) {
    const QString find = replace ? QStringLiteral("li") : QStringLiteral("zqxjv");
    const QString text = bench::LoadCorpus(QString::fromLatin1(page)).text;
    bench::TimeWholePageCommand(
        st, page,
        [&](frmMain& window) {
            frmFind* dialog = findDialog(window);
            (replace ? dialog->cmdReplace() : dialog->cmdFind())->click();
        },
        [&](frmMain& window) {
            setUpDialog(window, text, find, QStringLiteral("item"), direction, scope);
            RTFEditor& editor = *window.rtbText();
            if (replace)
                editor.SetSelection(int(editor.Text().indexOf(QStringLiteral("<li>"))) + 1, int(find.size()));
            else
                editor.SetSelection(direction == 0 ? 0 : editor.TextLen(), 0);
        });
}

} // namespace

BENCHMARK(FindNext)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(ReplaceAllEditor)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ReplaceAllText)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Sed)->Unit(benchmark::kMillisecond)->Iterations(5);
// A window benchmark on the 1 MB and the 10 MB page.
#define AT_BOTH_SIZES(function, name, ...)                                                                   \
    BENCHMARK_CAPTURE(function, name##_1m, "html-1m.html", __VA_ARGS__)                                      \
        ->Unit(benchmark::kMillisecond)                                                                      \
        ->Iterations(1)                                                                                      \
        ->Repetitions(3);                                                                                    \
    BENCHMARK_CAPTURE(function, name##_10m, "html-10m.html", __VA_ARGS__)                                    \
        ->Unit(benchmark::kMillisecond)                                                                      \
        ->Iterations(1)                                                                                      \
        ->Repetitions(3)
AT_BOTH_SIZES(ReplaceAllWindow, word, "li", "item", 0);
AT_BOTH_SIZES(ReplaceAllWindow, markup, "<li>", "<LI>", 0);
AT_BOTH_SIZES(ReplaceAllWindow, word_all_documents, "li", "item", 1);
AT_BOTH_SIZES(FindWindow, find_next_down, 0, false, 0);
AT_BOTH_SIZES(FindWindow, find_next_up, 1, false, 0);
AT_BOTH_SIZES(FindWindow, find_next_all_documents, 0, false, 1);
AT_BOTH_SIZES(FindWindow, replace_shown, 0, true, 0);

int main(int argc, char** argv) {
    RestartWithHugePageHeap(argv); // as the program does
    return bench::RunGuiBenchmarks(argc, argv);
}
