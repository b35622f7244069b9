#include "platform/routine/RoutineScheduler.h"

#include <algorithm>
#include <string>

#include "platform/log/Log.h"
#include "platform/object/Assert.h"
#include "platform/object/Behaviour.h"
#include "platform/object/GameObject.h"
#include "platform/time/Time.h"

namespace platform::detail {

namespace {
// From this many started routines on, their records, frames and hosts no longer stay in the caches.
constexpr std::size_t kManyRoutines = 512;
}  // namespace

RoutineScheduler::~RoutineScheduler() {
    StopAll();
    Reap();
}

void RoutineScheduler::Retain(Component& component) {
    ++component.routineRefs_;
}
void RoutineScheduler::Release(Component& component) {
    if (component.routineRefs_ > 0) --component.routineRefs_;
}

void RoutineScheduler::RetainOwner(Component& owner) {
    Retain(owner);
    ++owner.foreignFrames_;
}

void RoutineScheduler::ReleaseOwner(Component& owner, bool foreign) {
    Release(owner);
    if (foreign && owner.foreignFrames_ > 0) --owner.foreignFrames_;
}

void RoutineScheduler::Adopt(Routine::promise_type& frame, RoutineWait& wait) {
    if (!frame.foreign) return;
    const Behaviour* host = static_cast<RoutineState&>(wait).host;
    Component* owner = frame.owner.get();
    if (owner == nullptr || owner != host) return;
    frame.foreign = false;
    if (owner->foreignFrames_ > 0) --owner->foreignFrames_;
}

RoutineHandle RoutineScheduler::Start(Behaviour& host, Routine routine) {
    if (!routine) return {};
    if (!host.gameObject()->activeInHierarchy()) {
        LogError("engine", "a routine cannot start on " + host.name() + ": the object is inactive");
        return {};  // the routine's frame goes with `routine`
    }
    std::uint32_t slot = 0;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        if (unusedSlot_ == slotCount()) chunks_.push_back(std::make_unique<RoutineState[]>(kChunkSize));
        slot = unusedSlot_++;
    }
    RoutineState& state = At(slot);
    state.root = routine.Release();
    state.current = state.root;
    state.host = &host;
    state.wait = WaitKind::NextFrame;
    state.suspendedFrame = time_.frameCount;
    state.startOrder = nextStartOrder_++;
    state.active = true;
    state.previousHosted = kNoSlot;
    state.nextHosted = host.firstHosted_;
    if (state.nextHosted != kNoSlot) At(state.nextHosted).previousHosted = slot;
    host.firstHosted_ = slot;
    state.root.promise().state = &state;
    Adopt(state.root.promise(), state);
    Retain(host);
    order_.push_back(slot);
    const RoutineHandle handle{slot, state.generation};
    Resume(slot);  // the first step runs inside the start call
    return handle;
}

void RoutineScheduler::MarkStopped(std::uint32_t slot) {
    RoutineState& state = At(slot);
    if (state.stopped) return;
    state.stopped = true;
    NoteDead(slot);
}

void RoutineScheduler::NoteDead(std::uint32_t slot) {
    RoutineState& state = At(slot);
    if (state.awaitingReap) return;
    state.awaitingReap = true;
    dead_.push_back(slot);
}

void RoutineScheduler::Stop(RoutineHandle handle, const Behaviour& host) {
    if (handle.slot >= unusedSlot_) return;
    RoutineState& state = At(handle.slot);
    if (!state.active || state.generation != handle.generation || state.host != &host) return;
    MarkStopped(handle.slot);
}

void RoutineScheduler::StopHostedBy(const Component& host) {
    for (std::uint32_t slot = host.firstHosted_; slot != kNoSlot; slot = At(slot).nextHosted) MarkStopped(slot);
}

bool RoutineScheduler::References(const RoutineState& state, const Component& component) {
    if (state.host == &component) return true;
    if (state.root.done()) return false;
    for (Routine::Frame frame = state.current; frame; frame = frame.promise().parent) {
        if (frame.promise().owner.get() == &component) return true;
    }
    return false;
}

void RoutineScheduler::StopReferencing(const Component& component) {
    StopHostedBy(component);
    // Only a component whose member coroutines run under other hosts needs the look at every routine.
    if (component.foreignFrames_ == 0) return;
    for (std::uint32_t slot : order_) {
        const RoutineState& state = At(slot);
        if (state.active && !state.stopped && References(state, component)) MarkStopped(slot);
    }
}

bool RoutineScheduler::Running(RoutineHandle handle) const {
    if (handle.slot >= unusedSlot_) return false;
    const RoutineState& state = At(handle.slot);
    return state.active && state.generation == handle.generation && !state.stopped && !state.root.done();
}

void RoutineScheduler::Suspend(Routine::Frame frame, WaitKind kind, double seconds, bool (*check)(void*),
                               void* checked) {
    RoutineWait* state = frame.promise().state;
    PLATFORM_ASSERT(state != nullptr, "a routine waited without being started by StartCoroutine");
    state->current = frame;
    state->wait = kind;
    state->check = check;
    state->checked = checked;
    const double wait = std::max(0.0, seconds);
    if (kind == WaitKind::ScaledTime) state->dueMicros = Micros(time_.time + wait);
    if (kind == WaitKind::RealTime) state->dueMicros = Micros(clock_.Now() + wait);
}

