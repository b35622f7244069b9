// Two ways of doing the same work, timed in the same benchmark loop each on its own, so that their ratio is
// read under the same load. The benchmark's own (manual) time is the first one's.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

struct SideBySideSeconds {
    double ours = 0;
    double reference = 0;
};

template <class Ours, class Reference>
SideBySideSeconds StepSideBySide(benchmark::State& state, Ours&& ours, Reference&& reference) {
    using Clock = std::chrono::steady_clock;
    SideBySideSeconds seconds;
    for (auto _ : state) {
        const auto start = Clock::now();
        ours();
        const auto middle = Clock::now();
        reference();
        const auto end = Clock::now();
        const double mine = std::chrono::duration<double>(middle - start).count();
        seconds.ours += mine;
        seconds.reference += std::chrono::duration<double>(end - middle).count();
        state.SetIterationTime(mine);
    }
    return seconds;
}
