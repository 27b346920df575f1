// Writing a file by replacing it (a new file created exclusively, synced and
// renamed over the name, after the copies of gone writers are cleared) in a
// small folder and in one of 10,000 files, as a preview beside a large site
// is; the peer is Qt's QSaveFile, which the whole-file writer used before
// and which follows a link at the name.
#include "core/FileHelpers.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const QString kPage = QString(100 * 1024, u'x');

QString folderOf(int files) {
    static QTemporaryDir root;
    const QString folder = root.path() + QStringLiteral("/files-%1").arg(files);
    if (QDir().mkpath(folder) && QDir(folder).count() < uint(files)) {
        for (int i = 0; i < files; ++i) {
            QFile file(folder + QStringLiteral("/page%1.html").arg(i));
            file.open(QIODevice::WriteOnly);
        }
    }
    return folder + QStringLiteral("/~tqtemp.html");
}

void BM_WriteWholeFile(benchmark::State& state) {
    const QString path = folderOf(int(state.range(0)));
    for (auto _ : state)
        modMain::WriteWholeFile(path, kPage);
}
BENCHMARK(BM_WriteWholeFile)->Arg(10)->Arg(10000)->Unit(benchmark::kMillisecond);

// The same page saved as a document the user opened: the link at its name
// followed, its owner and group carried over.
void BM_SaveWholeBytes(benchmark::State& state) {
    const QString path = folderOf(int(state.range(0)));
    const QByteArray bytes = kPage.toLatin1();
    for (auto _ : state)
        modMain::SaveWholeBytes(path, bytes);
}
BENCHMARK(BM_SaveWholeBytes)->Arg(10)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_QSaveFilePeer(benchmark::State& state) {
    const QString path = folderOf(int(state.range(0)));
    const QByteArray bytes = kPage.toLatin1();
    for (auto _ : state) {
        QSaveFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        file.write(bytes);
        file.commit();
    }
}
BENCHMARK(BM_QSaveFilePeer)->Arg(10)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
