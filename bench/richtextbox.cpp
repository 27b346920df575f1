// A coloured document taken into the rich-text box (TextRTF set, shown and
// painted) and read back (TextRTF get), on real HTML of about 100 KB, 1 MB and
// 10 MB. Run bench/make-corpus.sh first.

#include "platform/RichTextBox.h"

#include "BenchCorpus.h"
#include "ColdCall.h"
#include "GuiBenchmarkMain.h"
#include "editor/Colorizer.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

// Which part of the box's work is timed: SetAndShow sets the text and lets it lay out and paint,
// ReadBack only gets the text back, RoundTrip does both in that order.
enum class Step { SetAndShow, ReadBack, RoundTrip };

void BM_Box(benchmark::State& state, const char* name, Step step) {
    const bench::CorpusFile file = bench::LoadCorpus(QString::fromLatin1(name));
    if (file.text.isEmpty()) {
        state.SkipWithError("corpus missing: run bench/make-corpus.sh");
        return;
    }
    // Colouring happens once, before timing, so the timed body measures only the box.
    const QString coloured = modMain::ColorizeRTF(bench::UncolouredRtf(file.text), 0, false);
    platform::RichTextBox box;
    box.resize(1000, 800);
    box.show();
    QApplication::processEvents();
    // The timed body for ReadBack never sets text, so the box is filled here, untimed.
    if (step == Step::ReadBack)
        box.SetTextRTF(coloured);
    // The label joins the file name and step number, so for example "html-1m.html1" for ReadBack
    // stays apart from "html-1m.html0" for SetAndShow.
    bench::RunWithColdCall(state, std::string(name) + std::to_string(int(step)), [&] {
        if (step != Step::ReadBack) {
            box.SetTextRTF(coloured);
            QApplication::processEvents(); // relayout and the first paint
        }
        if (step != Step::SetAndShow) {
            QString back = box.TextRTF();
            benchmark::DoNotOptimize(back);
        }
    });
    // Throughput counts the corpus file's bytes, not the longer coloured text's, so figures
    // compare across steps.
    state.SetBytesProcessed(state.iterations() * file.bytes);
}

} // namespace

// MinTime(2.0) keeps each case running for at least two seconds.
BENCHMARK_CAPTURE(BM_Box, set_and_show_100k, "html-100k.html", Step::SetAndShow)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK_CAPTURE(BM_Box, set_and_show_1m, "html-1m.html", Step::SetAndShow)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK_CAPTURE(BM_Box, set_and_show_10m, "html-10m.html", Step::SetAndShow)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK_CAPTURE(BM_Box, read_back_1m, "html-1m.html", Step::ReadBack)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK_CAPTURE(BM_Box, read_back_10m, "html-10m.html", Step::ReadBack)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK_CAPTURE(BM_Box, round_trip_100k, "html-100k.html", Step::RoundTrip)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK_CAPTURE(BM_Box, round_trip_1m, "html-1m.html", Step::RoundTrip)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK_CAPTURE(BM_Box, round_trip_10m, "html-10m.html", Step::RoundTrip)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

int main(int argc, char** argv) {
    return bench::RunGuiBenchmarks(argc, argv);
}
