/*
 * Runs the engine frame by frame: Step marks the world as inside a frame, then interleaves the
 * world's own work with the hooks registered for each phase. Hooks sit in one list per phase;
 * removing one only flags it, and Step erases flagged entries once the frame's phases are done.
 * Tick wraps Step with time measurement and an optional sleep. Boot, Step, Pause and Quit make
 * this engine current before they touch the world, so static lookups made by the code they call
 * reach the right one.
 */
#include "platform/app/Engine.h"

#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "platform/log/Log.h"
#include "platform/object/Assert.h"
#include "platform/object/World.h"
#include "platform/scene/SceneManager.h"

namespace platform {
namespace {

Engine* gEngine = nullptr;
// Must equal the number of Phase values, which index the hook lists directly.
constexpr int kPhaseCount = 5;

}  // namespace

struct Engine::Hooks {
    struct Hook {
        HookId id;
        std::function<void()> run;
        bool removed = false;
    };
    // Hooks stay put while they run, so one may add or remove hooks.
    std::vector<std::unique_ptr<Hook>> byPhase[kPhaseCount];
    std::function<void()> runFixedStep;  // made once: the frame loop hands it to every fixed step
    HookId nextId = 1;
    bool anyRemoved = false;
};

Engine::Engine(ClockKind clock)
    : clock_(clock == ClockKind::Wall ? std::unique_ptr<Clock>(new WallClock()) : std::make_unique<SimulatedClock>()),
      hooks_(std::make_unique<Hooks>()),
      world_(std::make_unique<detail::World>(*clock_)) {
    hooks_->runFixedStep = [this] { RunHooks(Phase::FixedStep); };
    MakeCurrent();
    services_ = MakeEngineServices(*this);
    // Read last, so the first Tick does not count the time spent making the services.
    lastTick_ = clock_->Now();
}

Engine::~Engine() {
    MakeCurrent();
    world_->inFrame = false;
    world_->Teardown();
    world_.reset();
    // The services go after every object that used them, the last made first; one being destroyed is
    // no longer found.
    while (!services_.empty()) {
        // Held in a local so the list is already shorter when the destructor runs, at the end of
        // the loop body.
        const std::unique_ptr<EngineService> last = std::move(services_.back());
        services_.pop_back();
    }
    if (gEngine == this) gEngine = nullptr;
}

Engine* Engine::Current() {
    return gEngine;
}

void Engine::MakeCurrent() {
    gEngine = this;
    world_->MakeCurrent();
}

SimulatedClock* Engine::simulatedClock() {
    return dynamic_cast<SimulatedClock*>(clock_.get());
}

bool Engine::inFrame() const {
    return world_->inFrame;
}

void Engine::Boot(std::string_view firstScene) {
    PLATFORM_ASSERT(!world_->inFrame, "Engine::Boot called from inside a frame");
    MakeCurrent();
    world_->BuildScene(firstScene);
}

// The size is read again on each pass, so a hook added to this phase by a running hook still runs
// in the same walk. Growing the list moves only the pointers, so `hook` stays valid. A
// std::exception is logged and the next hook runs; anything else leaves the loop.
void Engine::RunHooks(Phase phase) {
    auto& hooks = hooks_->byPhase[static_cast<int>(phase)];
    for (std::size_t i = 0; i < hooks.size(); ++i) {
        Hooks::Hook& hook = *hooks[i];
        if (hook.removed) continue;
        try {
            hook.run();
        } catch (const std::exception& error) {
            LogError("engine", std::string("a frame hook ended by an error: ") + error.what());
        }
    }
}

void Engine::Step(double frameSeconds) {
    detail::World& world = *world_;
    PLATFORM_ASSERT(!world.inFrame, "Engine::Step called from inside a frame (a callback, routine or hook)");
    MakeCurrent();
    // NaN, infinite or negative time becomes a frame of zero length; its phases still run.
    if (!std::isfinite(frameSeconds) || frameSeconds < 0.0) frameSeconds = 0.0;
    if (SimulatedClock* simulated = simulatedClock()) simulated->Advance(frameSeconds);

    // The destructor clears the flag even when a phase throws; otherwise the next Step would
    // assert.
    struct FrameScope {
        detail::World& world;
        explicit FrameScope(detail::World& w) : world(w) { world.inFrame = true; }
        ~FrameScope() { world.inFrame = false; }
    } scope(world);

    world.AdvanceTime(frameSeconds);  // 1
    RunHooks(Phase::Pumps);           // 2
    world.FlushStarts();              // 3
    if (world.TakeStartupResume()) world.Deliver(false, false);
    world.RunFixedSteps(hooks_->runFixedStep);
    world.FlushStarts();  // 4
    world.RunPhase(detail::kUpdateList);
    world.RunRoutinesAndInvokes();  // 5
    RunHooks(Phase::Tweens);        // 6
    RunHooks(Phase::Animators);     // 7
    world.FlushStarts();            // 8
    world.RunPhase(detail::kLateUpdateList);
    world.EndOfFrame();       // 9
    RunHooks(Phase::Render);  // 10

    // Erased only here, after the phase walks, because erasing inside RunHooks would shift the
    // entries it is indexing.
    if (hooks_->anyRemoved) {
        hooks_->anyRemoved = false;
        for (auto& hooks : hooks_->byPhase) {
            std::erase_if(hooks, [](const std::unique_ptr<Hooks::Hook>& hook) { return hook->removed; });
        }
    }
}

double Engine::Tick() {
    const double now = clock_->Now();
    const double elapsed = now - lastTick_;
    lastTick_ = now;
    Step(elapsed);
    if (targetFrameRate_ > 0 && simulatedClock() == nullptr) {
        // Counted from the start of the tick, so the frame's own work shortens the wait: at a
        // target of 60, 6 ms of work leaves about 10.7 ms to sleep.
        const double frameEnd = now + 1.0 / targetFrameRate_;
        const double rest = frameEnd - clock_->Now();
        if (rest > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(rest));
    }
    // Only the returned value is capped here; Step was given the full elapsed time.
    return std::min(elapsed, static_cast<double>(Time::maximumDeltaTime));
}

HookId Engine::AddPump(std::function<void()> pump) {
    return AddPhase(Phase::Pumps, std::move(pump));
}

HookId Engine::AddPhase(Phase phase, std::function<void()> hook) {
    // One counter serves all phases, which is why RemoveHook needs no phase but must search every
    // list.
    const HookId id = hooks_->nextId++;
    hooks_->byPhase[static_cast<int>(phase)].push_back(std::make_unique<Hooks::Hook>(Hooks::Hook{id, std::move(hook)}));
    return id;
}

// Takes effect at once, even for a hook still to come in the current walk. The function object
// lives on until the end of a Step, so a hook may remove itself while running. An unknown id
// changes nothing.
void Engine::RemoveHook(HookId id) {
    for (auto& hooks : hooks_->byPhase) {
        for (auto& hook : hooks) {
            if (hook->id == id && !hook->removed) {
                hook->removed = true;
                hooks_->anyRemoved = true;
            }
        }
    }
}

void Engine::Pause(bool paused) {
    MakeCurrent();
    world_->Deliver(false, paused);
}

void Engine::Quit() {
    MakeCurrent();
    world_->Deliver(true, false);
    // Set after the delivery, so components handling the first quit still see quitRequested() as
    // false.
    quitRequested_ = true;
}

}  // namespace platform
