// The engine: owns the world of objects and runs one frame per Step.
// Contract: one Engine runs at a time (the latest made or stepped is current; game code reaches it
// through the static APIs). Step(frameSeconds) runs, in this order:
//   1 clocks advance            2 pumps (input, socket, HTTP completions)
//   3 fixed steps for the accumulated scaled time: FixedUpdate of components, then Phase::FixedStep hooks
//   4 Update (creation order)   5 routines resume, then due delayed calls fire
//   6 Phase::Tweens hooks       7 Phase::Animators hooks      8 LateUpdate
//   9 deferred destroys, then scene loads that completed      10 Phase::Render hooks
// Start of new components runs at the beginning of phases 3, 4 and 8. One OnApplicationPause(false) is
// reported to every component right after the first scene's Start. Step must not be called from inside a
// frame (asserts). Main thread only.
// Platform services (tweens, animators, physics, UI input) attach to every engine as it is made and
// detach as it is destroyed, after its last object is gone: each engine starts from a clean state (the
// screen size is reset as an engine ends, so a window opened first keeps its own).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/time/Clock.h"

namespace platform {

namespace detail {
class World;
}

// FixedStep hooks run once per fixed step, after FixedUpdate; Time::deltaTime() is the step there.
enum class Phase { Pumps, FixedStep, Tweens, Animators, Render };
enum class ClockKind { Simulated, Wall };
using HookId = std::uint32_t;

class Engine;

// A platform service that lives exactly as long as one engine: made (attached) by the engine right after
// its world, in the order of the list in EngineServices.cpp, and destroyed (detached) in reverse order
// once the engine's last object is gone. The hooks it adds to its engine go with the engine.
class EngineService {
public:
    virtual ~EngineService() = default;
};

// Makes every platform service for a new engine.
std::vector<std::unique_ptr<EngineService>> MakeEngineServices(Engine& engine);

class Engine {
public:
    explicit Engine(ClockKind clock = ClockKind::Simulated);
    // Destroys every object (OnDisable, OnDestroy), kept ones included.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    // Builds the first scene now (outside any frame), as the application starts.
    void Boot(std::string_view firstScene);
    // Runs one frame of `frameSeconds` real seconds (the simulated clock advances by exactly that).
    void Step(double frameSeconds);
    // Window mode: runs one frame of the real time since the last Tick (capped), then waits out the
    // rest of the frame-rate target. Returns the frame time used.
    double Tick();

    HookId AddPump(std::function<void()> pump);
    HookId AddPhase(Phase phase, std::function<void()> hook);
    void RemoveHook(HookId id);

    // This engine's service of type T; null only while the engine is being destroyed.
    template <class T>
    T* service() const {
        for (const std::unique_ptr<EngineService>& service : services_) {
            if (auto* found = dynamic_cast<T*>(service.get())) return found;
        }
        return nullptr;
    }

    // Application events, delivered at once to every awake component of the active objects.
    void Pause(bool paused);
    void Quit();
    bool quitRequested() const { return quitRequested_; }

    // Frame-rate target for window mode (Tick); headless it changes nothing.
    void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }
    int targetFrameRate() const { return targetFrameRate_; }

    Clock& clock() { return *clock_; }
    // The simulated clock, or null on the wall clock.
    SimulatedClock* simulatedClock();
    bool inFrame() const;

private:
    struct Hooks;
    void MakeCurrent();
    void RunHooks(Phase phase);

    std::unique_ptr<Clock> clock_;
    std::unique_ptr<Hooks> hooks_;
    std::unique_ptr<detail::World> world_;
    std::vector<std::unique_ptr<EngineService>> services_;
    double lastTick_ = 0.0;
    int targetFrameRate_ = -1;
    bool quitRequested_ = false;
};

}  // namespace platform
