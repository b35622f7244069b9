/*
 * Drives an engine on a simulated clock in frames of one fixed length, turning durations into
 * whole frame counts.
 */
#include "support/TestWorld.h"

#include <cmath>

namespace testing_support {

TestWorld::TestWorld(double frameSeconds) : engine_(platform::ClockKind::Simulated), frameSeconds_(frameSeconds) {}

TestWorld::~TestWorld() = default;

void TestWorld::AddScene(std::string name, platform::SceneBuilder builder) {
    platform::SceneManager::Register(std::move(name), std::move(builder));
}

void TestWorld::Boot(std::string_view scene) {
    engine_.Boot(scene);
}

void TestWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine_.Step(frameSeconds_);
}

void TestWorld::RunFor(double seconds) {
    // Rounds up: with 0.25 s frames, 0.6 s gives 2.4 and runs 3. Subtracting 1e-9 stops a rounding
    // error just above a whole number from adding a frame.
    Step(static_cast<int>(std::ceil(seconds / frameSeconds_ - 1e-9)));
}

bool TestWorld::RunUntil(const std::function<bool()>& condition, double maxSeconds) {
    const int limit = static_cast<int>(std::ceil(maxSeconds / frameSeconds_ - 1e-9));
    for (int i = 0; i < limit; ++i) {
        Step();
        if (condition()) return true;
    }
    // With `maxSeconds` of 0 no frame runs, and this is the only check.
    return condition();
}

void TestWorld::Suspend(double seconds) {
    engine_.Pause(true);
    // The clock moves between the two Pause calls, so the time passes without a frame being
    // stepped.
    clock().Advance(seconds);
    engine_.Pause(false);
}

const std::vector<std::string>& TestWorld::sceneHistory() const {
    return platform::SceneManager::History();
}

const std::string& TestWorld::activeScene() const {
    return platform::SceneManager::ActiveSceneName();
}

}  // namespace testing_support
