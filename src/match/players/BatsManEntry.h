// The opening batsmen's walk-in at the start of a match: both wear the batting side's kit, one of five gesture
// pairs plays ("E2"/"E4" twice as likely as each other pair), the camera circles, and the scene goes after 3 s.
// Contract: main thread. Made by the match's start-up camera sequence from its stored template.
#pragma once

#include <vector>

#include "platform/anim/Animator.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Handle.h"
#include "platform/object/Transform.h"

class BatsManEntry : public platform::Behaviour {
public:
    static constexpr float kOrbitDegreesPerSecond = 6.f;
    static constexpr float kLifetime = 3.f;

    platform::Handle<platform::Transform> center;
    platform::Handle<platform::Transform> _transCam;
    std::vector<platform::Handle<platform::Transform>> _shadowPointer;
    std::vector<platform::Handle<platform::Transform>> _shadow;
    std::vector<platform::Handle<platform::Animator>> batsmans;

    static void RegisterMethods();

    void Start() override;
    void LateUpdate() override;
    // The walk's end event: nothing follows from it.
    void OnCompleteAction() {}
};
