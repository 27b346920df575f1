#pragma once

// The main function of a benchmark that needs widgets: an offscreen
// application unless a display platform was chosen, then every benchmark.

#include <QApplication>
#include <benchmark/benchmark.h>

namespace bench {

inline int RunGuiBenchmarks(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
