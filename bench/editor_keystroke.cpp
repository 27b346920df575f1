// Cost of one typed character in the source editor on a real 1 MB HTML page,
// and of recolouring that whole page; and ten recolourings of a 10 MB page
// (the same page ten times over), each after a change of colours, in time and
// memory, with the user's edits kept for undo against a page without any.
//
// The page is the file named by TAMVEX_BENCH_HTML, or else whole pages of the
// Node.js API documentation (Debian package nodejs-doc) joined until about
// 1 MB. Figures: median and 99th percentile per keystroke in ms.

#include "ColdCall.h"
#include "GuiBenchmarkMain.h"
#include "NodeDocsPage.h"
#include "editor/CaretContext.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "editor/SyntaxScheme.h"
#include "platform/RichTextBox.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <random>

namespace {

const QString& corpus() {
    static const QString text = bench::LoadNodeDocsPage();
    return text;
}

// A key pressed and released, as the window system delivers it.
void keyClick(QWidget* target, int key, Qt::KeyboardModifiers mods, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(target, &release);
}

void typeText(QWidget* target, const QString& text) {
    for (const QChar ch : text)
        keyClick(target, ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
}

void report(benchmark::State& state, const char* key, const std::vector<double>& ms) {
    bench::ReportCold(state, key, ms.empty() ? 0 : ms.front());
    state.counters["median_ms"] = bench::Percentile(ms, 0.5);
    state.counters["p99_ms"] = bench::Percentile(ms, 0.99);
    state.counters["chars"] = static_cast<double>(corpus().size());
}

// The analysis alone, at random carets.
void BM_CaretAnalysis(benchmark::State& state) {
    const std::u16string text = corpus().toStdU16String();
    std::mt19937 rng(7);
    std::vector<double> ms;
    for (auto _ : state) {
        const int caret = static_cast<int>(rng() % text.size());
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(editor::AnalyseCaret(text, caret, editor::DocHtml));
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    report(state, "CaretAnalysis", ms);
}
BENCHMARK(BM_CaretAnalysis)->Iterations(2000);

struct Editor {
    QWidget window;
    RTFEditor* editor;

    Editor() {
        window.resize(900, 700);
        editor = new RTFEditor(&window);
        editor->setGeometry(0, 0, 900, 700);
        editor->setILB(new IconListBox(&window));
        window.show();
        editor->SetText(corpus());
        editor->RefreshColoring();
        editor->textBox()->setFocus();
    }
};

// One typed letter in the middle of the page: key handling, typing colour,
// the insertion, the change notice and the caret analysis it triggers.
void BM_TypedCharacter(benchmark::State& state) {
    Editor e;
    const int middle = e.editor->TextLen() / 2;
    e.editor->SetSelStart(e.editor->Text().indexOf(QLatin1Char(' '), middle) + 1);
    std::vector<double> ms;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        keyClick(e.editor->textBox(), Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QCoreApplication::processEvents();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    report(state, "TypedCharacter", ms);
}
BENCHMARK(BM_TypedCharacter)->Iterations(500)->Unit(benchmark::kMillisecond);

// A blank typed after a new tag name inside a text: the tag is rewritten in
// its category's look.
void BM_TypedBlankRecoloursTag(benchmark::State& state) {
    Editor e;
    const int middle = e.editor->TextLen() / 2;
    e.editor->SetSelStart(e.editor->Text().indexOf(QLatin1Char(' '), middle) + 1);
    std::vector<double> ms;
    for (auto _ : state) {
        state.PauseTiming();
        keyClick(e.editor->textBox(), Qt::Key_Less, Qt::ShiftModifier, QStringLiteral("<"));
        typeText(e.editor->textBox(), QStringLiteral("td"));
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        keyClick(e.editor->textBox(), Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        state.PauseTiming();
        keyClick(e.editor->textBox(), Qt::Key_Greater, Qt::ShiftModifier, QStringLiteral(">"));
        state.ResumeTiming();
    }
    report(state, "TypedBlankRecoloursTag", ms);
}
BENCHMARK(BM_TypedBlankRecoloursTag)->Iterations(100)->Unit(benchmark::kMillisecond);

void BM_RefreshColoring(benchmark::State& state) {
    Editor e;
    std::vector<double> ms;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        e.editor->RefreshColoring();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    report(state, "RefreshColoring", ms);
}
BENCHMARK(BM_RefreshColoring)->Iterations(5)->Unit(benchmark::kMillisecond);

// Recolouring after a typed letter, so that the page has undo steps to keep;
// with `state.range(0)` the text entry's colour changes first, and every
// character takes another look.
void BM_RefreshColoringAfterEdit(benchmark::State& state) {
    Editor e;
    e.editor->SetSelStart(e.editor->Text().indexOf(QLatin1Char(' '), e.editor->TextLen() / 2) + 1);
    SyntaxScheme& scheme = modMain::CurrentSyntaxScheme();
    const SyntaxSchemeEntry text = scheme[SyntaxScheme::Text];
    std::vector<double> ms;
    for (auto _ : state) {
        state.PauseTiming();
        keyClick(e.editor->textBox(), Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        if (state.range(0) != 0)
            scheme.SetEntry(SyntaxScheme::Text, text.Bold, text.Italic,
                            scheme[SyntaxScheme::Text].Color == text.Color ? 0x008000 : text.Color);
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        e.editor->RefreshColoring();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    scheme.SetEntry(SyntaxScheme::Text, text.Bold, text.Italic, text.Color);
    report(state, state.range(0) != 0 ? "RefreshColoringNewColoursAfterEdit" : "RefreshColoringAfterEdit",
           ms);
}
BENCHMARK(BM_RefreshColoringAfterEdit)->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond);

// A line of /proc/self/status ("VmRSS", "VmHWM") in MB.
double statusMb(const char* key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(line.indexOf(':') + 1).trimmed().split(' ').front().toDouble() / 1024;
    }
    return 0;
}

// Ten recolourings, each after the text entry's colour changed; with
// `state.range(0)` a letter is typed first, so the user's edit is kept for
// undo (and Ctrl+Z afterwards takes it back), otherwise the page has no undo
// steps and is coloured anew, as every recolouring was before undo was kept.
// Run each argument in a process of its own: the peak is the process's.
void BM_TenRecolouringsOf10MB(benchmark::State& state) {
    const bool edited = state.range(0) != 0;
    SyntaxScheme& scheme = modMain::CurrentSyntaxScheme();
    const SyntaxSchemeEntry text = scheme[SyntaxScheme::Text];
    std::vector<double> ms;
    double before = 0;
    double afterFirst = 0;
    double after = 0;
    double undoMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QWidget window;
        window.resize(900, 700);
        auto* editor = new RTFEditor(&window);
        editor->setGeometry(0, 0, 900, 700);
        editor->setILB(new IconListBox(&window));
        window.show();
        editor->LoadText(corpus().repeated(10));
        if (edited) {
            editor->SetSelStart(editor->Text().indexOf(QLatin1Char(' '), editor->TextLen() / 2) + 1);
            keyClick(editor->textBox(), Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        }
        QCoreApplication::processEvents();
        before = statusMb("VmRSS");
        state.ResumeTiming();
        for (int i = 0; i < 10; ++i) {
            scheme.SetEntry(SyntaxScheme::Text, text.Bold, text.Italic, i % 2 == 0 ? 0x008000 : text.Color);
            const auto t0 = std::chrono::steady_clock::now();
            editor->RefreshColoring();
            QCoreApplication::processEvents();
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            if (i == 0)
                afterFirst = statusMb("VmRSS");
        }
        state.PauseTiming();
        after = statusMb("VmRSS");
        const auto t0 = std::chrono::steady_clock::now();
        editor->Undo();
        undoMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        scheme.SetEntry(SyntaxScheme::Text, text.Bold, text.Italic, text.Color);
        state.ResumeTiming();
    }
    report(state, edited ? "TenRecolouringsKeepingUndo" : "PeerTenRecolouringsAnew", ms);
    state.counters["chars"] = static_cast<double>(corpus().size() * 10);
    state.counters["rss_before_MB"] = before;
    state.counters["rss_after_first_MB"] = afterFirst;
    state.counters["rss_after_MB"] = after;
    state.counters["peak_MB"] = statusMb("VmHWM");
    state.counters["undo_ms"] = undoMs;
}
BENCHMARK(BM_TenRecolouringsOf10MB)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunGuiBenchmarks(argc, argv);
}
