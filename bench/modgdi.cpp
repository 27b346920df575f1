// Drawing toolkit costs on a control-sized image: the lines of a property
// grid page, a tab strip repaint and an owner-drawn menu item.
#include "core/modGDI.h"

#include "ColdCall.h"
#include "GuiBenchmarkMain.h"
#include "controls/EdgedTab.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

void BM_GridLines(benchmark::State& state) {
    QImage image(400, 600, QImage::Format_RGB32);
    QPainter dc(&image);
    bench::RunWithColdCall(state, "grid", [&] {
        // One page of grid rows: a horizontal and a vertical line a row.
        for (int y = 0; y < 600; y += 16) {
            modGDI::DrawLine(dc, 0, y, 400, y, -modGDI::COLOR_BTNFACE);
            modGDI::DrawLine(dc, 150, y, 150, y + 16, -modGDI::COLOR_BTNFACE);
        }
    });
    state.SetItemsProcessed(state.iterations() * 76);
}
BENCHMARK(BM_GridLines);

void BM_FillAndText(benchmark::State& state) {
    QImage image(400, 20, QImage::Format_RGB32);
    QPainter dc(&image);
    bench::RunWithColdCall(state, "fill", [&] {
        modGDI::FillRectColor(dc, 0, 0, 399, 19, -modGDI::COLOR_HIGHLIGHT);
        modGDI::DrawTextAt(dc, 21, 3, "&Open...", -modGDI::COLOR_HIGHLIGHTTEXT, false);
    });
}
BENCHMARK(BM_FillAndText);

void BM_TabStripRefresh(benchmark::State& state) {
    EdgedTab strip;
    for (const char* name : {"General", "Text", "Tables", "Frames", "Lists", "Forms", "Script", "ASP"})
        strip.Add(name, name);
    strip.resize(800, 22);
    bench::RunWithColdCall(state, "tabs", [&] { strip.Refresh(); });
}
BENCHMARK(BM_TabStripRefresh);

} // namespace

int main(int argc, char** argv) {
    return bench::RunGuiBenchmarks(argc, argv);
}
