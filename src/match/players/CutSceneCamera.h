// The camera of a walk-on or walk-off scene: it circles the scene's centre at a steady rate and keeps looking
// at it. Contract: main thread; called after the frame's other updates.
#pragma once

#include "platform/math/Math.h"
#include "platform/object/Transform.h"

class CutSceneCamera {
public:
    // Turns `camera` about its own up axis around the pivot (center x, 1, center z) by `degreesPerSecond` of
    // game time, then points it at the pivot.
    static void Orbit(platform::Transform& camera, const platform::Vector3& center, float degreesPerSecond);
};
