// Reading a large image map: 10,000 areas (rectangles, circles and 64-point
// polygons) read from a .map file into the image-map editor and painted
// once over a real picture, beside python3's html.parser taking the same
// AREA attributes out of the same file; one repaint of the canvas with all
// of them; and a pointer move over them.
//
// Run: build/bench/bench_mapper_source --benchmark_repetitions=5
//      --benchmark_report_aggregates_only=true

#include "Dev/TQMapper/MapCanvas.h"
#include "Dev/TQMapper/MapFile.h"
#include "Dev/TQMapper/MapSourceReader.h"
#include "Dev/TQMapper/frmMapper.h"
#include "GuiBenchmarkMain.h"
#include "LoadedMainWindow.h"
#include "core/Settings.h"
#include "platform/UiSeam.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QProcess>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

const char* const kPicture = "/usr/share/doc/nodejs/contributing/doc_img/youtube-stream-analytics.png";
constexpr int kAreas = 10000;

// A map of `areas` areas spread over an 866 by 792 picture, or of as many as
// make `bytes` characters.
QString largeMap(int areas = kAreas, qsizetype bytes = 0) {
    QString text = QStringLiteral("<MAP NAME=\"large\">\r\n");
    for (int i = 0; bytes ? text.size() < bytes : i < areas; ++i) {
        const int x = (i * 37) % 800;
        const int y = (i * 53) % 740;
        text += QStringLiteral("\t<AREA SHAPE=\"");
        if (i % 3 == 0) {
            text += QStringLiteral("Rect\" COORDS=\"%1, %2, %3, %4\"").arg(x).arg(y).arg(x + 40).arg(y + 30);
        } else if (i % 3 == 1) {
            text += QStringLiteral("Circle\" COORDS=\"%1, %2, 20\"").arg(x + 20).arg(y + 20);
        } else {
            text += QStringLiteral("Poly\" COORDS=\"");
            for (int p = 0; p < 64; ++p)
                text +=
                    QStringLiteral("%1%2, %3").arg(p ? ", " : "").arg(x + (p % 8) * 6).arg(y + (p / 8) * 6);
            text += u'"';
        }
        text += QStringLiteral(" HREF=\"page%1.html\" ALT=\"area %1\" onMouseOver=\"show(%1)\">\r\n").arg(i);
    }
    return text + QStringLiteral("</MAP>");
}

struct Fixture {
    Fixture() : window(QString(), QDir::currentPath()) {
        modMain::BindSettings(platform::Program::TQMapper);
        path = dir.path() + "/large.map";
        MapFile::Write(path, largeMap(), platform::TextEncoding::Utf8);
        // A canvas of about 1264 by 650 pixels, showing most of the picture.
        modMain::SaveRegEntry(2020, QStringLiteral("Splitter1"), 700);
        window.Form_Load();
        window.imgImage.Picture = QImage(QString::fromLatin1(kPicture));
        window.imgImage.Size = window.imgImage.Picture.size();
        window.show();
        window.resize(1280, 900);
        window.Form_Resize();
    }
    void read(const QString& file) {
        window.lvwAreas()->clear();
        window.Model().ClearAreas();
        window.Model().ParseMapSource(MapFile::Read(file).text);
    }
    void read() { read(path); }
    platform::ScriptedUi ui;
    QTemporaryDir dir;
    QString path;
    frmMapper window;
};

// Made once and never destroyed: its window must not outlive the
// application, which ends first.
Fixture& fixture() {
    static Fixture* f = new Fixture;
    return *f;
}

void BM_ReadAndFirstPaint(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state)
        f.read();
    state.counters["areas"] = f.window.Model().AreaCount();
    state.counters["rows"] = f.window.lvwAreas()->topLevelItemCount();
}
BENCHMARK(BM_ReadAndFirstPaint)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same read of a map text of 1 MB and of 10 MB: the time grows in step
// with the text.
void BM_ReadMapOfSize(benchmark::State& state) {
    Fixture& f = fixture();
    const QString path = f.dir.path() + QStringLiteral("/sized.map");
    MapFile::Write(path, largeMap(0, state.range(0)), platform::TextEncoding::Utf8);
    for (auto _ : state)
        f.read(path);
    state.counters["areas"] = f.window.Model().AreaCount();
    f.read();
}
BENCHMARK(BM_ReadMapOfSize)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The file of a map of `bytes` characters, written once.
QString sizedMap(Fixture& f, qsizetype bytes) {
    const QString path = f.dir.path() + QStringLiteral("/sized%1.map").arg(bytes);
    if (!QFileInfo::exists(path))
        MapFile::Write(path, largeMap(0, bytes), platform::TextEncoding::Utf8);
    return path;
}

