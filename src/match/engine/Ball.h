// The match ball: a rigid body with a sphere collider, a spun mesh and a trail. Frozen for the scripted
// flights (delivery, throws) and freed for physics; turns its contacts into the grounded flag, the ball lost
// in the stands, the edge of the bat and the pad contact (leg before or leg bye).
// Contract: main thread. Published in Ball::Inst while the match scene lives. A frozen body keeps touching
// triggers and colliders while scripts move it.
#pragma once

#include <string>

#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/TrailRenderer.h"
#include "platform/math/Math.h"
#include "platform/object/Handle.h"
#include "platform/object/Published.h"
#include "platform/physics/Physics.h"
#include "platform/routine/Routine.h"

class Ball : public platform::Published<Ball> {
public:
    platform::Handle<platform::MeshRenderer> _rend;
    platform::Handle<platform::TrailRenderer> _trailRend;
    platform::Handle<platform::GameObject> ballPointer;
    platform::Handle<platform::GameObject> forwdTarget;
    platform::Handle<platform::Rigidbody> body;
    platform::Handle<platform::Transform> _trans;
    bool isGrounded = false;
    bool isCut = false;
    bool isInLbwMark = false;
    bool isReceivedFromFielder = false;
    float force = 0.f;
    float BallTimer = 10.f;
    platform::Vector3 pos{0.f};
    platform::Vector3 rot{0.f};

    void Awake() override;

    // true: the body moves freely; false: every axis is locked and scripts move the ball.
    void SetPhysics(bool val);
    void HideBall(bool isHide);
    void SetTail(bool val);
    // Zero, then 1.4 times the given velocity.
    void SetVelocity(platform::Vector3 vel);
    void ApplyTorque();
    // Frozen and back at its resting place; every fielder's target marker goes.
    void ResetPos();
    // The release.
    void Throw();
    void OnReceiveLegBye();
    void OnReceiveLBW();
    bool IsLBW(const platform::Collider& col) const;

    platform::Routine CheckLegByeAndLBW(platform::Handle<platform::Collider> col);
    platform::Routine LegByAndHit();

    void OnCollisionEnter(platform::Collision& collision) override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerStay(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

private:
    void OnEdgeZone();
    void OnPad(platform::Collider& other);
};
