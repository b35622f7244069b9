// The fielding side's walk-out at the start of a match: every model wears the fielding side's kit and plays
// its own walk ("G2", "G1", "G1", "G3", "G4", "G6", "G5", "G7" for models 0 to 7), the camera circles the other
// way, and the scene goes after 3.5 s.
// Contract: main thread. Made by the match's start-up camera sequence from its stored template.
#pragma once

#include <vector>

#include "platform/anim/Animator.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Handle.h"
#include "platform/object/Transform.h"

class FiederEntry : public platform::Behaviour {
public:
    static constexpr float kOrbitDegreesPerSecond = -6.f;
    static constexpr float kLifetime = 3.5f;

    platform::Handle<platform::Transform> center;
    platform::Handle<platform::Transform> _transCam;
    std::vector<platform::Handle<platform::Transform>> _shadowPointer;
    std::vector<platform::Handle<platform::Transform>> _shadow;
    std::vector<platform::Handle<platform::Animator>> fielders;

    void Start() override;
    void LateUpdate() override;
};
