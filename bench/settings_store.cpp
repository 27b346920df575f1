// Settings store costs: a read (the file unchanged since the last call), a
// read after another process replaced the file, a write (new file, sync,
// rename), and parsing a store of realistic size.
#include "ColdCall.h"
#include "core/Settings.h"
#include "platform/RegistryFile.h"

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

} // namespace

BENCHMARK_MAIN();
