/*
 * Forwards routine and delayed-call requests to the running World's two schedulers, passing this
 * behaviour along so that a stop, cancel or query is tied to its host. Nothing is stored here;
 * even the IsInvoking queries go through Running and so need an engine.
 */
#include "platform/object/Behaviour.h"

#include <string>

#include "platform/log/Log.h"
#include "platform/object/World.h"

namespace platform {
namespace {

detail::World& Running() {
    return detail::World::Require("routines and delayed calls need a running Engine");
}

}  // namespace

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    return Running().routines.Start(*this, std::move(routine));
}

void Behaviour::StopCoroutine(RoutineHandle handle) {
    Running().routines.Stop(handle, *this);
}

void Behaviour::StopAllCoroutines() {
    Running().routines.StopHostedBy(*this);
}

void Behaviour::Invoke(std::string_view name, float delay) {
    detail::World& world = Running();
    world.invokes.Schedule(*this, name, world.time.time, delay, 0.f);
}

void Behaviour::InvokeRepeating(std::string_view name, float delay, float repeatRate) {
    detail::World& world = Running();
    // The negated comparison also catches NaN, which a plain repeatRate <= 0 would let through.
    // The rate then becomes 0, the value Invoke passes for a single call.
    if (!(repeatRate > 0.f)) {
        LogWarning("engine", "InvokeRepeating(\"" + std::string(name) + "\") needs a positive rate; calling it once");
        repeatRate = 0.f;
    }
    world.invokes.Schedule(*this, name, world.time.time, delay, repeatRate);
}

void Behaviour::CancelInvoke() {
    Running().invokes.Cancel(*this, std::nullopt);
}
void Behaviour::CancelInvoke(std::string_view name) {
    Running().invokes.Cancel(*this, name);
}
bool Behaviour::IsInvoking() const {
    return Running().invokes.Pending(*this, std::nullopt);
}
bool Behaviour::IsInvoking(std::string_view name) const {
    return Running().invokes.Pending(*this, name);
}

}  // namespace platform
