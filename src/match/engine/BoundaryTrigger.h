// The boundary rope: the ball's ground follower crossing it scores four (the ball touched the ground since
// the hit) or six, and ends the ball.
// Contract: main thread.
#pragma once

#include "platform/object/Behaviour.h"
#include "platform/physics/Physics.h"

class BoundaryTrigger : public platform::Behaviour {
public:
    void OnTriggerEnter(platform::Collider& other) override;
};
