// A rig bound to two buttons: "hit" pushes its ball towards one of several targets, "reset" stops it.
// Contract: main thread.
#pragma once

#include <string>
#include <vector>

#include "platform/object/Behaviour.h"
#include "platform/object/Handle.h"
#include "platform/object/Transform.h"
#include "platform/physics/Rigidbody.h"

class PullBall : public platform::Behaviour {
public:
    float force = 5.f;
    std::vector<platform::Handle<platform::Transform>> OtherBalls;
    platform::Handle<platform::Transform> trans;
    platform::Handle<platform::Rigidbody> body;

    static void RegisterMethods();
    void Awake() override;
    void OnButtonClick(std::string arg);
    void HitShot();
    void Reset();
};
