// Repaint and output costs of the property grid with a tag's worth of rows
// and with a long style-sheet rule, run offscreen.
#include "controls/PropertySheet.h"

#include "ColdCall.h"
#include "GuiBenchmarkMain.h"
#include "controls/PropertySheetOutput.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

// Refills the sheet from empty, so each benchmark starts with exactly `rows` rows; every seventh
// row from the fourth (i % 7 == 3) is a colour row holding "#336699", the others text rows.
void fill(PropertySheet& sheet, int rows) {
    const char* categories[] = {"Appearance",    "Attributes", "Data Binding",
                                "Miscellaneous", "Object",     "Events"};
    sheet.Clear();
    sheet.setTagName("IMG");
    // The category index i * 6 / rows spreads the rows evenly over the six categories in order:
    // with 30 rows, rows 0-4 fall in the first and 25-29 in the last, and i < rows keeps the index
    // at most 5.
    for (int i = 0; i < rows; ++i)
        sheet.Add(i % 7 == 3 ? ptColor : ptText, QStringLiteral("ATTRIBUTE%1").arg(i),
                  QStringLiteral("Description of attribute %1.").arg(i), categories[i * 6 / rows], QString(),
                  i % 7 == 3 ? QStringLiteral("#336699") : QStringLiteral("value %1").arg(i));
}

void BM_Repaint(benchmark::State& state) {
    PropertySheet sheet;
    sheet.resize(320, 600);
    fill(sheet, int(state.range(0)));
    sheet.SelectRow(3);
    bench::RunWithColdCall(state, "repaint" + std::to_string(state.range(0)), [&] { sheet.Refresh(); });
}
BENCHMARK(BM_Repaint)->Arg(30)->Arg(300)->Unit(benchmark::kMicrosecond);

void BM_Output(benchmark::State& state) {
    PropertySheet sheet;
    fill(sheet, int(state.range(0)));
    // The rows are fetched once, outside the timed call, so only building the output is measured.
    const auto& rows = sheet.model().rows();
    bench::RunWithColdCall(state, "output" + std::to_string(state.range(0)), [&] {
        // DoNotOptimize keeps the built result alive so the call cannot be dropped as unused.
        benchmark::DoNotOptimize(BuildPropertySheetOutput(rows, 3, {0, "IMG", "", false}));
    });
}
BENCHMARK(BM_Output)->Arg(30)->Arg(300)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunGuiBenchmarks(argc, argv);
}
