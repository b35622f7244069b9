// Internal to anim/: the enabled animators of one engine, advanced together in its animator phase.
// Main thread only.
#pragma once

#include <vector>

#include "platform/app/Engine.h"

namespace platform {

class Animator;

namespace detail {

class AnimatorRegistry final : public EngineService {
public:
    // The registry of the running engine, or null without one.
    static AnimatorRegistry* Current();
    explicit AnimatorRegistry(Engine& engine);

    void Add(Animator& animator);
    void Remove(Animator& animator);
    // Advances every animator enabled when the pass began; those a callback enables start next frame.
    void AdvanceAll(float scaledDeltaTime, float unscaledDeltaTime);

private:
    std::vector<Animator*> animators_;  // in the order they were enabled; null marks one removed in a pass
    bool advancing_ = false;
};

}  // namespace detail
}  // namespace platform
