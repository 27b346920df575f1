// Filling the files list from a large folder: one row a file with its size,
// type, dates and icon, then the sort on the current column. And a project
// of 1,000 or 10,000 files opened in the loaded main window (its folder
// nodes made and its files listed), all in its folder or ten to a
// subfolder, with the main thread's cpu and the longest the window went
// without a turn.
#include "ColdCall.h"
#include "GuiBenchmarkMain.h"
#include "LoadedMainWindow.h"
#include "core/ListViewHelpers.h"
#include "mainwindow/MainWindowControls.h"
#include "mainwindow/ProjectsPort.h"
#include "projects/ProjectsTree.h"
#include "projects/shared/ProjectFile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

namespace {

const char* const kExtensions[] = {"html", "htm", "css", "js", "gif", "jpg", "txt", "asp"};

// A folder of `count` files of mixed kinds and sizes.
QString makeFolder(QTemporaryDir& dir, int count) {
    for (int i = 0; i < count; ++i) {
        QFile file(dir.filePath(QStringLiteral("page%1.%2").arg(i).arg(QLatin1String(kExtensions[i % 8]))));
        if (file.open(QIODevice::WriteOnly))
            file.write(QByteArray((i * 37) % 5000, 'x'));
    }
    return dir.path();
}

void BM_FillFileList(benchmark::State& state) {
    QTemporaryDir dir;
    const QString folder = makeFolder(dir, int(state.range(0)));
    QTreeWidget list;
    list.setHeaderLabels({"Name", "Size", "Type", "Modified", "Created"});
    modMain::ImageList icons;
    bench::RunWithColdCall(state, "fill" + std::to_string(state.range(0)), [&] {
        modMain::FillFileList(&list, icons, folder,
                              QStringLiteral("*.html;*.htm;*.css;*.js;*.gif;*.jpg;*.txt;*.asp;"));
    });
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FillFileList)->Arg(500)->Arg(1000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_SortBySize(benchmark::State& state) {
    QTemporaryDir dir;
    const QString folder = makeFolder(dir, int(state.range(0)));
    QTreeWidget list;
    list.setHeaderLabels({"Name", "Size", "Type", "Modified", "Created"});
    modMain::ImageList icons;
    modMain::FillFileList(&list, icons, folder, QStringLiteral("*;"));
    bench::RunWithColdCall(state, "sort" + std::to_string(state.range(0)),
                           [&] { modMain::ListViewSortItems(&list, 1, false, false); });
}
BENCHMARK(BM_SortBySize)->Arg(1000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

// A project of `count` files, in its folder or ten to a subfolder, each on
// disk; the project file's path.
QString makeProject(QTemporaryDir& dir, int count, bool subfolders) {
    ProjectHeader header;
    header.Version = QStringLiteral("4.0");
    header.Name = QStringLiteral("large");
    header.RemoteServer = QStringLiteral("(None)");
    QByteArray bytes = projectfile::EncodeHeader(header);
    for (int i = 0; i < count; ++i) {
        ProjectFileEntry entry;
        entry.RelativeFolder = subfolders ? QStringLiteral("folder%1\\").arg(i / 10) : QString();
        entry.FileName = QStringLiteral("page%1.%2").arg(i).arg(QLatin1String(kExtensions[i % 8]));
        entry.RelativePath = entry.RelativeFolder + entry.FileName;
        bytes += projectfile::EncodeEntry(entry);
        if (subfolders)
            QDir(dir.path()).mkpath(QString(entry.RelativeFolder).replace(u'\\', u'/'));
        QFile file(dir.filePath(QString(entry.RelativePath).replace(u'\\', u'/')));
        if (file.open(QIODevice::WriteOnly))
            file.write(QByteArray((i * 37) % 5000, 'x'));
    }
    const QString path = dir.filePath(QStringLiteral("large.tqp"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

void BM_OpenProject(benchmark::State& state, bool subfolders) {
    static bench::LoadedMainWindow* loaded = new bench::LoadedMainWindow(QSize(1000, 720));
    frmMain& window = *loaded->window;
    QTemporaryDir dir;
    const QString project = makeProject(dir, int(state.range(0)), subfolders);
    window.seams().panes->SetSidePaneView(3); // the Projects view, which lists the project's files
    ProjectsTree& tree = static_cast<ProjectsTree&>(*window.projectTree());
    bench::HeldRounds rounds;
    int rows = 0;
    for (auto _ : state) {
        QString key;
        rounds.Round([&] {
            key = window.seams().projects->OpenProject(project, true, false);
            tree.Select(key); // and its node clicked: its files listed
            tree.ClickSelected();
        });
        state.PauseTiming();
        rows = window.controls()->lvwFiles->topLevelItemCount();
        tree.Remove(key);
        bench::LoadedMainWindow::settle();
        state.ResumeTiming();
    }
    state.counters["cpu_ms"] = benchmark::Counter(rounds.cpu, benchmark::Counter::kAvgIterations);
    state.counters["held_ms"] = rounds.held;
    state.counters["rows"] = rows;
}
// Projects of 1,000 and 10,000 files, each opened three times for the median.
void ThousandsOfFiles(benchmark::internal::Benchmark* b) {
    b->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
}
BENCHMARK_CAPTURE(BM_OpenProject, in_its_folder, false)->Apply(ThousandsOfFiles);
BENCHMARK_CAPTURE(BM_OpenProject, ten_a_folder, true)->Apply(ThousandsOfFiles);

} // namespace

int main(int argc, char** argv) {
    return bench::RunGuiBenchmarks(argc, argv);
}
