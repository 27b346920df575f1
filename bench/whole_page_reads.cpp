// The runs of the loaded main window that read the whole page from the
// editor while the window waits, on the corpus pages of 1 MB and 10 MB
// (bench/make-corpus.sh): the Web View's preview of the page, the
// colours refreshed on a page of plain text after an edit, the editor's
// text copied whole as a wizard reading the page, Design's load, the
// Document Summary and the colouring take it, the check for publishing tags
// before Design, Goto Next Tag after an edit far from it, the Syntax
// Checker, a row of its results viewed, Save, the Document Summary and
// Verify Selected over the files its list names, Design's load and its
// write-back of a word typed there. Each reports the main
// thread's CPU and the longest time the window went without a turn
// (held_ms).
//
//   taskset -c 2,3 build/bin/bench_whole_page_reads --benchmark_counters_tabular=true

#include "GuiBenchmarkMain.h"
#include "LoadedMainWindow.h"
#include "core/ChangedFileCheck.h"
#include "core/HugePages.h"
#include "documents/DesignSurface.h"
#include "documents/clsDocument.h"
#include "editor/CaretContext.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "mainwindow/MainWindowControls.h"
#include "mainwindow/ViewCommands.h"
#include "mainwindow/WorkspaceViews.h"
#include "panes/WorkspacePage.h"
#include "tools/frmResults.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QItemSelection>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

// The preview the Web View shows, made from the page in the editor.
void Preview(benchmark::State& state, const char* page) {
    bench::TimeWholePageCommand(
        state, page, [](frmMain& window) { window.views().PreviewDocument(true); },
        [](frmMain& window) { window.views().SetWorkspaceView(3, false); });
}

// Refresh Syntax Highlighting on a page of plain text with an edit to undo:
// the page takes the one look of text.
void RefreshPlainText(benchmark::State& state, const char* page) {
    bench::TimeWholePageCommand(
        state, page,
        [](frmMain& window) { window.FunctionDispatch(QStringLiteral("Refresh Syntax Highlighting")); },
        [](frmMain& window) {
            window.rtbText()->DocType = editor::DocText;
            window.rtbText()->SetSelStart(0);
            window.rtbText()->InsertTextBlock(QStringLiteral("x"));
        });
}

// A read of the whole page made in one call on the window's thread.
void OneCall(benchmark::State& state, const char* page, const std::function<void(RTFEditor&)>& read) {
    bench::TimeWholePageCommand(state, page, [&](frmMain& window) { read(*window.rtbText()); });
}

// The copy of the editor's text a wizard reading the page, Design's load,
// the Document Summary and Refresh Syntax Highlighting each take.
void EditorText(benchmark::State& state, const char* page) {
    OneCall(state, page, [](RTFEditor& editor) { benchmark::DoNotOptimize(editor.Text()); });
}

void PublishingTagsBeforeDesign(benchmark::State& state, const char* page) {
    OneCall(state, page, [](RTFEditor& editor) { benchmark::DoNotOptimize(HoldsPublishingTag(editor)); });
}

// Goto Next Tag near the end of the page just after an edit at its start:
// the edit's gap goes to the end of the text.
void NextTagAfterAnEditAtTheStart(benchmark::State& state, const char* page) {
    bench::TimeWholePageCommand(
        state, page, [](frmMain& window) { window.FunctionDispatch(QStringLiteral("Goto Next Tag")); },
        [](frmMain& window) {
            RTFEditor& editor = *window.rtbText();
            editor.SetSelStart(0);
            editor.InsertTextBlock(QStringLiteral("x"));
            editor.SetSelStart(editor.TextLen() - 200);
        });
}

// The Syntax Checker, its results shown.
void CheckSyntax(benchmark::State& state, const char* page) {
    bench::TimeWholePageCommand(
        state, page, [](frmMain& window) { window.FunctionDispatch(QStringLiteral("Syntax Checker")); });
}

// A row of the syntax results viewed in the page (its View command).
void SyntaxRowViewed(benchmark::State& state, const char* page) {
    int rows = 0;
    bench::TimeWholePageCommand(
        state, page, [](frmMain& window) { window.resultsWindow()->Command(QStringLiteral("View")); },
        [&rows](frmMain& window) {
            // A tag left open at the end gives a row.
            window.rtbText()->SetSelStart(window.rtbText()->TextLen());
            window.rtbText()->InsertTextBlock(QStringLiteral("<B>"));
            window.FunctionDispatch(QStringLiteral("Syntax Checker"));
            QTreeWidget& list = *window.resultsWindow()->lvwSyntax();
            rows = list.topLevelItemCount();
            list.setCurrentItem(list.topLevelItem(rows - 1));
        });
    state.counters["rows"] = rows;
}

