// Keeps the running routines in start order and resumes the due ones once per frame. Internal.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/routine/Routine.h"
#include "platform/time/Clock.h"

namespace platform {
class Behaviour;
namespace detail {

struct TimeState;

struct RoutineState {
    Routine::Frame root;
    Routine::Frame current;  // the innermost suspended frame
    Behaviour* host = nullptr;
    bool (*check)(void*) = nullptr;
    void* checked = nullptr;
    std::int64_t dueMicros = 0;
    std::int64_t suspendedFrame = 0;
    std::uint32_t generation = 1;
    WaitKind wait = WaitKind::NextFrame;
    bool active = false;
    bool running = false;
    bool stopped = false;
};

// Time points compare as whole microseconds, so that waits and calls due "at the same moment" are.
// Far-off and infinite times stop at about 127,000 years (a wait that long never ends; two of them
// still add up without overflow).
inline std::int64_t Micros(double seconds) {
    constexpr double kFarthest = 4e12;
    if (std::isnan(seconds)) return 0;
    const double clamped = std::clamp(seconds, -kFarthest, kFarthest);
    return static_cast<std::int64_t>(clamped * 1e6 + (clamped >= 0 ? 0.5 : -0.5));
}

class RoutineScheduler {
public:
    RoutineScheduler(const TimeState& time, const Clock& clock) : time_(time), clock_(clock) {}
    ~RoutineScheduler();

    RoutineHandle Start(Behaviour& host, Routine routine);
    void Stop(RoutineHandle handle, const Behaviour& host);
    void StopHostedBy(const Component& host);
    // Stops every routine hosted by the component or running one of its member coroutines.
    void StopReferencing(const Component& component);
    bool Running(RoutineHandle handle) const;
    void Suspend(Routine::Frame frame, WaitKind kind, double seconds, bool (*check)(void*), void* checked);
    void ResumeDue();
    // Destroys the frames of finished and stopped routines (never one that is running).
    void Reap();
    void StopAll();
    std::size_t activeCount() const { return order_.size(); }

    // Counts the frames that point into a component, so that its destruction knows to look.
    static void Retain(Component& component);
    static void Release(Component& component);

private:
    bool Ready(RoutineState& state, std::int64_t frame, std::int64_t nowMicros, std::int64_t realMicros);
    void Resume(RoutineState& state);
    void Retire(std::uint32_t slot);
    static bool References(const RoutineState& state, const Component& component);

    const TimeState& time_;
    const Clock& clock_;
    std::deque<RoutineState> slots_;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> order_;
    std::vector<std::uint32_t> dead_;
    bool anyDead_ = false;
};

}  // namespace detail
}  // namespace platform
