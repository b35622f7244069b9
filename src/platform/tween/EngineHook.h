// Internal to tween/ and anim/: keeps one phase hook installed in whichever Engine is current.
#pragma once

#include <functional>
#include <memory>

#include "platform/app/Engine.h"

namespace platform::detail {

class EngineHook {
public:
    // `onNewEngine` runs when the hook goes into an engine other than the last one (the last one is gone
    // or another became current): left-over records of the old world are dropped there.
    EngineHook(Phase phase, std::function<void()> hook, std::function<void()> onNewEngine = {})
        : phase_(phase), hook_(std::move(hook)), onNewEngine_(std::move(onNewEngine)) {}

    // Installs the hook into the current engine unless it is already there. Cheap when it is.
    void Ensure() {
        Engine* engine = Engine::Current();
        if (!engine) return;
        // The token lives inside the installed hook: once that engine (and so its hook) is destroyed the
        // weak reference expires, even if a new engine later sits at the same address.
        if (engine == engine_ && !token_.expired()) return;
        const bool replaced = engine_ != nullptr;
        auto token = std::make_shared<int>(0);
        token_ = token;
        engine_ = engine;
        engine->AddPhase(phase_, [hook = hook_, token] { hook(); });
        if (replaced && onNewEngine_) onNewEngine_();
    }

private:
    Phase phase_;
    std::function<void()> hook_;
    std::function<void()> onNewEngine_;
    Engine* engine_ = nullptr;
    std::weak_ptr<int> token_;
};

}  // namespace platform::detail