// A command of the window on a map of the state's size in characters: the
// main thread's cpu and the longest the window went without a turn.
void TimeMapCommand(benchmark::State& state, const std::function<void(Fixture&, const QString&)>& command) {
    Fixture& f = fixture();
    const QString path = sizedMap(f, state.range(0));
    bench::HeldRounds rounds;
    for (auto _ : state)
        rounds.Round([&] { command(f, path); });
    state.counters["areas"] = f.window.Model().AreaCount();
    state.counters["cpu_ms"] = benchmark::Counter(rounds.cpu, benchmark::Counter::kAvgIterations);
    state.counters["held_ms"] = rounds.held;
}

// Maps of 1 MB and 10 MB, each command run three times for the median.
void BothSizes(benchmark::internal::Benchmark* b) {
    b->Arg(1000000)
        ->Arg(10000000)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(1)
        ->Repetitions(3);
}

// A box's answer as the user gives it: while the box is up the window's
// thread turns in the box's own loop, so making the box and closing it fall
// in turns of their own, as they do for a box shown.
int answeredAfterATurn(int answer) {
    QCoreApplication::processEvents();
    return answer;
}

// File > Open of the map: read, areas listed, the source noted as saved.
void BM_OpenMapOfSize(benchmark::State& state) {
    TimeMapCommand(state, [](Fixture& f, const QString& path) {
        if (f.window.HasUnsavedChanges())
            f.ui.answer(platform::vbNo); // the map before is not saved
        f.ui.onDialog([path](QDialog& dialog) {
            dynamic_cast<QFileDialog&>(dialog).selectFile(path);
            return answeredAfterATurn(QDialog::Accepted);
        });
        f.window.ExecuteCommand(QStringLiteral("Open Image Map"));
    });
}
BENCHMARK(BM_OpenMapOfSize)->Apply(BothSizes);

// View Source on the map opened, up to its window shown (closed at once).
void BM_ViewSourceOfSize(benchmark::State& state) {
    Fixture& f = fixture();
    f.read(sizedMap(f, state.range(0)));
    TimeMapCommand(state, [](Fixture& f, const QString&) {
        f.ui.onDialog([](QDialog&) { return answeredAfterATurn(QDialog::Accepted); });
        f.window.ExecuteCommand(QStringLiteral("View Source"));
    });
    f.read();
}
BENCHMARK(BM_ViewSourceOfSize)->Apply(BothSizes);

// Save As of the map opened into a file of its own (removed first, so no
// question is asked): the source written and the file replaced.
void BM_SaveMapOfSize(benchmark::State& state) {
    Fixture& f = fixture();
    f.read(sizedMap(f, state.range(0)));
    const QString saved = f.dir.path() + QStringLiteral("/saved.map");
    TimeMapCommand(state, [saved](Fixture& f, const QString&) {
        QFile::remove(saved);
        f.ui.onDialog([saved](QDialog& dialog) {
            dynamic_cast<QFileDialog&>(dialog).selectFile(saved);
            return answeredAfterATurn(QDialog::Accepted);
        });
        f.window.ExecuteCommand(QStringLiteral("Save Image Map"));
    });
    if (QFileInfo(saved).size() < state.range(0) / 2)
        state.SkipWithError("the map was not saved");
    f.read();
}
BENCHMARK(BM_SaveMapOfSize)->Apply(BothSizes);

// One area's HREF changed, then whether the map holds unsaved changes (what
// New, Open and closing the window ask first).
void BM_UnsavedChangesOfSize(benchmark::State& state) {
    Fixture& f = fixture();
    if (f.window.HasUnsavedChanges())
        f.ui.answer(platform::vbNo);
    f.ui.onDialog([path = sizedMap(f, state.range(0))](QDialog& dialog) {
        dynamic_cast<QFileDialog&>(dialog).selectFile(path);
        return int(QDialog::Accepted);
    });
    f.window.ExecuteCommand(QStringLiteral("Open Image Map"));
    TimeMapCommand(state, [](Fixture& f, const QString&) {
        f.window.Model().Area(f.window.Model().AreaCount() / 2).Href += u'x';
        if (!f.window.HasUnsavedChanges())
            std::abort(); // the change was missed
    });
    f.read();
}
BENCHMARK(BM_UnsavedChangesOfSize)->Apply(BothSizes);

