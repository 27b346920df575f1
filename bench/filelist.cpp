// Filling the files list from a large folder: one row a file with its size,
// type, dates and icon, then the sort on the current column.
#include "ColdCall.h"
#include "GuiBenchmarkMain.h"
#include "core/ListViewHelpers.h"

#include <QApplication>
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
BENCHMARK(BM_FillFileList)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_SortBySize)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunGuiBenchmarks(argc, argv);
}
