// A whole headless practice match against the robot, the local side pressed by the scripted player: simulated
// match seconds per wall-clock second (how much faster than real time a match plays), per match length.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "app/LocalMatch.h"
#include "support/GameWorld.h"

namespace {

void BM_WholePracticeMatch(benchmark::State& state) {
    const int overs = static_cast<int>(state.range(0));
    double simulated = 0.0;
    double wall = 0.0;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        testing_support::GameWorld game(nullptr, seed);
        game.Boot();
        local_match::LocalMatch match(overs, seed);
        const auto start = std::chrono::steady_clock::now();
        const local_match::Outcome outcome = match.Play(game.world().engine(), 1800.0 * overs + 600.0);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        simulated += outcome.simulatedSeconds;
        if (!outcome.finished) state.SkipWithError("the match found no result");
        ++seed;
    }
    state.counters["match_s_per_wall_s"] = wall > 0.0 ? simulated / wall : 0.0;
    state.counters["match_s"] = simulated / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WholePracticeMatch)->Arg(1)->Arg(3)->Arg(5)->Unit(benchmark::kSecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
