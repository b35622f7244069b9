// Resumable routines: C++20 coroutines started on a host Behaviour, resumed once per frame after Update.
// Contract: StartCoroutine runs the first step inside the call. A routine waits with
//   co_await NextFrame{};                     // the next frame
//   co_await WaitForSeconds{s};               // s seconds of scaled time (frozen at time scale 0)
//   co_await WaitForSecondsRealtime{s};       // s seconds of real time (runs on while paused)
//   co_await WaitUntil{[this] { return ready; }};   // checked once per frame (WaitFor is the same)
//   co_await OtherRoutine();                  // runs the nested routine to completion
// It stops when its host object is deactivated or destroyed, when its host component is destroyed, when
// the component whose member coroutine it is gets destroyed, or by StopCoroutine/StopAllCoroutines; not
// when the host component is only disabled. Frames are destroyed only between resumes, never while
// running. An exception escaping a routine ends it with a log line. Main thread only.
// Rules for writing one: no capturing lambda coroutines (the captures die with the closure), no reference
// (or string_view/span) parameters (they dangle after the first suspension). GCC 12 destroys temporaries
// of a co_await expression twice when they are aggregates or lambdas: a condition written inline may
// capture only `this` or references (checked), a value-capturing one must be a named local first, and an
// awaitable of your own needs a constructor.
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/object/Handle.h"

namespace platform {

class Component;

namespace detail {
struct RoutineWait;
class RoutineScheduler;
enum class WaitKind : std::uint8_t { NextFrame, ScaledTime, RealTime, Condition };
void RetainOwner(Component* owner);
void ReleaseOwner(Component* owner, bool foreign);
// Frames of routines: blocks of a few sizes, kept for reuse (see Routine.cpp).
void* AllocateFrame(std::size_t size);
void FreeFrame(void* frame, std::size_t size) noexcept;
}  // namespace detail

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Frame = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Frame frame) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        promise_type() = default;
        // A member coroutine receives its object first: remember it, so the routine stops if it dies.
        template <class First, class... Rest>
        explicit promise_type(First& first, Rest&... /*rest*/) {
            using Self = std::remove_cvref_t<First>;
            if constexpr (std::is_base_of_v<Component, Self>) {
                Component* self = const_cast<Component*>(static_cast<const Component*>(std::addressof(first)));
                owner = Handle<Component>(self);
                foreign = true;  // until it runs in a routine hosted by its own object
                detail::RetainOwner(self);
            }
        }
        ~promise_type() {
            if (Component* self = owner.get()) detail::ReleaseOwner(self, foreign);
        }
        promise_type(const promise_type&) = delete;
        promise_type& operator=(const promise_type&) = delete;
        static void* operator new(std::size_t size) { return detail::AllocateFrame(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { detail::FreeFrame(frame, size); }

        Routine get_return_object() noexcept { return Routine(Frame::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept;

        detail::RoutineWait* state = nullptr;  // the running routine this frame belongs to
        Frame parent;                          // the frame that awaits this one, when nested
        Handle<Component> owner;               // the object of a member coroutine
        std::exception_ptr error;
        // The owner's routines alone would not reach this frame when the owner is destroyed: it belongs
        // to no routine yet, or to one hosted by another component.
        bool foreign = false;
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : frame_(other.frame_) { other.frame_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    explicit operator bool() const { return static_cast<bool>(frame_); }

    // Awaiting a routine from another runs it to completion; its first step runs at once.
    bool await_ready() const noexcept { return !frame_ || frame_.done(); }
    std::coroutine_handle<> await_suspend(Frame awaiting) noexcept;
    void await_resume() const;

private:
    friend class detail::RoutineScheduler;
    explicit Routine(Frame frame) : frame_(frame) {}
    Frame Release() {
        Frame frame = frame_;
        frame_ = {};
        return frame;
    }

    Frame frame_;
};

// Identifies one started routine; stale handles are harmless.
struct RoutineHandle {
    std::uint32_t slot = UINT32_MAX;
    std::uint32_t generation = 0;

    // True while the routine has not finished nor been stopped.
    bool running() const;
    explicit operator bool() const { return running(); }
};

namespace detail {
// What a wait writes into the record of the routine it suspends (the scheduler keeps the rest of it).
struct RoutineWait {
    Routine::Frame current;  // the innermost suspended frame
    bool (*check)(void*) = nullptr;
    void* checked = nullptr;
    std::int64_t dueMicros = 0;
    WaitKind wait = WaitKind::NextFrame;
};

void Suspend(Routine::Frame frame, WaitKind kind, double seconds, bool (*check)(void*) = nullptr,
             void* checked = nullptr);
}  // namespace detail

struct NextFrame {
    NextFrame() = default;
    bool await_ready() const noexcept { return false; }
    // The wait of nearly every per-frame routine: written in place, without a call.
    void await_suspend(Routine::Frame frame) const {
        detail::RoutineWait* state = frame.promise().state;
        if (state == nullptr) return detail::Suspend(frame, detail::WaitKind::NextFrame, 0.0);  // refused there
        state->current = frame;
        state->wait = detail::WaitKind::NextFrame;
    }
    void await_resume() const noexcept {}
};

// Scaled time: holds while the time scale is 0; at least one frame.
struct WaitForSeconds {
    explicit WaitForSeconds(float delay) : seconds(delay) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Frame frame) const { detail::Suspend(frame, detail::WaitKind::ScaledTime, seconds); }
    void await_resume() const noexcept {}
};

// Real time since start-up: unaffected by the time scale and runs on while the application is paused.
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float delay) : seconds(delay) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Frame frame) const { detail::Suspend(frame, detail::WaitKind::RealTime, seconds); }
    void await_resume() const noexcept {}
};

// Goes on at once when the condition already holds, else checks it once per frame.
template <class Condition>
struct WaitUntil {
    explicit WaitUntil(const Condition& check) : condition(check) {}
    explicit WaitUntil(Condition&& check) : condition(std::move(check)) {
        static_assert(std::is_trivially_destructible_v<Condition>,
                      "GCC 12 destroys a lambda written inside a co_await expression twice: capture only this or "
                      "references there, or build the condition as a named local first and pass that");
    }
    Condition condition;
    bool await_ready() { return static_cast<bool>(condition()); }
    void await_suspend(Routine::Frame frame) { detail::Suspend(frame, detail::WaitKind::Condition, 0.0, &Check, this); }
    void await_resume() const noexcept {}

private:
    static bool Check(void* self) { return static_cast<bool>(static_cast<WaitUntil*>(self)->condition()); }
};
template <class Condition>
WaitUntil(Condition) -> WaitUntil<Condition>;

// The generic wait for anything that completes later (a web request, a scene load). A class of its own rather
// than an alias, so that WaitFor{...} deduces its condition with every compiler (clang before 19 has no
// deduction for alias templates).
template <class Condition>
struct WaitFor : WaitUntil<Condition> {
    using WaitUntil<Condition>::WaitUntil;
};
template <class Condition>
WaitFor(Condition) -> WaitFor<Condition>;

}  // namespace platform
