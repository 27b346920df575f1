// The syntax check on real HTML of about 1 MB and 10 MB (run bench/make-corpus.sh
// first) with the program's tag database, beside `tidy -e` on the same file
// when tidy is installed; on pages of start tags whose end tags are near
// misses, at two sizes four times apart; Check Syntax in the loaded main
// window up to its results shown, on a page of 1 MB of findings beside a
// valid page; and 500 photos of 1600x1200 shown as thumbnails.

#include "BenchCorpus.h"
#include "GuiBenchmarkMain.h"
#include "LoadedMainWindow.h"
#include "core/ProgramPath.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "mainwindow/TagDatabase.h"
#include "mainwindow/frmMain.h"
#include "platform/UiSeam.h"
#include "tools/SyntaxChecker.h"
#include "tools/ThumbnailViewer.h"
#include "tools/frmResults.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

namespace {

const TagDatabase& Tags() {
    static TagDatabase tags = [] {
        TagDatabase db;
        db.LoadTagDefinitions(QStringLiteral(TAMVEX_BENCH_DIR "/../data/config/Tags.dat"), {});
        return db;
    }();
    return tags;
}

void BM_CheckSyntax(benchmark::State& state, const char* name) {
    const bench::CorpusFile file = bench::LoadCorpus(QString::fromLatin1(name));
    if (file.text.isEmpty()) {
        state.SkipWithError("corpus missing: run bench/make-corpus.sh");
        return;
    }
    const TagDatabase& tags = Tags();
    qsizetype rows = 0;
    for (auto _ : state) {
        const auto problems = tools::CheckSyntaxText(
            file.text, [&](const QString& n) -> const clsTag* { return tags.TagDefinitions.Item(n); });
        rows = problems.size();
    }
    state.counters["rows"] = double(rows);
    state.counters["MB"] = double(file.text.size()) / 1e6;
}

// The same file through `tidy -e`, timed around the process, for comparison.
void BM_TidyErrors(benchmark::State& state, const char* name) {
    const QString tidy = QStandardPaths::findExecutable(QStringLiteral("tidy"));
    const QString path = bench::CorpusDir() + u'/' + QString::fromLatin1(name);
    if (tidy.isEmpty() || !QFile::exists(path)) {
        state.SkipWithError("tidy or corpus missing");
        return;
    }
    for (auto _ : state) {
        QProcess process;
        process.start(tidy, {QStringLiteral("-e"), QStringLiteral("-q"), path});
        process.waitForFinished(-1);
    }
}

// 80,000 unclosed DIV start tags then 80,000 stray custom-element end tags,
// beside a valid page of the same size and tag count (the same DIVs closed).
QString Repeated(const QString& first, const QString& second) {
    return first.repeated(80000) + second.repeated(80000);
}

void CheckText(benchmark::State& state, const QString& text) {
    const TagDatabase& tags = Tags();
    qsizetype rows = 0;
    for (auto _ : state)
        rows = tools::CheckSyntaxText(text, [&](const QString& n) -> const clsTag* {
                   return tags.TagDefinitions.Item(n);
               }).size();
    state.counters["rows"] = double(rows);
    state.counters["MB"] = double(text.toUtf8().size()) / 1e6;
}
void BM_CheckUnmatchedTags(benchmark::State& state) {
    CheckText(state, Repeated(QStringLiteral("<div>\r\n"), QStringLiteral("</x-y>\r\n")));
}
void BM_PeerCheckValidTags(benchmark::State& state) {
    CheckText(state, Repeated(QStringLiteral("<div>\r\n"), QStringLiteral("</div>\r\n")));
}

// Each start tag of an element whose content runs to its end tag, followed
// by an end tag that only begins like that end tag, as often as `kilobytes`
// holds.
void BM_CheckNearMissEndTags(benchmark::State& state, const char* start, const char* nearMiss) {
    const QString unit = QString::fromLatin1(start) + QStringLiteral("x") + QString::fromLatin1(nearMiss) +
                         QStringLiteral("\r\n");
    CheckText(state, unit.repeated(state.range(0) * 1024 / unit.size()));
}

// Check Syntax (Ctrl+F7) in the loaded main window, from the command until
// the results window has painted its rows.
void BM_CheckSyntaxWindow(benchmark::State& state, const QString& text) {
    QTemporaryDir home;
    qputenv("TAMVEX_HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
    modMain::SetProgramPath(modMain::ResolveProgramPath());
    platform::ScriptedUi ui; // the first start's wizard and questions take their defaults
    frmMain window;
    window.Load();
    window.resize(1000, 720);
    window.show();
    window.rtbText()->SetText(text);
    QApplication::processEvents();
    for (auto _ : state) {
        window.FunctionDispatch(QStringLiteral("Syntax Checker"));
        QApplication::processEvents();
    }
    state.counters["rows"] = double(window.resultsWindow()->lvwSyntax()->model()->rowCount());
    state.counters["MB"] = double(text.toUtf8().size()) / 1e6;
}
void BM_CheckSyntaxWindowFindings(benchmark::State& state) {
    BM_CheckSyntaxWindow(state, Repeated(QStringLiteral("<div>\r\n"), QStringLiteral("</x-y>\r\n")));
}
void BM_PeerCheckSyntaxWindowValid(benchmark::State& state) {
    BM_CheckSyntaxWindow(state, Repeated(QStringLiteral("<div>\r\n"), QStringLiteral("</div>\r\n")));
}

// The same on the corpus pages of about 1 MB and 10 MB.
void BM_CheckSyntaxWindowCorpus(benchmark::State& state, const char* page) {
    bench::TimeWholePageCommand(
        state, page, [](frmMain& window) { window.FunctionDispatch(QStringLiteral("Syntax Checker")); });
}

void BM_Thumbnails500(benchmark::State& state) {
    QTemporaryDir folder;
    QImage photo(1600, 1200, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    for (int i = 0; i < 500; ++i)
        photo.save(folder.filePath(QStringLiteral("p%1.jpg").arg(i, 3, 10, QChar(u'0'))), "JPEG", 80);
    ThumbnailViewer viewer;
    viewer.resize(800, 600);
    for (auto _ : state)
        viewer.setPath(folder.path());
    state.counters["pictures"] = double(viewer.Records().size());
}

} // namespace

BENCHMARK_CAPTURE(BM_CheckSyntax, html_1m, "html-1m.html")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CheckSyntax, html_10m, "html-10m.html")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TidyErrors, html_1m, "html-1m.html")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_TidyErrors, html_10m, "html-10m.html")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CheckUnmatchedTags)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeerCheckValidTags)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CheckNearMissEndTags, script, "<script>", "</scripts>")
    ->Arg(36)
    ->Arg(144)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CheckNearMissEndTags, style, "<STYLE>", "</STYLE-x>")
    ->Arg(36)
    ->Arg(144)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CheckNearMissEndTags, textarea, "<textarea>", "</textareas>")
    ->Arg(36)
    ->Arg(144)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CheckNearMissEndTags, svg, "<svg>", "</svg-x>")
    ->Arg(36)
    ->Arg(144)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CheckNearMissEndTags, math, "<math>", "</mathml>")
    ->Arg(36)
    ->Arg(144)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckSyntaxWindowFindings)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PeerCheckSyntaxWindowValid)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_CheckSyntaxWindowCorpus, html_1m, "html-1m.html")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);
BENCHMARK_CAPTURE(BM_CheckSyntaxWindowCorpus, html_10m, "html-10m.html")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);
BENCHMARK(BM_Thumbnails500)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char** argv) {
    return bench::RunGuiBenchmarks(argc, argv);
}
