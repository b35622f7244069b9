// The boundary rope: the ball's ground follower crossing it scores four (the ball touched the ground since
// the hit) or six, and ends the ball. A ball that comes to rest past the four line with nobody to gather it is
// counted through the same boundary.
// Contract: main thread.
#pragma once

#include <string>

#include "platform/object/Behaviour.h"
#include "platform/physics/Physics.h"

class BoundaryTrigger : public platform::Behaviour {
public:
    void OnTriggerEnter(platform::Collider& other) override;

    // Scores the live ball as a boundary (four when it touched the ground since the hit, else six) and starts
    // the end of the ball on `host`, naming `sender`. Does nothing without a ball in play.
    static void CountBoundary(platform::Behaviour& host, const std::string& sender);
};