// View > Document Summary from the source view: the analysis of the page
// and its list of what the page names.
void SummaryView(benchmark::State& state, const char* page) {
    int rows = 0;
    bench::TimeWholePageCommand(
        state, page,
        [&rows](frmMain& window) {
            window.FunctionDispatch(QStringLiteral("Document Summary"));
            rows = window.controls()->lvwData->topLevelItemCount();
        },
        [](frmMain& window) { window.FunctionDispatch(QStringLiteral("Document Source")); });
    state.counters["rows"] = rows;
}

// Verify Selected over every row of the summary that names a file (web
// addresses are left unselected: no request leaves this machine).
void VerifySelected(benchmark::State& state, const char* page) {
    int rows = 0;
    bench::TimeWholePageCommand(
        state, page,
        [](frmMain& window) { window.workspacePage()->ButtonClick(DependencyVerifier::VerifySelected); },
        [&rows](frmMain& window) {
            window.FunctionDispatch(QStringLiteral("Document Summary"));
            QTreeWidget& list = *window.controls()->lvwData;
            // One selection made at once: rows selected one by one are merged
            // into the selection row by row, which takes minutes on a long list.
            QItemSelection files;
            for (int i = 0; i < list.topLevelItemCount(); ++i) {
                if (list.topLevelItem(i)->text(1).contains(u':'))
                    continue;
                const QModelIndex row = list.model()->index(i, 0);
                files.select(row, row);
            }
            list.selectionModel()->select(files,
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            rows = int(list.selectedItems().size());
        });
    state.counters["rows"] = rows;
}

// Runs the window's messages until `done` or five minutes have passed (Design
// takes about a minute to load a page of 10 MB offscreen).
void WaitUntil(const std::function<bool()>& done) {
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 300000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

void ShowDesign(frmMain& window) {
    window.views().SetWorkspaceView(2, false);
    WaitUntil([&window] { return window.controls()->DesignEditorShown; });
}

// The Design view from the source view, until the page can be edited.
void DesignLoad(benchmark::State& state, const char* page) {
    bench::TimeWholePageCommand(state, page, ShowDesign,
                                [](frmMain& window) { window.views().SetWorkspaceView(1, false); });
}

// Back to the source view from Design after a word typed in the page: the
// change written back into the source.
void DesignBackToSource(benchmark::State& state, const char* page) {
    qsizetype grew = 0;
    bench::TimeWholePageCommand(
        state, page,
        [&grew](frmMain& window) {
            const qsizetype before = window.rtbText()->TextLen();
            window.views().SetWorkspaceView(1, false);
            grew = window.rtbText()->TextLen() - before;
        },
        [](frmMain& window) {
            window.views().SetWorkspaceView(1, false);
            ShowDesign(window);
            window.views().Design().InsertTextBlock(QStringLiteral("word"));
            WaitUntil([&window] { return window.views().Design().IsDirty(); });
        });
    state.counters["grew"] = double(grew);
}

// Save of the page under a name of its own.
void Save(benchmark::State& state, const char* page) {
    static QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("saved.html"));
    bench::TimeWholePageCommand(
        state, page, [](frmMain& window) { window.FunctionDispatch(QStringLiteral("Save")); },
        [&file](frmMain& window) {
            QFile(file).open(QIODevice::WriteOnly | QIODevice::Truncate);
            clsDocument& document = *window.documents().Current();
            document.fileName = file;
            document.FileState = modMain::FileStateOf(file);
        });
    state.counters["saved_MB"] = double(QFileInfo(file).size()) / 1e6;
}

} // namespace

BOTH_PAGES(Preview);
BOTH_PAGES(RefreshPlainText);
BOTH_PAGES(EditorText);
BOTH_PAGES(PublishingTagsBeforeDesign);
BOTH_PAGES(NextTagAfterAnEditAtTheStart);
BOTH_PAGES(CheckSyntax);
BOTH_PAGES(SyntaxRowViewed);
BOTH_PAGES(Save);
BOTH_PAGES(SummaryView);
BOTH_PAGES(VerifySelected);
BOTH_PAGES(DesignLoad);
BOTH_PAGES(DesignBackToSource);

int main(int argc, char** argv) {
    RestartWithHugePageHeap(argv); // as the program does
    return bench::RunGuiBenchmarks(argc, argv);
}
