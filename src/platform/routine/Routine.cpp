#include "platform/routine/Routine.h"

#include <string>

#include "platform/log/Log.h"
#include "platform/object/Behaviour.h"
#include "platform/object/World.h"

namespace platform {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Frame frame) noexcept {
    // A nested routine hands control back to the routine that awaits it.
    if (Frame parent = frame.promise().parent) return parent;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
    error = std::current_exception();
    if (parent) return;  // the awaiting routine rethrows it
    std::string where = "a routine";
    if (state != nullptr && state->host != nullptr) {
        where = "a routine on " + state->host->name() + " (" + detail::ClassName(*state->host) + ")";
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& failure) {
        LogError("engine", where + " ended by an error: " + failure.what());
    } catch (...) {
        LogError("engine", where + " ended by an unknown error");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (frame_) frame_.destroy();
        frame_ = other.frame_;
        other.frame_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (frame_) frame_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Frame awaiting) noexcept {
    promise_type& child = frame_.promise();
    child.parent = awaiting;
    child.state = awaiting.promise().state;
    return frame_;
}

void Routine::await_resume() const {
    if (frame_ && frame_.promise().error) std::rethrow_exception(frame_.promise().error);
}

bool RoutineHandle::running() const {
    const detail::World* world = detail::World::Current();
    return world != nullptr && world->routines.Running(*this);
}

namespace detail {

void Suspend(Routine::Frame frame, WaitKind kind, double seconds, bool (*check)(void*), void* checked) {
    World::Require("a routine waited without a running Engine").routines.Suspend(frame, kind, seconds, check, checked);
}

void RetainOwner(Component* owner) {
    RoutineScheduler::Retain(*owner);
}
void ReleaseOwner(Component* owner) {
    RoutineScheduler::Release(*owner);
}

}  // namespace detail
}  // namespace platform
