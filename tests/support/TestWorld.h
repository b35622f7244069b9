// A headless engine for tests: simulated clock, fixed frame time, deterministic stepping.
// Make one per test (one engine runs at a time): its tweens, animators, physics, UI input and screen size
// start clean and end with it. Scenes registered through it are process-wide like every scene; later
// fakes (socket, HTTP, prefs, random, SDK) hang off this class as members.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/scene/SceneManager.h"

namespace testing_support {

class TestWorld {
public:
    explicit TestWorld(double frameSeconds = 1.0 / 60.0);
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    platform::Engine& engine() { return engine_; }
    platform::SimulatedClock& clock() { return *engine_.simulatedClock(); }
    double frameSeconds() const { return frameSeconds_; }

    // Registers a scene builder by name.
    void AddScene(std::string name, platform::SceneBuilder builder);
    // Builds the first scene now, as the application does at start-up.
    void Boot(std::string_view scene);

    // Runs frames of the fixed frame time.
    void Step(int frames = 1);
    // Runs whole frames until at least `seconds` of real time have passed.
    void RunFor(double seconds);
    // Runs frames until the condition holds (checked after each frame) or `maxSeconds` passed; returns
    // whether it held.
    bool RunUntil(const std::function<bool()>& condition, double maxSeconds);

    // The application goes to the background for `seconds` of real time and comes back.
    void Suspend(double seconds);

    const std::vector<std::string>& sceneHistory() const;
    const std::string& activeScene() const;

private:
    platform::Engine engine_;
    double frameSeconds_;
};

}  // namespace testing_support
