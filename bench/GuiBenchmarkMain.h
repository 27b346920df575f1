#pragma once

// The main function of a benchmark that needs widgets: an offscreen
// application unless a display platform was chosen, then every benchmark.

#include "core/WebEngineModule.h"
#include "core/WebSurfaceMakers.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace bench {

// A benchmark links the web engine's surfaces into itself, as the tests do:
// the module the program loads finds the main window's code in the program,
// which a benchmark does not export, so loading it would fail and every view
// that needs the engine would wait for a page that never comes.
inline void UseLinkedWebEngine() {
    WebEngineModule::UseLinked(tqWebSurfaceMakers());
}

inline int RunGuiBenchmarks(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    UseLinkedWebEngine();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
