// Where a woken fielder waits for a struck ball: a point on the shot's line chosen from where the ball lands
// relative to him, how deep he stands, whether the shot is lofted, how far the landing point lies to his side
// and the catch chosen with the shot.
// Contract: a pure function of its inputs; world metres with the centre of the ground at the origin.
#pragma once

#include "platform/math/Math.h"

struct InterceptionInputs {
    platform::Vector3 fielder{0.f};        // his position
    platform::Vector3 landing{0.f};        // where the ball is to land
    platform::Vector3 boundary{0.f};       // the boundary point on the shot's line, at height 0
    platform::Vector3 shotDirection{0.f};  // the shot's unit direction on the ground
    float sideways = 0.f;                  // the landing point's x in his own frame (positive to his right)
    bool lofted = false;
    bool extraRun = false;  // a bye or a leg bye
    bool inInnerCircle = false;
    int catchId = 5;  // the catch animation chosen with the shot
};

// The interception point, by the first rule that applies.
platform::Vector3 InterceptionPoint(const InterceptionInputs& in);
