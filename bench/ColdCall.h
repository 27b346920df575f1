#pragma once

// The first call of a case beside its warm ones. The first call in a process
// pays for fresh memory, cold caches and lazy set-up that the repeated calls
// do not, and it is the one a user meets; every benchmark reports it as the
// counter "cold_ms" (the first call of that case in the process: the library
// runs a case more than once to settle its iteration count).

#include <benchmark/benchmark.h>
#include <chrono>
#include <map>
#include <string>

namespace bench {

// Keeps the first figure given for a case and reports it.
inline void ReportCold(benchmark::State& state, const std::string& key, double ms) {
    static std::map<std::string, double> first;
    state.counters["cold_ms"] = first.emplace(key, ms).first->second;
}

// How long one call of `work` takes, in ms.
template <class F> double TimeMs(F&& work) {
    const auto t0 = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// Times one call of `work` for the cold figure, then runs the timed loop.
template <class F> void RunWithColdCall(benchmark::State& state, const std::string& key, F&& work) {
    ReportCold(state, key, TimeMs(work));
    for (auto _ : state)
        work();
}

} // namespace bench
