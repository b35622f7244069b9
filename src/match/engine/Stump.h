// One stump with its collider: the ball touching the batting end's stumps is bowled (in play) or a run-out
// attempt (thrown back in). Contacts at the bowling end do nothing here.
// Contract: main thread.
#pragma once

#include "platform/object/Behaviour.h"
#include "platform/object/Handle.h"
#include "platform/object/Transform.h"
#include "platform/physics/Physics.h"

class StumpControler;

class Stump : public platform::Behaviour {
public:
    platform::Handle<platform::Transform> _trans;
    void Awake() override;
    void OnCollisionEnter(platform::Collision& collision) override;
};
