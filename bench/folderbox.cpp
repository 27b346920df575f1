// The folder box on large and deep folders: opening a folder of ten thousand sub-folders, and setting
// the path ten levels down.
#include "Dev/Controls/folderbox/FolderBox.h"

#include "ColdCall.h"
#include "GuiBenchmarkMain.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Gives the folder box a single root place at the given folder, its path in the file system's
// encoding with a trailing slash.
ShellNamespace::Roots placeAt(const QString& folder) {
    ShellNamespace::Roots roots;
    const QByteArray path = QFile::encodeName(folder + u'/');
    roots.places.append({QStringLiteral("Bench"), path, ShellNamespace::Kind::Home, true});
    return roots;
}

// Sub-folders named as people name them (words and numbers); every tenth holds one of its own, so the
// expand-button probe meets both kinds.
void makeWideFolder(const QString& folder, int count) {
    QDir dir(folder);
    for (int i = 0; i < count; ++i) {
        // For i = 3 of 1000 this names "Folder 3 site-997", so numbers rise in one part of the
        // name and fall in the other.
        const QString name = QStringLiteral("Folder %1 site-%2").arg(i).arg(count - i);
        // mkpath makes the folder and its "img" child together; of 1000 sub-folders, 100 get one.
        dir.mkpath(i % 10 == 0 ? name + QStringLiteral("/img") : name);
    }
}

void BM_ExpandFolderOfSubFolders(benchmark::State& state) {
    QTemporaryDir dir;
    const QString wide = dir.filePath(QStringLiteral("wide"));
    makeWideFolder(wide, int(state.range(0)));
    FolderBox box(placeAt(dir.path()));
    box.resize(300, 600);
    box.show();
    box.SetPath(dir.path());
    QTreeWidgetItem* place = box.tvwFolders()->currentItem();
    place->setExpanded(true);
    // The temporary folder holds only "wide", so the place's first child is that wide folder.
    QTreeWidgetItem* node = place->child(0);
    // The first expansion and repaint are timed once on their own, before the loop's repeated
    // runs.
    bench::ReportCold(state, "expand" + std::to_string(state.range(0)), bench::TimeMs([&] {
                          node->setExpanded(true);
                          box.repaint();
                      }));
    node->setExpanded(false);
    box.Refresh();
    for (auto _ : state) {
        node->setExpanded(true);
        box.repaint();
        // Collapsing and refreshing run off the clock, so only expansion and repaint are counted.
        state.PauseTiming();
        node->setExpanded(false);
        box.Refresh();
        state.ResumeTiming();
    }
    // Items are sub-folders shown: 5 iterations at 10000 count as 50000.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ExpandFolderOfSubFolders)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_SetPathTenLevelsDeep(benchmark::State& state) {
    QTemporaryDir dir;
    QString deepest = dir.path();
    // Each level holds 20 siblings and the path goes down through sibling 7, ending at
    // level0-7/.../level9-7.
    for (int level = 0; level < 10; ++level) {
        for (int sibling = 0; sibling < 20; ++sibling)
            QDir(deepest).mkpath(QStringLiteral("level%1-%2").arg(level).arg(sibling));
        deepest += QStringLiteral("/level%1-7").arg(level);
    }
    auto box = std::make_unique<FolderBox>(placeAt(dir.path()));
    bench::ReportCold(state, "deep",
                      bench::TimeMs([&] { benchmark::DoNotOptimize((box->SetPath(deepest), box->Path())); }));
    for (auto _ : state) {
        state.PauseTiming();
        // Each timed SetPath gets a newly built box, made off the clock.
        box = std::make_unique<FolderBox>(placeAt(dir.path()));
        state.ResumeTiming();
        box->SetPath(deepest);
        benchmark::DoNotOptimize(box->Path());
    }
}
BENCHMARK(BM_SetPathTenLevelsDeep)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunGuiBenchmarks(argc, argv);
}
