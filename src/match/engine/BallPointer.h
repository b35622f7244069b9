// The ball's follower on the ground: after every frame it stands under the ball at height 0, and its
// trigger is what the batting end's volumes react to (stroke start, timing, wides, the striker's reach, the
// fielders' markers and zones). A hit ball that has all but stopped is stopped.
// Contract: main thread. Published in BallPointer::Inst while the match scene lives.
#pragma once

#include "platform/object/Handle.h"
#include "platform/object/Published.h"
#include "platform/object/Templates.h"
#include "platform/object/Transform.h"
#include "platform/physics/Physics.h"

class BallPointer : public platform::Published<BallPointer> {
public:
    platform::Handle<platform::Transform> _trans;
    platform::Template FieldTargetPrefb;

    void Start() override;
    void LateUpdate() override;
    void OnTriggerEnter(platform::Collider& other) override;
};
