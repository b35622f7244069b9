#include "platform/routine/RoutineScheduler.h"

#include <algorithm>
#include <string>

#include "platform/log/Log.h"
#include "platform/object/Assert.h"
#include "platform/object/Behaviour.h"
#include "platform/object/GameObject.h"
#include "platform/time/Time.h"

namespace platform::detail {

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
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    RoutineState& state = slots_[slot];
    state.root = routine.Release();
    state.current = state.root;
    state.host = &host;
    state.wait = WaitKind::NextFrame;
    state.suspendedFrame = time_.frameCount;
    state.active = true;
    state.root.promise().state = &state;
    Retain(host);
    order_.push_back(slot);
    const RoutineHandle handle{slot, state.generation};
    Resume(state);  // the first step runs inside the start call
    return handle;
}

void RoutineScheduler::Stop(RoutineHandle handle, const Behaviour& host) {
    if (handle.slot >= slots_.size()) return;
    RoutineState& state = slots_[handle.slot];
    if (!state.active || state.generation != handle.generation || state.host != &host) return;
    state.stopped = true;
    anyDead_ = true;
}

void RoutineScheduler::StopHostedBy(const Component& host) {
    for (std::uint32_t slot : order_) {
        RoutineState& state = slots_[slot];
        if (state.active && state.host == &host && !state.stopped) {
            state.stopped = true;
            anyDead_ = true;
        }
    }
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
    for (std::uint32_t slot : order_) {
        RoutineState& state = slots_[slot];
        if (state.active && !state.stopped && References(state, component)) {
            state.stopped = true;
            anyDead_ = true;
        }
    }
}

bool RoutineScheduler::Running(RoutineHandle handle) const {
    if (handle.slot >= slots_.size()) return false;
    const RoutineState& state = slots_[handle.slot];
    return state.active && state.generation == handle.generation && !state.stopped && !state.root.done();
}

void RoutineScheduler::Suspend(Routine::Frame frame, WaitKind kind, double seconds, bool (*check)(void*),
                               void* checked) {
    RoutineState* state = frame.promise().state;
    PLATFORM_ASSERT(state != nullptr, "a routine waited without being started by StartCoroutine");
    state->current = frame;
    state->wait = kind;
    state->suspendedFrame = time_.frameCount;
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

void RoutineScheduler::Resume(RoutineState& state) {
    state.running = true;
    state.current.resume();  // errors end the routine inside (unhandled_exception)
    state.running = false;
    if (state.root.done()) anyDead_ = true;
}

void RoutineScheduler::ResumeDue() {
    const std::int64_t frame = time_.frameCount;
    const std::int64_t now = Micros(time_.time);
    const std::int64_t real = Micros(clock_.Now());
    // Routines started during this pass have run their first step already; they wait for the next frame.
    const std::size_t count = order_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineState& state = slots_[order_[i]];
        if (state.stopped || state.running || state.root.done()) continue;
        bool ready = false;
        try {
            ready = Ready(state, frame, now, real);
        } catch (const std::exception& error) {
            LogError("engine",
                     "a routine on " + state.host->name() + " ended by an error in its wait: " + error.what());
            state.stopped = true;
            anyDead_ = true;
        }
        if (ready) Resume(state);
    }
    Reap();
}

void RoutineScheduler::Reap() {
    if (!anyDead_) return;
    anyDead_ = false;
    dead_.clear();
    std::size_t kept = 0;
    for (std::uint32_t slot : order_) {
        RoutineState& state = slots_[slot];
        const bool finished = state.stopped || state.root.done();
        if (finished && !state.running) {
            dead_.push_back(slot);
        } else {
            if (finished) anyDead_ = true;  // stopped while running: reaped after it suspends
            order_[kept++] = slot;
        }
    }
    order_.resize(kept);
    for (std::uint32_t slot : dead_) Retire(slot);
}

void RoutineScheduler::Retire(std::uint32_t slot) {
    RoutineState& state = slots_[slot];
    const Routine::Frame root = state.root;
    Behaviour* host = state.host;
    const std::uint32_t generation = state.generation + 1;
    state = RoutineState{};
    state.generation = generation;
    if (host != nullptr) Release(*host);
    free_.push_back(slot);
    root.destroy();  // the locals' destructors run here, between resumes
}

void RoutineScheduler::StopAll() {
    for (std::uint32_t slot : order_) slots_[slot].stopped = true;
    if (!order_.empty()) anyDead_ = true;
}

}  // namespace platform::detail
