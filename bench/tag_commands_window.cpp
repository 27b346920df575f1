// The tag commands as the user gives them, through the main window's editor
// on real pages of about 100 KB and 1 MB: Select Current Tag, Select Current
// Tag Block and Goto Next/Previous Tag, each with the caret analysis and the
// selection it sets; the pages are those of bench_tag_navigation (a <BR> at
// the end of every line, caret in the fourth "<BR>" above the end, and a list
// of items without end tags, caret in its last item). Beside them, the Script
// Outline's load (its file read, its elements taken apart, the tree filled)
// from outline files of about 100 KB and 1 MB, the shipped one repeated.
// Each figure is the time of one command; linear when the 1 MB one is about
// ten times the 100 KB one.
#include "GuiBenchmarkMain.h"
#include "LoadedMainWindow.h"
#include "TagNavigationShapes.h"
#include "controls/IconResources.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "panes/ScriptOutline.h"

#include <QFile>
#include <QTreeWidget>
#include <functional>
#include <utility>

namespace {

using bench::Shape;
using bench::shapeFor;
using bench::Shapes;

// One loaded main window for every run, closed before the application ends.
bench::LoadedMainWindow* loaded = nullptr;

frmMain& window() {
    if (!loaded) {
        loaded = new bench::LoadedMainWindow(QSize(1000, 720));
        qAddPostRoutine([] { delete std::exchange(loaded, nullptr); });
    }
    return *loaded->window;
}

void run(benchmark::State& state, const std::function<void(RTFEditor&)>& command) {
    const Shape& shape = shapeFor(int(state.range(0)), int(state.range(1)));
    if (shape.text.size() < 100)
        return state.SkipWithError("corpus missing: run bench/make-corpus.sh");
    RTFEditor& editor = *window().rtbText();
    editor.SetText(shape.text);
    for (auto _ : state) {
        state.PauseTiming();
        editor.SetSelStart(shape.caret);
        state.ResumeTiming();
        command(editor);
    }
    state.SetLabel(bench::ShapeLabel(shape, int(state.range(1))));
}

void BM_SelectTag(benchmark::State& state) {
    run(state, [](RTFEditor& e) { e.SelectTag(); });
}

void BM_SelectTagBlock(benchmark::State& state) {
    run(state, [](RTFEditor& e) { e.SelectTagBlock(); });
}

void BM_GotoNextTag(benchmark::State& state) {
    run(state, [](RTFEditor& e) { e.GotoNextTag(); });
}

void BM_GotoPreviousTag(benchmark::State& state) {
    run(state, [](RTFEditor& e) { e.GotoPreviousTag(); });
}

// The shipped outline's elements repeated to about `bytes`, in a file.
QString outlineFile(const QTemporaryDir& dir, qsizetype bytes) {
    QFile shipped(modMain::ProgramPath() + QStringLiteral("data/script.dat"));
    if (!shipped.open(QIODevice::ReadOnly))
        return QString();
    QByteArray body = shipped.readAll();
    body = body.mid(body.indexOf("-->") + 3);
    QByteArray out;
    while (out.size() < bytes)
        out += body;
    const QString path = dir.filePath(QStringLiteral("script-%1.dat").arg(bytes));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size())
        return QString();
    return path;
}

void BM_ScriptOutlineLoad(benchmark::State& state) {
    window();
    QTemporaryDir dir;
    const QString path = outlineFile(dir, state.range(0) == 0 ? 100 * 1024 : 1024 * 1024);
    if (path.isEmpty())
        return state.SkipWithError("the shipped script outline cannot be read");
    int elements = 0;
    for (auto _ : state) {
        QTreeWidget tree;
        const QList<panes::ScriptElement> parsed =
            panes::ParseScriptOutline(panes::ReadScriptOutlineFile(path));
        panes::FillScriptTree(tree, parsed,
                              [](const QString& image) { return QIcon(controls::LoadIconResource(image)); });
        elements = int(parsed.size());
        state.PauseTiming();
        tree.clear();
        state.ResumeTiming();
    }
    state.SetLabel(
        QStringLiteral("%1 KB, %2 elements").arg(QFile(path).size() / 1024).arg(elements).toStdString());
}

BENCHMARK(BM_SelectTag)->Apply(Shapes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SelectTagBlock)->Apply(Shapes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GotoNextTag)->Apply(Shapes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GotoPreviousTag)->Apply(Shapes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ScriptOutlineLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    return bench::RunGuiBenchmarks(argc, argv);
}
