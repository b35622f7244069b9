// The match world's physics: one fixed step of the whole scene, and one delivery from the release to the
// ball at rest (physics steps per second; microseconds of work per simulated second).
#include <benchmark/benchmark.h>

#include <chrono>

#include "core/GS.h"
#include "match/engine/Ball.h"
#include "match/engine/GamePlay.h"
#include "match/engine/MatchRequests.h"
#include "match/engine/PitchMark.h"
#include "platform/physics/Physics.h"
#include "platform/time/Time.h"
#include "support/GameWorld.h"

using namespace Halvex::Cricket::Engine;

namespace {

// A practice innings with the user batting, in the loaded "Cricket" scene.
class MatchBench {
public:
    MatchBench() {
        game_.Boot();
        game_.gs().StartNewMatch(GameMode::Practice, 3);
        MatchRequests::SetBetweenBallsDriver([] {});
        game_.GoTo("Cricket");
        game_.world().Step(2);
    }
    ~MatchBench() { MatchRequests::SetBetweenBallsDriver(nullptr); }
    testing_support::TestWorld& world() { return game_.world(); }

private:
    testing_support::GameWorld game_;
};

constexpr double kFixedStep = 0.02;
// Metres per second below which a rolling ball counts as at rest.
constexpr float kAtRest = 0.5f;

void BM_MatchWorldPhysicsStep(benchmark::State& state) {
    MatchBench bench;
    // A frame of one fixed step: the ball in flight, the pointer following it.
    Ball& ball = *Ball::Inst;
    ball.SetPhysics(true);
    ball.transform()->SetPosition({0.f, 20.f, 0.f});
    for (auto _ : state) {
        if (ball.transform()->position().y < 1.f) {
            ball.transform()->SetPosition({0.f, 20.f, 0.f});
            ball.body->SetVelocity({3.f, 0.f, 12.f});
        }
        bench.world().engine().Step(kFixedStep);
    }
    state.counters["steps_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MatchWorldPhysicsStep);

void BM_DeliveryFromReleaseToRest(benchmark::State& state) {
    MatchBench bench;
    double simulated = 0.0;
    double workMicroseconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        Ball& ball = *Ball::Inst;
        ball.ResetPos();
        ball.force = 2.f;
        GamePlay::Inst->ballState = BallState::Dead;
        GamePlay::Inst->runExtraTyp = RunExtraType::none;
        GamePlay::Inst->WktTyp = WicketType::none;
        PitchMark::Inst->transform()->SetPosition({0.3f, 0.08f, -9.f});
        GamePlay::Inst->SetSwingTarget();
        platform::Time::SetTimeScale(1.f);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        ball.Throw();
        double seconds = 0.0;
        bool released = false;
        // From the release until the ball has all but stopped on the ground, at most 30 s.
        while (seconds < 30.0) {
            bench.world().Step();
            seconds += bench.world().frameSeconds();
            released = released || ball.body->constraints() == platform::RigidbodyConstraints::None;
            if (released && platform::Magnitude(ball.body->velocity()) < kAtRest) break;
        }
        workMicroseconds += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        simulated += seconds;
    }
    state.counters["simulated_s"] = simulated / static_cast<double>(state.iterations());
    state.counters["us_per_simulated_s"] = simulated > 0.0 ? workMicroseconds / simulated : 0.0;
}
BENCHMARK(BM_DeliveryFromReleaseToRest)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
