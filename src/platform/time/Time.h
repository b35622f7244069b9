// Frame time of the running Engine, read anywhere on the main thread.
// Contract: the values change only at the start of a frame (clocks advance first), except
// realtimeSinceStartup, which reads the clock live. deltaTime is the real frame time times the time
// scale (inside FixedUpdate and the fixed step it is fixedDeltaTime); time is the sum of scaled frame
// times, unscaledTime the sum of real ones; a frame's real time is capped at maximumDeltaTime so that a
// long stall does not flood the fixed steps. realtimeSinceStartup runs on while the application is
// paused. SetTimeScale takes effect from the next frame; negative values assert. Without an Engine
// everything reads 0 (time scale 1, fixed step 0.02).
#pragma once

#include <cstdint>

namespace platform {

class Clock;

namespace detail {
struct TimeState {
    double time = 0.0;
    double unscaledTime = 0.0;
    float deltaTime = 0.f;
    float unscaledDeltaTime = 0.f;
    float timeScale = 1.f;
    float fixedDeltaTime = 0.02f;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
    const Clock* clock = nullptr;
};
inline TimeState gDefaultTime{};
inline TimeState* gTime = &gDefaultTime;
}  // namespace detail

class Time {
public:
    static constexpr float maximumDeltaTime = 1.f / 3.f;

    static float deltaTime() {
        return detail::gTime->inFixedStep ? detail::gTime->fixedDeltaTime : detail::gTime->deltaTime;
    }
    static float unscaledDeltaTime() { return detail::gTime->unscaledDeltaTime; }
    static float time() { return static_cast<float>(detail::gTime->time); }
    static double timeAsDouble() { return detail::gTime->time; }
    static float unscaledTime() { return static_cast<float>(detail::gTime->unscaledTime); }
    static double unscaledTimeAsDouble() { return detail::gTime->unscaledTime; }
    static float realtimeSinceStartup() { return static_cast<float>(realtimeSinceStartupAsDouble()); }
    static double realtimeSinceStartupAsDouble();
    static float fixedDeltaTime() { return detail::gTime->fixedDeltaTime; }
    static void SetFixedDeltaTime(float seconds);
    static float timeScale() { return detail::gTime->timeScale; }
    static void SetTimeScale(float scale);
    static int frameCount() { return static_cast<int>(detail::gTime->frameCount); }
};

}  // namespace platform
