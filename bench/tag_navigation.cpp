// Select Current Tag Block, Goto Next/Previous Tag on real pages of about
// 100 KB and 1 MB made into the shapes that once took time growing with the
// square of the page: a <BR> at the end of every line (caret four lines above
// the end) and a list of items without end tags (caret in its last item).
// Each figure is the time of one command; linear when the 1 MB one is about
// ten times the 100 KB one.
#include "TagNavigationShapes.h"
#include "editor/EditorCommands.h"

#include <QCoreApplication>
#include <functional>

namespace {

using bench::Shape;
using bench::shapeFor;
using bench::Shapes;

void run(benchmark::State& state, const std::function<int(const Shape&)>& command) {
    const Shape& shape = shapeFor(int(state.range(0)), int(state.range(1)));
    if (shape.text.size() < 100)
        return state.SkipWithError("corpus missing: run bench/make-corpus.sh");
    for (auto _ : state)
        benchmark::DoNotOptimize(command(shape));
    state.SetLabel(bench::ShapeLabel(shape, int(state.range(1))));
}

void BM_SelectTagBlock(benchmark::State& state) {
    run(state, [](const Shape& s) { return editor::FindTagBlock(s.text, s.caret).length; });
}

void BM_GotoNextTag(benchmark::State& state) {
    run(state, [](const Shape& s) { return editor::NextTagCaret(s.text, s.caret); });
}

void BM_GotoPreviousTag(benchmark::State& state) {
    run(state, [](const Shape& s) { return editor::PreviousTagCaret(s.text, s.caret); });
}

BENCHMARK(BM_SelectTagBlock)->Apply(Shapes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GotoNextTag)->Apply(Shapes)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_GotoPreviousTag)->Apply(Shapes)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
