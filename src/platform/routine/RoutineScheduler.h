// Keeps the running routines in start order and resumes the due ones once per frame. Internal.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/routine/Routine.h"
#include "platform/time/Clock.h"

namespace platform {
class Behaviour;
namespace detail {

struct TimeState;

inline constexpr std::uint32_t kNoSlot = UINT32_MAX;

// One started routine. Its waits write the RoutineWait part; records never move while the scheduler lives.
struct RoutineState : RoutineWait {
    Routine::Frame root;
    Behaviour* host = nullptr;
    std::int64_t suspendedFrame = 0;
    std::uint64_t startOrder = 0;  // routines go in the order they were started
    std::uint32_t generation = 1;
    std::uint32_t previousHosted = kNoSlot;  // the other routines of the same host
    std::uint32_t nextHosted = kNoSlot;
    bool active = false;
    bool running = false;
    bool stopped = false;
    bool awaitingReap = false;  // finished or stopped, in the list of those to destroy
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
    std::size_t activeCount() const { return order_.size() - retiredInOrder_; }

    // Counts the frames that point into a component, so that its destruction knows to look.
    static void Retain(Component& component);
    static void Release(Component& component);
    // A member coroutine's frame owned by `owner`; `foreign` while no routine of the owner's own reaches it.
    static void RetainOwner(Component& owner);
    static void ReleaseOwner(Component& owner, bool foreign);
    // The frame now runs in `state`: when that routine's host is its owner, the host's routines reach it.
    static void Adopt(Routine::promise_type& frame, RoutineWait& state);

private:
    static constexpr std::size_t kPrefetchAhead = 4;
    static constexpr std::uint32_t kChunkBits = 6;
    static constexpr std::uint32_t kChunkSize = 1u << kChunkBits;

    RoutineState& At(std::uint32_t slot) { return chunks_[slot >> kChunkBits][slot & (kChunkSize - 1)]; }
    const RoutineState& At(std::uint32_t slot) const { return chunks_[slot >> kChunkBits][slot & (kChunkSize - 1)]; }
    std::uint32_t slotCount() const { return static_cast<std::uint32_t>(chunks_.size()) << kChunkBits; }
    bool Ready(RoutineState& state, std::int64_t frame, std::int64_t nowMicros, std::int64_t realMicros);
    void Resume(std::uint32_t slot);
    void MarkStopped(std::uint32_t slot);
    void NoteDead(std::uint32_t slot);
    void Retire(std::uint32_t slot);
    void CompactOrder();
    static bool References(const RoutineState& state, const Component& component);

    const TimeState& time_;
    const Clock& clock_;
    std::vector<std::unique_ptr<RoutineState[]>> chunks_;  // slots in chunks that never move
    std::uint32_t unusedSlot_ = 0;                         // slots below it have been used
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> order_;  // started and not yet taken out, in start order (retired: inactive)
    std::vector<std::uint32_t> dead_;   // finished or stopped, waiting to be destroyed
    std::vector<std::uint32_t> reaping_;
    std::size_t retiredInOrder_ = 0;
    std::uint64_t nextStartOrder_ = 0;
    bool resuming_ = false;
};

}  // namespace detail
}  // namespace platform
