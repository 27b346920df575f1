// The table wizard on the largest data it takes: 999 rows of 50 columns.
// Import and markup of the file should stay under 1 s, a span change under
// 50 ms and a repaint of the sample grid under 16 ms; a megabyte data file
// loads through the window in under 1 s. Each has a peer in the
// same run: the plainest split of the same text, a span walk of a small
// grid, and a repaint of the same frame with nothing in it.
#include "Dev/Plugins/TableWizard/CellGrid.h"
#include "Dev/Plugins/TableWizard/ImportData.h"
#include "Dev/Plugins/TableWizard/SampleGrid.h"
#include "Dev/Plugins/TableWizard/TableMarkup.h"
#include "Dev/Plugins/TableWizard/frmTableWizard.h"
#include "bench/GuiBenchmarkMain.h"
#include "bench/LoadedMainWindow.h"
#include "platform/UiSeam.h"
#include "projects/PluginLibrary.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWebEngineView>
#include <functional>
#include <memory>

namespace {

constexpr int kRows = 999;
constexpr int kColumns = 50;

QString LargeCsv() {
    QStringList rows;
    for (int r = 1; r <= kRows; ++r) {
        QStringList cells;
        for (int c = 1; c <= kColumns; ++c)
            cells << QStringLiteral("Row %1 Column %2").arg(r).arg(c);
        rows << cells.join(u',');
    }
    return rows.join(QStringLiteral("\r\n"));
}

void BM_ImportAndMarkup(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.csv"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(LargeCsv().toUtf8());
    file.close();
    for (auto _ : state) {
        const ImportData::Loaded loaded = ImportData::ReadFile(path);
        const CellGrid grid = ImportData::ToGrid(ImportData::Parse(loaded.text, ImportData::Format::Comma));
        benchmark::DoNotOptimize(BuildTableHTML(grid, TableAttributes(), false));
    }
}
BENCHMARK(BM_ImportAndMarkup)->Unit(benchmark::kMillisecond);

void BM_PeerPlainSplit(benchmark::State& state) {
    const QString text = LargeCsv();
    for (auto _ : state) {
        qsizetype cells = 0;
        for (const QString& row : text.split(QStringLiteral("\r\n")))
            cells += row.split(u',').size();
        benchmark::DoNotOptimize(cells);
    }
}
BENCHMARK(BM_PeerPlainSplit)->Unit(benchmark::kMillisecond);

// A span change as the window makes it: the change, then both span limits.
void SpanChange(benchmark::State& state, int columns, int rows) {
    CellGrid grid(columns, rows);
    int span = 1;
    for (auto _ : state) {
        span = span == 1 ? columns : 1;
        grid.SetColspan(1, 1, span);
        grid.SetRowspan(1, 1, span == 1 ? 1 : rows);
        benchmark::DoNotOptimize(grid.MaxColspan(1, 1) + grid.MaxRowspan(1, 1));
    }
}
void BM_SpanChange(benchmark::State& state) {
    SpanChange(state, kColumns, kRows);
}
void BM_PeerSpanChangeSmall(benchmark::State& state) {
    SpanChange(state, 2, 2);
}
BENCHMARK(BM_SpanChange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeerSpanChangeSmall)->Unit(benchmark::kMicrosecond);

void Repaint(benchmark::State& state, int columns, int rows) {
    const CellGrid grid(columns, rows);
    const QPoint selected(1, 1);
    SampleGrid sample(grid, selected, nullptr);
    sample.resize(291, 152);
    QImage target(sample.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        sample.render(&target);
}
void BM_SampleRepaint(benchmark::State& state) {
    Repaint(state, kColumns, kRows);
}
void BM_PeerRepaintOneCell(benchmark::State& state) {
    Repaint(state, 1, 1);
}
BENCHMARK(BM_SampleRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeerRepaintOneCell)->Unit(benchmark::kMillisecond);

// One line of 160,000 fields: the import must refuse it (more than 999
// columns) at once, comma-delimited as fast as TAB-delimited; and the
// largest accepted data cut both ways.
QString WideLine(QChar delimiter) {
    QString line;
    for (int c = 1; c <= 160000; ++c)
        line += QStringLiteral("c%1").arg(c) + delimiter;
    line.chop(1);
    return line;
}

void Parse(benchmark::State& state, const QString& text, ImportData::Format format) {
    QString warning;
    for (auto _ : state)
        warning = ImportData::Parse(text, format).warning;
    state.counters["refused"] = warning == ImportData::kTooLarge ? 1 : 0;
}
void BM_RefuseWideLineComma(benchmark::State& state) {
    Parse(state, WideLine(u','), ImportData::Format::Comma);
}
void BM_PeerRefuseWideLineTab(benchmark::State& state) {
    Parse(state, WideLine(u'\t'), ImportData::Format::Tab);
}
void BM_ParseLargestComma(benchmark::State& state) {
    Parse(state, LargeCsv(), ImportData::Format::Comma);
}
void BM_PeerParseLargestTab(benchmark::State& state) {
    Parse(state, LargeCsv().replace(u',', u'\t'), ImportData::Format::Tab);
}
BENCHMARK(BM_RefuseWideLineComma)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeerRefuseWideLineTab)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseLargestComma)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeerParseLargestTab)->Unit(benchmark::kMillisecond);

