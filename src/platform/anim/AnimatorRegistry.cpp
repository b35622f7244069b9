/*
 * Runs once per engine phase and gives each animator the scaled or unscaled frame time its
 * updateMode asks for. Callbacks may add or remove animators meanwhile, so additions land beyond
 * the count taken at the start, and removals leave a null that is swept out at the end. The phase
 * callback captures the registry, which must therefore live as long as the engine can run it.
 */
#include "platform/anim/AnimatorRegistry.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/time/Time.h"

namespace platform::detail {

AnimatorRegistry* AnimatorRegistry::Current() {
    const Engine* engine = Engine::Current();
    return engine != nullptr ? engine->service<AnimatorRegistry>() : nullptr;
}

AnimatorRegistry::AnimatorRegistry(Engine& engine) {
    engine.AddPhase(Phase::Animators, [this] { AdvanceAll(Time::deltaTime(), Time::unscaledDeltaTime()); });
}

void AnimatorRegistry::Add(Animator& animator) {
    if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end()) animators_.push_back(&animator);
}

void AnimatorRegistry::Remove(Animator& animator) {
    const auto it = std::find(animators_.begin(), animators_.end(), &animator);
    if (it == animators_.end()) return;
    // Erasing during a pass would shift later animators down a slot, and the loop would skip one.
    if (advancing_) {
        *it = nullptr;
    } else {
        animators_.erase(it);
    }
}

void AnimatorRegistry::AdvanceAll(float scaledDeltaTime, float unscaledDeltaTime) {
    advancing_ = true;
    const std::size_t count = animators_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Animator* animator = animators_[i];
        if (animator == nullptr) continue;
        animator->Advance(animator->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDeltaTime
                                                                                   : scaledDeltaTime);
    }
    advancing_ = false;
    std::erase(animators_, nullptr);
}

}  // namespace platform::detail