bool RoutineScheduler::Ready(RoutineState& state, std::int64_t frame, std::int64_t nowMicros, std::int64_t realMicros) {
    if (frame <= state.suspendedFrame) return false;  // at most one resume per frame, never the same frame
    switch (state.wait) {
        case WaitKind::NextFrame:
            return true;
        case WaitKind::ScaledTime:
            return nowMicros >= state.dueMicros;
        case WaitKind::RealTime:
            return realMicros >= state.dueMicros;
        case WaitKind::Condition:
            return state.check(state.checked);
    }
    return false;
}

void RoutineScheduler::Resume(std::uint32_t slot) {
    RoutineState& state = At(slot);
    state.running = true;
    state.suspendedFrame = time_.frameCount;  // whatever it waits for next, it waits from this frame
    state.current.resume();                   // errors end the routine inside (unhandled_exception)
    state.running = false;
    if (state.root.done()) NoteDead(slot);
}

void RoutineScheduler::ResumeDue() {
    const std::int64_t frame = time_.frameCount;
    const std::int64_t now = Micros(time_.time);
    const std::int64_t real = Micros(clock_.Now());
    // Routines started during this pass have run their first step already; they wait for the next frame.
    const std::size_t count = order_.size();
    resuming_ = true;
    // Frames, hosts and their transforms are scattered. A long list outgrows the caches: then the frames and
    // hosts are asked for ahead, and the hosts' transforms nearer (most routines move their object); a short
    // one only has its frames asked for.
    const bool many = count >= kManyRoutines;
    const std::size_t hostsAhead = many ? 2 * kPrefetchAhead : kPrefetchAhead;
    const std::size_t transformsAhead = many ? kPrefetchAhead : count;
    for (std::size_t i = 0; i < count; ++i) {
        if (i + hostsAhead < count) {
            const RoutineState& ahead = At(order_[i + hostsAhead]);
            __builtin_prefetch(ahead.current.address());
            if (many) __builtin_prefetch(ahead.host);
        }
        if (i + transformsAhead < count) {
            const RoutineState& ahead = At(order_[i + transformsAhead]);
            if (ahead.active && !ahead.stopped) __builtin_prefetch(&ahead.host->transform()->localPosition());
        }
        const std::uint32_t slot = order_[i];
        RoutineState& state = At(slot);
        if (!state.active || state.stopped || state.running || state.root.done()) continue;
        bool ready = false;
        try {
            ready = Ready(state, frame, now, real);
        } catch (const std::exception& error) {
            LogError("engine",
                     "a routine on " + state.host->name() + " ended by an error in its wait: " + error.what());
            MarkStopped(slot);
        }
        if (ready) Resume(slot);
    }
    resuming_ = false;
    Reap();
    if (retiredInOrder_ > 0) CompactOrder();
}

void RoutineScheduler::Reap() {
    if (dead_.empty()) return;
    // Destroyed in the order they were started, those stopped while running once they have suspended.
    reaping_.swap(dead_);
    dead_.clear();
    if (reaping_.size() > 1) {
        std::sort(reaping_.begin(), reaping_.end(),
                  [this](std::uint32_t a, std::uint32_t b) { return At(a).startOrder < At(b).startOrder; });
    }
    for (std::uint32_t slot : reaping_) {
        RoutineState& state = At(slot);
        if (state.running) {
            dead_.push_back(slot);  // still marked: reaped after it suspends
        } else {
            Retire(slot);
        }
    }
    reaping_.clear();
    // The list of started routines is tidied once half of it is gone (and after every frame's resumes).
    if (!resuming_ && retiredInOrder_ > 0 && retiredInOrder_ * 2 >= order_.size()) CompactOrder();
}

void RoutineScheduler::Retire(std::uint32_t slot) {
    RoutineState& state = At(slot);
    const Routine::Frame root = state.root;
    Behaviour* host = state.host;
    if (host != nullptr) {
        if (state.previousHosted != kNoSlot) {
            At(state.previousHosted).nextHosted = state.nextHosted;
        } else {
            host->firstHosted_ = state.nextHosted;
        }
        if (state.nextHosted != kNoSlot) At(state.nextHosted).previousHosted = state.previousHosted;
    }
    const std::uint32_t generation = state.generation + 1;
    state = RoutineState{};
    state.generation = generation;
    ++retiredInOrder_;  // the slot is free again once the list of started routines lets go of it
    if (host != nullptr) Release(*host);
    root.destroy();  // the locals' destructors run here, between resumes
}

void RoutineScheduler::CompactOrder() {
    std::size_t kept = 0;
    for (std::uint32_t slot : order_) {
        if (At(slot).active) {
            order_[kept++] = slot;
        } else {
            free_.push_back(slot);
        }
    }
    order_.resize(kept);
    retiredInOrder_ = 0;
}

void RoutineScheduler::StopAll() {
    for (std::uint32_t slot : order_) {
        if (At(slot).active) MarkStopped(slot);
    }
}

}  // namespace platform::detail
