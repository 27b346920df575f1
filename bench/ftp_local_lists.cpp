// The FTP client's local lists: a folder of 10,000 or 50,000 files listed
// into the files list (one row a file with size, type, dates and icon, then
// the sort), beside `ls -l` on the same folder, which reads the same facts
// and prints them.
#include "ColdCall.h"
#include "Dev/TQFtp/LocalLists.h"
#include "GuiBenchmarkMain.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

const char* const kExtensions[] = {"html", "htm", "css", "js", "gif", "jpg", "txt", "asp"};

// One folder of `count` files of mixed kinds and sizes, made once a process.
QString folderOf(int count) {
    static std::map<int, std::unique_ptr<QTemporaryDir>> made;
    auto& dir = made[count];
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>();
        for (int i = 0; i < count; ++i) {
            QFile file(
                dir->filePath(QStringLiteral("page%1.%2").arg(i).arg(QLatin1String(kExtensions[i % 8]))));
            if (file.open(QIODevice::WriteOnly))
                file.write(QByteArray((i * 37) % 5000, 'x'));
        }
    }
    return dir->path() + QStringLiteral("/");
}

void BM_FtpFillFileList(benchmark::State& state) {
    const QString folder = folderOf(int(state.range(0)));
    QTreeWidget list;
    list.setHeaderLabels({"Name", "Size", "Type", "Last Modified", "Created"});
    list.resize(600, 400);
    list.show();
    modMain::ImageList icons;
    bench::RunWithColdCall(state, "ftp" + std::to_string(state.range(0)), [&] {
        modMain::FtpFillFileList(&list, icons, folder, QStringLiteral("*.*;"), false);
    });
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FtpFillFileList)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

// The peer: ls -l of the same folder, its output read and dropped.
void BM_LsLong(benchmark::State& state) {
    const QString folder = folderOf(int(state.range(0)));
    bench::RunWithColdCall(state, "ls" + std::to_string(state.range(0)), [&] {
        QProcess ls;
        ls.setStandardOutputFile(QProcess::nullDevice());
        ls.start(QStringLiteral("ls"), {QStringLiteral("-l"), folder});
        ls.waitForFinished(-1);
    });
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LsLong)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunGuiBenchmarks(argc, argv);
}
