// Clocks: where real time comes from.
// Contract: Now() is seconds since the clock was made and never goes back. The wall clock follows the
// machine; the simulated clock moves only when told (by exactly the frame time in headless runs, and by
// Advance for a suspension). Main thread only.
#pragma once

#include <chrono>

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    virtual double Now() const = 0;
};

class WallClock final : public Clock {
public:
    WallClock();
    double Now() const override;

private:
    std::chrono::steady_clock::time_point start_;
};

class SimulatedClock final : public Clock {
public:
    double Now() const override { return now_; }
    // Moves real time on; negative values are ignored.
    void Advance(double seconds);

private:
    double now_ = 0.0;
};

}  // namespace platform
