// A damped follow camera: it turns towards its target's heading and eases to its height, stays `dist` behind it
// and looks at the ball. With no target set it follows the striker.
// Contract: main thread; moves after every frame.
#pragma once

#include "platform/object/Behaviour.h"
#include "platform/object/Handle.h"
#include "platform/object/Transform.h"

class SmoodhFollow : public platform::Behaviour {
public:
    platform::Handle<platform::Transform> target;
    float height = -5.f;
    float dist = 5.f;
    float hDamp = 5.f;
    float rotDamp = 10.f;

    void LateUpdate() override;
};