// The first area selected in the list and deleted: every area after it
// moves down one number.
void BM_DeleteFirstAreaOfSize(benchmark::State& state) {
    Fixture& f = fixture();
    f.read(sizedMap(f, state.range(0)));
    TimeMapCommand(state, [](Fixture& f, const QString&) {
        f.window.lvwAreas()->clearSelection();
        f.window.lvwAreas()->topLevelItem(0)->setSelected(true);
        f.window.ExecuteCommand(QStringLiteral("Delete"));
    });
    f.read();
}
BENCHMARK(BM_DeleteFirstAreaOfSize)->Apply(BothSizes);

void BM_Repaint(benchmark::State& state) {
    Fixture& f = fixture();
    if (f.window.Model().AreaCount() != kAreas)
        f.read();
    for (auto _ : state)
        f.window.picImage_Refresh();
    state.counters["canvas_px"] = f.window.picImage()->width() * f.window.picImage()->height();
}
BENCHMARK(BM_Repaint)->Unit(benchmark::kMillisecond)->UseRealTime();

// One pointer move with the Pointer tool, alternating between empty ground
// (both passes over all areas find nothing) and the body of one more area
// drawn right of the others (the handle pass finds nothing there), so the
// highlight changes and every move repaints the canvas.
void BM_PointerMove(benchmark::State& state) {
    Fixture& f = fixture();
    if (f.window.Model().AreaCount() != kAreas)
        f.read();
    f.window.Model().ParseMapSource(
        QStringLiteral("<MAP><AREA SHAPE=\"Rect\" COORDS=\"900, 100, 1200, 500\"></MAP>"));
    bool overArea = false;
    for (auto _ : state) {
        overArea = !overArea;
        f.window.picImage_MouseMove(overArea ? 1050 : 1000, overArea ? 300 : 600);
        if (f.window.Model().HighlightedArea != (overArea ? kAreas + 1 : 0))
            state.SkipWithError("the highlight did not follow the pointer");
    }
    state.counters["areas"] = f.window.Model().AreaCount();
}
BENCHMARK(BM_PointerMove)->Unit(benchmark::kMillisecond)->UseRealTime();

// The peer: html.parser takes every AREA tag's attributes out of the file;
// the time is what the script measures around its parse, without the
// interpreter's start.
// A hostile map text: `n` tags that never end ("<b " and no ">" after
// them). Each is found to have no end once, not by a search to the end of
// the text for every one of them.
void BM_ReadTagsThatNeverEnd(benchmark::State& state) {
    const QString text = QStringLiteral("<MAP NAME=\"m\">") + QStringLiteral("<b ").repeated(state.range(0));
    int areas = 0;
    for (auto _ : state) {
        MapSourceReader::Reader reader(text);
        MapSourceReader::AreaRead read;
        areas = 0;
        while (reader.Next(read))
            ++areas;
    }
    state.counters["areas"] = areas;
    state.counters["KB"] = double(text.size()) / 1e3;
}
BENCHMARK(BM_ReadTagsThatNeverEnd)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond);

void BM_PythonHtmlParser(benchmark::State& state) {
    Fixture& f = fixture();
    const QString script = QStringLiteral(
        "import sys, time\n"
        "from html.parser import HTMLParser\n"
        "class P(HTMLParser):\n"
        "    def __init__(self):\n"
        "        super().__init__(); self.areas = []\n"
        "    def handle_starttag(self, tag, attrs):\n"
        "        if tag == 'area': self.areas.append(dict(attrs))\n"
        "text = open(sys.argv[1], encoding='utf-8').read()\n"
        "t = time.perf_counter(); p = P(); p.feed(text); p.close(); t = time.perf_counter() - t\n"
        "print(t, len(p.areas))\n");
    for (auto _ : state) {
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, f.path});
        python.waitForFinished(-1);
        const QStringList out = QString::fromUtf8(python.readAllStandardOutput()).split(u' ');
        state.SetIterationTime(out.value(0).toDouble());
        state.counters["areas"] = out.value(1).toDouble();
    }
}
BENCHMARK(BM_PythonHtmlParser)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

int main(int argc, char** argv) {
    return bench::RunGuiBenchmarks(argc, argv);
}
