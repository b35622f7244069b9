// Behaviour: a component with an enabled flag, resumable routines and delayed calls by method name.
// Contract: disabling it stops its per-frame callbacks but not its routines nor its delayed calls;
// deactivating its object stops its routines; destroying it ends both. Delayed calls run in scaled time,
// after the routines of the frame, calls due at the same moment in the order they were scheduled;
// several pending calls of one name are allowed. A name resolves through the method registry
// (Methods::Register); an unknown name is logged once and ignored. Main thread only.
#pragma once

#include <string_view>

#include "platform/object/Component.h"
#include "platform/routine/Routine.h"

namespace platform {

class Behaviour : public Component {
public:
    using Component::enabled;
    using Component::SetEnabled;

    // Runs the routine's first step now and keeps resuming it once per frame. On an inactive object the
    // routine is not started (logged) and the returned handle is not running.
    RoutineHandle StartCoroutine(Routine routine);
    // Stops a routine started on this behaviour; other handles (or finished ones) are ignored.
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    // Calls the registered method `name` (no argument) after `delay` seconds of scaled time.
    void Invoke(std::string_view name, float delay);
    // Calls it after `delay`, then every `repeatRate` seconds (at most once per frame).
    void InvokeRepeating(std::string_view name, float delay, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(std::string_view name);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view name) const;
};

}  // namespace platform
