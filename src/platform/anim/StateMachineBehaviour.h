// State behaviours: small objects attached to animator states by name in the controller file. Each
// Animator makes its own instances when its controller is set, so a behaviour may keep per-animator
// state. Main thread only; called from the animator phase of the frame.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/anim/AnimatorController.h"

namespace platform {

class Animator;

// What a behaviour sees of its state.
struct AnimatorStateInfo {
    std::string_view name;
    int nameHash = 0;
    float length = 1.f;  // seconds at speed 1
    bool loop = false;
    float normalizedTime = 0;  // passes done plus the fraction of the current one; grows past 1
};

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    // Reads the behaviour's fields from the controller file (once, at creation).
    virtual void Configure(const StateBehaviourFields& /*fields*/) {}
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
    // Every animator update while the state plays (also while it cross-fades in or out).
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
};

using StateBehaviourFactory = std::function<std::unique_ptr<StateMachineBehaviour>()>;

// Registers a behaviour class under the name controller files use in "behaviours"."type". A later
// registration of the same name replaces the earlier one. An unknown name in a file is logged once
// when an Animator instantiates it and is skipped.
void RegisterStateBehaviour(std::string name, StateBehaviourFactory factory);

template <class T>
void RegisterStateBehaviour(std::string name) {
    RegisterStateBehaviour(std::move(name), [] { return std::make_unique<T>(); });
}

// The factory for `name`, or an empty function.
StateBehaviourFactory FindStateBehaviour(std::string_view name);

}  // namespace platform
