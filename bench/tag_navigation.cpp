// Select Current Tag Block, Goto Next/Previous Tag on real pages of about
// 100 KB and 1 MB made into the shapes that once took time growing with the
// square of the page: a <BR> at the end of every line (caret four lines above
// the end) and a list of items without end tags (caret in its last item).
// Each figure is the time of one command; linear when the 1 MB one is about
// ten times the 100 KB one.
#include "BenchCorpus.h"
#include "editor/EditorCommands.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <benchmark/benchmark.h>
#include <functional>
#include <map>

namespace {

struct Shape {
    QString text;
    int caret = 0;
};

// The page's text without its tags in a body, "<BR>" before every line
// break, the caret four lines above the end.
Shape breaks(const QString& page) {
    QString plain = page;
    plain.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    plain.replace(QStringLiteral("\n"), QStringLiteral("<BR>\r\n"));
    Shape shape{QStringLiteral("<HTML><BODY>\r\n") + plain + QStringLiteral("</BODY></HTML>\r\n")};
    int at = int(shape.text.size());
    for (int i = 0; i < 5 && at > 0; ++i)
        at = int(shape.text.lastIndexOf(u'\n', at - 1));
    shape.caret = std::max(0, at - 2);
    return shape;
}

// A list of the page's lines as items without end tags, the caret in the last one.
Shape list(const QString& page) {
    Shape shape{QStringLiteral("<UL>\r\n")};
    for (const QStringView line : QStringView(page).split(u'\n'))
        shape.text += QStringLiteral("<LI>") + line.toString().toHtmlEscaped() + QStringLiteral("\r\n");
    shape.caret = int(shape.text.size()) - 2;
    shape.text += QStringLiteral("</UL>\r\n");
    return shape;
}

const Shape& shapeFor(int page, int kind) {
    static std::map<std::pair<int, int>, Shape> shapes;
    auto& shape = shapes[{page, kind}];
    if (shape.text.isEmpty()) {
        const QString text = bench::LoadCorpus(QString::fromLatin1(bench::kCorpusNames[page])).text;
        shape = kind == 0 ? breaks(text) : list(text);
    }
    return shape;
}

void run(benchmark::State& state, const std::function<int(const Shape&)>& command) {
    const Shape& shape = shapeFor(int(state.range(0)), int(state.range(1)));
    if (shape.text.size() < 100)
        return state.SkipWithError("corpus missing: run bench/make-corpus.sh");
    for (auto _ : state)
        benchmark::DoNotOptimize(command(shape));
    state.SetLabel(QStringLiteral("%1 KB, %2")
                       .arg(shape.text.size() / 1024)
                       .arg(state.range(1) == 0 ? "BR lines" : "LI list")
                       .toStdString());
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

// Pages 0 (100 KB) and 1 (1 MB), shapes 0 (BR lines) and 1 (LI list).
void Shapes(benchmark::internal::Benchmark* b) {
    for (int page : {0, 1})
        for (int kind : {0, 1})
            b->Args({page, kind});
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
