// Settings store costs: a read (the file unchanged since the last call), a
// read after another process replaced the file, a write (new file, sync,
// rename), and parsing a store of realistic size; then the same for a large
// store (one key holding many values, as a long history list would), where
// parsing must stay linear and a write must not parse the file again.
#include "ColdCall.h"
#include "core/Settings.h"
#include "platform/RegistryFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A private configuration folder holding a store of about 300 values, as a
// main program's key holds after some use.
struct Store {
    QTemporaryDir dir;
    Store() {
        qputenv("XDG_CONFIG_HOME", dir.path().toLocal8Bit());
        platform::Registry::Batch batch;
        for (int section = 0; section < 30; ++section) {
            for (int v = 0; v < 10; ++v)
                modMain::SaveRegEntry(QStringLiteral("Section %1").arg(section),
                                      QStringLiteral("Value%1").arg(v),
                                      QStringLiteral("some setting text %1").arg(v));
        }
    }
};

Store& store() {
    static Store s;
    return s;
}

void BM_GetRegEntry(benchmark::State& state) {
    store();
    bench::RunWithColdCall(state, "get", [] {
        benchmark::DoNotOptimize(
            modMain::GetRegEntry(QStringLiteral("Section 17"), QStringLiteral("Value3")));
    });
}
BENCHMARK(BM_GetRegEntry);

void BM_SaveRegEntry(benchmark::State& state) {
    store();
    int n = 0;
    bench::RunWithColdCall(state, "save", [&] {
        modMain::SaveRegEntry(QStringLiteral("Section 3"), QStringLiteral("Counter"), ++n);
    });
}
BENCHMARK(BM_SaveRegEntry)->Unit(benchmark::kMillisecond);

void BM_SaveRegEntryInBatch(benchmark::State& state) {
    store();
    int n = 0;
    bench::RunWithColdCall(state, "batch", [&] {
        platform::Registry::Batch batch;
        for (int v = 0; v < 100; ++v)
            modMain::SaveRegEntry(QStringLiteral("Section 4"), QStringLiteral("Value%1").arg(v), ++n);
    });
}
BENCHMARK(BM_SaveRegEntryInBatch)->Unit(benchmark::kMillisecond);

void BM_ParseStore(benchmark::State& state) {
    store();
    QFile file(platform::Registry::fileOf(QStringLiteral("Software\\Velmora Software\\Tamvex")));
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    bench::RunWithColdCall(state, "parse",
                           [&] { benchmark::DoNotOptimize(platform::RegistryFile::parse(bytes)); });
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_ParseStore);

// A store of about the given size, most of it one key's values.
QByteArray largeStore(qsizetype bytes) {
    static QHash<qsizetype, QByteArray> made;
    if (made.contains(bytes))
        return made[bytes];
    platform::RegistryFile file;
    file.setValue({"General"}, "Version", platform::RegValue::sz("4.0"));
    const QString text = QStringLiteral("/home/someone/sites/example/pages/a-page-with-a-long-name.html");
    for (int i = 0; file.serialize().size() < bytes; ++i) {
        for (int j = 0; j < 10000; ++j, ++i)
            file.setValue({"History"}, QStringLiteral("Entry%1").arg(i), platform::RegValue::sz(text));
    }
    return made[bytes] = file.serialize();
}

void BM_ParseLargeStore(benchmark::State& state) {
    const QByteArray bytes = largeStore(state.range(0) << 20);
    bench::RunWithColdCall(state, "parse large" + std::to_string(state.range(0)),
                           [&] { benchmark::DoNotOptimize(platform::RegistryFile::parse(bytes)); });
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_ParseLargeStore)->Arg(1)->Arg(4)->Arg(20)->Unit(benchmark::kMillisecond);

// A private store of 20 MB, written as another process would.
struct LargeStore {
    QTemporaryDir dir;
    QString file;
    LargeStore() {
        qputenv("XDG_CONFIG_HOME", dir.path().toLocal8Bit());
        file = platform::Registry::fileOf(QStringLiteral("Software\\Velmora Software\\Tamvex"));
        QDir().mkpath(QFileInfo(file).path());
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        out.write(largeStore(20 << 20));
    }
};

// The first read at start: the whole file parsed once.
void BM_FirstReadOfLargeStore(benchmark::State& state) {
    LargeStore large;
    for (auto _ : state) {
        state.PauseTiming();
        QFile(large.file)
            .setFileTime(QDateTime::currentDateTime().addSecs(-state.iterations()),
                         QFileDevice::FileModificationTime);
        state.ResumeTiming();
        // Each read here is a first read; the first of all is the cold one.
        bench::ReportCold(state, "first read large", bench::TimeMs([] {
                              benchmark::DoNotOptimize(
                                  modMain::GetRegEntry(QStringLiteral("General"), QStringLiteral("Version")));
                          }));
    }
}
BENCHMARK(BM_FirstReadOfLargeStore)->Unit(benchmark::kMillisecond);

// A write and the read after it, the file unchanged by others in between.
void BM_SaveRegEntryInLargeStore(benchmark::State& state) {
    LargeStore large;
    modMain::GetRegEntry(QStringLiteral("General"), QStringLiteral("Version"));
    int n = 0;
    bench::RunWithColdCall(state, "save large", [&] {
        modMain::SaveRegEntry(QStringLiteral("General"), QStringLiteral("Counter"), ++n);
        benchmark::DoNotOptimize(modMain::GetRegEntry(QStringLiteral("General"), QStringLiteral("Counter")));
    });
}
BENCHMARK(BM_SaveRegEntryInLargeStore)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