// A data file of a megabyte loaded through the wizard's window, from Next
// on the source page until the window has caught up (the data page shown
// with its box painted, or the refusal given): one line of 1 MB of
// comma-delimited fields (refused), and 999 lines of 60 fields (taken and
// shown). Should stay under a second. The peer reads the same file.
QString MegabyteLine() {
    QString line;
    for (int c = 1; line.size() < 1024 * 1024; ++c)
        line += QStringLiteral("Field %1,").arg(c);
    line.chop(1);
    return line;
}

QString MegabyteOfLines() {
    QStringList rows;
    for (int r = 1; r <= kRows; ++r) {
        QStringList cells;
        for (int c = 1; c <= 60; ++c)
            cells << QStringLiteral("R%1 C%2 cell value").arg(r).arg(c);
        rows << cells.join(u',');
    }
    return rows.join(QStringLiteral("\r\n"));
}

QString WriteDataFile(const QTemporaryDir& dir, const QString& text) {
    const QString path = dir.filePath(QStringLiteral("data.csv"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text.toUtf8());
    return path;
}

QPushButton& Button(QWidget& window, const QString& caption) {
    for (QPushButton* found : window.findChildren<QPushButton*>())
        if (found->text() == caption)
            return *found;
    std::abort();
}

void LoadThroughWindow(benchmark::State& state, const QString& text) {
    QTemporaryDir dir;
    const QString path = WriteDataFile(dir, text);
    platform::ScriptedUi ui;
    frmTableWizard window;
    window.show();
    window.findChild<QRadioButton*>(QStringLiteral("opgImport3"))->setChecked(true);
    window.findChild<QLineEdit*>(QStringLiteral("txtFile"))->setText(path);
    auto* data = window.findChild<QPlainTextEdit*>(QStringLiteral("txtData"));
    QApplication::processEvents();
    bool shown = false;
    bench::HeldRounds rounds;
    for (auto _ : state) {
        rounds.Round([&] {
            Button(window, QStringLiteral("&Next >")).click();
            QApplication::processEvents();
            data->viewport()->repaint();
        });
        state.PauseTiming();
        shown = data->isVisible();
        if (shown)
            Button(window, QStringLiteral("< &Previous")).click();
        data->clear();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["shown"] = shown ? 1 : 0;
    state.counters["cpu_ms"] = benchmark::Counter(rounds.cpu, benchmark::Counter::kAvgIterations);
    state.counters["held_ms"] = rounds.held;
    state.counters["refused"] = double(ui.messages().size()) / double(state.iterations());
}
void BM_LoadMegabyteLineInWindow(benchmark::State& state) {
    LoadThroughWindow(state, MegabyteLine());
}
void BM_LoadMegabyteOfLinesInWindow(benchmark::State& state) {
    LoadThroughWindow(state, MegabyteOfLines());
}
// Next on a page of the wizard holding the megabyte of lines, from the click
// until the window has caught up (the next page shown and painted); `before`
// Next clicks lead to that page, and Previous goes back after each round.
void TimeNextWithMegabyte(benchmark::State& state, int before) {
    QTemporaryDir dir;
    const QString path = WriteDataFile(dir, MegabyteOfLines());
    platform::ScriptedUi ui;
    frmTableWizard window;
    window.show();
    window.findChild<QRadioButton*>(QStringLiteral("opgImport3"))->setChecked(true);
    window.findChild<QLineEdit*>(QStringLiteral("txtFile"))->setText(path);
    for (int i = 0; i < before; ++i) {
        Button(window, QStringLiteral("&Next >")).click();
        QApplication::processEvents();
    }
    bench::HeldRounds rounds;
    for (auto _ : state) {
        rounds.Round([&] {
            Button(window, QStringLiteral("&Next >")).click();
            QApplication::processEvents();
            window.repaint();
        });
        state.PauseTiming();
        Button(window, QStringLiteral("< &Previous")).click();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["columns"] = window.findChild<QScrollBar*>(QStringLiteral("vsbColumns"))->value();
    state.counters["cpu_ms"] = benchmark::Counter(rounds.cpu, benchmark::Counter::kAvgIterations);
    state.counters["held_ms"] = rounds.held;
}
// The data cut into the grid's cells (the setup page shown).
void BM_CutMegabyteOfLinesInWindow(benchmark::State& state) {
    TimeNextWithMegabyte(state, 1);
}
// The table's markup written for the preview (the preview page shown).
void BM_PreviewMegabyteOfLinesInWindow(benchmark::State& state) {
    TimeNextWithMegabyte(state, 4);
}
BENCHMARK(BM_CutMegabyteOfLinesInWindow)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PreviewMegabyteOfLinesInWindow)->Unit(benchmark::kMillisecond)->Iterations(3);

// Lets the window turn until `done` holds (or a minute has gone), then a
// little longer, so what the turns brought is watched too.
void TurnUntil(const std::function<bool()>& done) {
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    bench::WaitTurns(300);
}

// The wizard as the program runs it, from Tools with its host: the start,
// from the command until the window has been shown a while
// (`start_held_ms`; `shown_held_ms` from the window's showing, while the
// user would look at the first step), and Next on the cell page with the megabyte of lines
// until the preview has loaded and been drawn (`held_ms`; `first_held_ms`
// the first round, the view's first show). The wizard's library comes from
// the folder TAMVEX_BENCH_PLUGINS names when set (another build's, in the
// same program), else from this build's.
void BM_PreviewMegabyteOfLinesThroughProgram(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = WriteDataFile(dir, MegabyteOfLines());
    static auto* loaded = new bench::LoadedMainWindow(QSize(1000, 720));
    PluginLibrary::SetFolder(qEnvironmentVariable("TAMVEX_BENCH_PLUGINS"));
    platform::ScriptedUi ui;
    auto started = std::make_unique<bench::LongestTurn>();
    double startHeld = 0;
    double shownHeld = 0;
    double firstHeld = 0;
    bool loadedPage = false;
    bench::HeldRounds rounds;
    ui.onDialog([&](QDialog& window) {
        window.show();
        {
            bench::LongestTurn shown;
            bench::WaitTurns(1500);
            shownHeld = shown.ms();
        }
        startHeld = started->ms();
        started.reset();
        window.findChild<QRadioButton*>(QStringLiteral("opgImport3"))->setChecked(true);
        window.findChild<QLineEdit*>(QStringLiteral("txtFile"))->setText(path);
        for (int i = 0; i < 4; ++i) {
            Button(window, QStringLiteral("&Next >")).click();
            bench::WaitTurns(100);
        }
        auto* view = window.findChild<QWebEngineView*>(QStringLiteral("brwWebBrowser"));
        QObject::connect(view, &QWebEngineView::loadFinished, [&loadedPage] { loadedPage = true; });
        for (auto _ : state) {
            loadedPage = false;
            rounds.Round([&] {
                Button(window, QStringLiteral("&Next >")).click();
                TurnUntil([&] { return loadedPage; });
            });
            if (firstHeld == 0)
                firstHeld = rounds.held;
            state.PauseTiming();
            Button(window, QStringLiteral("< &Previous")).click();
            bench::WaitTurns(100);
            state.ResumeTiming();
        }
        Button(window, QStringLiteral("&Cancel")).click();
        return window.result();
    });
    loaded->window->FunctionDispatch(QStringLiteral("Table Wizard"));
    state.counters["loaded"] = loadedPage ? 1 : 0;
    state.counters["start_held_ms"] = startHeld;
    state.counters["shown_held_ms"] = shownHeld;
    state.counters["first_held_ms"] = firstHeld;
    state.counters["held_ms"] = rounds.held;
}
BENCHMARK(BM_PreviewMegabyteOfLinesThroughProgram)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PeerReadMegabyteFile(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = WriteDataFile(dir, MegabyteOfLines());
    for (auto _ : state)
        benchmark::DoNotOptimize(ImportData::ReadFile(path));
}
BENCHMARK(BM_LoadMegabyteLineInWindow)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LoadMegabyteOfLinesInWindow)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PeerReadMegabyteFile)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunGuiBenchmarks(argc, argv);
}
